#!/usr/bin/env python3
"""Draws the post detail's own images.

Run from anywhere: python3 resources/make-detail-images.py
btn_like_more.png (10 x 30): the "more" mark right of the liker pictures, a grey chevron pointing right,
one picture for every button state.
Uses the shapes of image_shapes.py.
"""
import image_shapes as img

GREY = (150, 150, 155, 255)


def main():
    img.write_png("btn_like_more.png", 10, 30, [(GREY, img.stroke([(3, 10), (7, 15), (3, 20)], 1.6))])


if __name__ == "__main__":
    main()
