// The converters of gui_panel_format.h, kernel by kernel. The public functions hand a run to the
// host's vector kernel first (it converts a leading multiple of its step, or nothing) and finish it
// with the portable kernel. Tests call each kernel on its own: on a host with AVX2 the public
// functions leave only short tails to the portable kernels, which are what a microcontroller runs.
//
// Every kernel takes any count (0 included), any dst alignment, and dst == src (in place).
#pragma once

#include <cstdint>

#include "gui_types.h"

// ---- Portable: 32-bit word arithmetic, two 16-bit or four 24-bit pixels to one step ---------------
void gui_panel_portable_rgb565(uint8_t* dst, const gui_color* src, uint32_t count);
void gui_panel_portable_rgb565_swapped(uint8_t* dst, const gui_color* src, uint32_t count);
void gui_panel_portable_rgb888(uint8_t* dst, const gui_color* src, uint32_t count);
void gui_panel_portable_rgb666(uint8_t* dst, const gui_color* src, uint32_t count);

// ---- Vector: x86 hosts with AVX2 (gui_panel_format_x86.cpp) --------------------------------------
// Each converts the leading 16 (RGB565) or 8 (RGB888, RGB666) pixels a step and returns how many
// pixels it converted; 0 where the CPU has no AVX2 or is no x86.
#if defined(__x86_64__) || defined(__i386__)
uint8_t gui_panel_vector_available(void);
uint32_t gui_panel_vector_rgb565(uint8_t* dst, const gui_color* src, uint32_t count);
uint32_t gui_panel_vector_rgb565_swapped(uint8_t* dst, const gui_color* src, uint32_t count);
uint32_t gui_panel_vector_rgb888(uint8_t* dst, const gui_color* src, uint32_t count);
uint32_t gui_panel_vector_rgb666(uint8_t* dst, const gui_color* src, uint32_t count);
#else
inline uint8_t gui_panel_vector_available(void) { return 0; }
inline uint32_t gui_panel_vector_rgb565(uint8_t*, const gui_color*, uint32_t) { return 0; }
inline uint32_t gui_panel_vector_rgb565_swapped(uint8_t*, const gui_color*, uint32_t) { return 0; }
inline uint32_t gui_panel_vector_rgb888(uint8_t*, const gui_color*, uint32_t) { return 0; }
inline uint32_t gui_panel_vector_rgb666(uint8_t*, const gui_color*, uint32_t) { return 0; }
#endif
