// The fake board of the SPI panel driver's test (fake_spi_bus.h), and the bus functions the
// driver calls.
#include "fake_spi_bus.h"

#include <cstdio>

#include "gui_core.h"
#include "spi_panel.h"
#include "spi_panel_bus.h"

// Stands in for the panel and its DMA: the bus functions at the end forward the driver's calls to
// this one shared object. Commands set an address window and open a memory write, dma_start
// records a transfer, and finish delivers its bytes to the panel memory and then calls the driver
// back. Broken rules are collected as texts in faults instead of stopping the run.
fake_spi_board fake_board;

namespace {

std::string hex(uint32_t v) {
    char s[16];
    snprintf(s, sizeof s, "0x%02X", static_cast<unsigned>(v));
    return s;
}

}  // namespace

// Replaces the whole board, watched buffers included, so watch has to be called after this. A
// dma_max_bytes of 0 means no limit on a transfer.
void fake_spi_board::reset(gui_dim w, gui_dim h, uint32_t bytes_per_pixel, uint32_t dma_max_bytes) {
    *this = fake_spi_board{};
    width = w;
    height = h;
    bpp = bytes_per_pixel;
    dma_max = dma_max_bytes;
    // A pattern no conversion gives for every byte of a pixel, so pixels never written show.
    memory.assign(static_cast<size_t>(w) * h * bpp, 0xA5);
}

// Keeps the pointer, not a copy, so the buffer must outlive its use here. The order of calls gives
// the index that watched returns.
void fake_spi_board::watch(const void* buffer, uint32_t bytes) {
    buffers.push_back(region{static_cast<const uint8_t*>(buffer), bytes});
}

void fake_spi_board::clear_log() {
    // Comes first, because close_write reads the last entry of writes. Faults and panel memory are
    // kept.
    close_write();
    commands.clear();
    writes.clear();
    transfer_sizes.clear();
}

int fake_spi_board::watched(const uint8_t* data, uint32_t bytes) const {
    for (size_t i = 0; i < buffers.size(); i++) {
        // The whole range must lie in one buffer: 20 bytes from offset 90 of a 100-byte buffer do
        // not count.
        if (data >= buffers[i].start && data + bytes <= buffers[i].start + buffers[i].bytes) return static_cast<int>(i);
    }
    return -1;
}

// Covers the entire buffer, not just the part being sent, so a change anywhere in it shows. The
// index must be a valid one, not -1.
uint64_t fake_spi_board::checksum(int buffer) const {
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    const region& r = buffers[static_cast<size_t>(buffer)];
    for (uint32_t i = 0; i < r.bytes; i++) h = (h ^ r.start[i]) * 0x100000001b3ull;
    return h;
}

void fake_spi_board::close_write() {
    if (!writing) return;
    writing = false;
    const fake_spi_write& w = writes.back();
    // The right and bottom edges are exclusive: a window of 10 by 4 pixels at 2 bytes each wants
    // 80 bytes.
    const uint32_t want = static_cast<uint32_t>((w.x2 - w.x1) * (w.y2 - w.y1)) * bpp;
    if (w.bytes != want)
        faults.push_back("a memory write of " + std::to_string(w.bytes) + " bytes for a window of " +
                         std::to_string(want) + " bytes");
}

void fake_spi_board::command(uint8_t cmd, const uint8_t* params, uint32_t count) {
    if (in_flight()) faults.push_back("command " + hex(cmd) + " while a transfer is in flight");
    close_write();
    commands.push_back(fake_spi_command{cmd, std::vector<uint8_t>(params, params + count)});
    // Both ends are inclusive and arrive high byte first, so 01 3F means 319. A wrong parameter
    // count leaves the old window in place.
    const auto position = [&](int& first, int& last, int limit) {
        if (count != 4) {
            faults.push_back("address command " + hex(cmd) + " with " + std::to_string(count) + " parameters");
            return;
        }
        first = params[0] << 8 | params[1];
        last = params[2] << 8 | params[3];
        if (first > last || last >= limit) faults.push_back("address window " + hex(cmd) + " outside the panel");
    };
    switch (cmd) {
        case 0x2A: position(col_first, col_last, width); break;
        case 0x2B: position(page_first, page_last, height); break;
        case 0x2C: {
            writing = true;
            cursor_x = col_first;
            cursor_y = page_first;
            partial_count = 0;
            // The band is noted when the write begins, so a test can compare its position with the
            // window's.
            const gui_layer* band = gui_core.lcd.active_layer;
            writes.push_back(fake_spi_write{col_first, page_first, col_last + 1, page_last + 1, band->x1, band->y1,
                                            band->x2, band->y2, 0, 0});
            break;
        }
        default: break;
    }
}

void fake_spi_board::take_bytes(const uint8_t* data, uint32_t bytes) {
    if (!writing) return;
    fake_spi_write& w = writes.back();
    for (uint32_t i = 0; i < bytes; i++) {
        w.bytes++;
        // Pixels may be split between transfers, so leftover bytes wait here: 4 bytes at 3 per
        // pixel store one pixel and keep one byte.
        partial[partial_count++] = data[i];
        if (partial_count < bpp) continue;
        partial_count = 0;
        if (cursor_y > page_last) continue;  // beyond the window: counted, and caught by close_write
        uint8_t* p = memory.data() + (static_cast<size_t>(cursor_y) * width + cursor_x) * bpp;
        for (uint32_t b = 0; b < bpp; b++) p[b] = partial[b];
        if (++cursor_x > col_last) {
            cursor_x = col_first;
            cursor_y++;
        }
    }
}

void fake_spi_board::dma_start(const uint8_t* data, uint32_t bytes) {
    if (in_flight()) faults.push_back("a transfer started while another is in flight");
    if (!writing) faults.push_back("a transfer outside a memory write");
    if (bytes == 0 || (dma_max != 0 && bytes > dma_max))
        faults.push_back("a transfer of " + std::to_string(bytes) + " bytes");
    transfer_sizes.push_back(bytes);
    if (writing) {
        fake_spi_write& w = writes.back();
        // The first transfer fixes the buffer and its checksum for the whole write, so changes
        // between later parts are noticed too.
        if (w.transfers++ == 0) {
            flight_buffer = watched(data, bytes);
            if (flight_buffer < 0) faults.push_back("a transfer from outside the band buffers");
            flight_sum = flight_buffer >= 0 ? checksum(flight_buffer) : 0;
        } else if (flight_buffer < 0 || watched(data, bytes) != flight_buffer) {
            faults.push_back("a memory write's transfers come from different buffers");
        }
    }
    flight_data = data;
    flight_bytes = bytes;
    // Calls the driver back before this function returns, and the driver may start its next part
    // from there.
    if (complete_at_once) finish();
}

bool fake_spi_board::finish() {
    if (!in_flight()) return false;
    if (flight_buffer >= 0 && checksum(flight_buffer) != flight_sum)
        faults.push_back("a band buffer changed while the DMA sent from it");
    const uint8_t* data = flight_data;
    const uint32_t bytes = flight_bytes;
    // Cleared before the callback, which may start a new transfer. The bytes are delivered first,
    // because the driver may reuse the band or send a command once told.
    flight_data = nullptr;
    flight_bytes = 0;
    take_bytes(data, bytes);
    spi_panel_dma_complete();  // the interrupt: the next part, or the band's confirmation
    return true;
}

// ---- The bus the driver calls ------------------------------------------------------------------------
void spi_panel_bus_command(uint8_t command, const uint8_t* params, uint32_t count) {
    fake_board.command(command, params, count);
}

void spi_panel_bus_dma_start(const uint8_t* data, uint32_t bytes) { fake_board.dma_start(data, bytes); }

// Adds up the time instead of sleeping, so tests do not wait.
void spi_panel_bus_delay_ms(uint32_t ms) { fake_board.delay_ms += ms; }
