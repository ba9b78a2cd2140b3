// The SPI panel driver (spi_panel.h): start-up commands, band buffers described at INIT, drawing
// callbacks on 32-bit band pixels, and the flush of each band through the board's DMA.
#include "spi_panel.h"

#include <atomic>

#include "gui_pixel32.h"
#include "spi_panel_bus.h"

namespace {

// Commands of the MIPI DCS set that these controllers share.
constexpr uint8_t CMD_SOFTWARE_RESET = 0x01;
constexpr uint8_t CMD_SLEEP_OUT = 0x11;
constexpr uint8_t CMD_DISPLAY_ON = 0x29;
constexpr uint8_t CMD_COLUMN_ADDRESS_SET = 0x2A;
constexpr uint8_t CMD_PAGE_ADDRESS_SET = 0x2B;
constexpr uint8_t CMD_MEMORY_WRITE = 0x2C;
constexpr uint8_t CMD_MEMORY_ACCESS_CONTROL = 0x36;
constexpr uint8_t CMD_PIXEL_FORMAT = 0x3A;

const spi_panel_config* board;  // set before gui_init
gui_layer bands[SPI_PANEL_MAX_BANDS];

// The band being sent. The pass sets it before it starts the DMA; from then on only the
// DMA-complete interrupt changes it, until it confirms the band.
struct transfer {
    const uint8_t* next;  // first byte not yet handed to the DMA
    uint32_t left;        // bytes not yet handed to the DMA
    uint8_t band;         // layer num to confirm
};
transfer sending;
std::atomic<uint8_t> busy;

uint32_t* at(gui_layer* layer, gui_dim x, gui_dim y) {
    return static_cast<uint32_t*>(layer->data) + static_cast<int32_t>(y) * layer->width + x;
}

// ---- Drawing: the band buffers are 32-bit pixels in RAM, rows layer->width pixels apart --------
uint8_t panel_is_ready(gui_lcd*) { return 1; }

void panel_set_pixel(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y, gui_color color) { *at(layer, x, y) = color; }

gui_color panel_get_pixel(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y) { return *at(layer, x, y); }

void panel_fill(gui_lcd*, gui_layer*, void* dst, gui_dim width, gui_dim height, gui_dim offline, gui_color color) {
    gui_pixel32_fill(static_cast<uint32_t*>(dst), width, height, width + offline, color);
}

void panel_copy(gui_lcd*, gui_layer*, void* dst, const void* src, gui_dim width, gui_dim height, gui_dim dst_offline,
                gui_dim src_offline) {
    gui_pixel32_copy(static_cast<uint32_t*>(dst), static_cast<const uint32_t*>(src), width, height,
                     width + dst_offline, width + src_offline);
}

void panel_draw_hline(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    gui_pixel32_fill_row(at(layer, x, y), length, color);
}

void panel_draw_vline(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    gui_pixel32_vline(at(layer, x, y), length, layer->width, color);
}

void panel_fill_rect(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                     gui_color color) {
    gui_pixel32_fill(at(layer, x, y), width, height, layer->width, color);
}

// ---- Start-up -------------------------------------------------------------------------------------
// Reset, wake, pixel format and orientation, display on. A controller's own tuning (power,
// gamma, frame rate) comes from its data sheet; send it from the board before gui_init.
uint8_t panel_init(gui_lcd*) {
    if (board == nullptr) return 0;
    const uint8_t pixel_format = board->format == GUI_PANEL_RGB666 ? 0x66 : 0x55;
    spi_panel_bus_command(CMD_SOFTWARE_RESET, nullptr, 0);
    spi_panel_bus_delay_ms(120);
    spi_panel_bus_command(CMD_SLEEP_OUT, nullptr, 0);
    spi_panel_bus_delay_ms(120);
    spi_panel_bus_command(CMD_PIXEL_FORMAT, &pixel_format, 1);
    spi_panel_bus_command(CMD_MEMORY_ACCESS_CONTROL, &board->madctl, 1);
    spi_panel_bus_command(CMD_DISPLAY_ON, nullptr, 0);
    return 1;
}

// ---- The band buffers, described at GUI_LCD_CMD_INIT -----------------------------------------------
void describe_display(gui_lcd* lcd, gui_lcd_driver* driver) {
    *driver = gui_lcd_driver{};
    driver->init = panel_init;
    driver->is_ready = panel_is_ready;
    driver->set_pixel = panel_set_pixel;
    driver->get_pixel = panel_get_pixel;
    driver->fill = panel_fill;
    driver->copy = panel_copy;
    driver->draw_hline = panel_draw_hline;
    driver->draw_vline = panel_draw_vline;
    driver->fill_rect = panel_fill_rect;

    lcd->pixel_size = 4;
    lcd->mode = GUI_LCD_MODE_BANDS;
    lcd->layers = bands;
    lcd->layer_count = 0;  // a display without layers, unless the board's record is usable
    if (board == nullptr || !gui_mem_assign_regions(board->heap, board->heap_count)) return;
    lcd->width = board->width;
    lcd->height = board->height;
    for (uint32_t i = 0; i < board->band_count; i++) {
        bands[i] = gui_layer{};
        bands[i].num = static_cast<uint8_t>(i);
        bands[i].data = board->bands[i];
        bands[i].width = board->width;  // what the buffer holds: the library places each band in it
        bands[i].height = static_cast<gui_dim>(board->band_rows);
    }
    lcd->layer_count = board->band_count;
}

// ---- The flush ----------------------------------------------------------------------------------------
// Hands the DMA the band's next part, at most dma_max_bytes.
void send_next_part() {
    uint32_t bytes = sending.left;
    if (board->dma_max_bytes != 0 && bytes > board->dma_max_bytes) bytes = board->dma_max_bytes;
    const uint8_t* data = sending.next;
    sending.next += bytes;
    sending.left -= bytes;
    spi_panel_bus_dma_start(data, bytes);  // may call spi_panel_dma_complete before it returns
}

void set_window(uint8_t command, gui_dim first, gui_dim last) {
    const uint8_t params[4] = {static_cast<uint8_t>(first >> 8), static_cast<uint8_t>(first & 0xFF),
                               static_cast<uint8_t>(last >> 8), static_cast<uint8_t>(last & 0xFF)};
    spi_panel_bus_command(command, params, 4);
}

// A finished band: its rectangle is x1..x2 by y1..y2 (exclusive ends), its pixels packed in its
// buffer from data on, (x2 - x1) x (y2 - y1) 32-bit words.
void flush(const gui_layer* band) {
    if (band->x2 <= band->x1 || band->y2 <= band->y1) {
        gui_lcd_confirm_active_layer(band->num);  // nothing to send
        return;
    }
    const uint32_t pixels = static_cast<uint32_t>(band->x2 - band->x1) * static_cast<uint32_t>(band->y2 - band->y1);
    set_window(CMD_COLUMN_ADDRESS_SET, band->x1, band->x2 - 1);
    set_window(CMD_PAGE_ADDRESS_SET, band->y1, band->y2 - 1);
    spi_panel_bus_command(CMD_MEMORY_WRITE, nullptr, 0);

    // In place: the converted pixels take the buffer's first pixels * 2 (or 3) bytes. The buffer
    // is the driver's until the confirmation, and the library draws the next band afresh.
    auto* words = static_cast<gui_color*>(band->data);
    if (board->format == GUI_PANEL_RGB666) {
        gui_panel_to_rgb666(words, words, pixels);
    } else {
        gui_panel_to_rgb565_swapped(words, words, pixels);
    }
    sending.next = static_cast<const uint8_t*>(band->data);
    sending.left = pixels * gui_panel_bytes_per_pixel(board->format);
    sending.band = band->num;
    busy.store(1, std::memory_order_release);
    send_next_part();
}

}  // namespace

// ---- The DMA-complete interrupt -----------------------------------------------------------------------
void spi_panel_dma_complete(void) {
    if (!busy.load(std::memory_order_acquire)) return;  // no band is being sent
    if (sending.left > 0) {
        send_next_part();
        return;
    }
    busy.store(0, std::memory_order_release);
    gui_lcd_confirm_active_layer(sending.band);  // the buffer is the library's again
}

uint8_t spi_panel_busy(void) { return busy.load(std::memory_order_acquire); }

uint8_t spi_panel_set_config(const spi_panel_config* config) {
    board = nullptr;
    if (config == nullptr || config->width <= 0 || config->height <= 0 || config->band_rows == 0 ||
        config->band_count == 0 || config->band_count > SPI_PANEL_MAX_BANDS)
        return 0;
    if (config->format != GUI_PANEL_RGB565_SWAPPED && config->format != GUI_PANEL_RGB666) return 0;
    for (uint32_t i = 0; i < config->band_count; i++) {
        const uintptr_t buffer = reinterpret_cast<uintptr_t>(config->bands[i]);
        if (buffer == 0 || buffer % alignof(uint32_t) != 0) return 0;
    }
    board = config;
    return 1;
}

uint8_t gui_lcd_driver_control(gui_lcd* lcd, uint8_t cmd, void* param, uint8_t* result) {
    if (result != nullptr) *result = 0;
    switch (cmd) {
        case GUI_LCD_CMD_INIT:
            describe_display(lcd, param != nullptr ? static_cast<gui_lcd_driver*>(param) : &lcd->driver);
            return 1;
        case GUI_LCD_CMD_SET_ACTIVE_LAYER:
            if (param == nullptr || board == nullptr) return 0;
            flush(static_cast<const gui_layer*>(param));
            return 1;
        default:
            return 0;
    }
}
