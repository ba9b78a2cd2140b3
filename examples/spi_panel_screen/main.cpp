// SPI panel: the band-mode driver of ../spi_panel on a pretend board. Its bus plays the panel
// controller: the address window (0x2A, 0x2B) and the memory write (0x2C) place the pixels,
// RGB565 high byte first, in the panel's own memory, and its "DMA" sends at once. The library
// draws a window in bands of 24 rows; the program waits until the panel shows it and writes the
// panel's picture as a PNG.
//
//   spi_panel_screen OUT.png
#include <atomic>
#include <vector>

#include "gui.h"
#include "gui_headless.h"
#include "spi_panel.h"
#include "spi_panel_bus.h"

constexpr gui_dim W = 320, H = 240;
constexpr uint16_t ROWS = 24;  // each band buffer: 320 x 24 pixels, 30,720 bytes
alignas(4) static uint32_t band_buffers[2][W * ROWS];
alignas(8) static uint8_t heap[64 * 1024];
static const gui_mem_region regions[] = {{heap, sizeof heap}};
static const spi_panel_config config = {
    W, H, GUI_PANEL_RGB565_SWAPPED, 0x28, ROWS, 2, {band_buffers[0], band_buffers[1]}, regions, 1, 4096};

// ---- The panel's side of the bus ----------------------------------------------------------------
static uint8_t panel[W * H * 2];    // its memory, two bytes a pixel
static int window[4], cursor;       // columns, pages (first, last); next byte
static std::atomic<int> writes{0};  // memory writes received

void spi_panel_bus_command(uint8_t command, const uint8_t* p, uint32_t count) {
    if ((command == 0x2A || command == 0x2B) && count == 4) {
        window[command == 0x2A ? 0 : 2] = p[0] << 8 | p[1];
        window[command == 0x2A ? 1 : 3] = p[2] << 8 | p[3];
    }
    if (command == 0x2C) cursor = 0, writes++;
}

void spi_panel_bus_dma_start(const uint8_t* data, uint32_t bytes) {
    const int columns = window[1] - window[0] + 1;
    for (uint32_t i = 0; i < bytes; i++, cursor++) {
        const int x = window[0] + cursor / 2 % columns, y = window[2] + cursor / 2 / columns;
        if (x < W && y <= window[3] && y < H) panel[(y * W + x) * 2 + cursor % 2] = data[i];
    }
    spi_panel_dma_complete();  // the bytes are out: the band is the library's again
}

void spi_panel_bus_delay_ms(uint32_t) {
}

// The panel's pixel at (x, y) as 0xAARRGGBB.
static gui_color shown(int x, int y) {
    return gui_panel_widen(GUI_PANEL_RGB565_SWAPPED, panel + (y * W + x) * 2);
}

int main(int argc, char** argv) {
    if (argc != 2 || !spi_panel_set_config(&config) || gui_init() != 0) return 2;
    gui_core_lock(1);
    gui_widget_set_default_font(&gui_font_arial_bold_18);
    gui_widget_obj* win = gui_window_create(1, 20, 16, 280, 208, nullptr, nullptr, 0);
    gui_widget_set_text(win, "SPI panel");
    gui_widget_obj* button = gui_button_create(2, 16, 16, 180, 40, win, nullptr, 0);
    gui_widget_set_text(button, "Band by band");
    gui_widget_obj* bar = gui_progbar_create(3, 16, 120, 240, 30, win, nullptr, 0);
    gui_progbar_set_value(bar, 60);
    gui_core_unlock(1);

    // Waits, 20 ms at a time (2 s at most), until the bottom of the bar is on the panel and no
    // memory write has come for one more period.
    int last = -1, ok = 0;
    for (int i = 0; i < 100 && !ok; i++) {
        gui_delay(20);
        gui_core_lock(1);  // no pass is drawing meanwhile
        ok = writes == last && shown(20 + 2 + 16 + 2, 16 + 30 + 120 + 27) != shown(W - 1, H - 1);
        last = writes;
        gui_core_unlock(1);
    }
    std::vector<gui_color> picture(W * H);
    gui_panel_widen_run(GUI_PANEL_RGB565_SWAPPED, picture.data(), panel, W * H);
    gui_layer layer{};
    layer.data = picture.data();
    layer.width = W;
    layer.height = H;
    return ok && gui_headless_write_png(&layer, argv[1]) ? 0 : 1;
}
