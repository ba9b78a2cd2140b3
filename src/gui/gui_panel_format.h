// Panel pixel formats: converting the library's 32-bit pixels into what a display controller
// takes, for a display driver's flush, and widening them back.
//
// The library draws 0xAARRGGBB words (gui_color, ARGB8888). A panel that keeps its own picture
// (SPI and 8080-parallel controllers such as ILI9341, ST7789, ILI9488) takes 16 or 24 bits a
// pixel, so a driver converts each finished band or rectangle before it sends it:
//
//     void flush(gui_color* band, uint32_t width, uint32_t height) {
//         gui_panel_convert(GUI_PANEL_RGB565_SWAPPED, band, band, width * height);  // in place
//         spi_dma_start(band, width * height * 2);
//     }
//
// Conversion drops alpha (the pixels are already blended) and keeps the top bits of each channel,
// exactly, with no rounding or dithering. Every format is defined byte by byte, so a converted
// run means the same on any CPU and needs no alignment:
//
//   format                    bytes  memory, pixel 0xAARRGGBB
//   GUI_PANEL_ARGB8888          4    B, G, R, A  (the library's own words, copied)
//   GUI_PANEL_RGB565            2    GGGBBBBB, RRRRRGGG: the little-endian value r5 << 11 | g6 << 5 | b5,
//                                    a uint16_t array on Cortex-M and x86 (LTDC, 16-bit 8080 buses;
//                                    the 16-bpp gui_image layout)
//   GUI_PANEL_RGB565_SWAPPED    2    RRRRRGGG, GGGBBBBB: high byte first, what SPI panels take
//   GUI_PANEL_RGB888            3    R, G, B
//   GUI_PANEL_RGB666            3    R & 0xFC, G & 0xFC, B & 0xFC: 18-bit colour as ILI9488 takes it over SPI
//
// Runs may start at any pixel and have any length, 0 included (then nothing is touched and the
// pointers may be null). dst may also be src itself: a band buffer converts in place and is sent
// from its own memory (the converted pixels fill its first width * height * bytes bytes). Any
// other overlap of dst and src gives undefined pixels.
//
// Speed: the 16-bit formats are built two pixels to a 32-bit word, four pixels a step: 7.25
// instructions a pixel on a Cortex-M4. An x86 host with AVX2 converts 16 pixels a step, under one
// instruction a pixel (docs/PERFORMANCE.md, "Panel formats"). gui_panel_convert links every
// kernel; a driver for one panel that calls its format's function links only that one.
#pragma once

#include <cstdint>

#include "gui_types.h"

// ---- Formats ------------------------------------------------------------------------------------
// 0 is the library's own format, so a zeroed settings record means "no conversion".
enum gui_panel_format : uint8_t {
    GUI_PANEL_ARGB8888 = 0,
    GUI_PANEL_RGB565 = 1,
    GUI_PANEL_RGB565_SWAPPED = 2,
    GUI_PANEL_RGB888 = 3,
    GUI_PANEL_RGB666 = 4,
};

// Bytes a pixel of the format takes: 4, 2, 2, 3, 3; 0 for a value that is no format.
inline constexpr uint32_t gui_panel_bytes_per_pixel(gui_panel_format format) {
    switch (format) {
        case GUI_PANEL_ARGB8888: return 4;
        case GUI_PANEL_RGB565:
        case GUI_PANEL_RGB565_SWAPPED: return 2;
        case GUI_PANEL_RGB888:
        case GUI_PANEL_RGB666: return 3;
    }
    return 0;
}

// ---- Converting ---------------------------------------------------------------------------------
// count pixels from src to dst (count * bytes of the format). A null pointer with a non-zero count
// fails the parameter check and writes nothing.
void gui_panel_to_rgb565(void* dst, const gui_color* src, uint32_t count);
void gui_panel_to_rgb565_swapped(void* dst, const gui_color* src, uint32_t count);
void gui_panel_to_rgb888(void* dst, const gui_color* src, uint32_t count);
void gui_panel_to_rgb666(void* dst, const gui_color* src, uint32_t count);

// The same through the format: 1 when converted, 0 (parameter check, nothing written) for a value
// that is no format or a null pointer with a non-zero count. GUI_PANEL_ARGB8888 copies.
uint8_t gui_panel_convert(gui_panel_format format, void* dst, const gui_color* src, uint32_t count);

// A block of height rows of width pixels. Strides are the distance from one row's start to the
// next in pixels of each side's own format: src_stride >= width (a rectangle of a layer: the
// layer's width), dst_stride >= width (width for a packed buffer to send, the panel's width for a
// picture memory). In place (dst == src) is safe when dst_stride * bytes <= src_stride * 4, which a
// packed destination always meets. Rows that follow each other without a gap are one run. 1 when
// converted (also for an empty block), 0 as gui_panel_convert or for a stride below the width.
uint8_t gui_panel_convert_block(gui_panel_format format, void* dst, uint32_t dst_stride, const gui_color* src,
                                uint32_t src_stride, uint32_t width, uint32_t height);

// ---- Widening back ------------------------------------------------------------------------------
// A panel pixel as 0xAARRGGBB, for tests and for showing on a PC what the panel would show.
// Channels narrower than 8 bits repeat their top bits (r5 << 3 | r5 >> 2, g6 << 2 | g6 >> 4), so
// full scale stays 0xFF; RGB666 ignores the two low bits of each byte. Formats without alpha give
// 0xFF; GUI_PANEL_ARGB8888 gives the word unchanged. Converting a widened pixel gives the panel
// pixel back. 0 (parameter check) for a value that is no format or a null pixel.
gui_color gui_panel_widen(gui_panel_format format, const void* pixel);

// count pixels from src (count * bytes of the format) to dst, which must not overlap src. 1 when
// widened, 0 as gui_panel_widen or for a null pointer with a non-zero count.
uint8_t gui_panel_widen_run(gui_panel_format format, gui_color* dst, const void* src, uint32_t count);
