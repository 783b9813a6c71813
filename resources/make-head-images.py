#!/usr/bin/env python3
"""Draws the head bar's button sheet, the change-view tabs' icons and the menu's "new" mark.

Run from anywhere: python3 resources/make-head-images.py
btn_head_menu.png: seven rows 31 pixels apart (colleagues, conversations, notifications, search,
files, cloud, menu), each four 30 x 30 states side by side (normal, hover, pressed, disabled).
customer/palvex/btn_head_menu_customer.png: the four portal buttons of customer builds (refresh,
mail, approval, notices), laid out like btn_head_menu.png.
btn_chat_menu.png: the colleague and conversation tab icons, 24 x 24, checked at x 0 and unchecked at x 25.
Uses the shapes of image_shapes.py.
"""

import image_shapes as img

WHITE = img.WHITE
HOVER = (255, 255, 255, 46)
PRESSED = (0, 90, 160, 90)
LIGHT = (128, 212, 255, 255)

moved = img.moved


def people(s=1.0):
    return [img.circle(12 * s, 9 * s, 4 * s), img.rounded_box(5 * s, 15 * s, 19 * s, 22 * s, 4 * s),
            img.circle(20 * s, 10 * s, 3 * s), img.rounded_box(19 * s, 15 * s, 25 * s, 21 * s, 3 * s)]


def bubble(s=1.0):
    return [img.rounded_box(4 * s, 5 * s, 24 * s, 19 * s, 5 * s),
            img.polygon([(8 * s, 18 * s), (14 * s, 18 * s), (7 * s, 24 * s)])]


def glyphs():
    """The seven 30 x 30 button glyphs, each a list of shapes."""
    d = 3  # inset of the 24-pixel drawings inside 30 pixels
    bell = [img.rounded_box(9, 8, 21, 20, 5), img.rounded_box(7, 17, 23, 20, 1), img.circle(15, 22, 2.2),
            img.circle(15, 7, 1.6)]
    search = [img.ring(13, 13, 7, 4.6), img.stroke([(18, 18), (23, 23)], 3)]
    folder = [img.rounded_box(6, 9, 14, 13, 1.5), img.rounded_box(6, 11, 24, 22, 2)]
    cloud = [img.circle(12, 17, 5), img.circle(18, 14, 6), img.circle(22, 18, 4), img.rounded_box(8, 17, 25, 22, 2.5)]
    menu = [img.rounded_box(7, 9, 23, 11, 1), img.rounded_box(7, 14, 23, 16, 1), img.rounded_box(7, 19, 23, 21, 1)]
    return [[moved(p, d, d) for p in people()], [moved(p, d, d) for p in bubble()], bell, search, folder, cloud, menu]


def head_sheet():
    state_sheet("btn_head_menu.png", glyphs())


def customer_sheet():
    state_sheet("customer/palvex/btn_head_menu_customer.png", customer_glyphs())


def minus(shape, cut):
    return lambda x, y: shape(x, y) and not cut(x, y)


def customer_glyphs():
    """The four 30 x 30 portal button glyphs: refresh, mail, approval, notices."""
    refresh = [img.ring(15, 15, 8, 5.4), img.polygon([(19, 5), (25, 10), (18, 13)])]
    mail = [minus(img.rounded_box(6, 9, 24, 21, 2), img.stroke([(6.5, 10), (15, 16.5), (23.5, 10)], 1.8))]
    approval = [minus(img.rounded_box(8, 5, 22, 25, 2), img.stroke([(11, 15.5), (14, 19), (19.5, 11)], 2.4))]
    notices = [img.polygon([(7, 12), (12, 12), (21, 6), (21, 24), (12, 18), (7, 18)]), img.rounded_box(22, 13, 25, 17, 1)]
    return [refresh, mail, approval, notices]


def state_sheet(name, rows):
    layers = []
    for row, shapes in enumerate(rows):
        for state in range(4):
            ox, oy = 31 * state, 31 * row
            if state == 1:
                layers.append((HOVER, moved(img.circle(15, 15, 15), ox, oy)))
            elif state == 2:
                layers.append((PRESSED, moved(img.circle(15, 15, 15), ox, oy)))
            colour = (255, 255, 255, 110) if state == 3 else WHITE
            layers += [(colour, moved(s, ox, oy)) for s in shapes]
    img.write_png(name, 123, 31 * (len(rows) - 1) + 30, layers)


def tab_icons():
    layers = []
    for row, maker in enumerate((people, bubble)):
        for col, colour in enumerate((WHITE, LIGHT)):
            layers += [(colour, moved(s, 25 * col, 25 * row)) for s in maker(24 / 28.0)]
    img.write_png("btn_chat_menu.png", 49, 49, layers)


def new_mark():
    img.write_png("menu_new.png", 16, 16, [(img.BADGE_RED, img.circle(8, 8, 5))])


if __name__ == "__main__":
    head_sheet()
    customer_sheet()
    tab_icons()
    new_mark()
