// Block operations on 32-bit pixel memory, shared by the display ports that keep their frame
// buffers in RAM (the simulator and the headless display).
//
// Fills store the 32-bit value with wmemset where the C library is glibc (its vector loop runs
// at memset's speed for any colour, not only for colours of four equal bytes). Elsewhere
// (newlib's wmemset is a plain word loop, and a microcontroller has no vector unit to turn a
// store loop into) a row's first pixels are stored one by one and the filled part is then
// doubled with memcpy, the C library's fastest loop: on the Cortex-M4 firmware that takes 15 to
// 20 % fewer instructions per page redraw than a plain store loop. On a Cortex-M3, M4 or M7 both
// fills and copies store eight words a time with STM instead (gui_pixel_words.h), about 0.19
// instructions a pixel for a fill against newlib's 1.75 and 2.1 for memset and memcpy. Rows that
// follow each other without a gap are one block and take one call. `stride` is the distance from
// one row's start to the next, in pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "gui_pixel_words.h"

inline void gui_pixel32_fill_row(uint32_t* row, int32_t count, uint32_t color) {
    if (count <= 0) return;
#if GUI_PIXEL_WORDS_STM
    gui_words_fill(row, static_cast<uint32_t>(count), color);
    return;
#endif
#if defined(__GLIBC__)
    static_assert(sizeof(wchar_t) == 4, "glibc's wchar_t holds a pixel");
    if (count > 8) {
        wchar_t c;
        memcpy(&c, &color, 4);
        wmemset(reinterpret_cast<wchar_t*>(row), c, static_cast<size_t>(count));
        return;
    }
#endif
    int32_t done = count < 16 ? count : 16;
    for (int32_t i = 0; i < done; i++) row[i] = color;
    while (done < count) {  // double the filled part with memcpy
        const int32_t chunk = done < count - done ? done : count - done;
        memcpy(row + done, row, static_cast<size_t>(chunk) * 4);
        done += chunk;
    }
}

inline void gui_pixel32_fill(uint32_t* dst, int32_t width, int32_t height, int32_t stride, uint32_t color) {
    if (width <= 0 || height <= 0) return;
    if (stride == width) {
        gui_pixel32_fill_row(dst, width * height, color);
        return;
    }
    for (int32_t r = 0; r < height; r++) gui_pixel32_fill_row(dst + static_cast<ptrdiff_t>(r) * stride, width, color);
}

// Copies row by row; memmove because a port whose layers share one buffer copies onto itself.
inline void gui_pixel32_copy(uint32_t* dst, const uint32_t* src, int32_t width, int32_t height, int32_t dst_stride,
                             int32_t src_stride) {
    if (width <= 0 || height <= 0 || dst == src) return;
#if GUI_PIXEL_WORDS_STM
    // Ascending word copies where no store overwrites what is still to be read: blocks apart, or
    // rows of one stride moved to lower addresses (a layer copied onto itself upwards or left).
    const uint32_t* src_end = src + static_cast<ptrdiff_t>(height - 1) * src_stride + width;
    const uint32_t* dst_end = dst + static_cast<ptrdiff_t>(height - 1) * dst_stride + width;
    if (dst >= src_end || dst_end <= src || (dst < src && dst_stride == src_stride)) {
        for (int32_t r = 0; r < height; r++) {
            gui_words_copy(dst + static_cast<ptrdiff_t>(r) * dst_stride, src + static_cast<ptrdiff_t>(r) * src_stride,
                           static_cast<uint32_t>(width));
        }
        return;
    }
#endif
    for (int32_t r = 0; r < height; r++) {
        memmove(dst + static_cast<ptrdiff_t>(r) * dst_stride, src + static_cast<ptrdiff_t>(r) * src_stride,
                static_cast<size_t>(width) * 4);
    }
}

inline void gui_pixel32_vline(uint32_t* p, int32_t length, int32_t stride, uint32_t color) {
    for (int32_t i = 0; i < length; i++, p += stride) *p = color;
}
