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
// round(x / 255) = (x + 128 + ((x + 128) >> 8)) >> 8, with no division. On x86-64 the 32-bit
// block composites four pixels at once in SSE2, or eight in AVX2 where the processor has it
// (looked up at run time), with the same bytes.
//
// The blocks take the driver callback's arguments: the destination and source addresses of the
// top-left pixel, columns, rows, and the pixels skipped between rows in the layer and the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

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

// Whether the block may test a group's alpha through the 0xAARRGGBB words it loads (the alpha is
// the top byte of a little-endian word).
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline constexpr bool gui_image_words_le = true;
#else
inline constexpr bool gui_image_words_le = false;
#endif

#if defined(__SSE2__)
// Four pixels at once in SSE2 (every x86-64 has it), the same rule in 16-bit lanes: the even
// bytes (blue, red) in one register, the odd bytes (green, alpha) in another, and
// round(x / 255) = ((x + 128) * 257) >> 16 for x <= 65025, one high-half multiply. Exact, like the
// scalar form.
inline __m128i gui_image_over4(__m128i s, __m128i d) {
    const __m128i low = _mm_set1_epi16(0x00FF), alpha_lane = _mm_set1_epi32(0x00FF0000);
    const __m128i half = _mm_set1_epi16(128), scale = _mm_set1_epi16(257);
    const __m128i s_ag = _mm_srli_epi16(s, 8);
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s_ag, 0xF5), 0xF5);  // alpha in both lanes
    const __m128i b = _mm_xor_si128(a, low);                                       // 255 - alpha
    __m128i rb = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(s, low), a), _mm_mullo_epi16(_mm_and_si128(d, low), b));
    __m128i ag =
        _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s_ag, alpha_lane), a), _mm_mullo_epi16(_mm_srli_epi16(d, 8), b));
    rb = _mm_mulhi_epu16(_mm_add_epi16(rb, half), scale);
    ag = _mm_mulhi_epu16(_mm_add_epi16(ag, half), scale);
    return _mm_or_si128(rb, _mm_slli_epi16(ag, 8));
}

// Sixteen pixels a step: a group wholly opaque is stored, one wholly clear skipped, the others
// composited four at a time; what is left of the row, four and then one at a time.
inline void gui_image_row32_sse2(uint32_t* d, const uint8_t* s, int32_t width) {
    constexpr int32_t group = 16;
    const __m128i ones = _mm_set1_epi32(-1), zero = _mm_setzero_si128();
    constexpr int alpha_bits = 0x8888;  // movemask bits of the four alpha bytes
    int32_t c = 0;
    for (; c + group <= width; c += group, s += 4 * group) {
        __m128i px[4];
        for (int i = 0; i < 4; i++) px[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s) + i);
        const __m128i all = _mm_and_si128(_mm_and_si128(px[0], px[1]), _mm_and_si128(px[2], px[3]));
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(all, ones)) & alpha_bits) == alpha_bits) {
            for (int i = 0; i < 4; i++) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + c) + i, px[i]);
            continue;
        }
        const __m128i any = _mm_or_si128(_mm_or_si128(px[0], px[1]), _mm_or_si128(px[2], px[3]));
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) & alpha_bits) == alpha_bits) continue;
        for (int i = 0; i < 4; i++) {
            __m128i* q = reinterpret_cast<__m128i*>(d + c) + i;
            _mm_storeu_si128(q, gui_image_over4(px[i], _mm_loadu_si128(q)));
        }
    }
    for (; c + 4 <= width; c += 4, s += 16) {
        __m128i* q = reinterpret_cast<__m128i*>(d + c);
        _mm_storeu_si128(q, gui_image_over4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), _mm_loadu_si128(q)));
    }
    for (; c < width; c++, s += 4) d[c] = gui_image_over(gui_image_bgra8888(s), d[c]);
}

// The same with AVX2, eight pixels to a register, where the processor has it (chosen at run time,
// so that no build needs a flag); the rest of a row goes to the SSE2 form.
__attribute__((target("avx2"))) inline __m256i gui_image_over8(__m256i s, __m256i d) {
    const __m256i low = _mm256_set1_epi16(0x00FF), alpha_lane = _mm256_set1_epi32(0x00FF0000);
    const __m256i half = _mm256_set1_epi16(128), scale = _mm256_set1_epi16(257);
    const __m256i s_ag = _mm256_srli_epi16(s, 8);
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s_ag, 0xF5), 0xF5);
    const __m256i b = _mm256_xor_si256(a, low);
    __m256i rb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, low), a),
                                  _mm256_mullo_epi16(_mm256_and_si256(d, low), b));
    __m256i ag = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_or_si256(s_ag, alpha_lane), a),
                                  _mm256_mullo_epi16(_mm256_srli_epi16(d, 8), b));
    rb = _mm256_mulhi_epu16(_mm256_add_epi16(rb, half), scale);
    ag = _mm256_mulhi_epu16(_mm256_add_epi16(ag, half), scale);
    return _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
}

__attribute__((target("avx2"))) inline void gui_image_row32_avx2(uint32_t* d, const uint8_t* s, int32_t width) {
    constexpr int32_t group = 16;
    const __m256i ones = _mm256_set1_epi32(-1), zero = _mm256_setzero_si256();
    constexpr uint32_t alpha_bits = 0x88888888u;
    int32_t c = 0;
    for (; c + group <= width; c += group, s += 4 * group) {
        const __m256i p0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        const __m256i p1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s) + 1);
        __m256i* q = reinterpret_cast<__m256i*>(d + c);
        const uint32_t opaque =
            static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(p0, p1), ones)));
        if ((opaque & alpha_bits) == alpha_bits) {
            _mm256_storeu_si256(q, p0);
            _mm256_storeu_si256(q + 1, p1);
            continue;
        }
        const uint32_t clear =
            static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_or_si256(p0, p1), zero)));
        if ((clear & alpha_bits) == alpha_bits) continue;
        _mm256_storeu_si256(q, gui_image_over8(p0, _mm256_loadu_si256(q)));
        _mm256_storeu_si256(q + 1, gui_image_over8(p1, _mm256_loadu_si256(q + 1)));
    }
    gui_image_row32_sse2(d + c, s, width - c);
}

// 1 where the processor has AVX2 (looked up once).
inline bool gui_image_has_avx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

inline void gui_image_row32(uint32_t* d, const uint8_t* s, int32_t width) {
    if (gui_image_has_avx2()) {
        gui_image_row32_avx2(d, s, width);
    } else {
        gui_image_row32_sse2(d, s, width);
    }
}
#else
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
        if (gui_image_words_le && (all & 0xFF000000u) == 0xFF000000u) {
            memcpy(d + c, px, sizeof px);
            continue;
        }
        if (gui_image_words_le && (any & 0xFF000000u) == 0) continue;
        for (int i = 0; i < group; i++) d[c + i] = gui_image_over(gui_image_bgra8888(s + 4 * i), d[c + i]);
    }
    for (; c < width; c++, s += 4) d[c] = gui_image_over(gui_image_bgra8888(s), d[c]);
}
#endif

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
