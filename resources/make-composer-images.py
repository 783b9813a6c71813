#!/usr/bin/env python3
"""Draws the post composer's tool sprites and the attachment strip's dividers.

Run from anywhere: python3 resources/make-composer-images.py
btn_html_editor.png (163 x 139): at y 0 the colour button, four 40 x 24 states (normal, hover,
pressed, disabled) one pixel apart; at y 25, 50 and 75 the bold, underline and strike-out toggles,
unchecked at x 0 and checked at x 25 (24 x 24); at y 100 the ten 14 x 14 colour swatches at x 15 n;
at y 115 the emoji button in four 40 x 24 states.
btn_file_capture.png (139 x 104): the file, cloud and screen-capture buttons in rows 35 pixels apart,
each four 34 x 34 states one pixel apart.
divider_on.png and divider_off.png (24 x 7): the strip's marks while the attachments are hidden
(pointing up: open them) and shown (pointing down: fold them).
Uses the shapes of image_shapes.py.
"""
import os
import struct
import zlib

import image_shapes as img

GREY = (120, 120, 125, 255)
LIGHT_GREY = (190, 190, 195, 255)
BLUE = (0, 168, 255, 255)
BORDER = (205, 205, 210, 255)
STATES = [((255, 255, 255, 255), GREY), ((232, 246, 255, 255), BLUE), ((210, 236, 252, 255), BLUE),
          ((245, 245, 245, 255), LIGHT_GREY)]
SWATCHES = [(0, 0, 0), (146, 146, 146), (255, 0, 0), (255, 192, 0), (255, 255, 0), (146, 208, 80),
            (0, 176, 80), (0, 176, 240), (0, 112, 192), (112, 48, 160)]


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [bytearray(width * 4) for _ in range(height)]

    def paint(self, x, y, width, height, layers):
        for dy, row in enumerate(img.render(width, height, layers)):
            self.rows[y + dy][x * 4:(x + width) * 4] = row

    def write(self, name):
        raw = b"".join(b"\0" + bytes(row) for row in self.rows)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(img.OUT, name), "wb") as f:
            f.write(png)


def button_face(width, height, fill):
    return [(BORDER, img.rounded_box(0.5, 0.5, width - 0.5, height - 0.5, 3)),
            (fill, img.rounded_box(1.5, 1.5, width - 1.5, height - 1.5, 2))]


def colour_glyph(ink):
    # A letter A over a bar, with the drop-down arrow at the right.
    return [(ink, img.stroke([(7, 17), (12, 5), (17, 17)], 2)), (ink, img.stroke([(9, 13), (15, 13)], 1.6)),
            (ink, img.polygon([(28, 10), (35, 10), (31.5, 14)]))]


def bold_glyph(ink):
    return [(ink, img.stroke([(9, 6), (9, 18), (14, 18), (16, 16), (16, 14), (14, 12), (9, 12)], 2.4)),
            (ink, img.stroke([(9, 6), (13, 6), (15, 8), (13, 12)], 2.4))]


def underline_glyph(ink):
    return [(ink, img.stroke([(8, 5), (8, 13), (10, 16), (14, 16), (16, 13), (16, 5)], 1.8)),
            (ink, img.stroke([(7, 19.5), (17, 19.5)], 1.4))]


def strike_glyph(ink):
    return [(ink, img.stroke([(16, 7), (13, 5.5), (10, 5.5), (8, 7.5), (9, 10), (15, 13), (16, 16), (14, 18.5),
                              (10, 18.5), (7.5, 17)], 1.8)),
            (ink, img.stroke([(5, 12), (19, 12)], 1.3))]


def emoji_glyph(ink):
    return [(ink, img.ring(14, 12, 7, 5.6)), (ink, img.circle(11.5, 10, 1.1)), (ink, img.circle(16.5, 10, 1.1)),
            (ink, img.stroke([(10.5, 13.5), (12.5, 15.5), (15.5, 15.5), (17.5, 13.5)], 1.3)),
            (ink, img.polygon([(28, 10), (35, 10), (31.5, 14)]))]


def clip_glyph(ink):
    return [(ink, img.stroke([(20, 11), (12, 19), (12, 22), (15, 24), (24, 15), (24, 11), (21, 9), (17, 9),
                              (9, 17)], 1.8))]


def cloud_glyph(ink):
    return [(ink, img.circle(13, 18, 5)), (ink, img.circle(19, 15, 6)), (ink, img.circle(24, 19, 4)),
            (ink, img.rounded_box(9, 18, 27, 23, 2.5))]


def capture_glyph(ink):
    return [(ink, img.stroke([(9, 13), (9, 9), (13, 9)], 1.8)), (ink, img.stroke([(21, 9), (25, 9), (25, 13)], 1.8)),
            (ink, img.stroke([(25, 21), (25, 25), (21, 25)], 1.8)), (ink, img.stroke([(13, 25), (9, 25), (9, 21)], 1.8)),
            (ink, img.circle(17, 17, 3))]


def editor_sprite():
    canvas = Canvas(163, 139)
    for n, (fill, ink) in enumerate(STATES):
        canvas.paint(41 * n, 0, 40, 24, button_face(40, 24, fill) + colour_glyph(ink))
        canvas.paint(41 * n, 115, 40, 24, button_face(40, 24, fill) + emoji_glyph(ink))
    for y, glyph in ((25, bold_glyph), (50, underline_glyph), (75, strike_glyph)):
        canvas.paint(0, y, 24, 24, button_face(24, 24, (255, 255, 255, 255)) + glyph(GREY))
        canvas.paint(25, y, 24, 24, button_face(24, 24, (210, 236, 252, 255)) + glyph(BLUE))
    for n, (r, g, b) in enumerate(SWATCHES):
        canvas.paint(15 * n, 100, 14, 14, [((160, 160, 160, 255), img.rounded_box(0, 0, 14, 14, 1)),
                                           ((r, g, b, 255), img.rounded_box(1, 1, 13, 13, 0.5))])
    canvas.write("btn_html_editor.png")


def attach_sprite():
    canvas = Canvas(139, 104)
    faces = [(0, 0, 0, 0), (0, 0, 0, 18), (0, 0, 0, 36), (0, 0, 0, 0)]
    for row, glyph in enumerate((clip_glyph, cloud_glyph, capture_glyph)):
        for n, ((_, ink), face) in enumerate(zip(STATES, faces)):
            layers = [(face, img.rounded_box(1, 1, 33, 33, 6))] + glyph(ink)
            canvas.paint(35 * n, 35 * row, 34, 34, layers)
    canvas.write("btn_file_capture.png")


def dividers():
    for name, points in (("divider_on.png", [(7, 5), (12, 2), (17, 5)]),
                         ("divider_off.png", [(7, 2), (12, 5), (17, 2)])):
        canvas = Canvas(24, 7)
        canvas.paint(0, 0, 24, 7, [(GREY, img.stroke(points, 1.4))])
        canvas.write(name)


if __name__ == "__main__":
    editor_sprite()
    attach_sprite()
    dividers()
