// Key dispatch: keys go to the focused widget; an unconsumed TAB moves the focus to the next
// visible sibling and wraps to the first. A shown widget holding the key grab takes them instead.
#include "gui_core.h"
#include "gui_harness.h"
#include "probe_kind.h"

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

// ---- Key grab -----------------------------------------------------------------------------------
// A widget that types on behalf of another (w[2] here) holds the grab while the focus is elsewhere.

TEST_F(key_test, the_grab_holder_takes_every_key_and_the_focus_stays_put) {
    gui_widget_set_focus(w[0]);
    gui_widget_key_grab(w[2]);
    probe_log.clear();
    key("a");
    key(GUI_KEY_TAB);  // unconsumed, yet no focus moves: the holder owns the keys
    pass();
    EXPECT_EQ(probe_filtered({GUI_CMD_KEY_PRESS, GUI_CMD_FOCUS_IN, GUI_CMD_FOCUS_OUT}),
              (std::vector<probe_entry>{{13, GUI_CMD_KEY_PRESS}, {13, GUI_CMD_KEY_PRESS}}));
    EXPECT_EQ(gui_core.focused_widget, w[0]);
}

TEST_F(key_test, a_grab_works_without_any_focus) {
    gui_widget_key_grab(w[1]);
    key("a");
    pass();
    EXPECT_EQ(probe_filtered({GUI_CMD_KEY_PRESS}), (std::vector<probe_entry>{{12, GUI_CMD_KEY_PRESS}}));
}

// Hiding the holder, or its parent, gives the keys back to the focus until it is shown again.
TEST_F(key_test, a_hidden_holder_gets_no_keys_they_go_to_the_focused_widget) {
    gui_widget_set_focus(w[0]);
    gui_widget_key_grab(w[2]);
    for (gui_widget_obj* hidden : {w[2], window}) {
        gui_widget_hide(hidden);
        probe_log.clear();
        key("a");
        pass();
        gui_widget_show(hidden);
        key("b");
        pass();
        const gui_id focus_gets = hidden == window ? 0 : 11;  // a hidden window took its focus away
        std::vector<probe_entry> expected;
        if (focus_gets != 0) expected.push_back({focus_gets, GUI_CMD_KEY_PRESS});
        expected.push_back({13, GUI_CMD_KEY_PRESS});
        EXPECT_EQ(probe_filtered({GUI_CMD_KEY_PRESS}), expected);
    }
}

TEST_F(key_test, release_ends_only_the_holders_own_grab_and_a_later_grab_replaces_it) {
    gui_widget_set_focus(w[0]);
    gui_widget_key_grab(w[1]);
    gui_widget_key_release(w[2]);  // not the holder: nothing changes
    key("a");
    pass();
    gui_widget_key_grab(w[2]);
    key("b");
    pass();
    gui_widget_key_release(w[2]);
    key("c");
    pass();
    EXPECT_EQ(probe_filtered({GUI_CMD_KEY_PRESS}),
              (std::vector<probe_entry>{{12, GUI_CMD_KEY_PRESS}, {13, GUI_CMD_KEY_PRESS}, {11, GUI_CMD_KEY_PRESS}}));
}

TEST_F(key_test, deleting_the_holder_ends_the_grab) {
    gui_widget_set_focus(w[0]);
    gui_widget_key_grab(w[2]);
    gui_widget_obj* victim = w[2];
    gui_widget_remove(&victim);
    pass();
    EXPECT_EQ(gui_core.key_grab, nullptr);
    probe_log.clear();
    key("a");
    pass();
    EXPECT_EQ(probe_filtered({GUI_CMD_KEY_PRESS}), (std::vector<probe_entry>{{11, GUI_CMD_KEY_PRESS}}));
}

TEST_F(key_test, a_grab_by_a_record_that_is_not_a_widget_is_refused) {
    gui_widget_key_grab(w[1]);
    alignas(8) static uint8_t not_a_widget[256] = {};
    testing::internal::CaptureStdout();
    gui_widget_key_grab(reinterpret_cast<gui_widget_obj*>(not_a_widget));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Assert param failed"), std::string::npos);
    EXPECT_EQ(gui_core.key_grab, w[1]);
}

}  // namespace
