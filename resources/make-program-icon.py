#!/usr/bin/env python3
"""Draws the program's own icon: the product mark of the tray icon in the window-icon sizes.

Run from anywhere: python3 resources/make-program-icon.py
Writes image/customer/palvex/icon_main.ico, the window icon of every top-level window; the desktop
entries name a copy of its largest picture.
"""
import importlib.util
import os
import struct

import image_shapes as img


def load(name, file):
    here = os.path.dirname(os.path.abspath(__file__))
    spec = importlib.util.spec_from_file_location(name, os.path.join(here, file))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


tray = load("make_tray_images", "make-tray-images.py")

ICO_SIZES = (16, 24, 32, 48, 64, 128, 256)


def layers(size):
    """The blue mark, drawn on its 32-pixel grid and scaled to size."""
    scale = 32.0 / size
    return [(colour, (lambda s: lambda x, y: s(x * scale, y * scale))(shape)) for colour, shape in tray.mark(tray.BLUE)]


def bmp_entry(size):
    """One 32-bit entry of an icon file: header, rows bottom-up in BGRA, an empty AND mask."""
    rows = img.render(size, size, layers(size))
    pixels = b"".join(bytes(row[i + 2:i + 3] + row[i + 1:i + 2] + row[i:i + 1] + row[i + 3:i + 4])
                      for row in reversed(rows) for i in range(0, len(row), 4))
    mask = b"\0" * (((size + 31) // 32) * 4 * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def write_ico(path):
    entries = [bmp_entry(size) for size in ICO_SIZES]
    data = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, entry in zip(ICO_SIZES, entries):
        data += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(entry), offset)
        offset += len(entry)
    with open(path, "wb") as f:
        f.write(data + b"".join(entries))


def main():
    write_ico(os.path.join(img.OUT, "customer", "palvex", "icon_main.ico"))


if __name__ == "__main__":
    main()
