#!/usr/bin/env python3
"""Draws the room list's own images.

Run from anywhere: python3 resources/make-chat-images.py
icon_empty_chat.png: the empty room list's picture, two speech bubbles, 64 x 64.
icon_chat_list_alarm.png: the "notifications off" mark beside a room title, a struck bell, 12 x 12.
bg_chat_list_member.png: the member-count badge behind a group room's number, a person glyph in
the 18-pixel left cap, a 1-pixel middle and an 8-pixel right cap on a light blue pill, 27 x 16.
Uses the shape helpers of make-images.py.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_images", os.path.join(HERE, "make-images.py"))
img = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(img)

GREY = (200, 205, 212, 255)
DARK = (150, 156, 165, 255)
BLUE = (0, 168, 255, 255)
PALE = (225, 244, 255, 255)


def minus(shape, cut):
    return lambda x, y: shape(x, y) and not cut(x, y)


def empty_chat():
    back = [img.rounded_box(6, 8, 40, 32, 8), img.polygon([(12, 30), (20, 30), (10, 40)])]
    front = [img.rounded_box(24, 24, 58, 48, 8), img.polygon([(44, 46), (52, 46), (54, 56)])]
    dots = [img.circle(33 + 8 * i, 36, 2.2) for i in range(3)]
    layers = [(GREY, s) for s in back] + [(DARK, s) for s in front] + [((255, 255, 255, 255), d) for d in dots]
    img.write_png("icon_empty_chat.png", 64, 64, layers)


def alarm_off():
    bell = [img.rounded_box(3, 2.5, 9, 8.5, 2.6), img.rounded_box(2, 7, 10, 8.8, 0.6), img.circle(6, 10, 1.1)]
    slash = img.stroke([(1.5, 1.5), (10.5, 10.5)], 1.3)
    gap = img.stroke([(1.5, 1.5), (10.5, 10.5)], 2.8)
    layers = [(DARK, minus(s, gap)) for s in bell] + [(DARK, slash)]
    img.write_png("icon_chat_list_alarm.png", 12, 12, layers)


def member_badge():
    pill = img.rounded_box(0, 0, 26.9, 15.9, 7.9)
    person = [img.circle(9, 5.5, 2.6), img.rounded_box(4.5, 9, 13.5, 13, 2.2)]
    img.write_png("bg_chat_list_member.png", 27, 16, [(PALE, pill)] + [(BLUE, s) for s in person])


if __name__ == "__main__":
    empty_chat()
    alarm_off()
    member_badge()
