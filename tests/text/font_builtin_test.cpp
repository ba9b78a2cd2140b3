// The built-in fonts: their records as applications know them, well-formed glyph tables, glyphs
// standing on one baseline, and a font sheet. With GUI_FONT_SHEET=<file.png> set, the sheet
// test also writes the sheet there (docs/fonts.png is made that way).
#include <cstdlib>
#include <string>

#include "text_fixture.h"

namespace {

// What one built-in font must report about itself. Both first and last are inclusive, and the
// glyph tests walk that whole range, so a row with a range wider than the font's table would make
// them read past its end.
struct record_case {
    const gui_font* font;
    const char* name;
    int size, first, last, flags;
};

// The order matters twice: row i is compared with gui_fonts_builtin[i], and the sheet test draws
// samples[i] with it. A font added here needs its sample at the same position there.
const record_case records[] = {
    {&gui_font_arial_bold_18, "Arial Bold", 18, 0x20, 0x7F, GUI_FONT_FLAG_AA},
    {&gui_font_arial_narrow_italic_22, "Arial Narrow Italic", 22, 0x20, 0x7D4, 0},
    {&gui_font_arial_narrow_italic_22_aa, "Arial Narrow Italic 22 AA", 22, 0x20, 0x7D4, GUI_FONT_FLAG_AA},
    {&gui_font_calibri_bold_8, "Calibri Bold", 8, 0x20, 0x7F, 0},
    {&gui_font_comic_sans_ms_regular_22, "Comic Sans MS Regular", 22, 0x20, 0x7F, 0},
    {&gui_font_fontawesome_regular_30, "FontAwesome Regular", 30, 0xF000, 0xF0FF, 0},
    {&gui_font_roboto_italic_14, "Roboto Italic", 14, 0x20, 0x7F, 0},
};

// Does no range check, so the caller must pass a code within the font's range. With first_char
// 0x20, 'H' (0x48) is entry 40.
const gui_font_glyph& glyph(const gui_font* f, uint32_t code) { return f->glyphs[code - f->first_char]; }

TEST(font_builtin, records_carry_the_known_names_sizes_ranges_and_flags) {
    // Stops the test on a count mismatch, since the loop below indexes gui_fonts_builtin by the
    // size of records.
    ASSERT_EQ(GUI_FONTS_BUILTIN_COUNT, std::size(records));
    for (size_t i = 0; i < std::size(records); i++) {
        const record_case& r = records[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(gui_fonts_builtin[i], r.font);
        EXPECT_STREQ(r.font->name, r.name);
        EXPECT_EQ(r.font->size, r.size);
        EXPECT_EQ(r.font->first_char, r.first);
        EXPECT_EQ(r.font->last_char, r.last);
        EXPECT_EQ(r.font->flags, r.flags);
        EXPECT_GT(r.font->baseline, 0);
        EXPECT_LT(r.font->baseline, r.font->size);
        EXPECT_EQ(r.font->fallback, nullptr);
        EXPECT_EQ(r.font->reserved2, 0);
    }
}

TEST(font_builtin, every_glyph_lies_inside_its_line_and_only_aa_fonts_have_partial_pixels) {
    for (const record_case& r : records) {
        SCOPED_TRACE(r.name);
        const bool aa = r.flags & GUI_FONT_FLAG_AA;
        bool partial = false;
        for (int code = r.first; code <= r.last; code++) {
            const gui_font_glyph& g = glyph(r.font, code);
            EXPECT_EQ(g.x_pos, 0);
            EXPECT_EQ(g.reserved[0] | g.reserved[1] | g.reserved[2], 0);
            EXPECT_LE(g.y_pos + g.y_size, r.size) << code;
            // Holds in both directions: a glyph with no area has null data, and one with area has
            // bitmap data.
            EXPECT_EQ(g.data == nullptr, g.x_size == 0 || g.y_size == 0) << code;
            // The unpacking below reads 2 bits a pixel, which only AA fonts use here, and needs
            // data that is not null.
            if (!aa || g.data == nullptr) continue;
            // Rows start on a byte boundary with four pixels to a byte, so a glyph 6 pixels wide
            // takes 2 bytes a row.
            const int stride = (g.x_size + 3) / 4;
            for (int row = 0; row < g.y_size; row++)
                for (int col = 0; col < g.x_size; col++) {
                    // The leftmost pixel sits in the top bits: column 5 is in byte 1 of its row,
                    // shifted down by 4. Values 0 and 3 are the two extremes, 1 and 2 the partial
                    // steps.
                    const int v = (g.data[row * stride + col / 4] >> (6 - 2 * (col % 4))) & 3;
                    partial |= v == 1 || v == 2;
                }
        }
        // One partial pixel anywhere in an AA font is enough.
        EXPECT_EQ(partial, aa);
    }
}

TEST(font_builtin, letters_stand_on_one_baseline_and_descenders_go_below_it) {
    for (const record_case& r : records) {
        // The icon font starts at 0xF000 and has no letters, so looking up 'H' would index outside
        // its table.
        if (r.first != 0x20) continue;
        SCOPED_TRACE(r.name);
        const gui_font_glyph &H = glyph(r.font, 'H'), &x = glyph(r.font, 'x'), &p = glyph(r.font, 'p');
        // Measured from the glyph itself, not taken from the font's baseline field: the first row
        // below the H, counted from the top of the line.
        const int baseline = H.y_pos + H.y_size;
        EXPECT_EQ(x.y_pos + x.y_size, baseline);
        EXPECT_EQ(glyph(r.font, 'E').y_pos + glyph(r.font, 'E').y_size, baseline);
        EXPECT_GT(p.y_pos + p.y_size, baseline);
        EXPECT_LT(H.y_pos, x.y_pos);
        // The line holds the ascent and descent: baseline between 70 % and 90 % of the size.
        EXPECT_GE(baseline * 10, r.size * 7);
        // Scaled by ten to stay in integers: for size 18 the baseline must be 13 to 16.
        EXPECT_LE(baseline * 10, r.size * 9);
        EXPECT_GT(glyph(r.font, ' ').x_margin, 0);  // a space advances
        EXPECT_EQ(glyph(r.font, 0x7F).x_size + glyph(r.font, 0x7F).x_margin, 0);  // DEL: no glyph in the source
    }
}

TEST(font_builtin, icons_fill_the_icon_font_and_gaps_are_empty_glyphs) {
    const gui_font* fa = &gui_font_fontawesome_regular_30;
    EXPECT_GT(glyph(fa, 0xF000).x_size, 20);  // glass
    EXPECT_GT(glyph(fa, 0xF015).y_size, 20);  // home
    // A code inside the range without an icon still has its table entry, which keeps lookup by
    // subtraction valid.
    const gui_font_glyph& gap = glyph(fa, 0xF00F);
    EXPECT_EQ(gap.x_size + gap.x_margin + gap.y_size, 0);
    EXPECT_EQ(gap.data, nullptr);
}

// ---- Font sheet -----------------------------------------------------------------------------------------

class font_sheet_test : public text_test {};

TEST_F(font_sheet_test, every_font_draws_its_sample_and_the_sheet_can_be_written) {
    // The literals are split before the "d" because a hex escape takes in every hex digit that
    // follows it.
    const char* samples[] = {
        "The quick brown fox jumps over the lazy dog. 0123456789 (&@?!)",
        "Narrow italic: \xC3\x9Cnic\xC3\xB6" "d\xC3\xA9 \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 "
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xC4\x80\xC4\x8D\xC5\x98 fly",
        "Anti-aliased: \xC3\x9Cnic\xC3\xB6" "d\xC3\xA9 \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 "
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xC4\x80\xC4\x8D\xC5\x98 fly",
        "Calibri Bold 8: The quick brown fox jumps over the lazy dog. 0123456789",
        "Comic: The quick brown fox jumps over the lazy dog.",
        "\xEF\x80\x80 \xEF\x80\x81 \xEF\x80\x82 \xEF\x80\x83 \xEF\x80\x84 \xEF\x80\x85 \xEF\x80\x87 \xEF\x80\x95 "
        "\xEF\x80\x93 \xEF\x80\xA3 \xEF\x80\xAE \xEF\x81\x8B \xEF\x81\xBC \xEF\x82\x8E \xEF\x83\xA0",
        "Roboto Italic: The quick brown fox jumps over the lazy dog. 0123456789",
    };
    clear(white);
    int y = 8;
    for (size_t i = 0; i < std::size(records); i++) {
        const gui_font* f = records[i].font;
        auto label = box(10, y, 780, 18);
        label.color1 = 0xFF606060;
        std::string title = std::string(f->name) + " " + std::to_string(f->size);
        draw(gui_font_arial_bold_18, title.c_str(), label);
        y += 20;
        // Taken after the label and before the sample. The layer is not cleared between fonts, so
        // only a lower bottom edge shows that this sample drew something.
        const rect before = ink();
        auto p = box(10, y, 780, f->size);
        p.color1 = 0xFF000080;
        draw(*f, samples[i], p);
        const rect after = ink();
        EXPECT_GT(after.y2, before.y2) << f->name;  // the sample added ink below the label
        y += f->size + 10;
    }
    // Each font takes its size plus 30 rows: 8 + 7 * 30 + 136 gives 354.
    EXPECT_LE(y, 480);
    // Without the variable nothing is written; with it, a failed write fails the test.
    if (const char* path = std::getenv("GUI_FONT_SHEET")) {
        EXPECT_EQ(gui_headless_write_png(layer, path), 1);
    }
}

}  // namespace
