// The millisecond clock and the recursive core mutex.
#include <time.h>

#include <atomic>

#include "gui_sys_posix.h"
#include "gui_sys_posix_test.h"

GUI_MODULE("port/posix/gui_sys_posix");

static int64_t monotonic_ns(void);
static gui_sys_posix_mutex* core_mutex(void);

// Counter value at gui_sys_init, in nanoseconds of CLOCK_MONOTONIC.
static std::atomic<int64_t> clock_start_ns{0};

uint8_t gui_sys_init(void) {
    clock_start_ns.store(monotonic_ns());
    return core_mutex() != nullptr;
}

// Kept in 64 bits until the end so the value wraps cleanly at 2^32 ms and u32 differences stay
// right across the wrap.
uint32_t gui_sys_time_ms(void) {
    const int64_t elapsed_ns = monotonic_ns() - clock_start_ns.load();
    return static_cast<uint32_t>(static_cast<uint64_t>(elapsed_ns / 1000000));
}

uint8_t gui_sys_core_lock(void) {
    gui_sys_posix_mutex* m = core_mutex();
    GUI_ASSERT_PARAM(m != nullptr);
    return gui_sys_posix_mutex_lock(m);
}

// 0 when the caller does not own the core mutex.
uint8_t gui_sys_core_unlock(void) {
    gui_sys_posix_mutex* m = core_mutex();
    GUI_ASSERT_PARAM(m != nullptr);
    return gui_sys_posix_mutex_unlock(m);
}

void gui_sys_posix_test_shift_clock(int64_t ms) {
    clock_start_ns.fetch_sub(ms * 1000000);
}

static int64_t monotonic_ns(void) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Made once, on first use, so that locking before gui_sys_init cannot touch an unmade mutex.
static gui_sys_posix_mutex* core_mutex(void) {
    static gui_sys_posix_mutex mutex;
    static const bool made = gui_sys_posix_mutex_init(&mutex);
    return made ? &mutex : nullptr;
}
