// The instruction-counted scenes (scenes.h) as one program. scripts/bench_ir.sh runs it.
//
//   bench_scenes --list                 scene names, one per line
//   bench_scenes --once NAME            set-up, then exactly one refresh inside bench_scene_measure
//                                       (callgrind --toggle-collect=bench_scene_measure counts it);
//                                       prints "checksum pixels": the shown frame's checksum and the
//                                       pixels the driver's callbacks wrote in that refresh
//   bench_scenes --time NAME [IR]       the refresh timed again and again, alternating with memset of
//                                       the whole frame (1,536,000 bytes); prints one table row of
//                                       docs/PERFORMANCE.md, with IR instructions per refresh if given
//   bench_scenes --header               the table's header
//   bench_scenes --png NAME PATH        the frame after one refresh, as a PNG
//
// Before the mode, --size WxH runs on another display and --band ROWS in band mode with one band
// buffer of ROWS display rows (the checksum is then the panel's, and --png is refused):
//
//   bench_scenes --band 48 --once demo-listview
//
// Each run handles one scene: the library starts once per process.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui_core.h"
#include "gui_headless.h"
#include "scenes_headless.h"

namespace {

const scenes::scene* current;

std::string grouped(uint64_t v) {
    const std::string digits = std::to_string(v);
    std::string s;
    for (size_t i = 0; i < digits.size(); i++) {
        if (i > 0 && (digits.size() - i) % 3 == 0) s += ',';
        s += digits[i];
    }
    return s;
}

std::string per_unit(double v) {
    char buf[64];
    if (v >= 100) return grouped(static_cast<uint64_t>(v + 0.5));
    snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int usage() {
    fprintf(stderr,
            "usage: bench_scenes [--size WxH] [--band ROWS] --list | --header | --once NAME | --time NAME "
            "[INSTRUCTIONS] | --png NAME PATH\n");
    return 2;
}

// The display options before the mode; false for a bad value. argi moves past them.
bool display_options(int argc, char** argv, int* argi, scenes::display_setup* d) {
    while (*argi + 1 < argc) {
        const std::string opt = argv[*argi];
        char* end = nullptr;
        if (opt == "--band") {
            const long rows = strtol(argv[*argi + 1], &end, 10);
            if (*end != '\0' || rows < 1 || rows > GUI_LCD_MAX_SIZE) return false;
            d->band_rows = static_cast<uint16_t>(rows);
        } else if (opt == "--size") {
            const long w = strtol(argv[*argi + 1], &end, 10);
            if (*end != 'x') return false;
            const long h = strtol(end + 1, &end, 10);
            if (*end != '\0' || w < 1 || h < 1 || w > GUI_LCD_MAX_SIZE || h > GUI_LCD_MAX_SIZE) return false;
            d->width = static_cast<gui_dim>(w);
            d->height = static_cast<gui_dim>(h);
        } else {
            return true;
        }
        *argi += 2;
    }
    return true;
}

const scenes::scene* started(const char* name) {
    const scenes::scene* s = scenes::find(name);
    if (s == nullptr) {
        fprintf(stderr, "no scene \"%s\"\n", name);
        return nullptr;
    }
    if (!scenes::start(*s)) {
        fprintf(stderr, "the library did not start\n");
        return nullptr;
    }
    return s;
}

}  // namespace

// The one refresh that callgrind counts: collection is switched on at its entry and off at its
// exit. Not inlined, so that its name stays in the program.
extern "C" __attribute__((noinline)) void bench_scene_measure(void) {
    current->refresh(current->arg);
    asm volatile("" ::: "memory");
}

int main(int argc, char** argv) {
    int argi = 1;
    scenes::display_setup display;
    if (!display_options(argc, argv, &argi, &display)) return usage();
    scenes::configure(display);
    argc -= argi - 1;
    argv += argi - 1;
    if (argc < 2) return usage();
    const std::string mode = argv[1];
    if (mode == "--list") {
        for (const scenes::scene& s : scenes::all()) printf("%s\n", s.name);
        return 0;
    }
    if (mode == "--header") {
        printf(
            "| scene | instructions per refresh | per unit | driver pixels | us per refresh | x memset | checksum |\n");
        printf("|---|---|---|---|---|---|---|\n");
        return 0;
    }
    if (argc < 3) return usage();
    current = started(argv[2]);
    if (current == nullptr) return 1;

    if (mode == "--once") {
        gui_headless_reset_counters();
        bench_scene_measure();
        printf("%016" PRIx64 " %" PRIu64 "\n", scenes::display_checksum(), gui_headless_count.pixels_written);
        return 0;
    }
    if (mode == "--png") {
        if (gui_core.lcd.mode == GUI_LCD_MODE_BANDS) return usage();
        current->refresh(current->arg);
        return argc > 3 && gui_headless_write_png(gui_core.lcd.active_layer, argv[3]) == 1 ? 0 : 1;
    }
    if (mode != "--time") return usage();

    // The checksum and pixel count of one refresh, then the timing.
    gui_headless_reset_counters();
    current->refresh(current->arg);
    const uint64_t checksum = scenes::display_checksum();
    const uint64_t pixels = gui_headless_count.pixels_written;

    const size_t bytes = size_t(gui_core.lcd.width) * size_t(gui_core.lcd.height) * 4;
    std::vector<uint8_t> frame(bytes);
    std::vector<double> refresh_s, memset_s;
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + std::chrono::milliseconds(600);
    uint8_t fill = 0;
    while (refresh_s.size() < 21 || (clock::now() < until && refresh_s.size() < 20000)) {
        const auto t0 = clock::now();
        current->refresh(current->arg);
        const auto t1 = clock::now();
        memset(frame.data(), fill++, bytes);
        asm volatile("" : : "r"(frame.data()) : "memory");
        const auto t2 = clock::now();
        refresh_s.push_back(std::chrono::duration<double>(t1 - t0).count());
        memset_s.push_back(std::chrono::duration<double>(t2 - t1).count());
    }
    const double r = median(refresh_s), m = median(memset_s);
    std::string ir = "-", unit = "-";
    if (argc > 3) {
        const uint64_t n = strtoull(argv[3], nullptr, 10);
        ir = grouped(n);
        unit = per_unit(static_cast<double>(n) / scenes::unit_count(*current)) + " per " + current->unit;
    }
    printf("| %s | %s | %s | %s | %.1f | %.2f | `%016" PRIx64 "` |\n", current->what, ir.c_str(), unit.c_str(),
           grouped(pixels).c_str(), r * 1e6, r / m, checksum);
    return 0;
}
