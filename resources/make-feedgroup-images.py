#!/usr/bin/env python3
"""Draws the images of the feed-group dialogs and the chosen-member list with the shapes of image_shapes.py
(the change-photo button of the cover comes from make-profile-images.py).

Run from anywhere: python3 resources/make-feedgroup-images.py
"""
import os

import image_shapes as img

COVER_SKY = (126, 196, 240, 255)
COVER_HILL = (92, 170, 120, 255)
COVER_SUN = (255, 214, 102, 255)
LINE = (219, 219, 219, 255)
MARK = (150, 150, 150, 255)
HOVER = (0, 168, 255, 255)


def offset(shape, dx):
    return lambda x, y: shape(x - dx, y)


def main():
    os.makedirs(img.OUT, exist_ok=True)
    # Default cover of a feed group: a sun over two hills, cut round by the views.
    img.write_png("cover_01.png", 160, 160, [
        (COVER_SKY, img.rounded_box(0, 0, 160, 160, 0)),
        (COVER_SUN, img.circle(110, 52, 20)),
        (COVER_HILL, img.circle(40, 190, 90)),
        ((70, 150, 100, 255), img.circle(140, 200, 85))])
    # Drag handle of an ordering row: three bars, 20 x 20 frames (normal, hovered, selected).
    def bars(dx, colour):
        return [(colour, offset(img.rounded_box(4, y, 16, y + 2, 0.8), dx)) for y in (5, 9, 13)]
    img.write_png("btn_fav_drag.png", 62, 20, bars(0, (190, 190, 190, 255)) + bars(21, MARK) + bars(42, HOVER))
    # Frame of a chosen-member row and of the settings' cache button: 30 x 30 states side by side
    # (normal, hovered at x 31, pressed at x 62), sliced 3 | 1 | 3 or 5 | 1 | 5.
    frame = lambda dx: img.rounded_box(dx + 0.5, 0.5, dx + 29.5, 29.5, 3)
    inner = lambda dx: img.rounded_box(dx + 1.5, 1.5, dx + 28.5, 28.5, 2)
    img.write_png("btn_line_h30.png", 92, 30, [
        (LINE, frame(0)), (img.WHITE, inner(0)), (LINE, frame(31)), (img.WHITE, inner(31)),
        (MARK, frame(62)), ((242, 242, 242, 255), inner(62))])
    # Team header arrows of the settings' group list: open (pointing down) at x 0, closed (pointing
    # right) at x 12, 11 x 10 each.
    img.write_png("icon_open_close.png", 23, 10, [
        (MARK, img.stroke([(2, 3), (5.5, 6.5), (9, 3)], 1.5)),
        (MARK, img.stroke([(16, 1.5), (19.5, 5), (16, 8.5)], 1.5))])
    # Help mark of the permissions page: a grey disc with a white question mark, 12 x 12.
    img.write_png("btn_help.png", 12, 12, [
        (MARK, img.circle(6, 6, 6)),
        (img.WHITE, img.stroke([(4, 4.5), (4.6, 3.1), (6, 2.6), (7.6, 3.2), (8, 4.4), (7.2, 5.6), (6, 6.4), (6, 7.6)], 1.3)),
        (img.WHITE, img.circle(6, 9.6, 0.9))])
    # Backgrounds of the "myself" (green) and "admin" (blue) labels of a member row; sliced 2 | 1 | 1.
    for name, colour in (("bg_label_green.png", (52, 178, 96, 255)), ("bg_label_blue.png", HOVER)):
        img.write_png(name, 6, 14, [(colour, img.rounded_box(0, 0, 6, 14, 1.5))])


if __name__ == "__main__":
    main()
