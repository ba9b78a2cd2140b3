// A fake board for the SPI panel driver (examples/spi_panel): its bus records every command and
// DMA transfer, a model of the controller assembles the picture the memory writes carry into a
// panel memory, and the DMA completes only when the test says so, as its interrupt would.
//
// Faults a real panel or board would suffer are collected in faults: a command or a transfer
// while a transfer is in flight, data outside a memory write, a memory write whose byte count is
// not its window's area, a transfer above the DMA's maximum, and a band buffer written while the
// DMA sends from it (its checksum taken at the first transfer and compared at every completion).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui_types.h"

struct fake_spi_command {
    uint8_t command;
    std::vector<uint8_t> params;
};

// One memory write (0x2C) and what came with it.
struct fake_spi_write {
    int x1, y1, x2, y2;               // the address window, exclusive ends
    int band_x1, band_y1, band_x2, band_y2;  // the band the library was handing over at that time
    uint32_t bytes;                   // data bytes it received
    uint32_t transfers;               // DMA transfers that carried them
};

struct fake_spi_board {
    // Set up before each run.
    void reset(gui_dim width, gui_dim height, uint32_t bytes_per_pixel, uint32_t dma_max_bytes);
    void watch(const void* buffer, uint32_t bytes);  // a band buffer the DMA may send from
    void clear_log();                                // forgets the commands, writes and transfers so far

    // Ends the transfer in flight as the DMA-complete interrupt would (the panel receives the
    // bytes as they are now); false when none is in flight.
    bool finish();
    bool in_flight() const { return flight_bytes != 0; }

    gui_dim width = 0, height = 0;
    uint32_t bpp = 2;                 // bytes a pixel on the bus
    uint32_t dma_max = 0;
    bool complete_at_once = false;    // a board without DMA: the transfer ends before dma_start returns
    std::vector<uint8_t> memory;      // the panel's picture, width x height x bpp, row by row
    std::vector<fake_spi_command> commands;
    std::vector<fake_spi_write> writes;
    std::vector<uint32_t> transfer_sizes;
    uint32_t delay_ms = 0;            // waited in all
    std::vector<std::string> faults;

    // Bus side, called by the driver through spi_panel_bus.h.
    void command(uint8_t command, const uint8_t* params, uint32_t count);
    void dma_start(const uint8_t* data, uint32_t bytes);

private:
    void close_write();
    void take_bytes(const uint8_t* data, uint32_t bytes);
    int watched(const uint8_t* data, uint32_t bytes) const;
    uint64_t checksum(int buffer) const;

    struct region {
        const uint8_t* start;
        uint32_t bytes;
    };
    std::vector<region> buffers;
    int col_first = 0, col_last = 0, page_first = 0, page_last = 0;
    bool writing = false;             // inside a memory write
    int cursor_x = 0, cursor_y = 0;   // the next pixel's place
    uint8_t partial[4] = {};          // bytes of a pixel split between transfers
    uint32_t partial_count = 0;
    const uint8_t* flight_data = nullptr;
    uint32_t flight_bytes = 0;
    int flight_buffer = -1;           // the watched buffer of the current memory write
    uint64_t flight_sum = 0;          // its checksum when the memory write's first transfer began
    int finishing = 0;                // nesting of finish (a blocking board completes inside dma_start)
};

extern fake_spi_board fake_board;
