// Shared fixture of the widget-core suites: the library started on the harness and quiet probe
// widgets (probe_kind.h), which answer nothing unless scripted, so the core's defaults show, and
// whose handler logs every command it receives. Scripts are chosen per widget id, so they are in
// force from the very first command (PRE_INIT). probe_record is the recording application
// callback that forwards to the kind's handler.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gui_core.h"
#include "gui_harness.h"
#include "probe_kind.h"

class widget_test : public gui_harness_test {
protected:
    void SetUp() override {
        gui_harness_test::SetUp();
        desktop = gui_desktop_get();
        ASSERT_NE(desktop, nullptr);
        gui_core.active_window = desktop;
        probe_reset();
    }

    gui_widget_obj* make(gui_id id, float x, float y, float w, float h, gui_widget_obj* parent,
                         const gui_widget_type* kind = &probe_quiet_type, gui_widget_callback cb = nullptr,
                         uint16_t flags = 0) {
        return gui_widget_create(kind, id, x, y, w, h, parent, cb, flags);
    }
    gui_widget_obj* container(gui_id id, float x, float y, float w, float h, gui_widget_obj* parent,
                              uint16_t flags = 0) {
        return make(id, x, y, w, h, parent, &probe_quiet_parent_type, nullptr, flags);
    }

    // Forget every pending mark so that a test sees only what its own calls invalidate.
    static void settle() {
        clear_marks(&gui_core.root);
        gui_core.flags &= ~GUI_CORE_FLAG_REDRAW;
        gui_core.dirty_x1 = gui_core.dirty_y1 = GUI_DIRTY_EMPTY_LOW;
        gui_core.dirty_x2 = gui_core.dirty_y2 = GUI_DIRTY_EMPTY_HIGH;
    }
    static bool marked(const gui_widget_obj* w) { return (w->flags & GUI_WF_REDRAW) != 0; }

    // Commands received by widget id, in order, each counted once (the kind's side).
    static std::vector<gui_cmd> cmds_of(gui_id id) {
        std::vector<gui_cmd> out;
        for (const auto& e : probe_log) {
            if (e.id == id && !e.from_app) out.push_back(e.cmd);
        }
        return out;
    }
    static std::vector<std::pair<gui_id, gui_cmd>> log_of(gui_cmd cmd) {
        std::vector<std::pair<gui_id, gui_cmd>> out;
        for (const auto& e : probe_log) {
            if (e.cmd == cmd && !e.from_app) out.push_back({e.id, e.cmd});
        }
        return out;
    }
    static std::vector<gui_id> ids_of(gui_cmd cmd) {
        std::vector<gui_id> out;
        for (const auto& e : probe_log) {
            if (e.cmd == cmd && !e.from_app) out.push_back(e.id);
        }
        return out;
    }
    static std::vector<gui_id> children_ids(const gui_widget_obj* parent) {
        std::vector<gui_id> out;
        for (auto* c : gui_list_items<gui_widget_obj>(parent != nullptr ? &parent->children : &gui_core.root)) {
            out.push_back(c->id);
        }
        return out;
    }

    gui_widget_obj* desktop = nullptr;

private:
    static void clear_marks(gui_list_root* list) {
        for (auto* w : gui_list_items<gui_widget_obj>(list)) {
            w->flags &= ~GUI_WF_REDRAW;
            clear_marks(&w->children);
        }
    }
};

// Runs f with standard output captured and returns what it printed.
template <typename F>
std::string captured_stdout(F f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

inline constexpr const char* param_check_message = "Assert param failed in file src/widget/gui_widget and line ";
