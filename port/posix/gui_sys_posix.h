// Internals shared by the files of the POSIX OS layer.
//
// Threads made by gui_sys_thread_create can be asked to end by another thread. Killing a thread
// at an arbitrary instruction (pthread_cancel, TerminateThread) can leave the heap, stdio or a
// half-updated queue locked or corrupt, so the request is honoured instead at the layer's own
// wait points: a semaphore wait (and so every blocking message-box call) ends the thread there,
// holding none of the layer's internal locks.
#pragma once

#include <pthread.h>

#include <atomic>

#include "gui_debug.h"
#include "gui_sys.h"

// Parameter check for functions whose failure value is not 0 (a wait must not report an invalid
// handle as "signalled after 0 ms").
#define GUI_SYS_CHECK(cond, fail_value) GUI_ASSERT_PARAM_WHY(cond, #cond, nullptr, (fail_value))

// ---- Recursive mutex with a known owner (gui_sys_mutex.cpp) ------------------------------------
// Tracks its owner so that a release by another thread, or deleting a held mutex, is refused
// before it reaches pthreads (where it would be undefined or, at best, an error code).
struct gui_sys_posix_mutex {
    pthread_mutex_t mutex;
    std::atomic<const void*> owner{nullptr};  // tag of the owning thread, null when free
    uint32_t depth = 0;                       // takes by the owner not yet released
};

bool gui_sys_posix_mutex_init(gui_sys_posix_mutex* m);
bool gui_sys_posix_mutex_lock(gui_sys_posix_mutex* m);
bool gui_sys_posix_mutex_unlock(gui_sys_posix_mutex* m);     // false when the caller is not the owner
bool gui_sys_posix_mutex_destroy(gui_sys_posix_mutex* m);    // false while held

// ---- Termination at wait points (gui_sys_thread.cpp) ------------------------------------------
bool gui_sys_posix_wait_begin(gui_sys_sem_obj* sem);  // registers the caller as waiting on sem; false: asked to end
void gui_sys_posix_wait_end(void);                    // the caller no longer waits
bool gui_sys_posix_end_requested(void);               // the calling thread was asked to end
[[noreturn]] void gui_sys_posix_end_thread(void);     // ends the calling thread with exit code 0

// ---- Semaphore internals (gui_sys_sem.cpp) ----------------------------------------------------
void gui_sys_posix_sem_wake_all(gui_sys_sem_obj* sem);  // wakes every waiter so it can see an end request
