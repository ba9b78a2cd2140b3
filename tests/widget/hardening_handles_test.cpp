// Handles that are not live widgets: a stale parent handle whose memory the new widget is about
// to take, and pointers outside the heap, into the middle of a record or to freed records, which
// public functions refuse without reading them.
#include <unistd.h>

#include <cstdint>
#include <functional>

#include "gui_core.h"
#include "hardening_fixture.h"

namespace {

// ---- Stale parent handles -----------------------------------------------------------------------

// A kind that holds children, notes its record and parent at PRE_INIT and refuses, so no walk up a
// tree that had become a cycle runs.
gui_widget_obj* noted_self = nullptr;
gui_widget_obj* noted_parent = nullptr;

uint8_t note_and_refuse(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param*, gui_cmd_result* result) {
    if (cmd == GUI_CMD_PRE_INIT) {
        noted_self = h;
        noted_parent = h->parent;
        result->u8 = 0;
        return 1;
    }
    return 0;
}

constexpr gui_widget_type noting_kind = {"NOTING", sizeof(gui_widget_obj), GUI_TF_ALLOW_CHILDREN, note_and_refuse,
                                         nullptr, 0};

TEST_F(hardening_test, a_new_widget_is_never_its_own_parent_through_a_stale_parent_handle) {
    gui_widget_obj* old = holder(1, 0, 0, 10, 10, desktop);
    gui_widget_obj* stale = old;
    ASSERT_EQ(gui_widget_remove(&old), 1);
    pass();

    EXPECT_EQ(gui_widget_create(&noting_kind, 2, 0, 0, 10, 10, stale, nullptr, 0), nullptr);
    ASSERT_EQ(noted_self, stale) << "the new record takes the freed one's memory (first fit)";
    EXPECT_NE(noted_parent, noted_self);
    EXPECT_EQ(noted_parent, gui_core.active_window) << "a parent that is not a widget falls back";
}

// The reported route: a window on a removed window's handle. Before the parent was chosen ahead
// of the allocation, the window became its own parent and the creation never returned, so the
// creation runs in a child process with a watchdog.
using hardening_death_test = hardening_test;

TEST_F(hardening_death_test, a_window_created_on_a_stale_parent_handle_goes_to_the_active_window) {
    gui_widget_obj* parent = gui_window_create(1, 0, 0, 200, 200, desktop, nullptr, 0);
    gui_widget_obj* stale = parent;
    ASSERT_EQ(gui_widget_remove(&parent), 1);
    pass();
    ASSERT_EQ(gui_core.active_window, desktop);
    EXPECT_EXIT(
        {
            alarm(20);  // a creation that loops for ever is ended by SIGALRM
            gui_widget_obj* w = gui_window_create(2, 0, 0, 100, 100, stale, nullptr, 0);
            _exit(w != nullptr && w->parent == desktop ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// ---- Handles that are not widgets ---------------------------------------------------------------

struct handle_call {
    const char* name;
    std::function<uintptr_t(gui_widget_obj* h, gui_widget_obj* live)> call;  // 0 when refused
    bool silent;        // refuses without the parameter-check message
    bool null_is_root;  // a null handle has a meaning of its own (the root list)
};

const handle_call handle_calls[] = {
    {"send_command", [](gui_widget_obj* h, gui_widget_obj*) {
         return uintptr_t{gui_widget_send_command(h, GUI_CMD_VALUE_CHANGED, nullptr, nullptr)};
     }, false, false},
    {"call_type_handler", [](gui_widget_obj* h, gui_widget_obj*) {
         gui_cmd_result r;
         r.i32 = GUI_TOUCH_STATUS_CONTINUE;
         gui_cmd_param p;
         p.touch = &gui_core.touch;
         return uintptr_t{gui_widget_call_type_handler(h, GUI_CMD_TOUCH_START, &p, &r)};
     }, false, false},
    {"find_child_by_id", [](gui_widget_obj* h, gui_widget_obj*) {
         return reinterpret_cast<uintptr_t>(gui_widget_find_child_by_id(99, h, 1));
     }, false, true},
    {"set_text", [](gui_widget_obj* h, gui_widget_obj*) { return uintptr_t{gui_widget_set_text(h, "x")}; }, false,
     false},
    {"get_parent", [](gui_widget_obj* h, gui_widget_obj*) {
         return reinterpret_cast<uintptr_t>(gui_widget_get_parent(h));
     }, false, false},
    {"is_child_of as child", [](gui_widget_obj* h, gui_widget_obj*) {
         return uintptr_t{gui_widget_is_child_of(h, gui_desktop_get())};
     }, false, false},
    {"is_child_of as parent", [](gui_widget_obj* h, gui_widget_obj* live) {
         return uintptr_t{gui_widget_is_child_of(live, h)};
     }, false, false},
    {"set_focus", [](gui_widget_obj* h, gui_widget_obj*) { return uintptr_t{gui_widget_set_focus(h)}; }, false,
     false},
    {"invalidate", [](gui_widget_obj* h, gui_widget_obj*) { return uintptr_t{gui_widget_invalidate(h)}; }, false,
     false},
    {"set_position", [](gui_widget_obj* h, gui_widget_obj*) { return uintptr_t{gui_widget_set_position(h, 1, 1)}; },
     false, false},
    {"remove", [](gui_widget_obj* h, gui_widget_obj*) {
         gui_widget_obj* v = h;
         return uintptr_t{gui_widget_remove(&v)};
     }, false, false},
    {"get_absolute_x", [](gui_widget_obj* h, gui_widget_obj*) {
         return static_cast<uintptr_t>(gui_widget_get_absolute_x(h) != 0);
     }, true, false},
    {"get_x_value", [](gui_widget_obj* h, gui_widget_obj*) {
         uint8_t pct = 7;
         const float v = gui_widget_get_x_value(h, &pct);
         return static_cast<uintptr_t>(v != 0.0f || pct != 0);
     }, true, false},
};

TEST_F(hardening_test, public_functions_refuse_handles_that_are_not_live_widgets_and_change_nothing) {
    gui_widget_obj* live = plain(1, 40, 50, 30, 20, desktop);
    gui_widget_alloc_text_buffer(live, 255);
    gui_widget_obj* gone = plain(2, 10, 10, 30, 20, desktop);
    gui_widget_obj* gone_handle = gone;
    ASSERT_EQ(gui_widget_remove(&gone_handle), 1);
    gui_widget_obj* other = gui_window_create(3, 200, 200, 100, 100, desktop, nullptr, 0);
    pass();  // deletes the second one
    gui_widget_set_focus(other);
    gui_widget_obj copy = *live;  // carries the footprint, but outside the library's heap

    const struct {
        const char* name;
        gui_widget_obj* h;
    } handles[] = {
        {"null", nullptr},
        {"copy of a widget outside the heap", &copy},
        {"middle of a widget's record", reinterpret_cast<gui_widget_obj*>(reinterpret_cast<char*>(live) + 8)},
        {"heap block that is no widget", reinterpret_cast<gui_widget_obj*>(live->text)},
        {"deleted widget", gone},
        {"unmapped address", reinterpret_cast<gui_widget_obj*>(uintptr_t{16})},  // last: read, it ends the run
    };

    for (const auto& bad : handles) {
        for (const handle_call& c : handle_calls) {
            if (bad.h == nullptr && c.null_is_root) continue;
            SCOPED_TRACE(std::string(c.name) + " on " + bad.name);
            gui_widget_set_focus(other);  // so that a case that moved it shows only in its own trace
            gui_core.flags &= ~(GUI_CORE_FLAG_REDRAW | GUI_CORE_FLAG_REMOVE);
            const uint32_t free_before = gui_mem_get_free();
            const size_t log_before = kind_log.size();
            const std::string text_before = live->text;
            uintptr_t r = 1;
            EXPECT_EQ(checks_of([&] { r = c.call(bad.h, live); }), widget_checks(c.silent ? 0 : 1));
            EXPECT_EQ(r, 0u);
            EXPECT_EQ(gui_mem_get_free(), free_before);
            EXPECT_EQ(kind_log.size(), log_before) << "no command reached a widget";
            EXPECT_EQ(gui_core.flags & (GUI_CORE_FLAG_REDRAW | GUI_CORE_FLAG_REMOVE), 0u);
            EXPECT_EQ(gui_core.focused_widget, other);
            EXPECT_EQ(std::string(live->text), text_before);
        }
    }
}

}  // namespace
