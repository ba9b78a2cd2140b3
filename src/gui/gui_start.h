// Start-up, the core lock and the pass of "gui_thread".
//
// Threads: the application thread calls gui_init and then works under gui_core_lock(1) ...
// gui_core_unlock(1); "gui_thread" runs gui_process forever; a display port may run its own
// thread. Code running on "gui_thread" (handlers, callbacks, timers) passes 0 to the lock calls.
#pragma once

#include "gui_types.h"

// ---- Start-up, lock and loop --------------------------------------------------------------------
int gui_init(void);                      // 0 started (also when no thread could be made), 1 no layers
uint8_t gui_core_lock(uint8_t protect);  // protect != 0: take the core mutex
uint8_t gui_core_unlock(uint8_t protect);// protect != 0: release it and wake "gui_thread"
void gui_process(void);                  // one pass; only "gui_thread" (or a test) calls it
void gui_thread_entry(void* arg);        // body of "gui_thread"
uint8_t gui_delay(uint32_t ms);          // sleep on a private semaphore; 0 if none could be made

// Posts an empty message to the core's message box without blocking (a full box drops it).
void gui_core_wakeup(void);
