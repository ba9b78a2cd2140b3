// What the library keeps outside the widget records goes back to rest once the widgets it was
// about are gone: a window removed in the middle of its drag, a shown keyboard removed, a field
// the keyboard typed into removed. A leftover would act on whatever widget comes next (or on a
// new widget that takes the old one's memory).
#include <cstring>

#include "gui_core.h"
#include "gui_edittext.h"
#include "gui_harness.h"
#include "gui_keyboard.h"
#include "gui_state_debug.h"
#include "gui_window.h"

namespace {

struct episode {
    const char* name;
    void (*play)(gui_harness_test& t);
};

void PrintTo(const episode& e, std::ostream* os) {
    *os << e.name;
}

class rest_state_test : public gui_harness_test, public testing::WithParamInterface<episode> {
public:
    using gui_harness_test::pass;
    using gui_harness_test::press;
    using gui_harness_test::move;
    using gui_harness_test::release;
};

void remove(gui_widget_obj* w) {
    gui_widget_remove(&w);
}

const episode episodes[] = {
    {"window_removed_while_dragged",
     [](gui_harness_test& t) {
         auto& r = static_cast<rest_state_test&>(t);
         gui_widget_obj* w = gui_window_create(1, 100, 50, 300, 200, nullptr, nullptr, 0);
         r.pass();
         r.press(110, 60);  // the title bar
         r.pass();
         r.move(130, 70);
         r.pass();
         ASSERT_EQ(w->abs_x, 120);
         remove(w);
         r.pass();
         r.release();
         r.pass();
     }},
    {"shown_keyboard_removed",
     [](gui_harness_test& t) {
         auto& r = static_cast<rest_state_test&>(t);
         gui_widget_obj* edit = gui_edittext_create(1, 10, 10, 200, 30, nullptr, nullptr, 0);
         gui_widget_obj* kb = gui_keyboard_create();
         ASSERT_NE(kb, nullptr);
         ASSERT_EQ(gui_keyboard_show(edit), 1);
         r.pass();
         remove(kb);
         r.pass();
         remove(edit);
         r.pass();
     }},
    {"keyboard_widget_hidden_by_the_application_then_removed",
     [](gui_harness_test& t) {
         auto& r = static_cast<rest_state_test&>(t);
         gui_widget_obj* edit = gui_edittext_create(1, 10, 10, 200, 30, nullptr, nullptr, 0);
         gui_widget_obj* kb = gui_keyboard_create();
         ASSERT_EQ(gui_keyboard_show(edit), 1);
         r.pass();
         gui_widget_hide(kb);  // not gui_keyboard_hide: the desktop stays hidden for now
         r.pass();
         remove(kb);
         r.pass();
         remove(edit);
         r.pass();
     }},
    {"field_removed_while_typed_into",
     [](gui_harness_test& t) {
         auto& r = static_cast<rest_state_test&>(t);
         gui_widget_obj* edit = gui_edittext_create(1, 10, 10, 200, 30, nullptr, nullptr, 0);
         gui_widget_obj* kb = gui_keyboard_create();
         ASSERT_EQ(gui_keyboard_show(edit), 1);
         r.pass();
         remove(edit);
         r.pass();
         gui_keyboard_hide();
         remove(kb);
         r.pass();
     }},
};

TEST_P(rest_state_test, the_library_is_back_at_rest) {
    gui_debug_state fresh;
    gui_debug_state_read(&fresh);
    GetParam().play(*this);
    advance(GUI_CLICK_LONG_MS + GUI_CLICK_DOUBLE_MS);
    passes(2);

    gui_debug_state now;
    gui_debug_state_read(&now);
    EXPECT_EQ(now.window_drag, fresh.window_drag);
    EXPECT_EQ(now.keyboard, fresh.keyboard);
    EXPECT_EQ(now.keyboard_target, fresh.keyboard_target);
    EXPECT_EQ(now.keyboard_shift, fresh.keyboard_shift);
    EXPECT_EQ(now.touch_queued, 0u);
    EXPECT_EQ(now.key_queued, 0u);
    EXPECT_EQ(now.pending_jobs, 0u);
    gui_widget_obj* desktop = gui_desktop_get();
    EXPECT_FALSE(desktop->flags & GUI_WF_HIDDEN) << "the desktop stays hidden";
    EXPECT_EQ(desktop->children.first, nullptr);
    EXPECT_EQ(gui_core.key_grab, nullptr);
    EXPECT_EQ(gui_core.active_widget, nullptr);
}

INSTANTIATE_TEST_SUITE_P(episodes, rest_state_test, testing::ValuesIn(episodes),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
