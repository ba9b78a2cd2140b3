// Full redraw of each demonstration page on the headless display, timed against memset of the
// whole frame buffer in the same run.
//
//   BM_demo_page_full_redraw/<row>   the menu and one page open; the desktop invalidated, one pass
//
// Counters: pixels written per frame (counting driver) and x_memset = frame time / time of
// memset over the display's 1,536,000 bytes. Timer-driven pages (progress bar animation, slider
// knob) are measured at rest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "counting_driver.h"
#include "demo.h"
#include "gui.h"
#include "gui_core.h"
#include "harness_sys.h"

namespace {

// The headless callbacks alone, for the timed frames, and wrapped by the counting driver, for
// one counted frame after them: counting every pixel costs more than drawing it.
gui_lcd_driver plain_driver, counting_driver;

// The library starts once per process; pages are opened and closed per benchmark.
void start_once() {
    static const bool started = [] {
        gui_init();
        demo_build_shell();
        gui_process();
        gui_process();
        plain_driver = gui_core.lcd.driver;
        counting_driver_install();
        counting_driver = gui_core.lcd.driver;
        gui_core.lcd.driver = plain_driver;
        return true;
    }();
    (void)started;
}

void BM_demo_page_full_redraw(benchmark::State& state) {
    start_once();
    const demo_menu_row& row = demo_menu[state.range(0)];
    demo_open_page(&row.page, 1);
    for (int i = 0; i < 3; i++) gui_process();  // deletion of the previous page, both layers drawn

    const size_t bytes = static_cast<size_t>(gui_core.lcd.width) * gui_core.lcd.height * gui_core.lcd.pixel_size;
    std::vector<uint8_t> screen(bytes);
    std::chrono::duration<double> frame_time{}, memset_time{};
    uint8_t fill = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        gui_widget_invalidate(gui_desktop_get());
        gui_process();
        const auto t1 = std::chrono::steady_clock::now();
        std::memset(screen.data(), fill++, bytes);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
        const auto t2 = std::chrono::steady_clock::now();
        frame_time += t1 - t0;
        memset_time += t2 - t1;
    }
    // One more frame, counted.
    gui_core.lcd.driver = counting_driver;
    counting_driver_reset();
    gui_widget_invalidate(gui_desktop_get());
    gui_process();
    gui_core.lcd.driver = plain_driver;

    state.SetLabel(row.title);
    state.counters["px_per_frame"] = static_cast<double>(counting_stats.drawn);
    state.counters["x_memset"] = frame_time.count() / memset_time.count();
    state.counters["us_per_frame"] = frame_time.count() * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_demo_page_full_redraw)->DenseRange(0, DEMO_MENU_ROWS - 1);

}  // namespace

BENCHMARK_MAIN();
