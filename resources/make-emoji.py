#!/usr/bin/env python3
"""Draws the program's emoji set and writes its list.

Run from anywhere: python3 resources/make-emoji.py
Writes resources/emoji/<code point in hex>.png (36 x 36, RGBA) and resources/emoji/emoji.dat:
one "[n]" line per picker category (1 to 7) followed by the code points of that category in
picker order. The shapes and the PNG writer are those of image_shapes.py, so the set looks like
the rest of the interface and comes out the same on every machine.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
import image_shapes as images
images.OUT = os.path.join(HERE, "emoji")

circle, ring, polygon, stroke, box = images.circle, images.ring, images.polygon, images.stroke, images.rounded_box

S = 36  # picture side

# Palette.
INK = (62, 44, 30, 255)
WHITE = (255, 255, 255, 255)
FACE = (255, 204, 77, 255)
FACE_EDGE = (226, 160, 34, 255)
RED = (226, 58, 52, 255)
DARK_RED = (170, 34, 34, 255)
PINK = (246, 132, 150, 255)
BLUE = (74, 154, 230, 255)
SKY = (150, 206, 250, 255)
GREEN = (72, 170, 80, 255)
DARK_GREEN = (40, 120, 60, 255)
BROWN = (140, 90, 50, 255)
ORANGE = (246, 146, 40, 255)
YELLOW = (252, 214, 60, 255)
PURPLE = (150, 90, 200, 255)
GREY = (130, 136, 146, 255)
LIGHT_GREY = (210, 214, 220, 255)
BLACK = (40, 40, 46, 255)
CREAM = (250, 236, 200, 255)


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def half_ring(cx, cy, r_out, r_in):
    """The upper half of a ring, standing on the line y = cy."""
    whole = ring(cx, cy, r_out, r_in)
    return lambda x, y: y <= cy and whole(x, y)


def arc(cx, cy, rx, ry, start, end, steps=12):
    """Points on an elliptic arc, angles in degrees (0 right, 90 down)."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def star(cx, cy, r_out, r_in, points=5, turn=-90):
    return polygon([(cx + (r_out if i % 2 == 0 else r_in) * math.cos(math.radians(turn + 180 * i / points)),
                     cy + (r_out if i % 2 == 0 else r_in) * math.sin(math.radians(turn + 180 * i / points)))
                    for i in range(points * 2)])


def heart(cx, cy, r):
    return lambda x, y: (((x - cx) / r) ** 2 + ((cy - y) / r + 0.35) ** 2 - 1) ** 3 - \
        ((x - cx) / r) ** 2 * ((cy - y) / r + 0.35) ** 3 <= 0


def ball(colour, edge=None):
    return [(edge or colour, circle(18, 18, 16.5)), (colour, circle(18, 18, 15.3))]


# ---- faces ---------------------------------------------------------------------------------

def dot_eyes(y=14.5, r=2.3):
    return [(INK, ellipse(12.5, y, r * 0.85, r * 1.15)), (INK, ellipse(23.5, y, r * 0.85, r * 1.15))]


def smiling_eyes():  # closed, bent upwards
    return [(INK, stroke(arc(12.5, 16, 3.6, 3.2, 200, 340, 6), 2)),
            (INK, stroke(arc(23.5, 16, 3.6, 3.2, 200, 340, 6), 2))]


def sleeping_eyes():  # closed, bent downwards
    return [(INK, stroke(arc(12.5, 13.5, 3.6, 2.6, 20, 160, 6), 1.8)),
            (INK, stroke(arc(23.5, 13.5, 3.6, 2.6, 20, 160, 6), 1.8))]


def squint_eyes():
    return [(INK, stroke([(9.5, 11.5), (14.5, 14.5), (9.5, 17.5)], 2)),
            (INK, stroke([(26.5, 11.5), (21.5, 14.5), (26.5, 17.5)], 2))]


def wink_eyes():
    return [(INK, ellipse(12.5, 14.5, 2, 2.6)), (INK, stroke(arc(23.5, 16, 3.6, 3.2, 200, 340, 6), 2))]


def heart_eyes():
    return [(RED, heart(12.5, 14.5, 4.2)), (RED, heart(23.5, 14.5, 4.2))]


def sunglasses():
    return [(BLACK, box(6, 11, 16.5, 18.5, 3)), (BLACK, box(19.5, 11, 30, 18.5, 3)),
            (BLACK, box(14, 12, 22, 14, 1))]


def smile(width=1.9):
    return [(INK, stroke(arc(18, 20, 7.5, 5.5, 20, 160), width))]


def frown():
    return [(INK, stroke(arc(18, 28, 6.5, 4.5, 200, 340), 1.9))]


def open_mouth(tongue=False):
    layers = [(INK, lambda x, y: y >= 20 and ((x - 18) / 8.5) ** 2 + ((y - 20) / 7.5) ** 2 <= 1),
              (WHITE, lambda x, y: 20.5 <= y <= 22.3 and ((x - 18) / 7.6) ** 2 + ((y - 20) / 7) ** 2 <= 1)]
    if tongue:
        layers.append((PINK, ellipse(18, 26, 4.5, 2.6)))
    return layers


def straight_mouth():
    return [(INK, box(12, 23, 24, 25, 1))]


def small_o():
    return [(INK, ellipse(18, 24.5, 3.3, 4))]


def tear(x, y, size=1.0):
    return [(BLUE, polygon([(x, y - 4 * size), (x - 2.4 * size, y), (x + 2.4 * size, y)])),
            (BLUE, circle(x, y + 0.4 * size, 2.4 * size))]


def cheeks():
    return [((246, 132, 150, 150), ellipse(8.5, 21, 3.2, 2)), ((246, 132, 150, 150), ellipse(27.5, 21, 3.2, 2))]


def brows(angry=True):
    tilt = 2.2 if angry else -2.2
    return [(INK, stroke([(8.5, 9.5 - tilt / 2), (15.5, 9.5 + tilt / 2)], 1.8)),
            (INK, stroke([(20.5, 9.5 + tilt / 2), (27.5, 9.5 - tilt / 2)], 1.8))]


def face(*parts, colour=FACE, edge=FACE_EDGE):
    layers = ball(colour, edge)
    for part in parts:
        layers += part
    return layers


def zz():
    return [(BLUE, stroke([(24, 3), (30, 3), (24, 9), (30, 9)], 1.5))]


PEOPLE = [
    ("1f600", face(dot_eyes(), open_mouth())),
    ("1f603", face(dot_eyes(13.5, 2.7), open_mouth())),
    ("1f604", face(smiling_eyes(), open_mouth())),
    ("1f601", face(smiling_eyes(), [(INK, box(10, 20, 26, 27, 3.5)), (WHITE, box(11, 21, 25, 26, 2.6)),
                                   (INK, box(10.5, 23, 25.5, 24, 0))])),
    ("1f606", face(squint_eyes(), open_mouth())),
    ("1f605", face(smiling_eyes(), open_mouth(), tear(29, 9, 0.9))),
    ("1f602", face(smiling_eyes(), open_mouth(), tear(6.5, 21, 1.1), tear(29.5, 21, 1.1))),
    ("1f642", face(dot_eyes(), smile())),
    ("1f609", face(wink_eyes(), smile())),
    ("1f60a", face(smiling_eyes(), smile(), cheeks())),
    ("1f60d", face(heart_eyes(), open_mouth())),
    ("1f618", face(wink_eyes(), [(INK, stroke([(16, 21.5), (19.5, 23.5), (16, 25.5)], 1.8))],
                   [(RED, heart(27, 25, 3.4))])),
    ("1f61b", face(dot_eyes(), open_mouth(tongue=True))),
    ("1f60e", face(sunglasses(), smile())),
    ("1f610", face(dot_eyes(), straight_mouth())),
    ("1f62e", face(dot_eyes(), small_o())),
    ("1f622", face(dot_eyes(), frown(), tear(25.5, 21.5, 0.9))),
    ("1f620", face(brows(), dot_eyes(16, 2), frown())),
    ("1f621", face(brows(), dot_eyes(16, 2), frown(), colour=(240, 110, 80, 255), edge=(200, 70, 50, 255))),
    ("1f634", face(sleeping_eyes(), small_o(), zz())),
]

# ---- nature --------------------------------------------------------------------------------

NATURE = [
    ("1f332", [(BROWN, box(16, 26, 20, 34, 1)),
               (DARK_GREEN, polygon([(18, 2), (8, 15), (28, 15)])),
               (DARK_GREEN, polygon([(18, 8), (6, 22), (30, 22)])),
               (DARK_GREEN, polygon([(18, 13), (4, 28), (32, 28)]))]),
    ("1f333", [(BROWN, box(15.5, 20, 20.5, 34, 1.5)),
               (GREEN, circle(18, 12, 9)), (GREEN, circle(10, 17, 7)), (GREEN, circle(26, 17, 7)),
               (GREEN, circle(18, 20, 6))]),
    ("1f334", [(BROWN, stroke([(19, 34), (18, 24), (16, 13)], 3)),
               (GREEN, stroke(arc(10, 15, 8, 6, 190, 330, 6), 3.2)),
               (GREEN, stroke(arc(24, 15, 8, 6, 210, 350, 6), 3.2)),
               (GREEN, stroke([(16, 12), (8, 20)], 3)), (GREEN, stroke([(16, 12), (26, 21)], 3))]),
    ("1f335", [(DARK_GREEN, box(14, 5, 22, 34, 4)), (DARK_GREEN, box(6, 12, 11, 22, 2.5)),
               (DARK_GREEN, box(6, 18, 16, 23, 2.5)), (DARK_GREEN, box(25, 9, 30, 19, 2.5)),
               (DARK_GREEN, box(20, 15, 30, 20, 2.5))]),
    ("1f337", [(GREEN, stroke([(18, 34), (18, 18)], 2.4)),
               (GREEN, ellipse(12, 27, 5, 2.5)),
               (PINK, polygon([(10, 6), (14, 11), (18, 4), (22, 11), (26, 6), (26, 15), (18, 21), (10, 15)]))]),
    ("1f33b", [(GREEN, stroke([(18, 34), (18, 24)], 2.4))] +
              [(YELLOW, ellipse(18 + 9 * math.cos(math.radians(a)), 15 + 9 * math.sin(math.radians(a)), 4, 4))
               for a in range(0, 360, 40)] + [(BROWN, circle(18, 15, 6.5))]),
    ("1f340", [(DARK_GREEN, stroke([(18, 18), (22, 34)], 2))] +
              [(GREEN, heart(18 + dx, 18 + dy, 6)) for dx, dy in ((0, -6.5), (-6.5, 0), (6.5, 0), (0, 6.5))]),
    ("2600", [(ORANGE, stroke([(18 + 11 * math.cos(math.radians(a)), 18 + 11 * math.sin(math.radians(a))),
                                (18 + 16 * math.cos(math.radians(a)), 18 + 16 * math.sin(math.radians(a)))], 2.6))
              for a in range(0, 360, 45)] + [(ORANGE, circle(18, 18, 9)), (YELLOW, circle(18, 18, 7.5))]),
    ("1f319", [(YELLOW, lambda x, y: (x - 17) ** 2 + (y - 18) ** 2 <= 14 ** 2 and (x - 24) ** 2 + (y - 13) ** 2 > 12 ** 2)]),
    ("2b50", [(ORANGE, star(18, 19, 17, 7.5)), (YELLOW, star(18, 19, 14.5, 6.2))]),
    ("2601", [(LIGHT_GREY, circle(12, 20, 7)), (LIGHT_GREY, circle(20, 15, 9)), (LIGHT_GREY, circle(27, 21, 6)),
              (LIGHT_GREY, box(6, 20, 32, 27, 3.5)),
              (WHITE, circle(12, 20, 5.8)), (WHITE, circle(20, 15, 7.8)), (WHITE, circle(27, 21, 4.8)),
              (WHITE, box(7.2, 21, 30.8, 25.8, 2.6))]),
    ("1f308", [(colour, half_ring(18, 28, 16.5 - 2.6 * i, 13.9 - 2.6 * i)) for i, colour in
               enumerate((RED, ORANGE, YELLOW, GREEN, BLUE))]),
    ("26a1", [(ORANGE, polygon([(21, 2), (8, 20), (17, 20), (13, 34), (28, 14), (19, 14), (24, 2)])),
              (YELLOW, polygon([(20.5, 4), (10, 18.5), (18.5, 18.5), (15.5, 29.5), (25.5, 15.5), (17, 15.5), (22, 4)]))]),
    ("2744", [(BLUE, stroke([(18 + 15 * math.cos(math.radians(a)), 18 + 15 * math.sin(math.radians(a))),
                             (18 - 15 * math.cos(math.radians(a)), 18 - 15 * math.sin(math.radians(a)))], 2.4))
              for a in (90, 30, 150)] +
             [(BLUE, stroke([(18 + 9 * math.cos(math.radians(a)) + 4 * math.cos(math.radians(a + s)),
                              18 + 9 * math.sin(math.radians(a)) + 4 * math.sin(math.radians(a + s))),
                             (18 + 9 * math.cos(math.radians(a)), 18 + 9 * math.sin(math.radians(a)))], 2))
              for a in range(0, 360, 60) for s in (150, 210)]),
    ("1f431", [(ORANGE, polygon([(5, 3), (15, 10), (6, 17)])), (ORANGE, polygon([(31, 3), (21, 10), (30, 17)])),
               (ORANGE, ellipse(18, 20, 14, 12.5)), (WHITE, ellipse(18, 25, 7, 5)),
               (INK, ellipse(12, 17, 1.8, 2.4)), (INK, ellipse(24, 17, 1.8, 2.4)),
               (PINK, polygon([(16, 22), (20, 22), (18, 24.5)]))]),
    ("1f436", [(BROWN, ellipse(6.5, 15, 4.5, 9)), (BROWN, ellipse(29.5, 15, 4.5, 9)),
               (CREAM, ellipse(18, 18, 12, 14)), (INK, ellipse(13, 15, 1.8, 2.4)), (INK, ellipse(23, 15, 1.8, 2.4)),
               (INK, ellipse(18, 22, 3.2, 2.4)), (INK, stroke([(18, 24), (18, 27), (15, 28.5)], 1.2)),
               (INK, stroke([(18, 27), (21, 28.5)], 1.2))]),
]

# ---- food ----------------------------------------------------------------------------------

FOOD = [
    ("1f354", [(ORANGE, lambda x, y: y <= 16 and ((x - 18) / 15) ** 2 + ((y - 16) / 11) ** 2 <= 1),
               (GREEN, box(2, 15, 34, 19, 2)), (BROWN, box(3, 18, 33, 24, 2.5)), (YELLOW, box(3, 23, 33, 25, 1)),
               (ORANGE, box(3, 25, 33, 31, 3)), (CREAM, circle(12, 10, 0.9)), (CREAM, circle(19, 8, 0.9)),
               (CREAM, circle(24, 11, 0.9))]),
    ("1f355", [(ORANGE, polygon([(18, 34), (3, 6), (33, 6)])), (YELLOW, polygon([(18, 30), (6, 9), (30, 9)])),
               (ORANGE, box(3, 3, 33, 8, 2.5)), (RED, circle(15, 13, 2.6)), (RED, circle(22, 16, 2.6)),
               (RED, circle(17, 22, 2.2))]),
    ("1f34e", [(RED, circle(12.5, 20, 10)), (RED, circle(23.5, 20, 10)), (RED, ellipse(18, 25, 12, 9)),
               (BROWN, stroke([(18, 11), (19, 4)], 2)), (GREEN, ellipse(23, 6, 4.5, 2.2)),
               ((255, 255, 255, 110), ellipse(11, 17, 2.5, 4))]),
    ("1f34c", [(YELLOW, stroke(arc(20, 4, 14, 24, 95, 185, 10), 7)), (BROWN, circle(6.2, 6.5, 1.8)),
               (ORANGE, stroke(arc(20, 4, 14, 24, 110, 160, 6), 1.2))]),
    ("1f347", [(GREEN, ellipse(22, 5, 5, 2.4)), (BROWN, stroke([(18, 3), (18, 8)], 1.6))] +
              [(PURPLE, circle(x, y, 4.6)) for x, y in ((12, 11), (20, 11), (28, 11), (8, 18), (16, 18), (24, 18),
                                                        (12, 25), (20, 25), (16, 31))]),
    ("1f353", [(RED, polygon([(4, 12), (32, 12), (18, 34)])), (RED, circle(11, 14, 7)), (RED, circle(25, 14, 7)),
               (GREEN, star(18, 8, 9, 3.5, 5, 90))] +
              [(CREAM, ellipse(x, y, 0.8, 1.1)) for x, y in ((10, 16), (17, 16), (24, 16), (13, 22), (21, 22), (17, 27))]),
    ("1f349", [(GREEN, lambda x, y: y >= 8 and (x - 18) ** 2 + (y - 8) ** 2 <= 17 ** 2),
               (RED, lambda x, y: y >= 8 and (x - 18) ** 2 + (y - 8) ** 2 <= 14 ** 2)] +
              [(BLACK, ellipse(x, y, 1, 1.5)) for x, y in ((11, 13), (18, 16), (25, 13), (14, 19), (22, 19))]),
    ("1f370", [(CREAM, polygon([(3, 30), (33, 30), (33, 14), (3, 22)])), (WHITE, polygon([(3, 22), (33, 14), (33, 10), (3, 18)])),
               (PINK, box(3, 24, 33, 26, 0.5)), (RED, circle(25, 9, 4))]),
    ("1f369", [(ORANGE, ring(18, 18, 16, 5)), (PINK, ring(18, 17, 14.5, 6))] +
              [(colour, box(x, y, x + 3, y + 1.4, 0.7)) for x, y, colour in
               ((10, 9, YELLOW), (20, 7, BLUE), (26, 15, WHITE), (8, 19, WHITE), (14, 25, BLUE), (23, 24, YELLOW))]),
    ("1f366", [(ORANGE, polygon([(11, 18), (25, 18), (18, 35)])),
               (WHITE, ellipse(18, 16, 9, 4)), (WHITE, ellipse(18, 11, 7, 3.8)), (WHITE, ellipse(18, 6.5, 4.5, 3)),
               (LIGHT_GREY, stroke([(11, 17), (25, 17)], 0.8))]),
    ("2615", [(GREY, stroke(arc(27, 22, 5, 5, -90, 90, 8), 2.5)), (WHITE, box(7, 14, 28, 33, 5)),
              (GREY, ring(18, 14, 10.5, 9.2)), (BROWN, ellipse(17.5, 15.5, 9.5, 2.6)),
              (LIGHT_GREY, stroke([(13, 10), (12, 7), (13, 3)], 1.4)), (LIGHT_GREY, stroke([(20, 10), (19, 7), (20, 3)], 1.4))]),
    ("1f37a", [(LIGHT_GREY, stroke([(27, 13), (32, 14), (32, 25), (27, 26)], 2.6)), (ORANGE, box(6, 10, 28, 34, 3)),
               (YELLOW, box(8, 14, 26, 32, 2)), (WHITE, circle(10, 9, 4.5)), (WHITE, circle(17, 7, 5)),
               (WHITE, circle(24, 9, 4.5)), (WHITE, box(6, 9, 28, 14, 2))]),
    ("1f35a", [(WHITE, circle(10, 16, 6)), (WHITE, circle(18, 12, 7)), (WHITE, circle(26, 16, 6)),
               (BLUE, lambda x, y: y >= 17 and ((x - 18) / 16) ** 2 + ((y - 17) / 15) ** 2 <= 1),
               (WHITE, box(10, 28, 26, 31, 1.2)), (SKY, stroke([(4, 20), (32, 20)], 1.2))]),
]

# ---- celebration ---------------------------------------------------------------------------

CELEBRATION = [
    ("1f389", [(ORANGE, polygon([(4, 33), (12, 11), (26, 25)])), (YELLOW, polygon([(6.5, 29), (10.5, 18), (15, 22.5)])),
               (PINK, stroke(arc(22, 10, 5, 5, 180, 330, 6), 1.8)), (BLUE, stroke([(20, 15), (30, 6)], 1.8)),
               (GREEN, stroke(arc(28, 18, 4, 4, 200, 360, 6), 1.8)), (RED, circle(16, 5, 1.8)),
               (PURPLE, circle(31, 12, 1.6)), (YELLOW, circle(25, 3, 1.6))]),
    ("1f388", [(GREY, stroke([(18, 26), (16, 30), (19, 33), (17, 35)], 1)), (RED, ellipse(18, 13, 11, 12.5)),
               (RED, polygon([(15.5, 24), (20.5, 24), (18, 27.5)])), ((255, 255, 255, 120), ellipse(13.5, 9, 2.5, 4))]),
    ("1f381", [(RED, box(4, 14, 32, 33, 1.5)), (DARK_RED, box(3, 10, 33, 16, 1.5)), (YELLOW, box(16, 10, 20, 33, 0)),
               (YELLOW, stroke([(18, 10), (11, 4), (9, 8), (18, 10)], 2)), (YELLOW, stroke([(18, 10), (25, 4), (27, 8), (18, 10)], 2))]),
    ("1f382", [(PINK, box(4, 22, 32, 33, 2)), (CREAM, box(6, 15, 30, 23, 2)), (WHITE, box(4, 21, 32, 24, 1.5)),
               (BLUE, box(11.5, 8, 13.5, 15, 0.5)), (BLUE, box(17, 8, 19, 15, 0.5)), (BLUE, box(22.5, 8, 24.5, 15, 0.5)),
               (ORANGE, ellipse(12.5, 5.5, 1.4, 2.2)), (ORANGE, ellipse(18, 5.5, 1.4, 2.2)), (ORANGE, ellipse(23.5, 5.5, 1.4, 2.2))]),
    ("1f384", [(BROWN, box(15.5, 29, 20.5, 35, 0.5)),
               (GREEN, polygon([(18, 5), (9, 16), (27, 16)])), (GREEN, polygon([(18, 10), (6, 23), (30, 23)])),
               (GREEN, polygon([(18, 15), (3, 30), (33, 30)])), (YELLOW, star(18, 5, 5, 2.2)),
               (RED, circle(14, 19, 1.6)), (BLUE, circle(22, 24, 1.6)), (RED, circle(11, 27, 1.6)), (YELLOW, circle(25, 28, 1.5))]),
    ("1f380", [(RED, polygon([(18, 16), (4, 8), (4, 24)])), (RED, polygon([(18, 16), (32, 8), (32, 24)])),
               (RED, polygon([(16, 18), (10, 33), (14, 31)])), (RED, polygon([(20, 18), (26, 33), (22, 31)])),
               (DARK_RED, circle(18, 16, 3.5))]),
    ("1f386", [(BLACK, box(0, 0, 36, 36, 5))] +
              [(colour, stroke([(18 + 4 * math.cos(math.radians(a)), 16 + 4 * math.sin(math.radians(a))),
                                (18 + 14 * math.cos(math.radians(a)), 16 + 14 * math.sin(math.radians(a)))], 1.8))
               for a, colour in zip(range(0, 360, 30), (YELLOW, PINK, SKY) * 4)] + [(WHITE, circle(18, 16, 2))]),
    ("2728", [(YELLOW, star(14, 20, 12, 3, 4, 0)), (YELLOW, star(27, 9, 6.5, 1.8, 4, 0)), (YELLOW, star(28, 27, 5, 1.4, 4, 0))]),
    ("1f38a", [(GREY, stroke([(18, 2), (18, 8)], 1.4)), (YELLOW, circle(18, 19, 12)),
               (RED, lambda x, y: (x - 18) ** 2 + (y - 19) ** 2 <= 144 and x < 18 and y < 19)] +
              [(colour, box(x, y, x + 2.4, y + 2.4, 0.4)) for x, y, colour in
               ((4, 30, RED), (10, 33, BLUE), (26, 32, GREEN), (31, 28, PURPLE), (3, 22, BLUE), (32, 18, RED))]),
    ("1f383", [(GREEN, box(16, 3, 20, 10, 1)), (ORANGE, ellipse(11, 21, 9, 12)), (ORANGE, ellipse(25, 21, 9, 12)),
               (ORANGE, ellipse(18, 21, 9, 13)), (INK, polygon([(9, 18), (15, 18), (12, 13)])),
               (INK, polygon([(21, 18), (27, 18), (24, 13)])),
               (INK, polygon([(8, 24), (12, 27), (15, 25), (18, 28), (21, 25), (24, 27), (28, 24), (24, 31), (12, 31)]))]),
    ("1f451", [(ORANGE, polygon([(3, 28), (3, 9), (11, 18), (18, 6), (25, 18), (33, 9), (33, 28)])),
               (YELLOW, polygon([(5, 26), (5, 13), (11, 20.5), (18, 10), (25, 20.5), (31, 13), (31, 26)])),
               (ORANGE, box(3, 27, 33, 32, 1.5)), (RED, circle(18, 22, 2.3)), (BLUE, circle(10, 23, 1.8)),
               (BLUE, circle(26, 23, 1.8))]),
    ("1f48e", [(BLUE, polygon([(3, 13), (10, 5), (26, 5), (33, 13), (18, 33)])),
               (SKY, polygon([(3, 13), (33, 13), (18, 33)])), (WHITE, polygon([(10, 5), (14, 13), (18, 5)])),
               ((255, 255, 255, 140), polygon([(18, 5), (22, 13), (26, 5)]))]),
]

# ---- activity ------------------------------------------------------------------------------

ACTIVITY = [
    ("1f3c0", ball(ORANGE, (200, 100, 30, 255)) +
              [(INK, stroke([(1.5, 18), (34.5, 18)], 1.2)), (INK, stroke([(18, 1.5), (18, 34.5)], 1.2)),
               (INK, stroke(arc(2, 18, 9, 13, -80, 80), 1.2)), (INK, stroke(arc(34, 18, 9, 13, 100, 260), 1.2))]),
    ("26bd", [(BLACK, circle(18, 18, 16.5)), (WHITE, circle(18, 18, 15.3)), (BLACK, star(18, 18, 6, 4.9, 5)),
              (BLACK, star(18, 3.5, 4, 3.3, 5, 90)), (BLACK, star(4.5, 14, 3.8, 3.1, 5, 160)),
              (BLACK, star(31.5, 14, 3.8, 3.1, 5, 20)), (BLACK, star(9.5, 29.5, 3.8, 3.1, 5, 230)),
              (BLACK, star(26.5, 29.5, 3.8, 3.1, 5, -50))]),
    ("1f3be", ball((200, 224, 60, 255), (160, 190, 40, 255)) +
              [(WHITE, stroke(arc(0, 18, 12, 14, -70, 70), 1.8)), (WHITE, stroke(arc(36, 18, 12, 14, 110, 250), 1.8))]),
    ("1f3c8", [(BROWN, ellipse(18, 18, 16.5, 10)), (WHITE, stroke([(11, 18), (25, 18)], 1.3))] +
              [(WHITE, stroke([(x, 15.5), (x, 20.5)], 1.3)) for x in (13, 16, 19, 22)] +
              [(WHITE, stroke([(5, 12.5), (5, 23.5)], 1.5)), (WHITE, stroke([(31, 12.5), (31, 23.5)], 1.5))]),
    ("26be", [(LIGHT_GREY, circle(18, 18, 16.5)), (WHITE, circle(18, 18, 15.3)),
              (RED, stroke(arc(2, 18, 9, 13, -70, 70), 1.4)), (RED, stroke(arc(34, 18, 9, 13, 110, 250), 1.4))]),
    ("1f3b1", ball(BLACK) + [(WHITE, circle(18, 14, 7)), (BLACK, ellipse(18, 11.5, 2.2, 2)),
                             (BLACK, ellipse(18, 16.3, 2.6, 2.4)), (WHITE, ellipse(18, 11.5, 1, 0.9)),
                             (WHITE, ellipse(18, 16.3, 1.3, 1.1))]),
    ("1f3af", [(RED, circle(18, 18, 16.5)), (WHITE, circle(18, 18, 12.5)), (RED, circle(18, 18, 8.5)),
               (WHITE, circle(18, 18, 4.5)), (RED, circle(18, 18, 2)), (BLUE, stroke([(18, 18), (33, 3)], 2)),
               (BLUE, polygon([(30, 2), (35, 1), (34, 6)]))]),
    ("1f3c6", [(ORANGE, stroke(arc(8, 11, 5, 6, 90, 270, 8), 2.4)), (ORANGE, stroke(arc(28, 11, 5, 6, -90, 90, 8), 2.4)),
               (YELLOW, lambda x, y: 3 <= y and ((x - 18) / 11) ** 2 + ((y - 3) / 19) ** 2 <= 1),
               (ORANGE, box(15.5, 20, 20.5, 28, 0)), (BROWN, box(9, 28, 27, 34, 1.5)), (YELLOW, box(13, 30, 23, 32, 0.5))]),
    ("1f3ae", [(GREY, box(2, 9, 34, 27, 8)), (GREY, circle(9, 25, 6)), (GREY, circle(27, 25, 6)),
               (WHITE, box(6.5, 16, 13.5, 18.5, 0.5)), (WHITE, box(8.75, 13.75, 11.25, 20.75, 0.5)),
               (RED, circle(25, 14.5, 2)), (BLUE, circle(29, 18.5, 2)), (GREEN, circle(21, 18.5, 2))]),
    ("1f3b8", [(BROWN, stroke([(20, 17), (31, 4)], 3.4)), (BLACK, box(28.5, 1, 34.5, 6.5, 1.5)),
               (ORANGE, circle(12, 25, 9)), (ORANGE, circle(18.5, 18.5, 6.5)), (BLACK, circle(14, 23, 2.8)),
               (CREAM, stroke([(10, 27), (30, 5)], 0.7)), (BROWN, box(7, 26, 13, 29, 0.6))]),
    ("1f3b5", [(PURPLE, ellipse(10, 28, 5.5, 4)), (PURPLE, ellipse(26, 24, 5.5, 4)),
               (PURPLE, box(13.5, 6, 16, 28, 0)), (PURPLE, box(29.5, 3, 32, 24, 0)),
               (PURPLE, polygon([(13.5, 6), (32, 2), (32, 8), (13.5, 12)]))]),
    ("1f3a8", [(CREAM, lambda x, y: ((x - 18) / 16.5) ** 2 + ((y - 18) / 14) ** 2 <= 1 and (x - 22) ** 2 + (y - 25) ** 2 > 14),
               (BROWN, ring(18, 18, 16.6, 15.4)), (RED, circle(10, 13, 3)), (BLUE, circle(17, 9, 3)),
               (GREEN, circle(25, 11, 3)), (YELLOW, circle(10, 21, 3)), (PURPLE, circle(28, 18, 2.6))]),
]

# ---- travel and places ---------------------------------------------------------------------

def windows(x0, y0, cols, rows, w, h, gap_x, gap_y, colour=SKY):
    return [(colour, box(x0 + c * gap_x, y0 + r * gap_y, x0 + c * gap_x + w, y0 + r * gap_y + h, 0.4))
            for r in range(rows) for c in range(cols)]


def wheels(xs, y, r=3.6):
    return [layer for x in xs for layer in ((BLACK, circle(x, y, r)), (LIGHT_GREY, circle(x, y, r * 0.4)))]


TRAVEL = [
    ("1f3e2", [(GREY, box(6, 3, 30, 34, 1)), (LIGHT_GREY, box(8, 5, 28, 34, 0.5))] +
              windows(10, 7, 4, 5, 3, 3, 4.5, 4.8, BLUE) + [(BROWN, box(15, 29, 21, 34, 0.5))]),
    ("1f3e0", [(RED, polygon([(18, 3), (2, 17), (34, 17)])), (CREAM, box(6, 16, 30, 33, 0.5)),
               (BROWN, box(15, 22, 21, 33, 0.5)), (SKY, box(8.5, 19, 13, 24, 0.4)), (SKY, box(23, 19, 27.5, 24, 0.4)),
               (BROWN, box(25, 6, 29, 13, 0))]),
    ("1f3e5", [(LIGHT_GREY, box(4, 6, 32, 34, 1)), (WHITE, box(6, 8, 30, 34, 0.5)), (RED, box(15.5, 10, 20.5, 23, 0.4)),
               (RED, box(11.5, 14, 24.5, 19, 0.4))] + windows(8, 26, 2, 1, 4, 3.5, 16, 0, BLUE) +
              [(BROWN, box(15, 27, 21, 34, 0.5))]),
    ("1f697", [(RED, box(2, 17, 34, 28, 3.5)), (RED, polygon([(8, 17), (12, 8), (25, 8), (29, 17)])),
               (SKY, polygon([(10.5, 16.5), (13.5, 10), (18, 10), (18, 16.5)])),
               (SKY, polygon([(19.5, 16.5), (19.5, 10), (24, 10), (27, 16.5)])),
               (YELLOW, box(30, 19, 33.5, 22, 1))] + wheels((10, 26), 28)),
    ("1f68c", [(YELLOW, box(2, 6, 34, 29, 3)), (ORANGE, box(2, 20, 34, 23, 0))] + windows(5, 9, 4, 1, 5, 7, 7, 0) +
              [(SKY, box(30, 9, 33, 18, 0.5))] + wheels((9, 27), 29.5)),
    ("2708", [(LIGHT_GREY, polygon([(18, 14), (3, 22), (3, 25), (18, 21)])), (LIGHT_GREY, polygon([(18, 14), (33, 22), (33, 25), (18, 21)])),
              (WHITE, ellipse(18, 17, 3.4, 16)), (GREY, ring(18, 17, 3.5, 2.6)),
              (LIGHT_GREY, polygon([(18, 29), (11, 33), (11, 35), (25, 35), (25, 33)])), (SKY, ellipse(18, 5, 1.6, 2.2))]),
    ("1f680", [(RED, polygon([(4, 32), (6, 22), (14, 22), (14, 30)])), (RED, polygon([(32, 4), (22, 6), (22, 14), (30, 14)])),
               (LIGHT_GREY, polygon([(33, 3), (30, 14), (14, 30), (6, 22), (22, 6)])),
               (BLUE, circle(22.5, 13.5, 3.5)), (WHITE, circle(22.5, 13.5, 2.2)),
               (ORANGE, polygon([(8, 25), (11, 28), (3, 33)])), (YELLOW, polygon([(8.5, 26.5), (9.5, 27.5), (5.5, 30.5)]))]),
    ("1f6b2", [(BLACK, ring(8, 25, 7.5, 6)), (BLACK, ring(28, 25, 7.5, 6)),
               (BLUE, stroke([(8, 25), (15, 13), (25, 13), (28, 25)], 2)), (BLUE, stroke([(15, 13), (18, 25), (25, 13)], 2)),
               (BLUE, stroke([(8, 25), (18, 25)], 2)), (BLACK, stroke([(13, 10), (17, 10)], 2.2)),
               (BLACK, stroke([(25, 13), (24, 8), (27, 8)], 2))]),
    ("26f5", [(BLUE, box(0, 29, 36, 36, 0)), (BROWN, polygon([(5, 25), (31, 25), (27, 31), (9, 31)])),
              (BROWN, box(17, 3, 19, 25, 0)), (WHITE, polygon([(16, 4), (16, 23), (4, 23)])),
              (WHITE, polygon([(20, 7), (20, 23), (31, 23)])), (LIGHT_GREY, stroke([(4, 23), (16, 23)], 0.6))]),
    ("1f5fb", [(SKY, box(0, 0, 36, 36, 5)), (BLUE, polygon([(0, 32), (12, 10), (24, 10), (36, 32)])),
               (WHITE, polygon([(9, 15.5), (12, 10), (24, 10), (27, 15.5), (23, 14), (20, 17), (16, 14), (12, 17)])),
               (GREEN, box(0, 30, 36, 36, 0))]),
]

# ---- objects and symbols -------------------------------------------------------------------

OBJECTS = [
    ("1f1f9", [(BLUE, box(3, 3, 33, 33, 6)), (WHITE, box(9, 8, 27, 12.5, 1)), (WHITE, box(15.7, 8, 20.3, 28, 1))]),
    ("2764", [(RED, heart(18, 19, 12.5)), ((255, 255, 255, 110), ellipse(11, 11, 2.2, 3))]),
    ("1f494", [(RED, lambda x, y: images_heart(x, y) and x < 17.5 + broken(y)),
               (RED, lambda x, y: images_heart(x, y) and x > 19.5 + broken(y))]),
    ("1f4a1", [(YELLOW, circle(18, 14, 11)), (YELLOW, polygon([(11, 20), (25, 20), (22, 26), (14, 26)])),
               (ORANGE, stroke([(15, 22), (15, 16), (18, 19), (21, 16), (21, 22)], 1.2)),
               (GREY, box(13.5, 26, 22.5, 32, 1.5)), (LIGHT_GREY, box(13.5, 28, 22.5, 29, 0)), (GREY, box(16, 32, 20, 34, 1))]),
    ("1f4f1", [(BLACK, box(9, 2, 27, 34, 3.5)), (SKY, box(11, 6, 25, 28, 0.8)), (GREY, circle(18, 31, 1.6)),
               (GREY, box(15.5, 3.5, 20.5, 4.5, 0.5))]),
    ("1f4bb", [(GREY, box(6, 6, 30, 24, 2)), (SKY, box(8, 8, 28, 22, 0.6)),
               (LIGHT_GREY, polygon([(6, 24), (30, 24), (35, 31), (1, 31)])), (GREY, box(14, 28, 22, 29.5, 0.6))]),
    ("1f4c5", [(WHITE, box(4, 6, 32, 33, 2.5)), (RED, box(4, 6, 32, 13, 2.5)),
               (RED, box(4, 10, 32, 13, 0)), (GREY, box(10, 3, 12.5, 9, 1)), (GREY, box(23.5, 3, 26, 9, 1))] +
              windows(8, 16, 5, 3, 2.6, 2.6, 4.4, 5, LIGHT_GREY) + [(RED, box(16.8, 21, 19.4, 23.6, 0.4))]),
    ("1f4ce", [(GREY, stroke([(14, 24), (14, 9), (16, 5), (19, 4), (22, 5), (24, 9), (24, 27), (22, 31), (18, 33),
                              (14, 31), (11, 27), (11, 12)], 2)),
               (GREY, stroke([(19.5, 10), (19.5, 26)], 2))]),
    ("2709", [(WHITE, box(2, 8, 34, 29, 2)),
              (GREY, stroke([(3, 9), (18, 21), (33, 9)], 1.6)), (GREY, stroke([(3, 28), (14, 18)], 1.2)),
              (GREY, stroke([(33, 28), (22, 18)], 1.2))]),
    ("1f514", [(ORANGE, circle(18, 30, 3)), (YELLOW, lambda x, y: 6 <= y <= 28 and abs(x - 18) <= 6 + (y - 6) * 0.45 +
                                              (3 if y > 24 else 0) and not (y < 11 and (x - 18) ** 2 + (y - 11) ** 2 > 36)),
               (ORANGE, box(6, 26, 30, 28.5, 1.2)), (ORANGE, circle(18, 4.5, 2))]),
    ("1f512", [(GREY, ring(18, 14, 9, 6)), (LIGHT_GREY, box(9, 13, 27, 17, 0)), (YELLOW, box(6, 15, 30, 34, 3)),
               (ORANGE, circle(18, 23, 2.6)), (ORANGE, box(17, 23, 19, 29, 0.8))]),
    ("2705", [(GREEN, box(2, 2, 34, 34, 6)), (WHITE, stroke([(9, 18.5), (15.5, 25), (27, 11)], 3.6))]),
    ("274c", [(RED, stroke([(7, 7), (29, 29)], 6)), (RED, stroke([(29, 7), (7, 29)], 6))]),
    ("2753", [(RED, stroke(arc(18, 12, 7.5, 7.5, 180, 400, 12) + [(18, 21), (18, 24)], 4.5)), (RED, circle(18, 31, 2.8))]),
    ("2757", [(RED, polygon([(13.5, 3), (22.5, 3), (20, 24), (16, 24)])), (RED, circle(18, 30.5, 3.2))]),
    ("1f525", [(ORANGE, lambda x, y: flame(x, y, 18, 34, 15, 30)), (YELLOW, lambda x, y: flame(x, y, 18, 34, 8.5, 17))]),
]


def images_heart(x, y):
    return heart(18, 19, 12.5)(x, y)


def broken(y):
    """The crack of the broken heart: a zigzag offset by height."""
    return [0, 3, -3, 2, -2, 1][min(int(y / 6), 5)]


def flame(x, y, cx, base, half_width, height):
    t = (base - y) / height  # 0 at the base, 1 at the tip
    if t < 0 or t > 1:
        return False
    width = half_width * math.sin(math.pi * (t ** 0.7)) * (1.15 - t) if t > 0.25 else half_width * math.sqrt(max(0.0, 1 - ((0.25 - t) / 0.25) ** 2)) * 0.9
    return abs(x - cx - 2.5 * math.sin(t * 3.2)) <= width


CATEGORIES = [PEOPLE, NATURE, FOOD, CELEBRATION, ACTIVITY, TRAVEL, OBJECTS]


def main():
    os.makedirs(images.OUT, exist_ok=True)
    for name in os.listdir(images.OUT):
        if name.endswith(".png"):
            os.remove(os.path.join(images.OUT, name))
    lines = []
    for number, category in enumerate(CATEGORIES, start=1):
        lines.append("[%d]" % number)
        for code, layers in category:
            images.write_png(code + ".png", S, S, layers)
            lines.append(code)
    with open(os.path.join(images.OUT, "emoji.dat"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
