// Focus handlers that move the focus again. A widget that loses the focus may react by hiding
// its window, focusing another widget or closing the keyboard, which moves the focus once more
// while the first move is still sending FOCUS_OUT. Each move must end: the focused widget
// receives FOCUS_OUT once and the chain ends consistent.
#include <functional>

#include "gui_button.h"
#include "gui_core.h"
#include "gui_window.h"
#include "kind_fixture.h"
#include "widget_invariants.h"

namespace {

// What the focused widget's callback does when it loses the focus.
std::function<void()> on_focus_out;

uint8_t reacting_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    const uint8_t r = probe_record(h, cmd, param, result);
    if (cmd == GUI_CMD_FOCUS_OUT && on_focus_out) {
        const std::function<void()> reaction = on_focus_out;
        reaction();
    }
    return r;
}

// A widget that focuses pass_on_to when it gains the focus.
gui_widget_obj* pass_on_to;

uint8_t passing_on_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    const uint8_t r = probe_record(h, cmd, param, result);
    if (cmd == GUI_CMD_FOCUS_IN && pass_on_to != nullptr) gui_widget_set_focus(pass_on_to);
    return r;
}

class focus_reentry_test : public kind_test {
protected:
    void TearDown() override {
        on_focus_out = nullptr;
        pass_on_to = nullptr;
        kind_test::TearDown();
    }
};

TEST_F(focus_reentry_test, a_focus_move_made_while_the_focus_moves_out_ends) {
    struct reaction_case {
        const char* name;
        std::function<void(gui_widget_obj* window, gui_widget_obj* other)> reaction;  // from FOCUS_OUT
        std::function<void(gui_widget_obj* window, gui_widget_obj* other)> trigger;   // moves the focus
    };
    const reaction_case cases[] = {
        {"hiding its window again while the window is being hidden",
         [](gui_widget_obj* window, gui_widget_obj*) { gui_widget_hide(window); },
         [](gui_widget_obj* window, gui_widget_obj*) { gui_widget_hide(window); }},
        {"focusing another widget while the focus moves to a third",
         [](gui_widget_obj*, gui_widget_obj* other) { gui_widget_set_focus(other); },
         [](gui_widget_obj* window, gui_widget_obj*) { gui_widget_set_focus(window); }},
        {"focusing another widget while its window is being hidden",
         [](gui_widget_obj*, gui_widget_obj* other) { gui_widget_set_focus(other); },
         [](gui_widget_obj* window, gui_widget_obj*) { gui_widget_hide(window); }},
    };
    for (const reaction_case& c : cases) {
        SCOPED_TRACE(c.name);
        gui_widget_obj* window = gui_window_create(1, 10, 10, 300, 200, desktop, nullptr, 0);
        gui_widget_obj* other = gui_button_create(2, 400, 10, 80, 30, desktop, nullptr, 0);
        gui_widget_obj* field = gui_button_create(3, 10, 10, 80, 30, window, reacting_callback, 0);
        ASSERT_NE(field, nullptr);
        gui_widget_set_focus(field);
        probe_log.clear();
        on_focus_out = [&] { c.reaction(window, other); };

        c.trigger(window, other);
        on_focus_out = nullptr;

        EXPECT_EQ(received(3, GUI_CMD_FOCUS_OUT), 1);
        EXPECT_FALSE(field->flags & GUI_WF_FOCUSED);
        EXPECT_EQ(widget_tree_problem(), "");
        ASSERT_EQ(gui_widget_remove(&window), 1);
        ASSERT_EQ(gui_widget_remove(&other), 1);
        pass();
    }
}

// A widget that passes the focus on as it receives it: the second move takes over, and the chain
// ends on the widget it chose, with the first widget's window no longer marked.
TEST_F(focus_reentry_test, a_focus_move_made_while_the_focus_moves_in_ends_on_its_target) {
    gui_widget_obj* window = gui_window_create(1, 10, 10, 300, 200, desktop, nullptr, 0);
    gui_widget_obj* other_window = gui_window_create(4, 400, 10, 300, 200, desktop, nullptr, 0);
    gui_widget_obj* other = gui_button_create(2, 10, 10, 80, 30, other_window, nullptr, 0);
    gui_widget_obj* field = gui_button_create(3, 10, 10, 80, 30, window, passing_on_callback, 0);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(other, nullptr);
    pass_on_to = other;

    gui_widget_set_focus(field);
    pass_on_to = nullptr;

    EXPECT_EQ(gui_core.focused_widget, other);
    EXPECT_TRUE(other->flags & GUI_WF_FOCUSED);
    EXPECT_FALSE(field->flags & GUI_WF_FOCUSED);
    EXPECT_FALSE(window->flags & GUI_WF_FOCUSED);
    EXPECT_EQ(widget_tree_problem(), "");
}

// A widget that removes itself as it receives the focus: the focus returns to its window, which
// joined the chain with it and shows that in its title bar, although neither move sends it
// FOCUS_IN.
uint8_t leaving_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    const uint8_t r = probe_record(h, cmd, param, result);
    if (cmd == GUI_CMD_FOCUS_IN) {
        gui_widget_obj* self = h;
        gui_widget_remove(&self);
    }
    return r;
}

TEST_F(focus_reentry_test, a_window_left_focused_by_an_interrupted_move_shows_its_focused_title_bar) {
    constexpr gui_color FOCUSED_BAR = 0xFF01F4FA, PLAIN_BAR = 0xFF103050;
    gui_widget_obj* window = gui_window_create(1, 10, 10, 300, 200, desktop, nullptr, 0);
    ASSERT_NE(window, nullptr);
    gui_window_set_color(window, GUI_WINDOW_COLOR_TITLE_FOCUS, FOCUSED_BAR);
    gui_window_set_color(window, GUI_WINDOW_COLOR_TITLE_BG, PLAIN_BAR);
    gui_widget_obj* field = gui_button_create(3, 10, 10, 80, 30, window, leaving_callback, 0);
    ASSERT_NE(field, nullptr);
    gui_widget_set_focus(desktop);
    passes(2);
    ASSERT_FALSE(window->flags & GUI_WF_FOCUSED);
    ASSERT_EQ(pixel(20, 20), PLAIN_BAR);

    gui_widget_set_focus(field);
    passes(2);
    EXPECT_EQ(gui_core.focused_widget, window);
    EXPECT_TRUE(window->flags & GUI_WF_FOCUSED);
    EXPECT_EQ(pixel(20, 20), FOCUSED_BAR);
    EXPECT_EQ(widget_tree_problem(), "");
}

// The case a fuzzer found: an edit text placed on the keyboard itself closes the keyboard when it
// loses the focus, and closing the keyboard takes the focus out of it.
TEST_F(focus_reentry_test, an_edit_text_on_the_keyboard_can_close_the_keyboard) {
    gui_widget_obj* keyboard = gui_keyboard_create();
    ASSERT_NE(keyboard, nullptr);
    gui_widget_obj* field = create(gui_edittext_create, 10, 10, 100, 30, keyboard);
    ASSERT_NE(field, nullptr);
    gui_widget_set_focus(field);  // opens the keyboard for it
    pass();

    EXPECT_EQ(gui_keyboard_hide(), 1);

    EXPECT_FALSE(field->flags & GUI_WF_FOCUSED);
    EXPECT_TRUE(keyboard->flags & GUI_WF_HIDDEN);
    EXPECT_FALSE(gui_widget_is_hidden(desktop));
    EXPECT_EQ(widget_tree_problem(), "");
}

}  // namespace
