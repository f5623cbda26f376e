"""The gameplay scenes' pictures, drawn from simple shapes: panels and buttons (white, so
the widgets tint them), icons (white glyphs), coins, stars, lights, bars, the lock, the
stickers for the course's billboards, the stunt pictures, the countdown digits and overlays."""

import math

from .raster import (Canvas, Sdf, bounds, capsule, circle, hexcolor, polygon, rbox, ring, star_points, subtract,
                     union, vertical)

WHITE = (1, 1, 1, 1)


def ring_box(cx, cy, hw, hh, r, width):
    """The outline of a rounded box, `width` either way of its edge."""
    inner = rbox(cx, cy, hw, hh, r)
    return Sdf(lambda x, y: abs(inner(x, y)) - width, (cx - hw - width, cy - hh - width, cx + hw + width, cy + hh + width))
SHADE = (0, 0, 0, 0.28)


def _panel():
    c = Canvas(384, 288)
    c.shape(rbox(192, 148, 184, 136, 34), SHADE)
    c.shape(rbox(192, 144, 184, 136, 34), WHITE, paint=vertical((1, 1, 1, 1), (0.88, 0.88, 0.9, 1), 8, 280))
    c.shape(ring_box(192, 144, 176, 128, 28, 2.5), (0.75, 0.75, 0.8, 1))
    return c


def _button():
    c = Canvas(256, 96)
    c.shape(rbox(128, 50, 124, 44, 40), SHADE)
    c.shape(rbox(128, 46, 124, 44, 40), WHITE, paint=vertical((1, 1, 1, 1), (0.8, 0.8, 0.82, 1), 4, 90))
    c.shape(rbox(128, 26, 108, 14, 14), (1, 1, 1, 0.35))
    return c


def _round():
    c = Canvas(128, 128)
    c.shape(circle(64, 66, 60), SHADE)
    c.shape(circle(64, 63, 60), WHITE, paint=vertical((1, 1, 1, 1), (0.82, 0.82, 0.85, 1), 4, 124))
    return c


def _outline_round():
    """The rim of ui/round, for a dark round button over a dark part of a course."""
    c = Canvas(128, 128)
    c.shape(ring(64, 63, 58, 3.5), WHITE)
    return c


def _outline_button():
    """The rim of ui/button."""
    c = Canvas(256, 96)
    c.shape(ring_box(128, 46, 122, 42, 38, 2.5), WHITE)
    return c


def _coin():
    c = Canvas(128, 128)
    gold, dark, light = hexcolor("#f5b81c"), hexcolor("#c98a0a"), hexcolor("#ffe27a")
    c.shape(circle(64, 64, 60), dark)
    c.shape(circle(64, 62, 56), gold)
    c.shape(ring(64, 62, 44, 5), dark)
    pts = star_points(64, 63, 30, 13)
    c.shape(polygon(pts), light, box=bounds(pts))
    return c


def _star(filled):
    c = Canvas(128, 128)
    pts = star_points(64, 68, 60, 26)
    c.shape(polygon(pts), hexcolor("#b07a00") if filled else (0.3, 0.3, 0.35, 1), box=bounds(pts))
    pts2 = star_points(64, 66, 52, 22)
    c.shape(polygon(pts2), hexcolor("#ffd21a") if filled else (0.55, 0.56, 0.6, 1), box=bounds(pts2))
    return c


def _icon(draw):
    c = Canvas(128, 128)
    draw(c)
    return c


def _pause(c):
    c.shape(rbox(46, 64, 11, 36, 5), WHITE)
    c.shape(rbox(82, 64, 11, 36, 5), WHITE)


def _play(c):
    pts = [(44, 26), (98, 64), (44, 102)]
    c.shape(polygon(pts), WHITE, box=bounds(pts))


def _restart(c):
    arc = lambda x, y: max(ring(64, 66, 34, 12)(x, y), -((x - 64) * 0.2 + (64 - y)))  # noqa: E731
    c.shape(arc, WHITE)
    pts = [(88, 14), (106, 46), (72, 46)]
    c.shape(polygon(pts), WHITE, box=bounds(pts))


def _home(c):
    roof = [(64, 18), (110, 60), (18, 60)]
    c.shape(polygon(roof), WHITE, box=bounds(roof))
    c.shape(subtract(rbox(64, 82, 32, 26, 3), rbox(64, 94, 10, 16, 2)), WHITE)


def _next(c):
    for dx in (0, 30):
        pts = [(30 + dx, 28), (66 + dx, 64), (30 + dx, 100)]
        c.shape(lambda x, y, p=pts: max(polygon(p)(x, y), -polygon([(q[0] - 22, q[1]) for q in p])(x, y)), WHITE,
                box=bounds(pts))


def _speaker(c, cross):
    body = [(20, 48), (44, 48), (72, 22), (72, 106), (44, 80), (20, 80)]
    c.shape(polygon(body), WHITE, box=bounds(body))
    if cross:
        c.shape(capsule(84, 46, 112, 82, 6), WHITE)
        c.shape(capsule(112, 46, 84, 82, 6), WHITE)
    else:
        for r in (20, 34):
            c.shape(lambda x, y, r=r: max(ring(72, 64, r, 7)(x, y), 70 - x), WHITE)


def _note(c, cross):
    c.shape(circle(44, 92, 16), WHITE)
    c.shape(circle(92, 82, 16), WHITE)
    c.shape(capsule(58, 92, 58, 30, 5), WHITE)
    c.shape(capsule(106, 82, 106, 22, 5), WHITE)
    beam = [(55, 26), (109, 16), (109, 34), (55, 44)]
    c.shape(polygon(beam), WHITE, box=bounds(beam))
    if cross:
        c.shape(capsule(18, 18, 110, 110, 7), hexcolor("#ff5a4a"))


def _video(c):
    c.shape(rbox(54, 64, 38, 28, 8), WHITE)
    pts = [(90, 64), (116, 44), (116, 84)]
    c.shape(polygon(pts), WHITE, box=bounds(pts))
    pts = [(44, 50), (68, 64), (44, 78)]
    c.shape(polygon(pts), (0.2, 0.2, 0.25, 1), box=bounds(pts))


def _close(c):
    c.shape(capsule(34, 34, 94, 94, 10), WHITE)
    c.shape(capsule(94, 34, 34, 94, 10), WHITE)


def _garage(c):
    c.shape(circle(36, 86, 20), WHITE)
    c.shape(circle(92, 86, 20), WHITE)
    c.shape(circle(36, 86, 9), (0, 0, 0, 0.0))
    c.shape(capsule(36, 86, 64, 56, 7), WHITE)
    c.shape(capsule(64, 56, 92, 86, 7), WHITE)
    c.shape(capsule(50, 52, 84, 52, 8), WHITE)
    c.shape(capsule(84, 52, 92, 40, 6), WHITE)


def _reset(c):
    c.shape(ring(64, 64, 36, 12), WHITE)
    c.shape(circle(64, 64, 10), WHITE)
    for a in range(0, 360, 90):
        r = math.radians(a)
        c.shape(capsule(64 + 44 * math.cos(r), 64 + 44 * math.sin(r), 64 + 58 * math.cos(r), 64 + 58 * math.sin(r), 6), WHITE)


def _boost(c):
    bolt = [(72, 10), (30, 72), (60, 72), (50, 118), (98, 52), (66, 52)]
    c.shape(polygon(bolt), WHITE, box=bounds(bolt))


def _blur(c):
    for i, y in enumerate((34, 54, 74, 94)):
        c.shape(capsule(20 + 10 * (i % 2), y, 108 - 8 * i, y, 6), WHITE)


def _settings(c):
    teeth = []
    for k in range(16):
        r = 52 if k % 2 == 0 else 40
        a = math.radians(k * 22.5)
        teeth.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    c.shape(subtract(polygon(teeth), circle(64, 64, 16)), WHITE, box=bounds(teeth))


def _light(col, hi):
    c = Canvas(128, 128)
    c.shape(circle(64, 64, 60), (0.12, 0.12, 0.14, 1))
    c.shape(circle(64, 64, 48), hexcolor(col))
    c.shape(circle(52, 48, 18), hexcolor(hi, 0.75))
    return c


def _bar(fill):
    c = Canvas(256, 32)
    if fill:
        c.shape(rbox(128, 16, 126, 14, 13), WHITE, paint=vertical(hexcolor("#7dff6a"), hexcolor("#2fa53a"), 2, 30))
    else:
        c.shape(rbox(128, 16, 126, 14, 13), (0.12, 0.14, 0.2, 0.85))
    return c


def _lock():
    c = Canvas(128, 128)
    c.shape(ring(64, 48, 24, 12), (0.85, 0.85, 0.9, 1))
    c.shape(rbox(64, 84, 38, 30, 8), hexcolor("#f5b81c"))
    c.shape(circle(64, 78, 8), (0.25, 0.2, 0.1, 1))
    c.shape(rbox(64, 92, 4, 10, 2), (0.25, 0.2, 0.1, 1))
    return c


def _speedlines():
    c = Canvas(512, 288)
    cx, cy = 256, 144
    for k in range(40):
        a = 2 * math.pi * k / 40 + 0.05 * (k % 3)
        r0 = 190 + 20 * (k % 4)
        x0, y0 = cx + r0 * math.cos(a), cy + r0 * math.sin(a) * 0.6
        x1, y1 = cx + 420 * math.cos(a), cy + 420 * math.sin(a) * 0.6
        c.shape(capsule(x0, y0, x1, y1, 2 + (k % 3)), (1, 1, 1, 0.55),
                box=(min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)))
    return c


def _flash():
    c = Canvas(256, 144)
    c.shape(lambda x, y: -1, WHITE,
            paint=lambda x, y: (1, 1, 0.92, max(0.0, 1 - math.hypot((x - 128) / 128, (y - 72) / 72)) ** 0.6))
    return c


def _sparkle():
    c = Canvas(128, 128)
    c.shape(circle(64, 64, 40), WHITE, paint=lambda x, y: (1, 0.95, 0.6, max(0.0, 1 - math.hypot(x - 64, y - 64) / 40) ** 2))
    pts = star_points(64, 64, 60, 10, n=4, turn=0)
    c.shape(polygon(pts), (1, 1, 0.85, 1), box=bounds(pts))
    return c


def _clock():
    c = Canvas(128, 128)
    c.shape(rbox(64, 14, 12, 8, 3), WHITE)
    c.shape(ring(64, 70, 44, 10), WHITE)
    c.shape(capsule(64, 70, 64, 42, 5), WHITE)
    c.shape(capsule(64, 70, 84, 80, 5), WHITE)
    return c


def _trophy():
    c = Canvas(128, 128)
    gold = hexcolor("#f5b81c")
    cup = [(28, 16), (100, 16), (94, 52), (76, 72), (52, 72), (34, 52)]
    c.shape(polygon(cup), gold, box=bounds(cup))
    c.shape(ring(26, 36, 14, 7), gold)
    c.shape(ring(102, 36, 14, 7), gold)
    c.shape(rbox(64, 84, 8, 14, 2), gold)
    c.shape(rbox(64, 106, 30, 9, 3), hexcolor("#8a5a20"))
    pts = star_points(64, 40, 16, 7)
    c.shape(polygon(pts), hexcolor("#fff2a8"), box=bounds(pts))
    return c


def _checkpoint():
    c = Canvas(512, 96)
    green = hexcolor("#2fa53a")
    left = [(0, 14), (60, 14), (60, 82), (0, 82), (18, 48)]
    right = [(512, 14), (452, 14), (452, 82), (512, 82), (494, 48)]
    for p in (left, right):
        c.shape(polygon(p), hexcolor("#1e7a2a"), box=bounds(p))
    c.shape(rbox(256, 44, 210, 40, 10), green)
    c.shape(rbox(256, 24, 196, 12, 8), (1, 1, 1, 0.25))
    return c


def _rate_stars():
    c = Canvas(320, 64)
    for k in range(5):
        pts = star_points(32 + 64 * k, 34, 28, 12)
        c.shape(polygon(pts), hexcolor("#ffd21a"), box=bounds(pts))
    return c


def _black():
    c = Canvas(8, 8)
    c.shape(lambda x, y: -1, (0, 0, 0, 1))
    return c


# --- stickers: bold shapes for the start line's billboards

def _sticker(back, draw):
    c = Canvas(256, 256)
    c.shape(circle(128, 132, 120), SHADE)
    c.shape(circle(128, 128, 120), hexcolor(back))
    c.shape(ring(128, 128, 108, 8), (1, 1, 1, 0.9))
    draw(c)
    return c


def _flame(c):
    outer = [(128, 28), (170, 90), (190, 150), (172, 200), (128, 222), (84, 200), (66, 150), (96, 110), (104, 150),
             (120, 92)]
    c.shape(polygon(outer), hexcolor("#ffd21a"), box=bounds(outer))
    inner = [(130, 110), (154, 158), (146, 196), (128, 206), (110, 196), (104, 164)]
    c.shape(polygon(inner), hexcolor("#fff6c0"), box=bounds(inner))


def _bolt(c):
    bolt = [(146, 28), (70, 140), (122, 140), (102, 228), (190, 108), (136, 108), (160, 28)]
    c.shape(polygon(bolt), hexcolor("#ffe14a"), box=bounds(bolt))


def _big_star(c):
    pts = star_points(128, 136, 96, 40)
    c.shape(polygon(pts), WHITE, box=bounds(pts))


def _checker(c):
    for i in range(6):
        for j in range(6):
            if (i + j) % 2 == 0:
                x, y = 62 + 22 * i, 62 + 22 * j
                c.shape(rbox(x + 11, y + 11, 11, 11, 0), (0.08, 0.08, 0.1, 1),
                        box=(x - 2, y - 2, x + 24, y + 24))
    c.shape(ring_box(128, 128, 66, 66, 4, 3), WHITE)


def _heart(c):
    c.shape(union(circle(98, 104, 40), circle(158, 104, 40)), WHITE)
    tri = [(62, 120), (194, 120), (128, 206)]
    c.shape(polygon(tri), WHITE, box=bounds(tri))


def _crown(c):
    crown = [(52, 180), (60, 84), (96, 132), (128, 64), (160, 132), (196, 84), (204, 180)]
    c.shape(polygon(crown), hexcolor("#ffd21a"), box=bounds(crown))
    for x in (60, 128, 196):
        c.shape(circle(x, 84 if x != 128 else 64, 12), WHITE)


def _seven(c):
    c.shape(capsule(78, 70, 178, 70, 20), WHITE)
    c.shape(capsule(178, 70, 112, 196, 20), WHITE)


def _wing(c):
    for k in range(4):
        y = 96 + 24 * k
        c.shape(capsule(56 + 14 * k, y, 200 - 18 * k, y - 26 + 4 * k, 11), WHITE)
    c.shape(circle(204, 70, 18), WHITE)


# --- stunt pictures: a rider and bike in silhouette, in four tricks

def _stunt(back, turn, rider):
    c = Canvas(256, 256)
    c.shape(rbox(128, 128, 120, 120, 28), hexcolor(back))
    c.shape(ring_box(128, 128, 110, 110, 22, 4), (1, 1, 1, 0.85))
    a = math.radians(turn)
    ca, sa = math.cos(a), math.sin(a)

    def at(x, y):
        return (128 + (x * ca - y * sa), 140 + (x * sa + y * ca))

    ink = (0.08, 0.08, 0.12, 1)
    for wx in (-56, 56):
        p = at(wx, 28)
        c.shape(ring(p[0], p[1], 24, 9), ink)
    for (x0, y0, x1, y1, r) in [(-56, 28, -10, -6, 7), (-10, -6, 40, -6, 8), (40, -6, 56, 28, 6), (30, -20, 48, -28, 5)]:
        p, q = at(x0, y0), at(x1, y1)
        c.shape(capsule(p[0], p[1], q[0], q[1], r), ink)
    for (x0, y0, x1, y1, r) in rider:
        p, q = at(x0, y0), at(x1, y1)
        c.shape(capsule(p[0], p[1], q[0], q[1], r), WHITE)
    head = at(*rider[0][:2])
    c.shape(circle(head[0], head[1], 14), hexcolor("#ffd21a"))
    return c


STUNT_RIDERS = {
    "backflip": ("#2a62d8", -35, [(4, -66, 4, -66, 0), (4, -54, -6, -16, 9), (-6, -16, 18, -8, 8), (2, -44, 40, -30, 6)]),
    "superman": ("#d8452e", 0, [(-70, -40, -70, -40, 0), (-58, -36, 0, -26, 9), (0, -26, 40, -28, 6), (-58, -36, -100, -30, 7)]),
    "nohands": ("#3aa04a", 0, [(0, -78, 0, -78, 0), (0, -64, -8, -16, 9), (-8, -16, 20, -8, 8), (0, -54, -30, -86, 6),
                               (0, -54, 30, -86, 6)]),
    "wheelie": ("#8a4ad8", -28, [(-4, -70, -4, -70, 0), (-4, -56, -12, -16, 9), (-12, -16, 16, -8, 8), (-4, -48, 40, -30, 6)]),
}


# --- countdown digits: a number on a round badge

DIGIT_STROKES = {
    "3": [(84, 64, 168, 64), (168, 64, 168, 128), (108, 128, 168, 128), (168, 128, 168, 192), (84, 192, 168, 192)],
    "2": [(84, 64, 168, 64), (168, 64, 168, 128), (84, 128, 168, 128), (84, 128, 84, 192), (84, 192, 168, 192)],
    "1": [(128, 60, 128, 196), (100, 84, 128, 60), (96, 196, 160, 196)],
}


def _digit(d, back):
    c = Canvas(256, 256)
    c.shape(circle(128, 132, 122), SHADE)
    c.shape(circle(128, 128, 122), hexcolor(back))
    c.shape(ring(128, 128, 110, 8), WHITE)
    for (x0, y0, x1, y1) in DIGIT_STROKES[d]:
        c.shape(capsule(x0, y0, x1, y1, 16), WHITE, box=(min(x0, x1) - 20, min(y0, y1) - 20, max(x0, x1) + 20, max(y0, y1) + 20))
    return c


def pictures():
    """Every picture by asset name, as a function making its canvas."""
    icons = {"pause": _pause, "play": _play, "restart": _restart, "home": _home, "next": _next,
             "sound": lambda c: _speaker(c, False), "sound_off": lambda c: _speaker(c, True),
             "music": lambda c: _note(c, False), "music_off": lambda c: _note(c, True), "video": _video,
             "close": _close, "garage": _garage, "reset": _reset, "boost": _boost, "blur": _blur,
             "settings": _settings}
    out = {
        "ui/panel": _panel, "ui/button": _button, "ui/round": _round, "ui/coin": _coin,
        "ui/outline_round": _outline_round, "ui/outline_button": _outline_button,
        "ui/star": lambda: _star(True), "ui/star_empty": lambda: _star(False),
        "ui/light_red": lambda: _light("#e8281e", "#ffb0a0"), "ui/light_green": lambda: _light("#2fc84a", "#c0ffb0"),
        "ui/bar_back": lambda: _bar(False), "ui/bar_fill": lambda: _bar(True), "ui/lock": _lock,
        "ui/speedlines": _speedlines, "ui/flash": _flash, "ui/sparkle": _sparkle, "ui/clock": _clock,
        "ui/trophy": _trophy, "ui/checkpoint": _checkpoint, "ui/rate_stars": _rate_stars, "ui/black": _black,
        "stickers/flame": lambda: _sticker("#d8452e", _flame), "stickers/bolt": lambda: _sticker("#2a62d8", _bolt),
        "stickers/star": lambda: _sticker("#8a4ad8", _big_star), "stickers/checker": lambda: _sticker("#f5f5f0", _checker),
        "stickers/heart": lambda: _sticker("#e84a8a", _heart), "stickers/crown": lambda: _sticker("#1d2b44", _crown),
        "stickers/seven": lambda: _sticker("#3aa04a", _seven), "stickers/wing": lambda: _sticker("#f08a24", _wing),
    }
    for name, draw in icons.items():
        out["ui/icon_" + name] = (lambda d=draw: _icon(d))
    for name, (back, turn, rider) in STUNT_RIDERS.items():
        out["stunts/" + name] = (lambda b=back, t=turn, r=rider: _stunt(b, t, r))
    for d, back in (("3", "#d8452e"), ("2", "#f08a24"), ("1", "#3aa04a")):
        out["digits/" + d] = (lambda dd=d, bb=back: _digit(dd, bb))
    return out
