#!/usr/bin/env python3
"""Draws the images of the feed lists: the counter icons, the header buttons, the file mark, the
team cover, the white team label, the empty-page picture and the new-group balloon.

Run from anywhere: python3 resources/make-feedlist-images.py
btn_feed.png (67 x 66): 16 x 16 icons stacked: like at y 0, liked at y 16, reply at y 33, post number at
y 50; the like and liked rows are four-state strips (normal, hover, pressed, disabled at x 0, 17, 34, 51).
btn_cover.png: 31 x 31 buttons, normal at x 0 and hovered at x 31: settings y 0, members y 31,
invite y 62, files (31 x 30) y 93. btn_cover_fav.png: star normal, hovered and starred at x 0, 31, 62.
Uses the shapes of image_shapes.py.
"""
import math
import os

import image_shapes as img

WHITE = img.WHITE
BLUE = (0, 168, 255, 255)
GREY = (150, 150, 150, 255)
DARK = (90, 90, 90, 255)
SHADE = (0, 0, 0, 90)
HOVER_SHADE = (0, 168, 255, 200)
moved = img.moved



def heart(colour):
    return [(colour, img.circle(5.2, 6, 3.2)), (colour, img.circle(10.8, 6, 3.2)),
            (colour, img.polygon([(2.1, 7), (13.9, 7), (8, 13.8)]))]


def bubble(colour):
    return [(colour, img.rounded_box(1.5, 2.5, 14.5, 11.5, 3)),
            (colour, img.polygon([(4, 11), (8, 11), (3.5, 14.8)])),
            (WHITE, img.rounded_box(3, 4, 13, 10, 2))]


def hashmark(colour):
    return [(colour, img.stroke([(6, 2.5), (5, 13.5)], 1.5)), (colour, img.stroke([(11, 2.5), (10, 13.5)], 1.5)),
            (colour, img.stroke([(2.5, 6), (13.5, 6)], 1.5)), (colour, img.stroke([(2.5, 10), (13.5, 10)], 1.5))]


def star(cx, cy, r_out, r_in):
    points = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return img.polygon(points)


def cover_button(dx, dy, h, shade, symbol):
    base = [(shade, moved(img.circle(15.5, h / 2, 14.5), dx, dy))]
    return base + [(c, moved(s, dx, dy)) for c, s in symbol]


def gear():
    return [(WHITE, img.ring(15.5, 15.5, 8, 4.5))] + [
        (WHITE, img.stroke([(15.5 + 5.5 * math.cos(a), 15.5 + 5.5 * math.sin(a)),
                             (15.5 + 10 * math.cos(a), 15.5 + 10 * math.sin(a))], 3))
        for a in [i * math.pi / 4 for i in range(8)]]


def people():
    return [(WHITE, img.circle(12, 11, 3.5)), (WHITE, img.rounded_box(6, 16, 18, 23, 4)),
            (WHITE, img.circle(20, 12, 3)), (WHITE, img.rounded_box(17, 17, 25, 23, 3))]


def invite():
    return [(WHITE, img.circle(13, 11, 4)), (WHITE, img.rounded_box(6, 17, 20, 24, 4)),
            (WHITE, img.stroke([(23, 10), (23, 18)], 2)), (WHITE, img.stroke([(19, 14), (27, 14)], 2))]


def folder():
    return [(WHITE, img.rounded_box(7, 9, 15, 13, 1)), (WHITE, img.rounded_box(7, 11, 24, 22, 1.5))]


def main():
    os.makedirs(img.OUT, exist_ok=True)
    feed = []
    for n, (plain, liked) in enumerate(((GREY, (232, 64, 52, 255)), (DARK, (210, 40, 30, 255)),
                                        (DARK, (190, 30, 20, 255)), ((200, 200, 200, 255), (240, 170, 165, 255)))):
        feed += [(c, moved(s, 17 * n, 0)) for c, s in heart(plain)]
        feed += [(c, moved(s, 17 * n, 16)) for c, s in heart(liked)]
    img.write_png("btn_feed.png", 67, 66,
                  feed + [(c, moved(s, 0, 33)) for c, s in bubble(GREY)] +
                  [(c, moved(s, 0, 50)) for c, s in hashmark(GREY)])
    layers = []
    for dx, shade in ((0, SHADE), (31, HOVER_SHADE)):
        layers += cover_button(dx, 0, 31, shade, gear())
        layers += cover_button(dx, 31, 31, shade, people())
        layers += cover_button(dx, 62, 31, shade, invite())
        layers += cover_button(dx, 93, 30, shade, folder())
    img.write_png("btn_cover.png", 62, 123, layers)
    fav = []
    for dx, shade, colour in ((0, SHADE, WHITE), (31, HOVER_SHADE, WHITE), (62, SHADE, (255, 204, 0, 255))):
        fav += cover_button(dx, 0, 31, shade, [(colour, star(15.5, 16, 9, 4))])
    img.write_png("btn_cover_fav.png", 93, 31, fav)
    # A sheet with a folded corner and lines.
    img.write_png("icon_file.png", 16, 18, [
        (GREY, img.polygon([(2, 1), (10, 1), (14, 5), (14, 17), (2, 17)])),
        (WHITE, img.polygon([(3.2, 2.2), (9.5, 2.2), (12.8, 5.5), (12.8, 15.8), (3.2, 15.8)])),
        (GREY, img.polygon([(9.5, 1.5), (13.5, 5.5), (9.5, 5.5)])),
        (GREY, img.rounded_box(5, 8, 11, 9, 0)), (GREY, img.rounded_box(5, 11, 11, 12, 0)),
        (GREY, img.rounded_box(5, 14, 9, 15, 0))])
    # The right end of the blue page headers: light circles fading into the band.
    img.write_png("bg_team_cover.png", 160, 200, [
        ((255, 255, 255, 40), img.circle(120, 60, 70)), ((255, 255, 255, 30), img.circle(60, 170, 60)),
        ((255, 255, 255, 50), img.circle(150, 170, 40))])
    img.write_png("team_label_white.png", 21, 20, [
        ((255, 255, 255, 110), img.rounded_box(0.5, 0.5, 20.5, 19.5, 9.5))])
    # An empty tray with a speech bubble: the member page without posts.
    img.write_png("icon_empty_feed.png", 64, 56, [
        ((200, 200, 200, 255), img.rounded_box(6, 30, 58, 54, 4)),
        ((240, 240, 240, 255), img.rounded_box(9, 33, 55, 51, 2)),
        ((200, 200, 200, 255), img.rounded_box(18, 4, 46, 24, 6)),
        ((200, 200, 200, 255), img.polygon([(24, 23), (32, 23), (22, 30)]))])
    # The balloon: a blue rounded box with its pointer at the bottom middle.
    img.write_png("bg_newfeed_balloon.png", 182, 70, [
        (BLUE, img.rounded_box(0, 0, 182, 62, 6)), (BLUE, img.polygon([(83, 61), (99, 61), (91, 70)]))])
    img.write_png("btn_newfeed_balloon_close.png", 9, 9, [
        (WHITE, img.stroke([(1.5, 1.5), (7.5, 7.5)], 1.4)), (WHITE, img.stroke([(7.5, 1.5), (1.5, 7.5)], 1.4))])


if __name__ == "__main__":
    main()
