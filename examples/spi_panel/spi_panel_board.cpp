// How a board brings the library up on the SPI panel driver without an RTOS: the band buffers
// and the heap in RAM, the driver's record, the bus on the MCU's SPI and DMA, the DMA-complete
// interrupt and the main loop. The MCU's own peripheral code (its vendor library) is declared
// here as mcu_*; the tests compile this file, they do not link it.
#include "gui.h"
#include "gui_baremetal.h"
#include "spi_panel.h"
#include "spi_panel_bus.h"

// The MCU's SPI peripheral, set up for 8-bit frames with the panel selected, and its DMA channel.
void mcu_spi_data_command(bool data);                    // the D/C line: high for data
void mcu_spi_write(const uint8_t* bytes, uint32_t count);  // polled; returns when the last bit is out
void mcu_spi_dma_write(const uint8_t* bytes, uint32_t count);  // starts; an interrupt at the end
bool mcu_spi_dma_take_complete(void);                    // reads and clears the channel's end flag
void mcu_delay_ms(uint32_t ms);
void build_screens(void);                                // the application's widgets
constexpr uint32_t CORE_HZ = 100000000;

// 320 x 240, bands of 1/10 of the screen: two buffers of 320 x 24 x 4 = 30,720 bytes each.
constexpr gui_dim WIDTH = 320, HEIGHT = 240;
constexpr uint16_t BAND_ROWS = HEIGHT / 10;
alignas(4) uint32_t band_buffers[2][WIDTH * BAND_ROWS];
alignas(8) uint8_t heap[32 * 1024];
const gui_mem_region heap_regions[] = {{heap, sizeof heap}};

const spi_panel_config panel = {
    WIDTH, HEIGHT,
    GUI_PANEL_RGB565_SWAPPED,  // ILI9341 / ST7789; GUI_PANEL_RGB666 for an ILI9488 on SPI
    0x28,                      // MADCTL: landscape, BGR order (see the controller's data sheet)
    BAND_ROWS, 2, {band_buffers[0], band_buffers[1]},
    heap_regions, 1,
    65535,                     // the DMA's longest transfer
};

void spi_panel_bus_command(uint8_t command, const uint8_t* params, uint32_t count) {
    mcu_spi_data_command(false);
    mcu_spi_write(&command, 1);
    mcu_spi_data_command(true);
    if (count != 0) mcu_spi_write(params, count);
}

void spi_panel_bus_dma_start(const uint8_t* data, uint32_t bytes) {
    mcu_spi_data_command(true);
    mcu_spi_dma_write(data, bytes);
}

void spi_panel_bus_delay_ms(uint32_t ms) { mcu_delay_ms(ms); }

// The vector table names the channel's interrupt handler.
extern "C" void DMA1_Channel3_IRQHandler(void) {
    if (mcu_spi_dma_take_complete()) spi_panel_dma_complete();
}

int main() {
    if (!spi_panel_set_config(&panel)) return 1;
    gui_baremetal_systick_start(CORE_HZ, GUI_BAREMETAL_CLOCK_SYSTICK);
    if (gui_init() != 0) return 1;  // "Display refused: ..." says why
    build_screens();                // under gui_core_lock(1) ... gui_core_unlock(1)
    for (;;) gui_process();         // a pass waits (WFI) while a band is being sent
}
