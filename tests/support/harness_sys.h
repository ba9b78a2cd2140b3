// The deterministic OS layer of the tests: a manual clock, locks as plain counters (one thread),
// message boxes that never block, and no threads (gui_init takes its no-thread path, so a test
// runs passes itself with gui_process()).
#pragma once

#include <cstdint>

#include "gui_sys.h"

// ---- Clock ------------------------------------------------------------------------------------
// gui_sys_init starts it at 0; nothing else moves it.
void harness_clock_set(uint32_t ms);
void harness_clock_advance(uint32_t ms);

// ---- Core mutex ---------------------------------------------------------------------------------
int harness_core_lock_depth(void);        // takes minus releases of the core mutex

// ---- Message boxes ------------------------------------------------------------------------------
// A get on an empty box returns GUI_SYS_WAIT_TIMEOUT at once; the requested time-out is recorded.
uint32_t harness_last_wait_timeout(void); // time-out of the latest gui_sys_mbox_get
uint32_t harness_mbox_get_calls(void);    // gui_sys_mbox_get calls
uint32_t harness_mbox_put_calls(void);    // put attempts (put_now and put), dropped ones included
uint32_t harness_mbox_dropped(void);      // put_now attempts refused because the box was full
uint32_t harness_mbox_used(gui_sys_mbox* b);  // messages waiting in the box

// ---- Semaphores -----------------------------------------------------------------------------------
// A wait on a semaphore at count 0 returns GUI_SYS_WAIT_TIMEOUT at once, whatever the time-out.
uint32_t harness_last_sem_timeout(void);  // time-out of the latest gui_sys_sem_wait
uint32_t harness_sems_alive(void);        // semaphores created and not yet deleted

// ---- Failure injection -------------------------------------------------------------------------
// The next create of that kind fails (the flag clears itself after one failure).
void harness_fail_next_sem_create(void);
void harness_fail_next_mbox_create(void);
void harness_fail_next_mutex_create(void);
void harness_fail_core_mutex(void);       // the next gui_sys_init reports failure

// ---- Threads ------------------------------------------------------------------------------------
uint32_t harness_thread_create_calls(void);  // gui_sys_thread_create always returns false
const char* harness_last_thread_name(void);
uint32_t harness_last_thread_stack_size(void);  // stack size and priority of the latest create
int32_t harness_last_thread_priority(void);
