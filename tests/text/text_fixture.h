// Fixture and hand-made fonts for the text tests.
//
// The display is the headless driver set up through its control entry (no gui_init): layer 0 is
// the active and drawing layer, cleared to white, with a clip covering the whole display.
//
// Test fonts (every glyph bitmap is known):
//   mono_font  "T1", size 10, 1 bit, 0x20-0x7E. Every printable character except those below is
//              an 8 x 8 block at y_pos 1 with x_margin 2 (advance 10) whose top row spells the
//              character code in binary (most significant bit left), so read_char() can tell
//              which character was drawn where. ' ' has no bitmap and advance 10; '?' is a block
//              with advance 15; '~' is an empty glyph (no bitmap, no advance); '|' is a 10-pixel
//              wide solid 2-row bar whose row padding bits are set.
//   noq_font   the same glyphs for 0x40-0x7E only: no '?'.
//   aa_font    "T2", size 4, 2 bits, 0x20-0x7E. 'a' is 4 x 2: {0, 1, 2, 3} over {3, 3, 3, 3};
//              'b' is 5 x 1: {3, 0, 0, 0, 3} with its padding bits set; 'c' is one pixel of 3;
//              every other glyph is empty with advance 4.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "gui.h"
#include "gui_core.h"
#include "gui_headless.h"
#include "gui_text_internal.h"
#include "headless_display.h"

inline constexpr gui_color white = 0xFFFFFFFF;
inline constexpr gui_color black = 0xFF000000;
inline constexpr gui_color red = 0xFFFF0000;

struct test_fonts {
    uint8_t mono_bits[95][8];
    uint8_t bar_bits[2][2];
    gui_font_glyph mono_glyphs[95];
    gui_font mono, noq;
    uint8_t aa_a[2], aa_b[2], aa_c[1];
    gui_font_glyph aa_glyphs[95];
    gui_font aa;
};

inline void build_test_fonts(test_fonts& f) {
    for (int i = 0; i < 95; i++) {
        const int code = 0x20 + i;
        f.mono_bits[i][0] = static_cast<uint8_t>(code);
        for (int r = 1; r < 8; r++) f.mono_bits[i][r] = 0xFF;
        f.mono_glyphs[i] = gui_font_glyph{8, 8, 0, 1, 2, {0, 0, 0}, f.mono_bits[i]};
        f.aa_glyphs[i] = gui_font_glyph{0, 0, 0, 0, 4, {0, 0, 0}, nullptr};
    }
    f.mono_glyphs[' ' - 0x20] = gui_font_glyph{0, 0, 0, 0, 10, {0, 0, 0}, nullptr};
    f.mono_glyphs['?' - 0x20].x_margin = 7;
    f.mono_glyphs['~' - 0x20] = gui_font_glyph{0, 0, 0, 0, 0, {0, 0, 0}, nullptr};
    for (auto& row : f.bar_bits) row[0] = 0xFF, row[1] = 0xFF;  // 10 columns + 6 padding bits
    f.mono_glyphs['|' - 0x20] = gui_font_glyph{10, 2, 0, 0, 0, {0, 0, 0}, &f.bar_bits[0][0]};
    f.mono = gui_font{"T1", 10, 0, 0x20, 0x7E, 0, 0, f.mono_glyphs};
    f.noq = gui_font{"T1 without ?", 10, 0, 0x40, 0x7E, 0, 0, f.mono_glyphs + (0x40 - 0x20)};

    f.aa_a[0] = 0x1B;  // 00 01 10 11
    f.aa_a[1] = 0xFF;
    f.aa_b[0] = 0xC0;  // 11 00 00 00
    f.aa_b[1] = 0xFF;  // 11 + padding 111111
    f.aa_c[0] = 0xC0;
    f.aa_glyphs['a' - 0x20] = gui_font_glyph{4, 2, 0, 0, 1, {0, 0, 0}, f.aa_a};
    f.aa_glyphs['b' - 0x20] = gui_font_glyph{5, 1, 0, 0, 1, {0, 0, 0}, f.aa_b};
    f.aa_glyphs['c' - 0x20] = gui_font_glyph{1, 1, 0, 0, 0, {0, 0, 0}, f.aa_c};
    f.aa = gui_font{"T2", 4, 0, 0x20, 0x7E, GUI_FONT_FLAG_AA, 0, f.aa_glyphs};
}

inline const test_fonts& fonts() {
    static test_fonts f;
    static const bool built = (build_test_fonts(f), true);
    (void)built;
    return f;
}

// A rectangle: x1, y1 inclusive, x2, y2 exclusive.
struct rect {
    int x1, y1, x2, y2;
    bool operator==(const rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const rect& r) {
    return os << "{" << r.x1 << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << "}";
}

class text_test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(gui_sys_init(), 1);
        gui_headless_reset_settings();
        install_driver();
        gui_core.glyph_cache = gui_list_root{};  // cases may share a process: start with no maps
    }

    // (Re)initialises the display with the current gui_headless settings.
    void install_driver() {
        layer = headless_display_install(white);
        ASSERT_NE(layer, nullptr);
    }

    void clear(gui_color c) {
        uint32_t* p = static_cast<uint32_t*>(layer->data);
        std::fill(p, p + static_cast<size_t>(layer->width) * layer->height, c);
    }

    // A one-colour (black) box with the given flags and alignment.
    static gui_text_params box(int x, int y, int w, int h, uint8_t flags = 0, uint8_t align = 0) {
        gui_text_params p;
        gui_draw_text_init(&p);
        p.x = static_cast<gui_dim>(x);
        p.y = static_cast<gui_dim>(y);
        p.width = static_cast<gui_dim>(w);
        p.height = static_cast<gui_dim>(h);
        p.flags = flags;
        p.align = align;
        p.color1_width = static_cast<gui_dim>(w);
        p.color1 = black;
        p.color2 = red;
        return p;
    }

    void draw(const gui_font& font, const char* text, gui_text_params& p) { gui_draw_text(&disp, &font, text, &p); }

    gui_color at(int x, int y) const { return gui_headless_pixel(layer, static_cast<gui_dim>(x), static_cast<gui_dim>(y)); }

    // The character whose mono_font block has its pen at x on the line whose top is `top`, or 0.
    int read_char(int x, int top) const {
        if (at(x, top + 2) == white) return 0;  // rows 2..8 of a block are solid
        int code = 0;
        for (int i = 0; i < 8; i++) code = (code << 1) | (at(x + i, top + 1) != white ? 1 : 0);
        return code;
    }

    // The characters of a line: pen positions x, x + step, ... while a block is found.
    std::string read_line(int x, int top, int step = 10, int max = 40) const {
        std::string s;
        for (int i = 0; i < max; i++) {
            const int c = read_char(x + i * step, top);
            if (c == 0) break;
            s += static_cast<char>(c);
        }
        return s;
    }

    // Bounding box of every pixel that is not `bg`; no such pixel: all 0.
    rect ink(gui_color bg = white) const {
        rect r{10000, 10000, -1, -1};
        for (int y = 0; y < layer->height; y++)
            for (int x = 0; x < layer->width; x++)
                if (at(x, y) != bg) {
                    r.x1 = std::min(r.x1, x), r.y1 = std::min(r.y1, y);
                    r.x2 = std::max(r.x2, x + 1), r.y2 = std::max(r.y2, y + 1);
                }
        return r.x2 < 0 ? rect{0, 0, 0, 0} : r;
    }

    std::vector<uint32_t> frame() const {
        const uint32_t* p = static_cast<const uint32_t*>(layer->data);
        return std::vector<uint32_t>(p, p + static_cast<size_t>(layer->width) * layer->height);
    }

    gui_layer* layer = nullptr;
    gui_display disp{0, 0, 800, 480};
};
