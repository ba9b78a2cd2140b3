// Check box: the record after creation, the box drawn at the widget's left edge and centred
// vertically in each of its states, the text beside it, taps as a user makes them, the setters
// with their notifications and redraws, and the kind check of every function and the handler.
#include "gui_checkbox.h"

#include <algorithm>

#include "gui_radio.h"
#include "gui_widget_kind.h"
#include "kind_fixture.h"

namespace {

// WHITE, FG and GREY equal a new box's default colours 0, 1 and 3, so the pixel checks below hold
// only while a test leaves those colours alone.
constexpr gui_color BLACK = 0xFF000000, WHITE = 0xFFFFFFFF, FG = 0xFF404040, GREY = 0xFF808080;
constexpr gui_color DARK = 0xFF555555, LIGHT = 0xFFAAAAAA, RED = 0xFFFF0000;

class checkbox_test : public kind_test {
protected:
    // The offset of 10 is (40 - 20) / 2: the mark is 20 pixels high and centred in the height that
    // make() uses. Most sample points below are written with it already added.
    static constexpr gui_dim X = 100, Y = 100;  // a 40-pixel-high box has its mark at Y + 10

    // A 200 x 40 check box at (X, Y) on the desktop, drawn.
    gui_widget_obj* make(gui_id id = 1) {
        gui_widget_obj* c = create(gui_checkbox_create, X, Y, 200, 40, nullptr, id);
        // Draws the box at once, so a test starts with its first picture on the screen and sees
        // later changes against it.
        pass();
        return c;
    }
    // The mark of a box made by make() with a one-pixel margin.
    std::string mark() const {
        // The mark covers X to X + 19 and Y + 10 to Y + 29. Starting one pixel earlier and reading
        // 22 x 22 puts desktop pixels all round it, so a mark that is shifted or too large shows
        // up in the margin.
        return shown_picture(X - 1, Y + 9, 22, 22,
                             {{BLACK, '#'}, {DARK, 'd'}, {LIGHT, 'l'}, {WHITE, '.'}, {FG, 'x'}, {GREY, 'g'},
                              {DESKTOP, ' '}});
    }
    // A tap at (x, y), then an idle pass beyond the double-click window so the next tap is a new click.
    void tap_alone(gui_dim x = X + 10, gui_dim y = Y + 20) {
        // The default point is the middle of the mark: X + 10 is half its width, and Y + 20 is its
        // top at Y + 10 plus half its height.
        tap(x, y);
        advance(1000);
        pass();
    }
    // An unchecked downcast: the handle must come from gui_checkbox_create, because a record of
    // the plain widget size ends before the checkbox's own flags.
    static gui_checkbox* record(gui_widget_obj* h) { return static_cast<gui_checkbox*>(h); }
};

// ---- Creation -------------------------------------------------------------------------------------

TEST_F(checkbox_test, a_new_box_is_unchecked_enabled_and_uses_the_default_colours) {
    gui_widget_obj* c = make();
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->type->name, "CHECKBOX");
    EXPECT_EQ(c->type->flags, 0u);
    EXPECT_EQ(c->type->size, sizeof(gui_checkbox));
    EXPECT_EQ(record(c)->flags, 0);
    EXPECT_EQ(gui_checkbox_is_checked(c), 0);
    EXPECT_EQ(gui_checkbox_is_disabled(c), 0);
    // Listed by colour index. The drawing tests show 0 as the fill, 1 as the focus frame and
    // cross, 3 as the fill when disabled, and 4 as the text.
    const gui_color defaults[] = {0xFFFFFFFF, 0xFF404040, 0xFF000000, 0xFF808080, 0xFF000000};
    EXPECT_EQ(c->type->color_count, 5);
    for (uint8_t i = 0; i < 5; i++) EXPECT_EQ(gui_widget_get_color(c, i), defaults[i]) << "colour " << int(i);
    EXPECT_EQ(gui_checkbox_set_color(c, 2, 0xFF123456), 1);  // settable, though nothing draws it
    // Index 5 equals color_count, so it is the first one past the end and must be refused.
    EXPECT_EQ(gui_checkbox_set_color(c, 5, 0xFF123456), 0);
}

// ---- Drawing --------------------------------------------------------------------------------------

TEST_F(checkbox_test, an_unchecked_box_is_white_inside_a_sunken_frame_at_y_plus_10) {
    make();
    // From the outside in: a black ring, a dark top and left edge, a light bottom and right edge,
    // then 16 x 16 pixels of fill. Dark keeps the top right corner and light the bottom left one,
    // so the order in which the edges are drawn matters to this picture.
    EXPECT_EQ(mark(),
              "                      \n"
              " #################### \n"
              " #dddddddddddddddddd# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #d................l# \n"
              " #llllllllllllllllll# \n"
              " #################### \n"
              "                      \n");
}

TEST_F(checkbox_test, a_checked_focused_box_shows_the_focus_frame_and_the_cross) {
    gui_widget_obj* c = make();
    gui_checkbox_set_checked(c, 1);
    gui_widget_set_focus(c);
    pass();
    // The focus frame is the outer ring of the 16 x 16 inside, starting at (2, 2) of the mark. The
    // cross starts at (4, 4) and is 12 pixels wide and high, which leaves one ring of fill between
    // the two.
    EXPECT_EQ(mark(),
              "                      \n"
              " #################### \n"
              " #dddddddddddddddddd# \n"
              " #dxxxxxxxxxxxxxxxxl# \n"
              " #dx..............xl# \n"
              " #dx.xx........xx.xl# \n"
              " #dx.xxx......xxx.xl# \n"
              " #dx..xxx....xxx..xl# \n"
              " #dx...xxx..xxx...xl# \n"
              " #dx....xxxxxx....xl# \n"
              " #dx.....xxxx.....xl# \n"
              " #dx.....xxxx.....xl# \n"
              " #dx....xxxxxx....xl# \n"
              " #dx...xxx..xxx...xl# \n"
              " #dx..xxx....xxx..xl# \n"
              " #dx.xxx......xxx.xl# \n"
              " #dx.xx........xx.xl# \n"
              " #dx..............xl# \n"
              " #dxxxxxxxxxxxxxxxxl# \n"
              " #llllllllllllllllll# \n"
              " #################### \n"
              "                      \n");
}

// Fill, focus frame and cross at one point each, for every combination of the three states.
TEST_F(checkbox_test, a_disabled_box_is_grey_and_shows_no_focus_frame_but_still_its_cross) {
    // Where a part is not drawn, its expected colour is the fill: an unfocused enabled box has
    // WHITE in the frame column, and a disabled box has GREY there even when focused.
    struct state_case {
        uint8_t disabled, checked, focused;
        gui_color fill, frame, cross;
    } cases[] = {
        {0, 0, 0, WHITE, WHITE, WHITE}, {0, 0, 1, WHITE, FG, WHITE},
        {0, 1, 0, WHITE, WHITE, FG},    {0, 1, 1, WHITE, FG, FG},
        {1, 0, 0, GREY, GREY, GREY},    {1, 0, 1, GREY, GREY, GREY},
        {1, 1, 0, GREY, GREY, FG},      {1, 1, 1, GREY, GREY, FG},
    };
    gui_widget_obj* c = make();
    const gui_dim by = Y + 10;
    // All cases run on one box, so each one sets all three states outright and depends on nothing
    // the case before it left behind.
    for (const state_case& s : cases) {
        gui_checkbox_set_disabled(c, s.disabled);
        gui_checkbox_set_checked(c, s.checked);
        if (s.focused) {
            gui_widget_set_focus(c);
        } else {
            gui_widget_focus_clear_all();
        }
        // The setters mark the box only on a change, and the first case changes nothing, so the
        // redraw is forced for every case.
        gui_widget_invalidate(c);
        pass();
        const std::string what = "disabled " + std::to_string(s.disabled) + ", checked " +
                                 std::to_string(s.checked) + ", focused " + std::to_string(s.focused);
        // Column 3 of the mark lies between the focus frame in column 2 and the cross, which
        // begins in column 4, so it shows bare fill in every state. Row 10 is clear of the frame's
        // top and bottom rows.
        EXPECT_EQ(pixel(X + 3, by + 10), s.fill) << what;
        EXPECT_EQ(pixel(X + 2, by + 10), s.frame) << what;
        // The point (4, 4) of the mark is the top left pixel of the cross.
        EXPECT_EQ(pixel(X + 4, by + 4), s.cross) << what;
    }
}

// The focus frame's top row lies two rows below the mark's top: y + (h - 20) / 2, truncated
// toward zero (a box lower than its mark pokes out above and below the widget evenly).
TEST_F(checkbox_test, the_mark_is_centred_vertically_with_a_truncating_halving) {
    // Height 25 gives 5 / 2 = 2.5, which becomes 2. Height 15 gives -5 / 2 = -2.5, which becomes
    // -2, where rounding down would give -3. These two rows and height 21 are the ones that tell
    // the roundings apart.
    const struct {
        float height;
        int top;  // mark's top, relative to the widget
    } cases[] = {{40, 10}, {20, 0}, {21, 0}, {25, 2}, {15, -2}};
    gui_dim x = 10;
    for (const auto& k : cases) {
        gui_widget_obj* c = create(gui_checkbox_create, x, Y, 60, k.height);
        // The focus frame is the landmark being measured, so each box must hold the focus when it
        // is drawn.
        gui_widget_set_focus(c);
        pass();
        // For height 15 this is 100 - 2 + 2 = 100, and for height 40 it is 100 + 10 + 2 = 112.
        const gui_dim frame_top = static_cast<gui_dim>(Y + k.top + 2);
        EXPECT_EQ(pixel(x + 8, frame_top), FG) << "height " << k.height;
        // The frame is one pixel thick, so fill must follow directly below it. Together with the
        // check above, this pins the mark to an exact row.
        EXPECT_EQ(pixel(x + 8, frame_top + 1), WHITE) << "height " << k.height;
        // Steps of 100 keep the 60-pixel-wide boxes apart, so no box covers an earlier one.
        x = static_cast<gui_dim>(x + 100);
    }
}

TEST_F(checkbox_test, the_text_is_drawn_left_aligned_right_of_the_mark_in_colour_4) {
    gui_widget_obj* c = make();
    gui_widget_set_font(c, &gui_font_roboto_italic_14);
    gui_widget_set_text(c, "Check me");
    // Red occurs nowhere else in the picture, so every red pixel found is text.
    gui_checkbox_set_color(c, GUI_CHECKBOX_COLOR_TEXT, RED);
    pass();
    // The limits start outside the scanned area, so the first text pixel replaces all four. If x2
    // is still -1 after the scan, no text was found.
    int x1 = 1000, y1 = 1000, x2 = -1, y2 = -1, other = 0;
    for (gui_dim y = Y; y < Y + 40; y++) {
        // The scan starts at X + 20, the first column right of the mark, so the mark's own pixels
        // are not taken for text.
        for (gui_dim x = X + 20; x < X + 200; x++) {
            const gui_color p = pixel(x, y);
            if (p == DESKTOP) continue;
            // Counts pixels that are neither desktop nor pure red, so blended glyph edges would
            // fail the test as well.
            other += p != RED;
            x1 = std::min<int>(x1, x);
            x2 = std::max<int>(x2, x);
            y1 = std::min<int>(y1, y);
            y2 = std::max<int>(y2, y);
        }
    }
    ASSERT_NE(x2, -1) << "no text drawn";
    EXPECT_EQ(other, 0) << "text pixels in another colour";
    EXPECT_GE(x1, X + 25);
    EXPECT_LE(x1, X + 27) << "left-aligned at the text box";
    EXPECT_GE(y1, Y + 1);
    EXPECT_LE(y2, Y + 38);
    // The tolerance is needed because the ink of "Check me" has tall letters but none that reach
    // below the baseline, so its middle need not be the middle of the line.
    EXPECT_NEAR((y1 + y2) / 2.0, Y + 20, 3) << "centred vertically";
}

// ---- Input ------------------------------------------------------------------------------------------

TEST_F(checkbox_test, a_tap_checks_the_box_and_a_second_tap_unchecks_it_each_change_reported) {
    gui_widget_obj* c = make();
    tap_alone();
    EXPECT_EQ(gui_checkbox_is_checked(c), 1);
    // The count runs on through the test, so the check after the second tap expects 2 and not 1.
    EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), 1);
    EXPECT_EQ(pixel(X + 4, Y + 14), FG) << "the cross is shown";
    EXPECT_EQ(pixel(X + 2, Y + 20), FG) << "the tap focused the box";
    tap_alone(X + 150, Y + 20);  // on the text: the whole widget takes the click
    EXPECT_EQ(gui_checkbox_is_checked(c), 0);
    EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), 2);
    EXPECT_EQ(pixel(X + 4, Y + 14), WHITE) << "the cross is gone";
}

// The second tap of a double tap arrives as DOUBLE_CLICK; the box leaves it to the click.
TEST_F(checkbox_test, a_quick_double_tap_toggles_the_box_twice) {
    gui_widget_obj* c = make();
    // The clock is not advanced between the taps, unlike in tap_alone(), which keeps the second
    // one within the double-click window.
    tap(X + 10, Y + 20);
    tap(X + 10, Y + 20);
    EXPECT_EQ(received(1, GUI_CMD_DOUBLE_CLICK), 1);
    // Two toggles end where the box began, so the state alone could not tell them from none. The
    // two reports do.
    EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), 2);
    EXPECT_EQ(gui_checkbox_is_checked(c), 0);
}

TEST_F(checkbox_test, a_tap_on_a_disabled_box_changes_nothing_and_reports_nothing) {
    for (uint8_t checked : {0, 1}) {
        probe_reset();
        gui_widget_obj* c = make(checked + 1);
        gui_checkbox_set_checked(c, checked);
        gui_checkbox_set_disabled(c, 1);
        pass();
        // The setter has already reported the change when checked is 1, so the baseline is 0 in
        // the first round and 1 in the second. The tap must add nothing to it.
        const int told = received(checked + 1, GUI_CMD_VALUE_CHANGED);
        tap_alone();
        // The click still arrives, which proves that the tap hit the box and that the box itself
        // ignored it.
        EXPECT_EQ(received(checked + 1, GUI_CMD_CLICK), 1);
        EXPECT_EQ(received(checked + 1, GUI_CMD_VALUE_CHANGED), told) << "checked " << int(checked);
        EXPECT_EQ(gui_checkbox_is_checked(c), checked);
        EXPECT_EQ(pixel(X + 4, Y + 14), checked ? FG : GREY);
        // Removal clears the handle it is given, so it gets a copy.
        gui_widget_obj* gone = c;
        gui_widget_remove(&gone);
        // Deletion is carried out in a pass. The next round puts its box in the same place, so the
        // old one has to be gone first.
        pass();
    }
}

TEST_F(checkbox_test, a_box_without_an_application_callback_toggles_too) {
    // Created directly so that the callback can be null. Nothing is recorded for this box, so the
    // result is read from its state and its pixels.
    gui_widget_obj* c = gui_checkbox_create(1, X, Y, 200, 40, desktop, nullptr, 0);
    pass();
    tap_alone();
    EXPECT_EQ(gui_checkbox_is_checked(c), 1);
    EXPECT_EQ(pixel(X + 4, Y + 14), FG);
}

// ---- Setters --------------------------------------------------------------------------------------

// Any non-zero argument means checked; only a change is reported and redrawn.
TEST_F(checkbox_test, set_checked_reports_and_redraws_only_a_change) {
    // The rows with 7 show that the argument is reduced to 0 or 1 before it is compared: 1 -> 7 is
    // no change, although the raw numbers differ.
    const struct {
        uint8_t before, arg, after;
        int reports;
    } cases[] = {
        {0, 1, 1, 1}, {1, 1, 1, 0}, {1, 0, 0, 1}, {0, 0, 0, 0}, {0, 7, 1, 1}, {1, 7, 1, 0},
    };
    gui_widget_obj* c = make();
    for (const auto& k : cases) {
        gui_checkbox_set_checked(c, k.before);
        // Bringing the box to its starting state may itself report and mark it, so both traces are
        // wiped before the call under test.
        probe_reset();
        settle();
        // The result is 1 for every row, so it means that the call was accepted, not that anything
        // changed.
        EXPECT_EQ(gui_checkbox_set_checked(c, k.arg), 1);
        const std::string what = std::to_string(k.before) + " -> " + std::to_string(k.arg);
        EXPECT_EQ(gui_checkbox_is_checked(c), k.after) << what;
        EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), k.reports) << what;
        EXPECT_EQ(marked(c), k.reports == 1) << what;
    }
}

TEST_F(checkbox_test, a_disabled_box_can_still_be_checked_by_the_application) {
    gui_widget_obj* c = make();
    gui_checkbox_set_disabled(c, 1);
    // Being disabled blocks the user's tap, not the setter, and the change is reported as usual.
    EXPECT_EQ(gui_checkbox_set_checked(c, 1), 1);
    EXPECT_EQ(gui_checkbox_is_checked(c), 1);
    EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), 1);
}

TEST_F(checkbox_test, set_disabled_redraws_only_a_change_and_keeps_the_checked_state) {
    const struct {
        uint8_t before, arg, after;
    } cases[] = {{0, 1, 1}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {0, 9, 1}};
    gui_widget_obj* c = make();
    // Checked before the loop, so each row can show that disabling and enabling leave this state
    // alone. The report it causes is dropped by probe_reset() below.
    gui_checkbox_set_checked(c, 1);
    for (const auto& k : cases) {
        gui_checkbox_set_disabled(c, k.before);
        settle();
        probe_reset();
        EXPECT_EQ(gui_checkbox_set_disabled(c, k.arg), 1);
        const std::string what = std::to_string(k.before) + " -> " + std::to_string(k.arg);
        EXPECT_EQ(gui_checkbox_is_disabled(c), k.after) << what;
        // For 0 -> 9 the state becomes 1, so the box is marked. For 1 -> 1 it is not.
        EXPECT_EQ(marked(c), k.before != k.after) << what;
        EXPECT_EQ(gui_checkbox_is_checked(c), 1) << what;
        EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), 0) << what;
    }
}

TEST_F(checkbox_test, an_unknown_setting_changes_nothing) {
    gui_widget_obj* c = make();
    settle();
    uint8_t on = 1;
    // The call returns 1 although no setting matches, so only the untouched flags and the missing
    // redraw mark show that it was ignored. The value is a valid non-zero one, so a wrong match
    // would show in the flags.
    EXPECT_EQ(gui_widget_set_param(c, 3, &on, 0, 0), 1);
    EXPECT_EQ(record(c)->flags, 0);
    EXPECT_FALSE(marked(c));
}

// A setting sent without a value is ignored instead of being read through a null pointer (a
// fuzzer found the read).
TEST_F(checkbox_test, a_setting_without_a_value_changes_nothing) {
    gui_widget_obj* c = make();
    settle();
    for (uint16_t kind : {GUI_CHECKBOX_PARAM_CHECKED, GUI_CHECKBOX_PARAM_DISABLED}) {
        EXPECT_EQ(gui_widget_set_param(c, kind, nullptr, 0, 0), 1) << kind;
    }
    EXPECT_EQ(record(c)->flags, 0);
    EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), 0);
}

// The demo's pattern: a callback reads the box's state when it is told of a change.
TEST_F(checkbox_test, the_application_reads_the_new_state_when_told_of_the_change) {
    // The callback is passed as a plain function, so the lambda cannot capture and needs static
    // storage. It is cleared because it would outlive one run of the test if the test were
    // repeated in the same process.
    static std::vector<uint8_t> seen;
    seen.clear();
    auto cb = [](gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* p, gui_cmd_result* r) -> uint8_t {
        // Read during the notification, so the box must store its new state before it reports. In
        // the opposite order the list would be {0, 1}.
        if (cmd == GUI_CMD_VALUE_CHANGED) seen.push_back(gui_checkbox_is_checked(h));
        // Passes every command on to the kind's own handler, which does the toggling.
        return gui_widget_call_type_handler(h, cmd, p, r);
    };
    gui_widget_obj* c = gui_checkbox_create(1, X, Y, 200, 40, desktop, cb, 0);
    pass();
    tap_alone();
    gui_checkbox_set_checked(c, 0);
    // The 1 comes from the tap and the 0 from the setter, so both routes keep the same order.
    EXPECT_EQ(seen, (std::vector<uint8_t>{1, 0}));
}

// ---- Parameter checks -------------------------------------------------------------------------------

TEST_F(checkbox_test, every_function_refuses_another_kind_and_a_null_handle) {
    // A radio button has a flags member of its own, which a call without a kind check could alter
    // unnoticed. Its values are saved here and compared at the end.
    gui_widget_obj* radio = create(gui_radio_create, X, Y + 100, 200, 40, nullptr, 2);
    const uint32_t radio_flags = radio->flags;
    const uint8_t radio_state = static_cast<gui_radio*>(radio)->flags;
    for (gui_widget_obj* h : {radio, desktop, static_cast<gui_widget_obj*>(nullptr)}) {
        const auto modules = param_checks_of([h] {
            EXPECT_EQ(gui_checkbox_set_color(h, 0, 0xFF123456), 0);
            EXPECT_EQ(gui_checkbox_set_checked(h, 1), 0);
            EXPECT_EQ(gui_checkbox_set_disabled(h, 1), 0);
            // A 0 from this function also means unchecked, so the refusal is proved by the
            // recorded parameter check and not by the result.
            EXPECT_EQ(gui_checkbox_is_checked(h), 0);
            EXPECT_EQ(gui_checkbox_is_disabled(h), 0);
        });
        // One entry for each of the five calls, all naming the checkbox module, so each function
        // does its own check.
        EXPECT_EQ(modules, std::vector<std::string>(5, "src/widget/gui_checkbox"));
    }
    EXPECT_EQ(radio->colors, nullptr) << "the colour setter changed another kind";
    EXPECT_EQ(radio->flags, radio_flags);
    EXPECT_EQ(static_cast<gui_radio*>(radio)->flags, radio_state);
    EXPECT_EQ(probe_filtered({GUI_CMD_SET_PARAM, GUI_CMD_VALUE_CHANGED}).size(), 0u);
}

// A record of the plain widget size has no state byte behind it: the handler must not touch it.
TEST_F(checkbox_test, the_handler_refuses_a_record_of_another_kind) {
    gui_widget_obj* plain = probe_create(2, X, Y, 40, 40, desktop);
    // The test depends on this size: with a larger record, a stray write to the state byte could
    // stay inside it.
    ASSERT_EQ(plain->type->size, sizeof(gui_widget_obj));
    const uint32_t flags = plain->flags;
    uint8_t on = 1;
    gui_widget_param setting{GUI_CHECKBOX_PARAM_CHECKED, &on};
    gui_cmd_param param;
    param.param = &setting;
    gui_cmd_result result;
    result.u8 = 1;
    const auto modules = param_checks_of([&] {
        // Calls the handler directly, because the public setters would refuse the widget before
        // the handler's own check was reached.
        EXPECT_EQ(gui_checkbox_callback(plain, GUI_CMD_SET_PARAM, &param, &result), 0);
        EXPECT_EQ(gui_checkbox_callback(plain, GUI_CMD_CLICK, nullptr, &result), 0);
        EXPECT_EQ(gui_checkbox_callback(nullptr, GUI_CMD_CLICK, nullptr, &result), 0);
    });
    EXPECT_EQ(modules, std::vector<std::string>(3, "src/widget/gui_checkbox"));
    EXPECT_EQ(plain->flags, flags);
    EXPECT_EQ(received(2, GUI_CMD_VALUE_CHANGED), 0);
}

}  // namespace
