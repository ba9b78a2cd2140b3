// Drawing primitives on the headless display (800 x 480 x 4 bytes).
//
//   BM_fill_rect_full_screen  gui_draw_fill_rect over the whole display
//   BM_hline_rows             480 horizontal runs of 800 pixels (the same bytes)
//   BM_vline_columns          800 vertical runs of 480 pixels (the same bytes, column by column)
//   BM_fill_circle/r          a filled circle, one run per row
//   BM_fill_circle_plain/r    the same circle as two runs per quadrant and step, for comparison
//
// The first three time memset of the same bytes in the same run and report x_memset (draw time /
// memset time) and memset_share (memset time / draw time: the fraction of memset's throughput
// reached). The circles report pixels written per circle pixel and driver calls per circle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "gui.h"
#include "gui_core.h"
#include "gui_headless.h"
#include "headless_display.h"
#include "plain_quadrants.h"

namespace {

using clock_type = std::chrono::steady_clock;

const gui_display screen{0, 0, GUI_HEADLESS_WIDTH, GUI_HEADLESS_HEIGHT};
constexpr size_t screen_bytes = size_t{GUI_HEADLESS_WIDTH} * GUI_HEADLESS_HEIGHT * 4;

// The display set up through the driver's control entry, layer 0 drawn into.
gui_layer* setup() {
    static gui_layer* layer = [] {
        gui_sys_init();
        return headless_display_install(0);
    }();
    return layer;
}

double seconds(clock_type::time_point a, clock_type::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Runs draw() and a memset of the whole frame buffer alternately and reports both times.
template <typename Draw>
void against_memset(benchmark::State& state, Draw draw) {
    gui_layer* layer = setup();
    double t_draw = 0, t_memset = 0;
    uint32_t colour = 0xFF102030;
    for (auto _ : state) {
        const auto t0 = clock_type::now();
        draw(colour);
        benchmark::ClobberMemory();
        const auto t1 = clock_type::now();
        std::memset(layer->data, static_cast<int>(colour & 0xFF), screen_bytes);
        benchmark::ClobberMemory();
        const auto t2 = clock_type::now();
        t_draw += seconds(t0, t1);
        t_memset += seconds(t1, t2);
        colour ^= 0x00010101;
    }
    const double px = static_cast<double>(state.iterations()) * GUI_HEADLESS_WIDTH * GUI_HEADLESS_HEIGHT;
    state.counters["ns_per_px"] = t_draw * 1e9 / px;
    state.counters["memset_ns_per_px"] = t_memset * 1e9 / px;
    state.counters["x_memset"] = t_draw / t_memset;
    state.counters["memset_share"] = t_memset / t_draw;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * screen_bytes));
}

void BM_fill_rect_full_screen(benchmark::State& state) {
    against_memset(state, [](gui_color c) {
        gui_draw_fill_rect(&screen, 0, 0, GUI_HEADLESS_WIDTH, GUI_HEADLESS_HEIGHT, c);
    });
}
BENCHMARK(BM_fill_rect_full_screen);

void BM_hline_rows(benchmark::State& state) {
    against_memset(state, [](gui_color c) {
        for (gui_dim y = 0; y < GUI_HEADLESS_HEIGHT; y++) gui_draw_hline(&screen, 0, y, GUI_HEADLESS_WIDTH, c);
    });
}
BENCHMARK(BM_hline_rows);

void BM_vline_columns(benchmark::State& state) {
    against_memset(state, [](gui_color c) {
        for (gui_dim x = 0; x < GUI_HEADLESS_WIDTH; x++) gui_draw_vline(&screen, x, 0, GUI_HEADLESS_HEIGHT, c);
    });
}
BENCHMARK(BM_vline_columns);

// Reports pixels written per distinct circle pixel and driver calls per circle.
template <typename Draw>
void circle(benchmark::State& state, Draw draw) {
    gui_layer* layer = setup();
    std::memset(layer->data, 0, screen_bytes);  // no earlier circle may match the colours counted below
    const gui_dim r = static_cast<gui_dim>(state.range(0));
    gui_headless_reset_counters();
    gui_color colour = 0xFF405060;
    const auto t0 = clock_type::now();
    for (auto _ : state) {
        draw(r, colour);
        benchmark::ClobberMemory();
        colour ^= 0x00010101;
    }
    const double t = seconds(t0, clock_type::now());
    const double n = static_cast<double>(state.iterations());
    // Pixels of one circle: count the box once after the run.
    const uint32_t* p = static_cast<const uint32_t*>(gui_core.lcd.drawing_layer->data);
    uint64_t area = 0;
    for (int y = 240 - r; y < 240 + r; y++)
        for (int x = 400 - r; x < 400 + r; x++) area += p[y * GUI_HEADLESS_WIDTH + x] == (colour ^ 0x00010101);
    state.counters["circle_px"] = static_cast<double>(area);
    state.counters["written_per_px"] = static_cast<double>(gui_headless_count.pixels_written) / n / area;
    state.counters["driver_calls"] = gui_headless_drawing_calls() / n;
    state.counters["ns_per_px"] = t * 1e9 / (n * static_cast<double>(area));
}

void BM_fill_circle(benchmark::State& state) {
    circle(state, [](gui_dim r, gui_color c) { gui_draw_fill_circle(&screen, 400, 240, r, c); });
}
BENCHMARK(BM_fill_circle)->Arg(20)->Arg(200);

// Two runs per quadrant and step, each through gui_draw_hline.
void plain_quadrants(gui_dim x0, gui_dim y0, gui_dim r, uint8_t corners, gui_color c) {
    plain_quadrant_runs(x0, y0, r, corners, [c](int x, int y, int length) {
        gui_draw_hline(&screen, gui_dim(x), gui_dim(y), gui_dim(length), c);
    });
}

void BM_fill_circle_plain(benchmark::State& state) {
    circle(state, [](gui_dim r, gui_color c) {
        plain_quadrants(400, 240, r, GUI_CORNER_TOP_LEFT | GUI_CORNER_TOP_RIGHT, c);
        plain_quadrants(400, 239, r, GUI_CORNER_BOTTOM_LEFT | GUI_CORNER_BOTTOM_RIGHT, c);
    });
}
BENCHMARK(BM_fill_circle_plain)->Arg(20)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
