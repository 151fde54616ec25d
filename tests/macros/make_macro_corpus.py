#!/usr/bin/env python3
"""Writes the seed macro files of macro_load_fuzzer (fuzz/corpus/macro_load_fuzzer/).

Written straight from the file layout, independently of the C++ writer, so that macros_tests can
check the C++ reader against files it did not produce itself. Run from anywhere:
    python3 tests/macros/make_macro_corpus.py
"""
import pathlib
import struct

SEED = 0x56524E4D  # kMacroScrambleSeed
OUT = pathlib.Path(__file__).resolve().parents[2] / "fuzz" / "corpus" / "macro_load_fuzzer"


def scramble(block: bytes) -> bytes:
    state, out = SEED, bytearray()
    for b in block:
        state = (state * 214013 + 2531011) & 0xFFFFFFFF
        out.append(b ^ ((state >> 16) & 0xFF))
    return bytes(out)


def checksum(block: bytes) -> int:
    r = 0

    def shift(bits):
        nonlocal r
        for _ in range(bits):
            if r & 0x80000000:
                r ^= 0x08028000
            r = (r << 1) & 0xFFFFFFFF

    for i in range(0, len(block) - 1, 2):
        r += block[i] | (block[i + 1] << 8)
        shift(16)
    if len(block) % 2:
        r += block[-1] << 8
        shift(8)
    shift(16)  # with the checksum field 0
    return r >> 16


def text(s: bytes) -> bytes:
    if len(s) < 255:
        return bytes([len(s)]) + s
    if len(s) < 0xFFFE:
        return b"\xff" + struct.pack("<H", len(s)) + s
    return b"\xff\xff\xff" + struct.pack("<I", len(s)) + s


def commands(cmds) -> bytes:
    out = struct.pack("<H", len(cmds))
    for i, (code, has_payload, payload, reply) in enumerate(cmds):
        out += (b"\xff\xff\x00\x00\x07\x00CVrnCmd" if i == 0 else b"\x01\x80")
        out += struct.pack("<HHI", code, 1 if has_payload else 0, len(payload)) + payload
        out += struct.pack("<I", len(reply)) + reply
    return out


def plain_block(number, cmds, title) -> bytes:
    return struct.pack("<i", number) + commands(cmds) + text(title) + b"\x00\x00"


def macro(number, cmds, title, older=False, scrambled=True) -> bytes:
    block = plain_block(number, cmds, title)
    stored = scramble(block) if scrambled else block
    head = struct.pack("<i", number) if older else struct.pack("<Ii", 1, number)
    return (head + struct.pack("<HHI", 1 if scrambled else 0, 1024, len(stored)) + stored +
            struct.pack("<HH", 1, checksum(stored)))


# PW=0, MAINT=ON and an answered MTANGLE query (codes 48, 19 and 20 of commands/codes.def).
THREE = [(48, True, b"=0", b""), (19, True, b"=ON", b""), (20, False, b"", b"OK")]

SEEDS = {
    "empty.mac": macro(300000, [], b""),
    "three-commands.mac": macro(300000, THREE, b"Bench setup"),
    "older-layout.mac": macro(500000, THREE[:2], b"Zemba", older=True),
    "unscrambled.mac": macro(2100000, THREE[2:], b"Ostrel", scrambled=False),
    "long-title.mac": macro(300000, THREE[:1], b"T" * 300),
    # The fuzzer also wraps its input into a valid file, so a bare block is a seed as well.
    "three-commands.block": plain_block(300000, THREE, b"Bench setup"),
}

if __name__ == "__main__":
    assert checksum(b"abc") == 0x684C and checksum(b"") == 0
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (OUT / name).write_bytes(data)
        print(f"{name}: {len(data)} bytes")
