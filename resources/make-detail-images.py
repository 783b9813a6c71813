#!/usr/bin/env python3
"""Draws the post detail's own images.

Run from anywhere: python3 resources/make-detail-images.py
btn_like_more.png (10 x 30): the "more" mark right of the liker pictures, a grey chevron pointing right,
one picture for every button state.
Uses the shape helpers of make-images.py.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_images", os.path.join(HERE, "make-images.py"))
img = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(img)

GREY = (150, 150, 155, 255)


def main():
    img.write_png("btn_like_more.png", 10, 30, [(GREY, img.stroke([(3, 10), (7, 15), (3, 20)], 1.6))])


if __name__ == "__main__":
    main()
