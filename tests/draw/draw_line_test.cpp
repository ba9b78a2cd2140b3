// Lines, triangles and polygons: the stepping rule's exact pixels, and clipped lines checked
// against a plain walk of every point.
#include <cstdlib>

#include "draw_fixture.h"

namespace {

// Every point of the line as the stepping rule defines it, kept when inside the clip.
pixel_list reference_line(int x1, int y1, int x2, int y2, const gui_display& clip) {
    // Works in int, so deltas such as 40000 between two 16-bit coordinates stay exact.
    pixel_list all;
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx == 0) {
        // Axis-parallel lines run from the smaller end and leave out the larger one. Equal ends
        // also come here with dy 0 and give no points.
        for (int i = 0; i < dy; i++) all.emplace_back(x1, std::min(y1, y2) + i);
    } else if (dy == 0) {
        for (int i = 0; i < dx; i++) all.emplace_back(std::min(x1, x2) + i, y1);
    } else {
        // A sloped line is stepped from its given start, so swapping the ends can select other
        // pixels.
        const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
        const bool x_major = dx >= dy;
        const int n = x_major ? dx : dy, m = x_major ? dy : dx;
        // For (0, 0) to (4, 2), n is 4, m is 2 and error starts at 2. The first step brings it to
        // 4, so y moves and error returns to 0; the next leaves it at 2 and y stays. The points
        // are (0,0) (1,1) (2,1) (3,2) (4,2).
        int x = x1, y = y1, error = n / 2;
        // n + 1 rounds, so both ends of a sloped line are included.
        for (int i = 0; i <= n; i++) {
            all.emplace_back(x, y);
            error += m;
            // One subtraction is enough: error is below n before the addition and m is at most n,
            // so the sum stays below 2n. For a single point n is 0 and nothing moves.
            if (error >= n) {
                error -= n;
                if (x_major) y += sy; else x += sx;
            }
            if (x_major) x += sx; else y += sy;
        }
    }
    pixel_list out;
    for (const auto& p : all)
        if (p.first >= clip.x1 && p.first < clip.x2 && p.second >= clip.y1 && p.second < clip.y2) out.push_back(p);
    return sorted(out);
}

// The state is shared by the random tests of this program part, so the values a test sees depend
// on which of them ran before it; the sequence itself is fixed.
uint32_t lcg_state = 12345;
int lcg(int lo, int hi) {
    lcg_state = lcg_state * 1103515245u + 12345u;
    // Both bounds are included. The lowest 8 bits are dropped because they repeat with a short
    // period in this kind of generator.
    return lo + static_cast<int>((lcg_state >> 8) % static_cast<uint32_t>(hi - lo + 1));
}

}  // namespace

TEST_F(draw_test, line_pixels_follow_the_stepping_rule) {
    struct { const char* what; gui_dim x1, y1, x2, y2; pixel_list expected; } cases[] = {
        {"vertical: rows 5..14, far end left out", 5, 5, 5, 15, rect_pixels(5, 5, 1, 10)},
        {"vertical drawn upward starts at the smaller end", 5, 15, 5, 5, rect_pixels(5, 5, 1, 10)},
        {"horizontal drawn leftward", 15, 5, 5, 5, rect_pixels(5, 5, 10, 1)},
        {"two equal ends draw nothing", 5, 5, 5, 5, {}},
        {"diagonal includes both ends", 5, 5, 7, 7, {{5, 5}, {6, 6}, {7, 7}}},
        {"shallow: error starts at n/2", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {"shallow reversed steps from its own start", 4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"steep steps along y", 0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
    };
    for (auto& c : cases) {
        clear();
        gui_draw_line(&disp, c.x1, c.y1, c.x2, c.y2, 0xFFFF0000);
        EXPECT_EQ(changed(), sorted(c.expected)) << c.what;
    }
    clear();
    gui_draw_line(&disp, 5, 5, 15, 15, 0xFFFF0000);
    // From 5 to 15 the delta is 10, and a sloped line has one point more than its delta.
    EXPECT_EQ(changed().size(), 11u);
}

TEST_F(draw_test, clipped_lines_keep_exactly_the_points_inside_the_clip) {
    // Lines from far outside (deltas beyond 16 bits included) across clips at and inside the edges.
    const gui_display clips[] = {{0, 0, 800, 480}, {100, 50, 160, 90}, {0, 0, 1, 480}, {799, 0, 800, 480}};
    for (const auto& clip : clips) {
        for (int i = 0; i < 150; i++) {
            // The first 75 lines stay near the display and often cross it. The others have
            // coordinates that fit 16 bits, but deltas of up to 40000 that do not.
            const int range = i < 75 ? 900 : 20000;
            const int x1 = lcg(-range, range), y1 = lcg(-range, range);
            const int x2 = lcg(-range, range), y2 = lcg(-range, range);
            clear();
            gui_headless_reset_counters();
            gui_draw_line(&clip, gui_dim(x1), gui_dim(y1), gui_dim(x2), gui_dim(y2), 0xFFFF0000);
            const pixel_list expected = reference_line(x1, y1, x2, y2, clip);
            ASSERT_EQ(changed(), expected) << x1 << "," << y1 << " -> " << x2 << "," << y2;
            if (x1 != x2 && y1 != y2) {  // sloped lines: one driver call per visible pixel, none outside
                // The size of the reference list equals the number of points, since a sloped line
                // advances its major coordinate at each step and never repeats a pixel.
                EXPECT_EQ(gui_headless_count.set_pixel, expected.size());
            }
        }
    }
}

TEST_F(draw_test, triangle_outline_is_its_three_lines) {
    gui_draw_triangle(&disp, 0, 0, 4, 0, 0, 4, 0xFFFF0000);
    // The horizontal and vertical sides each omit their far end; the corners (4, 0) and (0, 4)
    // come from the sloped side, which includes both ends.
    EXPECT_EQ(changed(), joined({rect_pixels(0, 0, 4, 1), rect_pixels(0, 0, 1, 4),
                                 {{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}}));
}

TEST_F(draw_test, filled_triangle_joins_every_point_of_the_first_edge_to_the_third_corner) {
    gui_draw_fill_triangle(&disp, 0, 0, 3, 0, 0, 3, 0xFFFF0000);
    // The line from (0, 0) to (0, 3) is vertical and stops at row 2. Pixel (0, 3) is still filled
    // because the lines from the other three points of the first edge are sloped.
    EXPECT_EQ(changed(), joined({rect_pixels(0, 0, 4, 1), rect_pixels(0, 1, 3, 1), rect_pixels(0, 2, 2, 1),
                                 {{0, 3}}}));
    clear();
    gui_draw_fill_triangle(&disp, 0, 0, 3, 0, 0, 3, 0);  // colour 0 fills nothing
    EXPECT_TRUE(changed().empty());
}

TEST_F(draw_test, filled_triangle_matches_lines_drawn_one_by_one) {
    const gui_display clip{20, 10, 90, 70};
    for (int i = 0; i < 40; i++) {
        const int x1 = lcg(-50, 150), y1 = lcg(-50, 150), x2 = lcg(-50, 150), y2 = lcg(-50, 150);
        const int x3 = lcg(-50, 150), y3 = lcg(-50, 150);
        clear();
        gui_draw_fill_triangle(&clip, gui_dim(x1), gui_dim(y1), gui_dim(x2), gui_dim(y2), gui_dim(x3), gui_dim(y3),
                               0xFFFF0000);
        // The first edge is walked with the sloped rule even when it is axis-parallel.
        pixel_list expected;
        // When the first two corners coincide, n is 0 and the loop runs once, giving the single
        // line to the third corner.
        const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1), sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
        const bool x_major = dx >= dy;
        const int n = x_major ? dx : dy, m = x_major ? dy : dx;
        int x = x1, y = y1, error = n / 2;
        for (int k = 0; k <= n; k++) {
            const pixel_list l = reference_line(x, y, x3, y3, clip);
            // Neighbouring lines overlap near the third corner; sorted() removes the duplicates
            // before the comparison.
            expected.insert(expected.end(), l.begin(), l.end());
            error += m;
            if (error >= n) {
                error -= n;
                if (x_major) y += sy; else x += sx;
            }
            if (x_major) x += sx; else y += sy;
        }
        ASSERT_EQ(changed(), sorted(expected)) << i;
    }
}

TEST_F(draw_test, polygon_closes_from_the_first_to_the_last_point_then_follows_the_points) {
    const gui_draw_point square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    gui_draw_poly(&disp, square, 4, 0xFFFF0000);
    // Axis-parallel sides leave out their far end, so the corner (4, 4) stays empty.
    EXPECT_EQ(changed(), joined({rect_pixels(0, 0, 1, 4), rect_pixels(0, 0, 4, 1), rect_pixels(4, 0, 1, 4),
                                 rect_pixels(0, 4, 4, 1)}));
    clear();
    // A single point and an empty list with a null pointer both have no side to draw.
    gui_draw_poly(&disp, square, 1, 0xFFFF0000);
    gui_draw_poly(&disp, nullptr, 0, 0xFFFF0000);
    EXPECT_TRUE(changed().empty());
}
