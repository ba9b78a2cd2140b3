// The session of spi_panel_scene.h.
#include "spi_panel_scene.h"

#include "demo.h"
#include "gui.h"
#include "gui_fonts.h"
#include "harness_sys.h"

// Drives one scripted session through the menu, the demonstration pages and a translucent window,
// handing the caller a named picture after each stage. The local step settles the display first
// and then records, so a picture is taken only once the panel has caught up. The first failure
// ends the session with a text saying which stage broke, and null means it ran to the end. Changes
// to the window are made with the core lock held, which is released before settling.
const char* spi_scene_run(const spi_scene_hooks& hooks, gui_dim w, gui_dim h) {
    const auto step = [&](const char* name) {
        if (!hooks.settle()) return false;
        hooks.record(name);
        return true;
    };
    if (demo_build_shell() != 1) return "the shell was not built";
    if (!step("menu")) return "the display did not settle after the menu";
    for (int row = 0; row < DEMO_MENU_ROWS; row++) {
        if (demo_open_page(&demo_menu[row].page, 1) != 1) return "a page did not open";
        if (!step(demo_menu[row].title)) return "the display did not settle after a page";
    }

    gui_core_lock(1);
    gui_widget_obj* glass = gui_window_create(0x5000, w / 8, h / 6, w / 2, h / 2, gui_desktop_get(), nullptr, 0);
    // A failed glass leaves label null too, so the one test of label after the unlock covers both
    // creations.
    gui_widget_obj* label = glass != nullptr ? gui_button_create(0x5001, 4, 4, w / 3, 40, glass, nullptr, 0) : nullptr;
    if (label != nullptr) {
        gui_widget_set_text(glass, "Glass");
        gui_widget_set_alpha(glass, 150);
        gui_widget_set_font(label, &gui_font_arial_narrow_italic_22_aa);
        gui_widget_set_text(label, "Anti-aliased");
    }
    gui_core_unlock(1);
    if (label == nullptr) return "no translucent window";
    if (!step("translucent window")) return "the display did not settle after the window";

    gui_core_lock(1);
    gui_widget_set_position(glass, w / 4, h / 3);
    gui_core_unlock(1);
    if (!step("translucent window moved")) return "the display did not settle after the move";

    // Advances the clock by 600 ms in steps of 10 and settles after each; the picture is recorded
    // once, after the loop.
    for (int t = 0; t < 60; t++) {
        harness_clock_advance(10);
        if (!hooks.settle()) return "the display did not settle while timers ran";
    }
    if (!step("timers run")) return "the display did not settle after the timers";

    gui_core_lock(1);
    gui_widget_remove(&glass);
    gui_core_unlock(1);
    if (!step("translucent window removed")) return "the display did not settle after the removal";
    return nullptr;
}
