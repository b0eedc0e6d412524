# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Marks a site's WebAssembly with its build, and prints the mark: a custom section
"kelvaror-build" holding the SHA-256 of the rest of the module, which the page reads from the
compiled module to know the program is its own build without hashing the download itself.
Marking a marked module again replaces its mark, so another build gets a mark of its own.

    build_mark.py WASM
"""

import hashlib
import sys

SECTION = b"kelvaror-build"
HEADER = b"\0asm\1\0\0\0"


def leb128(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        out.append(byte | (0x80 if value else 0))
        if not value:
            return bytes(out)


def read_leb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return value, at


def unmarked(data):
    """The module's bytes without any build mark."""
    if not data.startswith(HEADER):
        raise ValueError("not a WebAssembly module")
    kept = bytearray(HEADER)
    at = len(HEADER)
    while at < len(data):
        start = at
        section_id = data[at]
        size, body = read_leb128(data, at + 1)
        end = body + size
        if end > len(data):
            raise ValueError("a section runs past the end of the module")
        if section_id == 0:
            name_length, name = read_leb128(data, body)
            if data[name:name + name_length] == SECTION:
                at = end
                continue
        kept += data[start:end]
        at = end
    return bytes(kept)


def marked(data):
    """The module with its mark, and the mark."""
    rest = unmarked(data)
    mark = hashlib.sha256(rest).hexdigest().encode()
    content = leb128(len(SECTION)) + SECTION + mark
    return rest + b"\0" + leb128(len(content)) + content, mark.decode()


def main(path):
    with open(path, "rb") as f:
        data = f.read()
    try:
        result, mark = marked(data)
    except (ValueError, IndexError) as error:
        sys.exit(f"{path}: {error}")
    if result != data:
        with open(path, "wb") as f:
            f.write(result)
    print(mark)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    main(sys.argv[1])
