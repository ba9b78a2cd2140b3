// The widget core inside real passes of the core: deferred deletion run by the pass, and
// handlers that hide or remove the widget they are handling in the middle of a touch.
#include "gui_core.h"
#include "widget_fixture.h"

namespace {

// Runs whole passes over a container holding one probe widget and looks at the core's widget
// pointers afterwards. The fixture sets up the probe to take the touch and runs a first pass, so
// test bodies start on a tree that has already been through one. Input calls are followed by a
// pass before results are read. The parameterised tests act from inside the probe's own handler,
// so the widget goes away while its command is still being handled.
class pass_test : public widget_test {
protected:
    void SetUp() override {
        widget_test::SetUp();
        window = container(1, 50, 50, 300, 300, desktop);
        target = make(2, 50, 50, 100, 100, window);  // display 100..200
        probe_scripts[2].start_status = GUI_TOUCH_STATUS_HANDLED;  // takes the whole touch
        probe_scripts[2].take_moves = true;
        pass();
    }
    // Every widget pointer the core keeps is null or a live widget.
    static void expect_no_dangling_pointer() {
        for (gui_widget_obj* p : {gui_core.active_widget, gui_core.active_old, gui_core.focused_widget,
                                  gui_core.focused_widget_old, gui_core.active_window}) {
            if (p != nullptr) {
                EXPECT_TRUE(gui_widget_is_valid(p));
            }
        }
    }
    gui_widget_obj* window = nullptr;
    gui_widget_obj* target = nullptr;
};

TEST_F(pass_test, a_removal_request_is_carried_out_by_the_next_pass) {
    // Removal nulls the handle it is given, so a copy goes in and the fixture's member stays as it
    // was.
    gui_widget_obj* h = target;
    ASSERT_EQ(gui_widget_remove(&h), 1);
    EXPECT_NE(gui_widget_find_by_id(2), nullptr);
    pass();
    EXPECT_EQ(gui_widget_find_by_id(2), nullptr);
    EXPECT_NE(gui_widget_find_by_id(1), nullptr);
}

TEST_F(pass_test, the_touched_widget_is_active_and_focused) {
    press(120, 120);
    pass();
    EXPECT_EQ(gui_core.active_widget, target);
    EXPECT_EQ(gui_core.focused_widget, target);
    release();
    pass();
    EXPECT_EQ(gui_core.active_widget, nullptr);
}

enum class action { remove, hide };

struct mid_touch_case {
    const char* name;
    gui_cmd during;
    action what;
};

class mid_touch_test : public pass_test, public testing::WithParamInterface<mid_touch_case> {};

TEST_P(mid_touch_test, a_handler_that_takes_its_widget_away_mid_touch_leaves_no_dangling_pointer) {
    const auto c = GetParam();
    // The case is captured by value because the script is stored outside this function and must
    // not refer to its local variable.
    probe_scripts[2].on = [c](gui_widget_obj* h, gui_cmd cmd) {
        if (cmd != c.during) return;
        if (c.what == action::remove) {
            gui_widget_obj* copy = h;
            gui_widget_remove(&copy);
        } else {
            gui_widget_hide(h);
        }
    };

    // Output is captured because a failed parameter check inside the library shows up only as
    // printed text, which is searched for below.
    std::string out = captured_stdout([&] {
        press(120, 120);
        pass();
        expect_no_dangling_pointer();
        move(130, 130);
        pass();
        expect_no_dangling_pointer();
        move(140, 140);
        pass();
        expect_no_dangling_pointer();
        release();
        pass();
        // A second pass gives a removal requested during TOUCH_END its turn before the pointers
        // are checked.
        pass();
        expect_no_dangling_pointer();
        press(120, 120);  // a second touch at the same place
        pass();
        release();
        pass();
        expect_no_dangling_pointer();
    });

    EXPECT_EQ(out.find("Assert param failed"), std::string::npos) << out;
    if (c.what == action::remove) {
        EXPECT_EQ(gui_widget_find_by_id(2), nullptr);
    } else {
        // A hidden widget still exists, so the validity check alone would accept it as focused;
        // the focus must have left it. After a removal, target may only be compared, not followed.
        EXPECT_NE(gui_core.focused_widget, target);
    }
    EXPECT_NE(gui_core.active_widget, target);
}

INSTANTIATE_TEST_SUITE_P(
    handlers, mid_touch_test,
    testing::Values(mid_touch_case{"remove_on_touch_start", GUI_CMD_TOUCH_START, action::remove},
                    mid_touch_case{"remove_on_touch_move", GUI_CMD_TOUCH_MOVE, action::remove},
                    mid_touch_case{"remove_on_touch_end", GUI_CMD_TOUCH_END, action::remove},
                    mid_touch_case{"hide_on_touch_move", GUI_CMD_TOUCH_MOVE, action::hide},
                    mid_touch_case{"hide_on_touch_end", GUI_CMD_TOUCH_END, action::hide}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
