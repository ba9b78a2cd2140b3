// An example display driver for an SPI panel that keeps its own picture (ILI9341, ST7789, ILI9488
// and their kin, MIPI DBI type C controllers), in the library's band mode.
//
// The MCU holds no frame: the library draws each changed area band by band into one or two band
// buffers of 32-bit pixels (gui_lcd.h, GUI_LCD_MODE_BANDS). Each finished band is handed over as
// GUI_LCD_CMD_SET_ACTIVE_LAYER with the band's rectangle; the driver then
//   1. sets the panel's address window to the rectangle: column address set (0x2A) and page
//      address set (0x2B), each with the first and last position, high byte first;
//   2. begins a memory write (0x2C);
//   3. converts the band in its own buffer to the panel's pixel format (gui_panel_format.h);
//   4. starts the DMA with the converted bytes (in parts of at most dma_max_bytes, each next one
//      started from the DMA-complete interrupt);
//   5. confirms the band with gui_lcd_confirm_active_layer when the last part is out.
// Until that confirmation the library never writes the buffer, and it hands over no other band,
// so the bus is the DMA's alone while it sends.
//
// Use: fill a spi_panel_config, spi_panel_set_config(&config), then gui_init(); the board supplies
// the bus (spi_panel_bus.h) and calls spi_panel_dma_complete from its DMA-complete interrupt
// (spi_panel_board.cpp shows a board). The driver takes the place of the bare-metal port's display
// driver (gui_baremetal_lcd.cpp); the rest of that port, the OS layer, is used as it is.
#pragma once

#include <cstdint>

#include "gui_lcd.h"
#include "gui_mem.h"
#include "gui_panel_format.h"

inline constexpr uint32_t SPI_PANEL_MAX_BANDS = 2;

struct spi_panel_config {
    gui_dim width, height;      // pixels, in the orientation madctl selects
    // GUI_PANEL_RGB565_SWAPPED: 16 bits a pixel, high byte first (pixel format 0x55), what ILI9341
    // and ST7789 take over SPI; GUI_PANEL_RGB666: 3 bytes a pixel (0x66), ILI9488's 18-bit SPI form.
    gui_panel_format format;
    uint8_t madctl;             // memory access control (0x36): orientation, RGB or BGR order
    uint16_t band_rows;         // rows of the display's width each band buffer holds (at least 1)
    uint32_t band_count;        // 1, or 2 to draw the next band while one is sent
    uint32_t* bands[SPI_PANEL_MAX_BANDS];  // width x band_rows pixels each, 4-byte aligned
    const gui_mem_region* heap;            // the library heap's regions, increasing addresses
    uint32_t heap_count;
    uint32_t dma_max_bytes;     // longest transfer the DMA takes at once (65,535 on many MCUs); 0: any
};

// Keeps the pointer (the record must outlive the library). 0 when the record cannot describe a
// panel: a size that is not positive, a format other than the two above, no rows, no buffers or
// more than two, a missing or misaligned buffer. GUI_LCD_CMD_INIT then reports a display without
// layers, and gui_init refuses to start.
uint8_t spi_panel_set_config(const spi_panel_config* config);

// The board's DMA-complete interrupt calls this: it starts the band's next part, or confirms the
// band when it was the last. Safe to call from inside spi_panel_bus_dma_start.
void spi_panel_dma_complete(void);

// 1 while a band is being sent.
uint8_t spi_panel_busy(void);
