#!/usr/bin/env python3
"""Draws the program's small interface images as PNG files.

Run from anywhere: python3 resources/make-images.py
Every image is built from the shapes of image_shapes.py.
"""
import os

from image_shapes import (ACCENT, ARROW_GREY, AWAY, BADGE_EDGE, BADGE_RED, BORDER_GREY, MOBILE, ONLINE, OUT,
                          WHITE, circle, polygon, ring, rounded_box, stroke, write_png)


def state_icon(name, colour, extra=()):
    write_png(name, 12, 12, [(WHITE, circle(6, 6, 6)), (colour, circle(6, 6, 4.6))] + list(extra))


def main():
    os.makedirs(OUT, exist_ok=True)
    # Unread-count badge: a pill whose column 9 is the one-pixel middle slice (caps of 9).
    write_png("bg_noti.png", 19, 18, [(BADGE_EDGE, rounded_box(0, 0, 19, 18, 9)),
                                      (BADGE_RED, rounded_box(1, 1, 18, 17, 8))])
    state_icon("icon_state_on.png", ONLINE)
    state_icon("icon_state_off.png", AWAY, [(WHITE, stroke([(6, 3.5), (6, 6.3), (8, 7.5)], 1.3))])
    state_icon("icon_state_mobile.png", MOBILE, [(WHITE, rounded_box(4.3, 2.8, 7.7, 9.2, 0.8)),
                                                 (MOBILE, rounded_box(5, 3.8, 7, 7.6, 0.2))])
    # Play mark over video thumbnails.
    write_png("btn_video.png", 36, 36, [((0, 0, 0, 140), circle(18, 18, 17)),
                                        (WHITE, ring(18, 18, 17, 15.4)),
                                        (WHITE, polygon([(14, 10.5), (26, 18), (14, 25.5)]))])
    # Menu check and radio indicators.
    box = rounded_box(0.5, 0.5, 12.5, 12.5, 2)
    write_png("menu_button_uncheck.png", 13, 13, [(BORDER_GREY, box), (WHITE, rounded_box(1.5, 1.5, 11.5, 11.5, 1.2))])
    write_png("menu_button_check.png", 13, 13, [(ACCENT, box), (WHITE, stroke([(3.3, 6.6), (5.5, 8.8), (9.8, 4)], 1.6))])
    write_png("menu_radio_uncheck.png", 13, 13, [(BORDER_GREY, circle(6.5, 6.5, 6)), (WHITE, circle(6.5, 6.5, 5))])
    write_png("menu_radio_check.png", 13, 13, [(ACCENT, circle(6.5, 6.5, 6)), (WHITE, circle(6.5, 6.5, 5)),
                                              (ACCENT, circle(6.5, 6.5, 3))])
    # Scroll-bar arrows.
    write_png("scroll_up.png", 9, 9, [(ARROW_GREY, polygon([(1, 6.5), (4.5, 2.5), (8, 6.5)]))])
    write_png("scroll_down.png", 9, 9, [(ARROW_GREY, polygon([(1, 2.5), (4.5, 6.5), (8, 2.5)]))])
    # Default profile picture: a pale figure on a soft blue-grey square; the views clip it round.
    write_png("img_profile.png", 120, 120, [((200, 212, 226, 255), rounded_box(0, 0, 120, 120, 0)),
                                            (WHITE, circle(60, 47, 21)),
                                            (WHITE, rounded_box(22, 76, 98, 140, 36))])
    # Splitter grip: three dots on a 5-pixel handle.
    write_png("divider.png", 5, 24, [(BORDER_GREY, circle(2.5, y, 1.1)) for y in (8, 12, 16)])
    login_images()


LOGIN_BLUE = (0, 160, 246, 255)
LOGIN_LIGHT = (255, 255, 255, 28)


def login_images():
    """The sign-in window's background and the edition's logo."""
    edition = os.path.join(OUT, "customer", "palvex")
    os.makedirs(edition, exist_ok=True)
    whole = lambda x, y: True
    write_png("customer/palvex/bg_login.png", 320, 480,
              [(LOGIN_BLUE, whole), (LOGIN_LIGHT, circle(300, 40, 170)), (LOGIN_LIGHT, circle(20, 470, 150)),
               (LOGIN_LIGHT, circle(300, 40, 90))])
    # Three linked members in a ring.
    write_png("customer/palvex/img_logo.png", 96, 96,
              [(WHITE, ring(48, 48, 46, 41)),
               (WHITE, stroke([(30, 60), (48, 30), (66, 60), (30, 60)], 4)),
               (WHITE, circle(48, 30, 10)), (WHITE, circle(30, 60, 10)), (WHITE, circle(66, 60, 10)),
               (LOGIN_BLUE, circle(48, 30, 5)), (LOGIN_BLUE, circle(30, 60, 5)), (LOGIN_BLUE, circle(66, 60, 5))])


if __name__ == "__main__":
    main()
