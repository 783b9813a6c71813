"""The shapes and the PNG writer the image scripts share.

Every image is built from a few shapes (rounded boxes, circles, polygons), sampled 4x4 per pixel
for smooth edges, and written as 8-bit RGBA PNG with the standard library only, so the output is
the same on every machine. A script next to this file imports it as `import image_shapes as img`.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "image")
SUB = 4  # samples per pixel side


def rounded_box(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in < (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                hit = not hit
        return hit
    return inside


def stroke(points, width):
    """A polyline of the given width, as the union of its segments' capsules."""
    half = width / 2.0

    def near(x, y):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            if math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= half:
                return True
        return False
    return near


def moved(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def render(width, height, layers):
    """layers: list of (rgba, shape) painted in order with source-over blending."""
    rows = []
    for py in range(height):
        row = bytearray()
        for px in range(width):
            r = g = b = a = 0.0  # premultiplied
            for (cr, cg, cb, ca), shape in layers:
                hits = sum(1 for sy in range(SUB) for sx in range(SUB)
                           if shape(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB))
                cover = hits / (SUB * SUB) * (ca / 255.0)
                r = cr / 255.0 * cover + r * (1 - cover)
                g = cg / 255.0 * cover + g * (1 - cover)
                b = cb / 255.0 * cover + b * (1 - cover)
                a = cover + a * (1 - cover)
            if a > 0:
                row += bytes((round(r / a * 255), round(g / a * 255), round(b / a * 255), round(a * 255)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def write_png(name, width, height, layers):
    rows = render(width, height, layers)
    raw = b"".join(b"\0" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png)


WHITE = (255, 255, 255, 255)
BADGE_RED = (232, 64, 52, 255)
BADGE_EDGE = (196, 40, 32, 255)
ONLINE = (52, 190, 96, 255)
AWAY = (245, 166, 20, 255)
MOBILE = (86, 132, 200, 255)
BORDER_GREY = (160, 160, 160, 255)
ARROW_GREY = (120, 120, 120, 255)
ACCENT = (40, 132, 230, 255)


def whole(x, y):
    return True
