// The redraw pass on the headless display with a counting driver.
//
//   BM_redraw_one_button     one button-sized widget invalidated inside a window, one frame each
//   BM_redraw_full_window    a full-screen window with a grid of children, redrawn whole
//   BM_button_press_release  a real 100 x 40 button in a window pressed and released by touch
//   BM_blend_direct / BM_blend_per_pixel   the software blend of a translucent widget's layer
//
// The figures that matter are the pixel counters: pixels written per frame, pixels written
// outside what the frame had to touch, and overdraw beyond one write per opaque widget.
// The blend benchmarks also time memcpy of the same bytes in the same run and report the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "counting_driver.h"
#include "gui.h"
#include "gui_core.h"
#include "gui_dispatch.h"
#include "gui_fonts.h"
#include "harness_sys.h"

namespace {

uint64_t panel_draws;  // DRAW commands received by all panels

// A plain opaque widget that fills its rectangle, as a button face would.
uint8_t panel_handler(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result*) {
    if (cmd != GUI_CMD_DRAW) return 0;
    panel_draws++;
    gui_draw_fill_rect(param->display, h->abs_x, h->abs_y, h->abs_width, h->abs_height, 0xFF808080);
    return 1;
}
const gui_widget_type panel_type = {"PANEL", sizeof(gui_widget_obj), 0, panel_handler, nullptr, 0};

struct scene {
    gui_lcd_driver plain;            // the headless callbacks, without counting
    gui_widget_obj* small_window;    // 400 x 300 with 3 x 3 buttons of 100 x 40
    gui_widget_obj* button;          // the middle one
    gui_widget_obj* real_button;     // a gui_button of 100 x 40 below the grid
    gui_widget_obj* full_window;     // expanded over the desktop, 4 x 4 children
    std::vector<gui_widget_obj*> full_children;
};

scene& the_scene() {
    static scene s = [] {
        scene t{};
        gui_init();
        t.plain = gui_core.lcd.driver;
        t.small_window = gui_window_create(1, 100, 100, 400, 300, gui_desktop_get(), nullptr, 0);
        for (int i = 0; i < 9; i++) {
            gui_widget_obj* b = gui_widget_create(&panel_type, 10 + i, 20 + 120 * (i % 3), 20 + 80 * (i / 3), 100, 40,
                                                  t.small_window, nullptr, 0);
            if (i == 4) t.button = b;
        }
        t.real_button = gui_button_create(30, 140, 220, 100, 40, t.small_window, nullptr, 0);
        gui_widget_set_text(t.real_button, "Press");
        t.full_window = gui_window_create(2, 0, 0, 300, 200, gui_desktop_get(), nullptr, 0);
        gui_widget_set_expanded(t.full_window, 1);
        for (int i = 0; i < 16; i++)
            t.full_children.push_back(gui_widget_create(&panel_type, 20 + i, 10 + 195 * (i % 4), 10 + 108 * (i / 4), 180,
                                                        95, t.full_window, nullptr, 0));
        gui_process();
        gui_process();
        counting_driver_install();
        return t;
    }();
    return s;
}

counting_rect visible_of(const gui_widget_obj* w) {
    return {w->visible_x1, w->visible_y1, w->visible_x2, w->visible_y2};
}

void show_only(gui_widget_obj* shown, gui_widget_obj* hidden) {
    gui_widget_hide(hidden);
    gui_widget_show(shown);
    gui_process();
    gui_process();  // both frame buffers caught up
    counting_driver_reset();
    panel_draws = 0;
}

// Arg 0: the window is the top sibling. Arg 1: a hidden window lies above it; the invalidation
// rule then redraws the parent window under the button too (within the button's rectangle).
void BM_redraw_one_button(benchmark::State& state) {
    scene& s = the_scene();
    gui_widget_set_zindex(s.full_window, state.range(0) ? 1 : -1);
    show_only(s.small_window, s.full_window);
    for (auto _ : state) {
        gui_widget_invalidate(s.button);
        gui_process();
    }
    const double frames = static_cast<double>(state.iterations());
    const counting_rect target = visible_of(s.button);
    state.counters["px_per_frame"] = counting_stats.drawn / frames;
    state.counters["px_outside_button"] = static_cast<double>(counting_driver_writes_outside({target}));
    state.counters["button_area"] = (target.x2 - target.x1) * (target.y2 - target.y1);
    state.counters["copied_per_frame"] = counting_stats.copied / frames;
    state.counters["draws_per_frame"] = panel_draws / frames;
}
BENCHMARK(BM_redraw_one_button)->Arg(0)->Arg(1);

void BM_redraw_full_window(benchmark::State& state) {
    scene& s = the_scene();
    show_only(s.full_window, s.small_window);
    for (auto _ : state) {
        gui_widget_invalidate(s.full_window);
        gui_process();
    }
    const uint64_t frames = state.iterations();
    // Opaque widgets drawn over each pixel: the window (the desktop under it is not invalidated) and
    // the child there.
    const int32_t w = gui_core.lcd.width, h = gui_core.lcd.height;
    std::vector<uint32_t> cover(static_cast<size_t>(w) * h, 1);
    for (gui_widget_obj* c : s.full_children) {
        const counting_rect r = visible_of(c);
        for (int32_t y = r.y1; y < r.y2; y++)
            for (int32_t x = r.x1; x < r.x2; x++) cover[y * w + x]++;
    }
    // The window's own decoration (frame, title bar, buttons) paints over its background.
    const gui_widget_obj* fw = s.full_window;
    const counting_rect inner = {fw->abs_x + fw->padding_left, fw->abs_y + fw->padding_top,
                                 fw->abs_x + fw->abs_width - fw->padding_right,
                                 fw->abs_y + fw->abs_height - fw->padding_bottom};
    uint64_t excess_decoration = 0, excess_elsewhere = 0, short_pixels = 0;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            const uint64_t got = counting_stats.writes[y * w + x], want = cover[y * w + x] * frames;
            if (got < want) short_pixels++;
            if (got > want) (inner.contains(x, y) ? excess_elsewhere : excess_decoration) += got - want;
        }
    state.counters["px_per_frame"] = static_cast<double>(counting_stats.drawn) / frames;
    state.counters["screen_px"] = w * h;
    state.counters["expected_px_per_frame"] = [&] {
        uint64_t n = 0;
        for (uint32_t c : cover) n += c;
        return static_cast<double>(n);
    }();
    state.counters["decoration_overdraw_per_frame"] = static_cast<double>(excess_decoration) / frames;
    state.counters["inner_overdraw"] = static_cast<double>(excess_elsewhere);
    state.counters["pixels_missed"] = static_cast<double>(short_pixels);
}
BENCHMARK(BM_redraw_full_window);

// Press and release of a real button by touch: each press and each release redraws the button
// alone (its look follows the active state), two frames per iteration. The time of the two frames
// is compared with memset of the button's bytes, twice, in the same run.
void BM_button_press_release(benchmark::State& state) {
    scene& s = the_scene();
    gui_widget_set_zindex(s.full_window, -1);
    show_only(s.small_window, s.full_window);
    const gui_widget_obj* b = s.real_button;
    gui_touch_data down{}, up{};
    down.count = 1;
    down.status = 1;
    down.x[0] = static_cast<int16_t>(b->abs_x + b->abs_width / 2);
    down.y[0] = static_cast<int16_t>(b->abs_y + b->abs_height / 2);
    up.x[0] = down.x[0];
    up.y[0] = down.y[0];
    const size_t bytes = static_cast<size_t>(b->abs_width) * b->abs_height * 4;
    std::vector<uint8_t> area(bytes);
    std::chrono::duration<double> frames_time{}, memset_time{};
    uint8_t fill = 0;
    const gui_lcd_driver counting = gui_core.lcd.driver;
    gui_core.lcd.driver = s.plain;  // time the frames, not the counting
    for (auto _ : state) {
        harness_clock_advance(400);  // no double click between iterations
        const auto t0 = std::chrono::steady_clock::now();
        gui_input_touch_add(&down);
        gui_process();
        gui_input_touch_add(&up);
        gui_process();
        const auto t1 = std::chrono::steady_clock::now();
        std::memset(area.data(), fill++, bytes);
        benchmark::ClobberMemory();
        std::memset(area.data(), fill++, bytes);
        benchmark::DoNotOptimize(area.data());
        benchmark::ClobberMemory();
        const auto t2 = std::chrono::steady_clock::now();
        frames_time += t1 - t0;
        memset_time += t2 - t1;
    }
    // One more press and release, counted.
    gui_core.lcd.driver = counting;
    counting_driver_reset();
    harness_clock_advance(400);
    gui_input_touch_add(&down);
    gui_process();
    gui_input_touch_add(&up);
    gui_process();
    const double frames = 2.0 * static_cast<double>(state.iterations());
    const counting_rect target = visible_of(b);
    const double area_px = (target.x2 - target.x1) * (target.y2 - target.y1);
    state.counters["px_per_frame"] = counting_stats.drawn / 2.0;
    state.counters["px_outside_button"] = static_cast<double>(counting_driver_writes_outside({target}));
    state.counters["button_area"] = area_px;
    state.counters["ns_per_invalidated_px"] = std::chrono::duration<double, std::nano>(frames_time).count() / (frames * area_px);
    state.counters["x_memset"] = frames_time.count() / memset_time.count();
}
BENCHMARK(BM_button_press_release);

// ---- Software blend ---------------------------------------------------------------------------------

constexpr gui_dim BLEND_W = 200, BLEND_H = 150;

template <void (*Blend)(gui_layer*, gui_layer*, uint8_t)>
void run_blend(benchmark::State& state) {
    scene& s = the_scene();
    const gui_lcd_driver counting = gui_core.lcd.driver;
    gui_core.lcd.driver = s.plain;  // time the blend, not the counting
    std::vector<uint32_t> src(BLEND_W * BLEND_H, 0xFFFF0000u), dst(BLEND_W * BLEND_H, 0xFFFFFFFFu);
    gui_layer ls{}, ld{};
    ls.data = src.data();
    ld.data = dst.data();
    ls.width = ld.width = BLEND_W;
    ls.height = ld.height = BLEND_H;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Blend(&ld, &ls, 128);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    const auto t1 = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < state.iterations(); i++) {
        std::memcpy(dst.data(), src.data(), dst.size() * 4);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    const auto t2 = std::chrono::steady_clock::now();
    gui_core.lcd.driver = counting;
    const double px = static_cast<double>(state.iterations()) * BLEND_W * BLEND_H;
    state.counters["ns_per_px"] = std::chrono::duration<double, std::nano>(t1 - t0).count() / px;
    state.counters["x_memcpy"] = std::chrono::duration<double>(t1 - t0).count() / std::chrono::duration<double>(t2 - t1).count();
    state.SetItemsProcessed(static_cast<int64_t>(px));
}

void BM_blend_direct(benchmark::State& state) { run_blend<gui_redraw_blend_software>(state); }
void BM_blend_per_pixel(benchmark::State& state) { run_blend<gui_redraw_blend_per_pixel>(state); }
BENCHMARK(BM_blend_direct);
BENCHMARK(BM_blend_per_pixel);

}  // namespace

BENCHMARK_MAIN();
