"""A tiny anti-aliased rasteriser for flat vector pictures, and a deterministic PNG writer.

    pic = Picture(128, 128)
    pic.disc(64, 64, 40, WHITE)
    pic.stroke([(20, 20), (100, 100)], 8, (1, 0.5, 0, 1))
    pic.write("content/pictures/menu/icon.png")

Coordinates are pixels with y down; colours are (r, g, b, a) from 0 to 1. Each shape is a
signed distance function evaluated only inside its own bounding box, with one pixel of
smoothing at its edge, and blended over what is already there.
"""

import math
import os
import struct
import zlib

WHITE = (1.0, 1.0, 1.0, 1.0)


def hex_color(text, alpha=1.0):
    t = text.lstrip("#")
    r, g, b = (int(t[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    a = int(t[6:8], 16) / 255.0 if len(t) == 8 else alpha
    return (r, g, b, a)


def _seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
    ex, ey = px - ax - dx * t, py - ay - dy * t
    return math.sqrt(ex * ex + ey * ey)


class Picture:
    def __init__(self, width, height, background=(0.0, 0.0, 0.0, 0.0)):
        self.w = width
        self.h = height
        self.px = [list(background) for _ in range(width * height)]

    # --- blending

    def _blend(self, i, color, coverage):
        if coverage <= 0:
            return
        a = color[3] * min(coverage, 1.0)
        d = self.px[i]
        out_a = a + d[3] * (1 - a)
        if out_a <= 0:
            return
        for c in range(3):
            d[c] = (color[c] * a + d[c] * d[3] * (1 - a)) / out_a
        d[3] = out_a

    def shape(self, sdf, box, color):
        """Fills where sdf(x, y) < 0 (pixel centres), inside box = (x0, y0, x1, y1)."""
        x0 = max(0, int(math.floor(box[0])) - 1)
        y0 = max(0, int(math.floor(box[1])) - 1)
        x1 = min(self.w, int(math.ceil(box[2])) + 2)
        y1 = min(self.h, int(math.ceil(box[3])) + 2)
        shade = callable(color)
        for y in range(y0, y1):
            cy = y + 0.5
            row = y * self.w
            for x in range(x0, x1):
                d = sdf(x + 0.5, cy)
                if d < 0.5:
                    col = color(x + 0.5, cy) if shade else color
                    self._blend(row + x, col, 0.5 - d)

    # --- shapes

    def disc(self, cx, cy, r, color):
        self.shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r), color)

    def ring(self, cx, cy, r, width, color):
        self.shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2,
                   (cx - r - width, cy - r - width, cx + r + width, cy + r + width), color)

    def rounded_rect(self, x0, y0, x1, y1, radius, color):
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

        def sdf(x, y):
            qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
            outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
            return outside + min(max(qx, qy), 0.0) - radius
        self.shape(sdf, (x0, y0, x1, y1), color)

    def rect(self, x0, y0, x1, y1, color):
        self.rounded_rect(x0, y0, x1, y1, 0, color)

    def stroke(self, points, width, color, closed=False):
        """A polyline of the given width with round ends and joins."""
        pts = list(points) + ([points[0]] if closed else [])
        segs = list(zip(pts, pts[1:]))
        if not segs:
            segs = [(pts[0], pts[0])]
        r = width / 2
        for (ax, ay), (bx, by) in segs:
            self.shape(lambda x, y, ax=ax, ay=ay, bx=bx, by=by: _seg_dist(x, y, ax, ay, bx, by) - r,
                       (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r), color)

    def polygon(self, points, color):
        """A filled simple polygon (even-odd rule) with a smoothed edge."""
        n = len(points)
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def sdf(x, y):
            d = min(_seg_dist(x, y, *points[i], *points[(i + 1) % n]) for i in range(n))
            inside = False
            j = n - 1
            for i in range(n):
                (xi, yi), (xj, yj) = points[i], points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            return -d if inside else d
        self.shape(sdf, (min(xs), min(ys), max(xs), max(ys)), color)

    def star(self, cx, cy, r_out, r_in, color, points=5, turn=-90):
        pts = []
        for k in range(points * 2):
            r = r_out if k % 2 == 0 else r_in
            a = math.radians(turn + 180.0 * k / points)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts, color)

    # --- output

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                raw.extend(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        head = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))

    def write(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(self.png())
