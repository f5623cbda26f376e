"""The objects of one course: ground colliders and their drawing, the tagged trigger volumes,
checkpoints with the layer keepers that go with them, loop switches, fall volumes, props,
moving obstacles and scenery, and the line the computer-driven riders take.

The same course serves both level flows; they differ in the tags of the fall and finish
volumes (FLOW_TAGS) and in where the finish volume lives.
"""

import math

from . import layers, scenery
from .profile import CHASSIS_HEIGHT, GRAVITY, START_Z
from .scene import comp

FLOW_TAGS = {
    "controller": {"fall": "gameover", "finish": "GameWin"},
    "rider": {"fall": "fail", "finish": "finish"},
}

# Stunt zones only the level-controller flow's bikes react to.
STUNT_TAGS = {"sidecam", "Jump", "TopCam", "camround", "camreturn", "camreturnside", "EndCam"}

THEMES = {
    "meadow": {"ground": "#7a5a3c", "plain": "#6f9a4a", "surface": "#58a23c", "loop": "#c8c8d0", "trunk": "#6b4a2b", "crown": "#3f8f3a"},
    "desert": {"ground": "#b9874f", "plain": "#c9a46a", "surface": "#e0b872", "loop": "#d06a3a", "trunk": "#7a6a3a", "crown": "#8aa04a"},
    "canyon": {"ground": "#8c4a2f", "plain": "#9a5a3a", "surface": "#c0703c", "loop": "#e8c040", "trunk": "#5a3a2a", "crown": "#6a8a3a"},
    "snow": {"ground": "#5f6b7a", "plain": "#dfe6ee", "surface": "#aebdd0", "loop": "#3a7ad0", "trunk": "#4a3a30", "crown": "#2f6a4a"},
    "night": {"ground": "#3a3550", "plain": "#2a3048", "surface": "#5a6a8a", "loop": "#f0409a", "trunk": "#2a2535", "crown": "#24506a"},
    "volcano": {"ground": "#3a2a28", "plain": "#3a2a26", "surface": "#7a3a22", "loop": "#ff8a20", "trunk": "#2a1a18", "crown": "#5a4a2a"},
}

TRACK_WIDTH = 8.0
PLAIN_DEPTH = 15.0  # the plain around the course, below its lowest ground
LANE_X = {"player": 0.0, "ai1": -1.7, "ai2": -3.2}
END_POINT = "endpoint"
# The glider: its wheel's hub over the track, the lure's distance from the hub, the circle the
# weight settles on round the hub (its radius) and the weight's own radius. Lowest, the weight
# passes GLIDER_HUB - GLIDER_ORBIT - GLIDER_RADIUS = 2.3 m over the ground, as low as the
# sweeper's arm (a little lower only while it settles, in the first seconds after the scene
# starts); the whole wheel stays in the ride camera's picture.
GLIDER_HUB = 4.6
GLIDER_LURE = 2.4
GLIDER_ORBIT = 1.6
GLIDER_RADIUS = 0.7  # the id, below the course's root, of the point a finish line is put at


def p3(z, y, x=0.0):
    return [x, y, z]


def trigger(size, mask=layers.ZONE_MASK, layer=layers.ZONE):
    return comp("BoxShape", isTrigger=True, size=size, layer=layer, mask=mask)


class CourseBuilder:
    def __init__(self, scene, root, profile, flow, level, theme, rng, limits):
        self.s = scene
        self.root = root
        self.p = profile
        self.flow = flow
        self.tags = FLOW_TAGS[flow]
        self.level = level
        self.theme = THEMES[theme]
        self.theme_name = theme
        self.plain_depth = PLAIN_DEPTH
        self.loose_ground = {}  # id of a run: its ground line, loosely (scenery.loosely)
        self.rng = rng
        self.limits = limits
        self.count = {}

    def oid(self, kind):
        n = self.count.get(kind, 0) + 1
        self.count[kind] = n
        return "%s%d" % (kind, n)

    def build(self):
        self.ground()
        self.volumes()
        self.props()
        self.scenery()
        self.end_point()

    # --- ground

    def ground(self):
        t = self.theme
        # The course is an embankment on a plain that reaches the horizon, below any pit's
        # fall volume.
        plain = self.p.lowest() - PLAIN_DEPTH
        fz = self.p.finish[0]
        self.root.child("plain", name="Plain", position=(0, plain, (fz + START_Z) / 2), components=[
            comp("MeshDrawable", shape="Box", size=[1600, 1, fz - START_Z + 1600], center=[0, -0.5, 0], color=t["plain"])])
        for run, pts in self.p.polylines():
            g = self.root.child(self.oid("ground"), name="Ground", components=[
                comp("PolylineShape", points=[p3(z, y) for z, y in pts], layer=layers.ground_layer(run.section),
                     mask=layers.bits(layers.PLAIN, layers.PLAYER, layers.PROP), friction=0.9)])
            drawn = self.p.ground_part(run, pts)
            if len(drawn) >= 2:
                g.add(comp("ProfileDrawable", style="Ground", points=[p3(z, y) for z, y in drawn],
                           depth=min(y for _z, y in drawn) - plain, width=TRACK_WIDTH, color=t["ground"],
                           surfaceColor=t["surface"], surfaceDepth=0.3))
                # The shoulders either side, a little lower: what stands beside the track stands
                # on them. They follow the ground more loosely than the track does.
                loose = self.loose_ground[id(run)] = scenery.loosely(drawn)
                g.child("shoulder", name="Shoulder", position=(-(TRACK_WIDTH + scenery.SHOULDER) / 2, -0.15, 0), components=[
                    comp("ProfileDrawable", style="Ground", points=[p3(z, y) for z, y in loose],
                         depth=min(y for _z, y in drawn) - plain - 0.15, width=scenery.SHOULDER, color=t["ground"],
                         surfaceColor=t["plain"], surfaceDepth=0.4)])
                g.child("nearshoulder", name="Shoulder", position=((TRACK_WIDTH + scenery.NEAR_SHOULDER) / 2, -0.3, 0),
                        components=[comp("ProfileDrawable", style="Ground", points=[p3(z, y) for z, y in loose],
                                         depth=min(y for _z, y in drawn) - plain - 0.3, width=scenery.NEAR_SHOULDER,
                                         color=t["ground"], surfaceColor=t["plain"], surfaceDepth=0.4)])
        for (cz, y0, radius, _section) in self.p.loops:
            ring = []
            for k in range(48):
                a = 2 * math.pi * k / 48
                ring.append(p3(cz + radius * math.sin(a), y0 + radius - radius * math.cos(a)))
            self.root.child(self.oid("loopring"), name="LoopRing", components=[
                comp("ProfileDrawable", style="Band", points=ring, closed=True, depth=0.6, width=TRACK_WIDTH,
                     color=t["loop"])])
            # A pillar on the far side holds the loop up.
            self.root.child(self.oid("pillar"), name="LoopPillar", position=(-(TRACK_WIDTH / 2 + 0.4), y0 + radius, cz),
                            components=[comp("MeshDrawable", shape="Box", size=[0.5, 2 * radius + 0.6, 0.8],
                                             color="#8a8f99")])

    # --- volumes

    def volumes(self):
        fall = self.tags["fall"]
        for (tag, z, y, depth) in self.p.zones:
            if self.flow == "rider" and tag in STUNT_TAGS:
                continue
            self.root.child(self.oid("zone"), name="Zone_" + tag, tag=tag, position=(0, y + 3, z + depth / 2),
                            components=[trigger([2, 10, depth])])
        for (z, y, section) in self.p.checkpoints:
            n = self.count.get("checkpoint", 0) + 1
            # The respawn pose: a bike put here stands on its wheels, facing along the course.
            self.root.child(self.oid("checkpoint"), name="Checkpoint%d" % n, tag="checkpoint",
                            position=(0, y + CHASSIS_HEIGHT, z),
                            components=[trigger([2, 6, 3])])
            self.root.child(self.oid("keeper"), name="LayerKeeper", position=(0, y + 2, z),
                            components=[trigger([2, 8, 4]),
                                        comp("LayerSwitchVolume", mask=layers.rider_mask(section), onlyTag="Player")])
            self.root.child(self.oid("flag"), name="CheckpointFlags", position=(0, y, z), components=[
                comp("MeshDrawable", shape="Box", size=[0.15, 3.2, 0.15], center=[-TRACK_WIDTH / 2 - 0.3, 1.6, 0],
                     color="#f0f0f0"),
                comp("MeshDrawable", shape="Box", size=[0.05, 0.8, 1.2], center=[-TRACK_WIDTH / 2 - 0.3, 2.8, 0.6],
                     color="#ffcc00")])
        # The start keeps the first section's layers (a respawn at the start after a loop).
        self.root.child("startkeeper", name="LayerKeeper", position=(0, 2, 1),
                        components=[trigger([2, 8, 4]),
                                    comp("LayerSwitchVolume", mask=layers.rider_mask(0), onlyTag="Player")])
        for (cz, y0, radius, section) in self.p.loops:
            self.root.child(self.oid("looptop"), name="LoopTop", position=(0, y0 + 2 * radius - 1.0, cz),
                            components=[trigger([2, 2.2, 1.2]),
                                        comp("LayerSwitchVolume", mask=layers.rider_mask(section + 1),
                                             onlyTag="Player")])
        for (z0, z1, ylow) in self.p.pits:
            self.root.child(self.oid("pit"), name="Pit", tag=fall, position=(0, ylow - 10, (z0 + z1) / 2),
                            components=[trigger([2, 8, z1 - z0 + 4])])
        lo, (fz, fy) = self.p.lowest(), self.p.finish
        length = fz + 200 - START_Z
        self.root.child("abyss", name="Abyss", tag=fall, position=(0, lo - 24, START_Z + length / 2),
                        components=[trigger([2, 12, length + 100])])
        if any(kind == "bottles" for (kind, _z, _y, _a) in self.p.props):
            self.root.child("bin", name="PropBin", position=(0, lo - 40, START_Z + length / 2), components=[
                comp("BoxShape", size=[1, 1, length + 100], layer=layers.SHELF, mask=layers.SHELF_MASK)])
        if self.flow == "controller":
            self.root.child("finish", name="FinishLine", tag=self.tags["finish"], position=(0, fy + 3, fz + 1.5),
                            components=[trigger([2, 10, 3])])

    # --- props and moving obstacles

    def props(self):
        for (kind, z, y, args) in self.p.props:
            if kind == "bottles":
                count = int(args[0]) if args else 5
                # They stand on a shelf as long as their row, flush with the ground; a bottle
                # the bike hits goes off its end and falls away into the bin below the course.
                row = 0.9 * (count - 1)
                self.root.child(self.oid("shelf"), name="BottleShelf", position=(0, y - 0.1, z + 4 + row / 2), components=[
                    comp("BoxShape", size=[1, 0.2, row + 0.6], layer=layers.SHELF, mask=layers.SHELF_MASK)])
                for i in range(count):
                    self.root.child(self.oid("bottle"), name="Bottle", tag="balling",
                                    position=(0, y + 0.26, z + 4 + 0.9 * i), components=[
                                        comp("PhysicsBody", mass=0.5, angularDamping=0.2),
                                        comp("BoxShape", size=[0.24, 0.5, 0.24], layer=layers.PROP,
                                             mask=layers.LOOSE_PROP_MASK, friction=0.5, bounciness=0.2),
                                        comp("MeshDrawable", shape="Cylinder", size=[0.24, 0.5, 0.24],
                                             color="#3fae5a" if i % 2 else "#e8e8e8")])
                # Cones in the opponents' lanes: a rider passing knocks them away.
                for lane in ("ai1", "ai2"):
                    self.root.child(self.oid("cone"), name="Cone", position=(LANE_X[lane], y + 0.4, z + 6), components=[
                        comp("BoxShape", isTrigger=True, size=[0.5, 0.8, 0.5], layer=layers.CONE, mask=layers.CONE_MASK),
                        comp("AiControler"),
                        comp("MeshDrawable", shape="Cylinder", size=[0.5, 0.8, 0.5], color="#ff7a1a")])
            elif kind == "roller":
                # A spinning drum set deep in the ground: a low bump whose top runs with the bike,
                # as small as the small bump the riding tests ride over.
                r = self.limits["smallBump"]["radius"]
                showing = self.limits["smallBump"]["height"]
                drum = self.root.child(self.oid("roller"), name="Roller", position=(0, y + showing - r, z + 3), components=[
                    comp("PhysicsBody", kind="Kinematic"),
                    comp("CircleShape", radius=r, layer=layers.PROP, mask=layers.PROP_MASK, friction=1.0),
                    comp("Rotate", speed=int(args[0]) if args else 700)])
                drum.child("look", name="DrumLook", rotation=(0, 0, 90), components=[
                    comp("MeshDrawable", shape="Cylinder", size=[2 * r, TRACK_WIDTH - 0.4, 2 * r], color="#d0d4da")])
            elif kind == "sweeper":
                # Arms turning high over the track: clear of a bike on its wheels, not of a jump.
                hub_y = y + 6.8
                self.root.child(self.oid("sweeper"), name="Sweeper", position=(0, hub_y, z + 3), components=[
                    comp("PhysicsBody", kind="Kinematic"),
                    comp("BoxShape", size=[0.4, 9.0, 0.5], layer=layers.PROP, mask=layers.PROP_MASK),
                    comp("RotatingXAxis", speed=float(args[0]) if args else 70),
                    comp("MeshDrawable", shape="Box", size=[0.4, 9.0, 0.5], color="#e04a3a")])
                self.root.child(self.oid("post"), name="SweeperPost", position=(-(TRACK_WIDTH / 2 + 0.5), y, z + 3),
                                components=[comp("MeshDrawable", shape="Box", size=[0.4, hub_y - y + 0.5, 0.4],
                                                 center=[0, (hub_y - y) / 2, 0], color="#606770"),
                                            comp("MeshDrawable", shape="Box", size=[TRACK_WIDTH / 2 + 0.5, 0.3, 0.3],
                                                 center=[(TRACK_WIDTH / 2 + 0.5) / 2, hub_y - y, 0], color="#606770")])
            elif kind == "glider":
                self.glider(z, y, float(args[0]) if args else 60)
            elif kind == "cones":
                for lane in ("ai1", "ai2"):
                    self.root.child(self.oid("cone"), name="Cone", position=(LANE_X[lane], y + 0.4, z + 2), components=[
                        comp("BoxShape", isTrigger=True, size=[0.5, 0.8, 0.5], layer=layers.CONE, mask=layers.CONE_MASK),
                        comp("AiControler"),
                        comp("MeshDrawable", shape="Cylinder", size=[0.5, 0.8, 0.5], color="#ff7a1a")])

    def glider(self, z, y, turn):
        """A weight gliding after a lure that a wheel turns high over the track. Slower than the
        lure, it never catches it and settles on a smaller circle round the hub, GLIDER_ORBIT
        across, whose lowest point is clear of a bike on its wheels and not of one in the air."""
        hub_y = y + GLIDER_HUB
        wheel = self.root.child(self.oid("gliderwheel"), name="GliderWheel", position=(0, hub_y, z + 3), components=[
            comp("RotatingXAxis", speed=turn)])
        lure = self.s.add(wheel.id + ".lure", name="GliderLure", parent=wheel, position=(0, GLIDER_LURE, 0), components=[
            comp("MeshDrawable", shape="Sphere", size=[0.35, 0.35, 0.35], color="#ffe14a")])
        self.root.child(self.oid("glider"), name="Glider", position=(0, hub_y, z + 3), components=[
            comp("PhysicsBody", kind="Kinematic"),
            comp("CircleShape", radius=GLIDER_RADIUS, layer=layers.PROP, mask=layers.PROP_MASK),
            comp("moveTowards", target=lure, time=math.radians(turn) * GLIDER_ORBIT),
            comp("MeshDrawable", shape="Sphere", size=[2 * GLIDER_RADIUS] * 3, color="#8a4ad8"),
            comp("MeshDrawable", shape="Box", size=[0.3, 0.3, 2.4 * GLIDER_RADIUS], color="#f5f5f5")])
        self.root.child(self.oid("post"), name="GliderPost", position=(-(TRACK_WIDTH / 2 + 0.5), y, z + 3),
                        components=[comp("MeshDrawable", shape="Box", size=[0.4, hub_y - y + 0.5, 0.4],
                                         center=[0, (hub_y - y) / 2, 0], color="#606770"),
                                    comp("MeshDrawable", shape="Box", size=[TRACK_WIDTH / 2 + 0.5, 0.3, 0.3],
                                         center=[(TRACK_WIDTH / 2 + 0.5) / 2, hub_y - y, 0], color="#606770"),
                                    comp("MeshDrawable", shape="Sphere", size=[0.9, 0.9, 0.9],
                                         center=[TRACK_WIDTH / 2 + 0.5, hub_y - y, 0], color="#8a4ad8")])

    # --- scenery beside the track (x < 0: behind the track as the side camera sees it)

    def scenery(self):
        t = self.theme
        around = scenery.Surroundings(self)
        for (kind, z, y, args) in self.p.decor:
            x = -TRACK_WIDTH / 2 - 6
            if kind in scenery.SET_PIECES:
                around.set_piece(kind, z, y, args)
            elif kind == "windmill":
                tower = self.root.child(self.oid("windmill"), name="Windmill", position=(x - 4, y, z), components=[
                    comp("MeshDrawable", shape="Cylinder", size=[1.2, 9, 1.2], center=[0, 4.5, 0], color="#e8e2d6")])
                self.s.add(tower.id + ".blades", name="Blades", parent=tower, position=(1.0, 9, 0), components=[
                    comp("Rotate", speed=60),
                    comp("MeshDrawable", shape="Box", size=[0.2, 8, 0.7], color="#c23a2a"),
                    comp("MeshDrawable", shape="Box", size=[0.2, 0.7, 8], color="#c23a2a")])
            elif kind == "spinner":
                self.root.child(self.oid("spinner"), name="SpinningSign", position=(x, y + 4, z), components=[
                    comp("SI_Spinner", m_spin=[0, 90, 0]),
                    comp("MeshDrawable", shape="Box", size=[0.2, 2.2, 3.2], color="#ffd23a")])
            elif kind == "hammer":
                self.root.child(self.oid("hammer"), name="HammerWheel", position=(x, y + 5, z), components=[
                    comp("RotatingBarriersZAxis", speed=120),
                    comp("MeshDrawable", shape="Box", size=[7, 0.6, 0.6], color="#4a5ad0"),
                    comp("MeshDrawable", shape="Sphere", size=[1.4, 1.4, 1.4], center=[3.5, 0, 0], color="#30343c")])
            elif kind == "turntable":
                self.root.child(self.oid("turntable"), name="Turntable", position=(x - 2, y + 0.2, z), components=[
                    comp("AutoMove"),
                    comp("MeshDrawable", shape="Cylinder", size=[6, 0.4, 6], color="#8a8f99"),
                    comp("MeshDrawable", shape="Box", size=[1.2, 1.6, 3.2], center=[0, 1, 0], color="#2f7ad0")])
            elif kind == "barrier":
                self.root.child(self.oid("barrier"), name="RotatingBarrier", position=(x + 2, y + 1, z), components=[
                    comp("RotatingBarriers", speed=90),
                    comp("MeshDrawable", shape="Box", size=[0.3, 0.3, 5], color="#f0f0f0"),
                    comp("MeshDrawable", shape="Cylinder", size=[0.5, 2, 0.5], center=[0, -0.5, 0], color="#e02a2a")])
            elif kind == "blimp":
                goal = self.root.child(self.oid("blimpgoal"), name="BlimpGoal", position=(x - 30, y + 30, z + 260))
                self.root.child(self.oid("blimp"), name="Blimp", position=(x - 30, y + 28, z), components=[
                    comp("moveTowards", target=goal, time=2.5),
                    comp("MeshDrawable", shape="Sphere", size=[5, 5, 14], color="#d8dce6")])
            elif kind == "flags":
                for i in range(6):
                    self.root.child(self.oid("flag"), name="Flag", position=(x + 3, y, z + 3 * i), components=[
                        comp("MeshDrawable", shape="Box", size=[0.1, 2.6, 0.1], center=[0, 1.3, 0], color="#dddddd"),
                        comp("MeshDrawable", shape="Box", size=[0.05, 0.7, 1.0], center=[0, 2.2, 0.5],
                                 color=["#e53935", "#fdd835", "#1e88e5"][i % 3])])
            elif kind == "trees":
                count = int(args[0]) if args else 8
                for i in range(count):
                    tz = z + i * 11 + self.rng.uniform(-3, 3)
                    tx = x - 3 - self.rng.uniform(0, 22)
                    gy = self.p.ground_at(tz)
                    gy = y if gy is None else gy
                    h = self.rng.uniform(4, 7)
                    self.root.child(self.oid("tree"), name="Tree", position=(tx, min(gy, y) - 1, tz), components=[
                        comp("MeshDrawable", shape="Cylinder", size=[0.6, h, 0.6], center=[0, h / 2, 0], color=t["trunk"]),
                        comp("MeshDrawable", shape="Sphere", size=[3.2, 3.6, 3.2], center=[0, h + 1, 0], color=t["crown"])])
            elif kind == "sign":
                self.root.child(self.oid("sign"), name="Sign", position=(x + 2, y, z), components=[
                    comp("MeshDrawable", shape="Box", size=[0.2, 3, 0.2], center=[0, 1.5, 0], color="#777777"),
                    comp("MeshDrawable", shape="Box", size=[0.1, 1.4, 2.4], center=[0, 3.4, 0], color="#f5f5f5")])

        around.build(self.theme_name)

    def end_point(self):
        fz, fy = self.p.finish
        self.end = self.root.child(END_POINT, name="EndPoint", position=(0, fy, fz))


def riding_line(profile):
    """The path a rider's chassis takes along the course: on the ground, round the loops and
    through the air over the gaps, as (z, y) points from the start line to past the finish."""
    pts = []
    for run, points in profile.polylines():
        for z, y in profile.ground_part(run, points):
            if z >= 0 and (not pts or z > pts[-1][0] + 0.5):
                pts.append((z, y + CHASSIS_HEIGHT))
        if run.ends_in and run.ends_in[0] == "loop":
            cz, y0, r, _s = run.ends_in[1]
            rr = r - CHASSIS_HEIGHT
            for k in range(1, 25):
                a = 2 * math.pi * k / 24
                pts.append((cz + rr * math.sin(a), y0 + r - rr * math.cos(a)))
        elif run.ends_in and run.ends_in[0] == "gap":
            pts.extend(jump_arc(run.ends_in[1]))
    fz, fy = profile.finish
    pts.append((fz + 60, fy + CHASSIS_HEIGHT))
    return pts


def jump_arc(gap):
    """A flight from the lip that comes down a little way onto the landing."""
    lz, ly, angle, z1, y1 = gap
    angle = max(angle, math.radians(8))
    dz = (z1 - lz) * 1.25 + 2
    dy = (y1 - ly) - 1.0
    denom = 2 * math.cos(angle) ** 2 * (dz * math.tan(angle) - dy)
    if denom <= 0:
        return []
    v = math.sqrt(GRAVITY * dz * dz / denom)
    vz, vy = v * math.cos(angle), v * math.sin(angle)
    span = dz / vz
    steps = max(4, int(dz / 2))
    out = []
    for i in range(1, steps):
        t = span * i / steps
        out.append((lz + vz * t, ly + CHASSIS_HEIGHT + vy * t - GRAVITY * t * t / 2))
    return out
