// Image: nothing without a source or without the driver's operation, each pixel size shown at
// the widget's absolute position, see-through unless an opaque image covers the whole widget,
// clipping to the visible area, and the refusals of the setter.
#include <functional>
#include <vector>

#include "gui_core.h"
#include "gui_image.h"
#include "image_alpha_cases.h"
#include "kind_fixture.h"

namespace {

// The tests place an image widget on the desktop or in a window, give it a source, run a drawing
// pass and compare the shown pixels and the headless driver's call counters with expected values.
// The fixture decides which image operations the driver offers. Counters are cleared right before
// the pass under test, so that creation and setup do not count. The widget keeps the address of
// its gui_image, so an image has to outlive the widget's use of it. Loops that build a widget per
// case remove it and run another pass before the next case.
constexpr gui_color DESK = 0xFFC6C6C6;

class image_test : public kind_test {
protected:
    void SetUp() override {
        kind_test::SetUp();
        if (HasFatalFailure()) return;
        use_image_callbacks(GUI_HEADLESS_OPT_IMAGE16 | GUI_HEADLESS_OPT_IMAGE24 | GUI_HEADLESS_OPT_IMAGE32);
    }
    void TearDown() override {
        gui_headless_reset_settings();
        kind_test::TearDown();
    }
    static void use_image_callbacks(uint32_t images) {
        gui_headless.no_images = GUI_HEADLESS_OPT_IMAGES & ~images;
        gui_headless_apply_settings(&gui_core.lcd);
    }
    static uint32_t image_calls() {
        return gui_headless_count.draw_image16 + gui_headless_count.draw_image24 + gui_headless_count.draw_image32;
    }
    static gui_image_widget* rec(gui_widget_obj* h) { return static_cast<gui_image_widget*>(h); }

    // A 40 x 30 image in which pixel (i, j) is 0xFF40jjii: 32 bits as gui_color words, 24 bits as
    // bytes B, G, R.
    static gui_image big_image(uint8_t bpp, std::vector<uint8_t>& bytes) {
        bytes.clear();
        for (int j = 0; j < 30; j++) {
            for (int i = 0; i < 40; i++) {
                const uint8_t px[4] = {static_cast<uint8_t>(i), static_cast<uint8_t>(j), 0x40, 0xFF};
                // Only the first bpp / 8 bytes are kept: i, j for 16 bits, i, j, 0x40 for 24 and
                // all four for 32. Rows follow each other without padding, so a 24-bit row takes
                // 120 bytes.
                bytes.insert(bytes.end(), px, px + bpp / 8);
            }
        }
        // The image points into the caller's vector. Another call with the same vector overwrites
        // or moves those bytes, so the earlier image must be out of use by then.
        return gui_image{40, 30, bpp, bytes.data()};
    }
    // Pixel (3, 2) gives 0xFF400203. Both coordinates stay below 256 inside the image, so the
    // fields do not overlap.
    static gui_color big_pixel(int i, int j) { return 0xFF400000u | (j << 8) | i; }

    static constexpr gui_dim X = 120, Y = 70;
};

// ---- Nothing to show ------------------------------------------------------------------------------

TEST_F(image_test, image_without_a_source_or_driver_operation_draws_nothing) {
    // Each pair of bytes is 0xF800 in little-endian order, pure red, which cannot be mistaken for
    // the desktop's grey if it is drawn after all.
    static const uint8_t red16[2 * 4] = {0x00, 0xF8, 0x00, 0xF8, 0x00, 0xF8, 0x00, 0xF8};
    static const gui_image red{2, 2, 16, red16};
    struct {
        const char* what;
        const gui_image* source;
        uint32_t callbacks;
    } cases[] = {
        {"no source", nullptr, GUI_HEADLESS_OPT_ALL},
        {"driver without image operations", &red, 0},
        {"driver without the 16-bit operation", &red, GUI_HEADLESS_OPT_IMAGE24 | GUI_HEADLESS_OPT_IMAGE32},
    };
    for (const auto& c : cases) {
        use_image_callbacks(c.callbacks);
        gui_widget_obj* iw = create(gui_image_create, X, Y, 10, 10);
        // The setter refuses null, so the case without a source leaves the widget as it was
        // created.
        if (c.source != nullptr) gui_image_set_source(iw, c.source);
        gui_headless_reset_counters();
        pass();
        // Without this check, a pass that drew nothing whatsoever would satisfy the expectations
        // below.
        EXPECT_GT(gui_headless_count.fill_rect, 0u) << c.what << ": the pass drew the desktop";
        EXPECT_EQ(image_calls(), 0u) << c.what;
        EXPECT_EQ(pixel(X, Y), DESK) << c.what;
        EXPECT_EQ(pixel(X + 9, Y + 9), DESK) << c.what;
        gui_widget_remove(&iw);
        pass();
    }
}

// The handler is called directly here. Its return value tells whether it took the command, and
// r.u8, preset to 1, shows that the result is left untouched. The commands it does not handle get
// a null param, so it must not read it for them.
TEST_F(image_test, draw_without_a_source_is_handled_and_other_commands_are_not) {
    gui_widget_obj* iw = create(gui_image_create, X, Y, 10, 10);
    pass();
    gui_cmd_param param;
    param.display = &gui_core.display;
    gui_cmd_result r;
    r.u8 = 1;
    EXPECT_EQ(gui_image_callback(iw, GUI_CMD_DRAW, &param, &r), 1);
    for (gui_cmd cmd : {GUI_CMD_PRE_INIT, GUI_CMD_INIT, GUI_CMD_SET_PARAM, GUI_CMD_ACTIVE_IN, GUI_CMD_REMOVE}) {
        EXPECT_EQ(gui_image_callback(iw, cmd, nullptr, &r), 0) << int(cmd);
        EXPECT_EQ(r.u8, 1) << int(cmd);
    }
}

// ---- Pixel sizes ----------------------------------------------------------------------------------

// A 3 x 2 image in each format of the headless driver, shown in a 10 x 10 widget that sits
// inside a window: the pixels land at the widget's absolute position and the widget keeps its size.
TEST_F(image_test, images_of_each_pixel_size_are_shown_at_the_widget_position) {
    // Little-endian RGB565: red, green, blue / white, black, 0x8410 (the top bits are repeated).
    static const uint8_t rgb565[] = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x10, 0x84};
    // Bytes B, G, R.
    static const uint8_t bgr888[] = {0x56, 0x34, 0x12, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00,
                                     0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x80, 0xFE};
    // gui_color words, composited over the window's face by their alpha.
    static const gui_color argb[] = {0xFF123456, 0x80FF0000, 0x00000000, 0xFFFFFFFF, 0x01020304, 0xFF000000};
    struct {
        uint8_t bpp;
        const void* data;
        const uint32_t* counter;
        gui_color expect[6];
    } cases[] = {
        {16, rgb565, &gui_headless_count.draw_image16,
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF848284}},
        {24, bgr888, &gui_headless_count.draw_image24,
         {0xFF123456, 0xFFFF0000, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFFFE8001}},
        {32, argb, &gui_headless_count.draw_image32, {}},
    };
    gui_widget_obj* win = gui_window_create(5, 200, 100, 200, 150, desktop, nullptr, GUI_WIDGET_CREATE_PARENT_DESKTOP);
    pass();
    const gui_color face = pixel(200 + 2 + 7, 100 + 30 + 5);
    for (int k = 0; k < 6; k++) cases[2].expect[k] = image_alpha_expected(argb[k], face);
    for (const auto& c : cases) {
        gui_widget_obj* iw = create(gui_image_create, 7, 5, 10, 10, win);
        const gui_dim ax = iw->abs_x, ay = iw->abs_y;
        ASSERT_EQ(ax, 200 + 2 + 7);
        ASSERT_EQ(ay, 100 + 30 + 5);
        const gui_image img{3, 2, c.bpp, c.data};
        ASSERT_EQ(gui_image_set_source(iw, &img), 1);
        EXPECT_EQ(rec(iw)->image, &img);
        gui_headless_reset_counters();
        pass();
        EXPECT_EQ(*c.counter, 1u) << int(c.bpp);
        EXPECT_EQ(image_calls(), 1u) << int(c.bpp);
        for (int k = 0; k < 6; k++) {
            EXPECT_EQ(pixel(static_cast<gui_dim>(ax + k % 3), static_cast<gui_dim>(ay + k / 3)), c.expect[k])
                << int(c.bpp) << " bpp, pixel " << k % 3 << ", " << k / 3;
        }
        EXPECT_EQ(iw->abs_width, 10);
        EXPECT_EQ(iw->abs_height, 10);
        gui_widget_remove(&iw);
        pass();
    }
}

// ---- See-through ----------------------------------------------------------------------------------

// The parent is painted beneath every pixel the widget's image may leave unpainted or
// transparent: without an image, with a 32-bit one, an image smaller than the widget, a pixel size
// the driver does not draw. Only an opaque image covering the whole widget hides what lies beneath.
TEST_F(image_test, widget_is_see_through_unless_an_opaque_image_covers_it) {
    static const uint8_t data[10 * 10 * 4] = {};
    const gui_image i32{10, 10, 32, data}, i16{10, 10, 16, data}, i24{10, 10, 24, data}, i8{10, 10, 8, data};
    const gui_image small16{2, 2, 16, data}, none16{10, 10, 16, nullptr};
    gui_widget_obj* iw = create(gui_image_create, X, Y, 10, 10);
    pass();
    EXPECT_TRUE(iw->flags & GUI_WF_SEE_THROUGH) << "after creation, without an image";
    struct {
        const gui_image* image;
        bool see_through;
        const char* what;
    } steps[] = {{&i32, true, "32 bits"},       {&i32, true, "32 bits again"}, {&i16, false, "16 bits"},
                 {&i32, true, "32 bits"},       {&i24, false, "24 bits"},      {&i32, true, "32 bits"},
                 {&i8, true, "8 bits, not drawn"}, {&i16, false, "16 bits"},    {&small16, true, "smaller"},
                 {&none16, true, "no pixels"}};
    for (const auto& s : steps) {
        settle();
        EXPECT_EQ(gui_image_set_source(iw, s.image), 1);
        EXPECT_EQ((iw->flags & GUI_WF_SEE_THROUGH) != 0, s.see_through) << s.what;
        EXPECT_TRUE(marked(iw)) << s.what;
        EXPECT_TRUE(marked(desktop)) << s.what << ": the parent repaints with it";
        pass();
    }
    // Without the driver's operation the opaque image is not drawn either.
    use_image_callbacks(GUI_HEADLESS_OPT_IMAGE24);
    EXPECT_EQ(gui_image_set_source(iw, &i16), 1);
    EXPECT_TRUE(iw->flags & GUI_WF_SEE_THROUGH) << "16 bits without the driver's operation";
}

// A transparent picture over a coloured parent shows the parent through it, composited by each
// pixel's alpha; redrawing the image alone paints the parent beneath again first, so the
// translucent pixels never pile up, and a new parent colour shows through at once.
TEST_F(image_test, transparent_image_shows_its_coloured_parent_through_it) {
    static const gui_color red[4] = {0x00FF0000, 0x40FF0000, 0xC0FF0000, 0xFFFF0000};
    static const gui_image img{4, 1, 32, red};
    gui_widget_obj* win = gui_window_create(5, 200, 100, 200, 150, desktop, nullptr, GUI_WIDGET_CREATE_PARENT_DESKTOP);
    gui_window_set_color(win, GUI_WINDOW_COLOR_BG, 0xFF00A000);
    gui_widget_obj* iw = create(gui_image_create, 10, 10, 4, 1, win);
    gui_image_set_source(iw, &img);
    pass();
    const gui_dim ax = iw->abs_x, ay = iw->abs_y;
    const auto expect_over = [&](gui_color parent, const char* what) {
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(pixel(static_cast<gui_dim>(ax + k), ay), image_alpha_expected(red[k], parent)) << what << ", " << k;
    };
    expect_over(0xFF00A000, "first frame");
    EXPECT_EQ(pixel(ax, ay), 0xFF00A000u) << "alpha 0 is the parent itself";
    for (int i = 0; i < 3; i++) {
        gui_widget_invalidate(iw);
        pass();
    }
    expect_over(0xFF00A000, "after three redraws of the image alone");
    gui_window_set_color(win, GUI_WINDOW_COLOR_BG, 0xFF2040FF);
    gui_widget_invalidate(win);
    pass();
    expect_over(0xFF2040FF, "over the parent's new colour");
}

// A widget that grows past its opaque image shows its parent around the image from the next pass.
TEST_F(image_test, widget_grown_past_its_image_becomes_see_through) {
    static const uint8_t data[10 * 10 * 2] = {};
    static const gui_image i16{10, 10, 16, data};
    gui_widget_obj* iw = create(gui_image_create, X, Y, 10, 10);
    gui_image_set_source(iw, &i16);
    passes(2);
    ASSERT_FALSE(iw->flags & GUI_WF_SEE_THROUGH);
    gui_widget_set_size(iw, 20, 10);
    gui_widget_invalidate(iw);
    passes(3);
    EXPECT_TRUE(iw->flags & GUI_WF_SEE_THROUGH);
    EXPECT_EQ(pixel_of_shown(X + 15, Y + 5), DESK) << "the parent beneath the uncovered part";
}

// A 32-bit image widget does not hide a widget beneath it: when that one changes, it shows
// around the image.
TEST_F(image_test, widget_beneath_a_32_bit_image_keeps_showing_around_it) {
    static const gui_color dot[1] = {0xFF0000FF};
    static const gui_image img{1, 1, 32, dot};
    // Created first, so it lies beneath the image widget of the same place and size.
    gui_widget_obj* below = probe_create(2, X, Y, 10, 10, desktop);
    gui_widget_obj* iw = create(gui_image_create, X, Y, 10, 10);
    gui_image_set_source(iw, &img);
    pass();
    EXPECT_EQ(pixel(X + 5, Y + 5), 0xFF00FF00u);
    probe_scripts[2].color = 0xFFFF0000;
    // Only the lower widget is invalidated, yet the image's pixel must still be on top after the
    // pass.
    gui_widget_invalidate(below);
    pass();
    EXPECT_EQ(pixel(X + 5, Y + 5), 0xFFFF0000u);
    EXPECT_EQ(pixel(X, Y), 0xFF0000FFu);
}

// ---- Clipping -------------------------------------------------------------------------------------

// A 40 x 30 image in a 10 x 8 widget appears only inside the widget's visible area; every pixel
// around it stays as it was.
TEST_F(image_test, image_larger_than_the_widget_is_cut_to_its_visible_area) {
    gui_widget_obj* win = gui_window_create(5, 200, 100, 200, 150, desktop, nullptr, GUI_WIDGET_CREATE_PARENT_DESKTOP);
    const gui_dim ix = 200 + 2, iy = 100 + 30;  // the window's inner origin; its inner area is 196 x 118
    struct {
        const char* what;
        uint8_t bpp;
        gui_widget_obj* parent;
        float x, y;
        // The right and bottom bounds are exclusive. In the second case the widget starts at x =
        // 202 - 4 = 198 and ends before 208, so columns 202 to 207 remain, six of its ten.
        gui_dim vx1, vy1, vx2, vy2;  // expected visible area
    } cases[] = {
        {"on the desktop", 32, nullptr, X, Y, X, Y, X + 10, Y + 8},
        {"over the window's top-left inner edge", 24, win, -4, -3, ix, iy, ix + 6, iy + 5},
        {"over the window's bottom-right inner edge", 16, win, 190, 115, ix + 190, iy + 115, ix + 196, iy + 118},
    };
    std::vector<uint8_t> bytes;
    for (const auto& c : cases) {
        gui_widget_obj* iw = create(gui_image_create, c.x, c.y, 10, 8, c.parent);
        // Run while the widget still has no source: it settles the visible area and puts on the
        // screen the background that is recorded next.
        pass();
        EXPECT_EQ(iw->visible_x1, c.vx1) << c.what;
        EXPECT_EQ(iw->visible_y1, c.vy1) << c.what;
        EXPECT_EQ(iw->visible_x2, c.vx2) << c.what;
        EXPECT_EQ(iw->visible_y2, c.vy2) << c.what;
        const gui_dim ax = iw->abs_x, ay = iw->abs_y;
        std::vector<gui_color> before;
        // The widget's 10 x 8 pixels with a margin of 3 on each side, 16 x 14 in all.
        for (int y = ay - 3; y < ay + 11; y++)
            for (int x = ax - 3; x < ax + 13; x++) before.push_back(pixel(x, y));

        const gui_image img = big_image(c.bpp, bytes);
        gui_image_set_source(iw, &img);
        pass();
        int wrong = 0;
        // Advances with x in the same order as the recording loops, so before[k] is the same
        // screen pixel.
        size_t k = 0;
        for (int y = ay - 3; y < ay + 11; y++) {
            for (int x = ax - 3; x < ax + 13; x++, k++) {
                const bool visible = x >= c.vx1 && x < c.vx2 && y >= c.vy1 && y < c.vy2;
                gui_color want = visible ? big_pixel(x - ax, y - ay) : before[k];
                if (c.bpp == 16 && visible) {
                    // 0xFF40jjii read as RGB565 bytes ii, jj: v = jj << 8 | ii.
                    const uint32_t v = ((y - ay) << 8) | (x - ax), r = v >> 11, g = (v >> 5) & 0x3F, b = v & 0x1F;
                    want = 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) |
                           ((b << 3) | (b >> 2));
                }
                const gui_color got = pixel(static_cast<gui_dim>(x), static_cast<gui_dim>(y));
                // wrong++ is reached only on a mismatch, so all mismatches are counted but just
                // the first five are printed.
                if (got != want && wrong++ < 5) {
                    ADD_FAILURE() << c.what << ": (" << x - ax << ", " << y - ay << ") is " << std::hex << got
                                  << ", expected " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
        gui_widget_remove(&iw);
        pass();
    }
}

// ---- Refusals -------------------------------------------------------------------------------------

TEST_F(image_test, null_image_is_refused_and_changes_nothing) {
    static const uint8_t data[4 * 4] = {};
    const gui_image img{2, 2, 32, data};
    gui_widget_obj* iw = create(gui_image_create, X, Y, 10, 10);
    gui_image_set_source(iw, &img);
    pass();
    settle();
    // Preset to 1, so that the 0 expected below must come from the call.
    uint8_t got = 1;
    EXPECT_EQ(param_checks_of([&] { got = gui_image_set_source(iw, nullptr); }),
              std::vector<std::string>{"src/widget/gui_image"});
    EXPECT_EQ(got, 0);
    EXPECT_EQ(rec(iw)->image, &img);
    EXPECT_TRUE(iw->flags & GUI_WF_SEE_THROUGH);
    EXPECT_FALSE(marked(iw));
}

TEST_F(image_test, image_functions_refuse_other_kinds_and_null) {
    static const uint8_t data[4 * 4] = {};
    const gui_image img{2, 2, 32, data};
    gui_widget_obj* other = probe_create(2, 0, 0, 10, 10, desktop);
    gui_cmd_param param;
    param.display = &gui_core.display;
    // The cast gives both list elements the same type, which the braced list needs to be deduced.
    for (gui_widget_obj* h : {other, static_cast<gui_widget_obj*>(nullptr)}) {
        const std::function<uint8_t()> calls[] = {
            [&] { return gui_image_set_source(h, &img); },
            [&] { return gui_image_callback(h, GUI_CMD_DRAW, &param, nullptr); },
        };
        for (const auto& call : calls) {
            uint8_t got = 1;
            EXPECT_EQ(param_checks_of([&] { got = call(); }), std::vector<std::string>{"src/widget/gui_image"});
            EXPECT_EQ(got, 0);
        }
    }
    // The refusal must come before the flag is changed, since the 32-bit image would otherwise
    // have set it on a foreign widget.
    EXPECT_FALSE(other->flags & GUI_WF_SEE_THROUGH);
}

}  // namespace
