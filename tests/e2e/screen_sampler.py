#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Shots of one area of the X screen, as fast as the server gives them, for a while.

    screen_sampler.py X Y WIDTH HEIGHT MILLISECONDS DIR [REGION ...]

Prints "begin NS", when it began in nanoseconds since the epoch (as date +%s%N), then writes
DIR/N.ppm for shot N and prints "N started finished" for it, in milliseconds since it began,
followed by a digest of each REGION ("x,y,width,height" within the area) in that shot: equal
digests, equal pixels. It takes one shot at least, and more until MILLISECONDS have gone by.
What a screen shows over a span of two seconds cannot be followed with a shot tool that takes
half a second to start; the X server itself hands an area over in a few.
"""
import ctypes
import hashlib
import sys
import time

ZPIXMAP = 2
ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


def digest(rgb, width, region):
    """A digest of the pixels of region (x, y, width, height) of an RGB shot width wide."""
    x, y, w, h = region
    pixels = hashlib.blake2b(digest_size=8)
    for row in range(y, y + h):
        start = (row * width + x) * 3
        pixels.update(rgb[start:start + w * 3])
    return pixels.hexdigest()


def main():
    x, y, width, height, span = (int(v) for v in sys.argv[1:6])
    out = sys.argv[6]
    regions = [[int(v) for v in region.split(",")] for region in sys.argv[7:]]
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("screen_sampler: no X display")
    root = x11.XDefaultRootWindow(display)
    print("begin", time.time_ns(), flush=True)
    begin = time.monotonic()
    shot = 0
    while shot == 0 or (time.monotonic() - begin) * 1000 < span:
        started = round((time.monotonic() - begin) * 1000)
        image = x11.XGetImage(display, root, x, y, width, height, ALL_PLANES, ZPIXMAP)
        finished = round((time.monotonic() - begin) * 1000)
        if not image or image.contents.bits_per_pixel != 32:
            sys.exit("screen_sampler: the server gave no 32-bit image")
        pixels = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
        x11.XDestroyImage(image)
        # Rows of blue, green, red and a spare byte; a PPM holds red, green, blue.
        rgb = bytearray(width * height * 3)
        rows = bytearray()
        stride = width * 4
        per_line = len(pixels) // height
        for row in range(height):
            rows += pixels[row * per_line:row * per_line + stride]
        rgb[0::3] = rows[2::4]
        rgb[1::3] = rows[1::4]
        rgb[2::3] = rows[0::4]
        with open(f"{out}/{shot}.ppm", "wb") as f:
            f.write(b"P6 %d %d 255\n" % (width, height) + rgb)
        digests = [digest(rgb, width, region) for region in regions]
        print(shot, started, finished, *digests, flush=True)
        shot += 1


if __name__ == "__main__":
    main()
