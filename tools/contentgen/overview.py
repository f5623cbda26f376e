"""A picture of all twenty courses side by side, each drawn from the side as a strip: the
ground with its pits and loops, the props and moving obstacles, the checkpoints and the set
pieces, in the colours of the course's theme. Heights are drawn larger than lengths, so a
bump shows. Drawn with the generator's rasteriser, from content/courses/courses.json."""

from .course import THEMES
from .profile import RUN_OUT
from .raster import Canvas, capsule, circle, hexcolor, rbox, ring

WIDTH = 1600
STRIP = 52          # pixels a course's strip is high
GAP = 6             # between strips
LEFT = 46           # room for the level's number
METRES_PER_PIXEL = 2.6
HEIGHT_SCALE = 2.2  # pixels per metre of height, at most

SKY = {"meadow": ("#9cc8f0", "#d8ecff"), "desert": ("#f0c890", "#fff0d0"), "canyon": ("#e8a070", "#ffd8b0"),
       "snow": ("#b8cce0", "#eef4fa"), "night": ("#10142a", "#2a3058"), "volcano": ("#3a2020", "#8a4a30")}
PIECE_COLORS = {"barn": "#b8322a", "haybales": "#e0bc5a", "mesa": "#b8643a", "arch": "#b05a34", "ice": "#bfe4f4"}
PROP_COLORS = {"sweeper": "#e04a3a", "glider": "#8a4ad8", "roller": "#ffd21a", "bottles": "#3fae5a", "cones": "#ff7a1a"}

# Seven-segment digits: which of the segments a b c d e f g each number lights.
SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg", "6": "acdefg", "7": "abc",
            "8": "abcdefg", "9": "abcdfg"}


def draw(courses):
    """The picture (a Canvas) of the courses, level 1 at the top."""
    height = len(courses) * (STRIP + GAP) + GAP
    c = Canvas(WIDTH, height)
    c.rect(0, 0, WIDTH, height, hexcolor("#1d2b44"))
    for i, course in enumerate(courses):
        strip(c, course, GAP + i * (STRIP + GAP))
    return c


def strip(c, course, top):
    theme = course.get("theme", "meadow")
    colors = THEMES[theme]
    p = course["profile"]
    sky_top, sky_low = (hexcolor(h) for h in SKY[theme])
    c.rect(LEFT, top, WIDTH - 4, top + STRIP, lambda x, y: tuple(
        sky_top[k] + (sky_low[k] - sky_top[k]) * (y - top) / STRIP for k in range(4)))
    number(c, str(course["level"]), 8, top + 12, 14, 28)
    lo = p.lowest()
    base = top + STRIP - 8   # where the course's lowest ground is drawn
    # A course that climbs or falls far is drawn flatter, so that it keeps to its strip.
    up = min(HEIGHT_SCALE, (STRIP - 24) / max(1e-6, p.highest() - lo))

    def at(z, y):
        return LEFT + 4 + z / METRES_PER_PIXEL, base - (y - lo) * up

    ground, surface = hexcolor(colors["ground"]), hexcolor(colors["surface"])
    end = p.finish[0] + RUN_OUT / 3
    for px in range(LEFT + 4, WIDTH - 4):
        z = (px - LEFT - 4) * METRES_PER_PIXEL
        if z > end:
            break
        g = p.ground_at(z)
        if g is None:
            continue
        _x, gy = at(z, g)
        c.rect(px, gy, px + 1, top + STRIP, ground)
        c.rect(px, gy, px + 1, gy + 2, surface)
    for (cz, y0, radius, _s) in p.loops:
        x, y = at(cz, y0 + radius)
        c.fill(ring(x, y, radius * up, 2.2), hexcolor(colors["loop"]))
    for (kind, z, y, _args) in p.props:
        x, gy = at(z, y)
        color = hexcolor(PROP_COLORS[kind])
        if kind == "sweeper":
            c.fill(capsule(x, gy - 2, x, gy - 16, 1.6), color)
        elif kind == "glider":
            c.fill(circle(x, gy - 12, 3), color)
        elif kind == "roller":
            c.fill(circle(x, gy, 3), color)
        else:
            c.fill(rbox(x + 3, gy - 2, 3, 2, 1), color)
    for (kind, z, y, _args) in p.decor:
        if kind in PIECE_COLORS:
            x, gy = at(z, y)
            c.fill(rbox(x + 6, gy - 9, 5, 7, 1), hexcolor(PIECE_COLORS[kind]))
    for (z, y, _s) in p.checkpoints:
        x, gy = at(z, y)
        c.fill(capsule(x, gy - 1, x, gy - 13, 0.7), hexcolor("#f0f0f0"))
        c.fill(rbox(x + 3, gy - 11, 3, 2), hexcolor("#ffcc00"))
    fx, fy = at(*p.finish)
    for k in range(4):
        c.fill(rbox(fx, fy - 3 - 4 * k, 1.5, 2), hexcolor("#f5f5f5" if k % 2 else "#1d1d24"))


def number(c, text, x, y, w, h):
    """A number in seven-segment strokes, its top left at (x, y)."""
    ends = {"a": ((0, 0), (1, 0)), "b": ((1, 0), (1, 0.5)), "c": ((1, 0.5), (1, 1)), "d": ((0, 1), (1, 1)),
            "e": ((0, 0.5), (0, 1)), "f": ((0, 0), (0, 0.5)), "g": ((0, 0.5), (1, 0.5))}
    white = hexcolor("#ffffff")
    for k, ch in enumerate(text):
        ox = x + k * (w + 5)
        for seg in SEGMENTS[ch]:
            (ax, ay), (bx, by) = ends[seg]
            c.fill(capsule(ox + ax * w, y + ay * h, ox + bx * w, y + by * h, 1.3), white)

