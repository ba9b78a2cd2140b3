// Pixels, runs, rectangles and frames: exact pixels at every clip edge, the colour-0 rule, drawing
// into an offset layer, and block callbacks instead of pixels.
#include <string>

#include "draw_fixture.h"
#include "gui_core.h"

namespace {

// Expects the picture (one string a row; '.' = background, other letters from the palette) at
// (x, y) and no changed pixel anywhere else.
struct palette_entry {
    // '.' is no use as a key: expect_picture treats it as background before it looks at the
    // palette.
    char key;
    gui_color color;
};

class draw_basic_test : public draw_test {
protected:
    // Checks in two passes: cell by cell for the colours, then the list of letter cells against
    // changed(), which also catches a pixel drawn outside the picture.
    void expect_picture(int x, int y, const std::vector<std::string>& rows, std::initializer_list<palette_entry> pal) {
        pixel_list expected;
        for (size_t j = 0; j < rows.size(); j++)
            for (size_t i = 0; i < rows[j].size(); i++) {
                const char k = rows[j][i];
                const int px = x + static_cast<int>(i), py = y + static_cast<int>(j);
                if (k == '.') {
                    EXPECT_EQ(at(px, py), draw_bg) << "at " << px << "," << py;
                    continue;
                }
                // Listed before the palette lookup, so a letter missing from pal must still be a
                // changed pixel, though its colour goes unchecked.
                expected.emplace_back(px, py);
                for (const auto& e : pal) {
                    if (e.key == k) {
                        EXPECT_EQ(at(px, py), e.color) << "at " << px << "," << py;
                    }
                }
            }
        // The cells were collected row by row and the comparison depends on order, hence sorted().
        EXPECT_EQ(changed(), sorted(expected));
    }
};

// Half-open: columns and rows 10 to 19 are inside, 20 is the first one outside.
const gui_display clip_10_20{10, 10, 20, 20};

}  // namespace

// ---- Pixels -------------------------------------------------------------------------------------

TEST_F(draw_basic_test, pixel_is_drawn_only_inside_the_half_open_clip) {
    // The single-edge cases keep the other coordinate at 15, mid-clip, so a failure points at one
    // edge.
    struct { gui_dim x, y; bool drawn; } cases[] = {
        {10, 10, true}, {19, 19, true}, {15, 15, true},
        {20, 15, false}, {15, 20, false}, {9, 15, false}, {15, 9, false}, {-1, -1, false},
    };
    for (const auto& c : cases) {
        // Without this the pixels of earlier cases would still count as changed.
        clear();
        gui_draw_pixel(&clip_10_20, c.x, c.y, 0xFFFF0000);
        EXPECT_EQ(changed(), c.drawn ? pixel_list{std::make_pair(int{c.x}, int{c.y})} : pixel_list{}) << c.x << "," << c.y;
    }
}

TEST_F(draw_basic_test, pixel_stores_the_colour_unblended_with_its_alpha_byte) {
    // Alpha 0x40 would show any mixing with the background; the exact value has to come back.
    gui_draw_pixel(&disp, 3, 4, 0x40FF8000);
    EXPECT_EQ(at(3, 4), 0x40FF8000u);
}

TEST_F(draw_basic_test, get_pixel_ignores_the_clip_and_reads_zero_outside_the_layer) {
    gui_draw_pixel(&disp, 30, 40, 0xFF00FF00);
    // Drops the count of the drawing above, so that the reads below are counted from zero.
    gui_headless_reset_counters();
    // (30, 40) is outside the clip but inside the layer, so the pixel is still read.
    EXPECT_EQ(gui_draw_get_pixel(&clip_10_20, 30, 40), 0xFF00FF00u);
    EXPECT_EQ(gui_draw_get_pixel(&clip_10_20, -1, 0), 0u);
    // 800 and, below, 480 are the first column and row past the 800 x 480 layer.
    EXPECT_EQ(gui_draw_get_pixel(&clip_10_20, 800, 0), 0u);
    EXPECT_EQ(gui_draw_get_pixel(&clip_10_20, 0, 480), 0u);
    EXPECT_EQ(gui_headless_count.get_pixel, 1u);  // the outside reads never reach the driver
}

// ---- Runs ---------------------------------------------------------------------------------------
// One table for both orientations: a vertical case is the horizontal one with the axes exchanged.

namespace {
// The horizontal test passes pos as x and line as y, the vertical test the other way round; first
// is counted along the run in both.
struct run_case {
    const char* what;
    gui_dim pos, line, length;   // start along the run, row (column for vertical), length
    int first, count;            // expected pixels along the run
};
// Example: start 5 with length 6 covers 5 to 10, of which only 10 is in the clip; with length 5 it
// stops at 9 and nothing is left. In the last case -32000 - 1000 = -33000 would wrap to 32536 in
// 16 bits and look like an end far right of the clip, so a negative length has to be refused
// whatever its computed end.
const run_case run_cases[] = {
    {"inside", 12, 12, 3, 12, 3},
    {"exactly the clip", 10, 12, 10, 10, 10},
    {"from left of x1 to right of x2", 5, 12, 30, 10, 10},
    {"ending right at x1", 5, 12, 5, 0, 0},
    {"ending one past x1", 5, 12, 6, 10, 1},
    {"starting at x2", 20, 12, 5, 0, 0},
    {"starting at x2 - 1", 19, 12, 5, 19, 1},
    {"on the row above y1", 12, 9, 5, 0, 0},
    {"on row y2", 12, 20, 5, 0, 0},
    {"on row y2 - 1", 12, 19, 5, 12, 5},
    {"of length zero", 12, 12, 0, 0, 0},
    {"of negative length", 12, 12, -3, 0, 0},
    {"far left with a negative length", -32000, 12, -1000, 0, 0},
};
}  // namespace

TEST_F(draw_basic_test, horizontal_run_is_clipped_to_the_clip_columns_and_rows) {
    for (const auto& c : run_cases) {
        clear();
        gui_draw_hline(&clip_10_20, c.pos, c.line, c.length, 0xFFFF0000);
        // With no pixels expected both sides of the rectangle become zero, so the expected list is
        // empty and first does not matter.
        EXPECT_EQ(changed(), rect_pixels(c.first, c.line, c.count, c.count ? 1 : 0)) << c.what;
    }
}

TEST_F(draw_basic_test, vertical_run_is_clipped_to_the_clip_rows_and_columns) {
    for (const auto& c : run_cases) {
        clear();
        // line is now the column and pos the starting row, which turns the shared table on its
        // side.
        gui_draw_vline(&clip_10_20, c.line, c.pos, c.length, 0xFFFF0000);
        EXPECT_EQ(changed(), rect_pixels(c.line, c.first, c.count ? 1 : 0, c.count)) << c.what;
    }
}

TEST_F(draw_basic_test, run_whose_16_bit_end_wraps_is_rejected) {
    // The end, 32867, becomes -32669 in 16 bits, so the run is dropped and not drawn up to the
    // right edge. The vertical run below wraps in the same way, and one check covers both.
    gui_draw_hline(&disp, 100, 5, 32767, 0xFFFF0000);  // 100 + 32767 wraps below x1
    gui_draw_vline(&disp, 5, 100, 32767, 0xFFFF0000);
    EXPECT_TRUE(changed().empty());
    // Here the end is 32667, which still fits, so ordinary clipping leaves columns 0 to 799.
    gui_draw_hline(&disp, -100, 5, 32767, 0xFFFF0000);  // no wrap: the whole row
    EXPECT_EQ(changed(), rect_pixels(0, 5, 800, 1));
}

// ---- Rectangles ---------------------------------------------------------------------------------

TEST_F(draw_basic_test, filled_rectangle_is_clipped_on_each_edge) {
    // x, y, w, h are what is asked for, ex, ey, ew, eh what stays visible. Over the left edge, x 5
    // and width 8 span columns 5 to 12, and 10 to 12 remain: 3 wide from 10. Over the bottom edge,
    // y 18 and height 5 span rows 18 to 22, and 18 and 19 remain.
    struct { const char* what; gui_dim x, y, w, h; int ex, ey, ew, eh; } cases[] = {
        {"inside", 12, 12, 3, 4, 12, 12, 3, 4},
        {"covering the clip", 5, 5, 30, 30, 10, 10, 10, 10},
        {"over the left edge", 5, 12, 8, 2, 10, 12, 3, 2},
        {"over the right edge", 18, 12, 5, 2, 18, 12, 2, 2},
        {"over the top edge", 12, 5, 2, 8, 12, 10, 2, 3},
        {"over the bottom edge", 12, 18, 2, 5, 12, 18, 2, 2},
        {"starting at x2", 20, 12, 3, 3, 0, 0, 0, 0},
        {"starting at y2", 12, 20, 3, 3, 0, 0, 0, 0},
        {"ending at x1", 5, 12, 5, 3, 0, 0, 0, 0},
        {"of width zero", 12, 12, 0, 3, 0, 0, 0, 0},
        {"of negative height", 12, 12, 3, -3, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        clear();
        gui_draw_fill_rect(&clip_10_20, c.x, c.y, c.w, c.h, 0xFF0000FF);
        EXPECT_EQ(changed(), rect_pixels(c.ex, c.ey, c.ew, c.eh)) << c.what;
    }
}

TEST_F(draw_basic_test, filled_rectangle_tests_the_colour_value_not_its_alpha) {
    // The value 0 as a whole means "draw nothing". The next call also has alpha 0 but a non-zero
    // value, so it is drawn and stored as given.
    gui_draw_fill_rect(&disp, 1, 1, 3, 3, 0x00000000);
    EXPECT_TRUE(changed().empty());
    gui_draw_fill_rect(&disp, 1, 1, 3, 3, 0x00FFFFFF);
    EXPECT_EQ(changed(), rect_pixels(1, 1, 3, 3));
    EXPECT_EQ(at(2, 2), 0x00FFFFFFu);
}

TEST_F(draw_basic_test, outline_rectangle_draws_its_four_sides) {
    // Spans columns 2 to 6 and rows 3 to 6; the dots in the picture check that the inside stays
    // background.
    gui_draw_rect(&disp, 2, 3, 5, 4, 0xFFFF0000);
    expect_picture(2, 3, {"KKKKK", "K...K", "K...K", "KKKKK"}, {{'K', 0xFFFF0000}});
}

TEST_F(draw_basic_test, outline_rectangle_of_one_column_or_no_size) {
    // With width 1 the left and right sides fall on the same column, which leaves one line of
    // three pixels.
    gui_draw_rect(&disp, 2, 3, 1, 3, 0xFFFF0000);
    EXPECT_EQ(changed(), rect_pixels(2, 3, 1, 3));
    clear();
    // The three calls share one check, so a pixel from any of them fails it.
    gui_draw_rect(&disp, 2, 3, 0, 3, 0xFFFF0000);
    gui_draw_rect(&disp, 2, 3, 3, 0, 0xFFFF0000);
    gui_draw_rect(&disp, 2, 3, -4, 3, 0xFFFF0000);
    EXPECT_TRUE(changed().empty());
}

TEST_F(draw_basic_test, raised_3d_frame_is_black_with_light_top_left_and_dark_bottom_right) {
    // Two nested frames: a black one of 6 x 5, then a shaded one of 4 x 3 one pixel further in,
    // around an untouched 2 x 1 middle. Where light and dark meet, the top row keeps its right
    // corner light and the bottom row its left corner dark.
    gui_draw_rect_3d(&disp, 4, 5, 6, 5, GUI_DRAW_3D_RAISED);
    expect_picture(4, 5, {"KKKKKK", "KLLLLK", "KL..DK", "KDDDDK", "KKKKKK"},
                   {{'K', 0xFF000000}, {'L', 0xFFAAAAAA}, {'D', 0xFF555555}});
}

TEST_F(draw_basic_test, pressed_3d_frame_exchanges_light_and_dark_for_any_non_zero_state) {
    // 7 stands for the values other than the named constant: the state is tested for non-zero, not
    // for equality.
    for (uint8_t state : {GUI_DRAW_3D_PRESSED, uint8_t{7}}) {
        clear();
        gui_draw_rect_3d(&disp, 4, 5, 6, 5, state);
        // The picture is the same as for the raised frame, corners included; just the colours of L
        // and D change places.
        expect_picture(4, 5, {"KKKKKK", "KLLLLK", "KL..DK", "KDDDDK", "KKKKKK"},
                       {{'K', 0xFF000000}, {'L', 0xFF555555}, {'D', 0xFFAAAAAA}});
    }
}

TEST_F(draw_basic_test, fill_screen_fills_the_whole_layer_in_one_call_ignoring_the_clip) {
    // The clip covers 100 pixels, yet all 384,000 have to be written, and by a single driver call.
    gui_draw_fill_screen(&clip_10_20, 0xFF00FF00);
    EXPECT_EQ(gui_headless_count.fill, 1u);
    EXPECT_EQ(gui_headless_count.pixels_written, 800u * 480u);
    EXPECT_EQ(at(0, 0), 0xFF00FF00u);
    EXPECT_EQ(at(799, 479), 0xFF00FF00u);
    gui_draw_fill_screen(&disp, 0);  // a fill of colour 0 fills nothing
    EXPECT_EQ(at(0, 0), 0xFF00FF00u);
}

// ---- Offset layers --------------------------------------------------------------------------------

TEST_F(draw_basic_test, offset_layer_receives_screen_positions_minus_its_offset) {
    // Starts out as background, so that changed() reports just what is drawn here.
    std::vector<uint32_t> pixels(40 * 30, draw_bg);
    gui_layer temp{};
    temp.data = pixels.data();
    temp.width = 40;
    temp.height = 30;
    temp.x_offset = 100;
    temp.y_offset = 50;
    // temp merely points into pixels, and the drawing functions reach both through this pointer,
    // so it has to be set back before the two go out of scope.
    gui_core.lcd.drawing_layer = &temp;
    // Clips stay in screen positions: 100 + 40 = 140 and 50 + 30 = 80 are the layer's far edges.
    const gui_display clip{100, 50, 140, 80};

    gui_draw_fill_rect(&clip, 90, 45, 15, 10, 0xFF0000FF);  // clipped at the layer's top-left
    gui_draw_pixel(&clip, 139, 79, 0xFFFF0000);             // its last pixel
    gui_draw_hline(&clip, 120, 60, 100, 0xFF00FF00);        // to its right edge
    gui_draw_vline(&clip, 110, 70, 100, 0xFF00FF00);        // to its bottom edge

    // Also in screen positions. The rectangle spans columns 90 to 104 and rows 45 to 54, of which
    // 5 x 5 remain; the runs stop at column 139 and row 79, giving 20 and 10 pixels.
    EXPECT_EQ(changed(), joined({rect_pixels(100, 50, 5, 5), {{139, 79}}, rect_pixels(120, 60, 20, 1),
                                 rect_pixels(110, 70, 1, 10)}));
    // Screen (100, 50) is element 0 of the buffer; (139, 79) is row 29, column 39, its last
    // element.
    EXPECT_EQ(pixels[0], 0xFF0000FFu);
    EXPECT_EQ(pixels[29 * 40 + 39], 0xFFFF0000u);
    EXPECT_EQ(gui_draw_get_pixel(&clip, 139, 79), 0xFFFF0000u);
    // From here changed() looks at the frame buffer again.
    gui_core.lcd.drawing_layer = layer;
    EXPECT_TRUE(changed().empty());  // the frame buffer was not touched
}

// ---- Driver blocks ------------------------------------------------------------------------------

TEST_F(draw_basic_test, runs_and_rectangles_reach_the_driver_as_one_block_each) {
    // All three shapes stick out of the clip on both sides, so clipping has to shorten a block and
    // not split it into pixels.
    gui_draw_hline(&clip_10_20, 0, 12, 100, 0xFFFF0000);
    gui_draw_vline(&clip_10_20, 12, 0, 100, 0xFFFF0000);
    gui_draw_fill_rect(&clip_10_20, 0, 0, 100, 100, 0xFFFF0000);
    EXPECT_EQ(gui_headless_count.draw_hline, 1u);
    EXPECT_EQ(gui_headless_count.draw_vline, 1u);
    EXPECT_EQ(gui_headless_count.fill_rect, 1u);
    EXPECT_EQ(gui_headless_count.set_pixel, 0u);

    gui_headless_reset_counters();
    gui_draw_rect_3d(&disp, 0, 0, 50, 40, GUI_DRAW_3D_RAISED);
    // Two nested frames with two horizontal and two vertical sides apiece make four runs in each
    // direction.
    EXPECT_EQ(gui_headless_count.draw_hline, 4u);
    EXPECT_EQ(gui_headless_count.draw_vline, 4u);
    EXPECT_EQ(gui_headless_count.set_pixel, 0u);
}

TEST_F(draw_basic_test, shapes_wholly_outside_the_clip_never_reach_the_driver) {
    gui_draw_hline(&clip_10_20, 30, 12, 5, 0xFFFF0000);
    gui_draw_vline(&clip_10_20, 12, 30, 5, 0xFFFF0000);
    gui_draw_fill_rect(&clip_10_20, 0, 0, 5, 5, 0xFFFF0000);
    // An outline is made of four sides, and all of them must be dropped before the driver is
    // called.
    gui_draw_rect(&clip_10_20, 0, 0, 5, 5, 0xFFFF0000);
    gui_draw_pixel(&clip_10_20, 5, 5, 0xFFFF0000);
    EXPECT_EQ(gui_headless_drawing_calls(), 0u);
}

// ---- Parameter checks ---------------------------------------------------------------------------

TEST_F(draw_basic_test, missing_display_or_drawing_layer_is_reported_and_draws_nothing) {
    // The failed check is reported on standard output, so the text is captured for comparison.
    testing::internal::CaptureStdout();
    gui_draw_fill_rect(nullptr, 0, 0, 5, 5, 0xFFFF0000);
    std::string out = testing::internal::GetCapturedStdout();
    // rfind with position 0 matches at the very start or not at all, so this is a "begins with"
    // test that leaves the line number open.
    EXPECT_EQ(out.rfind("Assert param failed in file src/gui/gui_draw and line ", 0), 0u) << out;

    gui_core.lcd.drawing_layer = nullptr;
    testing::internal::CaptureStdout();
    gui_draw_hline(&disp, 0, 0, 5, 0xFFFF0000);
    // With no layer to read from, the result is 0, as for a position outside the layer.
    EXPECT_EQ(gui_draw_get_pixel(&disp, 0, 0), 0u);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Assert param failed in file src/gui/gui_draw"), std::string::npos);
    // Put back first, so that changed() examines the frame buffer.
    gui_core.lcd.drawing_layer = layer;
    EXPECT_TRUE(changed().empty());
}
