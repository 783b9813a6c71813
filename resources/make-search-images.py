#!/usr/bin/env python3
"""Draws the images of the search window with the shapes of image_shapes.py.

Run from anywhere: python3 resources/make-search-images.py
"""
import os

import image_shapes as img


def main():
    os.makedirs(img.OUT, exist_ok=True)
    # A small grey arrow to the right: before "Goto", and between a post's author and its group.
    img.write_png("img_arrow.png", 10, 10, [
        (img.ARROW_GREY, img.stroke([(1.5, 5), (8, 5)], 1.6)),
        (img.ARROW_GREY, img.stroke([(5, 1.8), (8.3, 5), (5, 8.2)], 1.6))])


if __name__ == "__main__":
    main()
