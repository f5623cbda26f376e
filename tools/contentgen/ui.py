"""Widgets for scene files: screen rectangles on the 1280 x 720 reference canvas, panels,
texts, images and buttons. Positions are offsets from the anchor point in reference pixels,
y up; by default a widget is anchored at its parent's centre."""

from .scene import comp

CENTER = (0.5, 0.5)
TOP = (0.5, 1)
BOTTOM = (0.5, 0)
LEFT = (0, 0.5)
RIGHT = (1, 0.5)
TOP_LEFT = (0, 1)
TOP_RIGHT = (1, 1)
BOTTOM_LEFT = (0, 0)
BOTTOM_RIGHT = (1, 0)

INK = "#1d2b44"
PAPER = "#f4f1e8"
ACCENT = "#f08a24"
GOOD = "#3aa04a"
BAD = "#d8452e"
GOLD = "#ffc21a"
WHITE = "#ffffff"
RIM = "#ffffffb3"  # the rim of a dark button over the course


def rect(anchor=CENTER, offset=(0, 0), size=(100, 100), pivot=None):
    return comp("ScreenRect", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot or anchor),
                offset=list(offset), size=list(size))


def fill():
    return comp("ScreenRect", anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])


def canvas(scene, oid="canvas", name="Canvas"):
    return scene.add(oid, name=name, components=[fill()])


def group(parent, oid, name=None, active=True):
    """A full-size holder of other widgets, shown and hidden as one."""
    return parent.child(oid, name=name or oid, active=active, components=[fill()])


def panel(parent, oid, name=None, size=(720, 520), color=PAPER, sprite="ui/panel", active=False, offset=(0, 0),
          anchor=CENTER, shade=True):
    """A dialog: an optional shade over the screen (True, or the shade's colour) and a framed
    panel in its middle. Returns the panel (the object to show and hide is the shade when there
    is one: its parent)."""
    holder = parent
    if shade:
        holder = parent.child(oid, name=name or oid, active=active, components=[
            fill(), comp("Image", color=shade if isinstance(shade, str) else "#00000099")])
        body = holder.child("body", name=(name or oid) + "Body", components=[
            rect(anchor, offset, size), comp("Image", sprite=sprite, color=color)])
        return holder, body
    body = parent.child(oid, name=name or oid, active=active, components=[
        rect(anchor, offset, size), comp("Image", sprite=sprite, color=color)])
    return body, body


def text(parent, oid, words, name=None, anchor=CENTER, offset=(0, 0), size=(400, 60), font=32, color=INK,
         bold=False, align="Center", active=True):
    return parent.child(oid, name=name or oid, active=active, components=[
        rect(anchor, offset, size), comp("Text", text=words, fontSize=font, color=color, bold=bold, align=align)])


def image(parent, oid, sprite, name=None, anchor=CENTER, offset=(0, 0), size=(64, 64), color=WHITE, active=True,
          fill_kind=None, amount=None, enabled=True):
    fields = dict(sprite=sprite, color=color)
    if fill_kind:
        fields["fill"] = fill_kind
    if amount is not None:
        fields["fillAmount"] = amount
    return parent.child(oid, name=name or oid, active=active, components=[
        rect(anchor, offset, size), comp("Image", enabled=enabled, **fields)])


def button(parent, oid, label, presses, name=None, anchor=CENTER, offset=(0, 0), size=(240, 72), color=ACCENT,
           sprite="ui/button", icon=None, font=30, label_color=WHITE, active=True, interactable=True, tooltip=None,
           label_name="Label", disabled=None, first=False, outline=None):
    """A button running `presses` (bindings) in order; with a label, an icon or both. A button
    with only an icon says what it does in its tooltip. With an icon the label takes the room
    right of it, so that the two never meet. `first`: the keyboard's focus starts on it.
    `outline`: the colour of a rim round it, for a dark button over the course."""
    fields = dict(onPress=list(presses), interactable=interactable)
    if tooltip:
        fields["tooltip"] = tooltip
    if disabled:
        fields["disabledColor"] = disabled
    if first:
        fields["focusFirst"] = True
    b = parent.child(oid, name=name or oid, active=active, components=[
        rect(anchor, offset, size), comp("Image", sprite=sprite, color=color), comp("Button", **fields)])
    if outline:
        rim = "ui/outline_round" if sprite == "ui/round" else "ui/outline_button"
        b.child("outline", name="Outline", components=[fill(), comp("Image", sprite=rim, color=outline)])
    side = min(size) - 20
    if icon:
        at = (-(size[0] / 2) + side / 2 + 12, 0) if label is not None else (0, 0)
        image(b, "icon", icon, name="Icon", offset=at, size=(side, side))
    if label is not None:
        left = side + 16 if icon else 8
        width = size[0] - left - 8
        text(b, "label", label, name=label_name, offset=(-(size[0] / 2) + left + width / 2, 0),
             size=(width, size[1] - 8), font=font, color=label_color, bold=True)
    if label is None and not tooltip:
        raise ValueError("button %s shows only an icon: give it a tooltip" % (name or oid))
    return b
