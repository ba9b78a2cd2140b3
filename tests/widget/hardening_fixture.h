// Fixture of the hardening suites: the library started on the harness, two small kinds of their
// own (a plain one with a colour table and a holder that takes children) whose handler logs every
// command it receives, and a record of the parameter checks that calls cause. A parameter check
// the test did not ask for through checks_of fails it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "gui_core.h"
#include "gui_harness.h"

struct hardening_entry {
    gui_id id;
    gui_cmd cmd;
};

// Commands the kinds' handler received, in order.
inline std::vector<hardening_entry> kind_log;

// Takes a touch like an ordinary widget; answers nothing else.
inline uint8_t hardening_handler(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param*, gui_cmd_result* result) {
    kind_log.push_back({h->id, cmd});
    if (cmd == GUI_CMD_TOUCH_START && result != nullptr) {
        result->i32 = GUI_TOUCH_STATUS_HANDLED;
        return 1;
    }
    return 0;
}

inline constexpr gui_color hardening_colors[] = {0xFF101010, 0xFF202020};
inline constexpr gui_widget_type plain_kind = {"PLAIN", sizeof(gui_widget_obj), 0, hardening_handler,
                                               hardening_colors, 2};
inline constexpr gui_widget_type holder_kind = {"HOLDER", sizeof(gui_widget_obj), GUI_TF_ALLOW_CHILDREN,
                                                hardening_handler, nullptr, 0};

class hardening_test : public gui_harness_test {
protected:
    void SetUp() override {
        gui_harness_test::SetUp();
        desktop = gui_desktop_get();
        ASSERT_NE(desktop, nullptr);
        kind_log.clear();
        checks().clear();
        gui_debug_set_assert_hook(record_check);
    }
    void TearDown() override {
        gui_debug_set_assert_hook(nullptr);
        for (const std::string& c : checks()) ADD_FAILURE() << "unexpected parameter check: " << c;
        gui_harness_test::TearDown();
    }

    // Runs f with standard output captured; returns the modules of the parameter checks it
    // caused ("src/widget/gui_widget", ...), one entry per check.
    template <typename F>
    static std::vector<std::string> checks_of(F f) {
        checks().clear();
        testing::internal::CaptureStdout();
        f();
        const std::string printed = testing::internal::GetCapturedStdout();
        std::vector<std::string> modules;
        for (const std::string& c : checks()) modules.push_back(c.substr(0, c.find(':')));
        checks().clear();
        EXPECT_EQ(printed.empty(), modules.empty()) << printed;
        return modules;
    }
    static std::vector<std::string> widget_checks(size_t n) {
        return std::vector<std::string>(n, "src/widget/gui_widget");
    }

    gui_widget_obj* plain(gui_id id, float x, float y, float w, float h, gui_widget_obj* parent,
                          uint16_t flags = 0, gui_widget_callback cb = nullptr) {
        return gui_widget_create(&plain_kind, id, x, y, w, h, parent, cb, flags);
    }
    gui_widget_obj* holder(gui_id id, float x, float y, float w, float h, gui_widget_obj* parent,
                           uint16_t flags = 0, gui_widget_callback cb = nullptr) {
        return gui_widget_create(&holder_kind, id, x, y, w, h, parent, cb, flags);
    }

    // 1 when w is anywhere in the tree; compares pointers only, so a freed record is never read.
    static bool in_tree(const gui_widget_obj* w, const gui_list_root* list = &gui_core.root) {
        for (auto* c : gui_list_items<gui_widget_obj>(list)) {
            if (c == w || in_tree(w, &c->children)) return true;
        }
        return false;
    }
    // 1 when any widget pointer of the core refers to w.
    static bool core_refers_to(const gui_widget_obj* w) {
        return gui_core.focused_widget == w || gui_core.focused_widget_old == w || gui_core.active_widget == w ||
               gui_core.active_old == w || gui_core.active_window == w;
    }

    gui_widget_obj* desktop = nullptr;

private:
    static std::vector<std::string>& checks() {
        static std::vector<std::string> c;
        return c;
    }
    static void record_check(const gui_debug_check* c) {
        checks().push_back(std::string(c->module_path) + ":" + std::to_string(c->line));
    }
};
