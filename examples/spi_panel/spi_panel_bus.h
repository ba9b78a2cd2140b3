// What a board supplies to the SPI panel driver (spi_panel.h): the controller's serial bus, with
// its data/command line and chip select, a DMA channel that sends a block of memory, and a delay.
//
// The driver calls these from inside the library's pass ("gui_thread", or the main loop without
// an RTOS) and, for the next part of a long memory write, from spi_panel_dma_complete, that is
// from the board's DMA-complete interrupt.
#pragma once

#include <cstdint>

// Sends a command byte with the data/command line low, then its count parameter bytes with it
// high, and returns when they are out (a few bytes: polled transfers are fine). count may be 0.
void spi_panel_bus_command(uint8_t command, const uint8_t* params, uint32_t count);

// Starts a DMA transfer of bytes bytes from data with the data/command line high, continuing the
// memory write the last command began, and returns at once. When the transfer has ended the board
// calls spi_panel_dma_complete() (from its DMA-complete interrupt); a board without DMA may send
// the bytes here and call it before returning. bytes is never 0 nor above the configured maximum.
void spi_panel_bus_dma_start(const uint8_t* data, uint32_t bytes);

// Waits ms milliseconds (start-up only: the controller's reset and sleep-out times).
void spi_panel_bus_delay_ms(uint32_t ms);
