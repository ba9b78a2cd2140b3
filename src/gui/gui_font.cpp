// Glyph lookup: the glyph of a code point, with the '?' fallback, and its size.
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
}  // namespace

const gui_font_glyph* gui_font_get_glyph(const gui_font* font, uint32_t code) {
    GUI_ASSERT_PARAM(font != nullptr);
    if (font->glyphs == nullptr) return nullptr;
    if (code == char_lf || code == char_cr) code = char_space;
    // With first_char 32 and last_char 126, code 65 gives record 33; code 200 falls through to
    // '?', record 31.
    if (font->first_char <= code && code <= font->last_char) return &font->glyphs[code - font->first_char];
    if (font->first_char <= char_question && char_question <= font->last_char)
        return &font->glyphs[char_question - font->first_char];
    return nullptr;
}

uint8_t gui_font_get_char_size(const gui_font* font, uint32_t code, gui_dim* width, gui_dim* height) {
    GUI_ASSERT_PARAM(font != nullptr);
    const gui_font_glyph* g = gui_font_get_glyph(font, code);
    // The width is the pen advance, so 7 columns plus a margin of 1 give 8.
    if (width != nullptr) *width = g != nullptr ? static_cast<gui_dim>(g->x_size + g->x_margin) : 0;
    if (height != nullptr) *height = g != nullptr ? g->y_size : 0;
    return g != nullptr ? 1 : 0;
}
