"""The front end's own pictures, drawn from code: the logo, the menu icons and arrows, the level
tile, the loading spinner, the backdrop and the three pictures the home menu rotates through.
Icons and tiles are white so that the scene tints them; the logo and the pictures are in colour."""

import math

from .raster import WHITE, Canvas, ellipse, hexcolor

INK = hexcolor("#1d2b44")
ORANGE = hexcolor("#f08a24")
GOLD = hexcolor("#ffc21a")
RED = hexcolor("#d8452e")

# Strokes of the logo's letters on a grid 4 wide and 6 high, y down.
LETTERS = {
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "B": [[(0, 3), (3, 3), (4, 4), (4, 5), (3, 6), (0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3)]],
    "I": [[(1, 0), (1, 6)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.6)], [(1.5, 2.6), (4, 6)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
}
LETTER_WIDTH = {"I": 2}


def word_strokes(word, x, y, unit, gap, slant=0.22):
    """The letters' polylines placed from (x, y), slanted forward; returns (strokes, end x)."""
    out = []
    for ch in word:
        for line in LETTERS[ch]:
            out.append([(x + (px + (6 - py) * slant) * unit, y + py * unit) for px, py in line])
        x += (LETTER_WIDTH.get(ch, 4) * unit) + gap
    return out, x


def logo():
    pic = Canvas(512, 192)
    pic.rounded_rect(6, 14, 506, 178, 40, INK)
    pic.rounded_rect(6, 14, 506, 178, 40, lambda x, y: (1, 1, 1, 0.10 if y < 96 else 0.0))
    pic.stroke([(60, 26), (452, 26)], 5, ORANGE)
    unit, gap = 10, 9
    total = sum(LETTER_WIDTH.get(c, 4) * unit + gap for c in "STUNTBIKE") - gap
    x0 = (512 - total) / 2 - 14
    first, x = word_strokes("STUNT", x0, 50, unit, gap)
    second, _ = word_strokes("BIKE", x, 50, unit, gap)
    for lines, color in ((first, ORANGE), (second, WHITE)):
        for line in lines:
            pic.stroke([(px + 4, py + 5) for px, py in line], 15, (0, 0, 0, 0.45))
        for line in lines:
            pic.stroke(line, 13, color)
    # Speed lines and a wheel under the letters.
    for i, (a, b) in enumerate([(70, 250), (110, 300), (150, 330)]):
        pic.stroke([(a, 150 + 8 * i), (b, 150 + 8 * i)], 4, (1, 1, 1, 0.55 - 0.12 * i))
    pic.ring(420, 150, 17, 6, GOLD)
    for k in range(6):
        a = math.radians(60 * k + 15)
        pic.stroke([(420, 150), (420 + 15 * math.cos(a), 150 + 15 * math.sin(a))], 2.5, GOLD)
    return pic


def backdrop():
    pic = Canvas(256, 144)
    pic.rect(0, 0, 256, 144, lambda x, y: (1 - 0.25 * y / 144, 1 - 0.25 * y / 144, 1 - 0.25 * y / 144, 1))
    for k in range(-6, 14):
        x = k * 28
        pic.polygon([(x, 144), (x + 12, 144), (x + 12 + 60, 0), (x + 60, 0)], (1, 1, 1, 0.06))
    return pic


def icon(draw):
    pic = Canvas(128, 128)
    draw(pic)
    return pic


def exit_icon(p):
    p.stroke([(70, 22), (30, 22), (30, 106), (70, 106)], 11, WHITE)
    p.stroke([(52, 64), (106, 64)], 11, WHITE)
    p.stroke([(86, 42), (108, 64), (86, 86)], 11, WHITE)


def rate_icon(p):
    p.star(64, 68, 54, 23, WHITE)


def more_icon(p):
    for cx in (40, 88):
        for cy in (40, 88):
            p.rounded_rect(cx - 19, cy - 19, cx + 19, cy + 19, 7, WHITE)


def privacy_icon(p):
    shield = [(64, 12), (106, 28), (102, 70), (64, 116), (26, 70), (22, 28)]
    p.stroke(shield, 9, WHITE, closed=True)
    p.stroke([(44, 64), (58, 80), (86, 46)], 11, WHITE)


def back_icon(p):
    p.stroke([(100, 64), (34, 64)], 13, WHITE)
    p.stroke([(62, 32), (30, 64), (62, 96)], 13, WHITE)


def arrow(direction):
    def draw(p):
        pts = [(78, 24), (38, 64), (78, 104)]
        if direction > 0:
            pts = [(128 - x, y) for x, y in pts]
        p.stroke(pts, 18, WHITE)
    return draw


def spinner():
    pic = Canvas(128, 128)
    for k in range(12):
        a = math.radians(-90 + 30 * k)
        pic.disc(64 + 46 * math.cos(a), 64 + 46 * math.sin(a), 4 + k * 0.6, (1, 1, 1, 0.15 + 0.85 * k / 11))
    return pic


def level_tile():
    pic = Canvas(128, 112)
    pic.rounded_rect(2, 6, 126, 110, 20, (0.72, 0.72, 0.72, 1))
    pic.rounded_rect(2, 2, 126, 102, 20, WHITE)
    return pic


# --- the pictures of the home menu ----------------------------------------------------------------


def bike(pic, x, y, scale, color, lean=0.0):
    """A side view of a rider on a bike, wheels on the line y, rear wheel at x."""
    c, s = math.cos(lean), math.sin(lean)

    def at(dx, dy):
        dx, dy = dx * scale, dy * scale
        return (x + dx * c - dy * s, y + dx * s + dy * c)
    for wx in (0, 30):
        cx, cy = at(wx, 0)
        pic.ring(cx, cy, 8.5 * scale, 3.2 * scale, (0.08, 0.08, 0.1, 1))
    pic.stroke([at(0, 0), at(12, -9), at(26, -12), at(30, 0)], 3.5 * scale, color)
    pic.stroke([at(12, -9), at(9, -16), at(20, -16)], 4 * scale, color)
    pic.stroke([at(14, -16), at(19, -27), at(27, -17)], 4 * scale, INK)
    pic.disc(*at(20, -32), 5 * scale, GOLD)


def sky(pic, top, bottom):
    h = pic.h
    pic.rect(0, 0, pic.w, h, lambda x, y: tuple(top[i] + (bottom[i] - top[i]) * y / h for i in range(3)) + (1,))


def promo_loop():
    pic = Canvas(300, 220)
    sky(pic, hexcolor("#4a8ad8"), hexcolor("#bfe0ff"))
    pic.disc(250, 46, 24, hexcolor("#fff2b0"))
    pic.rect(0, 170, 300, 220, hexcolor("#5a9a4a"))
    pic.ring(150, 104, 62, 14, hexcolor("#8a6040"))
    pic.ring(150, 104, 62, 4, hexcolor("#f0d0a0"))
    pic.rect(0, 160, 300, 172, hexcolor("#8a6040"))
    bike(pic, 170, 58, 1.3, RED, lean=math.pi)
    return pic


def promo_jump():
    pic = Canvas(300, 220)
    sky(pic, hexcolor("#f08a50"), hexcolor("#ffd8a0"))
    pic.disc(70, 60, 30, hexcolor("#fff0c0"))
    pic.rect(0, 180, 300, 220, hexcolor("#c89a62"))
    pic.polygon([(0, 182), (90, 182), (90, 130)], hexcolor("#7a5a3a"))
    pic.polygon([(210, 130), (210, 182), (300, 182)], hexcolor("#7a5a3a"))
    for i in range(4):
        pic.stroke([(88 + 12 * i, 96 + 10 * i), (120 + 12 * i, 86 + 10 * i)], 3, (1, 1, 1, 0.7))
    bike(pic, 128, 88, 1.5, hexcolor("#2a62d8"), lean=math.radians(-12))
    return pic


def promo_garage():
    pic = Canvas(300, 220)
    sky(pic, hexcolor("#1a1e26"), hexcolor("#3a4252"))
    pic.rect(0, 40, 300, 46, ORANGE)
    for x in (60, 150, 240):
        pic.polygon([(x - 18, 46), (x + 18, 46), (x + 50, 200), (x - 50, 200)], (1, 1, 0.8, 0.08))
    pic.fill(ellipse(150, 182, 110, 22), hexcolor("#d8dce4"))
    bike(pic, 110, 170, 2.6, hexcolor("#3aa04a"))
    for i in range(4):
        pic.fill(ellipse(250, 190 - 9 * i, 22, 7), GOLD if i % 2 == 0 else hexcolor("#e0a010"))
    return pic


PICTURES = {
    "menu/logo": logo,
    "menu/backdrop": backdrop,
    "menu/icon_exit": lambda: icon(exit_icon),
    "menu/icon_rate": lambda: icon(rate_icon),
    "menu/icon_more": lambda: icon(more_icon),
    "menu/icon_privacy": lambda: icon(privacy_icon),
    "menu/icon_back": lambda: icon(back_icon),
    "menu/arrow_left": lambda: icon(arrow(-1)),
    "menu/arrow_right": lambda: icon(arrow(1)),
    "menu/spinner": spinner,
    "menu/level_tile": level_tile,
    "menu/promo_loop": promo_loop,
    "menu/promo_jump": promo_jump,
    "menu/promo_garage": promo_garage,
}
