#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes each PNG given as a WebP beside it (name.png -> name.webp), lossy at QUALITY:

    webp.py QUALITY PICTURE.png...
"""

import sys

from PIL import Image

quality = int(sys.argv[1])
for png in sys.argv[2:]:
    Image.open(png).convert("RGB").save(png[:-len(".png")] + ".webp", quality=quality, method=6)
