#!/usr/bin/env python3
"""Draws the images of the profile card, the profile editors and the team-profile list.

Run from anywhere: python3 resources/make-profile-images.py
btn_profile.png: three rows 31 pixels apart (edit, one-to-one talk, personal page), each four 30 x 30
states side by side with one-pixel gaps (normal, hover, pressed, disabled).
btn_change_photo.png: the camera button over a picture, normal, hover and pressed at x 0, 31, 62.
btn_emoticon.png: four 16 x 16 states. (The delete mark at a picture's corner is the popups'
btn_close.png.)
btn_back.png and btn_profile_more.png: the back arrow and the more arrow.
Uses the shapes of image_shapes.py.
"""

import image_shapes as img

WHITE = img.WHITE
BLUE = (0, 168, 255, 255)
DARK = (0, 128, 206, 255)
GREY = (190, 190, 190, 255)
INK = (90, 90, 90, 255)

moved = img.moved


def pencil():
    return [img.stroke([(10, 20), (19, 11)], 4), img.polygon([(8, 22), (9, 18), (12, 21)])]


def talk():
    return [img.rounded_box(7, 8, 23, 19, 4), img.polygon([(10, 18), (15, 18), (9, 23)])]


def page():
    return [img.rounded_box(9, 7, 21, 23, 2)]


def page_lines():
    return [img.rounded_box(11.5, 11, 18.5, 12.3, 0.5), img.rounded_box(11.5, 14.5, 18.5, 15.8, 0.5),
            img.rounded_box(11.5, 18, 16, 19.3, 0.5)]


def profile_sheet():
    layers = []
    for row, (shapes, inner) in enumerate(((pencil(), []), (talk(), []), (page(), page_lines()))):
        for state, colour in enumerate((BLUE, DARK, DARK, GREY)):
            ox, oy = 31 * state, 31 * row
            if state in (1, 2):
                ring = (0, 168, 255, 60 if state == 1 else 110)
                layers.append((ring, moved(img.circle(15, 15, 15), ox, oy)))
            layers += [(colour, moved(s, ox, oy)) for s in shapes]
            layers += [(WHITE, moved(s, ox, oy)) for s in inner]
    img.write_png("btn_profile.png", 123, 92, layers)


def change_photo():
    layers = []
    for state, back in enumerate(((70, 70, 70, 200), (0, 168, 255, 230), (0, 128, 206, 255))):
        ox = 31 * state
        layers += [(WHITE, moved(img.circle(15, 15, 14), ox, 0)), (back, moved(img.circle(15, 15, 12.5), ox, 0)),
                   (WHITE, moved(img.rounded_box(8, 11, 22, 21, 2), ox, 0)),
                   (WHITE, moved(img.rounded_box(12, 9, 18, 12, 1), ox, 0)),
                   (back, moved(img.circle(15, 16, 3.2), ox, 0))]
    img.write_png("btn_change_photo.png", 92, 30, layers)


def emoticon():
    layers = []
    for state, colour in enumerate(((150, 150, 150, 255), BLUE, DARK, (210, 210, 210, 255))):
        ox = 17 * state
        layers += [(colour, moved(img.ring(8, 8, 7.5, 6.2), ox, 0)), (colour, moved(img.circle(5.6, 6.3, 1.1), ox, 0)),
                   (colour, moved(img.circle(10.4, 6.3, 1.1), ox, 0)),
                   (colour, moved(img.stroke([(4.8, 9.5), (8, 11.6), (11.2, 9.5)], 1.2), ox, 0))]
    img.write_png("btn_emoticon.png", 67, 16, layers)


def arrows():
    img.write_png("btn_back.png", 12, 20, [(INK, img.stroke([(9.5, 3), (3, 10), (9.5, 17)], 2.2))])
    img.write_png("btn_profile_more.png", 10, 16, [((165, 165, 165, 255), img.stroke([(2.5, 2.5), (7.5, 8), (2.5, 13.5)], 1.8))])


if __name__ == "__main__":
    profile_sheet()
    change_photo()
    emoticon()
    arrows()
