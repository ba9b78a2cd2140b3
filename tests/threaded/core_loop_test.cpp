// The loop on the real OS layer: a real "gui_thread", its 20 ms idle wait, the 1 ms wait while a
// timer runs, and immediate wake-ups. Bounds are tolerant (loaded machines, sanitizers); the
// figures that matter are far apart (about 20 ms against about 1 ms or none).
//
// The test observes the thread by setting the core's redraw flag with the raw core mutex (which
// posts no wake-up) and measuring how long until the next flip reaches the headless driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "gui.h"
#include "gui_core.h"
#include "gui_headless.h"

namespace {

using clock_type = std::chrono::steady_clock;

uint32_t flips() {
    gui_sys_core_lock();
    const uint32_t n = gui_headless_count.set_active_layer;
    gui_sys_core_unlock();
    return n;
}

// Polls until cond() holds; the milliseconds it took, or -1 after two seconds.
double wait_for(const std::function<bool()>& cond) {
    const auto start = clock_type::now();
    while (!cond()) {
        if (clock_type::now() - start > std::chrono::seconds(2)) return -1;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds from marking a redraw (through `mark`) to its flip, over several trials. Each
// trial starts a little after the previous flip, when the pass woken by the flip's confirmation
// is over and the thread waits again.
std::vector<double> redraw_latencies(const std::function<void()>& mark) {
    std::vector<double> ms;
    for (int i = 0; i < 9; i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        const uint32_t before = flips();
        mark();
        const double d = wait_for([before] { return flips() != before; });
        EXPECT_GE(d, 0) << "no flip within 2 s";
        ms.push_back(d);
    }
    return ms;
}

void mark_without_wakeup() {
    gui_sys_core_lock();
    gui_core.flags |= GUI_CORE_FLAG_REDRAW;
    gui_sys_core_unlock();
}

void mark_with_unlock() {
    gui_core_lock(1);
    gui_core.flags |= GUI_CORE_FLAG_REDRAW;
    gui_core_unlock(1);
}

class core_loop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(gui_init(), 0);
        ASSERT_GE(wait_for([] { return flips() > 0; }), 0);  // the desktop's first frame
    }
};

TEST_F(core_loop, start_up_returns_with_gui_thread_running_its_passes) {
    EXPECT_NE(gui_core.thread, nullptr);
    gui_sys_core_lock();
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);
    EXPECT_FALSE(gui_core.lcd.flags & GUI_LCD_FLAG_FLIP_PENDING);
    gui_sys_core_unlock();
}

TEST_F(core_loop, idle_thread_wakes_by_itself_after_about_20ms) {
    const auto ms = redraw_latencies(mark_without_wakeup);
    EXPECT_GE(median(ms), 8.0);  // it waited, it did not spin
    EXPECT_LE(*std::max_element(ms.begin(), ms.end()), 150.0);  // and it woke without any post
}

TEST_F(core_loop, unlock_with_protect_wakes_the_thread_at_once) {
    const auto idle = median(redraw_latencies(mark_without_wakeup));
    const auto woken = median(redraw_latencies(mark_with_unlock));
    EXPECT_LE(woken, 8.0);
    EXPECT_LT(woken, idle);
}

TEST_F(core_loop, queued_touch_wakes_the_thread_at_once) {
    std::vector<double> ms;
    for (int i = 0; i < 9; i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        gui_touch_data ts{};
        ts.count = (i % 2 == 0) ? 1 : 0;
        ts.status = ts.count;
        ts.x[0] = 700;
        ts.y[0] = 400;
        ASSERT_EQ(gui_input_touch_add(&ts), 1);
        ms.push_back(wait_for([] { return gui_input_touch_available() == 0; }));
    }
    EXPECT_LE(median(ms), 8.0);
}

// With a timer running every pass waits at most 1 ms, so a 1 ms periodic timer calls back in
// nearly every millisecond; with 20 ms waits it could not exceed one call per 20 ms.
TEST_F(core_loop, running_timer_shortens_the_wait_to_about_1ms) {
    static uint32_t calls;  // written by the callback under the core lock
    gui_core_lock(1);
    gui_timer* t = gui_timer_create(1, [](gui_timer*) { calls++; }, nullptr);
    ASSERT_NE(t, nullptr);
    gui_timer_start_periodic(t);
    gui_core_unlock(1);

    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    gui_sys_core_lock();
    const uint32_t first = calls;
    gui_sys_core_unlock();
    const auto start = clock_type::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    gui_sys_core_lock();
    const uint32_t n = calls - first;
    gui_timer_stop(t);
    gui_sys_core_unlock();
    const double elapsed = std::chrono::duration<double, std::milli>(clock_type::now() - start).count();

    EXPECT_GE(n, 45u) << "at 20 ms per pass it would be about " << elapsed / 20;
    EXPECT_LE(n, static_cast<uint32_t>(elapsed) + 2);  // at most one call per step with time passed
}

}  // namespace
