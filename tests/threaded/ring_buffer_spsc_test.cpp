// The ring buffer between one writer thread and one reader thread without a lock: every byte
// arrives once, in order, and the reader never sees bytes before the writer published them.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "gui_buffer.h"

namespace {

TEST(ring_buffer_spsc, bytes_cross_threads_once_and_in_order) {
    constexpr uint32_t total = 200000;
    std::vector<uint8_t> memory(61);  // small and odd, so writes and reads wrap often
    gui_buffer buf;
    ASSERT_EQ(gui_buffer_init(&buf, static_cast<uint32_t>(memory.size()), memory.data()), 0);

    std::thread writer([&] {
        uint32_t sent = 0;
        uint8_t chunk[17];
        while (sent < total) {
            const uint32_t n = std::min<uint32_t>(sizeof chunk, total - sent);
            for (uint32_t i = 0; i < n; i++) chunk[i] = static_cast<uint8_t>((sent + i) * 7);
            const uint32_t w = gui_buffer_write(&buf, chunk, n);
            sent += w;
            if (w == 0) std::this_thread::yield();
        }
    });

    uint32_t received = 0, wrong = 0;
    uint8_t chunk[23];
    while (received < total) {
        const uint32_t r = gui_buffer_read(&buf, chunk, sizeof chunk);
        for (uint32_t i = 0; i < r; i++)
            if (chunk[i] != static_cast<uint8_t>((received + i) * 7)) wrong++;
        received += r;
        if (r == 0) std::this_thread::yield();
    }
    writer.join();
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(gui_buffer_get_full(&buf), 0u);
}

}  // namespace
