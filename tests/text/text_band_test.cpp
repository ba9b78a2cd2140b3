// A text drawn band by band, each band a clip of a few rows from the top down, paints exactly what
// one clip over the whole screen paints: the lines above a band are stepped over, a box ending
// above it or a first line starting below it is not laid out, and with a resume scope open (as
// band mode has) the lines and the measured height found in one band carry over to the next.
#include <initializer_list>

#include "gui_fonts.h"
#include "gui_text_resume.h"
#include "text_fixture.h"

namespace {

struct text_case {
    const char* name;
    const gui_font* font;
    const char* text;
    int x, y, w, h;
    uint8_t flags, align;
    gui_dim scroll_y;
    uint16_t line_height;
};

const char paragraph[] =
    "Every band draws the whole tree again, so a text that crosses several bands is met in each.\n"
    "  Leading spaces,  runs   of spaces, a VERYLONGWORDTHATDOESNOTFITONALINE and\n\nan empty line.";

const text_case cases[] = {
    {"tall_italic_multi_line", &gui_font_arial_narrow_italic_22_aa, paragraph, 10, 13, 300, 400,
     GUI_TEXT_FLAG_MULTILINE, 0, 0, 0},
    {"small_bold_centred", &gui_font_calibri_bold_8, paragraph, 40, 30, 120, 300, GUI_TEXT_FLAG_MULTILINE,
     GUI_ALIGN_H_CENTER | GUI_ALIGN_V_CENTER, 0, 0},
    {"bottom_aligned_kept_spaces", &gui_font_arial_bold_18, paragraph, 5, 0, 250, 450,
     GUI_TEXT_FLAG_MULTILINE | GUI_TEXT_FLAG_SHOW_LAST_LINES, GUI_ALIGN_H_RIGHT | GUI_ALIGN_V_BOTTOM, 0, 0},
    {"last_lines_taller_than_the_box", &gui_font_roboto_italic_14, paragraph, 30, 60, 140, 90,
     GUI_TEXT_FLAG_MULTILINE | GUI_TEXT_FLAG_SHOW_LAST_LINES, 0, 0, 0},
    {"scrolled_with_tight_lines", &gui_font_arial_narrow_italic_22_aa, paragraph, 20, 40, 200, 260,
     GUI_TEXT_FLAG_MULTILINE, 0, 37, 12},
    {"glyphs_below_their_line", nullptr, "AB CD EF GH IJ KL MN OP QR ST", 0, 3, 60, 200, GUI_TEXT_FLAG_MULTILINE, 0, 0,
     4},
    {"single_line_centred", &gui_font_arial_bold_18, "One line, centred in a tall box", 50, 100, 400, 80, 0,
     GUI_ALIGN_H_CENTER | GUI_ALIGN_V_CENTER, 0, 0},
};

void PrintTo(const text_case& c, std::ostream* os) { *os << c.name; }

class text_band_test : public text_test, public ::testing::WithParamInterface<text_case> {
protected:
    const gui_font& font_of(const text_case& c) const { return c.font != nullptr ? *c.font : fonts().mono; }

    gui_text_params params(const text_case& c) const {
        gui_text_params p = box(c.x, c.y, c.w, c.h, c.flags, c.align);
        p.scroll_y = c.scroll_y;
        p.line_height = c.line_height;
        return p;
    }

    // The text drawn once over the whole clip.
    std::vector<uint32_t> whole(const text_case& c, const char* text) {
        clear(white);
        gui_text_params p = params(c);
        draw(font_of(c), text, p);
        return frame();
    }

    // The text drawn clip after clip of `rows` rows, top to bottom, each with fresh params as a
    // widget's draw makes them.
    std::vector<uint32_t> banded(const text_case& c, const char* text, int rows) {
        clear(white);
        for (int y = 0; y < 480; y += rows) {
            gui_display band{0, static_cast<gui_dim>(y), 800, static_cast<gui_dim>(y + rows < 480 ? y + rows : 480)};
            gui_text_params p = params(c);
            gui_draw_text(&band, &font_of(c), text, &p);
        }
        return frame();
    }
};

TEST_P(text_band_test, band_after_band_paints_what_one_clip_paints) {
    const text_case& c = GetParam();
    const std::vector<uint32_t> want = whole(c, c.text);
    ASSERT_NE(ink(), (rect{0, 0, 0, 0})) << "the case paints something";
    for (int rows : {1, 3, 7, 24, 48}) {
        EXPECT_EQ(banded(c, c.text, rows), want) << rows << " rows a band, no scope";
        gui_text_resume_scope scope;
        gui_text_resume_open(&scope);
        EXPECT_EQ(banded(c, c.text, rows), want) << rows << " rows a band, the lines carried from band to band";
        gui_text_resume_close();
    }
}

INSTANTIATE_TEST_SUITE_P(cases, text_band_test, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// What is carried over belongs to one text: the same string pointer with other bytes, another box
// or a clip that starts above the last one's end is laid out afresh.
class text_resume_test : public text_test {};

TEST_F(text_resume_test, a_changed_string_another_box_or_a_clip_above_is_laid_out_afresh) {
    const gui_font& font = gui_font_arial_narrow_italic_22_aa;
    char text[sizeof paragraph];
    memcpy(text, paragraph, sizeof paragraph);
    gui_text_params p = box(10, 0, 300, 480, GUI_TEXT_FLAG_MULTILINE);
    const gui_display top{0, 0, 800, 100}, rest{0, 100, 800, 480};

    auto whole = [&](const char* t, gui_dim y) {
        clear(white);
        gui_text_params q = p;
        q.y = y;
        gui_display below = rest;
        gui_draw_text(&below, &font, t, &q);
        return frame();
    };
    const std::vector<uint32_t> original_rest = whole(text, 0);
    const std::vector<uint32_t> moved_rest = whole(text, 30);
    text[5] = '\n';  // a line break early on moves every later line
    const std::vector<uint32_t> changed_rest = whole(text, 0);
    memcpy(text, paragraph, sizeof paragraph);
    ASSERT_NE(changed_rest, original_rest);

    gui_text_resume_scope scope;
    gui_text_resume_open(&scope);
    auto after_top = [&](gui_dim y_top, gui_dim y_rest, const gui_display& second) {
        gui_text_params q = p;
        q.y = y_top;
        gui_draw_text(&top, &font, text, &q);
        clear(white);
        q = p;
        q.y = y_rest;
        gui_draw_text(&second, &font, text, &q);
        return frame();
    };
    EXPECT_EQ(after_top(0, 0, rest), original_rest) << "the same text goes on below";

    text[5] = '\n';
    EXPECT_EQ(after_top(0, 0, rest), changed_rest) << "other bytes, band after band";
    memcpy(text, paragraph, sizeof paragraph);
    {
        gui_text_params q = p;
        gui_draw_text(&top, &font, text, &q);  // the original text's first band
        text[5] = '\n';                       // then its bytes change
        clear(white);
        q = p;
        gui_draw_text(&rest, &font, text, &q);
        EXPECT_EQ(frame(), changed_rest) << "the changed bytes are laid out, not the old lines";
        memcpy(text, paragraph, sizeof paragraph);
    }
    EXPECT_EQ(after_top(0, 30, rest), moved_rest) << "another box";

    // A clip that starts above where the last one ended (another rectangle beside, higher up).
    gui_text_params q = p;
    gui_draw_text(&rest, &font, text, &q);
    clear(white);
    q = p;
    gui_display from_top{0, 0, 800, 480};
    gui_draw_text(&from_top, &font, text, &q);
    const std::vector<uint32_t> all = frame();
    clear(white);
    gui_text_resume_close();
    q = p;
    gui_draw_text(&from_top, &font, text, &q);
    EXPECT_EQ(all, frame()) << "a clip above the last one's end starts from the first line";
}

}  // namespace
