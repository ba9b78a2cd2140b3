// Internals shared by the files of the POSIX OS layer.
//
// Threads made by gui_sys_thread_create can be asked to end by another thread. Killing a thread
// at an arbitrary instruction (pthread_cancel, TerminateThread) can leave the heap, stdio or a
// half-updated queue locked or corrupt, so the request is honoured instead at the layer's own
// wait points: a semaphore wait (and so every blocking message-box call) ends the thread there,
// holding none of the layer's internal locks.
#pragma once

#include "gui_debug.h"
#include "gui_sys.h"

// Parameter check for functions whose failure value is not 0 (a wait must not report an invalid
// handle as "signalled after 0 ms").
#define GUI_SYS_CHECK(cond, fail_value)                           \
    do {                                                          \
        if (!(cond)) {                                            \
            gui_debug_assert_failed(gui_module_path, __LINE__);   \
            return (fail_value);                                  \
        }                                                         \
    } while (0)

// ---- Termination at wait points (gui_sys_thread.cpp) ------------------------------------------
bool gui_sys_posix_wait_begin(gui_sys_sem_obj* sem);  // registers the caller as waiting on sem; false: asked to end
void gui_sys_posix_wait_end(void);                    // the caller no longer waits
bool gui_sys_posix_end_requested(void);               // the calling thread was asked to end
[[noreturn]] void gui_sys_posix_end_thread(void);     // ends the calling thread with exit code 0

// ---- Semaphore internals (gui_sys_sem.cpp) ----------------------------------------------------
void gui_sys_posix_sem_wake_all(gui_sys_sem_obj* sem);  // wakes every waiter so it can see an end request
