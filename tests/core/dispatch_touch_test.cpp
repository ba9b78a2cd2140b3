// Touch dispatch: hit test, the active widget, moves climbing to a parent, on-top widgets, the
// keyboard's focus rule, and handlers that hide or remove widgets in the middle of a touch.
#include "gui_core.h"
#include "probe_kind.h"
#include "gui_dispatch.h"
#include "gui_harness.h"

namespace {

using cmds = std::vector<probe_entry>;

// Queues touch samples in display coordinates, lets pass() dispatch them, then compares gui_core
// and the command log with the expected outcome. Probe widgets log the commands they receive, and
// probe_scripts, indexed by widget id, sets what a probe answers or does on a command. Samples
// queued without a pass between them are dispatched together, which the removal tests use to send
// input to a widget already marked for removal. While a finger is down the target is read from
// active_widget; after a release it is looked for in active_old.
class touch_test : public gui_harness_test {
protected:
    void SetUp() override {
        gui_harness_test::SetUp();
        probe_reset();
    }
    // Keeps only the touch, activation and click commands, in the order logged, so that focus or
    // drawing commands cannot upset the exact sequences compared below.
    static cmds touch_cmds() {
        return probe_filtered({GUI_CMD_TOUCH_START, GUI_CMD_TOUCH_MOVE, GUI_CMD_TOUCH_END, GUI_CMD_ACTIVE_IN,
                               GUI_CMD_ACTIVE_OUT, GUI_CMD_CLICK});
    }
};

TEST_F(touch_test, relative_coordinates_follow_the_target_widget) {
    gui_widget_obj* w = probe_create(1, 100, 50, 80, 40, nullptr);
    pass();
    press(130, 70);
    pass();
    // A reference, not a copy: the checks after the move and after gui_touch_set_relative read the
    // updated state through it.
    const gui_touch_state& t = gui_core.touch;
    EXPECT_EQ(gui_core.active_widget, w);
    EXPECT_EQ(t.widget_x, 100);
    EXPECT_EQ(t.widget_y, 50);
    EXPECT_EQ(t.widget_width, 80);
    EXPECT_EQ(t.widget_height, 40);
    EXPECT_EQ(t.x_rel[0], 30);
    EXPECT_EQ(t.y_rel[0], 20);
    // The differences are taken against the previous sample, 137 - 130 = 7 and 66 - 70 = -4, and
    // that sample stays readable in x_old and y_old.
    move(137, 66);
    pass();
    EXPECT_EQ(t.x_diff[0], 7);
    EXPECT_EQ(t.y_diff[0], -4);
    EXPECT_EQ(t.x_old[0], 130);
    EXPECT_EQ(t.y_old[0], 70);

    // With no widget the origin becomes the display's own corner, so x_rel equals the raw 137 and
    // the size is the full 800 x 480.
    gui_touch_set_relative(nullptr);
    EXPECT_EQ(t.widget_x, 0);
    EXPECT_EQ(t.widget_width, 800);
    EXPECT_EQ(t.widget_height, 480);
    EXPECT_EQ(t.x_rel[0], 137);
}

TEST_F(touch_test, hit_test_includes_the_right_and_bottom_edge_and_prefers_the_top_sibling) {
    gui_widget_obj* low = probe_create(1, 100, 100, 50, 50, nullptr);
    gui_widget_obj* high = probe_create(2, 120, 120, 50, 50, nullptr);
    pass();
    // Low spans 100..150 and high 120..170, edges included, so 170 still hits and 171 misses. The
    // shared point 130,130 has to come before the rows that touch low, because a touch raises its
    // widget above its siblings.
    struct hit {
        int16_t x, y;
        gui_widget_obj* expect;
    } hits[] = {{130, 130, high}, {170, 170, high}, {171, 170, nullptr}, {100, 100, low}, {150, 110, low}};
    for (const hit& h : hits) {
        press(h.x, h.y);
        pass();
        // A miss among the probes still lands on the desktop behind them; it is mapped to nullptr
        // so that the table can say "no probe".
        gui_widget_obj* got = gui_core.active_widget == gui_desktop_get() ? nullptr : gui_core.active_widget;
        EXPECT_EQ(got, h.expect) << h.x << "," << h.y;
        release();
        pass();
    }
}

TEST_F(touch_test, hidden_and_transparent_widgets_take_no_touch) {
    gui_widget_obj* under = probe_create(1, 100, 100, 50, 50, nullptr);
    gui_widget_obj* hidden = probe_create(2, 100, 100, 50, 50, nullptr);
    gui_widget_obj* clear = probe_create(3, 100, 100, 50, 50, nullptr);
    gui_widget_hide(hidden);
    // Alpha 0 takes the widget out of the hit test although it was never hidden. All three share
    // one rectangle, so the press has to fall through two layers to reach the first.
    gui_widget_set_alpha(clear, 0);
    pass();
    press(120, 120);
    pass();
    EXPECT_EQ(gui_core.active_widget, under);
}

TEST_F(touch_test, a_touch_on_no_widget_sends_nothing_for_its_moves_and_release) {
    gui_widget_obj* desktop = gui_desktop_get();
    // The desktop gets the recording callback so that a command sent to it by mistake would show
    // up in the log.
    gui_widget_set_callback(desktop, probe_record);
    gui_widget_set_size(desktop, 100, 100);  // leaves most of the display without a widget
    pass();
    probe_log.clear();
    press(400, 300);
    pass();
    move(410, 300);
    pass();
    release();
    pass();
    EXPECT_EQ(gui_core.active_widget, nullptr);
    EXPECT_TRUE(probe_log.empty());
}

TEST_F(touch_test, handled_no_focus_leaves_nothing_active_and_clears_the_focus) {
    gui_widget_obj* a = probe_create(1, 100, 100, 50, 50, nullptr);
    probe_create(2, 300, 100, 50, 50, nullptr);
    // The first tap goes to the other widget, so there is a focus to lose when this one answers
    // that it handled the touch but wants no focus.
    probe_scripts[2].start_status = GUI_TOUCH_STATUS_HANDLED_NO_FOCUS;
    pass();
    tap(120, 120);
    EXPECT_EQ(gui_core.focused_widget, a);
    probe_log.clear();
    tap(320, 120);
    EXPECT_EQ(gui_core.focused_widget, nullptr);
    EXPECT_EQ(gui_core.active_widget, nullptr);
    // TOUCH_START is the whole sequence: the widget never became active, so the release has no
    // target for TOUCH_END or CLICK.
    EXPECT_EQ(touch_cmds(), (cmds{{2, GUI_CMD_TOUCH_START}}));
}

TEST_F(touch_test, continue_on_touch_start_counts_as_handled) {
    gui_widget_obj* a = probe_create(1, 100, 100, 50, 50, nullptr);
    // CONTINUE hands a move on to the parent, but on the start of a touch it does not: the widget
    // still becomes active and focused.
    probe_scripts[1].start_status = GUI_TOUCH_STATUS_CONTINUE;
    pass();
    press(120, 120);
    pass();
    EXPECT_EQ(gui_core.active_widget, a);
    EXPECT_EQ(gui_core.focused_widget, a);
}

TEST_F(touch_test, a_touched_widget_and_its_window_are_raised_above_their_siblings) {
    gui_widget_obj* w1 = gui_window_create(1, 50, 50, 300, 200, nullptr, nullptr, 0);
    gui_widget_obj* b1 = probe_create(11, 10, 10, 50, 50, w1);
    gui_widget_obj* w2 = gui_window_create(2, 400, 50, 300, 200, nullptr, nullptr, GUI_WIDGET_CREATE_PARENT_DESKTOP);
    pass();
    ASSERT_EQ(gui_core.root.first, &gui_desktop_get()->list);
    // Window 2 must start on top, otherwise the raise of window 1 checked after the tap would
    // prove nothing.
    ASSERT_EQ(gui_desktop_get()->children.last, &w2->list);
    tap(70, 100);  // b1 at 52 + 10, 80 + 10
    EXPECT_EQ(gui_desktop_get()->children.last, &w1->list);
    EXPECT_EQ(gui_core.focused_widget, b1);
    // The focus itself is on the button; its window carries the flag as an ancestor of the focused
    // widget.
    EXPECT_TRUE(w1->flags & GUI_WF_FOCUSED);
}

TEST_F(touch_test, a_move_on_a_button_climbs_to_the_scrolling_parent_which_takes_over) {
    gui_widget_obj* list = probe_create(1, 100, 100, 300, 300, nullptr, true);
    probe_create(2, 10, 10, 100, 40, list);
    // Only the list takes moves. The button, at 110,110 on the display, leaves the move unhandled,
    // and that starts the climb.
    probe_scripts[1].take_moves = true;
    pass();
    probe_log.clear();
    press(120, 120);
    pass();
    move(120, 150);
    pass();
    EXPECT_EQ(gui_core.active_widget, list);
    EXPECT_TRUE(list->flags & GUI_WF_MOVE_HANDLED);
    EXPECT_EQ(gui_core.touch.x_rel[0], 20);  // now relative to the list
    release();
    pass();
    // The list gets its own TOUCH_START before the move, so it can set up its drag as if touched
    // directly. Only after it has taken the move does the button go inactive. The release then
    // goes to the list alone, and no CLICK is sent to either widget.
    EXPECT_EQ(touch_cmds(), (cmds{{2, GUI_CMD_TOUCH_START},
                                  {2, GUI_CMD_ACTIVE_IN},
                                  {2, GUI_CMD_TOUCH_MOVE},
                                  {1, GUI_CMD_TOUCH_START},
                                  {1, GUI_CMD_TOUCH_MOVE},
                                  {2, GUI_CMD_ACTIVE_OUT},
                                  {1, GUI_CMD_ACTIVE_IN},
                                  {1, GUI_CMD_TOUCH_END},
                                  {1, GUI_CMD_ACTIVE_OUT}}));
}

TEST_F(touch_test, a_move_nobody_takes_stays_with_the_active_widget) {
    gui_widget_obj* parent = probe_create(1, 100, 100, 300, 300, nullptr, true);
    gui_widget_obj* button = probe_create(2, 10, 10, 100, 40, parent);
    pass();
    press(120, 120);
    pass();
    move(125, 122);
    pass();
    EXPECT_EQ(gui_core.active_widget, button);
    EXPECT_FALSE(button->flags & GUI_WF_MOVE_HANDLED);
    // The climb made the coordinates relative to the parent, where x_rel would be 25 and the width
    // 300. They must be put back for the button: 125 - 110 = 15.
    EXPECT_EQ(gui_core.touch.x_rel[0], 15);  // relative to the button again after the climb
    EXPECT_EQ(gui_core.touch.widget_width, 100);
    (void)parent;
}

TEST_F(touch_test, a_second_finger_sends_touch_start_again_instead_of_a_move) {
    probe_create(1, 100, 100, 200, 200, nullptr);
    pass();
    press(120, 120);
    pass();
    // Going from one finger to two counts as a new start. The fingers are 40 apart in x and 30 in
    // y, which gives the distance of 50.
    press_two(120, 120, 160, 150);
    pass();
    EXPECT_EQ(probe_filtered({GUI_CMD_TOUCH_START, GUI_CMD_TOUCH_MOVE}),
              (cmds{{1, GUI_CMD_TOUCH_START}, {1, GUI_CMD_TOUCH_START}}));
    EXPECT_FLOAT_EQ(gui_core.touch.distance, 50.0f);
}

TEST_F(touch_test, an_on_top_widget_blocks_touches_to_the_windows_beneath) {
    gui_widget_obj* window = gui_window_create(1, 50, 50, 300, 200, nullptr, probe_record, 0);
    gui_widget_obj* dialog = gui_window_create(2, 400, 50, 200, 100, nullptr, probe_record, GUI_WIDGET_CREATE_PARENT_DESKTOP);
    dialog->flags |= GUI_WF_ON_TOP;
    pass();
    probe_log.clear();
    press(100, 150);  // on the window body: the search among the windows stops, the desktop takes it
    pass();
    EXPECT_EQ(gui_core.active_widget, gui_desktop_get());
    EXPECT_TRUE(touch_cmds().empty());
    release();
    pass();

    tap(450, 120);
    // The tap has already ended, so the widget it reached is checked through active_old.
    EXPECT_EQ(gui_core.active_old, dialog);

    // A hidden on-top widget no longer blocks: the press at the same point as before now reaches
    // the window.
    gui_widget_hide(dialog);
    pass();
    press(100, 150);
    pass();
    EXPECT_EQ(gui_core.active_widget, window);
}

// The kind's on-top flag blocks like the widget flag; the rule holds only among the desktop's
// children, so an on-top widget inside a window leaves its siblings touchable.
const gui_widget_type on_top_type = {"ON_TOP_PROBE", sizeof(gui_widget_obj), GUI_TF_ON_TOP | GUI_TF_ALLOW_CHILDREN,
                                     probe_handler, nullptr, 0};

TEST_F(touch_test, on_top_blocks_only_among_the_desktops_children_whether_set_on_the_kind_or_the_widget) {
    gui_widget_obj* window = gui_window_create(1, 50, 50, 300, 200, nullptr, probe_record, 0);
    gui_widget_obj* plain = probe_create(3, 10, 10, 50, 50, window);
    gui_widget_obj* inner_top = probe_create(4, 200, 10, 50, 50, window);
    inner_top->flags |= GUI_WF_ON_TOP;
    pass();
    press(70, 100);  // plain, below an on-top sibling inside the window
    pass();
    EXPECT_EQ(gui_core.active_widget, plain);
    release();
    pass();

    // The window is passed as parent, but the kind's on-top flag puts the widget on the desktop,
    // as the assertion below confirms. There it blocks the window even for points outside its own
    // rectangle, such as 70,100.
    gui_widget_obj* top = gui_widget_create(&on_top_type, 2, 500, 50, 100, 100, window, probe_record, 0);
    ASSERT_EQ(gui_widget_get_parent(top), gui_desktop_get());
    pass();
    press(70, 100);
    pass();
    EXPECT_EQ(gui_core.active_widget, gui_desktop_get());
    release();
    pass();
    press(550, 100);
    pass();
    EXPECT_EQ(gui_core.active_widget, top);
}

// The on-screen keyboard is found by its flag, not its id: any widget with the flag keeps the focus.
TEST_F(touch_test, touching_the_keyboard_keeps_the_focus_on_the_edited_widget) {
    gui_widget_obj* edit = probe_create(1, 10, 10, 200, 40, nullptr);
    gui_widget_obj* keyboard = probe_create(77, 0, 280, 800, 200, nullptr, true);
    // The flag is set on the keyboard only. The key is covered because it is a child, so pressing
    // either of them must leave the focus on the edited widget.
    keyboard->flags |= GUI_WF_KEEPS_FOCUS;
    gui_widget_obj* key = probe_create(4097, 10, 10, 40, 40, keyboard);
    pass();
    tap(50, 30);
    ASSERT_EQ(gui_core.focused_widget, edit);
    press(30, 300);  // the key
    pass();
    EXPECT_EQ(gui_core.active_widget, key);
    EXPECT_EQ(gui_core.focused_widget, edit);
    release();
    pass();
    press(700, 450);  // the keyboard itself
    pass();
    EXPECT_EQ(gui_core.active_widget, keyboard);
    EXPECT_EQ(gui_core.focused_widget, edit);
    release();
    pass();
    tap(50, 30);  // after the keyboard the focus rule is back to normal
    // This point is outside both the edit field and the keyboard, so the desktop takes the touch
    // and the focus with it.
    tap(300, 100);
    EXPECT_EQ(gui_core.focused_widget, gui_desktop_get());
}

// ---- Handlers that change the tree in the middle of a touch ------------------------------------

TEST_F(touch_test, a_widget_hiding_itself_on_click_gets_no_touch_end_and_is_not_left_active) {
    gui_widget_obj* w = probe_create(1, 100, 100, 50, 50, nullptr);
    probe_scripts[1].on = [](gui_widget_obj* h, gui_cmd c) {
        if (c == GUI_CMD_CLICK) gui_widget_hide(h);
    };
    pass();
    tap(120, 120);
    EXPECT_EQ(gui_core.active_widget, nullptr);
    EXPECT_NE(gui_core.focused_widget, w);
    // CLICK comes before TOUCH_END on a release. Hiding inside the click handler ends the
    // activation, hence ACTIVE_OUT, and the TOUCH_END that would have followed is dropped.
    EXPECT_EQ(touch_cmds(), (cmds{{1, GUI_CMD_TOUCH_START},
                                  {1, GUI_CMD_ACTIVE_IN},
                                  {1, GUI_CMD_CLICK},
                                  {1, GUI_CMD_ACTIVE_OUT}}));
}

TEST_F(touch_test, a_widget_hiding_itself_on_touch_start_is_neither_active_nor_focused) {
    gui_widget_obj* w = probe_create(1, 100, 100, 50, 50, nullptr);
    probe_scripts[1].on = [](gui_widget_obj* h, gui_cmd c) {
        // The widget disappears while its start is still being dispatched, so its state has to be
        // looked at again after the handler returns and before it is made active or focused.
        if (c == GUI_CMD_TOUCH_START) gui_widget_hide(h);
    };
    pass();
    press(120, 120);
    pass();
    EXPECT_EQ(gui_core.active_widget, nullptr);
    EXPECT_NE(gui_core.focused_widget, w);
    release();
    pass();
    EXPECT_TRUE(probe_filtered({GUI_CMD_CLICK, GUI_CMD_TOUCH_END, GUI_CMD_ACTIVE_IN}).empty());
}

TEST_F(touch_test, a_widget_removing_itself_on_touch_start_leaves_no_pointer_to_its_record) {
    gui_widget_obj* w = probe_create(1, 100, 100, 50, 50, nullptr);
    probe_scripts[1].on = [](gui_widget_obj* h, gui_cmd c) {
        if (c == GUI_CMD_TOUCH_START) {
            gui_widget_obj* victim = h;
            gui_widget_remove(&victim);
        }
    };
    pass();
    press(120, 120);
    // Queued with the press, this move is dispatched while the record is marked for removal but
    // still in memory.
    move(125, 125);
    pass();
    EXPECT_EQ(gui_core.active_widget, nullptr);
    move(130, 130);
    release();
    pass();  // deletes the record, then dispatches the samples
    // From here on w is a stale address, good only for comparison with the core's pointers and
    // never to be dereferenced.
    EXPECT_EQ(gui_widget_find_by_id(1), nullptr);
    EXPECT_NE(gui_core.active_widget, w);
    EXPECT_NE(gui_core.active_old, w);
    EXPECT_NE(gui_core.focused_widget, w);
    tap(120, 120);  // now hits the desktop
    EXPECT_EQ(gui_core.active_old, gui_desktop_get());
}

TEST_F(touch_test, a_widget_removing_itself_while_dragged_is_deleted_safely_before_the_next_samples) {
    gui_widget_obj* w = probe_create(1, 100, 100, 100, 100, nullptr);
    probe_scripts[1].take_moves = true;
    probe_scripts[1].on = [](gui_widget_obj* h, gui_cmd c) {
        if (c == GUI_CMD_TOUCH_MOVE) {
            gui_widget_obj* victim = h;
            gui_widget_remove(&victim);
        }
    };
    pass();
    press(120, 120);
    move(130, 120);
    // The handler runs for this move too, so gui_widget_remove is called a second time on a widget
    // that is already marked.
    move(140, 120);  // the widget is marked, still valid within this pass
    pass();
    EXPECT_EQ(gui_core.active_widget, w);
    // Both samples wait in the queue while the next pass deletes the record. By the time they are
    // dispatched the active pointer must already be cleared.
    move(150, 120);
    release();
    pass();
    EXPECT_EQ(gui_core.active_widget, nullptr);
    EXPECT_NE(gui_core.active_old, w);
    EXPECT_EQ(gui_widget_find_by_id(1), nullptr);
    passes(3);
}

TEST_F(touch_test, a_parent_hiding_itself_when_a_move_climbs_to_it_stops_the_climb) {
    gui_widget_obj* parent = probe_create(1, 100, 100, 300, 300, nullptr, true);
    probe_create(2, 10, 10, 100, 40, parent);
    // The parent would take over the touch if it stayed visible, so the empty result below comes
    // from the hiding alone.
    probe_scripts[1].take_moves = true;
    probe_scripts[1].on = [](gui_widget_obj* h, gui_cmd c) {
        if (c == GUI_CMD_TOUCH_START) gui_widget_hide(h);
    };
    pass();
    press(120, 120);
    pass();
    move(120, 160);
    pass();
    // Hiding the parent hides the button inside it as well, so the button cannot stay active
    // either.
    EXPECT_EQ(gui_core.active_widget, nullptr);
    EXPECT_TRUE(probe_filtered({GUI_CMD_ACTIVE_IN}).size() == 1);  // only the button was ever active
    release();
    pass();
    EXPECT_TRUE(probe_filtered({GUI_CMD_TOUCH_END, GUI_CMD_CLICK}).empty());
}

TEST_F(touch_test, closing_a_window_by_its_button_with_more_samples_queued_is_safe) {
    gui_widget_obj* w = gui_window_create(1, 100, 100, 300, 200, nullptr, probe_record, 0);
    pass();
    press(100 + 285, 110);  // close button
    release();
    press(100 + 285, 110);  // same pass: the window is marked but still in the tree
    release();
    pass();
    ASSERT_EQ(gui_widget_find_by_id(1), w);
    EXPECT_TRUE(w->flags & GUI_WF_REMOVE_PENDING);
    EXPECT_EQ(gui_core.active_widget, nullptr);  // the marked window took the second press but stays inactive
    // Removal has two steps: the close button only marks the window, and the following pass
    // deletes it. After that active_old, active_window and focused_widget must have let go of the
    // record.
    pass();
    EXPECT_EQ(gui_widget_find_by_id(1), nullptr);
    EXPECT_NE(gui_core.active_old, w);
    EXPECT_NE(gui_core.active_window, w);
    EXPECT_NE(gui_core.focused_widget, w);
    tap(200, 200);
    EXPECT_EQ(gui_core.active_old, gui_desktop_get());
}

}  // namespace
