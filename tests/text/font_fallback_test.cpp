// Fonts with a fallback chain: a string that mixes the ranges of two records is measured and
// drawn exactly as its parts drawn with each record, on the first font's line height and
// baseline; a glyph the first record lacks comes from the fallback; a code point in no record
// draws the replacement; a chain that loops is cut.
#include <vector>

#include "text_fixture.h"

namespace {

constexpr char euro[] = "\xE2\x82\xAC";  // U+20AC
constexpr char cjk[] = "\xE4\xB8\x80";   // U+4E00, in no font here

// Fallback records of the test: the euro sign (2 bits a pixel, so painted in another depth than
// the 1-bit first font), a '~' that the first font lacks, and copies of the first font that
// loop back.
struct fallback_fonts {
    uint8_t euro_bits[3][2] = {{0x3F, 0xC0}, {0xFF, 0xF0}, {0x3F, 0xC0}};  // 6 x 3 at 2 bits a pixel
    uint8_t tilde_bits[1] = {0xA8};                                          // 5 x 1 at 1 bit: x.x.x
    gui_font_glyph euro_glyph{6, 3, 0, 4, 2, {0, 0, 0}, &euro_bits[0][0]};
    gui_font_glyph tilde_glyph{5, 1, 0, 3, 1, {0, 0, 0}, tilde_bits};
    gui_font euro_font{"E", 10, 0, 0x20AC, 0x20AC, GUI_FONT_FLAG_AA, 0, &euro_glyph};
    gui_font tilde_font{"~", 10, 0, '~', '~', 0, 0, &tilde_glyph};
    gui_font latin{}, loop_a{}, loop_b{};

    fallback_fonts() {
        latin = fonts().mono;
        tilde_font.fallback = &euro_font;
        latin.fallback = &tilde_font;  // latin -> '~' -> euro
        loop_a = fonts().mono;
        loop_b = fonts().mono;
        loop_a.fallback = &loop_b;
        loop_b.fallback = &loop_a;
    }
};

class font_fallback_test : public text_test {
protected:
    // Draws text with font into a cleared layer and returns the frame.
    std::vector<uint32_t> drawn(const gui_font& font, const char* text, int x = 20, int y = 30) {
        clear(white);
        gui_text_params p = box(x, y, 400, 40);
        draw(font, text, p);
        return frame();
    }

    int32_t width_of(const gui_font& font, const char* text) {
        const gui_text_params p = box(0, 0, 400, 40);
        int32_t w = -1, h = -1;
        EXPECT_EQ(gui_text_measure(&font, text, &p, &w, &h), 1);
        return w;
    }

    fallback_fonts f;
};

// The mixed string against its parts, each drawn with its own record at the pen the mixed
// string reaches there; through software painting and the driver's alpha operation.
TEST_F(font_fallback_test, mixed_string_equals_its_parts_drawn_with_each_font) {
    for (uint32_t optional : {0u, GUI_HEADLESS_OPT_CHAR_ALPHA}) {
        SCOPED_TRACE(optional ? "driver alpha" : "software");
        gui_headless.optional = optional;
        install_driver();
        const std::string mixed = std::string("ab") + euro + "c~d";
        EXPECT_EQ(width_of(f.latin, mixed.c_str()), 20 + 8 + 10 + 6 + 10);
        const std::vector<uint32_t> whole = drawn(f.latin, mixed.c_str());

        clear(white);
        struct part {
            const gui_font* font;
            const char* text;
            int x;
        } parts[] = {{&fonts().mono, "ab", 20}, {&f.euro_font, euro, 40}, {&fonts().mono, "c", 48},
                     {&f.tilde_font, "~", 58}, {&fonts().mono, "d", 64}};
        for (const auto& pt : parts) {
            gui_text_params p = box(pt.x, 30, 400, 40);
            draw(*pt.font, pt.text, p);
        }
        EXPECT_TRUE(whole == frame());
        EXPECT_NE(at(40 + 4, 30 + 5), white) << "the euro sign is painted";
    }
}

TEST_F(font_fallback_test, code_point_in_no_record_draws_the_replacement) {
    const std::string text = std::string("a") + cjk + "b";
    EXPECT_EQ(width_of(f.latin, text.c_str()), width_of(fonts().mono, "a?b"));
    EXPECT_TRUE(drawn(f.latin, text.c_str()) == drawn(fonts().mono, "a?b"));
}

// A chain that comes back to its start is followed for GUI_FONT_CHAIN_MAX records and cut: the
// lookup ends, with the replacement.
TEST_F(font_fallback_test, chain_that_loops_is_cut_and_draws_the_replacement) {
    gui_font self = fonts().mono;
    self.fallback = &self;
    const std::string text = std::string("x") + cjk + euro;
    for (const gui_font* font : {static_cast<const gui_font*>(&f.loop_a), static_cast<const gui_font*>(&self)}) {
        EXPECT_EQ(gui_font_get_glyph(font, 0x4E00), &fonts().mono_glyphs['?' - 0x20]);
        EXPECT_EQ(width_of(*font, text.c_str()), width_of(fonts().mono, "x??"));
        EXPECT_TRUE(drawn(*font, text.c_str()) == drawn(fonts().mono, "x??"));
    }
    // The glyph a record past the limit would hold is not reached.
    std::vector<gui_font> chain(GUI_FONT_CHAIN_MAX, fonts().noq);
    for (size_t i = 0; i + 1 < chain.size(); i++) chain[i].fallback = &chain[i + 1];
    chain.back().fallback = &f.euro_font;
    EXPECT_EQ(gui_font_get_glyph(&chain[0], 0x20AC), nullptr);
    chain[GUI_FONT_CHAIN_MAX - 2].fallback = &f.euro_font;
    EXPECT_EQ(gui_font_get_glyph(&chain[0], 0x20AC), &f.euro_glyph);
}

// A fallback with its own baseline is moved onto the first font's; lines stay the first font's
// line height apart.
TEST_F(font_fallback_test, fallback_glyphs_sit_on_the_first_fonts_baseline_and_line_height) {
    gui_font first = fonts().mono, tall_euro = f.euro_font;
    first.baseline = 8;
    tall_euro.baseline = 5;
    tall_euro.size = 30;
    first.fallback = &tall_euro;
    clear(white);
    gui_text_params p = box(20, 30, 400, 100, GUI_TEXT_FLAG_MULTILINE);
    const std::string text = std::string(euro) + "\n" + euro;
    draw(first, text.c_str(), p);
    EXPECT_EQ(p.line_height, 10);
    const std::vector<uint32_t> shifted = frame();

    clear(white);
    for (int line = 0; line < 2; line++) {
        gui_text_params q = box(20, 30 + 10 * line + 3, 400, 40);
        draw(f.euro_font, euro, q);
    }
    EXPECT_TRUE(shifted == frame());
    int32_t w = 0, h = 0;
    gui_text_params m = box(0, 0, 400, 100, GUI_TEXT_FLAG_MULTILINE);
    ASSERT_EQ(gui_text_measure(&first, text.c_str(), &m, &w, &h), 1);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 20);
}

TEST_F(font_fallback_test, lookup_gives_the_record_each_glyph_belongs_to) {
    const gui_font* owner = nullptr;
    struct {
        uint32_t code;
        const gui_font_glyph* glyph;
        const gui_font* owner;
    } cases[] = {
        {'a', &fonts().mono_glyphs['a' - 0x20], &f.latin},
        {'~', &f.tilde_glyph, &f.tilde_font},  // the first record's glyph is empty
        {0x20AC, &f.euro_glyph, &f.euro_font},
        {0x4E00, &fonts().mono_glyphs['?' - 0x20], &f.latin},
        {10, &fonts().mono_glyphs[0], &f.latin},  // line feed as space
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gui_font_find_glyph(&f.latin, c.code, &owner), c.glyph) << c.code;
        EXPECT_EQ(owner, c.owner) << c.code;
    }
    // Without a fallback an empty record stays the font's own, as before.
    EXPECT_EQ(gui_font_find_glyph(&fonts().mono, '~', &owner), &fonts().mono_glyphs['~' - 0x20]);
}

}  // namespace
