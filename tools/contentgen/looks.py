"""Small helpers for placing things: turning an object to look at a point, people made of
simple solids, particle bursts."""

import math

from .scene import comp


def look_euler(frm, to):
    """Euler angles (x, y, z degrees, applied z, x, y) that point an object's +z from `frm`
    toward `to` with +y up."""
    dx, dy, dz = (to[0] - frm[0], to[1] - frm[1], to[2] - frm[2])
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return (pitch, yaw, 0)


def person(obj, suit, helmet, skin="#e0b090"):
    """A rider standing: legs, body, arms and a helmeted head on `obj` (feet at its origin)."""
    obj.add(
        comp("MeshDrawable", shape="Box", size=[0.22, 0.85, 0.24], center=[-0.14, 0.43, 0], color=suit),
        comp("MeshDrawable", shape="Box", size=[0.22, 0.85, 0.24], center=[0.14, 0.43, 0], color=suit),
        comp("MeshDrawable", shape="Box", size=[0.55, 0.7, 0.3], center=[0, 1.2, 0], color=suit),
        comp("MeshDrawable", shape="Box", size=[0.16, 0.7, 0.16], center=[-0.38, 1.45, 0], color=suit),
        comp("MeshDrawable", shape="Box", size=[0.16, 0.7, 0.16], center=[0.38, 1.45, 0], color=suit),
        comp("MeshDrawable", shape="Sphere", size=[0.2, 0.2, 0.2], center=[-0.38, 1.85, 0], color=skin),
        comp("MeshDrawable", shape="Sphere", size=[0.2, 0.2, 0.2], center=[0.38, 1.85, 0], color=skin),
        comp("MeshDrawable", shape="Sphere", size=[0.42, 0.44, 0.44], center=[0, 1.78, 0], color=helmet),
        comp("MeshDrawable", shape="Box", size=[0.3, 0.12, 0.05], center=[0, 1.8, 0.21], color="#202830"))
    return obj


def dance(obj, base, style=0, period=1.2):
    """A looping timeline that hops and turns a dancer standing at `base`."""
    x, y, z = base
    keys = []
    steps = 8
    for k in range(steps + 1):
        t = period * 2 * k / steps
        hop = 0.35 * abs(math.sin(math.pi * 2 * k / steps))
        turn = [0, 45 * math.sin(math.pi * k / 2), 360 * k / steps][style % 3]
        sway = 10 * math.sin(math.pi * k / 2) if style % 3 != 1 else 0
        keys.append({"time": round(t, 3), "position": [x, y + hop, z], "rotation": [0, 180 + turn, sway]})
    obj.add(comp("KeyframeAnimation", keys=keys, loop=True, animatePosition=True, animateRotation=True))
    return obj


def burst(obj, color, seed):
    """A firework or confetti shot; PEDestoryTimed marks it as a particle effect, as the
    scene's effects are."""
    obj.add(comp("PEDestoryTimed"))
    return obj.add(comp("ParticleDrawable", playOnWake=True, looping=True, rate=60, burst=80, maxParticles=500,
                        lifetime=1.2, speed=5, direction=[0, 1, 0], spread=75, gravity=0.3, size=0.35,
                        color=color, seed=seed))
