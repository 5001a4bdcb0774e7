#!/usr/bin/env python3
"""Writes the sample mascot's atlas: a 64x32 PNG of simple shapes, one per region of
Mascot_SkeletonData.asset. Regions are measured from the bottom-left, as the skeleton file has them.

    tools/art/mascot_atlas.py sample/Assets/HotAssets/HotRes/Packages/slotsbase/Spines/Mascot/Mascot.png
"""
import struct
import sys
import zlib

WIDTH, HEIGHT = 64, 32
pixels = [[(0, 0, 0, 0)] * WIDTH for _ in range(HEIGHT)]


def put(x, y, colour):
    pixels[HEIGHT - 1 - y][x] = colour  # rows of a PNG run top to bottom


def ellipse(left, bottom, width, height, colour):
    cx, cy = left + width / 2, bottom + height / 2
    for y in range(bottom, bottom + height):
        for x in range(left, left + width):
            dx, dy = (x + 0.5 - cx) / (width / 2), (y + 0.5 - cy) / (height / 2)
            if dx * dx + dy * dy <= 1:
                put(x, y, colour)


def box(left, bottom, width, height, colour):
    for y in range(bottom, bottom + height):
        for x in range(left, left + width):
            put(x, y, colour)


ellipse(0, 0, 24, 24, (240, 130, 40, 255))   # body
ellipse(24, 0, 16, 16, (250, 210, 70, 255))  # head
box(28, 9, 2, 3, (40, 30, 30, 255))          # eyes
box(34, 9, 2, 3, (40, 30, 30, 255))
box(30, 4, 4, 1, (150, 60, 40, 255))         # mouth
ellipse(40, 0, 16, 8, (170, 90, 40, 255))    # arm
box(40, 8, 16, 8, (50, 110, 220, 255))       # badge


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
with open(sys.argv[1], "wb") as out:
    out.write(png)
