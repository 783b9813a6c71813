#!/usr/bin/env python3
"""Draws the images of a post's file list and reply rows with the shapes of image_shapes.py.

Run from anywhere: python3 resources/make-postfile-images.py
icon_all_down.png and icon_all_down_cloud.png (16 x 16): the "Save to pc" and "Save to cloud" marks.
btn_reply_edit.png (23 x 11): a pencil at x 0 and a waste bin at x 12, 11 x 11 each.
"""
import os

import image_shapes as img

GREY = (120, 120, 125, 255)
BLUE = (0, 150, 230, 255)


def down_arrow(cx, top, bottom, colour):
    return [(colour, img.stroke([(cx, top), (cx, bottom)], 1.8)),
            (colour, img.stroke([(cx - 3.5, bottom - 3.5), (cx, bottom), (cx + 3.5, bottom - 3.5)], 1.8))]


def main():
    os.makedirs(img.OUT, exist_ok=True)
    # An arrow into a tray.
    img.write_png("icon_all_down.png", 16, 16, down_arrow(8, 1.5, 10, BLUE) + [
        (GREY, img.stroke([(1.5, 10), (1.5, 14.5), (14.5, 14.5), (14.5, 10)], 1.6))])
    # An arrow into a cloud.
    cloud = [(GREY, img.circle(5, 10, 3.6)), (GREY, img.circle(9, 8, 4.4)), (GREY, img.circle(12, 11, 3.2)),
             (GREY, img.rounded_box(2, 10, 14.5, 14.5, 2))]
    img.write_png("icon_all_down_cloud.png", 16, 16, cloud + down_arrow(8.5, 1.0, 11.5, (255, 255, 255, 255)) +
                  down_arrow(8.5, 1.5, 11, BLUE))
    # Pencil, then waste bin.
    pencil = [(GREY, img.stroke([(2, 9), (8.8, 2.2)], 2.6)), (GREY, img.polygon([(0.6, 10.4), (1.2, 8), (3, 9.8)]))]
    bin_ = [(GREY, img.stroke([(12.5, 2.2), (21.5, 2.2)], 1.4)), (GREY, img.stroke([(15.5, 1), (18.5, 1)], 1.4)),
            (GREY, img.polygon([(13.4, 3.4), (20.6, 3.4), (19.8, 10.6), (14.2, 10.6)])),
            ((255, 255, 255, 255), img.stroke([(16, 5), (16, 9)], 0.9)),
            ((255, 255, 255, 255), img.stroke([(18, 5), (18, 9)], 0.9))]
    img.write_png("btn_reply_edit.png", 23, 11, pencil + bin_)


if __name__ == "__main__":
    main()
