// Bare-metal port: the OS layer for one thread without an RTOS, and a display driver over frame
// buffers in RAM.
//
// There are no threads: gui_sys_thread_create refuses, so gui_init returns without a
// "gui_thread" and the program's main loop runs the passes itself:
//
//     gui_baremetal_display_set(&board_display);     // frame buffers and heap regions
//     gui_baremetal_systick_start(CORE_HZ, GUI_BAREMETAL_CLOCK_SYSTICK);
//     gui_init();
//     build_screens();                                // under gui_core_lock(1) ... gui_core_unlock(1)
//     for (;;) gui_process();
//
// Waits cannot be ended by another thread, only by an interrupt (a touch controller adding a
// sample, a display confirming a flip). A wait therefore takes what is there at once; when there
// is nothing, it sleeps until an interrupt brings it or its time-out passes, but only while a
// running tick interrupt moves the clock (GUI_BAREMETAL_CLOCK_SYSTICK). Otherwise, and for a wait
// without limit, it returns GUI_SYS_WAIT_TIMEOUT at once: no wait ever blocks forever.
//
// Interrupt handlers may call gui_input_touch_add, gui_input_key_add (one producer per queue),
// gui_lcd_confirm_active_layer and gui_baremetal_clock_tick. They must not take the core lock or
// call any other library function.
#pragma once

#include <cstdint>

#include "gui_config.h"
#include "gui_lcd.h"
#include "gui_mem.h"
#include "gui_sys.h"

// ---- Sizes of the OS layer's static pools ---------------------------------------------------------
// The library makes one message box (the core's, GUI_CONFIG_CORE_MBOX_CAPACITY messages), a semaphore while a gui_delay
// runs, and no mutex of its own; raise these if the application makes its own.
inline constexpr uint32_t GUI_BAREMETAL_MBOXES = 1;
inline constexpr uint32_t GUI_BAREMETAL_MBOX_CAPACITY = gui_config_core_mbox_capacity;  // largest capacity a box may ask for
inline constexpr uint32_t GUI_BAREMETAL_SEMS = 4;
inline constexpr uint32_t GUI_BAREMETAL_MUTEXES = 2;

// ---- Clock ------------------------------------------------------------------------------------------
// Milliseconds counted by the port. A tick interrupt calls gui_baremetal_clock_tick once per ms
// (gui_baremetal_systick_start sets that up on a Cortex-M); a board that counts time elsewhere,
// or a scripted run that wants the same frames on any machine, moves it with advance.
void gui_baremetal_clock_tick(void);            // 1 ms passed; safe in an interrupt handler
void gui_baremetal_clock_advance(uint32_t ms);  // ms passed

// ---- Cortex-M SysTick (gui_baremetal_cortex_m.cpp) ---------------------------------------------------
// SysTick interrupts once per ms of a core_hz clock. In CLOCK_SYSTICK mode each interrupt moves
// the library's clock and waits sleep (WFI) until an interrupt; in CLOCK_SCRIPTED mode SysTick
// only counts cycles, the clock moves by gui_baremetal_clock_advance alone, and waits return at once.
// The port defines SysTick_Handler; the board's vector table names it.
inline constexpr uint8_t GUI_BAREMETAL_CLOCK_SYSTICK = 0;
inline constexpr uint8_t GUI_BAREMETAL_CLOCK_SCRIPTED = 1;
uint8_t gui_baremetal_systick_start(uint32_t core_hz, uint8_t mode);  // 0 when core_hz gives no 24-bit reload
uint64_t gui_baremetal_cycles(void);                                  // SysTick clock cycles since the start

// ---- Display ----------------------------------------------------------------------------------------
// What the board gives the display driver before gui_init. Pixels are 32-bit 0xAARRGGBB words,
// rows width pixels apart, 4-byte aligned. The heap regions are handed to the allocator during
// start-up (gui_mem_assign_regions). Two ways to drive a display:
//
// Full frames (band_rows 0): each frame holds the whole picture, width x height words. show
// points the display at the layer of the flip; its x1..y2 are the area that changed.
//
// Bands (band_rows N), for a panel that keeps its own picture (SPI, 8080): each frame is a band
// buffer of width x N words (N at most the height; more rows than the display has are not used).
// The library draws every changed rectangle band by band into it, and show is the flush: the
// layer's x1..y2 are the band's display rectangle, its data the band's (x2 - x1) x (y2 - y1)
// pixels packed row after row. The board converts them for the panel, in place if it likes, and
// sends them to the panel's window:
//
//     void flush(const gui_layer* band) {
//         const uint32_t w = band->x2 - band->x1, h = band->y2 - band->y1;
//         gui_panel_to_rgb565_swapped(band->data, static_cast<gui_color*>(band->data), w * h);
//         panel_window(band->x1, band->y1, band->x2 - 1, band->y2 - 1);
//         spi_dma_start(band->data, w * h * 2);  // its interrupt: gui_lcd_confirm_active_layer(band->num)
//     }
//
// With confirm_later the buffer stays the board's until it confirms; the library draws nothing
// into it meanwhile (with two buffers it draws the next band into the other one).
inline constexpr uint32_t GUI_BAREMETAL_MAX_LAYERS = 2;

struct gui_baremetal_display {
    gui_dim width, height;
    uint32_t layer_count;  // 1 or 2: full frames (with 2 the library double-buffers) or band buffers
    uint32_t* frames[GUI_BAREMETAL_MAX_LAYERS];
    const gui_mem_region* heap;  // region table, increasing addresses
    uint32_t heap_count;
    // Optional: point the display at this layer, or in band mode flush the band. Null: nothing to
    // do (a display that reads the frame buffer of the last flip by other means). Runs inside the pass.
    void (*show)(const gui_layer* layer);
    // 0: the flip counts as shown when show returns. 1: the board calls
    // gui_lcd_confirm_active_layer(num) later, e.g. from its vertical-blank or DMA-complete interrupt.
    uint8_t confirm_later;
    uint16_t band_rows = 0;  // 0: full frames; N: band mode with band buffers of width x N pixels
};

// Keeps the pointer (the record must outlive the library). 0 when the record cannot describe a
// display: no layers, more than GUI_BAREMETAL_MAX_LAYERS, a missing or misaligned frame or band
// buffer, a size that is not positive. GUI_LCD_CMD_INIT then reports a display without layers,
// and gui_init returns 1.
uint8_t gui_baremetal_display_set(const gui_baremetal_display* display);

// Image blocks take the layouts of gui_image.h (16 and 24 bpp opaque, 32 bpp composited by its
// alpha), drawn by the routine every RAM port shares, so a board shows the host's bytes.
