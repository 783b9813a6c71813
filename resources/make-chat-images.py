#!/usr/bin/env python3
"""Draws the room list's own images.

Run from anywhere: python3 resources/make-chat-images.py
icon_empty_chat.png: the empty room list's picture, two speech bubbles, 64 x 64.
icon_chat_list_alarm.png: the "notifications off" mark beside a room title, a struck bell, 12 x 12.
bg_chat_list_member.png: the member-count badge behind a group room's number, a person glyph in
the 18-pixel left cap, a 1-pixel middle and an 8-pixel right cap on a light blue pill, 27 x 16.
btn_chat_room.png: the chat window's title buttons (search, menu, shared files), rows 31 pixels
apart, each four 30 x 30 states side by side (normal, hover, pressed, disabled), white on the blue bar.
btn_okay.png: the send button, four 80 x 60 states side by side with 1-pixel gaps.
divider_w.png: the grip drawn on the chat window's splitter handle, 24 x 3.
Uses the shapes of image_shapes.py.
"""

import image_shapes as img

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


WHITE = (255, 255, 255, 255)
HOVER = (255, 255, 255, 46)
PRESSED = (0, 90, 160, 90)


def title_buttons():
    search = [img.ring(13, 13, 7, 4.6), img.stroke([(18, 18), (23, 23)], 3)]
    menu = [img.rounded_box(7, 9, 23, 11, 1), img.rounded_box(7, 14, 23, 16, 1), img.rounded_box(7, 19, 23, 21, 1)]
    folder = [img.rounded_box(6, 9, 14, 13, 1.5), img.rounded_box(6, 11, 24, 22, 2)]
    layers = []
    for row, shapes in enumerate((search, menu, folder)):
        for state in range(4):
            ox, oy = 31 * state, 31 * row
            if state == 1:
                layers.append((HOVER, img.moved(img.circle(15, 15, 15), ox, oy)))
            elif state == 2:
                layers.append((PRESSED, img.moved(img.circle(15, 15, 15), ox, oy)))
            colour = (255, 255, 255, 110) if state == 3 else WHITE
            layers += [(colour, img.moved(sh, ox, oy)) for sh in shapes]
    img.write_png("btn_chat_room.png", 123, 92, layers)


def send_button():
    colours = [(0, 168, 255, 255), (30, 184, 255, 255), (0, 140, 220, 255), (200, 205, 212, 255)]
    layers = [(c, img.rounded_box(81 * i + 4, 6, 81 * i + 76, 54, 4)) for i, c in enumerate(colours)]
    img.write_png("btn_okay.png", 323, 60, layers)


def divider():
    img.write_png("divider_w.png", 24, 3, [((205, 205, 205, 255), img.rounded_box(0, 0.5, 23.9, 2.5, 1))])


if __name__ == "__main__":
    title_buttons()
    send_button()
    divider()
    empty_chat()
    alarm_off()
    member_badge()
