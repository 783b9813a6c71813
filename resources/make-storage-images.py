#!/usr/bin/env python3
"""Draws the images of the shared-files browser and the file-type icons of every file list.

Run from anywhere: python3 resources/make-storage-images.py
Uses the shape helpers and the PNG writer of image_shapes.py.
"""
import os

import image_shapes as im

WHITE = (255, 255, 255, 255)
PAPER_EDGE = (196, 200, 206, 255)
FOLD = (222, 226, 232, 255)
GREY = (150, 150, 150, 255)
LIGHT = (236, 236, 236, 255)
TEXT = (75, 75, 75, 255)
ACCENT = (0, 168, 255, 255)
HOVER = (0, 140, 214, 255)
PRESSED = (0, 110, 170, 255)
DISABLED = (190, 190, 190, 255)
STAR = (255, 186, 0, 255)

# Band colour of each kind of file.
KINDS = {
    "archive": (154, 112, 64, 255),
    "image": (40, 170, 110, 255),
    "video": (142, 84, 200, 255),
    "audio": (232, 120, 40, 255),
    "word": (42, 110, 210, 255),
    "sheet": (30, 140, 70, 255),
    "slides": (220, 90, 50, 255),
    "pdf": (210, 40, 40, 255),
    "web": (20, 150, 180, 255),
    "program": (90, 96, 110, 255),
    "text": (120, 128, 140, 255),
    "design": (200, 60, 140, 255),
}

EXTENSIONS = [
    ("7z", "archive"), ("ai", "design"), ("alz", "archive"), ("avi", "video"), ("bmp", "image"),
    ("bz", "archive"), ("bz2", "archive"), ("doc", "word"), ("docx", "word"), ("egg", "archive"),
    ("eps", "design"), ("exe", "program"), ("fla", "design"), ("gif", "image"), ("giff", "image"),
    ("gz", "archive"), ("htm", "web"), ("html", "web"), ("hwp", "word"), ("ico", "image"),
    ("jar", "program"), ("jpeg", "image"), ("jpg", "image"), ("lha", "archive"), ("lzh", "archive"),
    ("mov", "video"), ("mp3", "audio"), ("mp4", "video"), ("pdf", "pdf"), ("png", "image"),
    ("ppt", "slides"), ("pptx", "slides"), ("psd", "design"), ("rar", "archive"), ("rtf", "word"),
    ("swf", "design"), ("tar", "archive"), ("tbz", "archive"), ("tbz2", "archive"), ("tgz", "archive"),
    ("tif", "image"), ("tiff", "image"), ("txt", "text"), ("wma", "audio"), ("wmv", "video"),
    ("xls", "sheet"), ("xlsx", "sheet"), ("zip", "archive"),
]

# A 3 x 5 pixel font for the extension label on the band.
GLYPHS = {
    "a": "010101111101101", "b": "110101110101110", "c": "011100100100011", "d": "110101101101110",
    "e": "111100110100111", "f": "111100110100100", "g": "011100101101011", "h": "101101111101101",
    "i": "111010010010111", "j": "001001001101010", "l": "100100100100111", "m": "101111111101101",
    "o": "010101101101010", "p": "110101110100100", "r": "110101110101101", "s": "011100010001110",
    "t": "111010010010010", "v": "101101101101010", "w": "101101111111101", "x": "101101010101101",
    "z": "111001010100111", "2": "110001010100111", "3": "110001010001110", "4": "101101111001001",
    "7": "111001010010010", "n": "110101101101101", "k": "101101110101101", "u": "101101101101111",
}

ICON = 40


def label_shape(text, cx, top, cell):
    """The label's lit cells as one shape, centred on cx."""
    cells = set()
    width = len(text) * 4 - 1
    for i, ch in enumerate(text):
        bits = GLYPHS[ch]
        for k, bit in enumerate(bits):
            if bit == "1":
                cells.add((i * 4 + k % 3, k // 3))
    left = cx - width * cell / 2.0

    def inside(x, y):
        gx = int((x - left) // cell) if x >= left else -1
        gy = int((y - top) // cell) if y >= top else -1
        return (gx, gy) in cells
    return inside


def paper(extra):
    body = im.polygon([(8, 3), (25, 3), (33, 11), (33, 37), (8, 37)])
    inner = im.polygon([(9, 4), (24.5, 4), (32, 11.5), (32, 36), (9, 36)])
    fold = im.polygon([(25, 3), (25, 11), (33, 11)])
    return [(PAPER_EDGE, body), (WHITE, inner), (FOLD, fold)] + extra


def file_icon(ext, kind):
    colour = KINDS[kind]
    cell = 2 if len(ext) <= 3 else 1.5
    band = im.rounded_box(4, 19, 30, 31, 1.5)
    im.write_png("file_icon/icon_file_%s.png" % ext, ICON, ICON,
                 paper([(colour, band), (WHITE, label_shape(ext, 17, 25 - 2.5 * cell, cell))]))


def folder_icon(name, tab, body):
    im.write_png("file_icon/%s" % name, ICON, ICON,
                 [(tab, im.rounded_box(4, 8, 18, 16, 2)), (body, im.rounded_box(4, 12, 36, 33, 2.5))])


def strip(frames_w, height, shapes_for_state):
    """A four-state skin strip: normal, hover, pressed, disabled, one pixel apart."""
    layers = []
    for i, colour in enumerate((ACCENT, HOVER, PRESSED, DISABLED)):
        ox = i * (frames_w + 1)
        for shape in shapes_for_state:
            layers.append((colour, (lambda s, o: lambda x, y: s(x - o, y))(shape, ox)))
    return layers


def offset(layers, dy):
    return [(c, (lambda s: lambda x, y: s(x, y - dy))(s)) for c, s in layers]


def glyph_open():
    return [im.stroke([(6, 12), (6, 19), (18, 19), (18, 12)], 2), im.stroke([(12, 15), (12, 4)], 2),
            im.stroke([(8, 8), (12, 4), (16, 8)], 2)]


def glyph_download():
    return [im.stroke([(12, 4), (12, 15)], 2), im.stroke([(8, 11), (12, 15), (16, 11)], 2),
            im.stroke([(5, 19), (19, 19)], 2)]


def glyph_cloud():
    cloud = lambda x, y: (im.circle(9, 13, 4.5)(x, y) or im.circle(14, 10.5, 5.5)(x, y)
                          or im.rounded_box(5, 12, 20, 18, 3)(x, y))
    return [cloud]


def glyph_filter():
    return [im.polygon([(4, 5), (20, 5), (14, 12), (14, 19), (10, 17), (10, 12)])]


def glyph_list():
    return [im.rounded_box(4, 5 + 5 * i, 20, 7 + 5 * i, 0.5) for i in range(3)]


def glyph_grid():
    return [im.rounded_box(4 + 9 * (i % 2), 4 + 9 * (i // 2), 11 + 9 * (i % 2), 11 + 9 * (i // 2), 1)
            for i in range(4)]


def button_sheet(name, rows):
    """Rows of 99 x 24 strips, 25 pixels apart."""
    layers = []
    for r, glyphs in enumerate(rows):
        layers += offset(strip(24, 24, glyphs), 25 * r)
    im.write_png(name, 99, 25 * len(rows) - 1, layers)


def tab_sheet():
    """Two rows (group feed, chatting) of four 90 x 30 frames; the first is the chosen look."""
    layers = []
    for row in range(2):
        top = row * 31
        for i in range(4):
            left = i * 91
            chosen = i == 0
            fill = WHITE if chosen else (246, 246, 246, 255)
            edge = ACCENT if chosen else (215, 215, 215, 255)
            layers.append((edge, im.rounded_box(left, top, left + 90, top + 30, 4)))
            layers.append((fill, im.rounded_box(left + 1, top + 1, left + 89, top + 29, 3)))
    im.write_png("btn_tab_file_chat.png", 364, 61, layers)


def person(cx, cy, scale, colour):
    return [(colour, im.circle(cx, cy - 6 * scale, 7 * scale)),
            (colour, lambda x, y: (x - cx) ** 2 / (13 * scale) ** 2 + (y - cy - 14 * scale) ** 2 / (10 * scale) ** 2 <= 1
             and y < cy + 16 * scale)]


def main():
    os.makedirs(os.path.join(im.OUT, "file_icon"), exist_ok=True)
    for ext, kind in EXTENSIONS:
        file_icon(ext, kind)
    folder_icon("icon_file_folder.png", (232, 176, 40, 255), (250, 200, 70, 255))
    folder_icon("icon_file_folder_high.png", (0, 130, 210, 255), (40, 168, 240, 255))
    im.write_png("file_icon/icon_file_etc.png", ICON, ICON,
                 paper([(GREY, im.circle(14, 25, 1.8)), (GREY, im.circle(20, 25, 1.8)), (GREY, im.circle(26, 25, 1.8))]))

    button_sheet("btn_file_menu.png", [glyph_open(), glyph_download(), glyph_cloud()])
    button_sheet("btn_filter_view.png", [glyph_filter(), glyph_list(), glyph_grid()])
    tab_sheet()
    im.write_png("btn_cloud_link.png", 20, 20, [(ACCENT, s) for s in glyph_cloud()])
    directory = [im.rounded_box(10, 9, 18, 13, 1), im.rounded_box(10, 11, 30, 22, 1.5)]
    im.write_png("btn_directory.png", 163, 30, strip(40, 30, directory))
    im.write_png("img_profile_gruop.png", 72, 72,
                 [((200, 214, 228, 255), im.circle(36, 36, 36))]
                 + person(25, 34, 0.8, (150, 170, 190, 255)) + person(47, 34, 0.8, (150, 170, 190, 255))
                 + person(36, 38, 1.0, WHITE))
    star = lambda ox: im.polygon([(ox + 6, 0.5), (ox + 7.6, 4.3), (ox + 11.6, 4.5), (ox + 8.5, 7), (ox + 9.6, 11.2),
                                  (ox + 6, 8.9), (ox + 2.4, 11.2), (ox + 3.5, 7), (ox + 0.4, 4.5), (ox + 4.4, 4.3)])
    im.write_png("btn_fav_list_on_off.png", 25, 12, [(STAR, star(0)), (DISABLED, star(13))])
    im.write_png("img_folder_none.png", 96, 80, [(LIGHT, im.rounded_box(8, 10, 40, 24, 4)),
                                                 (LIGHT, im.rounded_box(8, 18, 88, 72, 5)),
                                                 (WHITE, im.rounded_box(40, 38, 56, 42, 1))])
    im.write_png("AllViewImageIcon.png", 120, 90, [(LIGHT, im.rounded_box(0, 0, 120, 90, 4)),
                                                   ((200, 200, 200, 255), im.polygon([(20, 72), (48, 36), (68, 60), (80, 48), (100, 72)])),
                                                   ((200, 200, 200, 255), im.circle(86, 28, 8))])


if __name__ == "__main__":
    main()
