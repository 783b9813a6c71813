#!/usr/bin/env python3
"""Draws the room side menu's images.

Run from anywhere: python3 resources/make-roommenu-images.py
btn_chat_room_menu.png: the side menu's square buttons, 30 x 30 cells 31 pixels apart: shared files
(a folder), alert on (a bell), alert off (a struck bell), rename (a pencil), grey on transparent.
btn_chat_invitation.png: the invite button, 40 x 40 cells 41 pixels apart: a person with a plus in
a ring, normal (grey) and hover (blue).
Uses the shapes of image_shapes.py.
"""
import image_shapes as img

GREY = (110, 118, 130, 255)
BLUE = (0, 168, 255, 255)
WHITE = (255, 255, 255, 255)


def minus(shape, cut):
    return lambda x, y: shape(x, y) and not cut(x, y)


def menu_buttons():
    folder = [img.rounded_box(4, 7, 13, 11, 1.5), img.rounded_box(4, 9, 26, 24, 2)]
    bell = [img.rounded_box(9, 6, 21, 20, 5.5), img.rounded_box(6, 18, 24, 21, 1.2), img.circle(15, 24, 2.2)]
    slash = img.stroke([(5, 5), (25, 25)], 2.2)
    gap = img.stroke([(5, 5), (25, 25)], 5)
    pencil = [img.stroke([(8, 22), (21, 9)], 4.5), img.polygon([(5.5, 25), (6.5, 20), (10.5, 24)])]
    layers = [(GREY, s) for s in folder]
    layers += [(BLUE, img.moved(s, 31, 0)) for s in bell]
    layers += [(GREY, img.moved(minus(s, gap), 62, 0)) for s in bell] + [(GREY, img.moved(slash, 62, 0))]
    layers += [(GREY, img.moved(s, 93, 0)) for s in pencil]
    img.write_png("btn_chat_room_menu.png", 123, 30, layers)


def invitation():
    layers = []
    for cell, colour in enumerate((GREY, BLUE)):
        ox = 41 * cell
        person = [img.circle(17, 14, 5), img.rounded_box(8, 21, 26, 31, 5)]
        plus = [img.rounded_box(27, 23, 37, 25.5, 1), img.rounded_box(30.7, 19, 33.3, 29.5, 1)]
        layers.append((colour, img.moved(img.ring(20, 20, 19.5, 18), ox, 0)))
        layers += [(colour, img.moved(s, ox, 0)) for s in person + plus]
    img.write_png("btn_chat_invitation.png", 81, 40, layers)


if __name__ == "__main__":
    menu_buttons()
    invitation()
