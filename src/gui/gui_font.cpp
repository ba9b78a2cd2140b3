// Glyph lookup: the glyph of a code point along a font's fallback chain, with the '?'
// replacement, and its size.
#include "gui_debug.h"
#include "gui_font.h"

// Glyphs are found by direct indexing into the font's table, with no search, and the size query
// goes through the same lookup, so a measured character matches the glyph returned for it.
GUI_MODULE("src/gui/gui_font");

namespace {
constexpr uint32_t char_lf = 10;
constexpr uint32_t char_cr = 13;
constexpr uint32_t char_space = 32;
constexpr uint32_t char_question = 63;

bool covers(const gui_font* f, uint32_t code) {
    return f->glyphs != nullptr && f->first_char <= code && code <= f->last_char;
}

// A record the converter writes for a code point the source font lacks.
bool empty(const gui_font_glyph* g) { return g->x_size == 0 && g->y_size == 0 && g->x_margin == 0; }

// The first record of the chain (GUI_FONT_CHAIN_MAX at most) with a glyph for code; a code point
// that only empty records cover takes the first of those.
const gui_font_glyph* chain_lookup(const gui_font* font, uint32_t code, const gui_font** owner) {
    const gui_font_glyph* blank = nullptr;
    const gui_font* f = font;
    for (uint32_t i = 0; i < GUI_FONT_CHAIN_MAX && f != nullptr; i++, f = f->fallback) {
        if (!covers(f, code)) continue;
        const gui_font_glyph* g = &f->glyphs[code - f->first_char];
        if (!empty(g)) {
            *owner = f;
            return g;
        }
        if (blank == nullptr) {
            blank = g;
            *owner = f;
        }
    }
    return blank;
}
}  // namespace

const gui_font_glyph* gui_font_find_glyph(const gui_font* font, uint32_t code, const gui_font** owner) {
    GUI_ASSERT_PARAM(font != nullptr && owner != nullptr);
    if (code == char_lf || code == char_cr) code = char_space;
    *owner = font;
    // Text inside the first record costs one range test and, with a chain, one emptiness test.
    if (covers(font, code)) {
        const gui_font_glyph* g = &font->glyphs[code - font->first_char];
        if (font->fallback == nullptr || !empty(g)) return g;
    }
    if (font->fallback == nullptr) {
        return covers(font, char_question) ? &font->glyphs[char_question - font->first_char] : nullptr;
    }
    if (const gui_font_glyph* g = chain_lookup(font, code, owner)) return g;
    return chain_lookup(font, char_question, owner);
}

const gui_font_glyph* gui_font_get_glyph(const gui_font* font, uint32_t code) {
    GUI_ASSERT_PARAM(font != nullptr);
    const gui_font* owner;
    return gui_font_find_glyph(font, code, &owner);
}

uint8_t gui_font_get_char_size(const gui_font* font, uint32_t code, gui_dim* width, gui_dim* height) {
    GUI_ASSERT_PARAM(font != nullptr);
    const gui_font_glyph* g = gui_font_get_glyph(font, code);
    // The width is the pen advance, so 7 columns plus a margin of 1 give 8.
    if (width != nullptr) *width = g != nullptr ? static_cast<gui_dim>(g->x_size + g->x_margin) : 0;
    if (height != nullptr) *height = g != nullptr ? g->y_size : 0;
    return g != nullptr ? 1 : 0;
}
