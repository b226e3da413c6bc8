#!/usr/bin/env python3
"""Writes the shipped firmware images into data/bin.

Each image is a 728-byte header followed by a body of deterministic bytes. The header is
little-endian: byte 16 minor version, bytes 17-19 major version (24-bit), byte 20 kind
(210 mouse, 211 receiver), byte 21 CID, byte 22 MID, bytes 87-150 the model name (NUL-ended).
Running the script again gives byte-identical files.

usage: tools/make-firmware.py [output folder]   (default: data/bin beside this script's folder)
"""

import hashlib
import os
import struct
import sys

HEADER_SIZE = 728
BODY_SIZE = 4096
MAGIC = b"MOUSECFG-FW-IMG\0"

KIND_MOUSE = 210
KIND_RECEIVER = 211
CID = 42

MOUSE_VERSION = (1, 0x05)
RECEIVER_VERSION = (1, 0x03)

# (prefix, MID, mouse model suffix) per catalogue model: Drive1 is Vesko's mouse, Drive2 Tarnel's.
MODELS = [("VK", 17, "M1"), ("TN", 18, "M2")]
RECEIVER_CLASSES = ("D1", "D2", "D4", "D8")


def header(kind, mid, model, version):
    major, minor = version
    data = bytearray(HEADER_SIZE)
    data[0:len(MAGIC)] = MAGIC
    struct.pack_into("<I", data, 16, (major << 8) | minor)
    data[20] = kind
    data[21] = CID
    data[22] = mid
    name = model.encode("ascii")
    assert len(name) < 64
    data[87:87 + len(name)] = name
    return bytes(data)


def body(model, version):
    """Counter-mode SHA-256 stream seeded by model and version: stable across runs and machines."""
    seed = ("%s/%d.%02X" % (model, version[0], version[1])).encode("ascii")
    out = bytearray()
    counter = 0
    while len(out) < BODY_SIZE:
        out += hashlib.sha256(seed + struct.pack("<I", counter)).digest()
        counter += 1
    return bytes(out[:BODY_SIZE])


def images():
    for prefix, mid, mouse in MODELS:
        yield KIND_MOUSE, mid, "%s-%s" % (prefix, mouse), MOUSE_VERSION
        for receiver in RECEIVER_CLASSES:
            yield KIND_RECEIVER, mid, "%s-%s" % (prefix, receiver), RECEIVER_VERSION


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "bin")
    os.makedirs(out_dir, exist_ok=True)
    for kind, mid, model, version in images():
        name = "%s_v%d.%02X.bin" % (model, version[0], version[1])
        path = os.path.join(out_dir, name)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(header(kind, mid, model, version))
            f.write(body(model, version))
        os.replace(tmp, path)
        print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
