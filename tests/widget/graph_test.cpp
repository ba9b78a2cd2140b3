// Graph: frame, grid and series on the screen, the ring buffers of YT and XY data objects, pan with
// one finger, pinch zoom with two, zoom reset on double click, the range setters and zoom, the
// links between graphs and data objects and their release, and the handle checks.
#include <cmath>
#include <functional>

#include "gui_graph.h"
#include "kind_fixture.h"

namespace {

constexpr gui_color GREY = 0xFF808080, BLACK = 0xFF000000, GRID = 0xFF002F00;
constexpr gui_color RED = 0xFFFF0000, BLUE = 0xFF0000FF;
constexpr gui_color DIM = 0xFF202020;   // background and grid of the small pictured graphs
constexpr gui_color DESK = 0xFFC6C6C6;  // the desktop around the graph

struct range {
    float min_x, max_x, min_y, max_y;
    bool operator==(const range& o) const = default;
};
void PrintTo(const range& r, std::ostream* os) {
    *os << "x " << r.min_x << ".." << r.max_x << ", y " << r.min_y << ".." << r.max_y;
}

class graph_test : public kind_test {
protected:
    // A graph at (X, Y), drawn. The default 210 x 110 has a plot area of 200 x 100 at (25, 25).
    gui_graph* make(gui_dim w = W, gui_dim h = H, gui_id id = 1) {
        auto* g = static_cast<gui_graph*>(create(gui_graph_create, X, Y, w, h, nullptr, id));
        pass();
        return g;
    }
    // A data object of the given type holding the values in order (YT: y only).
    static gui_graph_data* series(uint32_t length, std::initializer_list<int16_t> ys, gui_color color = RED,
                                  uint32_t type = GUI_GRAPH_TYPE_YT) {
        gui_graph_data* d = gui_graph_data_create(1, type, length);
        EXPECT_NE(d, nullptr);
        gui_graph_data_set_color(d, color);
        for (int16_t y : ys) gui_graph_data_add_value(d, 0, y);
        return d;
    }
    static range visible(const gui_graph* g) {
        return {g->visible_min_x, g->visible_max_x, g->visible_min_y, g->visible_max_y};
    }
    // The plot area of a graph made with make(W, H); the small graph's is its top-left part.
    static std::string plot(int w = 200, int h = 100) { return shown_picture(PL, PT, w, h, series_legend); }
    int count(gui_color c, int x, int y, int w, int h) {
        int n = 0;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++) n += pixel(static_cast<gui_dim>(i), static_cast<gui_dim>(j)) == c;
        return n;
    }
    static constexpr gui_dim X = 20, Y = 20, W = 210, H = 110;
    static constexpr gui_dim PL = X + 5, PT = Y + 5, PB = Y + H - 5 - 1;  // plot left, top, bottom row
    inline static const picture_legend series_legend = {{RED, 'r'}, {BLACK, '.'}, {GRID, '.'}};
};

const picture_legend frame = {{BLACK, '#'}, {GREY, 'g'}, {GRID, '+'}, {DESK, '.'}};

// ---- Frame and grid -------------------------------------------------------------------------------

TEST_F(graph_test, new_graph_shows_a_grey_frame_a_black_plot_area_and_the_grid) {
    gui_graph* g = make();
    EXPECT_EQ(g->graph_data.first, nullptr);
    EXPECT_EQ(visible(g), (range{-10, 10, -10, 10}));
    EXPECT_EQ(shown_picture(X - 1, Y - 1, 9, 9, frame),
              ".........\n"
              ".########\n"
              ".#ggggggg\n"
              ".#ggggggg\n"
              ".#ggggggg\n"
              ".#ggggggg\n"
              ".#gggg###\n"
              ".#gggg###\n"
              ".#gggg###\n");
    EXPECT_EQ(shown_picture(X + W - 8, Y + H - 8, 9, 9, frame),
              "###gggg#.\n"
              "###gggg#.\n"
              "###gggg#.\n"
              "ggggggg#.\n"
              "ggggggg#.\n"
              "ggggggg#.\n"
              "ggggggg#.\n"
              "########.\n"
              ".........\n");
    // 8 bands of 12.5 rows: 7 lines at trunc(i * 12.5) below the top; 10 bands of 20 columns: 9 lines.
    std::string rows, columns;
    for (gui_dim y = PT; y < PT + 100; y++)
        rows += pixel(PL + 1, y) == GRID ? '+' : pixel(PL + 1, y) == BLACK ? '.' : '?';
    for (gui_dim x = PL; x < PL + 200; x++)
        columns += pixel(x, PT + 1) == GRID ? '+' : pixel(x, PT + 1) == BLACK ? '.' : '?';
    std::string want_rows(100, '.'), want_columns(200, '.');
    for (int i : {12, 25, 37, 50, 62, 75, 87}) want_rows[i] = '+';
    for (int i = 20; i < 200; i += 20) want_columns[i] = '+';
    EXPECT_EQ(rows, want_rows);
    EXPECT_EQ(columns, want_columns);
}

TEST_F(graph_test, each_colour_index_paints_its_part_and_the_table_has_four) {
    gui_graph* g = make();
    struct {
        uint8_t index;
        gui_dim x, y;
    } cases[] = {
        {GUI_GRAPH_COLOR_BG, X + 2, Y + 2},
        {GUI_GRAPH_COLOR_FG, PL + 1, PT + 1},
        {GUI_GRAPH_COLOR_BORDER, X, Y + 50},
        {GUI_GRAPH_COLOR_GRID, PL + 1, PT + 12},
    };
    for (const auto& c : cases) {
        const gui_color color = 0xFF101010u * (c.index + 1);
        EXPECT_EQ(gui_graph_set_color(g, c.index, color), 1);
        gui_widget_invalidate(g);
        pass();
        EXPECT_EQ(pixel(c.x, c.y), color) << "index " << int(c.index);
    }
    EXPECT_EQ(gui_graph_set_color(g, 4, RED), 0);
}

// ---- Series ---------------------------------------------------------------------------------------

// A 30 x 20 graph: plot area 20 x 10 (grid and background in one colour); x 0..4 gives 5 pixels
// per entry, y 0..10 one row per unit. The last value lies far above the range: its segment is
// cut at the plot area, not the widget.
TEST_F(graph_test, yt_series_joins_the_entries_and_is_clipped_to_the_plot_area) {
    gui_graph* g = make(30, 20);
    gui_graph_set_color(g, GUI_GRAPH_COLOR_FG, DIM);
    gui_graph_set_color(g, GUI_GRAPH_COLOR_GRID, DIM);
    gui_graph_set_axes(g, 0, 4, 0, 10);
    gui_graph_zoom_reset(g);
    gui_graph_attach_data(g, series(5, {0, 5, 0, 5, 20}));
    pass();
    EXPECT_EQ(shown_picture(X, Y, 30, 20, {{BLACK, '#'}, {GREY, 'g'}, {DIM, '.'}, {RED, 'r'}}),
              "##############################\n"
              "#gggggggggggggggggggggggggggg#\n"
              "#gggggggggggggggggggggggggggg#\n"
              "#gggggggggggggggggggggggggggg#\n"
              "#gggggggggggggggggggggggggggg#\n"
              "#gggg................r...gggg#\n"
              "#gggg................r...gggg#\n"
              "#gggg................r...gggg#\n"
              "#gggg...............r....gggg#\n"
              "#gggg.....r.........r....gggg#\n"
              "#gggg....r.r.......r.....gggg#\n"
              "#gggg...r...r.....r......gggg#\n"
              "#gggg..r.....r...r.......gggg#\n"
              "#gggg.r.......r.r........gggg#\n"
              "#ggggr.........r.........gggg#\n"
              "#gggggggggggggggggggggggggggg#\n"
              "#gggggggggggggggggggggggggggg#\n"
              "#gggggggggggggggggggggggggggg#\n"
              "#gggggggggggggggggggggggggggg#\n"
              "##############################\n");
}

// The buffer always counts as full: entries never written are plotted as 0, and each value added
// is the newest, at the right; once round, it overwrites the oldest and the curve moves left.
TEST_F(graph_test, yt_ring_buffer_plots_unwritten_entries_as_zero_and_wraps_onto_the_oldest) {
    gui_graph* g = make(30, 20);
    gui_graph_set_axes(g, 0, 4, 0, 10);
    gui_graph_zoom_reset(g);
    gui_graph_data* d = series(5, {5});
    gui_graph_attach_data(g, d);
    pass();
    EXPECT_EQ(d->ptr, 1u);
    EXPECT_EQ(plot(20, 10),
              "....................\n"
              "....................\n"
              "....................\n"
              "....................\n"
              "....................\n"
              "...................r\n"
              "..................r.\n"
              ".................r..\n"
              "................r...\n"
              "rrrrrrrrrrrrrrrr....\n");

    for (int16_t v : {0, 5, 0, 5}) gui_graph_data_add_value(d, 0, v);
    pass();
    EXPECT_EQ(d->ptr, 0u);  // 5, 0, 5, 0, 5
    const std::string before =
        "....................\n"
        "....................\n"
        "....................\n"
        "....................\n"
        "r.........r.........\n"
        ".r.......r.r.......r\n"
        "..r.....r...r.....r.\n"
        "...r...r.....r...r..\n"
        "....r.r.......r.r...\n"
        ".....r.........r....\n";
    EXPECT_EQ(plot(20, 10), before);

    gui_graph_data_add_value(d, 0, 0);  // overwrites the oldest 5: 0, 5, 0, 5, 0
    pass();
    EXPECT_EQ(d->ptr, 1u);
    EXPECT_EQ(plot(20, 10),
              "....................\n"
              "....................\n"
              "....................\n"
              "....................\n"
              ".....r.........r....\n"
              "....r.r.......r.r...\n"
              "...r...r.....r...r..\n"
              "..r.....r...r.....r.\n"
              ".r.......r.r.......r\n"
              "r.........r.........\n");
}

// x 0..200 over 200 pixels: the entries are one pixel apart, oldest at the left. A peak at the
// 101st of 200 values is drawn at column 100; the 201st value moves it to column 99.
TEST_F(graph_test, two_hundred_entries_over_two_hundred_pixels_are_one_pixel_apart) {
    gui_graph* g = make();
    gui_graph_set_axes(g, 0, 200, 0, 100);
    gui_graph_zoom_reset(g);
    gui_graph_data* d = series(200, {});
    for (int k = 0; k < 200; k++) gui_graph_data_add_value(d, 0, k == 100 ? 40 : 20);
    gui_graph_attach_data(g, d);
    pass();
    auto peak_columns = [&] {
        std::vector<int> xs;
        for (gui_dim x = X; x < X + W; x++)
            if (pixel(x, PB - 40) == RED) xs.push_back(x - PL);
        return xs;
    };
    EXPECT_EQ(peak_columns(), std::vector<int>{100});
    EXPECT_EQ(pixel(PL, PB - 20), RED);        // oldest entry
    EXPECT_EQ(pixel(PL + 198, PB - 20), RED);  // last segment, towards the newest at 199
    EXPECT_NE(pixel(PL + 199, PB - 20), RED);  // a flat segment leaves out its far end
    EXPECT_EQ(count(RED, X, Y, 5, H), 0);      // nothing on the left border

    gui_graph_data_add_value(d, 0, 20);
    pass();
    EXPECT_EQ(peak_columns(), std::vector<int>{99});
}

// y over one time step is 0.5 pixels per pixel; the second point lies 200,000 pixels off the
// screen and must still give that slope in the plot area, not a wrapped or clamped one.
TEST_F(graph_test, a_segment_to_a_point_far_off_screen_keeps_its_slope) {
    gui_graph* g = make();
    gui_graph_set_axes(g, 0, 1, 0, 1);  // 200 pixels per unit in x, 100 in y
    gui_graph_zoom_reset(g);
    gui_graph_data* d = series(2, {}, RED, GUI_GRAPH_TYPE_XY);
    gui_graph_data_add_value(d, 0, 0);
    gui_graph_data_add_value(d, 1000, 1000);
    gui_graph_attach_data(g, d);
    pass();
    for (gui_dim x = PL; x < PL + 199; x++) {
        const double want = PB - (x - PL) / 2.0;
        int found = -1, n = 0;
        for (gui_dim y = PT; y <= PB; y++)
            if (pixel(x, y) == RED) found = y, n++;
        ASSERT_EQ(n, 1) << "column " << x;
        EXPECT_NEAR(found, want, 1.0) << "column " << x;
    }
    EXPECT_EQ(count(RED, X, Y, W, 5), 0);  // clipped at the plot area's top
}

TEST_F(graph_test, xy_entries_are_joined_in_age_order_from_the_oldest) {
    gui_graph* g = make(30, 20);
    gui_graph_set_axes(g, 0, 20, 0, 10);  // one pixel per unit on both axes
    gui_graph_zoom_reset(g);
    gui_graph_data* d = gui_graph_data_create(1, GUI_GRAPH_TYPE_XY, 3);
    gui_graph_data_set_color(d, RED);
    gui_graph_data_add_value(d, 2, 1);
    gui_graph_data_add_value(d, 2, 8);
    gui_graph_data_add_value(d, 15, 8);
    gui_graph_attach_data(g, d);
    pass();
    EXPECT_EQ(plot(20, 10),
              "....................\n"
              "..rrrrrrrrrrrrr.....\n"
              "..r.................\n"
              "..r.................\n"
              "..r.................\n"
              "..r.................\n"
              "..r.................\n"
              "..r.................\n"
              "....................\n"
              "....................\n");
    gui_graph_data_add_value(d, 15, 2);  // replaces (2, 1): (2, 8), (15, 8), (15, 2)
    pass();
    EXPECT_EQ(plot(20, 10),
              "....................\n"
              "..rrrrrrrrrrrrrr....\n"
              "...............r....\n"
              "...............r....\n"
              "...............r....\n"
              "...............r....\n"
              "...............r....\n"
              "....................\n"
              "....................\n"
              "....................\n");
}

TEST_F(graph_test, series_are_drawn_in_order_of_attachment) {
    gui_graph* g = make();
    gui_graph_attach_data(g, series(10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, RED));
    gui_graph_attach_data(g, series(10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, BLUE));
    pass();
    const gui_dim row = PB - 55;  // y = 1 of -10..10 at 5 rows per unit
    EXPECT_EQ(pixel(PL + 150, row), BLUE);
    EXPECT_EQ(count(RED, X, Y, W, H), 0);
}

// A range of zero width or height gives no scale, a plot area of no pixels nothing to draw into:
// the frame is drawn, no series, and a drag leaves the range finite. The graphs with a range of
// zero extent sit with their plot area at the screen's edge, where an entry at the range's one
// value (0 times an infinite scale) would otherwise land.
TEST_F(graph_test, a_range_or_plot_area_without_extent_draws_no_series_and_pans_nothing) {
    struct {
        const char* what;
        gui_dim x, y, w, h;
        range axes;
    } cases[] = {
        {"x range of zero width", -5, Y, W, H, {0, 0, -10, 10}},
        {"y range of zero height", X, -5, W, H, {-10, 10, 7, 7}},
        {"plot area of no width", X, Y, 10, H, {-10, 10, -10, 10}},
        {"plot area of no height", X, Y, W, 10, {-10, 10, -10, 10}},
    };
    for (const auto& c : cases) {
        auto* g = static_cast<gui_graph*>(create(gui_graph_create, c.x, c.y, c.w, c.h));
        gui_graph_set_axes(g, c.axes.min_x, c.axes.max_x, c.axes.min_y, c.axes.max_y);
        gui_graph_zoom_reset(g);
        gui_graph_data* d = series(20, {0, 5, 7, 5, 0, 5, 7, 5, 0, 5, 7, 5, 0, 5, 7, 5, 0, 5, 7, 5});
        gui_graph_attach_data(g, d);
        pass();
        EXPECT_EQ(count(RED, 0, 0, c.x + c.w, c.y + c.h), 0) << c.what;
        EXPECT_EQ(pixel(c.x + c.w - 2, c.y + c.h - 2), GREY) << c.what;
        drag(c.x + c.w / 2, c.y + c.h / 2, 3, 4);
        const range r = visible(g);
        EXPECT_TRUE(std::isfinite(r.min_x) && std::isfinite(r.max_x) && std::isfinite(r.min_y) &&
                    std::isfinite(r.max_y))
            << c.what;
        gui_widget_obj* w = g;
        gui_widget_remove(&w);
        pass();
        gui_graph_data_free(&d);
    }
}

// ---- Range setters and zoom -----------------------------------------------------------------------

TEST_F(graph_test, range_setters_store_the_full_range_and_the_view_follows_only_at_a_reset) {
    gui_graph* g = make();
    struct {
        const char* what;
        std::function<uint8_t()> call;
        range full;
    } cases[] = {
        {"min x", [&] { return gui_graph_set_min_x(g, -1); }, {-1, 10, -10, 10}},
        {"max x", [&] { return gui_graph_set_max_x(g, 2); }, {-1, 2, -10, 10}},
        {"min y", [&] { return gui_graph_set_min_y(g, -3); }, {-1, 2, -3, 10}},
        {"max y", [&] { return gui_graph_set_max_y(g, 4); }, {-1, 2, -3, 4}},
        {"axes", [&] { return gui_graph_set_axes(g, 0, 200, 0, 100); }, {0, 200, 0, 100}},
    };
    for (const auto& c : cases) {
        settle();
        EXPECT_EQ(c.call(), 1) << c.what;
        EXPECT_EQ((range{g->min_x, g->max_x, g->min_y, g->max_y}), c.full) << c.what;
        EXPECT_EQ(visible(g), (range{-10, 10, -10, 10})) << c.what;
        EXPECT_TRUE(marked(g)) << c.what;
    }
    settle();
    EXPECT_EQ(gui_graph_zoom_reset(g), 1);
    EXPECT_EQ(visible(g), (range{0, 200, 0, 100}));
    EXPECT_TRUE(marked(g));
}

TEST_F(graph_test, range_settings_ignore_other_numbers_and_a_missing_value) {
    gui_graph* g = make();
    float v = 3;
    EXPECT_EQ(gui_widget_set_param(g, 6, &v, 1, 0), 1);
    EXPECT_EQ(gui_widget_set_param(g, 0, &v, 1, 0), 1);
    for (uint16_t kind : {GUI_GRAPH_PARAM_MIN_X, GUI_GRAPH_PARAM_MAX_X, GUI_GRAPH_PARAM_MIN_Y, GUI_GRAPH_PARAM_MAX_Y})
        EXPECT_EQ(gui_widget_set_param(g, kind, nullptr, 1, 0), 1);
    EXPECT_EQ((range{g->min_x, g->max_x, g->min_y, g->max_y}), (range{-10, 10, -10, 10}));
    EXPECT_EQ(visible(g), (range{-10, 10, -10, 10}));
}

// Zooming keeps the point at the given fractions of the range in place: zoom 2 at the centre of
// 0..200 shows 50..150.
TEST_F(graph_test, zoom_scales_the_visible_range_about_the_given_point) {
    struct {
        float zoom, x, y;
        range want;
    } cases[] = {
        {2, 0.5f, 0.5f, {50, 150, 25, 75}},
        {2, 0, 1, {0, 100, 50, 100}},
        {2, 1, 0, {100, 200, 0, 50}},
        {4, 0.25f, 0.5f, {37.5f, 87.5f, 37.5f, 62.5f}},
        {0.5f, 0.5f, 0.5f, {-100, 300, -50, 150}},
        {1, 0.3f, 0.7f, {0, 200, 0, 100}},
        {2, 1.5f, -0.1f, {50, 150, 25, 75}},  // fractions outside 0..1 stand for the centre
        {2, NAN, NAN, {50, 150, 25, 75}},
    };
    gui_graph* g = make();
    gui_graph_set_axes(g, 0, 200, 0, 100);
    for (const auto& c : cases) {
        gui_graph_zoom_reset(g);
        settle();
        EXPECT_EQ(gui_graph_zoom(g, c.zoom, c.x, c.y), 1);
        EXPECT_EQ(visible(g), c.want) << "zoom " << c.zoom << " at " << c.x << ", " << c.y;
        EXPECT_TRUE(marked(g));
    }
}

TEST_F(graph_test, zoom_refuses_a_factor_that_is_not_positive) {
    gui_graph* g = make();
    for (float zoom : {0.0f, -2.0f, NAN, INFINITY}) {
        settle();
        EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_graph_zoom(g, zoom, 0.5f, 0.5f), 0); }),
                  std::vector<std::string>{"src/widget/gui_graph"})
            << zoom;
        EXPECT_EQ(visible(g), (range{-10, 10, -10, 10})) << zoom;
        EXPECT_FALSE(marked(g));
    }
}

// ---- Touch ----------------------------------------------------------------------------------------

// 200 pixels showing 20 units: 10 pixels are one unit; 100 rows showing 20 units: 5 rows a unit.
TEST_F(graph_test, one_finger_pans_the_visible_range_with_the_finger) {
    struct {
        int16_t dx, dy;
        range want;
    } cases[] = {
        {10, 0, {-11, 9, -10, 10}},
        {0, 10, {-10, 10, -8, 12}},
        {-20, -5, {-8, 12, -11, 9}},
    };
    for (const auto& c : cases) {
        gui_graph* g = make();
        probe_reset();
        drag(X + 100, Y + 50, c.dx, c.dy);
        EXPECT_EQ(visible(g), c.want) << c.dx << ", " << c.dy;
        EXPECT_EQ(received(1, GUI_CMD_CLICK), 0);  // the graph kept the move
        gui_widget_obj* w = g;
        gui_widget_remove(&w);
        pass();
    }
}

TEST_F(graph_test, the_plotted_line_follows_the_finger) {
    gui_graph* g = make();
    gui_graph_attach_data(g, series(10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    pass();
    const gui_dim at = PL + 150;  // entry 5 of -10..10 at 10 pixels a unit
    EXPECT_EQ(pixel(at, PB - 50), RED);
    drag(X + 100, Y + 50, 10, 10);
    EXPECT_NE(pixel(at, PB - 50), RED);
    EXPECT_EQ(pixel(at + 10, PB - 40), RED);
}

// Two fingers: the first two-point sample starts the pinch, the next one zooms by the change of
// their distance about the value between them. Fingers centred in the plot area double their
// distance: half of each range is left, centred. Off centre, the value under the fingers (a
// quarter across, a quarter below the top) stays there.
TEST_F(graph_test, two_fingers_zoom_about_the_point_between_them) {
    struct {
        const char* what;
        int16_t mx, my;  // midpoint of the fingers, relative to the widget
        bool one_finger_first;
        int16_t from, to;  // half the distance between the fingers
        range want;
    } cases[] = {
        {"centred, spread", 105, 55, false, 10, 20, {50, 150, 25, 75}},
        {"centred, pinched", 105, 55, false, 20, 10, {-100, 300, -50, 150}},
        {"off centre", 55, 30, false, 10, 20, {25, 125, 37.5f, 87.5f}},
        {"second finger added later", 105, 55, true, 10, 20, {50, 150, 25, 75}},
    };
    for (const auto& c : cases) {
        gui_graph* g = make();
        gui_graph_set_axes(g, 0, 200, 0, 100);
        gui_graph_zoom_reset(g);
        const int16_t cx = X + c.mx, cy = Y + c.my;
        if (c.one_finger_first) {
            press(cx - c.from, cy);
            pass();
        }
        press_two(cx - c.from, cy, cx + c.from, cy);
        pass();
        EXPECT_EQ(visible(g), (range{0, 200, 0, 100})) << c.what;  // no zoom before a second sample
        press_two(cx - c.to, cy, cx + c.to, cy);
        pass();
        EXPECT_EQ(visible(g), c.want) << c.what;
        release();
        pass();
        gui_widget_obj* w = g;
        gui_widget_remove(&w);
        pass();
    }
}

// Fingers that land on one point have distance 0: the spread that follows has no ratio, and the
// range stays until the next sample gives one.
TEST_F(graph_test, a_pinch_from_one_point_zooms_only_from_the_next_spread) {
    gui_graph* g = make();
    gui_graph_set_axes(g, 0, 200, 0, 100);
    gui_graph_zoom_reset(g);
    const int16_t cx = X + 105, cy = Y + 55;
    press_two(cx, cy, cx, cy);
    pass();
    press_two(cx - 10, cy, cx + 10, cy);
    pass();
    EXPECT_EQ(visible(g), (range{0, 200, 0, 100}));
    press_two(cx - 20, cy, cx + 20, cy);
    pass();
    EXPECT_EQ(visible(g), (range{50, 150, 25, 75}));
}

TEST_F(graph_test, double_click_resets_the_zoom_to_the_full_range) {
    gui_graph* g = make();
    gui_graph_attach_data(g, series(10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    gui_graph_set_min_y(g, -20);
    gui_graph_zoom(g, 2, 0.2f, 0.2f);
    drag(X + 100, Y + 50, 7, 3);
    advance(1000);
    ASSERT_NE(visible(g), (range{-10, 10, -20, 10}));
    probe_reset();
    tap(X + 100, Y + 50);
    pass();
    settle();
    tap(X + 100, Y + 50);
    EXPECT_EQ(received(1, GUI_CMD_DOUBLE_CLICK), 1);
    EXPECT_EQ(received(1, GUI_CMD_CLICK), 1);  // the first tap only: the double click was handled
    EXPECT_EQ(visible(g), (range{-10, 10, -20, 10}));
    EXPECT_EQ(pixel(PL + 150, 57), RED);  // y 0 of -20..10 at 100 / 30 rows a unit, redrawn
}

// ---- Data objects ---------------------------------------------------------------------------------

TEST_F(graph_test, data_object_starts_zeroed_with_a_buffer_sized_by_its_type) {
    struct {
        uint32_t type, length;
        int values;
    } cases[] = {{GUI_GRAPH_TYPE_YT, 7, 7}, {GUI_GRAPH_TYPE_XY, 7, 14}, {5, 7, 14}};
    for (const auto& c : cases) {
        const uint32_t before = gui_mem_get_free();
        gui_graph_data* d = gui_graph_data_create(42, c.type, c.length);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->id, 42u);
        EXPECT_EQ(d->type, c.type);
        EXPECT_EQ(d->length, c.length);
        EXPECT_EQ(d->ptr, 0u);
        EXPECT_EQ(d->color, 0u);
        EXPECT_EQ(d->graphs.first, nullptr);
        for (int i = 0; i < c.values; i++) EXPECT_EQ(d->values[i], 0);
        EXPECT_GE(before - gui_mem_get_free(), c.values * sizeof(int16_t) + sizeof(gui_graph_data));
        EXPECT_EQ(gui_graph_data_free(&d), 1);
        EXPECT_EQ(d, nullptr);
        EXPECT_EQ(gui_mem_get_free(), before);
    }
}

// A ring of no entries has nowhere to write; a buffer larger than the heap frees the object again.
TEST_F(graph_test, data_create_returns_null_for_no_entries_or_no_memory) {
    const uint32_t before = gui_mem_get_free();
    EXPECT_EQ(gui_graph_data_create(1, GUI_GRAPH_TYPE_YT, 0), nullptr);
    EXPECT_EQ(gui_graph_data_create(1, GUI_GRAPH_TYPE_XY, 0x40000000), nullptr);
    EXPECT_EQ(gui_graph_data_create(1, GUI_GRAPH_TYPE_YT, 4 * 1024 * 1024), nullptr);
    EXPECT_EQ(gui_mem_get_free(), before);
}

TEST_F(graph_test, add_value_writes_by_type_and_refuses_what_it_cannot_store) {
    gui_graph_data* yt = gui_graph_data_create(1, GUI_GRAPH_TYPE_YT, 2);
    EXPECT_EQ(gui_graph_data_add_value(yt, 9, -3), 1);
    EXPECT_EQ(yt->values[0], -3);  // x is ignored
    EXPECT_EQ(yt->values[1], 0);

    gui_graph_data* xy = gui_graph_data_create(1, GUI_GRAPH_TYPE_XY, 2);
    EXPECT_EQ(gui_graph_data_add_value(xy, 9, -3), 1);
    EXPECT_EQ(gui_graph_data_add_value(xy, 4, 5), 1);
    EXPECT_EQ((std::vector<int16_t>{xy->values[0], xy->values[1], xy->values[2], xy->values[3]}),
              (std::vector<int16_t>{9, -3, 4, 5}));
    EXPECT_EQ(xy->ptr, 0u);

    // Another type stores nothing; a write position beyond the buffer is never written through.
    gui_graph_data* other = gui_graph_data_create(1, 3, 2);
    EXPECT_EQ(gui_graph_data_add_value(other, 1, 1), 0);
    EXPECT_EQ(other->ptr, 0u);
    EXPECT_EQ(other->values[0] | other->values[1] | other->values[2] | other->values[3], 0);
    yt->ptr = 2;
    EXPECT_EQ(gui_graph_data_add_value(yt, 0, 7), 0);
    EXPECT_EQ(yt->ptr, 2u);
}

// A write position beyond the buffer is read as the start, and an object of another type draws
// nothing (under AddressSanitizer an over-read would fail the test).
TEST_F(graph_test, drawing_never_reads_past_a_buffer) {
    gui_graph* g = make();
    gui_graph_data* yt = series(3, {1, 2, 3});
    yt->ptr = 7;
    gui_graph_data* other = gui_graph_data_create(1, 9, 3);
    gui_graph_data_set_color(other, BLUE);
    gui_graph_attach_data(g, yt);
    gui_graph_attach_data(g, other);
    pass();
    // Entries 1, 2, 3 from x = 0 at 10 pixels a unit in x, 5 rows in y.
    for (int k = 0; k < 3; k++) EXPECT_EQ(pixel(PL + 100 + 10 * k, PB - 55 - 5 * k), RED) << k;
    EXPECT_EQ(count(BLUE, X, Y, W, H), 0);
}

TEST_F(graph_test, a_data_object_redraws_every_graph_it_is_attached_to) {
    gui_graph* a = make(W, H, 1);
    gui_graph* b = static_cast<gui_graph*>(create(gui_graph_create, X, Y + 120, W, H, nullptr, 2));
    gui_graph* unrelated = static_cast<gui_graph*>(create(gui_graph_create, X + 220, Y, 100, 100, nullptr, 3));
    gui_graph_data* d = gui_graph_data_create(1, GUI_GRAPH_TYPE_YT, 4);
    gui_graph_attach_data(a, d);
    gui_graph_attach_data(b, d);
    pass();
    struct {
        const char* what;
        std::function<uint8_t()> call;
        bool redraws;
    } cases[] = {
        {"value", [&] { return gui_graph_data_add_value(d, 0, 3); }, true},
        {"new colour", [&] { return gui_graph_data_set_color(d, RED); }, true},
        {"same colour", [&] { return gui_graph_data_set_color(d, RED); }, false},
    };
    for (const auto& c : cases) {
        settle();
        EXPECT_EQ(c.call(), 1) << c.what;
        EXPECT_EQ(marked(a), c.redraws) << c.what;
        EXPECT_EQ(marked(b), c.redraws) << c.what;
        EXPECT_FALSE(marked(unrelated)) << c.what;
    }
}

// ---- Attaching and detaching ----------------------------------------------------------------------

int links(const gui_list_root& list, const void* element) {
    int n = 0;
    for (auto* node : gui_list_items<gui_ptr_list_node>(&list)) n += node->element == element;
    return n;
}

TEST_F(graph_test, attach_links_both_ways_and_detach_removes_every_link) {
    gui_graph* g = make();
    gui_graph_data* d = gui_graph_data_create(1, GUI_GRAPH_TYPE_YT, 4);
    gui_graph_data* other = gui_graph_data_create(2, GUI_GRAPH_TYPE_YT, 4);
    settle();
    EXPECT_EQ(gui_graph_attach_data(g, d), 1);
    EXPECT_TRUE(marked(g));
    EXPECT_EQ(gui_graph_attach_data(g, other), 1);
    EXPECT_EQ(gui_graph_attach_data(g, d), 1);  // twice: two links each way
    EXPECT_EQ(links(g->graph_data, d), 2);
    EXPECT_EQ(links(d->graphs, static_cast<gui_widget_obj*>(g)), 2);

    settle();
    EXPECT_EQ(gui_graph_detach_data(g, d), 1);
    EXPECT_TRUE(marked(g));
    EXPECT_EQ(links(g->graph_data, d), 0);
    EXPECT_EQ(d->graphs.first, nullptr);
    EXPECT_EQ(links(g->graph_data, other), 1);
    settle();
    EXPECT_EQ(gui_graph_detach_data(g, d), 0);  // nothing left to detach
    EXPECT_FALSE(marked(g));
}

TEST_F(graph_test, find_data_returns_the_first_attached_object_with_the_id) {
    gui_graph* g = make();
    gui_graph_data* seven = gui_graph_data_create(7, GUI_GRAPH_TYPE_YT, 4);
    gui_graph_data* eight = gui_graph_data_create(8, GUI_GRAPH_TYPE_YT, 4);
    gui_graph_data* seven_again = gui_graph_data_create(7, GUI_GRAPH_TYPE_XY, 4);
    gui_graph_data* unattached = gui_graph_data_create(9, GUI_GRAPH_TYPE_YT, 4);
    EXPECT_EQ(gui_graph_find_data(g, 7), nullptr);
    gui_graph_attach_data(g, eight);
    gui_graph_attach_data(g, seven);
    gui_graph_attach_data(g, seven_again);
    EXPECT_EQ(gui_graph_find_data(g, 7), seven);
    EXPECT_EQ(gui_graph_find_data(g, 8), eight);
    EXPECT_EQ(gui_graph_find_data(g, unattached->id), nullptr);
    gui_graph_detach_data(g, seven);
    EXPECT_EQ(gui_graph_find_data(g, 7), seven_again);
}

// Room for one node only: the graph's side is allocated, the object's is not. Attaching undoes
// the half link, which would otherwise point at the object after it was freed.
TEST_F(graph_test, attach_without_memory_for_both_links_links_neither) {
    gui_graph* g = make();
    gui_graph_data* d = gui_graph_data_create(1, GUI_GRAPH_TYPE_YT, 4);
    void* reserve = gui_mem_alloc(sizeof(gui_ptr_list_node));
    std::vector<void*> taken;
    for (uint32_t size = 1u << 23; size > 0; size /= 2)
        while (void* p = gui_mem_alloc(size)) taken.push_back(p);
    gui_mem_free(reserve);

    EXPECT_EQ(gui_graph_attach_data(g, d), 0);
    EXPECT_EQ(g->graph_data.first, nullptr);
    EXPECT_EQ(d->graphs.first, nullptr);

    for (void* p : taken) gui_mem_free(p);
    EXPECT_EQ(gui_graph_attach_data(g, d), 1);
    EXPECT_EQ(gui_graph_data_free(&d), 1);
    EXPECT_EQ(g->graph_data.first, nullptr);
}

// ---- Lifetime -------------------------------------------------------------------------------------

// Freeing an object takes it out of every graph first; the graphs repaint without it.
TEST_F(graph_test, freeing_a_data_object_unlinks_it_from_every_graph) {
    gui_graph* a = make(W, H, 1);
    gui_graph* b = static_cast<gui_graph*>(create(gui_graph_create, X, Y + 120, W, H, nullptr, 2));
    gui_graph_data* keep = series(4, {1, 1, 1, 1}, BLUE);
    gui_graph_attach_data(a, keep);
    const uint32_t before = gui_mem_get_free();
    gui_graph_data* d = series(4, {1, 2, 3, 4});
    gui_graph_attach_data(a, d);
    gui_graph_attach_data(a, d);
    gui_graph_attach_data(b, d);
    pass();
    ASSERT_GT(count(RED, X, Y, W, H), 0);
    settle();
    EXPECT_EQ(gui_graph_data_free(&d), 1);
    EXPECT_EQ(d, nullptr);
    EXPECT_TRUE(marked(a));
    EXPECT_TRUE(marked(b));
    EXPECT_EQ(b->graph_data.first, nullptr);
    ASSERT_NE(a->graph_data.first, nullptr);
    EXPECT_EQ(a->graph_data.first, a->graph_data.last);
    EXPECT_EQ(static_cast<gui_ptr_list_node*>(static_cast<void*>(a->graph_data.first))->element, keep);
    EXPECT_EQ(gui_mem_get_free(), before);
    pass();
    EXPECT_EQ(count(RED, X, Y, W, 2 * H + 10), 0);
    EXPECT_GT(count(BLUE, X, Y, W, H), 0);
}

// A deleted graph frees its own nodes and its nodes in the objects; the objects live on. The
// graph may go by its own removal or with its parent.
TEST_F(graph_test, attach_detach_and_remove_cycles_leave_the_heap_as_it_was) {
    const uint32_t start = gui_mem_get_free();
    for (bool with_parent : {false, true, false}) {
        gui_widget_obj* parent = with_parent ? probe_create(5, 0, 0, 400, 300, desktop, true) : desktop;
        auto* g = static_cast<gui_graph*>(create(gui_graph_create, X, Y, W, H, parent));
        gui_graph_data* d = series(200, {1, 2, 3});
        gui_graph_data* e = series(10, {4, 5}, BLUE, GUI_GRAPH_TYPE_XY);
        gui_graph_attach_data(g, d);
        gui_graph_attach_data(g, e);
        gui_graph_attach_data(g, d);
        gui_graph_detach_data(g, d);
        gui_graph_attach_data(g, d);
        gui_graph_set_color(g, GUI_GRAPH_COLOR_GRID, BLUE);
        pass();
        gui_widget_obj* gone = with_parent ? parent : static_cast<gui_widget_obj*>(g);
        ASSERT_EQ(gui_widget_remove(&gone), 1);
        pass();
        EXPECT_EQ(d->graphs.first, nullptr);
        EXPECT_EQ(e->graphs.first, nullptr);
        EXPECT_EQ(gui_graph_data_add_value(d, 0, 9), 1);  // no graph left to redraw
        gui_graph_data_free(&d);
        gui_graph_data_free(&e);
        EXPECT_EQ(gui_mem_get_free(), start) << (with_parent ? "with its parent" : "by itself");
    }
}

// Until the deletion pass a graph that consented to its removal is still drawn with its series;
// a removal refused by a sibling leaves it whole.
TEST_F(graph_test, the_links_last_until_the_graph_is_deleted) {
    static auto veto = [](gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) -> uint8_t {
        if (cmd == GUI_CMD_REMOVE) {
            result->u8 = 0;
            return 1;
        }
        return gui_widget_call_type_handler(h, cmd, param, result);
    };
    gui_widget_obj* parent = probe_create(5, 0, 0, 400, 300, desktop, true);
    auto* g = static_cast<gui_graph*>(create(gui_graph_create, X, Y, W, H, parent));
    gui_widget_create(&probe_type, 6, 300, 200, 10, 10, parent, veto, 0);  // asked after the graph
    gui_graph_data* d = series(4, {1, 2, 3, 4});
    gui_graph_attach_data(g, d);
    pass();

    gui_widget_obj* p = parent;
    EXPECT_EQ(gui_widget_remove(&p), 0);
    EXPECT_EQ(received(1, GUI_CMD_REMOVE), 1);
    pass();
    EXPECT_EQ(links(g->graph_data, d), 1);
    EXPECT_EQ(links(d->graphs, static_cast<gui_widget_obj*>(g)), 1);
    settle();
    gui_graph_data_add_value(d, 0, 5);
    EXPECT_TRUE(marked(g));

    gui_widget_obj* w = g;
    ASSERT_EQ(gui_widget_remove(&w), 1);
    EXPECT_EQ(links(d->graphs, static_cast<gui_widget_obj*>(g)), 1);
    settle();
    gui_graph_data_add_value(d, 0, 6);
    EXPECT_TRUE(marked(g));
    pass();
    EXPECT_EQ(d->graphs.first, nullptr);
}

// ---- Handle checks --------------------------------------------------------------------------------

TEST_F(graph_test, graph_functions_refuse_other_kinds_and_null) {
    gui_widget_obj* other = probe_create(2, 0, 0, 10, 10, desktop);
    gui_graph_data* d = gui_graph_data_create(1, GUI_GRAPH_TYPE_YT, 4);
    for (gui_widget_obj* h : {other, static_cast<gui_widget_obj*>(nullptr)}) {
        gui_cmd_result r;
        r.u8 = 1;
        const std::function<uint64_t()> calls[] = {
            [&] { return gui_graph_set_color(h, 0, RED); },
            [&] { return gui_graph_set_min_x(h, 1); },
            [&] { return gui_graph_set_max_x(h, 1); },
            [&] { return gui_graph_set_min_y(h, 1); },
            [&] { return gui_graph_set_max_y(h, 1); },
            [&] { return gui_graph_set_axes(h, 0, 1, 0, 1); },
            [&] { return gui_graph_zoom_reset(h); },
            [&] { return gui_graph_zoom(h, 2, 0.5f, 0.5f); },
            [&] { return gui_graph_attach_data(h, d); },
            [&] { return gui_graph_detach_data(h, d); },
            [&] { return reinterpret_cast<uintptr_t>(gui_graph_find_data(h, 1)); },
            [&] { return gui_graph_callback(h, GUI_CMD_PRE_INIT, nullptr, &r); },
        };
        for (const auto& call : calls) {
            uint64_t got = 1;
            EXPECT_EQ(param_checks_of([&] { got = call(); }), std::vector<std::string>{"src/widget/gui_graph"});
            EXPECT_EQ(got, 0u);
        }
    }
    EXPECT_EQ(d->graphs.first, nullptr);
    EXPECT_EQ(other->colors, nullptr);
}

TEST_F(graph_test, data_functions_refuse_a_missing_object) {
    gui_graph* g = make();
    gui_graph_data* none = nullptr;
    struct {
        const char* what;
        std::function<uint8_t()> call;
    } cases[] = {
        {"attach", [&] { return gui_graph_attach_data(g, nullptr); }},
        {"detach", [&] { return gui_graph_detach_data(g, nullptr); }},
        {"set colour", [&] { return gui_graph_data_set_color(nullptr, RED); }},
        {"add value", [&] { return gui_graph_data_add_value(nullptr, 1, 1); }},
        {"free through null", [&] { return gui_graph_data_free(nullptr); }},
        {"free a null object", [&] { return gui_graph_data_free(&none); }},
    };
    for (const auto& c : cases) {
        uint8_t got = 1;
        EXPECT_EQ(param_checks_of([&] { got = c.call(); }), std::vector<std::string>{"src/widget/gui_graph"}) << c.what;
        EXPECT_EQ(got, 0) << c.what;
    }
    EXPECT_EQ(g->graph_data.first, nullptr);
}

}  // namespace
