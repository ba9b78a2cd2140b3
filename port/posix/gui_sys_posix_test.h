// Test hooks of the POSIX OS layer. Only tests include this header.
#pragma once

#include "gui_sys.h"

// Moves the clock's start point ms milliseconds into the past, so gui_sys_time_ms reads ms
// higher from now on (used to bring the clock next to its 2^32 wrap).
void gui_sys_posix_test_shift_clock(int64_t ms);

// Waits until the thread behind *t has returned, then releases the handle (sets it to null).
// A thread created with a stored handle keeps its record until terminate or this call.
uint8_t gui_sys_posix_test_thread_join(gui_sys_thread* t);
