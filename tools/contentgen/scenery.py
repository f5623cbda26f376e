"""What stands around a course, by its theme: the set pieces a track names (a barn and hay
bales, mesas and rock arches, a gorge, snow banks and ice, neon rails, lava) and the
surroundings every course of a theme has on both sides of its plane, in layers of depth.

The side camera stands on the near side (x > 0) and looks across the track at the far side
(x < 0). Far-side scenery stands on the plain and rises over the track's line; near-side
scenery stands on the plain too and keeps below the riding line, so nothing comes between the
camera and the bike. Nothing here collides: it is drawn only.
"""

import math

from .polyline import simplify
from .profile import START_Z
from .scene import comp

NEAR_EDGE = 4.0  # half the track's width
SHOULDER = 12.0  # the far side's strip of ground beside the track, which set pieces stand on
NEAR_SHOULDER = 6.0  # the near side's strip, below the riding line as the camera sees it
SET_PIECES = ("barn", "haybales", "mesa", "arch", "ice")
HAZARD_STRIPES = {"sweeper": ("#e04a3a", "#f5f5f5"), "glider": ("#8a4ad8", "#f5f5f5"), "roller": ("#ffd21a", "#30343c"),
                  "loop": ("#3ac0ff", "#f5f5f5")}


def loosely(points, tolerance=0.08):
    """A ground line with the points dropped that a straight line between their neighbours
    passes within `tolerance` of: what is drawn beside the track needs fewer."""
    return simplify(points, tolerance)


def box(size, color, center=(0, 0, 0)):
    return comp("MeshDrawable", shape="Box", size=list(size), center=list(center), color=color)


def ball(size, color, center=(0, 0, 0)):
    return comp("MeshDrawable", shape="Sphere", size=list(size), center=list(center), color=color)


def post(size, color, center=(0, 0, 0)):
    return comp("MeshDrawable", shape="Cylinder", size=list(size), center=list(center), color=color)


def solid(points, width, color):
    """A prism from a convex outline in the (z, y) plane, `width` across."""
    return comp("ProfileDrawable", style="Solid", points=[[0, y, z] for z, y in points], width=width, color=color)


def band(points, depth, width, color, closed=False):
    return comp("ProfileDrawable", style="Band", points=[[0, y, z] for z, y in points], depth=depth, width=width,
                color=color, closed=closed)


class Surroundings:
    """Places the scenery of one course: `b` is its CourseBuilder."""

    def __init__(self, b):
        self.b = b
        self.rng = b.rng
        self.plain = b.p.lowest() - b.plain_depth
        self.z0 = START_Z - 40
        self.z1 = b.p.finish[0] + 160

    def add(self, kind, name, position, *components):
        return self.b.root.child(self.b.oid(kind), name=name, position=position, components=list(components))

    def near(self):
        """Somewhere on the near shoulder, clear of the track's edge."""
        return NEAR_EDGE + self.rng.uniform(1.5, NEAR_SHOULDER - 0.8)

    def tree(self, x, z):
        """A broadleaf tree on the plain, its crown over the track's line."""
        h = self.ground(z) - self.plain + self.rng.uniform(2, 8)
        self.add("tree", "Tree", (x, self.plain, z), post((1.0, h, 1.0), self.b.theme["trunk"], center=(0, h / 2, 0)),
                 ball((6, 6.5, 6), self.b.theme["crown"], center=(0, h + 2, 0)))

    def ground(self, z):
        g = self.b.p.ground_at(z)
        return self.b.p.finish[1] if g is None else g

    def along(self, spacing, jitter=0.3):
        """Places along the course, `spacing` apart give or take a share of it."""
        z = self.z0 + self.rng.uniform(0, spacing)
        while z < self.z1:
            yield z
            z += spacing * (1 + self.rng.uniform(-jitter, jitter))

    # --- every theme's layers

    def build(self, theme):
        getattr(self, "theme_" + theme)()
        self.hazard_boards()

    def theme_meadow(self):
        for z in self.along(150):
            w, h = self.rng.uniform(80, 140), self.rng.uniform(18, 30)
            self.add("hill", "Hill", (-self.rng.uniform(260, 360), self.plain, z),
                     ball((w, 2 * h, w * 1.6), self.rng.choice(["#5f9a44", "#6aa84c", "#4f8a3a"])))
        for z in self.along(26):
            s = self.rng.uniform(0.8, 1.4)
            self.add("bush", "Bush", (self.near(), self.ground(z) - 0.3, z),
                     ball((s * 1.4, s, s * 1.4), self.rng.choice(["#3f8f3a", "#4b9a40", "#357a32"])))
        for z in self.along(40):
            self.tree(-NEAR_EDGE - self.rng.uniform(20, 60), z)
        self.fence(spacing=12, color="#e8e0d0")

    def theme_desert(self):
        for z in self.along(170):
            self.mesa(z, -self.rng.uniform(170, 250), self.ground(z) - self.plain + self.rng.uniform(8, 26), self.rng.uniform(40, 90))
        for z in self.along(34):
            self.cactus(self.near(), self.ground(z) - 0.3, z, self.rng.uniform(0.8, 1.3))
        for z in self.along(50):
            self.cactus(-NEAR_EDGE - self.rng.uniform(3, SHOULDER - 1), self.ground(z) - 0.15, z, self.rng.uniform(2.5, 4.5))

    def theme_canyon(self):
        # The canyon's far wall runs the whole way, in blocks of different heights.
        for z in self.along(60, jitter=0.2):
            top = self.ground(z) - self.plain + self.rng.uniform(2, 14)
            w = self.rng.uniform(50, 90)
            self.add("cliff", "CanyonWall", (-self.rng.uniform(60, 95), self.plain, z),
                     solid([(-w / 2, 0), (-w / 2 + 8, top), (w / 2 - 8, top), (w / 2, 0)], 26,
                           self.rng.choice(["#9a5a3a", "#a8643e", "#8c4a2f"])),
                     solid([(-w / 2 + 8, top - 3), (-w / 2 + 8, top), (w / 2 - 8, top), (w / 2 - 8, top - 3)], 26.4,
                           "#c0703c"))
        for z in self.along(40):
            s = self.rng.uniform(0.7, 1.3)
            self.add("boulder", "Boulder", (self.near(), self.ground(z) - 0.3, z),
                     ball((s * 1.3, s, s * 1.5), self.rng.choice(["#7a4030", "#8c4a2f"])))
        for (z0, z1, _ylow) in self.b.p.pits:
            self.gorge(z0, z1)

    def theme_snow(self):
        for z in self.along(160):
            h = self.rng.uniform(60, 110)
            w = h * self.rng.uniform(1.4, 2.0)
            self.add("peak", "SnowPeak", (-self.rng.uniform(230, 290), self.plain, z),
                     solid([(-w / 2, 0), (0, h), (w / 2, 0)], 60, "#8a97aa"),
                     solid([(-w * 0.14, h * 0.72), (0, h), (w * 0.14, h * 0.72)], 61, "#f4f8fc"))
        for z in self.along(40):
            self.pine(-NEAR_EDGE - self.rng.uniform(2, SHOULDER - 1), self.ground(z) - 0.15, z, self.rng.uniform(4, 8))
        for z in self.along(70):
            self.pine(-NEAR_EDGE - self.rng.uniform(25, 70), self.plain, z, self.ground(z) - self.plain + self.rng.uniform(4, 12))
        for z in self.along(32):
            s = self.rng.uniform(0.8, 1.2)
            self.add("snowbank", "SnowBank", (self.near(), self.ground(z) - 0.3, z), ball((s * 1.6, s, s * 3), "#eef3f8"))

    def theme_night(self):
        # A night sky far behind: the camera's own sky is the day's.
        self.sky_wall("nightsky", "NightSky", "#141a33")
        for z in self.along(45):
            self.add("star", "Star", (-318, self.plain + self.rng.uniform(40, 200), z + self.rng.uniform(-150, 150)),
                     ball((1.5, 1.5, 1.5), "#fff6d0"))
        for z in self.along(28, jitter=0.4):
            h = self.ground(z) - self.plain + self.rng.uniform(4, 24)
            w = self.rng.uniform(10, 20)
            x = -self.rng.uniform(120, 210)
            tower = self.add("tower", "Tower", (x, self.plain, z), box((12, h, w), "#232a45", center=(0, h / 2, 0)))
            for k in range(int(h // 4)):
                if self.rng.random() < 0.35:
                    tower.add(box((0.3, 0.8, 1.2), self.rng.choice(["#ffd86a", "#7ad8ff", "#ff7ad0"]),
                                  center=(6.1, 2 + 4 * k, self.rng.uniform(-w / 2 + 1, w / 2 - 1))))
        self.neon_rails()

    def theme_volcano(self):
        self.sky_wall("ashsky", "AshSky", "#4a2a2a")
        for z in self.along(420, jitter=0.15):
            h = self.rng.uniform(90, 140)
            w = h * 2.2
            x = -self.rng.uniform(200, 260)
            self.add("volcano", "Volcano", (x, self.plain, z),
                     solid([(-w / 2, 0), (-w * 0.08, h), (w * 0.08, h), (w / 2, 0)], 80, "#3a2622"),
                     band([(-w * 0.05, h), (-w * 0.12, h * 0.6), (-w * 0.22, h * 0.25), (-w * 0.3, 0)], 5, 81, "#ff6a1a"),
                     ball((w * 0.2, 10, 30), "#ffb040", center=(0, h, 0)))
        for z in self.along(30):
            s = self.rng.uniform(0.7, 1.2)
            rock = self.add("rock", "EmberRock", (self.near(), self.ground(z) - 0.3, z),
                            ball((s * 1.4, s, s * 1.6), "#2a1c1a"))
            rock.add(box((0.2, 0.25, s), "#ff7a20", center=(s * 0.7, 0, 0)))
        for z in self.along(90):
            self.add("lavalake", "LavaLake", (-self.rng.uniform(25, 70), self.plain + 0.1, z),
                     box((self.rng.uniform(10, 25), 0.3, self.rng.uniform(20, 50)), "#ff5a10"))
        for (z0, z1, _ylow) in self.b.p.pits:
            self.add("lava", "LavaPool", (0, self.plain + 0.2, (z0 + z1) / 2),
                     box((30, 0.4, z1 - z0 + 6), "#ff6a12"), ball((6, 3, z1 - z0), "#ffc040", center=(0, 0.5, 0)))

    # --- set pieces a track names (x: the far side of the track, the shoulder's middle)

    def set_piece(self, kind, z, y, args):
        getattr(self, "piece_" + kind)(z, y, args)

    def piece_barn(self, z, y, args):
        x = -NEAR_EDGE - SHOULDER - 9
        h = y - self.plain + 7
        barn = self.add("barn", "Barn", (x, self.plain, z + 10), box((12, h, 16), "#b8322a", center=(0, h / 2, 0)))
        barn.add(solid([(-9, h), (0, h + 6), (9, h)], 12.4, "#6a2a22"),
                 box((0.2, 5, 6), "#f0e8dc", center=(6.05, h - 6.5, 0)), box((0.25, 5.2, 0.4), "#f0e8dc", center=(6.1, h - 6.5, 0)),
                 box((0.2, 0.4, 16.2), "#f0e8dc", center=(6.05, h - 0.2, 0)))
        self.add("silo", "Silo", (x - 4, self.plain, z + 24), post((6, h + 8, 6), "#c8c8c0", center=(0, (h + 8) / 2, 0)),
                 ball((6, 4, 6), "#8a8f99", center=(0, h + 8, 0)))

    def piece_haybales(self, z, y, args):
        count = int(args[0]) if args else 6
        for i in range(count):
            row, k = divmod(i, 3)
            self.add("haybale", "HayBale", (-NEAR_EDGE - 2.2 - 1.6 * k - row * 0.8, y + 0.7 + row * 1.3, z + 2.2 * k + row * 1.1),
                     comp("MeshDrawable", shape="Cylinder", size=[1.4, 1.6, 1.4], color="#e0bc5a"),
                     comp("MeshDrawable", shape="Cylinder", size=[1.0, 1.64, 1.0], color="#c89a3a"))

    def piece_mesa(self, z, y, args):
        self.mesa(z + 30, -NEAR_EDGE - SHOULDER - 30, y - self.plain + self.rng.uniform(14, 22), 60)

    def piece_arch(self, z, y, args):
        """A rock arch over the shoulder: the track is seen through it."""
        span, rise = 16.0, 11.0
        pts = []
        for k in range(13):
            a = math.pi * k / 12
            pts.append((z + span / 2 - span / 2 * math.cos(a), y + rise * math.sin(a)))
        self.add("arch", "RockArch", (-NEAR_EDGE - 3, 0, 0), band(pts, 2.6, 4, "#b05a34"))
        for zz in (z, z + span):
            self.add("archfoot", "ArchFoot", (-NEAR_EDGE - 3, y - 1, zz), box((4.4, 3, 3.4), "#9a4a2c", center=(0, 1.5, 0)))

    def piece_ice(self, z, y, args):
        """A frozen pond on the plain beside the track, with ice blocks along its shore."""
        length = float(args[0]) if args else 60.0
        self.add("ice", "IcePond", (-NEAR_EDGE - 22, self.plain + 0.1, z + length / 2),
                 box((30, 0.3, length), "#bfe4f4"), box((26, 0.32, length - 6), "#d8f0fa"))
        for k in range(int(length // 16)):
            s = self.rng.uniform(1.5, 3)
            self.add("iceblock", "IceBlock", (-NEAR_EDGE - SHOULDER + self.rng.uniform(0, 3), y, z + 16 * k + 6),
                     box((s, s * 1.3, s), "#a8d8f0", center=(0, s * 0.65, 0)))

    # --- pieces

    def sky_wall(self, kind, name, color):
        """A sky of its own far behind the course, in panels: the haze is worked out at a
        shape's corners, so one long wall would take the far ends' haze everywhere."""
        z = self.z0 - 200
        while z < self.z1 + 200:
            # From below the plain, so that no far strip of plain shows under it.
            self.add(kind, name, (-330, self.plain - 40, z + 40), box((2, 260, 80.5), color, center=(0, 130, 0)))
            z += 80

    def fence(self, spacing, color):
        """A post-and-rail fence along the near edge of the track, below the riding line."""
        z = self.z0
        while z < self.z1:
            g = self.ground(z)
            self.add("fencepost", "FencePost", (NEAR_EDGE + 1.2, g - 0.3, z),
                     box((0.15, 0.9, 0.15), color, center=(0, 0.45, 0)), box((0.08, 0.12, spacing), color, center=(0, 0.7, spacing / 2)))
            z += spacing

    def mesa(self, z, x, h, w):
        top = h
        self.add("mesa", "Mesa", (x, self.plain, z),
                 solid([(-w / 2, 0), (-w / 2 + h * 0.35, top), (w / 2 - h * 0.35, top), (w / 2, 0)], w * 0.6, "#b8643a"),
                 solid([(-w / 2 + h * 0.35, top - 4), (-w / 2 + h * 0.35, top), (w / 2 - h * 0.35, top),
                        (w / 2 - h * 0.35, top - 4)], w * 0.6 + 0.4, "#d88a50"))

    def cactus(self, x, y, z, h):
        c = self.add("cactus", "Cactus", (x, y, z), post((0.7, h, 0.7), "#4a8a3a", center=(0, h / 2, 0)))
        c.add(post((0.45, h * 0.35, 0.45), "#4a8a3a", center=(0, h * 0.62, 0.8)),
              box((0.4, 0.4, 0.9), "#4a8a3a", center=(0, h * 0.45, 0.45)))

    def pine(self, x, y, z, h):
        self.add("pine", "Pine", (x, y, z), post((0.5, h * 0.4, 0.5), "#4a3a30", center=(0, h * 0.2, 0)),
                 solid([(-h * 0.22, h * 0.25), (0, h), (h * 0.22, h * 0.25)], h * 0.4, "#2f5a44"),
                 solid([(-h * 0.12, h * 0.7), (0, h), (h * 0.12, h * 0.7)], h * 0.4 + 0.1, "#f0f4f8"))

    def gorge(self, z0, z1):
        """A pit of the canyon: a river at its foot and rock walls falling to it."""
        self.add("river", "GorgeRiver", (0, self.plain + 0.1, (z0 + z1) / 2), box((60, 0.3, z1 - z0 + 2), "#3a7ad0"))
        for z, side in ((z0, 1), (z1, -1)):
            g = self.ground(z - side * 0.5)
            self.add("gorgewall", "GorgeWall", (0, self.plain, z),
                     solid([(0, 0), (0, g - self.plain), (-side * 2.5, (g - self.plain) * 0.6), (-side * 4, 0)], 10,
                           "#7a3a26"))

    def neon_rails(self):
        """Glowing rails along both edges of the track, on every run of ground."""
        colors = ["#ff3ad0", "#3ae8ff"]
        for run, _pts in self.b.p.polylines():
            drawn = [(z, y + 0.5) for z, y in self.b.loose_ground.get(id(run), [])]
            if len(drawn) < 2:
                continue
            for side, color in zip((-1, 1), colors):
                self.add("neonrail", "NeonRail", (side * (NEAR_EDGE + 0.1), 0, 0), band(drawn, 0.12, 0.12, color))
            for z, y in drawn[::6]:
                self.add("neonpost", "NeonPost", (NEAR_EDGE + 0.1, y - 0.5, z), box((0.1, 0.5, 0.1), "#3ae8ff", center=(0, 0.25, 0)))

    def hazard_boards(self):
        """A striped board on the far side ahead of each moving obstacle and each loop, tall
        enough to be read from far off: what comes is known before it is reached."""
        marks = [(z, kind) for (kind, z, _y, _a) in self.b.p.props if kind in ("sweeper", "glider", "roller")]
        marks += [(cz - r, "loop") for (cz, _y0, r, _s) in self.b.p.loops]
        for z, kind in marks:
            at = z - 30
            g = self.ground(at)
            board = self.add("hazard", "HazardBoard", (-NEAR_EDGE - 1.2, g, at),
                             box((0.25, 5.5, 0.25), "#30343c", center=(0, 2.75, 0)))
            colors = HAZARD_STRIPES[kind]
            for k in range(4):
                board.add(box((0.15, 0.5, 2.6), colors[k % 2], center=(0.1, 3.6 + 0.5 * k, 0)))

