#!/usr/bin/env python3
"""Writes the committed seed corpus of the fuzz targets (tests/fuzz/corpus/<target>/).

Each seed is a small program in the byte encoding its target reads (fuzz_bytes in fuzz_input.h:
one byte per choice, little-endian numbers, 0 past the end). Run it again after changing how a
target reads its input: python3 tests/fuzz/seeds.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes(data))


def u16(v):
    return list(struct.pack("<H", v & 0xFFFF))


def u32(v):
    return list(struct.pack("<I", v & 0xFFFFFFFF))


# ---- mem: ops 0/1 alloc, 2 calloc, 3 realloc, 4/5 free, 6 foreign free ---------------------------
def alloc(size_choice, value, fill):  # size_choice 4: value + 1 bytes (a byte value)
    return [0, size_choice, value, fill]


write("mem", "alloc-free", alloc(4, 15, 0x11) + alloc(4, 100, 0x22) + [4, 0] + alloc(4, 7, 0x33) + [5, 1] + [4, 0])
write("mem", "realloc-grow-shrink", alloc(4, 30, 0x44) + [3, 0, 4, 200] + [3, 0, 4, 3] + [3, 0, 0] + [4, 0])
write("mem", "exhaust-then-free",
      sum(([1, 2] + u16(3000) + [i] for i in range(8)), []) + [4, 0, 4, 3, 4, 1] + alloc(2, 0, 0) + [6, 0, 6, 1, 0, 2])
write("mem", "calloc-overflow", [2, 0] + u32(0x10000) + [0] + u32(0x10001) + [2, 1, 9, 1, 12] + [6, 3, 6, 4])

# ---- input: first byte odd: the queues; even: one ring buffer ----------------------------------
touch = [0, 1] + u16(10) + u16(20) + u16(0) + u16(0) + u32(1) + u32(0)
key = [2] + list(b"a\0\0\0\0\0\0\0")
write("input", "queues-fill-and-drain", [1] + (touch + key) * 12 + [1, 3] * 12 + [4] + u16(500) + [5])
write("input", "ring-small-wrap", [0, 1, 5, 0] + [0, 3, 1, 2] * 6 + [2, 5])
write("input", "ring-large-own-memory", [0, 0] + u16(300) + [1] + [0, 7, 200, 1, 50, 0, 0] + u16(4000) + [1, 0] + u16(999))

# ---- text: font, layer, box, clip, routes, then the text ------------------------------------------
def text_seed(font, flags, align, text, clip=False, alpha=1, direct=1):
    layer = [80, 40, 3, 20, 3, 20]            # 81 x 41 at (280 + 20, 160 + 20)
    box = [3, 30, 3, 30, 3, 60, 3, 30]        # near the layer, 50 x 30
    params = [align, 1, 20, flags, 3, 20, 0x10, 0x20, 1]
    return [font] + layer + box + params + [1 if clip else 0] + ([3, 30, 3, 30, 3, 70, 3, 50] if clip else []) + \
        [alpha, direct] + list(text.encode("utf-8", "surrogateescape"))


write("text", "single-line", text_seed(0, 0, 0x05, "Hello, world"))
write("text", "multiline-wrap", text_seed(1, 0x04, 0x00, "A longer text that wraps\nover lines\r\nand ends"))
write("text", "show-end-clip", text_seed(3, 0x02, 0x02, "the end of a long line is shown", clip=True, alpha=0))
write("text", "utf8-mixed", text_seed(5, 0x0C, 0x09, "\u00e9t\u00e9 \u20ac \uf001", direct=0) + [0xC3, 0x41, 0x80, 0xFF])
write("text", "made-font", [7, 1, 3, 0x40] + [10, 12, 2, 1, 1] * 3 + [0xFF] * 60 + list(b"ABCABC"))

# ---- widget: optional callbacks, then ops (0/1 create, 2-4 widget op, 5/6 kind op, 7-9 touch,
# 10 key, 11-15 pass) ----------------------------------------------------------------------------------
def px(v):  # a float request of v pixels (v < 256)
    return [4, v]


def create(kind, x, y, w, h, behaviour=0, parent_pick=1, parent=()):
    return [0, parent_pick] + list(parent) + [kind] + px(x) + px(y) + px(w) + px(h) + [0, behaviour]


def pass_():
    return [11, 1, 10]


def tap(index):
    return [7, 0, index, 0, 0] + pass_() + [7, 5] + pass_()


every_kind = []
for k in range(20):
    every_kind += create(k, 10 + (k % 5) * 40, 10 + (k // 5) * 40, 36, 30, behaviour=k % 7)
every_kind += pass_()
for i in range(20):
    every_kind += tap(i)
write("widget", "every-kind-tapped", [0] + every_kind)
write("widget", "every-kind-driver-callbacks", [7] + every_kind)

nested = create(0, 20, 20, 200, 150) + create(1, 5, 5, 60, 20, behaviour=1, parent_pick=0, parent=[0]) + \
    create(6, 5, 40, 100, 30, behaviour=5, parent_pick=0, parent=[0]) + pass_() + tap(2) + \
    [10, 1, ord("x"), 10, 0, 5] + pass_() + [2, 0, 14] + pass_() + [3, 1, 17, 128] + pass_() + [2, 0, 0] + pass_()
write("widget", "window-with-children", [0] + nested)

lists = create(12, 10, 10, 150, 120) + create(6, 200, 10, 150, 30) + create(13, 10, 200, 250, 150) + \
    [5, 0, 0, 0, 29, 1] + [5, 0, 0, 0, 29, 2] + [5, 1, 0, 0, 8, 1] + [5, 2, 0, 0, 33, 1, 40] + \
    [5, 2, 0, 0, 35] + [5, 2, 0, 0, 36, 0, 0, 1] + pass_() + tap(0) + tap(1) + tap(1) + tap(2)
write("widget", "lists", [3] + lists)

drag = create(15, 20, 20, 200, 30) + create(10, 20, 80, 200, 150) + pass_() + [7, 0, 0, 0, 0] + pass_() + \
    [7, 3, 20, 0] + pass_() + [7, 3, 20, 0] + pass_() + [7, 5] + pass_() + [7, 4] + u16(60000) + u16(5) + [2] + \
    u16(1) + u16(1) + pass_() + [7, 5] + pass_()
write("widget", "drag-and-noise", [1] + drag)
