// The focus chain and the active widget, including what hiding and removal do to them.
#include "gui_core.h"
#include "widget_fixture.h"

namespace {

// Two sibling windows below the desktop, each with one button: ids 1 and 2 form the first chain, 3
// and 4 the second. Their nearest common ancestor is the desktop.
class focus_test : public widget_test {
protected:
    void SetUp() override {
        widget_test::SetUp();
        window_a = container(1, 0, 0, 300, 300, desktop);
        button_a = make(2, 10, 10, 50, 20, window_a);
        window_b = container(3, 400, 0, 300, 300, desktop);
        button_b = make(4, 10, 10, 50, 20, window_b);
    }
    // FOCUS_IN / FOCUS_OUT in the order they arrived.
    static std::vector<std::pair<gui_id, gui_cmd>> focus_log() {
        std::vector<std::pair<gui_id, gui_cmd>> out;
        for (const auto& e : probe_log) {
            // Both commands go into one list because the order between them matters; log_of() can
            // show only one command at a time.
            if (!e.from_app && (e.cmd == GUI_CMD_FOCUS_IN || e.cmd == GUI_CMD_FOCUS_OUT)) out.push_back({e.id, e.cmd});
        }
        return out;
    }
    static bool focused(const gui_widget_obj* w) { return (w->flags & GUI_WF_FOCUSED) != 0; }

    gui_widget_obj *window_a, *button_a, *window_b, *button_b;
};

using entry = std::pair<gui_id, gui_cmd>;

TEST_F(focus_test, moving_the_focus_across_windows_changes_only_the_widgets_below_the_desktop) {
    gui_widget_set_focus(button_b);
    probe_log.clear();
    settle();

    EXPECT_EQ(gui_widget_set_focus(button_a), 1);

    // Each chain is walked from the button up to its window, first the one losing the focus, then
    // the one gaining it. The walk stops below the desktop, which gets neither command nor flag.
    EXPECT_EQ(focus_log(), (std::vector<entry>{{4, GUI_CMD_FOCUS_OUT}, {3, GUI_CMD_FOCUS_OUT},
                                               {2, GUI_CMD_FOCUS_IN}, {1, GUI_CMD_FOCUS_IN}}));
    EXPECT_EQ(gui_core.focused_widget, button_a);
    EXPECT_TRUE(focused(button_a));
    EXPECT_TRUE(focused(window_a));
    EXPECT_FALSE(focused(button_b));
    EXPECT_FALSE(focused(window_b));
    EXPECT_FALSE(focused(desktop));
    EXPECT_TRUE(marked(button_b) && marked(window_b) && marked(button_a) && marked(window_a));
    // The flag is already cleared when FOCUS_OUT arrives, already set when FOCUS_IN does.
    for (const auto& e : probe_log) {
        // The flags in a log entry are those seen when the command arrived, so the state at that
        // moment can still be checked after the call has returned.
        if (e.cmd == GUI_CMD_FOCUS_OUT) {
            EXPECT_FALSE(e.flags & GUI_WF_FOCUSED);
        }
        if (e.cmd == GUI_CMD_FOCUS_IN) {
            EXPECT_TRUE(e.flags & GUI_WF_FOCUSED);
        }
    }
}

TEST_F(focus_test, focusing_an_ancestor_or_a_descendant_touches_only_the_widgets_between) {
    gui_widget_set_focus(button_a);
    probe_log.clear();
    // The window was already part of the chain, so it keeps its flag and hears nothing. Only the
    // button drops out, and on the way back only the button enters.
    gui_widget_set_focus(window_a);
    EXPECT_EQ(focus_log(), (std::vector<entry>{{2, GUI_CMD_FOCUS_OUT}}));
    EXPECT_TRUE(focused(window_a));

    probe_log.clear();
    gui_widget_set_focus(button_a);
    EXPECT_EQ(focus_log(), (std::vector<entry>{{2, GUI_CMD_FOCUS_IN}}));

    probe_log.clear();
    gui_widget_set_focus(button_a);  // already focused
    EXPECT_TRUE(focus_log().empty());
}

// The order of flag and command is the reverse of the one in gui_widget_set_focus(): here the flag
// is still set when FOCUS_OUT arrives. A handler cannot rely on the flag having one fixed value
// during FOCUS_OUT.
TEST_F(focus_test, clearing_the_chain_reports_focus_out_before_clearing_each_flag) {
    gui_widget_set_focus(button_a);
    probe_log.clear();

    gui_widget_focus_clear_all();

    EXPECT_EQ(focus_log(), (std::vector<entry>{{2, GUI_CMD_FOCUS_OUT}, {1, GUI_CMD_FOCUS_OUT}}));
    for (const auto& e : probe_log) {
        if (e.cmd == GUI_CMD_FOCUS_OUT) {
            EXPECT_TRUE(e.flags & GUI_WF_FOCUSED);
        }
    }
    EXPECT_EQ(gui_core.focused_widget, nullptr);
    EXPECT_FALSE(focused(button_a));
    EXPECT_FALSE(focused(window_a));
}

TEST_F(focus_test, hiding_moves_the_focus_to_the_parent_of_the_focused_widget) {
    gui_widget_set_focus(button_a);
    // The focused widget is the button, not the hidden window, so the focus goes to the button's
    // parent, which is the very window being hidden. Below, the button itself is hidden and its
    // window takes over.
    gui_widget_hide(window_a);
    EXPECT_EQ(gui_core.focused_widget, window_a);
    EXPECT_FALSE(focused(button_a));

    gui_widget_set_focus(button_b);
    gui_widget_hide(button_b);
    EXPECT_EQ(gui_core.focused_widget, window_b);
}

TEST_F(focus_test, hiding_the_active_widget_or_its_ancestor_ends_the_touch_capture) {
    gui_widget_activate(button_a);
    EXPECT_TRUE(button_a->flags & GUI_WF_ACTIVE);
    gui_widget_hide(window_b);
    EXPECT_EQ(gui_core.active_widget, button_a);  // elsewhere: untouched

    gui_widget_hide(window_a);
    EXPECT_EQ(gui_core.active_widget, nullptr);
    // The widget that lost the capture is remembered, as after an ordinary deactivation.
    EXPECT_EQ(gui_core.active_old, button_a);
    EXPECT_FALSE(button_a->flags & GUI_WF_ACTIVE);
}

TEST_F(focus_test, activation_sets_the_flag_before_active_in_and_deactivation_remembers_the_widget) {
    // Set by hand so that the check further down can show that deactivation clears this flag
    // together with GUI_WF_ACTIVE.
    button_a->flags |= GUI_WF_MOVE_HANDLED;
    probe_log.clear();
    gui_widget_activate(button_a);
    gui_widget_activate(button_b);

    EXPECT_EQ(log_of(GUI_CMD_ACTIVE_IN), (std::vector<entry>{{2, GUI_CMD_ACTIVE_IN}, {4, GUI_CMD_ACTIVE_IN}}));
    EXPECT_EQ(log_of(GUI_CMD_ACTIVE_OUT), (std::vector<entry>{{2, GUI_CMD_ACTIVE_OUT}}));
    for (const auto& e : probe_log) {
        if (e.cmd == GUI_CMD_ACTIVE_IN || e.cmd == GUI_CMD_ACTIVE_OUT) {
            // One check serves both commands: the flag is set before ACTIVE_IN is sent and cleared
            // only after ACTIVE_OUT.
            EXPECT_TRUE(e.flags & GUI_WF_ACTIVE);
        }
    }
    EXPECT_FALSE(button_a->flags & (GUI_WF_ACTIVE | GUI_WF_MOVE_HANDLED));
    EXPECT_EQ(gui_core.active_old, button_a);
    EXPECT_EQ(gui_core.active_widget, button_b);

    gui_widget_deactivate();
    gui_widget_deactivate();  // nothing active: nothing sent
    EXPECT_EQ(gui_core.active_widget, nullptr);
    EXPECT_EQ(gui_core.active_old, button_b);
    // One ACTIVE_OUT came from button_a when button_b took over, the other from button_b at the
    // first deactivate call.
    EXPECT_EQ(log_of(GUI_CMD_ACTIVE_OUT).size(), 2u);
}

TEST_F(focus_test, focusing_a_record_that_is_not_a_widget_is_refused_and_changes_nothing) {
    gui_widget_set_focus(button_a);
    // A zeroed record that creation never filled in, passed where a real widget is expected.
    gui_widget_obj fake{};
    std::string out = captured_stdout([&] { gui_widget_focus_move_to(&fake); });
    // Searching from position 0 makes this a prefix test, so the line number that follows in the
    // message does not matter.
    EXPECT_EQ(out.rfind(param_check_message, 0), 0u);
    EXPECT_EQ(gui_core.focused_widget, button_a);
    EXPECT_TRUE(focused(button_a));
}

}  // namespace
