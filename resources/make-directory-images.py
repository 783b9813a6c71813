#!/usr/bin/env python3
"""Draws the images of the directory window and its lists with the shapes of image_shapes.py.

Run from anywhere: python3 resources/make-directory-images.py
"""
import os

import image_shapes as img

GREY = (178, 182, 188, 255)
LIGHT_GREY = (205, 205, 205, 255)
BUBBLE_EDGE = (214, 218, 224, 255)
BUBBLE_FILL = (250, 250, 251, 255)
DEPARTMENT = (120, 160, 205, 255)


def either(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def main():
    os.makedirs(img.OUT, exist_ok=True)
    # The clear button of search boxes (btn_close_circle.png) is the viewers' close button.
    # Call marks of the customer edition's member rows: a handset on a green (free) or grey (busy) disc.
    handset = img.stroke([(5.2, 4.6), (4.6, 7.4), (7.2, 10.8), (10.4, 11.4)], 2.0)
    os.makedirs(os.path.join(img.OUT, "customer", "palvex"), exist_ok=True)
    for name, colour in (("icon_call_on.png", img.ONLINE), ("icon_call_off.png", GREY)):
        img.write_png("customer/palvex/" + name, 16, 16, [(colour, img.circle(8, 8, 7.5)), (img.WHITE, handset)])
    # Magnifier of an empty search box.
    img.write_png("icon_search.png", 14, 14, [
        (img.ARROW_GREY, img.ring(5.8, 5.8, 5.2, 3.8)),
        (img.ARROW_GREY, img.stroke([(9.4, 9.4), (13, 13)], 2))])
    # A department in a list: white blocks of an office on a blue disc, clipped round by the views.
    windows = [img.rounded_box(x, y, x + 3, y + 3, 0.3) for x in (13.5, 18.5, 23.5) for y in (14, 19, 24)]
    img.write_png("img_department.png", 40, 40, [
        (DEPARTMENT, img.rounded_box(0, 0, 40, 40, 0)),
        (img.WHITE, img.rounded_box(11, 11, 29, 31, 1.5)),
        (DEPARTMENT, either(*windows))])
    # Outline around a team's name; sliced with caps of 10.
    img.write_png("team_label_gray.png", 30, 18, [
        (LIGHT_GREY, minus(img.rounded_box(0.5, 0.5, 29.5, 17.5, 6), img.rounded_box(1.5, 1.5, 28.5, 16.5, 5)))])
    # Speech bubble of a status message: a left cap of 25 with the tail, one middle column, a right cap of 20.
    bubble = either(img.rounded_box(8, 1, 45, 39, 9), img.polygon([(1, 12), (9, 8), (9, 18)]))
    inner = either(img.rounded_box(9, 2, 44, 38, 8), img.polygon([(2.8, 12), (10, 9.2), (10, 16.8)]))
    img.write_png("bg_state.png", 46, 40, [(BUBBLE_EDGE, bubble), (BUBBLE_FILL, inner)])
    os.replace(os.path.join(img.OUT, "bg_state.png"), os.path.join(img.OUT, "bg_state"))


if __name__ == "__main__":
    main()
