// Circles, quadrants and rounded rectangles: pictures of small shapes, filled quadrants checked
// against one run per quadrant and step, and filled shapes reaching the driver as runs.
#include <string>

#include "draw_fixture.h"
#include "plain_quadrants.h"

namespace {

// Must not be 0, the value that the filled shapes treat as nothing to draw.
constexpr gui_color ink = 0xFFFF0000;

// The picture's 'K' pixels, rows from y, columns from x.
pixel_list picture(int x, int y, const std::vector<std::string>& rows) {
    pixel_list out;
    for (size_t j = 0; j < rows.size(); j++)
        for (size_t i = 0; i < rows[j].size(); i++)
            if (rows[j][i] == 'K') out.emplace_back(x + static_cast<int>(i), y + static_cast<int>(j));
    return sorted(out);
}

// Filled quadrants drawn the plain way: per step and quadrant two runs, each clipped on its own.
pixel_list reference_fill_corner(int x0, int y0, int r, uint8_t corners, const gui_display& clip) {
    // The slow but simple counterpart to the library's fill: the run callback tests each pixel
    // against the half-open clip, so no clipping shortcut can hide a mistake. A run of zero or
    // negative length adds nothing.
    pixel_list out;
    auto run = [&](int x, int y, int length) {
        for (int i = 0; i < length; i++)
            if (x + i >= clip.x1 && x + i < clip.x2 && y >= clip.y1 && y < clip.y2) out.emplace_back(x + i, y);
    };
    plain_quadrant_runs(x0, y0, r, corners, run);
    return sorted(out);
}

// Six columns for radius 3: the shape is 2r wide and has no single middle pixel.
const std::vector<std::string> circle_r3 = {"..KK..", ".K..K.", "K....K", "K....K", ".K..K.", "..KK.."};
const std::vector<std::string> disc_r3 = {"..KK..", ".KKKK.", "KKKKKK", "KKKKKK", ".KKKK.", "..KK.."};

}  // namespace

TEST_F(draw_test, circle_of_radius_one_sets_the_four_pixels_of_its_box) {
    gui_draw_circle(&disp, 10, 10, 1, ink);
    EXPECT_EQ(changed(), rect_pixels(9, 9, 2, 2));
}

TEST_F(draw_test, circle_and_filled_circle_cover_the_box_from_x_minus_r_to_x_plus_r_minus_1) {
    gui_draw_circle(&disp, 10, 10, 3, ink);
    // The box starts at 10 - 3 = 7 and ends at 10 + 3 - 1 = 12 on both axes.
    EXPECT_EQ(changed(), picture(7, 7, circle_r3));
    clear();
    gui_draw_fill_circle(&disp, 10, 10, 3, ink);
    EXPECT_EQ(changed(), picture(7, 7, disc_r3));
}

TEST_F(draw_test, quarter_arc_leaves_out_the_axes_through_its_centre) {
    gui_draw_circle_corner(&disp, 10, 10, 3, GUI_CORNER_TOP_LEFT, ink);
    // Positions such as 7, 10 and 10, 7, level with the centre, are missing. Quadrants are
    // symmetric about the centre pixel: this one reaches 10 - 3 = 7, the bottom-right one 10 + 3 =
    // 13, a column further than the full circle's box.
    EXPECT_EQ(changed(), sorted({{7, 9}, {8, 8}, {9, 7}}));
    clear();
    gui_draw_circle_corner(&disp, 10, 10, 3, GUI_CORNER_BOTTOM_RIGHT, ink);
    EXPECT_EQ(changed(), sorted({{13, 11}, {12, 12}, {11, 13}}));
}

TEST_F(draw_test, circles_with_no_radius_or_outside_the_clip_draw_nothing) {
    const gui_display clip{100, 100, 200, 200};
    for (gui_dim r : {gui_dim{0}, gui_dim{-5}}) {
        gui_draw_circle(&disp, 10, 10, r, ink);
        gui_draw_fill_circle(&disp, 10, 10, r, ink);
        gui_draw_circle_corner(&disp, 10, 10, r, 0x0F, ink);
        gui_draw_fill_circle_corner(&disp, 10, 10, r, 0x0F, ink);
    }
    // Columns 30 to 69 end left of the clip, which starts at 100; the circle on the next line has
    // rows 230 to 269, below its end at 200.
    gui_draw_fill_circle(&clip, 50, 150, 20, ink);
    gui_draw_circle(&clip, 150, 250, 20, ink);
    gui_draw_fill_circle(&disp, 10, 10, 5, 0);  // colour 0 fills nothing
    EXPECT_TRUE(changed().empty());
    EXPECT_EQ(gui_headless_drawing_calls(), 0u);
}

TEST_F(draw_test, filled_quadrants_cover_what_one_run_per_quadrant_and_step_covers) {
    // The whole layer, a window that cuts through the shapes, and a strip just one column wide at
    // the centre column 50.
    const gui_display clips[] = {{0, 0, 800, 480}, {40, 35, 70, 52}, {50, 0, 51, 480}};
    for (const auto& clip : clips)
        for (int r = 1; r <= 45; r += 4)
            for (uint8_t corners = 1; corners <= 0x0F; corners++) {
                clear();
                gui_draw_fill_circle_corner(&clip, 50, 45, gui_dim(r), corners, ink);
                // Twelve radii, fifteen corner masks and three clips make 540 combinations; the
                // assertion stops at the first mismatch instead of printing a pixel list for each.
                ASSERT_EQ(changed(), reference_fill_corner(50, 45, r, corners, clip))
                    << "r " << r << " corners " << int{corners} << " clip x1 " << clip.x1;
            }
}

TEST_F(draw_test, filled_circle_reaches_the_driver_as_about_one_run_per_row) {
    gui_draw_fill_circle(&disp, 200, 200, 50, ink);
    const size_t area = changed().size();
    EXPECT_EQ(gui_headless_count.set_pixel, 0u);
    // The disc has 100 rows, so at most 108 runs are accepted. The next limit lets repeated pixels
    // add no more than a twentieth of the area.
    EXPECT_LE(gui_headless_count.draw_hline, 2u * 50u + 8u);
    EXPECT_LE(gui_headless_count.pixels_written, area + area / 20);  // little overdraw
    // The lower pair is centred one row higher, on 199, so that it ends on row 249, which is 200 +
    // 50 - 1.
    EXPECT_EQ(changed(), joined({reference_fill_corner(200, 200, 50, 0x03, disp),
                                 reference_fill_corner(200, 199, 50, 0x0C, disp)}));
}

TEST_F(draw_test, rounded_rectangle_has_straight_sides_and_quarter_arcs) {
    gui_draw_rounded_rect(&disp, 0, 0, 10, 8, 3, ink);
    EXPECT_EQ(changed(), picture(0, 0, {"..KKKKKK..", ".K......K.", "K........K", "K........K", "K........K",
                                         "K........K", ".K......K.", "..KKKKKK.."}));
}

TEST_F(draw_test, filled_rounded_rectangle_right_corners_stop_one_column_short) {
    // Just the two middle rows reach column 9. Row 0 is filled from column 2 to 6, while the
    // outline of the same size above runs to 7, so the two pictures are not interchangeable.
    gui_draw_fill_rounded_rect(&disp, 0, 0, 10, 8, 3, ink);
    EXPECT_EQ(changed(), picture(0, 0, {"..KKKKK...", ".KKKKKKK..", "KKKKKKKKK.", "KKKKKKKKKK", "KKKKKKKKKK",
                                         "KKKKKKKKK.", ".KKKKKKK..", "..KKKKK..."}));
    EXPECT_EQ(gui_headless_count.set_pixel, 0u);
}

// The limit follows from the shorter side: height 8 allows a radius of 3, height 2 allows 0.
TEST_F(draw_test, rounded_rectangle_radius_is_clamped_below_half_its_sides) {
    // Radius 0 (given or clamped) is the plain rectangle.
    gui_draw_rounded_rect(&disp, 0, 0, 10, 8, 0, ink);
    EXPECT_EQ(changed(), picture(0, 0, {"KKKKKKKKKK", "K........K", "K........K", "K........K", "K........K",
                                         "K........K", "K........K", "KKKKKKKKKK"}));
    clear();
    gui_draw_fill_rounded_rect(&disp, 0, 0, 3, 2, 5, ink);  // height 2 clamps 5 to 0
    EXPECT_EQ(changed(), rect_pixels(0, 0, 3, 2));
    clear();
    // Gives the same picture as the test that asks for radius 3 directly.
    gui_draw_rounded_rect(&disp, 0, 0, 10, 8, 100, ink);  // clamped to 3
    EXPECT_EQ(changed(), picture(0, 0, {"..KKKKKK..", ".K......K.", "K........K", "K........K", "K........K",
                                         "K........K", ".K......K.", "..KKKKKK.."}));
}

TEST_F(draw_test, rounded_rectangle_one_pixel_across_stays_inside_its_rectangle) {
    // No room for a corner: the plain rectangle, never a pixel past either end.
    gui_draw_rounded_rect(&disp, 10, 10, 1, 5, 3, ink);
    EXPECT_EQ(changed(), picture(10, 10, {"K", "K", "K", "K", "K"}));
    clear();
    gui_draw_rounded_rect(&disp, 10, 10, 5, 1, 3, ink);
    EXPECT_EQ(changed(), picture(10, 10, {"KKKKK"}));
    clear();
    gui_draw_fill_rounded_rect(&disp, 10, 10, 1, 5, 3, ink);
    // Placed clear of the first shape, so both can be checked in one comparison.
    gui_draw_fill_rounded_rect(&disp, 20, 10, 5, 1, 3, ink);
    EXPECT_EQ(changed(), joined({rect_pixels(10, 10, 1, 5), rect_pixels(20, 10, 5, 1)}));
}

TEST_F(draw_test, rounded_rectangles_of_no_size_draw_nothing) {
    gui_draw_rounded_rect(&disp, 10, 10, 0, 5, 3, ink);
    gui_draw_fill_rounded_rect(&disp, 10, 10, 5, -2, 3, ink);
    // The size is valid here; it is the colour 0 that leaves nothing to draw.
    gui_draw_fill_rounded_rect(&disp, 10, 10, 8, 8, 3, 0);
    EXPECT_TRUE(changed().empty());
}
