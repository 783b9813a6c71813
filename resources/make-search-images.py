#!/usr/bin/env python3
"""Draws the images of the search window with the shapes of make-images.py.

Run from anywhere: python3 resources/make-search-images.py
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("make_images", os.path.join(HERE, "make-images.py"))
img = importlib.util.module_from_spec(spec)
spec.loader.exec_module(img)


def main():
    os.makedirs(img.OUT, exist_ok=True)
    # A small grey arrow to the right: before "Goto", and between a post's author and its group.
    img.write_png("img_arrow.png", 10, 10, [
        (img.ARROW_GREY, img.stroke([(1.5, 5), (8, 5)], 1.6)),
        (img.ARROW_GREY, img.stroke([(5, 1.8), (8.3, 5), (5, 8.2)], 1.6))])


if __name__ == "__main__":
    main()
