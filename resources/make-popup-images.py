#!/usr/bin/env python3
"""Draws the desktop popups' pictures: the two 380 x 90 backgrounds, the locked photo, the close
cross, the chat badge, the pushed and watched mark sprites and the chat list's jump-down mark.

Run from anywhere: python3 resources/make-popup-images.py
btn_alarm.png: two 16 x 16 bells side by side, off at x 0 and on at x 17.
btn_watch.png: two 12 x 16 eyes side by side, off at x 0 and on at x 13.
Uses the shapes of image_shapes.py.
"""
import os

import image_shapes as img

WHITE = img.WHITE
BLUE = (0, 168, 255, 255)
PALE_BLUE = (235, 247, 255, 255)
GREEN = (46, 186, 120, 255)
PALE_GREEN = (236, 250, 243, 255)
GREY = (150, 150, 150, 255)
LOCK_GREY = (120, 132, 148, 255)

moved = img.moved



def background(name, accent, pale):
    """White with a pale band behind the photo and a thin accent stripe on the left edge."""
    img.write_png(name, 380, 90, [(WHITE, img.whole), (pale, img.rounded_box(0, 0, 90, 90, 0)),
                                  (accent, img.rounded_box(0, 0, 3, 90, 0))])


def bell(colour):
    return [(colour, img.rounded_box(3.5, 3, 12.5, 12, 4)), (colour, img.rounded_box(2, 10, 14, 12.5, 1)),
            (colour, img.circle(8, 13.8, 1.8)), (colour, img.circle(8, 2.6, 1.3))]


def eye(colour):
    return [(colour, img.ring(6, 8, 5.5, 4.2)), (colour, img.circle(6, 8, 2.2))]


def main():
    os.makedirs(img.OUT, exist_ok=True)
    background("bg_alarm_popup_chat.png", BLUE, PALE_BLUE)
    background("bg_alarm_popup_feed.png", GREEN, PALE_GREEN)
    # The photo shown while the app lock is on: a padlock on the default photo's blue-grey.
    img.write_png("img_profile_lock.png", 120, 120,
                  [((200, 212, 226, 255), img.whole), (LOCK_GREY, img.ring(60, 52, 20, 13)),
                   ((200, 212, 226, 255), img.rounded_box(30, 52, 90, 70, 0)),
                   (LOCK_GREY, img.rounded_box(34, 52, 86, 96, 8)), (WHITE, img.circle(60, 70, 6)),
                   (WHITE, img.rounded_box(57, 70, 63, 84, 2))])
    img.write_png("btn_close.png", 13, 13, [(GREY, img.stroke([(2, 2), (11, 11)], 1.6)),
                                            (GREY, img.stroke([(11, 2), (2, 11)], 1.6))])
    # A speech bubble on the photo's top-right corner.
    img.write_png("icon_alarm_popup_chat.png", 20, 20,
                  [(WHITE, img.circle(10, 10, 10)), (BLUE, img.circle(10, 10, 8.6)),
                   (WHITE, img.rounded_box(5, 5.5, 15, 12.5, 3)), (WHITE, img.polygon([(7, 12), (10, 12), (6.5, 15.5)]))])
    img.write_png("btn_alarm.png", 33, 16, bell(GREY) + [(c, moved(s, 17, 0)) for c, s in bell((255, 150, 0, 255))])
    img.write_png("btn_watch.png", 25, 16, eye(GREY) + [(c, moved(s, 13, 0)) for c, s in eye(BLUE)])
    img.write_png("icon_chat_down.png", 16, 16, [(BLUE, img.circle(8, 8, 8)),
                                                 (WHITE, img.stroke([(4.5, 6.5), (8, 10), (11.5, 6.5)], 1.8))])


if __name__ == "__main__":
    main()
