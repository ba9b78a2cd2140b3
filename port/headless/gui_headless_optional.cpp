// The optional driver callbacks: the image blocks, installed unless a test leaves them out, and
// test versions of the others (blend, alpha glyphs), installed on request so that the library's
// driver paths can be exercised without real hardware.
#include "gui_headless.h"
#include "gui_image_blocks.h"

namespace {

uint32_t channel_mix(uint32_t s, uint32_t d, uint32_t a) { return (s * a + d * (255 - a)) / 255; }

// Per-channel mix of s over d with weight a (0..255); the alpha byte is given separately.
uint32_t mix(uint32_t s, uint32_t d, uint32_t a, uint32_t alpha_byte) {
    const uint32_t r = channel_mix((s >> 16) & 0xFF, (d >> 16) & 0xFF, a);
    const uint32_t g = channel_mix((s >> 8) & 0xFF, (d >> 8) & 0xFF, a);
    const uint32_t b = channel_mix(s & 0xFF, d & 0xFF, a);
    return (alpha_byte << 24) | (r << 16) | (g << 8) | b;
}

// The same arithmetic as the redraw pass's software blend: a = alpha / 255 as a 32-bit float,
// each channel s * a + d * (1 - a) in double precision, truncated; the result is opaque.
uint32_t blend_pixel(uint32_t s, uint32_t d, uint8_t alpha) {
    const float a = alpha / 255.0f;
    uint32_t out = 0xFF000000u;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double c = ((s >> shift) & 0xFF) * static_cast<double>(a) + ((d >> shift) & 0xFF) * (1.0 - a);
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

void headless_blend(gui_lcd*, gui_layer*, void* dst, const void* src, uint8_t alpha, uint8_t, gui_dim width,
                    gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    gui_headless_count.blend++;
    uint32_t* d = static_cast<uint32_t*>(dst);
    const uint32_t* s = static_cast<const uint32_t*>(src);
    for (gui_dim r = 0; r < height; r++, d += width + dst_offline, s += width + src_offline) {
        for (gui_dim c = 0; c < width; c++) d[c] = blend_pixel(s[c], d[c], alpha);
        if (width > 0) gui_headless_count.pixels_written += width;
    }
}

// The image blocks every RAM port shares (gui_image_blocks.h), counted.
void count_block(gui_dim width, gui_dim height) {
    if (width > 0 && height > 0) gui_headless_count.pixels_written += uint64_t(width) * uint64_t(height);
}

void headless_image16(gui_lcd*, gui_layer*, const gui_image*, void* dst, const void* src, gui_dim width,
                      gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    gui_headless_count.draw_image16++;
    count_block(width, height);
    gui_image_block16(dst, src, width, height, dst_offline, src_offline);
}

void headless_image24(gui_lcd*, gui_layer*, const gui_image*, void* dst, const void* src, gui_dim width,
                      gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    gui_headless_count.draw_image24++;
    count_block(width, height);
    gui_image_block24(dst, src, width, height, dst_offline, src_offline);
}

void headless_image32(gui_lcd*, gui_layer*, const gui_image*, void* dst, const void* src, gui_dim width,
                      gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    gui_headless_count.draw_image32++;
    count_block(width, height);
    gui_image_block32(dst, src, width, height, dst_offline, src_offline);
}

// Coverage 0 leaves the pixel, 255 stores the colour, values between mix it over the pixel and
// keep the pixel's alpha byte.
void headless_char_alpha(gui_lcd*, gui_layer*, void* dst, const uint8_t* src, gui_dim width, gui_dim height,
                         gui_dim dst_offline, gui_dim src_offline, gui_color color) {
    gui_headless_count.draw_char_alpha++;
    uint32_t* d = static_cast<uint32_t*>(dst);
    for (gui_dim r = 0; r < height; r++) {
        for (gui_dim c = 0; c < width; c++, src++) {
            if (*src == 0) continue;
            d[c] = *src == 255 ? color : mix(color, d[c], *src, d[c] >> 24);
            gui_headless_count.pixels_written++;
        }
        if (width > 0) d += width;
        d += dst_offline;
        src += src_offline;
    }
}

}  // namespace

void gui_headless_install_optional(gui_lcd_driver* driver, uint32_t optional, uint32_t no_images) {
    driver->blend = (optional & GUI_HEADLESS_OPT_BLEND) ? headless_blend : nullptr;
    driver->draw_image16 = (no_images & GUI_HEADLESS_OPT_IMAGE16) ? nullptr : headless_image16;
    driver->draw_image24 = (no_images & GUI_HEADLESS_OPT_IMAGE24) ? nullptr : headless_image24;
    driver->draw_image32 = (no_images & GUI_HEADLESS_OPT_IMAGE32) ? nullptr : headless_image32;
    driver->draw_char_alpha = (optional & GUI_HEADLESS_OPT_CHAR_ALPHA) ? headless_char_alpha : nullptr;
}
