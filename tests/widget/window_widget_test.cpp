// Window and desktop: creation, decoration, the active window, the kind check, and what a child
// window looks like in the frame.
#include "gui_core.h"
#include "probe_kind.h"
#include "gui_fonts.h"
#include "gui_harness.h"

namespace {

// Checks windows by reading their fields and by comparing pixels of the drawn frame. make_window
// creates a 300 x 200 child window at (100, 50) and runs a pass, so tests can read pixels straight
// away; a test that changes something afterwards runs another pass, and after a colour change it
// invalidates the window first. The constants here are the default colours the frame is compared
// with. Pixel positions are worked out from the window's corner, its 2-pixel side padding and the
// 26-pixel buttons.
constexpr gui_color BG = 0xFFC6C6C6, BAR = 0xFF5590B7, FACE = 0xFF808080, CLOSE = 0xFFD14752;
constexpr gui_color BLACK = 0xFF000000, WHITE = 0xFFFFFFFF;

class window_test : public gui_harness_test {
protected:
    void SetUp() override {
        gui_harness_test::SetUp();
        probe_reset();
    }
    // A 300 x 200 child window at (X, Y) on the desktop, drawn.
    gui_widget_obj* make_window(const char* title = nullptr) {
        gui_widget_obj* w = gui_window_create(1, X, Y, 300, 200, nullptr, nullptr, GUI_WIDGET_CREATE_PARENT_DESKTOP);
        if (title != nullptr) {
            gui_widget_set_font(w, &gui_font_arial_bold_18);
            gui_widget_set_text(w, title);
        }
        pass();
        return w;
    }
    static constexpr gui_dim X = 100, Y = 50;
};

TEST_F(window_test, desktop_is_the_first_root_widget_covering_the_display_without_decoration) {
    gui_widget_obj* d = gui_desktop_get();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(gui_core.root.first, &d->list);
    EXPECT_STREQ(d->type->name, "WINDOW");
    EXPECT_EQ(d->parent, nullptr);
    EXPECT_EQ(d->abs_width, 800);
    EXPECT_EQ(d->abs_height, 480);
    EXPECT_FALSE(d->flags & GUI_WF_CHILD_WINDOW);
    EXPECT_EQ(d->padding_top + d->padding_left + d->padding_right + d->padding_bottom, 0);
    pass();
    EXPECT_EQ(pixel(0, 0), BG);
    EXPECT_EQ(pixel(799, 479), BG);
    // A copy is passed because the call takes the pointer's address; the desktop refuses removal
    // and the result is 0.
    gui_widget_obj* victim = d;
    EXPECT_EQ(gui_widget_remove(&victim), 0);
}

TEST_F(window_test, a_child_window_has_title_padding_and_becomes_the_active_window) {
    gui_widget_obj* w = make_window();
    EXPECT_TRUE(w->flags & GUI_WF_CHILD_WINDOW);
    EXPECT_EQ(w->padding_top, 30);
    EXPECT_EQ(w->padding_right, 2);
    EXPECT_EQ(w->padding_bottom, 2);
    EXPECT_EQ(w->padding_left, 2);
    EXPECT_EQ(gui_core.active_window, w);
    EXPECT_EQ(w->parent, gui_desktop_get());
    gui_widget_obj* child = probe_create(2, 0, 0, 10, 10, nullptr);  // no usable parent: the active window
    EXPECT_EQ(child->parent, w);
    // Position (0, 0) of a child counts from inside the padding: 100 + 2 across and 50 + 30 down
    // gives (102, 80).
    EXPECT_EQ(child->abs_x, X + 2);
    EXPECT_EQ(child->abs_y, Y + 30);
}

TEST_F(window_test, a_new_window_clears_focus_and_the_active_widget_and_is_raised) {
    gui_widget_obj* first = make_window();
    gui_widget_obj* b = probe_create(2, 10, 10, 50, 50, first);
    gui_widget_set_focus(b);
    // b holds the focus at this point; creating the second window must clear both the core's
    // pointer and b's own flag, or the two would disagree.
    gui_widget_obj* second = gui_window_create(3, 0, 0, 100, 100, gui_desktop_get(), nullptr, 0);
    EXPECT_EQ(gui_core.focused_widget, nullptr);
    EXPECT_FALSE(b->flags & GUI_WF_FOCUSED);
    // The last child is the front one, so creation put second on top and gui_window_activate below
    // puts first there again.
    EXPECT_EQ(gui_desktop_get()->children.last, &second->list);
    EXPECT_EQ(gui_window_activate(first), 1);
    EXPECT_EQ(gui_core.active_window, first);
    EXPECT_EQ(gui_desktop_get()->children.last, &first->list);
}

TEST_F(window_test, window_functions_refuse_another_kind_with_the_window_module_path) {
    gui_widget_obj* p = probe_create(2, 0, 0, 10, 10, nullptr);
    // The refusal message goes to standard output, so the output is captured around the three
    // calls, of which the last passes a null widget.
    testing::internal::CaptureStdout();
    EXPECT_EQ(gui_window_activate(p), 0);
    EXPECT_EQ(gui_window_set_color(p, 0, 0xFF123456), 0);
    EXPECT_EQ(gui_window_set_color(nullptr, 0, 0xFF123456), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Assert param failed in file src/widget/gui_window and line"), std::string::npos) << out;
    // A refused colour change must not leave a colour table on the widget.
    EXPECT_EQ(p->colors, nullptr);
    EXPECT_NE(gui_core.active_window, p);
}

TEST_F(window_test, colours_come_from_the_own_table_after_the_first_change) {
    gui_widget_obj* w = make_window();
    EXPECT_EQ(gui_window_set_color(w, GUI_WINDOW_COLOR_BG, 0xFF102030), 1);
    // Index 4 is refused. The title entry, which was not touched, still reads as the default bar
    // colour after the background has changed.
    EXPECT_EQ(gui_window_set_color(w, 4, 0xFF102030), 0);
    EXPECT_EQ(gui_widget_get_color(w, GUI_WINDOW_COLOR_TITLE_BG), BAR);
    gui_widget_invalidate(w);
    pass();
    EXPECT_EQ(pixel(X + 100, Y + 100), 0xFF102030u);
}

// ---- Frame ----------------------------------------------------------------------------------------

TEST_F(window_test, child_window_draws_frame_title_bar_and_three_buttons_with_icons) {
    make_window();
    const gui_dim v = X + 300 - 2;
    // Three 26-pixel buttons stand side by side against the 2-pixel right padding: v is 398, so
    // they start at 320, 346 and 372.
    const gui_dim minimise = v - 3 * 26, maximise = v - 2 * 26, close = v - 26;
    struct probe_px {
        gui_dim x, y;
        gui_color color;
        const char* what;
    } checks[] = {
        {X, Y, BLACK, "frame corner"},
        {X + 1, Y + 1, 0xFF555555, "pressed bevel, dark side top-left"},
        {X + 150, Y + 100, BG, "body"},
        {X + 3, Y + 3, BAR, "title bar top-left"},
        {X + 150, Y + 28, BAR, "title bar bottom row"},
        {X + 150, Y + 29, BG, "below the title bar"},
        {minimise, Y + 4, BLACK, "minimise button frame"},
        {minimise + 3, Y + 7, FACE, "minimise face"},
        {minimise + 4, Y + 22, BLACK, "minimise icon"},
        {minimise + 13, Y + 23, BLACK, "minimise icon right end"},
        {minimise + 14, Y + 23, FACE, "right of the minimise icon"},
        {maximise + 3, Y + 7, FACE, "maximise face"},
        {maximise + 4, Y + 9, BLACK, "maximise icon corner"},
        {maximise + 19, Y + 24, BLACK, "maximise icon far corner"},
        {maximise + 10, Y + 10, BLACK, "maximise icon double top"},
        {maximise + 10, Y + 15, FACE, "inside the maximise icon"},
        {close + 3, Y + 7, CLOSE, "close face"},
        {close + 6, Y + 10, WHITE, "close cross start"},
        {close + 17, Y + 21, WHITE, "close cross end"},
        {close + 6, Y + 21, WHITE, "close cross other diagonal"},
        {close + 11, Y + 10, CLOSE, "between the cross arms"},
    };
    for (const probe_px& c : checks) EXPECT_EQ(pixel(c.x, c.y), c.color) << c.what;
}

TEST_F(window_test, an_expanded_window_shows_the_restore_icon) {
    gui_widget_obj* w = make_window();
    gui_widget_set_expanded(w, 1);
    pass();
    EXPECT_EQ(w->abs_width, 800);
    // The expanded window starts at (0, 0) and is 800 wide, so the same button starts at 746 and
    // rows count from the top of the display.
    const gui_dim b = 800 - 2 - 2 * 26;
    EXPECT_EQ(pixel(b + 4, 13), BLACK);   // back window
    EXPECT_EQ(pixel(b + 8, 9), BLACK);    // front window's top bar
    EXPECT_EQ(pixel(b + 4, 9), FACE);     // where the maximise icon had its corner
    EXPECT_EQ(pixel(b + 19, 9 + 10), BLACK);  // right edge of the front window
}

TEST_F(window_test, title_bar_uses_the_focused_colour_while_the_window_has_focus) {
    gui_widget_obj* w = make_window();
    gui_window_set_color(w, GUI_WINDOW_COLOR_TITLE_FOCUS, 0xFFAA0000);
    gui_widget_invalidate(w);
    pass();
    EXPECT_EQ(pixel(X + 4, Y + 4), BAR);
    // The press is on the body and is not released: touching the window gives it the focus and the
    // bar changes colour on the next pass.
    press(X + 150, Y + 100);
    pass();
    ASSERT_TRUE(w->flags & GUI_WF_FOCUSED);
    EXPECT_EQ(pixel(X + 4, Y + 4), 0xFFAA0000u);
}

// The title box is 213 x 23 from (X + 5, Y + 5) for a 300-wide window: ink only there.
TEST_F(window_test, title_text_is_drawn_centred_in_the_title_box_and_an_empty_title_draws_none) {
    auto ink_box = [this](gui_dim& x1, gui_dim& y1, gui_dim& x2, gui_dim& y2) {
        // Start values that any ink pixel replaces; without ink x2 and y2 stay at -1, which is how
        // the caller tells an empty bar.
        x1 = y1 = 0x7FFF;
        x2 = y2 = -1;
        // Rows 53..78 and columns 103..319 are scanned, stopping before the minimise button at
        // 320. Any colour other than the bar's counts as ink.
        for (gui_dim y = Y + 3; y < Y + 29; y++)
            for (gui_dim x = X + 3; x < X + 300 - 3 * 26 - 2; x++)
                if (pixel(x, y) != BAR) {
                    x1 = std::min(x1, x);
                    y1 = std::min(y1, y);
                    x2 = std::max(x2, x);
                    y2 = std::max(y2, y);
                }
    };
    gui_widget_obj* w = make_window("");
    gui_dim x1, y1, x2, y2;
    ink_box(x1, y1, x2, y2);
    EXPECT_EQ(x2, -1) << "an empty title draws nothing";

    gui_widget_set_text(w, "Window");
    pass();
    ink_box(x1, y1, x2, y2);
    ASSERT_NE(x2, -1);
    EXPECT_GE(x1, X + 5);
    EXPECT_LT(x2, X + 5 + 213);
    EXPECT_GE(y1, Y + 5);
    EXPECT_LT(y2, Y + 5 + 23);
    const int centre = (x1 + x2) / 2;
    // The box spans columns 105..317, so its centre is 105 + 106 = 211; the 3 pixels of slack
    // allow for rounding and uneven blank space beside the letters.
    EXPECT_NEAR(centre, X + 5 + 213 / 2, 3);
    EXPECT_TRUE(write_png((::testing::TempDir() + "window_title.png").c_str()));
}

}  // namespace
