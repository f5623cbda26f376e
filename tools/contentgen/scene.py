"""A small builder for scene files (docs/scene-files.md) and their deterministic writer.

    s = Scene("GamePlay")
    rig = s.add("rig", name="Camera Rig", position=(0, 5, -10))
    cam = s.add("cam", parent=rig, components=[
        comp("FollowCamera", target=rig, smoothing=6)])
    text = s.text()

Objects are referred to by the Obj returned from add (written "@id"), components by
cref(obj, "Type") (written "@id:Type"). Children keep the order in which they were added.
"""

import json


class Obj:
    """One scene object. Fields are set through Scene.add; components may be appended."""

    def __init__(self, scene, oid, name, tag, active, parent, position, rotation, scale, components):
        self.scene = scene
        self.id = oid
        self.name = name
        self.tag = tag
        self.active = active
        self.parent = parent
        self.position = position
        self.rotation = rotation
        self.scale = scale
        self.components = list(components or [])

    def add(self, *components):
        self.components.extend(components)
        return self

    def child(self, oid, **kw):
        """A child object whose id is this object's id + "." + oid."""
        return self.scene.add(self.id + "." + oid, parent=self, **kw)

    def ref(self, type_name=None):
        return Ref(self, type_name)


class Ref:
    def __init__(self, obj, type_name=None):
        self.obj = obj
        self.type_name = type_name

    def text(self):
        return "@" + self.obj.id + (":" + self.type_name if self.type_name else "")


def cref(obj, type_name):
    """A reference to the first component of a type on an object."""
    return Ref(obj, type_name)


class Component:
    def __init__(self, type_name, enabled=True, fields=None):
        self.type = type_name
        self.enabled = enabled
        self.fields = dict(fields or {})


def comp(type_name, enabled=True, **fields):
    return Component(type_name, enabled, fields)


def binding(target, op, arg=None):
    """A button binding: target is an Obj (with its type given by op's owner) or a Ref."""
    out = {"target": target, "op": op}
    if arg is not None:
        out["arg"] = arg
    return out


class Scene:
    def __init__(self, name):
        self.name = name
        self.objects = []
        self._ids = {}

    def add(self, oid, name=None, tag=None, active=True, parent=None, position=None, rotation=None,
            scale=None, components=None):
        if oid in self._ids:
            raise ValueError("duplicate object id " + oid)
        for bad in "@: ":
            if bad in oid:
                raise ValueError("object id %r may not hold %r" % (oid, bad))
        o = Obj(self, oid, name, tag, active, parent, position, rotation, scale, components)
        self._ids[oid] = o
        self.objects.append(o)
        return o

    def get(self, oid):
        return self._ids[oid]

    def add_text(self, text):
        """Objects given as their text (what text() wrote for them in a run before): they are
        written here in their place among the others, and stand for nothing in this scene."""
        self.objects.append(KeptText(text))

    def text_since(self, start):
        """The text of the objects added from index `start` on, for add_text in a later run."""
        return ",\n".join(_text_of(o) for o in self.objects[start:])

    # --- writing

    def text(self):
        lines = ["{", '  "scene": %s,' % json.dumps(self.name), '  "objects": [']
        n = len(self.objects)
        for i, o in enumerate(self.objects):
            lines.append(_text_of(o) + ("," if i + 1 < n else ""))
        lines.append("  ]")
        lines.append("}")
        return "\n".join(lines) + "\n"


class Named:
    """An object of the scene that is there as text only (Scene.add_text): its id is all a
    reference to it needs."""

    def __init__(self, oid):
        self.id = oid


class KeptText:
    """Objects of a scene as their written text (Scene.add_text)."""

    def __init__(self, text):
        self.text = text


def _text_of(o):
    return o.text if isinstance(o, KeptText) else object_text(o)


def number(v):
    """Floats rounded to four decimals, written without a trailing .0 when whole."""
    if type(v) is float:
        r = round(v, 4)
        if r - r != 0.0:  # infinities and NaN only
            raise ValueError("not a finite number: %r" % v)
        if r == 0:
            return 0
        if r == int(r) and abs(r) < 1e15:
            return int(r)
        return r
    return v  # booleans, whole numbers and the rest as they are


def value_json(v):
    # The common cases first, by exact type: scenes hold hundreds of thousands of numbers.
    t = type(v)
    if t is float:
        return number(v)
    if t is list or t is tuple:
        return [value_json(x) for x in v]
    if t is int or t is str or t is bool:
        return v
    if isinstance(v, (Obj, Named)):
        return "@" + v.id
    if isinstance(v, Ref):
        return v.text()
    if isinstance(v, dict):
        return {k: value_json(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [value_json(x) for x in v]
    return number(v)


def object_json(o):
    d = {"id": o.id}
    if o.name is not None and o.name != o.id:
        d["name"] = o.name
    if o.tag:
        d["tag"] = o.tag
    if not o.active:
        d["active"] = False
    if o.parent is not None:
        d["parent"] = o.parent.id
    if o.position is not None and any(number(float(c)) != 0 for c in o.position):
        d["position"] = [number(float(c)) for c in o.position]
    if o.rotation is not None and any(number(float(c)) != 0 for c in o.rotation):
        d["rotation"] = [number(float(c)) for c in o.rotation]
    if o.scale is not None and any(number(float(c)) != 1 for c in o.scale):
        d["scale"] = [number(float(c)) for c in o.scale]
    if o.components:
        d["components"] = [component_json(c) for c in o.components]
    return d


def component_json(c):
    d = {"type": c.type}
    if not c.enabled:
        d["enabled"] = False
    if c.fields:
        d["fields"] = {k: value_json(v) for k, v in c.fields.items()}
    return d


_COMPACT = json.JSONEncoder(separators=(", ", ": "), ensure_ascii=False, check_circular=False).encode


def compact(v):
    return _COMPACT(v)


def object_text(o):
    """One object on one line, or its components one a line below it when it has several."""
    d = object_json(o)
    comps = d.pop("components", None)
    head = compact(d)
    if not comps:
        return "    " + head
    if len(comps) == 1 and len(head) + len(compact(comps[0])) < 150:
        return "    " + head[:-1] + ', "components": [' + compact(comps[0]) + "]}"
    out = ["    " + head[:-1] + ', "components": [']
    for i, c in enumerate(comps):
        out.append("       " + compact(c) + ("," if i + 1 < len(comps) else "]}"))
    return "\n".join(out)
