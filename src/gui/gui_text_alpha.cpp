// Glyphs through the driver's draw_char_alpha: each (font, glyph) is converted once into an 8-bit
// alpha map kept in gui_core.glyph_cache, then clipped and handed to the driver.
#include "gui_core.h"
#include "gui_mem.h"
#include "gui_text_internal.h"

namespace {

uint32_t alpha_bytes(const gui_font_glyph* g);
void make_room(uint32_t bytes);
void convert(const gui_font* font, const gui_font_glyph* g, uint8_t* out);
void hand_to_driver(const gui_draw_ctx& a, const gui_text_glyph_cache_entry* e, int32_t x, int32_t top, int32_t c0,
                    int32_t c1, int32_t r0, int32_t r1, gui_color color);

}  // namespace

// ---- Painting ---------------------------------------------------------------------------------------

// The glyph is clipped to the clip within the layer and to the box bottom (as software painting
// is). Its colour follows the first visible column; when the colour boundary falls strictly inside
// the visible part, the left part goes in color1 and the right part in color2, in two calls.
uint8_t gui_text_paint_glyph_alpha(const gui_text_paint_ctx& c, const gui_font* font, const gui_font_glyph* g,
                                   int32_t x, int32_t top) {
    gui_text_glyph_cache_entry* e = gui_text_glyph_cache_get(font, g);
    if (e == nullptr) return 0;

    const gui_text_visible v = gui_text_visible_part(c, g, x, top);
    if (v.empty()) return 1;

    const gui_draw_ctx& a = c.area;
    const int32_t edge = c.color_edge - x;  // first glyph column in color2
    if (v.c0 < edge && edge < v.c1) {
        hand_to_driver(a, e, x, top, v.c0, edge, v.r0, v.r1, c.p->color1);
        hand_to_driver(a, e, x, top, edge, v.c1, v.r0, v.r1, c.p->color2);
    } else {
        hand_to_driver(a, e, x, top, v.c0, v.c1, v.r0, v.r1, v.c0 < edge ? c.p->color1 : c.p->color2);
    }
    return 1;
}

// ---- Cache --------------------------------------------------------------------------------------------

gui_text_glyph_cache_entry* gui_text_glyph_cache_get(const gui_font* font, const gui_font_glyph* g) {
    for (auto* e : gui_list_items<gui_text_glyph_cache_entry>(&gui_core.glyph_cache)) {
        if (e->glyph == g && e->font == font) return e;
    }
    const uint32_t bytes = alpha_bytes(g);
    if constexpr (gui_config_glyph_cache_bytes > 0) make_room(bytes);
    auto* e = static_cast<gui_text_glyph_cache_entry*>(gui_mem_calloc(1, sizeof(gui_text_glyph_cache_entry) + bytes));
    if (e == nullptr) return nullptr;
    e->glyph = g;
    e->font = font;
    convert(font, g, e->alpha());
    gui_list_add(&gui_core.glyph_cache, &e->list);
    return e;
}

namespace {

// Coverage bytes of a glyph's map, rounded up to whole words.
uint32_t alpha_bytes(const gui_font_glyph* g) {
    return (uint32_t{g->x_size} * g->y_size + 3u) & ~3u;
}

// With a cache limit: gives back the oldest glyphs (the list's front) until `bytes` more fit. No
// entry is held across calls, so any may go; a glyph larger than the limit alone is still kept.
void make_room(uint32_t bytes) {
    uint32_t kept = 0;
    for (auto* e : gui_list_items<gui_text_glyph_cache_entry>(&gui_core.glyph_cache)) kept += alpha_bytes(e->glyph);
    while (kept + bytes > gui_config_glyph_cache_bytes && gui_core.glyph_cache.first != nullptr) {
        auto* oldest = reinterpret_cast<gui_text_glyph_cache_entry*>(gui_core.glyph_cache.first);
        kept -= alpha_bytes(oldest->glyph);
        gui_list_remove_and_free(&gui_core.glyph_cache, &oldest->list);
    }
}

// 1 bit: ink 0xFF; 2 bits: 0, 0x55, 0xAA, 0xFF. Row padding bits are ignored.
void convert(const gui_font* font, const gui_font_glyph* g, uint8_t* out) {
    if (g->data == nullptr) return;  // an empty glyph stays an empty (zero) map
    const bool aa = (font->flags & GUI_FONT_FLAG_AA) != 0;
    const int32_t stride = aa ? (g->x_size + 3) / 4 : (g->x_size + 7) / 8;
    for (int32_t r = 0; r < g->y_size; r++) {
        const uint8_t* row = g->data + r * stride;
        for (int32_t col = 0; col < g->x_size; col++) {
            *out++ = aa ? static_cast<uint8_t>(((row[col >> 2] >> (6 - 2 * (col & 3))) & 3) * 0x55)
                        : (((row[col >> 3] >> (7 - (col & 7))) & 1) ? 0xFF : 0x00);
        }
    }
}

// Columns c0..c1-1 and rows r0..r1-1 of the glyph whose top-left corner is at screen (x, top).
void hand_to_driver(const gui_draw_ctx& a, const gui_text_glyph_cache_entry* e, int32_t x, int32_t top, int32_t c0,
                    int32_t c1, int32_t r0, int32_t r1, gui_color color) {
    gui_layer* layer = a.layer;
    const int32_t lx = x + c0 - layer->x_offset, ly = top + r0 - layer->y_offset;
    uint8_t* dst = static_cast<uint8_t*>(layer->data) +
                   (static_cast<int64_t>(ly) * layer->width + lx) * a.lcd->pixel_size;
    const uint8_t* src = const_cast<gui_text_glyph_cache_entry*>(e)->alpha() + r0 * e->glyph->x_size + c0;
    const int32_t w = c1 - c0, h = r1 - r0;
    a.lcd->driver.draw_char_alpha(a.lcd, layer, dst, src, static_cast<gui_dim>(w), static_cast<gui_dim>(h),
                                  static_cast<gui_dim>(layer->width - w), static_cast<gui_dim>(e->glyph->x_size - w),
                                  color);
}

}  // namespace
