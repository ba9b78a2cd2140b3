// Key dispatch: keys go to the focused widget; an unconsumed TAB moves the focus to the next
// visible sibling and wraps to the first.
#include "probe_kind.h"
#include "gui_harness.h"

namespace {

class key_test : public gui_harness_test {
protected:
    void SetUp() override {
        gui_harness_test::SetUp();
        probe_reset();
        window = gui_window_create(1, 0, 0, 600, 400, nullptr, nullptr, 0);
        for (gui_id id = 11; id <= 13; id++) w[id - 11] = probe_create(id, 10 + 100 * (id - 11), 10, 80, 40, window);
        pass();
        probe_log.clear();
    }
    gui_widget_obj* window = nullptr;
    gui_widget_obj* w[3] = {};
};

TEST_F(key_test, keys_go_to_the_focused_widget_and_are_dropped_without_one) {
    key("a");
    pass();
    EXPECT_TRUE(probe_filtered({GUI_CMD_KEY_PRESS}).empty());
    gui_widget_set_focus(w[1]);
    key("a");
    key(GUI_KEY_LEFT);
    pass();
    EXPECT_EQ(probe_filtered({GUI_CMD_KEY_PRESS}),
              (std::vector<probe_entry>{{12, GUI_CMD_KEY_PRESS}, {12, GUI_CMD_KEY_PRESS}}));
}

TEST_F(key_test, tab_moves_the_focus_to_the_next_sibling_and_raises_it) {
    gui_widget_set_focus(w[0]);
    probe_log.clear();
    key(GUI_KEY_TAB);
    pass();
    EXPECT_EQ(gui_core.focused_widget, w[1]);
    EXPECT_EQ(window->children.last, &w[1]->list);
    EXPECT_EQ(probe_filtered({GUI_CMD_FOCUS_OUT, GUI_CMD_FOCUS_IN}),
              (std::vector<probe_entry>{{11, GUI_CMD_FOCUS_OUT}, {12, GUI_CMD_FOCUS_IN}}));
}

TEST_F(key_test, tab_on_the_last_visible_sibling_wraps_to_the_first_visible_one) {
    gui_widget_hide(w[0]);
    gui_widget_set_focus(w[2]);
    key(GUI_KEY_TAB);
    pass();
    EXPECT_EQ(gui_core.focused_widget, w[1]);
}

TEST_F(key_test, tab_skips_a_hidden_next_sibling_by_wrapping) {
    gui_widget_hide(w[1]);
    gui_widget_set_focus(w[0]);
    key(GUI_KEY_TAB);
    pass();
    EXPECT_EQ(gui_core.focused_widget, w[0]);  // the first visible child is the focused one itself
}

TEST_F(key_test, a_consumed_tab_does_not_move_the_focus) {
    probe_scripts[11].consume_keys = true;
    gui_widget_set_focus(w[0]);
    key(GUI_KEY_TAB);
    pass();
    EXPECT_EQ(gui_core.focused_widget, w[0]);
}

TEST_F(key_test, a_handler_that_removes_its_focused_widget_on_a_key_leaves_the_focus_valid) {
    probe_scripts[12].on = [](gui_widget_obj* h, gui_cmd c) {
        if (c == GUI_CMD_KEY_PRESS) {
            gui_widget_obj* victim = h;
            gui_widget_remove(&victim);
        }
    };
    gui_widget_set_focus(w[1]);
    key(GUI_KEY_TAB);  // focus moved to the window by the removal: TAB goes on from there
    key("x");
    pass();
    pass();
    EXPECT_EQ(gui_widget_find_by_id(12), nullptr);
    EXPECT_NE(gui_core.focused_widget, nullptr);
    key("y");
    pass();
}

}  // namespace
