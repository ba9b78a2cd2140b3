// Panel formats on x86 hosts with AVX2 (the simulator, the tests): the same pixels as the portable
// kernels, 16 (RGB565) or 8 (RGB888, RGB666) at a step, chosen at run time so the library needs no
// special compiler flags. Compiled to nothing elsewhere.
#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstddef>

#include "gui_panel_format_kernels.h"

namespace {

// Eight pixels to eight RGB565 values, each in the low half of its 32-bit lane. The masked bytes
// B, G, R are multiplied into place in two steps: B + 64 G in the low 16 bits and R in the high 16
// (maddubs), then low + 2048 high (madd), which is the RGB565 value shifted left by 3.
__attribute__((target("avx2"))) __m256i rgb565_lanes(__m256i p) {
    const __m256i keep = _mm256_set1_epi32(0x00F8FCF8);
    const __m256i green_to_blue = _mm256_set1_epi32(0x00014001);  // bytes B x1, G x64, R x1, A x0
    const __m256i red_above = _mm256_set1_epi32(0x08000001);      // halves low x1, high x2048
    return _mm256_srli_epi32(_mm256_madd_epi16(_mm256_maddubs_epi16(_mm256_and_si256(p, keep), green_to_blue),
                                               red_above),
                             3);
}

// Sixteen pixels to sixteen RGB565 values. The pack interleaves its two inputs by 128-bit lane;
// the permute puts them back in order.
template <bool swapped>
__attribute__((target("avx2"))) void rgb565_step(uint8_t* dst, const gui_color* src) {
    const __m256i swap_bytes = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14,  //
                                                1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 8));
    __m256i values = _mm256_permute4x64_epi64(_mm256_packus_epi32(rgb565_lanes(lo), rgb565_lanes(hi)), 0xD8);
    if constexpr (swapped) values = _mm256_shuffle_epi8(values, swap_bytes);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), values);
}

// Two steps a turn of the loop, so that its counting costs under one instruction a pixel too.
template <bool swapped>
__attribute__((target("avx2"))) uint32_t rgb565_run(uint8_t* dst, const gui_color* src, uint32_t count) {
    if (!gui_panel_vector_available()) return 0;
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        rgb565_step<swapped>(dst + i * 2, src + i);
        rgb565_step<swapped>(dst + i * 2 + 32, src + i + 16);
    }
    if (i + 16 <= count) {
        rgb565_step<swapped>(dst + i * 2, src + i);
        i += 16;
    }
    return static_cast<uint32_t>(i);
}

// Eight pixels to 24 bytes: R, G, B of each 128-bit lane's four pixels gathered into its low 12
// bytes, the two lanes' 12 bytes joined, stored as 16 + 8 bytes.
template <uint32_t keep>
__attribute__((target("avx2"))) uint32_t rgb24_run(uint8_t* dst, const gui_color* src, uint32_t count) {
    if (!gui_panel_vector_available()) return 0;
    const __m256i mask = _mm256_set1_epi32(static_cast<int>(keep));
    const __m256i gather = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1,  //
                                            2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i join = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if constexpr (keep != 0x00FFFFFFu) p = _mm256_and_si256(p, mask);
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(p, gather), join);
        uint8_t* out = dst + i * 3;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bytes));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm256_extracti128_si256(bytes, 1));
    }
    return static_cast<uint32_t>(i);
}

}  // namespace

uint8_t gui_panel_vector_available(void) {
    return __builtin_cpu_supports("avx2") ? 1 : 0;
}

uint32_t gui_panel_vector_rgb565(uint8_t* dst, const gui_color* src, uint32_t count) {
    return rgb565_run<false>(dst, src, count);
}

uint32_t gui_panel_vector_rgb565_swapped(uint8_t* dst, const gui_color* src, uint32_t count) {
    return rgb565_run<true>(dst, src, count);
}

uint32_t gui_panel_vector_rgb888(uint8_t* dst, const gui_color* src, uint32_t count) {
    return rgb24_run<0x00FFFFFFu>(dst, src, count);
}

uint32_t gui_panel_vector_rgb666(uint8_t* dst, const gui_color* src, uint32_t count) {
    return rgb24_run<0x00FCFCFCu>(dst, src, count);
}

#endif
