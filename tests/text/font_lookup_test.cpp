// Glyph lookup and character size: the range, line breaks looked up as space, the '?' fallback.
#include "text_fixture.h"

namespace {

// Looks up code points in the fixture's fonts and compares the returned record by address, so a
// glyph of the same look elsewhere in the table does not pass. One font covers 0x20 to 0x7E; the
// other starts at 0x40, one past '?', which removes both the space and the fallback. Further tests
// cover the character size query and the null font.
struct lookup_case {
    const char* name;
    const gui_font* font;
    uint32_t code;
    int expected;  // code point whose glyph is returned, -1 for none
};

TEST(font_lookup, glyphs_come_from_the_range_else_question_mark_else_none) {
    const gui_font* mono = &fonts().mono;
    const gui_font* noq = &fonts().noq;
    const lookup_case cases[] = {
        {"first", mono, 0x20, 0x20},
        {"last", mono, 0x7E, 0x7E},
        {"line feed as space", mono, 10, 0x20},
        {"carriage return as space", mono, 13, 0x20},
        {"above the range", mono, 0x7F, '?'},
        {"below the range", mono, 0x1F, '?'},
        {"far above", mono, 0x10FFFF, '?'},
        {"no question mark: none", noq, 0x3F, -1},
        {"no question mark, above", noq, 0xE9, -1},
        {"line feed without space in range", noq, 10, -1},
        {"inside the shifted range", noq, 0x41, 0x41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const gui_font_glyph* g = gui_font_get_glyph(c.font, c.code);
        if (c.expected < 0) {
            EXPECT_EQ(g, nullptr);
        } else {
            EXPECT_EQ(g, &c.font->glyphs[c.expected - c.font->first_char]);
        }
    }
}

// Width is columns plus margin: 8 + 2 for 'a', 8 + 7 for '?'. Height counts bitmap rows without
// y_pos, so a space is 0 high. A failed lookup overwrites both outputs with 0.
TEST(font_lookup, char_size_is_the_advance_and_the_rows_or_zero_without_glyph) {
    gui_dim w = -1, h = -1;
    EXPECT_EQ(gui_font_get_char_size(&fonts().mono, 'a', &w, &h), 1);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(gui_font_get_char_size(&fonts().mono, ' ', &w, &h), 1);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(gui_font_get_char_size(&fonts().mono, 0x2603, &w, &h), 1);  // drawn as '?'
    EXPECT_EQ(w, 15);
    EXPECT_EQ(gui_font_get_char_size(&fonts().noq, 0x2603, &w, &h), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(font_lookup, a_null_font_fails_the_parameter_check) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(gui_font_get_glyph(nullptr, 'a'), nullptr);
    gui_dim w = 7;
    EXPECT_EQ(gui_font_get_char_size(nullptr, 'a', &w, nullptr), 0);
    // Unlike a missing glyph, a null font leaves the output as it was, so w keeps 7.
    EXPECT_EQ(w, 7);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Assert param failed in file src/gui/gui_font and line"), std::string::npos);
}

}  // namespace
