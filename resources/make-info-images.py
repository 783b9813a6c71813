#!/usr/bin/env python3
"""Draws the program-info picture of the version dialog, once directly in the image folder and
once per edition folder, with the shapes and PNG writer of image_shapes.py.

Run from anywhere: python3 resources/make-info-images.py
"""
import os

import image_shapes as images

WIDTH, HEIGHT = 320, 240
# Edition folders below image/ that carry their own picture.
EDITION_FOLDERS = ["customer/palvex"]


def gradient_band(y0, y1, top, bottom):
    """A horizontal band whose colour runs from top to bottom, as one layer per pixel row."""
    layers = []
    for y in range(y0, y1):
        t = (y - y0) / max(1, y1 - y0 - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
        layers.append((colour, lambda x, yy, row=y: row <= yy < row + 1))
    return layers


def product_mark(cx, cy):
    """A speech bubble holding three dots: the product's mark."""
    bubble = images.rounded_box(cx - 34, cy - 24, cx + 34, cy + 20, 14)
    tail = images.polygon([(cx - 14, cy + 18), (cx - 24, cy + 34), (cx - 2, cy + 19)])
    dots = [images.circle(cx + dx, cy - 2, 5) for dx in (-16, 0, 16)]
    white = (255, 255, 255, 255)
    accent = (40, 132, 230, 255)
    return [(white, bubble), (white, tail)] + [(accent, d) for d in dots]


def info_picture(path):
    layers = gradient_band(0, HEIGHT, (58, 112, 186), (24, 62, 120))
    layers += [((255, 255, 255, 40), images.circle(280, 30, 90)),
               ((255, 255, 255, 24), images.circle(30, 230, 70))]
    layers += product_mark(160, 92)
    # A thin rule above the version band.
    layers.append(((255, 255, 255, 120), images.rounded_box(110, 146, 210, 147.2, 0.5)))
    images.write_png(path, WIDTH, HEIGHT, layers)


def main():
    os.makedirs(images.OUT, exist_ok=True)
    info_picture("bg_program_info.png")
    for folder in EDITION_FOLDERS:
        os.makedirs(os.path.join(images.OUT, folder), exist_ok=True)
        info_picture(os.path.join(folder, "bg_program_info.png"))


if __name__ == "__main__":
    main()
