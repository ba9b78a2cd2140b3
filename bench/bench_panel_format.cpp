// Panel formats: converting 32-bit pixels for a panel's flush, counted and timed.
//
//   bench_panel_format --list                 the cases
//   bench_panel_format --count CASE           one conversion inside bench_panel_measure, after a
//                                             warm-up (callgrind --toggle-collect=bench_panel_measure
//                                             counts it; scripts/bench_panel_ir.sh prints the table)
//   bench_panel_format [benchmark flags]      every case timed against memcpy of the bytes of the
//                                             pixels it converts (x_memcpy = its time / memcpy's)
//
// The source is deterministic noise; every case ends by printing a checksum of what it wrote, so a
// count under callgrind is the count of the same work as the native run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gui.h"
#include "gui_panel_format_kernels.h"

namespace {

struct bench_case {
    const char* name;
    const char* what;
    gui_panel_format format;
    uint32_t layer_width;  // source rows are this many pixels apart
    uint32_t width, height;
    bool portable;         // the portable kernel alone (what a microcontroller runs), not the public function
};

const bench_case cases[] = {
    {"frame-rgb565-swapped", "800 x 480 frame, one run, RGB565 high byte first", GUI_PANEL_RGB565_SWAPPED, 800, 800,
     480, false},
    {"frame-rgb565", "800 x 480 frame, one run, RGB565", GUI_PANEL_RGB565, 800, 800, 480, false},
    {"frame-rgb888", "800 x 480 frame, one run, RGB888", GUI_PANEL_RGB888, 800, 800, 480, false},
    {"frame-rgb666", "800 x 480 frame, one run, RGB666", GUI_PANEL_RGB666, 800, 800, 480, false},
    {"frame-argb8888", "800 x 480 frame, one run, ARGB8888 (a copy)", GUI_PANEL_ARGB8888, 800, 800, 480, false},
    {"band-rgb565-swapped", "320 x 24 band (1/10 of 320 x 240), packed, RGB565 high byte first",
     GUI_PANEL_RGB565_SWAPPED, 320, 320, 24, false},
    {"rect-rgb565-swapped", "100 x 40 rectangle of an 800-wide layer, 40 rows, RGB565 high byte first",
     GUI_PANEL_RGB565_SWAPPED, 800, 100, 40, false},
    {"portable-frame-rgb565-swapped", "800 x 480 frame, portable word kernel alone, RGB565 high byte first",
     GUI_PANEL_RGB565_SWAPPED, 800, 800, 480, true},
};

struct buffers {
    const bench_case* c = nullptr;
    std::vector<gui_color> src;
    std::vector<uint8_t> dst;
};
buffers current;

void prepare(const bench_case& c) {
    current.c = &c;
    current.src.resize(size_t{c.layer_width} * c.height);
    uint32_t seed = 12345;
    for (gui_color& p : current.src) {
        seed = seed * 1664525u + 1013904223u;
        p = seed;
    }
    current.dst.assign(size_t{c.width} * c.height * gui_panel_bytes_per_pixel(c.format), 0);
}

void convert() {
    const bench_case& c = *current.c;
    if (c.portable) {
        gui_panel_portable_rgb565_swapped(current.dst.data(), current.src.data(), c.width * c.height);
        return;
    }
    gui_panel_convert_block(c.format, current.dst.data(), c.width, current.src.data(), c.layer_width, c.width,
                            c.height);
}

uint64_t checksum() {  // FNV-1a of what was written
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : current.dst) h = (h ^ b) * 1099511628211ull;
    return h;
}

void BM_convert(benchmark::State& state, const bench_case* c) {
    prepare(*c);
    // The limit: memcpy of the bytes of the pixels converted.
    std::vector<uint8_t> copy(size_t{c->width} * c->height * 4);
    double t_convert = 0, t_memcpy = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        convert();
        benchmark::ClobberMemory();
        const auto t1 = std::chrono::steady_clock::now();
        memcpy(copy.data(), current.src.data(), copy.size());
        benchmark::ClobberMemory();
        const auto t2 = std::chrono::steady_clock::now();
        t_convert += std::chrono::duration<double>(t1 - t0).count();
        t_memcpy += std::chrono::duration<double>(t2 - t1).count();
    }
    const double px = static_cast<double>(state.iterations()) * c->width * c->height;
    state.counters["ns_per_px"] = t_convert * 1e9 / px;
    state.counters["x_memcpy"] = t_convert / t_memcpy;
}

}  // namespace

// The one conversion that callgrind counts. Not inlined, so that its name stays in the program.
extern "C" __attribute__((noinline)) void bench_panel_measure(void) {
    convert();
    asm volatile("" ::: "memory");
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--list") {
        for (const bench_case& c : cases) printf("%s\n", c.name);
        return 0;
    }
    if (argc >= 2 && std::string(argv[1]) == "--header") {
        printf("| case | pixels | instructions | per pixel |\n|---|---|---|---|\n");
        return 0;
    }
    if (argc >= 4 && std::string(argv[1]) == "--row") {  // --row CASE INSTRUCTIONS: one line of the table
        for (const bench_case& c : cases) {
            if (std::string(argv[2]) != c.name) continue;
            const double px = static_cast<double>(c.width) * c.height, ir = strtod(argv[3], nullptr);
            printf("| %s | %.0f | %.0f | %.3f |\n", c.what, px, ir, ir / px);
            return 0;
        }
        return 1;
    }
    if (argc >= 3 && std::string(argv[1]) == "--count") {
        for (const bench_case& c : cases) {
            if (std::string(argv[2]) != c.name) continue;
            prepare(c);
            convert();  // warm-up: the pages are touched and the CPU's features looked up
            bench_panel_measure();
            printf("%016" PRIx64 "\n", checksum());
            return 0;
        }
        fprintf(stderr, "no case \"%s\"\n", argv[2]);
        return 1;
    }
    for (const bench_case& c : cases) benchmark::RegisterBenchmark(c.name, BM_convert, &c);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
