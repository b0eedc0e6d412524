#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a WebAssembly program is made of, from the linker's map (wasm-ld -Map, which
emcc passes on as -Wl,-Map=FILE): the bytes of code and data each library and each object file
brought in, largest first, as Markdown tables. The sizes are the linker's, before wasm-opt
shrinks the code a little further, so they tell the shares, not the final total.

    wasm_parts.py MAP [OBJECTS, default 40]
"""

import collections
import os
import re
import sys

# The output sections of a WebAssembly file, as the map names them.
SECTIONS = {"TYPE", "IMPORT", "FUNCTION", "TABLE", "MEMORY", "GLOBAL", "EXPORT", "START", "ELEM",
            "DATACOUNT", "CODE", "DATA", "CUSTOM"}
# An input line of the map: address (or -), offset, size, then the input and its section or
# function, e.g. "/x/libQt6Gui.a(qimage.cpp.o):(QImage::QImage())".
# (Symbol lines below it name no object file.)
INPUT = re.compile(r"^\s*\S+\s+[0-9a-f]+\s+([0-9a-f]+)\s+(\S+?\.o\)?|<internal>):\((.*)\)\s*$")


def library_of(source):
    """The archive an input came from (its file name), or the object file itself."""
    archive = re.match(r"^(.*\.a)\((.*)\)$", source)
    if archive:
        return os.path.basename(archive.group(1)), archive.group(2)
    return os.path.basename(source), os.path.basename(source)


def main():
    path = sys.argv[1]
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    libraries = collections.Counter()
    objects = collections.Counter()
    section = segment = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            fields = line.split()
            if len(fields) == 4 and fields[3] in SECTIONS:
                section, segment = fields[3], None
                continue
            if len(fields) == 4 and fields[3].startswith("."):
                segment = fields[3]  # a data segment: .rodata, .data, .bss
                continue
            m = INPUT.match(line)
            # Zeroed data takes no room in the file.
            if not m or section not in ("CODE", "DATA") or segment in (".bss", ".tbss"):
                continue
            size = int(m.group(1), 16)
            library, obj = library_of(m.group(2))
            libraries[library] += size
            objects[(library, obj)] += size
    total = sum(libraries.values())
    print(f"| library | code and data | share |\n|---|---|---|")
    for library, size in libraries.most_common():
        print(f"| {library} | {size / 1e3:.1f} kB | {100 * size / total:.1f} % |")
    print(f"| all | {total / 1e3:.1f} kB | |\n")
    print(f"| object | library | code and data |\n|---|---|---|")
    for (library, obj), size in objects.most_common(top):
        print(f"| {obj} | {library} | {size / 1e3:.1f} kB |")


if __name__ == "__main__":
    main()
