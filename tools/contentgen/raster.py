"""The one rasteriser of every generated picture: shapes given by signed distance functions
(negative inside), anti-aliased over about a pixel, composited over one another, and written
as PNG files with zlib. Standard library only, deterministic to the byte.

    c = Canvas(128, 128)
    c.shape(circle(64, 64, 40), WHITE)            # any signed distance, with its box
    c.stroke([(20, 20), (100, 100)], 8, (1, 0.5, 0, 1))
    data = c.png()

Coordinates are pixels with y down; colours are (r, g, b, a) from 0 to 1."""

import math
import struct
import zlib

WHITE = (1.0, 1.0, 1.0, 1.0)


def hexcolor(c, alpha=1.0):
    c = c.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) / 255 for i in (0, 2, 4))
    a = int(c[6:8], 16) / 255 if len(c) == 8 else 1.0
    return (r, g, b, a * alpha)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def blend(self, x, y, color, coverage):
        if coverage <= 0:
            return
        r, g, b, a = color
        a *= min(coverage, 1.0)
        p = self.px[y * self.w + x]
        if a >= 1.0:
            p[0], p[1], p[2], p[3] = r, g, b, 1.0
            return
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = (c * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def shape(self, sdf, color, box=None, feather=1.0, paint=None):
        """Fills where sdf(x, y) < 0; `paint(x, y)` may give the colour per pixel."""
        x0, y0, x1, y1 = box or getattr(sdf, "box", None) or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 2), max(0, int(y0) - 2)
        x1, y1 = min(self.w, int(math.ceil(x1)) + 2), min(self.h, int(math.ceil(y1)) + 2)
        for y in range(y0, y1):
            fy = y + 0.5
            for x in range(x0, x1):
                fx = x + 0.5
                d = sdf(fx, fy)
                cov = 0.5 - d / feather
                if cov > 0:
                    self.blend(x, y, paint(fx, fy) if paint else color, cov)

    # --- shapes by their geometry; `color` may be a function of (x, y) giving it per pixel

    def fill(self, sdf, color):
        if callable(color):
            self.shape(sdf, None, paint=color)
        else:
            self.shape(sdf, color)

    def disc(self, cx, cy, r, color):
        self.fill(circle(cx, cy, r), color)

    def ring(self, cx, cy, r, width, color):
        self.fill(ring(cx, cy, r, width), color)

    def rounded_rect(self, x0, y0, x1, y1, radius, color):
        self.fill(rbox((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, radius), color)

    def rect(self, x0, y0, x1, y1, color):
        self.rounded_rect(x0, y0, x1, y1, 0, color)

    def stroke(self, points, width, color, closed=False):
        """A polyline of the given width with round ends and joins."""
        pts = list(points) + ([points[0]] if closed else [])
        segs = list(zip(pts, pts[1:])) or [(pts[0], pts[0])]
        for (ax, ay), (bx, by) in segs:
            self.fill(capsule(ax, ay, bx, by, width / 2), color)

    def polygon(self, points, color):
        """A filled simple polygon (even-odd rule) with a smoothed edge."""
        self.fill(Sdf(polygon(points), bounds(points, pad=0)), color)

    def star(self, cx, cy, r_out, r_in, color, points=5, turn=-90):
        self.polygon(star_points(cx, cy, r_out, r_in, points, turn), color)

    def png(self):
        raw = bytearray()
        px = self.px
        for y in range(self.h):
            raw.append(0)
            row = px[y * self.w:(y + 1) * self.w]
            raw.extend(bytes(min(255, max(0, int(c * 255 + 0.5))) for p in row for c in p))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        head = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


# --- signed distances (pixels). Each carries the box it can be inside of, so a fill looks
# at those pixels only.

class Sdf:
    def __init__(self, fn, box=None):
        self.fn = fn
        self.box = box

    def __call__(self, x, y):
        return self.fn(x, y)


def circle(cx, cy, r):
    return Sdf(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    """Roughly the distance to an ellipse's edge (exact on its short axis): enough for a soft edge."""
    return Sdf(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry), (cx - rx, cy - ry, cx + rx, cy + ry))


def ring(cx, cy, r, width):
    e = r + width / 2
    return Sdf(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2, (cx - e, cy - e, cx + e, cy + e))


def rbox(cx, cy, hw, hh, r=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return Sdf(d, (cx - hw, cy - hh, cx + hw, cy + hh))


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        ll = vx * vx + vy * vy
        t = 0.0 if ll == 0 else max(0.0, min(1.0, (px * vx + py * vy) / ll))
        return math.hypot(px - vx * t, py - vy * t) - r
    return Sdf(d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polygon(pts):
    """Any simple polygon: distance to its edges, negative inside (even-odd)."""
    n = len(pts)

    def d(x, y):
        best = 1e9
        inside = False
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            ll = vx * vx + vy * vy
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / ll))
            best = min(best, math.hypot(x - ax - vx * t, y - ay - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / (vy if vy else 1e-9):
                inside = not inside
        return -best if inside else best
    return d


def _box_of(sdf):
    return getattr(sdf, "box", None)


def union(*sdfs):
    boxes = [_box_of(s) for s in sdfs]
    box = None
    if all(boxes):
        box = (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))
    return Sdf(lambda x, y: min(s(x, y) for s in sdfs), box)


def subtract(a, b):
    return Sdf(lambda x, y: max(a(x, y), -b(x, y)), _box_of(a))


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + 180 * k / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def bounds(pts, pad=2):
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)


def vertical(top, bottom, y0, y1):
    def paint(x, y):
        t = max(0.0, min(1.0, (y - y0) / max(1e-6, y1 - y0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))
    return paint
