// The panel scenario's board (panel_board.h): the panel controller's picture memory and window,
// the band buffer or frames, the library's heap, and the flush.
#include "panel_board.h"

#include "gui.h"

namespace {

// What the controller receives: a window (first and last column and row, as its address
// commands take them) and then pixels, each written at the cursor, which runs along the window's
// row and on to the next row, back to the window's start after its last pixel.
struct panel_controller {
    uint16_t* memory;  // PANEL_WIDTH x PANEL_HEIGHT RGB565 values, the little-endian 16-bit value
    gui_dim x_first, x_last, y_first, y_last;
    gui_dim x, y;

    void window(gui_dim x1, gui_dim y1, gui_dim x2, gui_dim y2) {
        x_first = x = x1;
        x_last = x2;
        y_first = y = y1;
        y_last = y2;
    }

    void write(const uint16_t* pixels, uint32_t count) {
        for (uint32_t i = 0; i < count; i++) {
            memory[static_cast<int32_t>(y) * PANEL_WIDTH + x] = pixels[i];
            if (x++ == x_last) {
                x = x_first;
                y = y == y_last ? y_first : static_cast<gui_dim>(y + 1);
            }
        }
    }
};

// The panel's own memory (in the board's PSRAM on the target: it is not the MCU's RAM).
__attribute__((section(".bss.gui_panel"))) alignas(4) uint16_t panel_memory[PANEL_WIDTH * PANEL_HEIGHT];
panel_controller panel = {panel_memory, 0, 0, 0, 0, 0, 0};

#if PANEL_FULL_FRAME
__attribute__((section(".bss.gui_frames"))) alignas(8) uint32_t frames[2][PANEL_WIDTH * PANEL_HEIGHT];
__attribute__((section(".bss.gui_heap"))) alignas(8) uint8_t heap[PANEL_HEAP_SIZE];
uint16_t row[PANEL_WIDTH];  // one converted row of the changed area
#else
// The MCU's RAM: the band buffer and the library's heap, apart from .bss so that they are counted
// on their own.
__attribute__((section(".bss.gui_band"))) alignas(8) uint32_t band_buffer[PANEL_BAND_BYTES / 4];
__attribute__((section(".bss.gui_sram_heap"))) alignas(8) uint8_t heap[PANEL_HEAP_SIZE];
#endif

const gui_mem_region heap_regions[] = {{heap, sizeof heap}};
uint64_t (*board_cycles)(void);
uint64_t flush_cycles;  // spent in flush

void flush(const gui_layer* layer) {
    const uint64_t c0 = board_cycles != nullptr ? board_cycles() : 0;
    const gui_dim x1 = layer->x1 < 0 ? 0 : layer->x1, y1 = layer->y1 < 0 ? 0 : layer->y1;
    const gui_dim x2 = layer->x2 > PANEL_WIDTH ? PANEL_WIDTH : layer->x2;
    const gui_dim y2 = layer->y2 > PANEL_HEIGHT ? PANEL_HEIGHT : layer->y2;
    if (x2 > x1 && y2 > y1) {
        const uint32_t w = static_cast<uint32_t>(x2 - x1);
#if PANEL_FULL_FRAME
        // The changed area of the full frame, row by row.
        panel.window(x1, y1, static_cast<gui_dim>(x2 - 1), static_cast<gui_dim>(y2 - 1));
        const auto* frame = static_cast<const gui_color*>(layer->data);
        for (gui_dim y = y1; y < y2; y++) {
            gui_panel_to_rgb565(row, frame + static_cast<int32_t>(y) * layer->width + x1, w);
            panel.write(row, w);
        }
#else
        // The band is the whole rectangle, packed: converted in place, then sent as one block.
        const uint32_t h = static_cast<uint32_t>(y2 - y1);
        auto* pixels = static_cast<gui_color*>(layer->data);
        gui_panel_to_rgb565(pixels, pixels, w * h);
        panel.window(x1, y1, static_cast<gui_dim>(x2 - 1), static_cast<gui_dim>(y2 - 1));
        panel.write(reinterpret_cast<const uint16_t*>(pixels), w * h);
#endif
    }
    if (board_cycles != nullptr) flush_cycles += board_cycles() - c0;
}

gui_baremetal_display display = {
    PANEL_WIDTH, PANEL_HEIGHT,
#if PANEL_FULL_FRAME
    2, {frames[0], frames[1]},
#else
    1, {band_buffer, nullptr},
#endif
    heap_regions, 1, flush, 0,
#if PANEL_FULL_FRAME
    0,
#else
    PANEL_BAND_ROWS,
#endif
};

// FNV-1a over the panel's 16-bit values in row order.
uint32_t panel_hash(void) {
    uint32_t h = 2166136261u;
    for (uint32_t i = 0; i < uint32_t{PANEL_WIDTH} * PANEL_HEIGHT; i++) h = (h ^ panel_memory[i]) * 16777619u;
    return h;
}

gui_color panel_pixel(gui_dim x, gui_dim y) {
    if (x < 0 || y < 0 || x >= PANEL_WIDTH || y >= PANEL_HEIGHT) return 0;
    return gui_panel_widen(GUI_PANEL_RGB565, &panel_memory[static_cast<int32_t>(y) * PANEL_WIDTH + x]);
}

gui_color panel_color(gui_color drawn) {
    uint16_t v = 0;
    gui_panel_to_rgb565(&v, &drawn, 1);
    return gui_panel_widen(GUI_PANEL_RGB565, &v);
}

uint64_t panel_flush_cycles(void) {
    return flush_cycles;
}

}  // namespace

scenario_board panel_board(uint64_t (*cycles)(void), uint32_t instructions_per_cycle) {
    board_cycles = cycles;
    return {&display, cycles, instructions_per_cycle, panel_hash, panel_pixel, panel_color,
            cycles != nullptr ? panel_flush_cycles : nullptr};
}
