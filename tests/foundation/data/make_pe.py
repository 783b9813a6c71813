#!/usr/bin/env python3
"""Writes a tiny PE32 file: one code section that returns, and a resource section holding a
version resource with the given file version. Usage: make_pe.py OUT a.b.c.d"""
import struct
import sys

FILE_ALIGN = 0x200
SECTION_ALIGN = 0x1000
TEXT_RVA, RSRC_RVA = 0x1000, 0x2000


def version_resource(version):
    a, b, c, d = (int(x) for x in version.split("."))
    key = "VS_VERSION_INFO\0".encode("utf-16-le")
    fixed = struct.pack("<13I", 0xFEEF04BD, 0x00010000, (a << 16) | b, (c << 16) | d,
                        (a << 16) | b, (c << 16) | d, 0x3F, 0, 0x00040004, 1, 0, 0, 0)
    header_len = 6 + len(key)
    pad = (4 - header_len % 4) % 4
    total = header_len + pad + len(fixed)
    return struct.pack("<3H", total, len(fixed), 0) + key + b"\0" * pad + fixed


def resource_section(version):
    def directory(entry_id, target):
        return struct.pack("<IIHHHH", 0, 0, 0, 0, 0, 1) + struct.pack("<II", entry_id, target)
    info = version_resource(version)
    body = directory(16, 0x80000018) + directory(1, 0x80000030) + directory(0x409, 0x48)
    body += struct.pack("<IIII", RSRC_RVA + 0x58, len(info), 0, 0)
    body += b"\0" * (0x58 - len(body)) + info
    return body, len(body)


def section(name, rva, raw_size, raw_ptr, flags, virtual_size):
    return struct.pack("<8sIIIIIIHHI", name, virtual_size, rva, raw_size, raw_ptr, 0, 0, 0, 0, flags)


def main(out, version):
    rsrc, rsrc_size = resource_section(version)
    text = b"\xC3"
    dirs = [(0, 0)] * 16
    dirs[2] = (RSRC_RVA, rsrc_size)
    optional = struct.pack("<HBBIIIIIIIIIHHHHHHIIIIHHIIIIII",
                           0x10B, 14, 0, FILE_ALIGN, FILE_ALIGN, 0, TEXT_RVA, TEXT_RVA, RSRC_RVA,
                           0x400000, SECTION_ALIGN, FILE_ALIGN, 6, 0, 0, 0, 6, 0, 0,
                           0x3000, FILE_ALIGN, 0, 2, 0x8140, 0x100000, 0x1000, 0x100000, 0x1000, 0, 16)
    optional += b"".join(struct.pack("<II", *d) for d in dirs)
    coff = struct.pack("<HHIIIHH", 0x14C, 2, 0, 0, 0, len(optional), 0x0102)
    headers = b"MZ" + b"\0" * 0x3A + struct.pack("<I", 0x40) + b"PE\0\0" + coff + optional
    headers += section(b".text", TEXT_RVA, FILE_ALIGN, FILE_ALIGN, 0x60000020, len(text))
    headers += section(b".rsrc", RSRC_RVA, FILE_ALIGN, 2 * FILE_ALIGN, 0x40000040, rsrc_size)
    image = headers.ljust(FILE_ALIGN, b"\0") + text.ljust(FILE_ALIGN, b"\0") + rsrc.ljust(FILE_ALIGN, b"\0")
    with open(out, "wb") as f:
        f.write(image)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
