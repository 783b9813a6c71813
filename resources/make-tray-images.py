#!/usr/bin/env python3
"""Draws the six pictures of the tray icon at 16 and 32 pixels (the 32-pixel ones as @2x).

Run from anywhere: python3 resources/make-tray-images.py
Uses the shapes of image_shapes.py.
"""
import os

import image_shapes as img

BLUE = (0, 160, 246, 255)
GREY = (150, 156, 164, 255)
WHITE = img.WHITE
CLOCK = img.AWAY
NEWS = img.BADGE_RED
LOCK_BODY = (70, 80, 96, 255)


def mark(colour):
    """The product mark: three linked members on a rounded square."""
    return [(colour, img.rounded_box(1, 1, 31, 31, 7)),
            (WHITE, img.stroke([(10, 21), (16, 10), (22, 21), (10, 21)], 2.4)),
            (WHITE, img.circle(16, 10, 4.2)), (WHITE, img.circle(10, 21, 4.2)), (WHITE, img.circle(22, 21, 4.2))]


def clock_badge():
    return [(WHITE, img.circle(24, 24, 8)), (CLOCK, img.circle(24, 24, 6.5)),
            (WHITE, img.stroke([(24, 19.5), (24, 24), (27.5, 26)], 1.8))]


def news_badge():
    return [(WHITE, img.circle(24, 8, 8)), (NEWS, img.circle(24, 8, 6.5)),
            (WHITE, img.stroke([(21.5, 11.5), (21.5, 4.5), (26.5, 11.5), (26.5, 4.5)], 1.7))]


def padlock():
    return [(LOCK_BODY, img.ring(16, 12, 8, 5)),
            (BLUE, img.rounded_box(5, 13, 27, 30, 4)),
            (WHITE, img.circle(16, 20, 2.8)), (WHITE, img.rounded_box(14.8, 20, 17.2, 25.5, 1))]


PICTURES = {
    "tray_signed_out": mark(GREY),
    "tray_active": mark(BLUE),
    "tray_away": mark(BLUE) + clock_badge(),
    "tray_active_news": mark(BLUE) + news_badge(),
    "tray_away_news": mark(BLUE) + clock_badge() + news_badge(),
    "tray_locked": padlock(),
}


def main():
    os.makedirs(os.path.join(img.OUT, "tray"), exist_ok=True)
    for name, layers in PICTURES.items():
        img.write_png("tray/%s@2x.png" % name, 32, 32, layers)
        small = [(colour, (lambda s: lambda x, y: s(x * 2, y * 2))(shape)) for colour, shape in layers]
        img.write_png("tray/%s.png" % name, 16, 16, small)


if __name__ == "__main__":
    main()
