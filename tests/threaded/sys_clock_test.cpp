// The millisecond clock and the recursive core mutex on real threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "gui_sys.h"
#include "gui_sys_posix_test.h"
#include "sys_test_util.h"

using namespace sys_test;

// Reads the clock right after gui_sys_init, then compares a 30 ms sleep as seen by gui_sys_time_ms
// with the same sleep on the steady clock.
TEST(SysClock, time_starts_near_zero_after_init_and_counts_milliseconds) {
    ASSERT_EQ(gui_sys_init(), 1);
    const uint32_t t0 = gui_sys_time_ms();
    EXPECT_LT(t0, 50u);
    const auto start = clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const uint32_t t1 = gui_sys_time_ms();
    const int64_t wall = ms_since(start);
    EXPECT_GE(t1 - t0, 25u);
    // The upper bound follows the measured wall time, so a slow machine does not fail it. The 2 ms
    // allow for t0 being read before start and for rounding to whole milliseconds.
    EXPECT_LE(int64_t(t1 - t0), wall + 2);
}

TEST(SysClock, time_wraps_to_zero_after_2_pow_32_ms_and_u32_differences_stay_right) {
    ASSERT_EQ(gui_sys_init(), 1);
    gui_sys_posix_test_shift_clock(int64_t(UINT32_MAX) - 20);  // 21 ms before the wrap
    const uint32_t before = gui_sys_time_ms();
    EXPECT_GE(before, UINT32_MAX - 25);
    uint32_t after = before;
    // Each poll stores its reading in after, so the loop ends with the first value past the wrap.
    ASSERT_TRUE(eventually([&] { return (after = gui_sys_time_ms()) < before; }));
    EXPECT_LT(after, 1000u);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const uint32_t later = gui_sys_time_ms();
    // Unsigned subtraction is modulo 2^32: from 4294967275 to 10 it gives 31, the 21 ms up to the
    // wrap plus the 10 ms slept.
    EXPECT_GE(uint32_t(later - before), 30u);
    EXPECT_LT(uint32_t(later - before), uint32_t(SLOW_MS));
}

TEST(SysCoreMutex, owner_takes_it_again_and_others_get_it_only_after_every_release) {
    ASSERT_EQ(gui_sys_init(), 1);
    ASSERT_EQ(gui_sys_core_lock(), 1);
    ASSERT_EQ(gui_sys_core_lock(), 1);
    std::atomic<bool> acquired{false};
    std::thread other([&] {
        gui_sys_core_lock();
        acquired = true;
        gui_sys_core_unlock();
    });
    ASSERT_EQ(gui_sys_core_unlock(), 1);
    let_others_block();
    EXPECT_FALSE(acquired.load()) << "one release of two must keep the mutex held";
    ASSERT_EQ(gui_sys_core_unlock(), 1);
    EXPECT_TRUE(eventually([&] { return acquired.load(); }));
    other.join();
}

TEST(SysCoreMutex, unlock_by_a_thread_that_does_not_hold_it_fails) {
    ASSERT_EQ(gui_sys_init(), 1);
    ASSERT_EQ(gui_sys_core_lock(), 1);
    uint8_t result = 1;
    // The result starts at 1, so only a refused unlock can turn it into the expected 0. The
    // owner's own unlock must still succeed afterwards.
    std::thread other([&] { result = gui_sys_core_unlock(); });
    other.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(gui_sys_core_unlock(), 1);
}
