// Image blocks for the display ports that keep 32-bit 0xAARRGGBB pixels in RAM (the simulator,
// the headless display, the bare-metal display): one routine per pixel size, so that every port
// shows an image with the same bytes. The layouts are those of gui_image (gui_image.h); every
// source pixel is read byte by byte, so image data needs no alignment.
//
// 16 and 24 bpp are opaque and replace the pixels beneath. A 32-bit pixel is composited over the
// pixel beneath by its own alpha (source over): each colour channel becomes
//     round((s * a + d * (255 - a)) / 255)
// and the alpha byte round((255 * a + d_alpha * (255 - a)) / 255), that is the same rule with a
// source alpha channel of 255: a pixel over an opaque one stays opaque. Alpha 0 leaves the pixel,
// alpha 255 stores the source. The colour rule treats the pixel beneath as opaque, which is what a
// display shows. All of it is exact integer arithmetic: for x <= 65025,
// round(x / 255) = (x + 128 + ((x + 128) >> 8)) >> 8, with no division.
//
// The blocks take the driver callback's arguments: the destination and source addresses of the
// top-left pixel, columns, rows, and the pixels skipped between rows in the layer and the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// ---- Pixels ----------------------------------------------------------------------------------------

// Little-endian RGB565, each channel widened by repeating its top bits (full scale is 0xFF).
inline uint32_t gui_image_rgb565(const uint8_t* p) {
    const uint32_t v = p[0] | (uint32_t{p[1]} << 8);
    const uint32_t r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
    return 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

// Bytes blue, green, red.
inline uint32_t gui_image_bgr888(const uint8_t* p) {
    return 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// Bytes blue, green, red, alpha: the little-endian 0xAARRGGBB word.
inline uint32_t gui_image_bgra8888(const uint8_t* p) {
    uint32_t v;
    memcpy(&v, p, 4);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap32(v);
#endif
    return v;
}

// Source over: s composited over d by s's alpha, two channels per multiply (each 16-bit lane of
// the word holds one channel's s * a + d * (255 - a) + 128, at most 65153, so no lane carries).
inline uint32_t gui_image_over(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    constexpr uint32_t m = 0x00FF00FFu, half = 0x00800080u;
    const uint32_t b = 255 - a;
    const uint32_t so = s | 0xFF000000u;  // the alpha lane's source is 255
    uint32_t rb = (so & m) * a + (d & m) * b + half;
    uint32_t ag = ((so >> 8) & m) * a + ((d >> 8) & m) * b + half;
    rb = ((rb + ((rb >> 8) & m)) >> 8) & m;
    ag = ((ag + ((ag >> 8) & m)) >> 8) & m;
    return ag << 8 | rb;
}

// ---- Blocks ----------------------------------------------------------------------------------------

// Walks a block of Bytes-byte source pixels: put(destination pixel, source bytes) writes one.
template <int Bytes, typename Put>
inline void gui_image_walk(void* dst, const void* src, int32_t width, int32_t height, int32_t dst_offline,
                           int32_t src_offline, Put put) {
    if (width <= 0 || height <= 0) return;
    uint32_t* d = static_cast<uint32_t*>(dst);
    const uint8_t* s = static_cast<const uint8_t*>(src);
    for (int32_t r = 0; r < height; r++) {
        for (int32_t c = 0; c < width; c++, s += Bytes) put(d + c, s);
        d += width + dst_offline;
        s += static_cast<ptrdiff_t>(src_offline) * Bytes;
    }
}

inline void gui_image_block16(void* dst, const void* src, int32_t width, int32_t height, int32_t dst_offline,
                              int32_t src_offline) {
    gui_image_walk<2>(dst, src, width, height, dst_offline, src_offline,
                      [](uint32_t* d, const uint8_t* s) { *d = gui_image_rgb565(s); });
}

inline void gui_image_block24(void* dst, const void* src, int32_t width, int32_t height, int32_t dst_offline,
                              int32_t src_offline) {
    gui_image_walk<3>(dst, src, width, height, dst_offline, src_offline,
                      [](uint32_t* d, const uint8_t* s) { *d = gui_image_bgr888(s); });
}

// One row of 32-bit pixels, eight a step: a group wholly opaque is copied, one wholly clear is
// skipped, and the others are composited in a loop of fixed length that the compiler turns into
// vector code where there is a vector unit. So a converted icon (mostly opaque or clear, soft at
// its edges) costs little more than a copy.
inline void gui_image_row32(uint32_t* d, const uint8_t* s, int32_t width) {
    constexpr int32_t group = 8;
    int32_t c = 0;
    for (; c + group <= width; c += group, s += 4 * group) {
        uint32_t px[group];
        memcpy(px, s, sizeof px);
        uint32_t all = 0xFF000000u, any = 0;
        for (int i = 0; i < group; i++) all &= px[i], any |= px[i];
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        if ((all & 0xFF000000u) == 0xFF000000u) {
            memcpy(d + c, px, sizeof px);
            continue;
        }
        if ((any & 0xFF000000u) == 0) continue;
#endif
        for (int i = 0; i < group; i++) d[c + i] = gui_image_over(gui_image_bgra8888(s + 4 * i), d[c + i]);
    }
    for (; c < width; c++, s += 4) d[c] = gui_image_over(gui_image_bgra8888(s), d[c]);
}

inline void gui_image_block32(void* dst, const void* src, int32_t width, int32_t height, int32_t dst_offline,
                              int32_t src_offline) {
    if (width <= 0 || height <= 0) return;
    uint32_t* d = static_cast<uint32_t*>(dst);
    const uint8_t* s = static_cast<const uint8_t*>(src);
    for (int32_t r = 0; r < height; r++) {
        gui_image_row32(d, s, width);
        d += width + dst_offline;
        s += (static_cast<ptrdiff_t>(width) + src_offline) * 4;
    }
}
