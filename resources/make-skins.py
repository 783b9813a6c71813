#!/usr/bin/env python3
"""Draws the skins of the program's buttons and standard controls as PNG files.

Run from anywhere: python3 resources/make-skins.py
Every skin is written twice: "name.png" for the 96-dpi layout and "name@2x.png" with every
shape drawn at twice the size, which the loader prefers at larger UI factors. Strips hold
their state frames side by side with a one-pixel gap between neighbours at both sizes, so
the frame rules (width (W - 3) / 4 for buttons, (W - 1) / 4 for indicators) hold for each.
Shapes are laid out on whole pixels so straight edges stay sharp; curves are smoothed by the
supersampling renderer shared with image_shapes.py.
"""
import os

import image_shapes as images
rounded_box, circle, polygon, stroke = images.rounded_box, images.circle, images.polygon, images.stroke

# One palette for every control: a sky-blue accent, cool greys, white surfaces.
WHITE = (255, 255, 255, 255)
BORDER = (200, 204, 210, 255)
BORDER_HOVER = (120, 186, 236, 255)
BORDER_FOCUS = (0, 150, 235, 255)
FILL_HOVER = (240, 248, 255, 255)
FILL_PRESSED = (218, 240, 255, 255)
FILL_DISABLED = (244, 245, 247, 255)
BORDER_DISABLED = (224, 226, 230, 255)
ACCENT = (0, 150, 235, 255)
ACCENT_HOVER = (30, 170, 250, 255)
ACCENT_PRESSED = (0, 124, 204, 255)
ACCENT_DISABLED = (160, 208, 240, 255)
DANGER = (226, 72, 62, 255)
DANGER_HOVER = (240, 94, 84, 255)
DANGER_PRESSED = (196, 52, 44, 255)
DANGER_DISABLED = (240, 180, 176, 255)
GLYPH = (96, 102, 112, 255)

RADIUS = 6  # corner radius of every button at 1x; the 15-pixel slice caps cover it at 2x too


def scaled(shape, k, ox):
    """The 1x frame-local shape placed at pixel column ox of a k-times image."""
    return lambda x, y: shape((x - ox) / k, y / k)


def write(name, frame_w, height, frames, scales=(1, 2)):
    """frames: per frame a list of (rgba, shape) in frame-local 1x units."""
    for k in scales:
        fw = frame_w * k
        width = len(frames) * fw + len(frames) - 1
        layers = []
        for i, frame in enumerate(frames):
            ox = i * (fw + 1)
            layers += [(colour, scaled(shape, k, ox)) for colour, shape in frame]
        suffix = "" if k == 1 else "@%dx" % k
        images.write_png(name.replace(".png", suffix + ".png"), width, height * k, layers)


def button(w, h, border, fill):
    return [(border, rounded_box(0, 0, w, h, RADIUS)), (fill, rounded_box(1, 1, w - 1, h - 1, RADIUS - 1))]


def solid_button(w, h, fill):
    return [(fill, rounded_box(0, 0, w, h, RADIUS))]


def white_states(w, h):
    return [button(w, h, BORDER, WHITE), button(w, h, BORDER_HOVER, FILL_HOVER),
            button(w, h, BORDER_FOCUS, FILL_PRESSED), button(w, h, BORDER_DISABLED, FILL_DISABLED)]


def solid_states(w, h, normal, hover, pressed, disabled):
    return [solid_button(w, h, c) for c in (normal, hover, pressed, disabled)]


def check_frames():
    box = lambda c: (c, rounded_box(0, 0, 13, 13, 2.5))
    inner = lambda c: (c, rounded_box(1, 1, 12, 12, 1.6))
    tick = (WHITE, stroke([(3.4, 6.7), (5.6, 8.9), (9.8, 4.3)], 1.7))
    return [[box(BORDER), inner(WHITE)],
            [box(ACCENT), tick],
            [box(ACCENT_DISABLED), tick],
            [box(BORDER_DISABLED), inner(FILL_DISABLED)]]


def partial_check_frame():
    """A box whose branch is only partly chosen: the accent box with a bar, so it never reads as ticked."""
    return [[(ACCENT, rounded_box(0, 0, 13, 13, 2.5)), (WHITE, rounded_box(3, 6, 10, 8, 0.5))]]


def radio_frames():
    ring = lambda c: (c, circle(6.5, 6.5, 6.5))
    inner = lambda c: (c, circle(6.5, 6.5, 5.5))
    dot = lambda c: (c, circle(6.5, 6.5, 2.8))
    return [[ring(BORDER), inner(WHITE)],
            [ring(ACCENT), inner(WHITE), dot(ACCENT)],
            [ring(ACCENT_DISABLED), inner(FILL_DISABLED), dot(ACCENT_DISABLED)],
            [ring(BORDER_DISABLED), inner(FILL_DISABLED)]]


def alert_icon(symbol):
    """A 36-pixel accent disc with a white symbol."""
    return [[(ACCENT, circle(18, 18, 17))] + symbol]


EXCLAMATION = [(WHITE, rounded_box(16.2, 8, 19.8, 21.5, 1.8)), (WHITE, circle(18, 26.2, 2.1))]
BELL = [(WHITE, polygon([(11, 24), (12.6, 21.5), (12.8, 15.5), (14.5, 11.6), (18, 10), (21.5, 11.6),
                         (23.2, 15.5), (23.4, 21.5), (25, 24)])),
        (WHITE, circle(18, 9.6, 1.6)), (WHITE, circle(18, 25.6, 2.4))]


def main():
    os.makedirs(images.OUT, exist_ok=True)
    # Rounded buttons: small (30 high) and regular (40 high), white, accent and danger.
    write("btn_round_white_s.png", 40, 30, white_states(40, 30))
    write("btn_round_blue_s.png", 40, 30, solid_states(40, 30, ACCENT, ACCENT_HOVER, ACCENT_PRESSED, ACCENT_DISABLED))
    write("btn_round_white.png", 60, 40, white_states(60, 40))
    # The sign-in window's wide buttons: the regular white button under the name that window uses.
    write("btn_white.png", 60, 40, white_states(60, 40))
    write("btn_round_blue.png", 60, 40, solid_states(60, 40, ACCENT, ACCENT_HOVER, ACCENT_PRESSED, ACCENT_DISABLED))
    write("btn_round_red.png", 60, 40, solid_states(60, 40, DANGER, DANGER_HOVER, DANGER_PRESSED, DANGER_DISABLED))
    # Three unscaled 30 x 20 frames (normal, hover, pressed) of the medium white button.
    write("btn_round_white_m.png", 30, 20, white_states(30, 20)[:3], scales=(1,))
    # Check box and radio indicators: unchecked, checked, checked disabled, unchecked disabled.
    write("btn_check.png", 13, 13, check_frames())
    write("btn_check_partial.png", 13, 13, partial_check_frame())
    write("btn_radio.png", 13, 13, radio_frames())
    # Drop-down arrow of the combo box (drawn at its own size at every factor).
    write("icon_dropbox.png", 13, 13, [[(GLYPH, stroke([(3.5, 5), (6.5, 8), (9.5, 5)], 1.5))]], scales=(1,))
    # Sort arrows of the table header: down in columns 0-6, up in columns 8-14.
    write("icon_sort_down_up.png", 15, 12, [[(GLYPH, polygon([(0.5, 4), (6.5, 4), (3.5, 8)])),
                                             (GLYPH, polygon([(8.5, 8), (14.5, 8), (11.5, 4)]))]])
    # Message-box icons.
    write("icon_alert.png", 36, 36, alert_icon(EXCLAMATION))
    write("icon_alert_alarm.png", 36, 36, alert_icon(BELL))


if __name__ == "__main__":
    main()
