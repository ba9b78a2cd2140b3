// An image widget of 200 x 200 32-bit pixels with alpha, redrawn over its parent: the frame's
// time, and (with --once, for scripts/bench_image_ir.sh) exactly one redraw in
// bench_image_redraw for callgrind to count.
//
//   bench_image [--once icon|translucent|opaque]
//
// icon: a disc with a soft edge over transparent corners (most pixels opaque or clear, as in a
// converted icon); translucent: every pixel of alpha 128, colours varying; opaque: alpha 255.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui.h"
#include "harness_sys.h"

namespace {

constexpr int side = 200;

std::vector<uint32_t> make_pixels(const std::string& kind) {
    std::vector<uint32_t> px(side * side);
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            const uint32_t rgb = (x * 255 / side) << 16 | (y * 255 / side) << 8 | ((x + y) & 255);
            uint32_t a = 255;
            if (kind == "translucent") a = 128;
            if (kind == "icon") {
                const int dx = 2 * x + 1 - side, dy = 2 * y + 1 - side, r2 = dx * dx + dy * dy;
                const int outer = (side - 4) * (side - 4), inner = (side - 12) * (side - 12);
                a = r2 >= outer ? 0 : r2 <= inner ? 255 : static_cast<uint32_t>(255 * (outer - r2) / (outer - inner));
            }
            px[y * side + x] = a << 24 | rgb;
        }
    }
    return px;
}

struct scene {
    std::vector<uint32_t> pixels;
    gui_image image{};
    gui_widget_obj* widget = nullptr;
};

scene& the_scene(const std::string& kind) {
    static scene s;
    if (s.widget == nullptr) {
        gui_init();
        gui_widget_obj* parent = gui_window_create(1, 100, 50, 400, 300, gui_desktop_get(), nullptr, 0);
        s.widget = gui_image_create(2, 50, 30, side, side, parent, nullptr, 0);
    }
    s.pixels = make_pixels(kind);
    s.image = gui_image{side, side, 32, s.pixels.data()};
    gui_image_set_source(s.widget, &s.image);
    for (int i = 0; i < 3; i++) gui_process();
    return s;
}

}  // namespace

// One redraw of the image widget: its parent's area beneath it painted again, then the picture
// composited. Not inlined, so that callgrind can count it alone.
__attribute__((noinline)) void bench_image_redraw(gui_widget_obj* w) {
    gui_widget_invalidate(w);
    gui_process();
}

// The same, under another name that the count leaves out.
__attribute__((noinline)) void bench_image_warm_up(gui_widget_obj* w) {
    gui_widget_invalidate(w);
    gui_process();
}

static void BM_image_redraw(benchmark::State& state, const char* kind) {
    scene& s = the_scene(kind);
    for (auto _ : state) bench_image_redraw(s.widget);
    state.counters["px"] = side * side;
}
BENCHMARK_CAPTURE(BM_image_redraw, icon, "icon");
BENCHMARK_CAPTURE(BM_image_redraw, translucent, "translucent");
BENCHMARK_CAPTURE(BM_image_redraw, opaque, "opaque");

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--once") == 0) {
        scene& s = the_scene(argv[2]);
        bench_image_warm_up(s.widget);
        bench_image_redraw(s.widget);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
