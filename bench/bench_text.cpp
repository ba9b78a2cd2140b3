// gui_draw_text on a paragraph, in glyphs per second.
//
//   BM_text_paragraph/<font>/<route>   a 540-character paragraph word-wrapped in a 780 x 460 box:
//       font  0 = "Arial Bold" 18 (2 bits per pixel), 1 = "Calibri Bold" 8 (1 bit per pixel)
//       route 0 = per pixel (gui_draw_pixel / gui_draw_get_pixel for every pixel)
//             1 = direct (each glyph clipped once, driver pixel callbacks called directly)
//             2 = the driver's draw_char_alpha (the headless test version) with cached alpha maps
//   BM_memset_text_box   memset of the box's bytes, the same run's reference for writing memory
//
// Counters: glyphs/s (items), pixels written per paragraph (headless driver counter), and the
// paragraph time as a multiple of the memset of its box.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

#include "gui.h"
#include "gui_core.h"
#include "gui_headless.h"
#include "gui_text_internal.h"
#include "headless_display.h"

namespace {

constexpr gui_dim box_x = 10, box_y = 10, box_w = 780, box_h = 460;

const char* paragraph_text() {
    static const std::string text = [] {
        std::string s;
        while (s.size() < 540)
            s += "The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs. ";
        return s.substr(0, 540);
    }();
    return text.c_str();
}

// The headless display without the rest of the library: layer 0 drawn and shown.
void set_up_display(bool alpha) {
    gui_headless_reset_settings();
    gui_headless.optional = alpha ? GUI_HEADLESS_OPT_CHAR_ALPHA : 0;
    headless_display_install(0);
}

double memset_box_seconds() {
    uint32_t* frame = static_cast<uint32_t*>(gui_core.lcd.layers[1].data);
    const auto t0 = std::chrono::steady_clock::now();
    constexpr int reps = 50;
    for (int i = 0; i < reps; i++) {
        for (int y = box_y; y < box_y + box_h; y++) memset(frame + y * 800 + box_x, i, box_w * 4);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

void BM_text_paragraph(benchmark::State& state) {
    const gui_font* font = state.range(0) == 0 ? &gui_font_arial_bold_18 : &gui_font_calibri_bold_8;
    const int route = static_cast<int>(state.range(1));
    set_up_display(route == 2);
    gui_text_set_paint_route(route == 0 ? GUI_TEXT_PAINT_PIXEL : GUI_TEXT_PAINT_DIRECT);
    const gui_display disp{0, 0, 800, 480};
    const char* text = paragraph_text();
    const uint32_t glyphs = gui_string_length(text);

    gui_text_params p;
    gui_draw_text_init(&p);
    p.x = box_x, p.y = box_y, p.width = box_w, p.height = box_h;
    p.flags = GUI_TEXT_FLAG_MULTILINE;
    p.color1_width = box_w;
    p.color1 = 0xFF000000;
    gui_draw_text(&disp, font, text, &p);  // warm the alpha cache
    gui_headless_reset_counters();
    gui_draw_text(&disp, font, text, &p);
    const double pixels = static_cast<double>(gui_headless_count.pixels_written);

    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        gui_draw_text(&disp, font, text, &p);
        benchmark::ClobberMemory();
    }
    const double per_paragraph =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / state.iterations();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * glyphs);
    state.counters["px_per_paragraph"] = pixels;
    state.counters["x_memset_box"] = per_paragraph / memset_box_seconds();
    gui_text_set_paint_route(GUI_TEXT_PAINT_DIRECT);
}
BENCHMARK(BM_text_paragraph)->ArgsProduct({{0, 1}, {0, 1, 2}})->ArgNames({"font", "route"});

void BM_memset_text_box(benchmark::State& state) {
    set_up_display(false);
    uint32_t* frame = static_cast<uint32_t*>(gui_core.lcd.layers[1].data);
    int v = 0;
    for (auto _ : state) {
        for (int y = box_y; y < box_y + box_h; y++) memset(frame + y * 800 + box_x, v, box_w * 4);
        benchmark::ClobberMemory();
        v++;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * box_w * box_h * 4);
}
BENCHMARK(BM_memset_text_box);

}  // namespace

BENCHMARK_MAIN();
