// Shared fixture of the widget-core suites: the library started on the harness, probe kinds whose
// handler records every command it receives, and a recording application callback that forwards
// to the kind's handler. Behaviour of the probe kinds is chosen per widget id, so it is in force
// from the very first command (PRE_INIT).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gui_harness.h"

struct probe_entry {
    gui_id id;
    gui_cmd cmd;
    bool from_app;      // received by the application callback (else by the kind's handler)
    uint32_t flags;     // the widget's flags when the command arrived
};

struct probe_state {
    std::vector<probe_entry> log;
    bool refuse_pre_init = false;
    std::set<gui_id> veto_remove;           // return 1 with result 0
    std::set<gui_id> veto_remove_ignored;   // write 0 but return 0: not a veto
    std::set<gui_id> exclude_from_list;
    gui_widget_param last_param{};
    int16_t last_step = 0;
    std::set<gui_id> take_touch;            // answer touch commands with GUI_TOUCH_STATUS_HANDLED
    std::function<void(gui_widget_obj*, gui_cmd)> on_command;  // runs inside the kind's handler
};

inline probe_state probe;

inline uint8_t probe_handler(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    probe.log.push_back({h->id, cmd, false, h->flags});
    if (probe.on_command) probe.on_command(h, cmd);
    switch (cmd) {
        case GUI_CMD_TOUCH_START:
        case GUI_CMD_TOUCH_MOVE:
        case GUI_CMD_TOUCH_END:
            if (probe.take_touch.count(h->id)) {
                result->i32 = GUI_TOUCH_STATUS_HANDLED;
                return 1;
            }
            return 0;
        case GUI_CMD_PRE_INIT:
            if (probe.refuse_pre_init) {
                result->u8 = 0;
                return 1;
            }
            return 0;
        case GUI_CMD_EXCLUDE_FROM_LIST:
            if (probe.exclude_from_list.count(h->id)) {
                result->u8 = 1;
                return 1;
            }
            return 0;
        case GUI_CMD_REMOVE:
            if (probe.veto_remove.count(h->id)) {
                result->u8 = 0;
                return 1;
            }
            if (probe.veto_remove_ignored.count(h->id)) {
                result->u8 = 0;
                return 0;
            }
            return 0;
        case GUI_CMD_SET_PARAM:
            probe.last_param = *param->param;
            return 1;
        case GUI_CMD_SET_SELECTION:
            probe.last_step = param->step;
            result->i32 = 1;
            return 1;
        default:
            return 0;
    }
}

inline uint8_t probe_app_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    probe.log.push_back({h->id, cmd, true, h->flags});
    return gui_widget_call_type_handler(h, cmd, param, result);
}

inline constexpr gui_color probe_colors[] = {0xFF111111, 0xFF222222, 0xFF333333};

inline constexpr gui_widget_type probe_kind = {"PROBE", sizeof(gui_widget_obj), 0, probe_handler, probe_colors, 3};
inline constexpr gui_widget_type probe_plain_kind = {"PROBE_PLAIN", sizeof(gui_widget_obj), 0, probe_handler,
                                                     nullptr, 0};
inline constexpr gui_widget_type probe_container_kind = {"PROBE_CONTAINER", sizeof(gui_widget_obj),
                                                         GUI_TF_ALLOW_CHILDREN, probe_handler, nullptr, 0};
inline constexpr gui_widget_type probe_see_through_kind = {"PROBE_SEE_THROUGH", sizeof(gui_widget_obj),
                                                           GUI_TF_SEE_THROUGH, probe_handler, nullptr, 0};
inline constexpr gui_widget_type probe_on_top_kind = {"PROBE_ON_TOP", sizeof(gui_widget_obj), GUI_TF_ON_TOP,
                                                      probe_handler, nullptr, 0};

class widget_test : public gui_harness_test {
protected:
    void SetUp() override {
        gui_harness_test::SetUp();
        desktop = gui_desktop_get();
        ASSERT_NE(desktop, nullptr);
        gui_core.active_window = desktop;
        probe = probe_state{};
    }

    gui_widget_obj* make(gui_id id, float x, float y, float w, float h, gui_widget_obj* parent,
                         const gui_widget_type* kind = &probe_kind, gui_widget_callback cb = nullptr,
                         uint16_t flags = 0) {
        return gui_widget_create(kind, id, x, y, w, h, parent, cb, flags);
    }
    gui_widget_obj* container(gui_id id, float x, float y, float w, float h, gui_widget_obj* parent,
                              uint16_t flags = 0) {
        return make(id, x, y, w, h, parent, &probe_container_kind, nullptr, flags);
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
        for (const auto& e : probe.log) {
            if (e.id == id && !e.from_app) out.push_back(e.cmd);
        }
        return out;
    }
    static std::vector<std::pair<gui_id, gui_cmd>> log_of(gui_cmd cmd) {
        std::vector<std::pair<gui_id, gui_cmd>> out;
        for (const auto& e : probe.log) {
            if (e.cmd == cmd && !e.from_app) out.push_back({e.id, e.cmd});
        }
        return out;
    }
    static std::vector<gui_id> ids_of(gui_cmd cmd) {
        std::vector<gui_id> out;
        for (const auto& e : probe.log) {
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
