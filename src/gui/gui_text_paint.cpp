// Software glyph painting: 1-bit glyphs in color1 / color2, 2-bit glyphs with their partial pixels
// blended over the layer. Three routes give the same pixels:
//   - per pixel through gui_draw_pixel and gui_draw_get_pixel (the reference);
//   - the glyph clipped once, then the driver's pixel callbacks for every pixel;
//   - the glyph clipped once, then its rows painted straight into the layer's memory: the default
//     wherever the layer is plain 32-bit memory (pixel size 4, data present), as the shipped ports
//     keep it. A port whose 4-byte pixels are no 0xAARRGGBB words provides draw_char_alpha, which
//     takes precedence over software painting.
#include <utility>

#include "gui_core.h"
#include "gui_draw.h"
#include "gui_text_internal.h"

namespace {

uint8_t paint_route = GUI_TEXT_PAINT_DIRECT;

// Coverage value (0..3) of column col in a bitmap row.
inline uint8_t aa_value(const uint8_t* row, int32_t col) { return (row[col >> 2] >> (6 - 2 * (col & 3))) & 3; }
inline bool mono_ink(const uint8_t* row, int32_t col) { return (row[col >> 3] >> (7 - (col & 7))) & 1; }

// c over b with coverage v/3, each colour channel rounded down; b's alpha byte is kept. The
// division by 3 is a multiplication: (x * 683) >> 11 is x / 3 for every x up to 3 * 255.
constexpr uint32_t third(uint32_t x) { return (x * 683u) >> 11; }
constexpr bool third_is_exact() {
    for (uint32_t x = 0; x <= 765; x++)
        if (third(x) != x / 3) return false;
    return true;
}
static_assert(third_is_exact());

inline gui_color blend_exact(gui_color c, gui_color b, uint32_t v) {
    const uint32_t w = 3 - v;
    return (b & 0xFF000000u) | third(((c >> 16) & 0xFF) * v + ((b >> 16) & 0xFF) * w) << 16 |
           third(((c >> 8) & 0xFF) * v + ((b >> 8) & 0xFF) * w) << 8 | third((c & 0xFF) * v + (b & 0xFF) * w);
}

// One text colour and, per partial coverage (1 and 2), the last background it was blended over
// and the result. Text mostly lies on a plain background, so most partial pixels are a lookup;
// the blend itself is out of line, so that the compiler keeps its arithmetic off the lookup.
// A colour over itself gives itself (alpha byte included), which makes the starting entries.
struct ink {
    gui_color color;
    gui_color under[2], mixed[2];

    explicit ink(gui_color c) : color(c), under{c, c}, mixed{c, c} {}
    [[gnu::always_inline]] gui_color over(gui_color b, uint32_t v) {
        const uint32_t i = v - 1;
        return b == under[i] ? mixed[i] : remember(b, v);
    }
    [[gnu::noinline]] gui_color remember(gui_color b, uint32_t v) {
        under[v - 1] = b;
        return mixed[v - 1] = blend_exact(color, b, v);
    }
};

void paint_per_pixel(const gui_text_paint_ctx& c, bool aa, const gui_font_glyph* g, int32_t x, int32_t top);
void paint_driver(const gui_text_paint_ctx& c, bool aa, const gui_font_glyph* g, int32_t x, int32_t top);
void paint_memory(const gui_text_paint_ctx& c, bool aa, const gui_font_glyph* g, int32_t x, int32_t top);

}  // namespace

// ---- Painting ---------------------------------------------------------------------------------------

void gui_text_paint_glyph(const gui_text_paint_ctx& c, const gui_font* font, const gui_font_glyph* g, int32_t x,
                          int32_t top) {
    if (g->data == nullptr || g->x_size == 0 || g->y_size == 0) return;
    const bool aa = (font->flags & GUI_FONT_FLAG_AA) != 0;
    if (paint_route == GUI_TEXT_PAINT_PIXEL) paint_per_pixel(c, aa, g, x, top);
    else if (paint_route == GUI_TEXT_PAINT_DIRECT && gui_text_layer_is_memory(c.area.lcd, c.area.layer))
        paint_memory(c, aa, g, x, top);
    else paint_driver(c, aa, g, x, top);
}

void gui_text_set_paint_route(uint8_t route) { paint_route = route; }
uint8_t gui_text_get_paint_route(void) { return paint_route; }

namespace {

// Row and column limits of the per-pixel rule: a row is painted unless above y1, below y2 or at or
// below the box bottom; a column unless left of x1 or right of x2 (x2 itself gui_draw_pixel refuses).
void paint_per_pixel(const gui_text_paint_ctx& c, bool aa, const gui_font_glyph* g, int32_t x, int32_t top) {
    const gui_display* d = c.disp;
    const gui_text_params* p = c.p;
    const int32_t stride = aa ? (g->x_size + 3) / 4 : (g->x_size + 7) / 8;
    for (int32_t r = 0; r < g->y_size; r++) {
        const int32_t y = top + r;
        if (y < d->y1 || y > d->y2 || y >= c.box_bottom) continue;
        const uint8_t* row = g->data + r * stride;
        for (int32_t col = 0; col < g->x_size; col++) {
            const int32_t px = x + col;
            if (px < d->x1 || px > d->x2) continue;
            const gui_dim sx = static_cast<gui_dim>(px), sy = static_cast<gui_dim>(y);
            if (!aa) {
                if (mono_ink(row, col)) gui_draw_pixel(d, sx, sy, px <= c.color_edge ? p->color1 : p->color2);
                continue;
            }
            const uint8_t v = aa_value(row, col);
            if (v == 0) continue;
            const gui_color cl = px < c.color_edge ? p->color1 : p->color2;
            gui_draw_pixel(d, sx, sy, v == 3 ? cl : blend_exact(cl, gui_draw_get_pixel(d, sx, sy), v));
        }
    }
}

// The same pixels, with the glyph clipped once to the writable area (clip within the layer) and
// the box bottom, and the driver's callbacks called on layer coordinates.
void paint_driver(const gui_text_paint_ctx& c, bool aa, const gui_font_glyph* g, int32_t x, int32_t top) {
    const gui_draw_ctx& a = c.area;
    const gui_text_params* p = c.p;
    const gui_text_visible v = gui_text_visible_part(c, g, x, top);
    if (v.empty()) return;

    gui_lcd* lcd = a.lcd;
    gui_layer* layer = a.layer;
    const int32_t stride = aa ? (g->x_size + 3) / 4 : (g->x_size + 7) / 8;
    const int32_t lx = x - layer->x_offset, ly = top - layer->y_offset;
    for (int32_t r = v.r0; r < v.r1; r++) {
        const uint8_t* row = g->data + r * stride;
        const gui_dim yy = static_cast<gui_dim>(ly + r);
        for (int32_t col = v.c0; col < v.c1; col++) {
            const int32_t px = x + col;
            const gui_dim xx = static_cast<gui_dim>(lx + col);
            if (!aa) {
                if (mono_ink(row, col))
                    lcd->driver.set_pixel(lcd, layer, xx, yy, px <= c.color_edge ? p->color1 : p->color2);
                continue;
            }
            const uint8_t cov = aa_value(row, col);
            if (cov == 0) continue;
            const gui_color cl = px < c.color_edge ? p->color1 : p->color2;
            lcd->driver.set_pixel(lcd, layer, xx, yy,
                                  cov == 3 ? cl : blend_exact(cl, lcd->driver.get_pixel(lcd, layer, xx, yy), cov));
        }
    }
}

// One pixel of coverage v (0..3) in ink k. Always inlined, -Os included: it is the inner step.
[[gnu::always_inline]] inline void paint_pixel(uint32_t* px, uint32_t v, ink& k) {
    if (v == 3) *px = k.color;
    else if (v != 0) *px = k.over(*px, v);
}

// The columns of one whole byte, unrolled at compile time.
template <uint32_t Bits, int... I>
[[gnu::always_inline]] inline void paint_byte(uint32_t* px, uint32_t byte, ink& k, std::integer_sequence<int, I...>) {
    constexpr uint32_t mask = (1u << Bits) - 1, scale = Bits == 2 ? 1 : 3;
    (paint_pixel(px + I, ((byte >> (8 - Bits - Bits * I)) & mask) * scale, k), ...);
}
template <int... I>
[[gnu::always_inline]] inline void store_byte(uint32_t* px, uint32_t color, std::integer_sequence<int, I...>) {
    ((px[I] = color), ...);
}

// Columns c0..c1-1 of `rows` rows of a bitmap of Bits bits per pixel (1 or 2), the first row at
// row, painted in ink k into the rows of memory from out (the pixel of column c0), `pitch` pixels
// apart. A byte holds 8 / Bits columns, the first in its top bits; a 1-bit pixel is either empty
// or fully covered (coverage 3). Whole bytes inside the columns are painted column by column
// without a loop, empty ones skipped and full ones stored at once; the partial bytes at the two
// ends go pixel by pixel.
template <uint32_t Bits>
void paint_block(const uint8_t* row, int32_t stride, int32_t rows, int32_t c0, int32_t c1, uint32_t* out,
                 int32_t pitch, ink& k) {
    constexpr int32_t per_byte = 8 / Bits;
    constexpr uint32_t shift = Bits == 2 ? 2 : 3, mask = (1u << Bits) - 1, scale = Bits == 2 ? 1 : 3;
    // Columns of the first whole byte and past the last one, within c0..c1.
    const int32_t whole0 = (c0 + per_byte - 1) & -per_byte;
    const int32_t whole1 = c1 & -per_byte;
    const bool split = whole0 > whole1;  // c0 and c1 inside one byte
    const uint32_t color = k.color;
    for (; rows > 0; rows--, row += stride, out += pitch) {
        uint32_t* px = out;
        int32_t col = c0;
        for (const int32_t end = split ? c1 : whole0; col < end; col++, px++)
            paint_pixel(px, ((row[col >> shift] >> (8 - Bits - Bits * (col & (per_byte - 1)))) & mask) * scale, k);
        if (split) continue;
        for (const uint8_t* b = row + (col >> shift); col < whole1; col += per_byte, px += per_byte, b++) {
            const uint32_t byte = *b;
            if (byte == 0) continue;
            if (byte == 0xFF) store_byte(px, color, std::make_integer_sequence<int, per_byte>{});
            else paint_byte<Bits>(px, byte, k, std::make_integer_sequence<int, per_byte>{});
        }
        for (; col < c1; col++, px++)
            paint_pixel(px, ((row[col >> shift] >> (8 - Bits - Bits * (col & (per_byte - 1)))) & mask) * scale, k);
    }
}

// The same pixels again, the visible rows written into the layer's memory: the columns left of
// the colour boundary in color1, the others in color2. The boundary column itself is color1's in
// 1-bit glyphs and color2's in 2-bit ones.
void paint_memory(const gui_text_paint_ctx& c, bool aa, const gui_font_glyph* g, int32_t x, int32_t top) {
    const gui_text_visible v = gui_text_visible_part(c, g, x, top);
    if (v.empty()) return;

    gui_layer* layer = c.area.layer;
    const int32_t stride = aa ? (g->x_size + 3) / 4 : (g->x_size + 7) / 8;
    const int32_t pitch = layer->width;
    int32_t split = c.color_edge - x + (aa ? 0 : 1);  // first glyph column in color2
    if (split < v.c0) split = v.c0;
    if (split > v.c1) split = v.c1;
    uint32_t* out = static_cast<uint32_t*>(layer->data) +
                    (static_cast<int64_t>(top - layer->y_offset + v.r0) * pitch + (x - layer->x_offset + v.c0));
    const uint8_t* row = g->data + v.r0 * stride;
    const int32_t rows = v.r1 - v.r0;
    ink first(c.p->color1), second(c.p->color2);
    const auto block = aa ? paint_block<2> : paint_block<1>;
    if (split > v.c0) block(row, stride, rows, v.c0, split, out, pitch, first);
    if (split < v.c1) block(row, stride, rows, split, v.c1, out + (split - v.c0), pitch, second);
}

}  // namespace
