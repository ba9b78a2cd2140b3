// Byte ring buffer: capacity, wrap-around, partial writes and reads, heap-backed storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "gui_buffer.h"
#include "gui_mem.h"

namespace {

// Exercises the byte ring through its public calls and, where the position matters, its raw
// fields. Each test on this fixture calls make() first, which ties buf to the vector's storage;
// the tests then compare counts and bytes after writes, reads, reset and free. The later tests use
// a local buffer instead, for refused parameters and for storage taken from the heap.
struct ring : ::testing::Test {
    std::vector<uint8_t> memory;
    gui_buffer buf;

    void make(uint32_t size) {
        // The vector gets its final size before its pointer is handed over; resizing it afterwards
        // could move the storage away from under buf.
        memory.assign(size, 0);
        ASSERT_EQ(gui_buffer_init(&buf, size, memory.data()), 0);
    }
};

// Consecutive values make a lost, repeated or swapped byte visible: bytes(1, 7) gives 1 to 7.
// Values past 255 would wrap to 0.
std::vector<uint8_t> bytes(uint8_t first, uint32_t count) {
    std::vector<uint8_t> v(count);
    std::iota(v.begin(), v.end(), first);
    return v;
}

TEST_F(ring, new_buffer_of_201_bytes_has_200_free_and_none_used) {
    make(201);
    // One byte of the storage stays unused, so 201 bytes hold 200.
    EXPECT_EQ(gui_buffer_get_free(&buf), 200u);
    EXPECT_EQ(gui_buffer_get_full(&buf), 0u);
    EXPECT_EQ(buf.flags, GUI_BUFFER_FLAG_READY);
}

TEST_F(ring, ten_writes_of_20_bytes_fill_201_bytes_and_the_eleventh_changes_nothing) {
    make(201);
    const auto chunk = bytes(0, 20);
    for (int i = 0; i < 10; i++) EXPECT_EQ(gui_buffer_write(&buf, chunk.data(), 20), 20u) << i;
    EXPECT_EQ(gui_buffer_get_free(&buf), 0u);
    // With no byte free the write stores nothing and reports 0; the count below is still 10 * 20 =
    // 200.
    EXPECT_EQ(gui_buffer_write(&buf, chunk.data(), 20), 0u);
    EXPECT_EQ(gui_buffer_get_full(&buf), 200u);
}

TEST_F(ring, write_past_the_end_continues_at_the_start_and_reads_keep_the_order) {
    make(10);
    const auto a = bytes(1, 7);
    std::vector<uint8_t> out(16);
    ASSERT_EQ(gui_buffer_write(&buf, a.data(), 7), 7u);
    ASSERT_EQ(gui_buffer_read(&buf, out.data(), 5), 5u);  // in = 7, out = 5
    const auto b = bytes(100, 6);
    // Two bytes are still unread, so 10 - 1 - 2 = 7 are free and all 6 fit. They land at indexes 7
    // to 9 and 0 to 2, which leaves in at 3.
    ASSERT_EQ(gui_buffer_write(&buf, b.data(), 6), 6u);   // 3 bytes to the end, 3 from the start
    EXPECT_EQ(buf.in.load(), 3u);
    // Here in is below out, so the count has to wrap: 3 - 5 + 10 = 8.
    EXPECT_EQ(gui_buffer_get_full(&buf), 8u);

    ASSERT_EQ(gui_buffer_read(&buf, out.data(), 16), 8u);  // shortened to what is there
    // The two bytes left from the first write come before the six of the second.
    const std::vector<uint8_t> expected{6, 7, 100, 101, 102, 103, 104, 105};
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 8), expected);
    EXPECT_EQ(gui_buffer_get_full(&buf), 0u);
}

TEST_F(ring, write_larger_than_the_free_space_writes_only_the_free_bytes) {
    make(10);
    const auto a = bytes(0, 20);
    EXPECT_EQ(gui_buffer_write(&buf, a.data(), 20), 9u);
    std::vector<uint8_t> out(9);
    EXPECT_EQ(gui_buffer_read(&buf, out.data(), 9), 9u);
    // A shortened write keeps the front of the data, 0 to 8, and drops the tail.
    EXPECT_EQ(out, bytes(0, 9));
}

TEST_F(ring, empty_buffer_reads_nothing_and_zero_counts_do_nothing) {
    make(10);
    uint8_t b = 0x55;
    EXPECT_EQ(gui_buffer_read(&buf, &b, 1), 0u);
    EXPECT_EQ(gui_buffer_write(&buf, &b, 0), 0u);
    EXPECT_EQ(gui_buffer_read(&buf, &b, 0), 0u);
    // A read that returns 0 leaves the destination as it was.
    EXPECT_EQ(b, 0x55);
}

TEST_F(ring, reset_empties_the_buffer) {
    make(10);
    const auto a = bytes(0, 5);
    gui_buffer_write(&buf, a.data(), 5);
    gui_buffer_reset(&buf);
    EXPECT_EQ(gui_buffer_get_full(&buf), 0u);
    EXPECT_EQ(gui_buffer_get_free(&buf), 9u);
}

TEST_F(ring, freed_or_never_initialised_buffer_stores_nothing) {
    make(10);
    gui_buffer_free(&buf);
    EXPECT_EQ(buf.size, 0u);
    EXPECT_EQ(buf.buff, nullptr);
    EXPECT_EQ(buf.flags, 0);
    uint8_t b = 1;
    // With size 0 the free count must be 0 too; an unsigned size - 1 would wrap to a huge number.
    EXPECT_EQ(gui_buffer_get_free(&buf), 0u);
    EXPECT_EQ(gui_buffer_write(&buf, &b, 1), 0u);
    EXPECT_EQ(gui_buffer_read(&buf, &b, 1), 0u);
}

TEST(ring_checks, null_buffer_is_refused_with_the_parameter_message) {
    uint8_t b = 0;
    ::testing::internal::CaptureStdout();
    // Init reports failure as 1, whereas the transfer and count calls report it as 0 bytes.
    EXPECT_EQ(gui_buffer_init(nullptr, 10, &b), 1);
    EXPECT_EQ(gui_buffer_write(nullptr, &b, 1), 0u);
    EXPECT_EQ(gui_buffer_read(nullptr, &b, 1), 0u);
    EXPECT_EQ(gui_buffer_get_free(nullptr), 0u);
    EXPECT_EQ(gui_buffer_get_full(nullptr), 0u);
    gui_buffer_free(nullptr);
    gui_buffer_reset(nullptr);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The text stops before the line number, so edits in the buffer's source don't break the test.
    // All the calls share one capture, so a single message is enough to pass.
    EXPECT_NE(out.find("Assert param failed in file src/gui/gui_buffer and line "), std::string::npos);
}

TEST(ring_checks, null_data_with_a_count_is_refused) {
    uint8_t memory[10];
    gui_buffer buf;
    ASSERT_EQ(gui_buffer_init(&buf, sizeof memory, memory), 0);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(gui_buffer_write(&buf, nullptr, 3), 0u);
    EXPECT_EQ(gui_buffer_read(&buf, nullptr, 3), 0u);
    ::testing::internal::GetCapturedStdout();
    // Neither refused call may move an index, or bytes that were never written would count as
    // stored.
    EXPECT_EQ(gui_buffer_get_full(&buf), 0u);
}

// Static storage, because the assigned region must stay valid for as long as the process uses the
// heap.
alignas(16) uint8_t heap[4096];

// The heap's regions are assigned once per process.
void assign_heap() {
    // A local static runs its initialiser on the first call only, so the heap tests work in any
    // order or alone, and each later call checks the same stored result.
    static const bool assigned = [] {
        const gui_mem_region region{heap, sizeof heap};
        return gui_mem_assign_regions(&region, 1) == 1;
    }();
    ASSERT_TRUE(assigned);
}

TEST(ring_heap, buffer_without_memory_takes_zeroed_bytes_from_the_heap_and_gives_them_back) {
    assign_heap();
    const uint32_t before = gui_mem_get_free();
    gui_buffer buf;
    ASSERT_EQ(gui_buffer_init(&buf, 100, nullptr), 0);
    EXPECT_EQ(buf.flags, GUI_BUFFER_FLAG_READY | GUI_BUFFER_FLAG_OWN_MEMORY);
    // Only a drop is required, not exactly 100 bytes, since an allocator may round up or add its
    // own bookkeeping.
    EXPECT_LT(gui_mem_get_free(), before);
    EXPECT_EQ(std::count(buf.buff, buf.buff + 100, 0), 100);
    gui_buffer_free(&buf);
    EXPECT_EQ(gui_mem_get_free(), before);
}

TEST(ring_heap, buffer_the_heap_cannot_serve_fails_with_size_0) {
    assign_heap();
    gui_buffer buf;
    // 1 << 20 is 1048576 bytes, far more than the 4096 of the region.
    EXPECT_EQ(gui_buffer_init(&buf, 1u << 20, nullptr), 1);
    EXPECT_EQ(buf.size, 0u);
    EXPECT_EQ(buf.flags & GUI_BUFFER_FLAG_READY, 0);
}

}  // namespace
