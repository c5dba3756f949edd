#!/usr/bin/env python3
"""Decodes a protected source (.SCR) without a password and prints its text.

The key modifier is word 8 XOR word 12; the key is the eight words at
offset 16 XOR the modifier; the byte at file offset p >= 48 is the text
byte XOR ((p >> 1) XOR key[p % 32]), low eight bits.
"""
import struct
import sys

data = open(sys.argv[1], "rb").read()
magic, check, partner, random_word = struct.unpack_from("<4I", data, 0)
if magic != 0x0102FE04:
    sys.exit("no magic")
modifier = partner ^ random_word
key = b"".join(struct.pack("<I", w ^ modifier) for w in struct.unpack_from("<8I", data, 16))
text = bytes(b ^ (((p >> 1) ^ key[p % 32]) & 0xFF) for p, b in enumerate(data) if p >= 48)
sys.stdout.buffer.write(text)
