// The demonstration in band mode: a full redraw of each page through band buffers of 1/10 of the
// screen, and what it takes in drawing RAM. The display is chosen by the environment, since the
// library starts once per process:
//
//   GUI_BENCH_SIZE=320x240 (default 800x480)  GUI_BENCH_BAND_ROWS=<rows> (default 1/10 of the
//   height; 0: full frames, for comparison)  GUI_BENCH_BAND_BUFFERS=1|2 (default 1)
//
//   BM_band_page_full_redraw/<row>   the menu and one page open; the desktop invalidated, one pass
//
// Counters: bands and pixels flushed per frame, pixels rendered per frame, the band buffers'
// bytes, the largest temporary layer of the frame (translucent widgets) and their sum, the
// drawing RAM; x_memset = frame time / time of memset over one full 32-bit frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "demo.h"
#include "gui.h"
#include "gui_core.h"
#include "gui_headless.h"
#include "harness_sys.h"

namespace {

uint64_t largest_temp_layer;  // bytes of the largest temporary layer blended since the last reset

// The blend of a translucent widget, as the headless test callback does it (exact arithmetic),
// noting the size of the temporary layer it is handed.
void measuring_blend(gui_lcd*, gui_layer* temp, void* dst, const void* src, uint8_t alpha, uint8_t, gui_dim width,
                     gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    const uint64_t bytes = uint64_t{4} * static_cast<uint64_t>(temp->width) * static_cast<uint64_t>(temp->height);
    if (bytes > largest_temp_layer) largest_temp_layer = bytes;
    const double a = alpha / 255.0f;
    auto* d = static_cast<uint32_t*>(dst);
    auto* s = static_cast<const uint32_t*>(src);
    for (gui_dim r = 0; r < height; r++, d += width + dst_offline, s += width + src_offline) {
        for (gui_dim c = 0; c < width; c++) {
            uint32_t out = 0xFF000000u;
            for (int shift = 16; shift >= 0; shift -= 8)
                out |= static_cast<uint32_t>(((s[c] >> shift) & 0xFF) * a + ((d[c] >> shift) & 0xFF) * (1.0 - a)) << shift;
            d[c] = out;
        }
    }
}

long env_number(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::strtol(v, nullptr, 10) : fallback;
}

void start_once() {
    static const bool started = [] {
        gui_dim w = 800, h = 480;
        if (const char* size = std::getenv("GUI_BENCH_SIZE")) {
            char* end = nullptr;
            w = static_cast<gui_dim>(std::strtol(size, &end, 10));
            if (end != nullptr && *end == 'x') h = static_cast<gui_dim>(std::strtol(end + 1, nullptr, 10));
        }
        gui_headless.width = w;
        gui_headless.height = h;
        gui_headless.band_rows = static_cast<uint16_t>(env_number("GUI_BENCH_BAND_ROWS", h / 10));
        gui_headless.band_layers = static_cast<uint8_t>(env_number("GUI_BENCH_BAND_BUFFERS", 1));
        gui_headless.override.blend = measuring_blend;
        if (gui_init() != 0) std::abort();
        demo_build_shell();
        for (int i = 0; i < 3; i++) gui_process();
        return true;
    }();
    (void)started;
}

void BM_band_page_full_redraw(benchmark::State& state) {
    start_once();
    const demo_menu_row& row = demo_menu[state.range(0)];
    demo_open_page(&row.page, 1);
    for (int i = 0; i < 3; i++) gui_process();  // deletion of the previous page, the page drawn

    const gui_lcd& lcd = gui_core.lcd;
    const size_t frame_bytes = static_cast<size_t>(lcd.width) * lcd.height * 4;
    std::vector<uint8_t> screen(frame_bytes);
    std::chrono::duration<double> frame_time{}, memset_time{};
    uint8_t fill = 0;
    largest_temp_layer = 0;
    for (auto _ : state) {
        gui_headless_reset_counters();
        const auto t0 = std::chrono::steady_clock::now();
        gui_widget_invalidate(gui_desktop_get());
        gui_process();
        const auto t1 = std::chrono::steady_clock::now();
        std::memset(screen.data(), fill++, frame_bytes);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
        const auto t2 = std::chrono::steady_clock::now();
        frame_time += t1 - t0;
        memset_time += t2 - t1;
    }
    // What the driver described (the layers' sizes are now those of the last band drawn).
    const uint64_t rows = gui_headless.band_rows < lcd.height ? gui_headless.band_rows : lcd.height;
    const uint64_t buffer_bytes = lcd.mode == GUI_LCD_MODE_BANDS ? uint64_t{4} * lcd.width * rows * lcd.layer_count
                                                                 : uint64_t{frame_bytes} * lcd.layer_count;
    state.SetLabel(row.title);
    state.counters["bands"] = gui_headless_count.bands_flushed;
    state.counters["px_flushed"] = static_cast<double>(gui_headless_count.pixels_flushed);
    state.counters["px_rendered"] = static_cast<double>(gui_headless_count.pixels_written);
    state.counters["buffer_bytes"] = static_cast<double>(buffer_bytes);
    state.counters["temp_bytes"] = static_cast<double>(largest_temp_layer);
    state.counters["drawing_ram"] = static_cast<double>(buffer_bytes + largest_temp_layer);
    state.counters["x_memset"] = frame_time.count() / memset_time.count();
    state.counters["us_per_frame"] = frame_time.count() * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_band_page_full_redraw)->DenseRange(0, DEMO_MENU_ROWS - 1);

}  // namespace

BENCHMARK_MAIN();
