// The panel memory of band mode: what the flushes wrote, read back as 0xAARRGGBB.
#include <cstddef>
#include <vector>

#include "gui_headless_panel.h"

namespace {

std::vector<uint8_t> panel;
gui_dim panel_width, panel_height;
gui_panel_format panel_format;
uint8_t panel_bytes;  // per pixel; 0: no panel

// The one place where a flush converts: a run of ARGB8888 pixels into the panel's format.
void write_run(uint8_t* dst, const uint32_t* src, int32_t count) {
    gui_panel_convert(panel_format, dst, src, static_cast<uint32_t>(count));
}

// The panel's pixel widened back to 0xAARRGGBB.
gui_color read_pixel(const uint8_t* p) { return gui_panel_widen(panel_format, p); }

}  // namespace

uint8_t gui_headless_panel_init(gui_dim width, gui_dim height, uint8_t format) {
    gui_headless_panel_release();
    if (!gui_headless_panel_format_known(format)) return 0;
    const uint8_t bytes = static_cast<uint8_t>(gui_panel_bytes_per_pixel(static_cast<gui_panel_format>(format)));
    panel.assign(static_cast<size_t>(width) * height * bytes, 0);
    panel_width = width;
    panel_height = height;
    panel_format = static_cast<gui_panel_format>(format);
    panel_bytes = bytes;
    return 1;
}

void gui_headless_panel_release(void) {
    std::vector<uint8_t>().swap(panel);
    panel_width = panel_height = 0;
    panel_bytes = 0;
}

uint8_t gui_headless_panel_present(void) { return panel_bytes != 0; }

uint8_t gui_headless_panel_format_known(uint8_t format) {
    return gui_panel_bytes_per_pixel(static_cast<gui_panel_format>(format)) != 0;
}

const uint8_t* gui_headless_panel_memory(void) { return panel_bytes != 0 ? panel.data() : nullptr; }

void gui_headless_panel_flush(const gui_layer* band) {
    if (panel_bytes == 0 || band->data == nullptr) return;
    // The band lies inside the display; the clip only keeps a bad one from writing elsewhere.
    const int32_t x1 = band->x_offset < 0 ? 0 : band->x_offset;
    const int32_t x2 = band->x_offset + band->width > panel_width ? panel_width : band->x_offset + band->width;
    if (x2 <= x1) return;
    const uint32_t* rows = static_cast<const uint32_t*>(band->data);
    for (int32_t r = 0; r < band->height; r++) {
        const int32_t y = band->y_offset + r;
        if (y < 0 || y >= panel_height) continue;
        uint8_t* dst = panel.data() + (static_cast<size_t>(y) * panel_width + x1) * panel_bytes;
        write_run(dst, rows + static_cast<size_t>(r) * band->width + (x1 - band->x_offset), x2 - x1);
    }
}

uint64_t gui_headless_band_checksum(const gui_layer* band) {
    if (band->data == nullptr || band->width <= 0 || band->height <= 0) return 0;
    const uint32_t* p = static_cast<const uint32_t*>(band->data);
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a over the words
    for (size_t i = 0, n = static_cast<size_t>(band->width) * band->height; i < n; i++) {
        h = (h ^ p[i]) * 0x100000001b3ull;
    }
    return h;
}

gui_color gui_headless_panel_read(gui_dim x, gui_dim y) {
    if (panel_bytes == 0 || x < 0 || y < 0 || x >= panel_width || y >= panel_height) return 0;
    return read_pixel(panel.data() + (static_cast<size_t>(y) * panel_width + x) * panel_bytes);
}
