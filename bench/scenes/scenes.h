// Instruction-counted scenes: a fixed set-up each on an 800 x 480 display with two frame
// buffers and the one refresh each scene measures. bench_scenes.cpp counts
// and times that refresh; tests/demo/scene_checksum_test.cpp pins the checksum of the frame each
// scene shows afterwards, so that no speed-up can change a pixel unnoticed.
//
//   scenes::start(s);        // gui_init, the set-up, settled, the refresh run twice as warm-up
//   s.refresh(s.arg);        // the measured refresh: invalidate, one pass
//   scenes::frame_checksum();
//
// Every scene runs in a process of its own (gui_init once). The warm-up leaves the shown layer
// holding the area of this very refresh, as in a running application that redraws it again.
//
// The scenes need a display of 800 x 480 32-bit pixels with two layers and the library's 4 MiB
// heap, nothing else of a port: the host runs them on the headless display (bench_scenes, the
// checksum test), the Cortex-M4 firmware on the bare-metal port (firmware/scenes_main.cpp).
// On the host, scenes_headless.h also runs them on another display size or in band mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo.h"
#include "gui.h"
#include "gui_core.h"
#include "gui_fonts.h"

namespace scenes {

struct scene {
    const char* name;  // command-line name
    const char* what;  // the table's description
    const char* unit;  // what one refresh's instruction count is divided by
    double units;      // how many of those one refresh has
    void (*set_up)(int arg);
    void (*refresh)(int arg);
    int arg;
};

inline constexpr gui_dim width = 800, height = 480;  // the display the scenes are laid out for
inline constexpr double screen_pixels = double{width} * height;

// What a refresh's instructions are divided by when its unit is "screen pixel": the pixels of
// the display the scene ran on (the host's bench can run the scenes on another size).
inline double unit_count(const scene& s) {
    if (std::string(s.unit) != "screen pixel") return s.units;
    return static_cast<double>(gui_core.lcd.width) * gui_core.lcd.height;
}
inline constexpr gui_color white = 0xFFFFFFFF, black = 0xFF000000;

// ---- The set-ups ------------------------------------------------------------------------------------

inline gui_widget_obj* target;  // what the refresh invalidates

inline void invalidate_and_pass(int) {
    gui_widget_invalidate(target);
    gui_process();
}

// Passes until nothing is left to draw or remove, then one more.
inline void settle() {
    for (int i = 0; i < 50 && (gui_core.flags & (GUI_CORE_FLAG_REDRAW | GUI_CORE_FLAG_REMOVE)); i++) gui_process();
    gui_process();
}

// Full-screen opaque fill: the desktop alone, invalidated.
inline void set_up_fill(int) {
    target = gui_desktop_get();
}

// 1,000 characters of English prose, word-wrapped.
inline const char* english_text() {
    static const std::string text = [] {
        const char* prose =
            "A small screen on a slow controller has to show a great deal: a row of buttons, a slider, "
            "a list of readings and a line of status text. Every pixel of it costs time that the rest of "
            "the firmware would rather spend on its real work, such as reading sensors, driving motors or "
            "talking to the network. When the user touches a button, only that button should be drawn "
            "again, and when a window fades in, the blend should run as fast as the memory allows. Text "
            "is the hardest part, because each letter is a small picture with soft edges that must be "
            "mixed with whatever lies beneath it. ";
        std::string s;
        while (s.size() < 1000) s += prose;
        s.resize(1000);
        return s;
    }();
    return text.c_str();
}

// A kind that paints its box white and the prose in black, "Arial Bold" 18, word-wrapped.
inline uint8_t text_panel_handler(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result*) {
    if (cmd != GUI_CMD_DRAW) return 0;
    gui_draw_fill_rect(param->display, h->abs_x, h->abs_y, h->abs_width, h->abs_height, white);
    gui_text_params p;
    gui_draw_text_init(&p);
    p.x = h->abs_x;
    p.y = h->abs_y;
    p.width = h->abs_width;
    p.height = h->abs_height;
    p.flags = GUI_TEXT_FLAG_MULTILINE;
    p.color1_width = h->abs_width;
    p.color1 = p.color2 = black;
    gui_draw_text(param->display, &gui_font_arial_bold_18, english_text(), &p);
    return 1;
}
inline const gui_widget_type text_panel_type = {
    "TEXT_PANEL", sizeof(gui_widget_obj), 0, text_panel_handler, nullptr, 0};

inline void set_up_text(int) {
    target = gui_widget_create(&text_panel_type, 1, 10, 10, 780, 460, gui_desktop_get(), nullptr, 0);
}

// A 400 x 300 window at alpha 128 with its title over a white desktop; the whole screen redrawn.
inline void set_up_alpha(int) {
    gui_widget_obj* desktop = gui_desktop_get();
    gui_window_set_color(desktop, GUI_WINDOW_COLOR_BG, white);
    gui_widget_obj* w = gui_window_create(2, 200, 90, 400, 300, desktop, nullptr, 0);
    gui_widget_set_font(w, &gui_font_arial_bold_18);
    gui_widget_set_text(w, "Translucent");
    gui_widget_set_alpha(w, 128);
    target = desktop;
}

// A real 100 x 40 button inside a 400 x 300 window, invalidated alone. It has a text but no
// font (nothing sets a default font), so it paints its face and frame.
inline void set_up_button(int) {
    gui_widget_obj* w = gui_window_create(3, 100, 100, 400, 300, gui_desktop_get(), nullptr, 0);
    target = gui_button_create(30, 140, 120, 100, 40, w, nullptr, 0);
    gui_widget_set_text(target, "Press");
}

// The demonstration's shell with one page open; the whole screen redrawn.
inline void set_up_demo(int row) {
    demo_build_shell();
    settle();
    demo_open_page(&demo_menu[row].page, 1);
    target = gui_desktop_get();
}

// ---- The list ---------------------------------------------------------------------------------------

inline const std::vector<scene>& all() {
    static const std::vector<scene> list = [] {
        std::vector<scene> v = {
            {"fill", "full-screen opaque fill (800 x 480)", "pixel", screen_pixels, set_up_fill, invalidate_and_pass,
             0},
            {"text", "1,000 characters, \"Arial Bold\" 18, 780 px box, black on white", "character", 1000, set_up_text,
             invalidate_and_pass, 0},
            {"alpha", "400 x 300 window at alpha 128 over a white desktop, full refresh", "screen pixel", screen_pixels,
             set_up_alpha, invalidate_and_pass, 0},
            {"button", "one 100 x 40 button invalidated inside a window", "pixel", 4000, set_up_button,
             invalidate_and_pass, 0},
        };
        static std::vector<std::string> names, texts;  // stable storage for the page rows
        names.reserve(DEMO_MENU_ROWS);
        texts.reserve(DEMO_MENU_ROWS);
        for (int row = 0; row < DEMO_MENU_ROWS; row++) {
            std::string n = std::string("demo-") + demo_menu[row].title;
            for (char& c : n) c = c == ' ' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            names.push_back(n);
            texts.push_back(std::string("demonstration page \"") + demo_menu[row].title + "\", full redraw");
            v.push_back({names.back().c_str(), texts.back().c_str(), "screen pixel", screen_pixels, set_up_demo,
                         invalidate_and_pass, row});
        }
        return v;
    }();
    return list;
}

inline const scene* find(const std::string& name) {
    for (const scene& s : all())
        if (name == s.name) return &s;
    return nullptr;
}

// ---- Running ----------------------------------------------------------------------------------------

// gui_init, the set-up, settled, and the refresh twice: both layers have been through it and the
// shown one holds its area. 0 when the library did not start.
inline uint8_t start(const scene& s) {
    if (gui_init() != 0) return 0;
    s.set_up(s.arg);
    settle();
    s.refresh(s.arg);
    s.refresh(s.arg);
    return 1;
}

// FNV-1a (64 bits) of width x height pixel words in row order, pixel(i) giving the i-th.
template <class Pixel>
uint64_t checksum_of(uint32_t count, Pixel pixel) {
    uint64_t h = 14695981039346656037ull;
    for (uint32_t i = 0; i < count; i++) {
        const uint32_t v = pixel(i);
        for (int b = 0; b < 32; b += 8) {
            h ^= (v >> b) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// The checksum of the shown layer of a full-frame display. A panel with its own memory (band
// mode) is read through its port instead: scenes_headless.h's display_checksum on the host.
inline uint64_t frame_checksum() {
    const gui_lcd& lcd = gui_core.lcd;
    const uint32_t* p = static_cast<const uint32_t*>(lcd.active_layer->data);
    return checksum_of(uint32_t(lcd.width) * uint32_t(lcd.height), [p](uint32_t i) { return p[i]; });
}

}  // namespace scenes
