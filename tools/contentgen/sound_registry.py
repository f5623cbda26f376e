"""A scene's sound registry: one object holding a sound source per clip, and the registry
behaviour that names each source by its field."""

from .scene import comp


def build(scene, oid, name, registry, specs, clip):
    """specs: (field, object name, clip name, loop, play on wake, volume) for each source;
    `clip` checks a clip name. Returns (holder, sources by field)."""
    holder = scene.add(oid, name=name)
    sources = {}
    for field, source_name, clip_name, loop, wake, volume in specs:
        o = holder.child(field, name=source_name, components=[
            comp("SoundSource", clip=clip(clip_name), loop=loop, playOnWake=wake, volume=volume)])
        sources[field] = o.ref("SoundSource")
    holder.add(comp(registry, **sources))
    return holder, sources
