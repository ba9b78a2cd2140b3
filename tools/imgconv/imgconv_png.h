// Reading a PNG into 8-bit RGBA pixels with libpng: every colour type and bit depth libpng reads
// (palette, grey, grey with alpha, RGB, RGBA; 1 to 16 bits; interlaced or not; tRNS transparency).
// 16-bit channels are scaled to 8 bits with rounding (png_set_scale_16). Colours are taken as they
// are stored: no gamma or colour-profile correction, as the library draws them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct rgba_picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes: R, G, B, A; rows top first
};

// Reads path. On failure returns false and puts a one-line reason in error (the file cannot be
// opened, is not a PNG, is truncated or damaged, or is wider or taller than max_side pixels,
// which is refused before any pixel memory is taken).
bool read_png_rgba(const std::string& path, uint32_t max_side, rgba_picture& out, std::string& error);
