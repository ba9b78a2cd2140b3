// Internal to the redraw pass: the software blend in two channels per multiply, for processors
// without a vector unit (gui_redraw.cpp takes it on a Cortex-M; the host tests check it too).
//
// The blend stores s * a + d * (1 - a) truncated per channel, a = alpha / 255 as a float, which in
// double precision is exactly floor((s * k + d * (2^32 - k)) / 2^32) for an integer k (see
// blend_direct32). With n = s - d that is d + floor(n * k / 2^32), and n * k / 2^32 lies within
// 255 * 2^-25 of n * alpha / 255, a multiple of 1/255. Any K / 2^16 on the same side of
// alpha / 255 as k / 2^32 and nearer to it than 1 / (255 * 255) gives the same floors for every
// n of -255..255: where n * alpha / 255 is no integer it is at least 1/255 from one, and where it
// is, both fall short of it for n of the same sign. K = 257 * alpha is below alpha / 255 by
// alpha / 255 * 2^-16, K = 257 * alpha + 1 above it by (1 - alpha / 255) * 2^-16, both close
// enough; e = 1 takes the one above (k above alpha / 255, and alpha 255, where K = 2^16 is exact).
// Then
//     s * K + d * (2^16 - K) = 257 * x + t,  x = s * alpha + d * (255 - alpha),  t = e ? s : d,
// and the channel is (257 * x + t) >> 16 = (x + ((x + t) >> 8)) >> 8. x and x + t stay below
// 2^16, so red and blue share one 32-bit word (the 0x00FF00FF lanes) and one multiply-add, and so
// do green and alpha; no division and no correction per channel. Flat areas (a window's face over
// a plain desktop) repeat a pair of pixels, blended once per run.
#pragma once

#include <cstdint>

// e of the rule above for alpha, given whether k / 2^32 lies above alpha / 255.
inline bool gui_blend_takes_source(uint8_t alpha, bool k_above) {
    return alpha == 255 || (alpha != 0 && k_above);
}

// (x >> 8) & 0x00FF00FF: the odd bytes of x moved into the two lanes. One UXTB16 where the core
// has the DSP extension (Cortex-M4, M7).
inline uint32_t gui_blend_upper_lanes(uint32_t x) {
#if defined(__ARM_FEATURE_DSP) && defined(__thumb2__)
    uint32_t r;
    __asm("uxtb16 %0, %1, ror #8" : "=r"(r) : "r"(x));
    return r;
#else
    return (x >> 8) & 0x00FF00FFu;
#endif
}

// One row of w pixels: d = blend of s over d at alpha, opaque. A pixel that starts a run of
// equal pairs is blended, the rest of the run takes its result, two pixels a step (loops of their
// own, so that the compiler keeps the arithmetic out of them).
template <bool TakeSource>
void gui_blend_row_two_lanes(uint32_t* d, const uint32_t* s, int32_t w, uint32_t alpha) {
    constexpr uint32_t m = 0x00FF00FFu;
    const uint32_t beta = 255 - alpha;
    const uint32_t* const end = s + w;
    while (s < end) {
        const uint32_t sp = *s, dp = *d;
        const uint32_t s_rb = sp & m, s_ag = gui_blend_upper_lanes(sp);
        const uint32_t d_rb = dp & m, d_ag = gui_blend_upper_lanes(dp);
        const uint32_t x_rb = s_rb * alpha + d_rb * beta;
        const uint32_t x_ag = s_ag * alpha + d_ag * beta;
        const uint32_t t_rb = TakeSource ? s_rb : d_rb, t_ag = TakeSource ? s_ag : d_ag;
        const uint32_t rb = gui_blend_upper_lanes(x_rb + gui_blend_upper_lanes(x_rb + t_rb));
        const uint32_t ag = gui_blend_upper_lanes(x_ag + gui_blend_upper_lanes(x_ag + t_ag));
        const uint32_t out = 0xFF000000u | ag << 8 | rb;
        *d++ = out;
        s++;
        if (s == end || *s != sp || *d != dp) continue;
        while (end - s >= 2 && s[0] == sp && s[1] == sp && d[0] == dp && d[1] == dp) {
            d[0] = d[1] = out;
            d += 2;
            s += 2;
        }
        if (s < end && *s == sp && *d == dp) {
            *d++ = out;
            s++;
        }
    }
}
