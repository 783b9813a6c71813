#!/usr/bin/env python3
"""Draws the images of the picture viewers, the crop dialog and the chat message list.

Run from anywhere: python3 resources/make-viewer-images.py
Uses the shape helpers and the PNG writer of image_shapes.py.
"""
import os
import struct
import zlib

import image_shapes as im

WHITE = (255, 255, 255, 255)
DARK = (40, 40, 44, 255)
DARK_HOVER = (70, 70, 78, 255)
DARK_PRESS = (20, 20, 22, 255)
DARK_OFF = (60, 60, 64, 150)
EDGE = (120, 120, 128, 255)
ACCENT = (0, 168, 255, 255)
GREY = (150, 150, 150, 255)
LIGHT = (230, 230, 230, 255)
RED = (226, 72, 60, 255)


def write_rows(name, width, height, rows):
    raw = b"".join(b"\0" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(im.OUT, name), "wb") as f:
        f.write(png)


def blank_rows(width, height):
    return [bytearray(width * 4) for _ in range(height)]


def paste(rows, x, y, tile):
    for dy, row in enumerate(tile):
        rows[y + dy][x * 4:x * 4 + len(row)] = row


def arrow(w, h, left):
    cx, cy = w / 2, h / 2
    d = -1 if left else 1
    return im.stroke([(cx - d * 3, cy - 6), (cx + d * 3, cy), (cx - d * 3, cy + 6)], 2.2)


def folder_glyph(w, h):
    return lambda x, y: (im.rounded_box(w / 2 - 8, h / 2 - 5, w / 2 + 8, h / 2 + 6, 1.5)(x, y)
                         or im.rounded_box(w / 2 - 8, h / 2 - 8, w / 2 - 1, h / 2 - 3, 1.5)(x, y))


def button_frames(width, glyph=None):
    """Four frames (normal, hover, pressed, disabled) of a dark rounded button, one pixel apart."""
    frames = []
    for fill in (DARK, DARK_HOVER, DARK_PRESS, DARK_OFF):
        layers = [(fill, im.rounded_box(0.5, 0.5, width - 0.5, 29.5, 4))]
        if glyph:
            layers.append(((255, 255, 255, 255 if fill != DARK_OFF else 110), glyph(width, 30)))
        frames.append(im.render(width, 30, layers))
    strip = blank_rows(width * 4 + 3, 30)
    for i, frame in enumerate(frames):
        paste(strip, i * (width + 1), 0, frame)
    return strip


def viewer_strip():
    rows_spec = [(30, lambda w, h: arrow(w, h, True)), (30, lambda w, h: arrow(w, h, False)), (100, None),
                 (100, None), (122, None), (139, None), (30, folder_glyph)]
    width = 559
    strip = blank_rows(width, 31 * len(rows_spec) - 1)
    for i, (w, glyph) in enumerate(rows_spec):
        paste(strip, 0, i * 31, button_frames(w, glyph))
    write_rows("btn_img_view.png", width, len(strip), strip)


def bubble(name, fill, edge, tail_right):
    w, h = 44, 32
    left, right = (0.5, w - 5.5) if tail_right else (5.5, w - 0.5)
    body = im.rounded_box(left, 0.5, right, h - 0.5, 9)
    tail = (im.polygon([(w - 6, 6), (w - 0.5, 3), (w - 6, 13)]) if tail_right
            else im.polygon([(6, 6), (0.5, 3), (6, 13)]))
    outline = lambda x, y: body(x, y) or tail(x, y)
    inner_body = im.rounded_box(left + 1, 1.5, right - 1, h - 1.5, 8)
    inner_tail = (im.polygon([(w - 7, 7), (w - 2.5, 4.5), (w - 7, 11.5)]) if tail_right
                  else im.polygon([(7, 7), (2.5, 4.5), (7, 11.5)]))
    inner = lambda x, y: inner_body(x, y) or inner_tail(x, y)
    im.write_png(name, w, h, [(edge, outline), (fill, inner)])


def main():
    os.makedirs(im.OUT, exist_ok=True)
    viewer_strip()
    im.write_png("loading.png", 64, 64, [(LIGHT, im.ring(32, 32, 28, 20)),
                                         (ACCENT, lambda x, y: im.ring(32, 32, 28, 20)(x, y) and x > 32 and y < 32)])
    im.write_png("file_none.png", 96, 96, [(GREY, im.rounded_box(20, 8, 76, 88, 5)),
                                           (WHITE, im.rounded_box(24, 12, 72, 84, 3)),
                                           (RED, im.stroke([(34, 38), (62, 66)], 5)),
                                           (RED, im.stroke([(62, 38), (34, 66)], 5))])
    im.write_png("img_none.png", 160, 120, [(LIGHT, im.rounded_box(0, 0, 160, 120, 8)),
                                            (GREY, im.polygon([(30, 96), (66, 48), (92, 80), (108, 64), (132, 96)])),
                                            (GREY, im.circle(118, 34, 10))])
    im.write_png("crop_bg.png", 16, 16, [((204, 204, 204, 255), lambda x, y: True),
                                         ((244, 244, 244, 255), lambda x, y: (x < 8) != (y < 8))])
    im.write_png("PrevIcon.png", 12, 12, [((101, 109, 122, 255), im.stroke([(2.5, 8), (6, 4), (9.5, 8)], 1.6))])
    bubble("bg_chat_blue.png", (214, 238, 255, 255), (188, 226, 252, 255), True)
    bubble("bg_chat_white.png", WHITE, (222, 222, 222, 255), False)
    page = lambda inset: im.polygon([(6 + inset, 2 + inset), (22 - inset, 2 + inset), (30 - inset, 10 + inset),
                                     (30 - inset, 34 - inset), (6 + inset, 34 - inset)])
    im.write_png("icon_chat_file.png", 36, 36, [(ACCENT, page(0)), (WHITE, im.stroke([(11, 18), (25, 18)], 2)),
                                                (WHITE, im.stroke([(11, 24), (25, 24)], 2))])
    im.write_png("icon_chat_file_error.png", 36, 36, [(GREY, page(0)), (WHITE, im.stroke([(12, 14), (24, 28)], 2.5)),
                                                      (WHITE, im.stroke([(24, 14), (12, 28)], 2.5))])
    im.write_png("btn_close_circle.png", 16, 16, [(GREY, im.circle(8, 8, 7.5)),
                                                  (WHITE, im.stroke([(5, 5), (11, 11)], 1.6)),
                                                  (WHITE, im.stroke([(11, 5), (5, 11)], 1.6))])
    im.write_png("icon_chat_loading.png", 16, 16, [(LIGHT, im.ring(8, 8, 7, 4.5)),
                                                   (ACCENT, lambda x, y: im.ring(8, 8, 7, 4.5)(x, y) and x > 8)])
    im.write_png("icon_error.png", 16, 16, [(RED, im.circle(8, 8, 7.5)), (WHITE, im.stroke([(8, 4), (8, 9)], 2)),
                                            (WHITE, im.circle(8, 12, 1.2))])


if __name__ == "__main__":
    main()
