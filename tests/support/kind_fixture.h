// Fixture of the widget-kind suites: the library started on the harness with the headless
// display, widgets of one kind created on the desktop with the recording application callback of
// probe_kind.h (which forwards every command to the kind's handler), the shown pixels as text
// pictures, and a guard that fails the test on any parameter-check message it did not expect.
//
//   TEST_F(kind_test, led_toggles) {
//       gui_widget_obj* led = create(gui_led_create, 10, 10, 20, 20);
//       gui_led_toggle(led);
//       pass();
//       EXPECT_EQ(pixel(15, 15), 0xFF8080FF);
//   }
#pragma once

#include <string>
#include <vector>

#include "gui_core.h"
#include "gui_fonts.h"
#include "gui_harness.h"
#include "pixel_picture.h"
#include "probe_kind.h"

// Signature shared by every kind's create function.
using gui_kind_create = gui_widget_obj* (*)(gui_id id, float x, float y, float width, float height,
                                            gui_widget_obj* parent, gui_widget_callback cb, uint16_t flags);

class kind_test : public gui_harness_test {
protected:
    static constexpr gui_color DESKTOP = 0xFFC6C6C6;  // the desktop's background

    void SetUp() override {
        gui_harness_test::SetUp();
        probe_reset();
        param_checks().clear();
        gui_debug_set_assert_hook(record_param_check);
        desktop = gui_desktop_get();
        ASSERT_NE(desktop, nullptr);
    }
    void TearDown() override {
        gui_debug_set_assert_hook(nullptr);
        for (const std::string& c : param_checks()) {
            ADD_FAILURE() << "unexpected parameter check: " << c;
        }
        gui_harness_test::TearDown();
    }

    // A widget of the kind on the desktop (or on parent), recorded by probe_record; id 1 unless given.
    gui_widget_obj* create(gui_kind_create make, float x, float y, float w, float h, gui_widget_obj* parent = nullptr,
                           gui_id id = 1, uint16_t flags = 0) {
        return make(id, x, y, w, h, parent != nullptr ? parent : desktop, probe_record, flags);
    }

    // Runs f and returns the modules of the parameter checks it caused ("src/widget/gui_led", ...),
    // which are then expected and do not fail the test.
    template <typename F>
    static std::vector<std::string> param_checks_of(F f) {
        param_checks().clear();
        testing::internal::CaptureStdout();
        f();
        const std::string printed = testing::internal::GetCapturedStdout();
        std::vector<std::string> modules;
        for (const std::string& c : param_checks()) modules.push_back(c.substr(0, c.find(':')));
        param_checks().clear();
        EXPECT_EQ(printed.empty(), modules.empty()) << printed;
        return modules;
    }

    // Pixel the display shows, for lambdas and helpers outside the fixture's members.
    static gui_color pixel_of_shown(gui_dim x, gui_dim y) { return gui_headless_panel_pixel(x, y); }

    // How often the widget's application callback received cmd.
    static int received(gui_id id, gui_cmd cmd) {
        int n = 0;
        for (const probe_entry& e : probe_log) n += e.id == id && e.cmd == cmd;
        return n;
    }

    // Forget every pending redraw mark so a test sees only what its own calls invalidate.
    static void settle() {
        pass_marks(&gui_core.root);
        gui_core.flags &= ~GUI_CORE_FLAG_REDRAW;
        gui_core.dirty_x1 = gui_core.dirty_y1 = GUI_DIRTY_EMPTY_LOW;
        gui_core.dirty_x2 = gui_core.dirty_y2 = GUI_DIRTY_EMPTY_HIGH;
    }
    static bool marked(const gui_widget_obj* w) { return (w->flags & GUI_WF_REDRAW) != 0; }

    gui_widget_obj* desktop = nullptr;

private:
    static std::vector<std::string>& param_checks() {
        static std::vector<std::string> checks;
        return checks;
    }
    static void record_param_check(const gui_debug_check* c) {
        param_checks().push_back(std::string(c->module_path) + ":" + std::to_string(c->line));
    }
    static void pass_marks(gui_list_root* list) {
        for (auto* w : gui_list_items<gui_widget_obj>(list)) {
            w->flags &= ~GUI_WF_REDRAW;
            pass_marks(&w->children);
        }
    }
};
