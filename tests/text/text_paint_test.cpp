// Software glyph painting: colours either side of color1_width, the 2-bit blend, row padding,
// the box bottom and the clip, the driver's is_ready, and the three software routes agreeing.
#include "text_fixture.h"

namespace {

// Base of both groups of tests here. The TEST_P tests run once per software route through the
// derived fixture; the TEST_F tests use this class directly, because they either leave the route
// alone or switch it themselves.
class text_paint_test : public text_test {
protected:
    // The route is a setting outside the fixture object, so without this the last one chosen would
    // carry over into later tests of the same program.
    void TearDown() override { gui_text_set_paint_route(GUI_TEXT_PAINT_DIRECT); }
};

// Every software route must pass every painting test: per pixel, direct (into the layer's memory
// here) and through the driver's pixel callbacks.
class text_paint_route_test : public text_paint_test, public ::testing::WithParamInterface<uint8_t> {
protected:
    // The base set-up runs first, so nothing it does can replace the route chosen here.
    void SetUp() override {
        text_paint_test::SetUp();
        gui_text_set_paint_route(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(routes, text_paint_route_test,
                         ::testing::Values(GUI_TEXT_PAINT_PIXEL, GUI_TEXT_PAINT_DIRECT, GUI_TEXT_PAINT_DRIVER),
                         [](const auto& info) {
                             // These names become part of the test names, which must be unique. A
                             // fourth route needs its own branch, or it would also be called
                             // "driver".
                             return info.param == GUI_TEXT_PAINT_PIXEL    ? "pixel"
                                    : info.param == GUI_TEXT_PAINT_DIRECT ? "direct"
                                                                          : "driver";
                         });

// ---- Colours --------------------------------------------------------------------------------------

TEST_P(text_paint_route_test, one_bit_ink_takes_color1_up_to_and_including_the_boundary_pixel) {
    // With color1_width 5 the 1-bit glyph gets six black pixels, 100 to 105, and four red ones,
    // 106 to 109. The 2-bit test below expects the boundary pixel itself to be red, so the two
    // glyph formats must not share one comparison.
    auto p = box(100, 0, 50, 20);
    p.color1_width = 5;  // boundary at x 105
    draw(fonts().mono, "|", p);
    for (int x = 100; x <= 105; x++) EXPECT_EQ(at(x, 0), black) << x;
    for (int x = 106; x < 110; x++) EXPECT_EQ(at(x, 0), red) << x;
    // Ten 1-bit pixels take two bytes, which leaves six padding bits; painted by mistake, they
    // would show at x 110 to 115.
    EXPECT_EQ(at(110, 0), white);  // padding bits of the 10-pixel row are not ink
    EXPECT_EQ(at(111, 1), white);
}

TEST_P(text_paint_route_test, two_bit_ink_takes_color2_from_the_boundary_pixel_on) {
    auto p = box(100, 0, 50, 20);
    // Two black pixels, 100 and 101, and red from 102 on: here the width is the exact number of
    // color1 pixels.
    p.color1_width = 2;  // boundary at x 102
    draw(fonts().aa, "a", p);
    EXPECT_EQ(at(100, 1), black);
    EXPECT_EQ(at(101, 1), black);
    EXPECT_EQ(at(102, 1), red);
    EXPECT_EQ(at(103, 1), red);
}

struct blend_case {
    const char* name;
    gui_color background, text;
    // Each channel is (background * (3 - coverage) + text * coverage) / 3, rounded down. Black
    // over white at coverage 1 gives 255 * 2 / 3 = 170, or 0xAA. Coverage 3 stores the text colour
    // with its own alpha, even over a background whose alpha is 0x80.
    gui_color v1, v2, v3;  // results of coverage 1, 2 and 3
};

TEST_P(text_paint_route_test, partial_coverage_blends_over_the_layer_keeping_its_alpha) {
    const blend_case cases[] = {
        {"black over white", white, black, 0xFFAAAAAA, 0xFF555555, black},
        {"green over blue", 0xFF0000FF, 0xFF00FF00, 0xFF0055AA, 0xFF00AA55, 0xFF00FF00},
        {"background alpha kept", 0x80FFFFFF, black, 0x80AAAAAA, 0x80555555, black},
        {"rounded down", 0xFF010101, 0xFF000000, 0xFF000000, 0xFF000000, black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear(c.background);
        auto p = box(10, 10, 50, 20);
        p.color1 = c.text;
        draw(fonts().aa, "a", p);  // row 0 holds coverage 0, 1, 2, 3
        // Coverage 0 must leave the pixel as it was.
        EXPECT_EQ(at(10, 10), c.background);
        EXPECT_EQ(at(11, 10), c.v1);
        EXPECT_EQ(at(12, 10), c.v2);
        EXPECT_EQ(at(13, 10), c.v3);
    }
}

TEST_P(text_paint_route_test, two_bit_row_padding_is_not_painted) {
    auto p = box(10, 10, 50, 20);
    draw(fonts().aa, "b", p);  // {3, 0, 0, 0, 3} + six set padding bits
    // The right and bottom edges of the rectangle are exclusive, so ink ends at x 14. The six
    // padding bits are three more 2-bit pixels and would stretch it to x 17.
    EXPECT_EQ(ink(), (rect{10, 10, 15, 11}));
    EXPECT_EQ(at(11, 10), white);
    EXPECT_EQ(at(14, 10), black);
}

// ---- Limits -------------------------------------------------------------------------------------------

TEST_P(text_paint_route_test, rows_at_or_below_the_box_bottom_are_not_painted) {
    auto p = box(0, 0, 50, 5);
    draw(fonts().mono, "a", p);
    // The glyph has ink in rows 1 to 8, but a box 5 high ends after row 4.
    EXPECT_EQ(ink(), (rect{0, 1, 8, 5}));
}

TEST_P(text_paint_route_test, only_pixels_inside_the_clip_are_painted) {
    // Clip edges are exclusive on the right and bottom. In the first case the left, top and bottom
    // limits come from the clip, while the right limit, 18, is where the ink of "b" ends.
    const struct {
        gui_display clip;
        rect expected;
    } cases[] = {
        {{3, 2, 20, 6}, {3, 2, 18, 6}},      // "ab": blocks at 0..7 and 10..17, rows 1..8
        {{12, 0, 800, 480}, {12, 1, 18, 9}}, // the first glyph wholly left of the clip
        {{0, 9, 800, 480}, {0, 0, 0, 0}},    // every row above the clip
        {{5, 5, 5, 9}, {0, 0, 0, 0}},        // empty clip
    };
    for (const auto& c : cases) {
        clear(white);
        disp = c.clip;
        auto p = box(0, 0, 100, 20);
        draw(fonts().mono, "ab", p);
        EXPECT_EQ(ink(), c.expected);
    }
}

TEST_P(text_paint_route_test, a_drawing_layer_with_an_offset_receives_screen_positions_shifted) {
    // The layer now covers screen x 100 to 139 and y 50 to 69, and at() below takes positions
    // within the layer: its (2, 3) is screen (102, 53), the last visible pixel of "a".
    layer->x_offset = 100;
    layer->y_offset = 50;
    layer->width = 40;
    layer->height = 20;
    clear(white);
    auto p = box(95, 45, 100, 20);
    draw(fonts().mono, "ab", p);
    // Screen (95, 46) is outside the layer; "a" shows columns 100..102, "b" 105..112, rows 50..53.
    EXPECT_EQ(at(0, 0), black);
    EXPECT_EQ(at(2, 3), black);
    EXPECT_EQ(at(3, 0), white);
    EXPECT_EQ(at(5, 0), black);
    EXPECT_EQ(at(0, 4), white);
}

// ---- Driver readiness -----------------------------------------------------------------------------------

int busy_polls;
// Reports busy twice and then ready, so each completed wait costs exactly three polls.
uint8_t ready_every_third(gui_lcd*) { return (++busy_polls % 3) == 0; }

TEST_F(text_paint_test, each_glyph_waits_until_the_driver_is_ready) {
    // The override goes in before install_driver(), and the counter is cleared after it so that
    // only polls made while drawing are counted.
    gui_headless.override.is_ready = ready_every_third;
    install_driver();
    busy_polls = 0;
    auto p = box(0, 0, 100, 20);
    draw(fonts().mono, "ab c", p);  // four glyphs, the space included
    // Four glyphs at three polls each. One wait for the whole string would give 3, and skipping
    // the wait for the space would give 9.
    EXPECT_EQ(busy_polls, 12);
    EXPECT_EQ(read_line(0, 0), "ab");
    EXPECT_EQ(read_char(30, 0), 'c');
}

// ---- Routes ---------------------------------------------------------------------------------------------

TEST_F(text_paint_test, the_pixel_direct_and_driver_routes_paint_identical_frames) {
    // In each scene the colour boundary, 10 + color1_width, falls inside the clip: in the second
    // one it is x 70 within 13 to 140. Both colours therefore have room to appear in the compared
    // frames.
    const struct {
        const gui_font* font;
        const char* text;
        gui_display clip;
        int color1_width;
    } scenes[] = {
        {&gui_font_arial_bold_18, "Quick brown fox, 0123456789!", {0, 0, 800, 480}, 120},
        {&gui_font_arial_bold_18, "Clipped in every direction", {13, 7, 141, 19}, 60},
        {&gui_font_calibri_bold_8, "The lazy dog jumps", {0, 0, 800, 480}, 40},
        {&gui_font_arial_narrow_italic_22_aa, "Agilit\xC3\xA9 \xC3\xA0 l'italique", {5, 0, 180, 30}, 77},
        {&fonts().aa, "abcabc", {0, 0, 800, 480}, 7},
    };
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.text);
        std::vector<uint32_t> frames[3];
        for (uint8_t route : {GUI_TEXT_PAINT_PIXEL, GUI_TEXT_PAINT_DIRECT, GUI_TEXT_PAINT_DRIVER}) {
            gui_text_set_paint_route(route);
            // The three channels differ, so a blend that mixes them up changes the frame.
            clear(0xFF336699);
            disp = s.clip;
            auto p = box(10, 5, 400, 40, GUI_TEXT_FLAG_MULTILINE);
            p.color1_width = static_cast<gui_dim>(s.color1_width);
            draw(*s.font, s.text, p);
            // The route constants double as indexes, so they must stay 0, 1 and 2; the pixel
            // route, at 0, is the reference for the other two.
            frames[route] = frame();
        }
        // Three blank frames would also be equal. This looks at the last route's frame, and the
        // comparisons below extend the result to the others.
        EXPECT_NE(ink(0xFF336699), (rect{0, 0, 0, 0}));
        EXPECT_TRUE(frames[0] == frames[1]) << "direct";
        EXPECT_TRUE(frames[0] == frames[2]) << "driver";
    }
}

}  // namespace
