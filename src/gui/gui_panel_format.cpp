// Panel formats: the portable kernels, the public converters and the widening back.
//
// The kernels build 32-bit little-endian words (checked below) and store them with memcpy, which a
// Cortex-M4 or an x86 turns into one store that needs no alignment. Each word is stored after the
// pixels it is built from were loaded, and the output (2 or 3 bytes a pixel) never passes the
// input (4 bytes a pixel), so dst == src converts in place.
#include "gui_panel_format.h"

#include <bit>
#include <cstring>

#include "gui_debug.h"
#include "gui_panel_format_kernels.h"

GUI_MODULE("src/gui/gui_panel_format");

static_assert(std::endian::native == std::endian::little, "the panel kernels store little-endian words");

namespace {

// The kernels' inner steps are always inlined, also at -Os, where a call per pixel pair would cost
// more than the pair.
[[gnu::always_inline]] inline void store32(uint8_t* dst, uint32_t word) { memcpy(dst, &word, 4); }

// GCC does not turn these two into the Cortex-M4's single instructions by itself.
// The two bytes of each half-word exchanged (REV16).
[[gnu::always_inline]] inline uint32_t swap_halves_bytes(uint32_t w) {
#if defined(__ARM_FEATURE_DSP)
    uint32_t r;
    __asm__("rev16 %0, %1" : "=r"(r) : "r"(w));
    return r;
#else
    return ((w >> 8) & 0x00FF00FFu) | ((w << 8) & 0xFF00FF00u);
#endif
}

// The top half of high, bits 8..23 of low below it (PKHTB).
[[gnu::always_inline]] inline uint32_t join_halves(uint32_t high, uint32_t low) {
#if defined(__ARM_FEATURE_DSP)
    uint32_t r;
    __asm__("pkhtb %0, %1, %2, asr #8" : "=r"(r) : "r"(high), "r"(low));
    return r;
#else
    return (high & 0xFFFF0000u) | ((low >> 8) & 0xFFFFu);
#endif
}

// Left alone, GCC rewrites (p & mask) << n as (p << n) & (mask << n), whose mask a Thumb-2
// instruction cannot hold as an immediate: one instruction more. An empty asm hides the value.
[[gnu::always_inline]] inline void keep_apart(uint32_t& v) {
#if defined(__arm__)
    __asm__("" : "+r"(v));
#else
    (void)v;
#endif
}

// Two pixels to one word of RGB565 values, pixel 0 in the low half. Red and blue are masked
// together and moved into place by one multiply (a sum of two shifts whose bit ranges never meet):
// for pixel 0, x + (x << 5) puts red at bit 19 and blue at bit 8, so its value lies in bits 8..23;
// for pixel 1, x * (2^8 + 2^13) puts red at bit 27 (the second copy falls off the top) and blue at
// bit 16, so its value lies in bits 16..31. Green is masked and shifted alone. About 10
// instructions for two pixels.
[[gnu::always_inline]] inline uint32_t rgb565_pair(uint32_t p0, uint32_t p1) {
    const uint32_t red_blue0 = p0 & 0x00F800F8u, red_blue1 = p1 & 0x00F800F8u;
    uint32_t green0 = p0 & 0xFC00u, green1 = p1 & 0xFC00u;
    keep_apart(green0);
    keep_apart(green1);
    const uint32_t at8 = (red_blue0 + (red_blue0 << 5)) | green0 << 3;
    const uint32_t at16 = red_blue1 * 0x2100u | green1 << 11;
    return join_halves(at16, at8);
}

template <bool swapped>
[[gnu::always_inline]] inline uint32_t rgb565_word(uint32_t p0, uint32_t p1) {
    const uint32_t w = rgb565_pair(p0, p1);
    return swapped ? swap_halves_bytes(w) : w;
}

template <bool swapped>
void rgb565_run(uint8_t* dst, const gui_color* src, uint32_t count) {
    for (const gui_color* const end = src + (count & ~3u); src != end; src += 4, dst += 8) {
        store32(dst, rgb565_word<swapped>(src[0], src[1]));
        store32(dst + 4, rgb565_word<swapped>(src[2], src[3]));
    }
    if (count & 2) {
        store32(dst, rgb565_word<swapped>(src[0], src[1]));
        src += 2;
        dst += 4;
    }
    if (count & 1) {
        const uint16_t half = static_cast<uint16_t>(rgb565_word<swapped>(src[0], 0));
        memcpy(dst, &half, 2);
    }
}

// R, G, B in the three low bytes of the word (little-endian: in memory order).
[[gnu::always_inline]] inline uint32_t rgb_bytes(uint32_t p) { return __builtin_bswap32(p) >> 8; }

// Four pixels to three words, channels masked first (RGB666 keeps the top 6 bits).
template <uint32_t keep>
void rgb24_run(uint8_t* dst, const gui_color* src, uint32_t count) {
    for (const gui_color* const end = src + (count & ~3u); src != end; src += 4, dst += 12) {
        const uint32_t q0 = rgb_bytes(src[0] & keep), q1 = rgb_bytes(src[1] & keep);
        const uint32_t q2 = rgb_bytes(src[2] & keep), q3 = rgb_bytes(src[3] & keep);
        store32(dst, q0 | q1 << 24);
        store32(dst + 4, q1 >> 8 | q2 << 16);
        store32(dst + 8, q2 >> 16 | q3 << 8);
    }
    for (uint32_t i = 0; i < (count & 3u); i++, dst += 3) {
        const uint32_t q = rgb_bytes(src[i] & keep);
        memcpy(dst, &q, 3);
    }
}

uint8_t pointers_fit(const void* dst, const void* src, uint32_t count) {
    return count == 0 || (dst != nullptr && src != nullptr);
}

// 5 or 6 bits widened to 8 by repeating the top bits.
uint32_t widen5(uint32_t v) { return v << 3 | v >> 2; }
uint32_t widen6(uint32_t v) { return v << 2 | v >> 4; }

gui_color widen_pixel(gui_panel_format format, const uint8_t* p) {
    uint32_t v = 0;
    switch (format) {
        case GUI_PANEL_ARGB8888:
            return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        case GUI_PANEL_RGB565: v = uint32_t{p[0]} | uint32_t{p[1]} << 8; break;
        case GUI_PANEL_RGB565_SWAPPED: v = uint32_t{p[0]} << 8 | uint32_t{p[1]}; break;
        case GUI_PANEL_RGB888: return 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        case GUI_PANEL_RGB666:
            return 0xFF000000u | widen6(p[0] >> 2) << 16 | widen6(p[1] >> 2) << 8 | widen6(p[2] >> 2);
    }
    return 0xFF000000u | widen5(v >> 11) << 16 | widen6((v >> 5) & 0x3F) << 8 | widen5(v & 0x1F);
}

}  // namespace

// ---- Portable kernels ----------------------------------------------------------------------------

void gui_panel_portable_rgb565(uint8_t* dst, const gui_color* src, uint32_t count) {
    rgb565_run<false>(dst, src, count);
}

void gui_panel_portable_rgb565_swapped(uint8_t* dst, const gui_color* src, uint32_t count) {
    rgb565_run<true>(dst, src, count);
}

void gui_panel_portable_rgb888(uint8_t* dst, const gui_color* src, uint32_t count) {
    rgb24_run<0x00FFFFFFu>(dst, src, count);
}

void gui_panel_portable_rgb666(uint8_t* dst, const gui_color* src, uint32_t count) {
    rgb24_run<0x00FCFCFCu>(dst, src, count);
}

// ---- Converting ----------------------------------------------------------------------------------

void gui_panel_to_rgb565(void* dst, const gui_color* src, uint32_t count) {
    GUI_ASSERT_PARAM_VOID(pointers_fit(dst, src, count));
    auto* out = static_cast<uint8_t*>(dst);
    const uint32_t done = gui_panel_vector_rgb565(out, src, count);
    gui_panel_portable_rgb565(out + done * 2, src + done, count - done);
}

void gui_panel_to_rgb565_swapped(void* dst, const gui_color* src, uint32_t count) {
    GUI_ASSERT_PARAM_VOID(pointers_fit(dst, src, count));
    auto* out = static_cast<uint8_t*>(dst);
    const uint32_t done = gui_panel_vector_rgb565_swapped(out, src, count);
    gui_panel_portable_rgb565_swapped(out + done * 2, src + done, count - done);
}

void gui_panel_to_rgb888(void* dst, const gui_color* src, uint32_t count) {
    GUI_ASSERT_PARAM_VOID(pointers_fit(dst, src, count));
    auto* out = static_cast<uint8_t*>(dst);
    const uint32_t done = gui_panel_vector_rgb888(out, src, count);
    gui_panel_portable_rgb888(out + done * 3, src + done, count - done);
}

void gui_panel_to_rgb666(void* dst, const gui_color* src, uint32_t count) {
    GUI_ASSERT_PARAM_VOID(pointers_fit(dst, src, count));
    auto* out = static_cast<uint8_t*>(dst);
    const uint32_t done = gui_panel_vector_rgb666(out, src, count);
    gui_panel_portable_rgb666(out + done * 3, src + done, count - done);
}

uint8_t gui_panel_convert(gui_panel_format format, void* dst, const gui_color* src, uint32_t count) {
    GUI_ASSERT_PARAM(gui_panel_bytes_per_pixel(format) != 0);
    GUI_ASSERT_PARAM(pointers_fit(dst, src, count));
    switch (format) {
        case GUI_PANEL_ARGB8888:
            if (count != 0 && dst != src) memmove(dst, src, size_t{count} * 4);
            break;
        case GUI_PANEL_RGB565: gui_panel_to_rgb565(dst, src, count); break;
        case GUI_PANEL_RGB565_SWAPPED: gui_panel_to_rgb565_swapped(dst, src, count); break;
        case GUI_PANEL_RGB888: gui_panel_to_rgb888(dst, src, count); break;
        case GUI_PANEL_RGB666: gui_panel_to_rgb666(dst, src, count); break;
    }
    return 1;
}

uint8_t gui_panel_convert_block(gui_panel_format format, void* dst, uint32_t dst_stride, const gui_color* src,
                                uint32_t src_stride, uint32_t width, uint32_t height) {
    const uint32_t bytes = gui_panel_bytes_per_pixel(format);
    GUI_ASSERT_PARAM(bytes != 0);
    GUI_ASSERT_PARAM(dst_stride >= width && src_stride >= width);
    if (width == 0 || height == 0) return 1;
    GUI_ASSERT_PARAM(dst != nullptr && src != nullptr);
    const uint64_t pixels = uint64_t{width} * height;
    if (dst_stride == width && src_stride == width && pixels <= UINT32_MAX) {
        return gui_panel_convert(format, dst, src, static_cast<uint32_t>(pixels));
    }
    auto* out = static_cast<uint8_t*>(dst);
    for (uint32_t row = 0; row < height; row++) {
        gui_panel_convert(format, out + size_t{row} * dst_stride * bytes, src + size_t{row} * src_stride, width);
    }
    return 1;
}

// ---- Widening back -------------------------------------------------------------------------------

gui_color gui_panel_widen(gui_panel_format format, const void* pixel) {
    GUI_ASSERT_PARAM(gui_panel_bytes_per_pixel(format) != 0 && pixel != nullptr);
    return widen_pixel(format, static_cast<const uint8_t*>(pixel));
}

uint8_t gui_panel_widen_run(gui_panel_format format, gui_color* dst, const void* src, uint32_t count) {
    const uint32_t bytes = gui_panel_bytes_per_pixel(format);
    GUI_ASSERT_PARAM(bytes != 0);
    GUI_ASSERT_PARAM(pointers_fit(dst, src, count));
    const auto* in = static_cast<const uint8_t*>(src);
    for (uint32_t i = 0; i < count; i++, in += bytes) dst[i] = widen_pixel(format, in);
    return 1;
}
