"""Course profiles: a course description's track items turned into ground runs, trigger
volumes, props and the line a rider takes, all in the (z, y) plane of the course.

A run is one continuous piece of ground (one polyline collider). Runs break at gaps and at
loops. A loop is ridden on two collision layers: the ground before it and its rising half on
one, its falling half and the ground after it on the other, both halves covering the top,
where a volume switches the rider over. So the ground alternates between two layers, one
section per stretch between loop tops.
"""

import math

GRAVITY = 9.81
CHASSIS_HEIGHT = 0.85   # chassis centre above the ground for a bike standing on its wheels
START_Z = -150.0        # every course starts its ground here; the start line is z = 0
FILLET = 5.0            # tangent length that rounds the corners of straight pieces
RUN_OUT = 150.0         # level ground past the finish line


class TrackError(ValueError):
    pass


class Run:
    def __init__(self, section, start):
        self.section = section
        self.points = [start]
        self.sharp = set()   # indices of points whose corner is kept (lips)
        self.head = 0        # leading points on a loop's falling arc
        self.tail = 0        # trailing points on a loop's rising arc
        self.ends_in = None  # ("gap", gap) or ("loop", loop) when another run follows

    @property
    def end(self):
        return self.points[-1]


class Profile:
    """The geometry of one course, built item by item along +z."""

    def __init__(self, name):
        self.name = name
        self.section = 0
        self.runs = [Run(0, (START_Z, 0.0))]
        self.runs[0].points.append((0.0, 0.0))
        self.zones = []        # (tag, z, y, depth)
        self.checkpoints = []  # (z, y, section)
        self.pits = []         # (z0, z1, lowest lip y)
        self.loops = []        # (cz, y0, radius, section before)
        self.gaps = []         # (lip z, lip y, lip angle, landing z, landing y)
        self.lips = []         # (z, y, angle) where a bike may leave the ground: kickers' lips, tops of down-ramps
        self.slopes = []       # (z, angle) of each slope piece
        self.waves = []        # (z, height, wavelength) of each run of bumps
        self.props = []        # (kind, z, y, args)
        self.decor = []        # (kind, z, y, args)
        self.finish = None     # (z, y)
        self.pending_lip = None

    # --- cursor

    @property
    def run(self):
        return self.runs[-1]

    @property
    def z(self):
        return self.run.end[0]

    @property
    def y(self):
        return self.run.end[1]

    def _append(self, pts):
        for p in pts:
            last = self.run.points[-1]
            if p[0] <= last[0] + 1e-6:
                raise TrackError("%s: ground goes backwards at z=%.1f" % (self.name, p[0]))
            self.run.points.append((float(p[0]), float(p[1])))

    def _need_ground(self, what):
        # Ground right after a kicker makes a table-top: the lip stays a lip, with ground beyond.
        del what
        self.pending_lip = None

    # --- ground pieces

    def flat(self, length):
        self._need_ground("flat")
        self._append([(self.z + length, self.y)])

    def slope(self, length, dy):
        self._need_ground("slope")
        self.slopes.append((self.z, math.atan2(dy, length)))
        if dy < 0:
            self.lips.append((self.z, self.y, 0.0))
        self._append([(self.z + length, self.y + dy)])

    def bumps(self, length, count, height):
        self._need_ground("bumps")
        z0, y0 = self.z, self.y
        self.waves.append((z0, height, length / count))
        steps = max(4, int(length / 0.75))
        pts = []
        for i in range(1, steps + 1):
            t = i / steps
            pts.append((z0 + length * t, y0 + height * (1 - math.cos(2 * math.pi * count * t)) / 2))
        self._append(pts)

    def kicker(self, length, height):
        """A curved take-off rising `height` over `length`, ending at a lip: a gap after it
        makes a jump over a pit, ground after it a table-top."""
        self._need_ground("kicker")
        angle = 2 * math.atan2(height, length)
        radius = length / math.sin(angle)
        z0, y0 = self.z, self.y
        steps = max(6, int(length / 0.5))
        pts = []
        for i in range(1, steps + 1):
            a = angle * i / steps
            pts.append((z0 + radius * math.sin(a), y0 + radius * (1 - math.cos(a))))
        self._append(pts)
        self.run.sharp.add(len(self.run.points) - 1)
        self.pending_lip = (self.z, self.y, angle)
        self.lips.append(self.pending_lip)

    def gap(self, length, dy=0.0):
        if self.pending_lip is None:
            lip = (self.z, self.y, 0.0)
        else:
            lip = self.pending_lip
        self.pending_lip = None
        z1, y1 = self.z + length, self.y + dy
        self.pits.append((self.z, z1, min(self.y, y1)))
        gap = (lip[0], lip[1], lip[2], z1, y1)
        self.gaps.append(gap)
        self.run.ends_in = ("gap", gap)
        self.runs.append(Run(self.section, (z1, y1)))

    def landing(self, length, height):
        """A down-ramp that starts steep and levels out `height` lower."""
        self._need_ground("landing")
        self.lips.append((self.z, self.y, 0.0))
        angle = 2 * math.atan2(height, length)
        radius = length / math.sin(angle)
        z0, y0 = self.z, self.y
        yb = y0 - height
        steps = max(6, int(length / 0.5))
        pts = []
        for i in range(1, steps + 1):
            phi = angle * (1 - i / steps)
            pts.append((z0 + length - radius * math.sin(phi), yb + radius * (1 - math.cos(phi))))
        self._append(pts)
        if len(self.run.points) == len(pts) + 1:
            self.run.sharp.add(0)

    def loop(self, radius):
        self._need_ground("loop")
        cz, y0 = self.z, self.y
        cy = y0 + radius

        def arc(a0, a1):
            pts = []
            a = a0
            while a <= a1 + 1e-6:
                r = math.radians(a)
                pts.append((cz + radius * math.sin(r), cy - radius * math.cos(r)))
                a += 7.5
            return pts

        rising = arc(7.5, 210)
        self.run.points.extend(rising)
        self.run.tail = len(rising)
        loop = (cz, y0, radius, self.section)
        self.loops.append(loop)
        self.run.ends_in = ("loop", loop)
        self.section += 1
        falling = arc(150, 352.5)
        nxt = Run(self.section, falling[0])
        nxt.points.extend(falling[1:])
        nxt.head = len(falling)
        nxt.points.append((cz, y0))
        self.runs.append(nxt)

    # --- markers

    def checkpoint(self):
        self._need_ground("checkpoint")
        self.checkpoints.append((self.z, self.y, self.section))

    def zone(self, tag, depth=3.0):
        self.zones.append((tag, self.z, self.y, depth))

    def prop(self, kind, *args):
        self.props.append((kind, self.z, self.y, args))

    def deco(self, kind, *args):
        self.decor.append((kind, self.z, self.y, args))

    def end(self):
        """The finish line, and level ground beyond it for the finish drift, the dance and a
        bike that crosses the line fast."""
        self._need_ground("finish")
        self.finish = (self.z, self.y)
        self._append([(self.z + RUN_OUT, self.y)])

    # --- results

    def polylines(self):
        """Each run as (run, points) with its corners rounded. Rounding leaves the loop arcs
        at both ends of a run as they are, so run.head and run.tail still count them."""
        size = (len(self.runs), len(self.runs[-1].points))
        if getattr(self, "_polylines_size", None) != size:
            self._polylines = [(run, rounded(run.points, run.sharp)) for run in self.runs]
            self._polylines_size = size
        return self._polylines

    @staticmethod
    def ground_part(run, points):
        """The points of a run that are ground, not loop arc: z rises along them."""
        return points[run.head:len(points) - run.tail]

    def ground_at(self, z):
        """Height of the ground under z (the highest run there that is not a loop arc)."""
        best = None
        for (z0, y0, z1, y1) in self._segments_near(z):
            if z0 <= z <= z1:
                y = y0 + (y1 - y0) * (z - z0) / (z1 - z0)
                if best is None or y > best:
                    best = y
        return best

    GROUND_BUCKET = 4.0  # metres of course per bucket of the ground's index

    def _segments_near(self, z):
        """The forward-going ground segments (z0, y0, z1, y1) that may lie under z: an index
        by buckets of z, made again whenever the ground has grown since."""
        # The ground only grows at its end: new runs, or points on the last run.
        size = (len(self.runs), len(self.runs[-1].points))
        if getattr(self, "_index_size", None) != size:
            self._index, self._index_size = {}, size
            for run in self.runs:
                for (z0, y0), (z1, y1) in zip(run.points, run.points[1:]):
                    if z1 > z0:
                        for b in range(int(math.floor(z0 / self.GROUND_BUCKET)), int(math.floor(z1 / self.GROUND_BUCKET)) + 1):
                            self._index.setdefault(b, []).append((z0, y0, z1, y1))
        return self._index.get(int(math.floor(z / self.GROUND_BUCKET)), ())

    def lowest(self):
        return min(p[1] for run in self.runs for p in run.points)

    def highest(self):
        return max(p[1] for run in self.runs for p in run.points)


def rounded(points, sharp):
    """Rounds the corners between straight pieces with a curve of up to FILLET either side."""
    out = [points[0]]
    n = len(points)
    for i in range(1, n - 1):
        a, b, c = points[i - 1], points[i], points[i + 1]
        ab = (b[0] - a[0], b[1] - a[1])
        bc = (c[0] - b[0], c[1] - b[1])
        lab, lbc = math.hypot(*ab), math.hypot(*bc)
        if i in sharp or lab < 1.5 or lbc < 1.5:
            out.append(b)
            continue
        turn = abs(math.atan2(ab[0] * bc[1] - ab[1] * bc[0], ab[0] * bc[0] + ab[1] * bc[1]))
        if turn < math.radians(0.5):
            out.append(b)
            continue
        t = min(FILLET, 0.45 * lab, 0.45 * lbc)
        p1 = (b[0] - ab[0] / lab * t, b[1] - ab[1] / lab * t)
        p2 = (b[0] + bc[0] / lbc * t, b[1] + bc[1] / lbc * t)
        k = max(3, int(math.degrees(turn) / 2.5))
        for j in range(k + 1):
            s = j / k
            out.append(((1 - s) ** 2 * p1[0] + 2 * (1 - s) * s * b[0] + s * s * p2[0],
                        (1 - s) ** 2 * p1[1] + 2 * (1 - s) * s * b[1] + s * s * p2[1]))
    out.append(points[-1])
    return out


# Scenery a track may name where the course has got to (course.py and scenery.py draw them).
DECOR = ("windmill", "spinner", "hammer", "turntable", "barrier", "blimp", "flags", "trees", "sign",
         "barn", "haybales", "mesa", "arch", "ice")


def parse_track(name, items):
    """A Profile from the track items of a course description ("flat 40", "zone Jump", ...)."""
    p = Profile(name)
    pieces = {
        "flat": (p.flat, 1), "slope": (p.slope, 2), "bumps": (p.bumps, 3), "kicker": (p.kicker, 2),
        "gap": (p.gap, (1, 2)), "landing": (p.landing, 2), "loop": (p.loop, 1),
    }
    for item in items:
        words = item.split()
        if not words:
            continue
        word, args = words[0], words[1:]
        try:
            if word in pieces:
                fn, arity = pieces[word]
                lo, hi = arity if isinstance(arity, tuple) else (arity, arity)
                if not lo <= len(args) <= hi:
                    raise TrackError("%s: %r takes %s" % (name, word, ("%d number%s" % (lo, "s" * (lo != 1))) if lo == hi else "%d or %d numbers" % (lo, hi)))
                fn(*[float(a) for a in args])
            elif word == "checkpoint":
                p.checkpoint()
            elif word == "zone":
                if len(args) != 1:
                    raise TrackError("%s: zone takes a tag" % name)
                p.zone(args[0])
            elif word in ("bottles", "roller", "sweeper", "glider", "cones"):
                p.prop(word, *[float(a) for a in args])
            elif word in DECOR:
                p.deco(word, *args)
            elif word == "finish":
                p.end()
            else:
                raise TrackError("%s: unknown track item %r" % (name, item))
        except (TypeError, ValueError) as e:
            if isinstance(e, TrackError):
                raise
            raise TrackError("%s: bad track item %r: %s" % (name, item, e))
    if p.finish is None:
        raise TrackError("%s: the track has no finish" % name)
    return p


# --- jumps that every bike can take

SLOWEST_TAKE_OFF = 16.0   # units/s: the slowest bike, unboosted, after climbing a kicker
FASTEST_TAKE_OFF = 30.0   # the fastest bike's speed limit (29.4 units/s, boost held)
RUN_UP = 60.0             # ground a bike needs from a standstill to reach SLOWEST_TAKE_OFF, with room to spare
DRAG = 0.002              # the motorbike controller's quadratic drag, which acts in the air too


def flight(profile, lip_z, lip_y, angle, speed, step=1 / 120):
    """Where a bike leaving a lip at `speed` comes down: (z, y) of the first ground it meets
    beyond the lip, or None when it falls past everything."""
    z, y = lip_z, lip_y
    vz, vy = speed * math.cos(angle), speed * math.sin(angle)
    floor = profile.lowest() - 5
    t = 0.0
    while y > floor and t < 20:
        v = math.hypot(vz, vy)
        vz -= DRAG * v * vz * step
        vy -= (GRAVITY + DRAG * v * vy) * step
        before = y
        z += vz * step
        y += vy * step
        t += step
        if z > lip_z + 1.0:
            g = profile.ground_at(z)
            # Ground is met from above; a bike below a run's edge passes under it (the
            # ground is one-sided) and falls on.
            if g is not None and y <= g and before >= g - 0.05:
                return (z, g)
    return None


def take_off_speeds(count=6):
    """Speeds from the slowest take-off to the fastest, evenly apart."""
    return [SLOWEST_TAKE_OFF + (FASTEST_TAKE_OFF - SLOWEST_TAKE_OFF) * i / (count - 1) for i in range(count)]


def highest_drop(profile, speeds=None):
    """The highest a bike falls, from the top of its flight to the ground it comes down on, off
    any lip at any of the take-off speeds: (drop, lip z, speed)."""
    worst = (0.0, None, None)
    for (lz, ly, angle) in profile.lips:
        for v in speeds or take_off_speeds():
            top, down = flight_top(profile, lz, ly, angle, v)
            if down is not None and top - down[1] > worst[0]:
                worst = (top - down[1], lz, v)
    return worst


def flight_top(profile, lip_z, lip_y, angle, speed):
    """The top of a flight off a lip, and where it comes down (see flight)."""
    down = flight(profile, lip_z, lip_y, angle, speed)
    vz, vy = speed * math.cos(angle), speed * math.sin(angle)
    # Drag hardly bends the rise of a short flight; the top is that of the plain arc.
    top = lip_y + (vy * vy / (2 * GRAVITY) if vy > 0 else 0.0)
    del vz
    return top, down


def check_limits(profile, limits):
    """Problems with the course against the limits every course keeps to (the riding tests
    ride a bike over test courses built to them)."""
    problems = []
    for (z, y, angle) in profile.lips:
        if math.degrees(angle) > limits["lipAngle"] + 1e-6:
            problems.append("%s: the lip at z=%.0f is %.1f degrees steep, more than %.1f"
                            % (profile.name, z, math.degrees(angle), limits["lipAngle"]))
    for (z, angle) in profile.slopes:
        if abs(math.degrees(angle)) > limits["slopeAngle"] + 1e-6:
            problems.append("%s: the slope at z=%.0f is %.1f degrees, more than %.1f"
                            % (profile.name, z, abs(math.degrees(angle)), limits["slopeAngle"]))
    for (z, height, wave) in profile.waves:
        if height > limits["bumpHeight"] + 1e-6 or wave < limits["bumpLength"] - 1e-6:
            problems.append("%s: the bumps at z=%.0f are %.1f high a wave of %.1f; the limits are %.1f high, %.1f long"
                            % (profile.name, z, height, wave, limits["bumpHeight"], limits["bumpLength"]))
    for (cz, _y0, radius, _s) in profile.loops:
        if radius > limits["loopRadius"] + 1e-6:
            problems.append("%s: the loop at z=%.0f has a radius of %.1f, more than %.1f"
                            % (profile.name, cz, radius, limits["loopRadius"]))
    drop, lz, v = highest_drop(profile)
    if drop > limits["drop"] + 1e-6:
        problems.append("%s: a bike leaving the lip at z=%.0f at %.0f units/s drops %.1f, more than %.1f"
                        % (profile.name, lz, v, drop, limits["drop"]))
    # A bike put back at a checkpoint starts from a standstill: it needs ground to get up to
    # speed before a gap it must clear or a loop it must get round.
    marks = [0.0] + [cz for (cz, _y, _s) in profile.checkpoints]
    for what, z in [("the gap", lz) for (lz, _ly, _a, _z1, _y1) in profile.gaps] + \
                   [("the loop", cz - r) for (cz, _y0, r, _s) in profile.loops]:
        before = max((m for m in marks if m <= z), default=0.0)
        if z - before < RUN_UP:
            problems.append("%s: %s at z=%.0f is %.0f after the checkpoint at z=%.0f; a bike starting there needs %.0f"
                            % (profile.name, what, z, z - before, before, RUN_UP))
    first_jump = min((z for (z, _y, _a) in profile.lips), default=None)
    if first_jump is not None and not any(cz < first_jump for (cz, _y, _s) in profile.checkpoints):
        problems.append("%s: no checkpoint before the first jump at z=%.0f" % (profile.name, first_jump))
    return problems


def check_jumps(profile):
    """Problems with the course's gaps: one the slowest bike cannot clear, or from which the
    fastest flies into a later gap."""
    problems = []
    for (lz, ly, angle, z1, y1) in profile.gaps:
        slow = flight(profile, lz, ly, angle, SLOWEST_TAKE_OFF)
        if slow is None or slow[0] < z1 + 1.5:
            problems.append("%s: the gap at z=%.0f is too wide for a slow bike (lands at %s)"
                            % (profile.name, lz, "nothing" if slow is None else "z=%.1f" % slow[0]))
        for v in take_off_speeds()[1:]:
            down = flight(profile, lz, ly, angle, v)
            if down is None:
                problems.append("%s: a bike at %.0f units/s leaving the lip at z=%.0f comes down in no ground"
                                % (profile.name, v, lz))
                break
            for (cz, _y0, radius, _s) in profile.loops:
                if cz - radius - 4 <= down[0] <= cz + radius + 2:
                    problems.append("%s: a bike at %.0f units/s leaving the lip at z=%.0f comes down on the loop at z=%.0f"
                                    % (profile.name, v, lz, cz))
    return problems
