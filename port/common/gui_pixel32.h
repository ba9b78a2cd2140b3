// Block operations on 32-bit pixel memory, shared by the display ports that keep their frame
// buffers in RAM (the simulator and the headless display).
//
// A fill writes its first row once and copies it into the rows below; within the row, the filled
// part is doubled with memcpy. Both run at memset-like speed without depending on the compiler
// vectorising a store loop. `stride` is the distance from one row's start to the next, in pixels.
#pragma once

#include <cstdint>
#include <cstddef>
#include <cstdint>
#include <cstring>

inline void gui_pixel32_fill_row(uint32_t* row, int32_t count, uint32_t color) {
    if (count <= 0) return;
    int32_t done = count < 16 ? count : 16;
    for (int32_t i = 0; i < done; i++) row[i] = color;
    while (done < count) {
        int32_t chunk = done < count - done ? done : count - done;
        memcpy(row + done, row, static_cast<size_t>(chunk) * 4);
        done += chunk;
    }
}

inline void gui_pixel32_fill(uint32_t* dst, int32_t width, int32_t height, int32_t stride, uint32_t color) {
    if (width <= 0 || height <= 0) return;
    gui_pixel32_fill_row(dst, width, color);
    for (int32_t r = 1; r < height; r++) {
        memcpy(dst + static_cast<ptrdiff_t>(r) * stride, dst, static_cast<size_t>(width) * 4);
    }
}

// Copies row by row; memmove because a port whose layers share one buffer copies onto itself.
inline void gui_pixel32_copy(uint32_t* dst, const uint32_t* src, int32_t width, int32_t height, int32_t dst_stride,
                             int32_t src_stride) {
    if (width <= 0 || height <= 0 || dst == src) return;
    for (int32_t r = 0; r < height; r++) {
        memmove(dst + static_cast<ptrdiff_t>(r) * dst_stride, src + static_cast<ptrdiff_t>(r) * src_stride,
                static_cast<size_t>(width) * 4);
    }
}

inline void gui_pixel32_vline(uint32_t* p, int32_t length, int32_t stride, uint32_t color) {
    for (int32_t i = 0; i < length; i++, p += stride) *p = color;
}
