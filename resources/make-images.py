#!/usr/bin/env python3
"""Draws the program's small interface images as PNG files.

Run from anywhere: python3 resources/make-images.py
Every image is built from a few shapes (rounded boxes, circles, polygons),
sampled 4x4 per pixel for smooth edges, and written as 8-bit RGBA PNG with the
standard library only, so the output is the same on every machine.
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


def state_icon(name, colour, extra=()):
    write_png(name, 12, 12, [(WHITE, circle(6, 6, 6)), (colour, circle(6, 6, 4.6))] + list(extra))


def main():
    os.makedirs(OUT, exist_ok=True)
    # Unread-count badge: a pill whose column 9 is the one-pixel middle slice (caps of 9).
    write_png("bg_noti.png", 19, 18, [(BADGE_EDGE, rounded_box(0, 0, 19, 18, 9)),
                                      (BADGE_RED, rounded_box(1, 1, 18, 17, 8))])
    state_icon("icon_state_on.png", ONLINE)
    state_icon("icon_state_off.png", AWAY, [(WHITE, stroke([(6, 3.5), (6, 6.3), (8, 7.5)], 1.3))])
    state_icon("icon_state_mobile.png", MOBILE, [(WHITE, rounded_box(4.3, 2.8, 7.7, 9.2, 0.8)),
                                                 (MOBILE, rounded_box(5, 3.8, 7, 7.6, 0.2))])
    # Play mark over video thumbnails.
    write_png("btn_video.png", 36, 36, [((0, 0, 0, 140), circle(18, 18, 17)),
                                        (WHITE, ring(18, 18, 17, 15.4)),
                                        (WHITE, polygon([(14, 10.5), (26, 18), (14, 25.5)]))])
    # Menu check and radio indicators.
    box = rounded_box(0.5, 0.5, 12.5, 12.5, 2)
    write_png("menu_button_uncheck.png", 13, 13, [(BORDER_GREY, box), (WHITE, rounded_box(1.5, 1.5, 11.5, 11.5, 1.2))])
    write_png("menu_button_check.png", 13, 13, [(ACCENT, box), (WHITE, stroke([(3.3, 6.6), (5.5, 8.8), (9.8, 4)], 1.6))])
    write_png("menu_radio_uncheck.png", 13, 13, [(BORDER_GREY, circle(6.5, 6.5, 6)), (WHITE, circle(6.5, 6.5, 5))])
    write_png("menu_radio_check.png", 13, 13, [(ACCENT, circle(6.5, 6.5, 6)), (WHITE, circle(6.5, 6.5, 5)),
                                              (ACCENT, circle(6.5, 6.5, 3))])
    # Scroll-bar arrows.
    write_png("scroll_up.png", 9, 9, [(ARROW_GREY, polygon([(1, 6.5), (4.5, 2.5), (8, 6.5)]))])
    write_png("scroll_down.png", 9, 9, [(ARROW_GREY, polygon([(1, 2.5), (4.5, 6.5), (8, 2.5)]))])
    # Default profile picture: a pale figure on a soft blue-grey square; the views clip it round.
    write_png("img_profile.png", 120, 120, [((200, 212, 226, 255), rounded_box(0, 0, 120, 120, 0)),
                                            (WHITE, circle(60, 47, 21)),
                                            (WHITE, rounded_box(22, 76, 98, 140, 36))])
    # Splitter grip: three dots on a 5-pixel handle.
    write_png("divider.png", 5, 24, [(BORDER_GREY, circle(2.5, y, 1.1)) for y in (8, 12, 16)])
    login_images()


LOGIN_BLUE = (0, 160, 246, 255)
LOGIN_LIGHT = (255, 255, 255, 28)


def login_images():
    """The sign-in window's background and the edition's logo."""
    edition = os.path.join(OUT, "customer", "palvex")
    os.makedirs(edition, exist_ok=True)
    whole = lambda x, y: True
    write_png("customer/palvex/bg_login.png", 320, 480,
              [(LOGIN_BLUE, whole), (LOGIN_LIGHT, circle(300, 40, 170)), (LOGIN_LIGHT, circle(20, 470, 150)),
               (LOGIN_LIGHT, circle(300, 40, 90))])
    # Three linked members in a ring.
    write_png("customer/palvex/img_logo.png", 96, 96,
              [(WHITE, ring(48, 48, 46, 41)),
               (WHITE, stroke([(30, 60), (48, 30), (66, 60), (30, 60)], 4)),
               (WHITE, circle(48, 30, 10)), (WHITE, circle(30, 60, 10)), (WHITE, circle(66, 60, 10)),
               (LOGIN_BLUE, circle(48, 30, 5)), (LOGIN_BLUE, circle(30, 60, 5)), (LOGIN_BLUE, circle(66, 60, 5))])


if __name__ == "__main__":
    main()
