// Helpers of the real-thread OS-layer tests: elapsed wall time and polling with a deadline.
#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

namespace sys_test {

using clock = std::chrono::steady_clock;

// Bounds are tolerant: lower bounds a little under the time-out, upper bounds far above it.
inline constexpr int64_t TIMEOUT_LOW_MS = 15;
inline constexpr int64_t SLOW_MS = 1000;
inline constexpr std::chrono::milliseconds DEADLINE{5000};

inline int64_t ms_since(clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start).count();
}

// Polls pred until it holds or the deadline passes; true when it held.
template <class Pred>
bool eventually(Pred pred, std::chrono::milliseconds deadline = DEADLINE) {
    const auto end = clock::now() + deadline;
    while (!pred()) {
        if (clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Gives other threads time to reach a blocking call; tests stay correct if they have not.
inline void let_others_block() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

inline void* msg(uintptr_t n) { return reinterpret_cast<void*>(n); }

}  // namespace sys_test
