// The OS layer: clock, core mutex, mutexes, semaphores, message boxes and threads.
//
// The library calls these; a port provides them (port/posix on POSIX threads, the test harness
// with a manual clock). Handles are opaque pointers owned by the port; a null handle is invalid.
// Time-outs are milliseconds, 0 meaning no limit.
#pragma once

#include "gui_types.h"

struct gui_sys_mutex_obj;
struct gui_sys_sem_obj;
struct gui_sys_mbox_obj;
struct gui_sys_thread_obj;

using gui_sys_mutex = gui_sys_mutex_obj*;
using gui_sys_sem = gui_sys_sem_obj*;
using gui_sys_mbox = gui_sys_mbox_obj*;
using gui_sys_thread = gui_sys_thread_obj*;
using gui_sys_thread_fn = void (*)(void* arg);

inline constexpr uint32_t GUI_SYS_WAIT_TIMEOUT = 0xFFFFFFFFu;  // result of a wait that timed out

// ---- Clock and core mutex ---------------------------------------------------------------------
uint8_t gui_sys_init(void);            // start the clock at 0, create the recursive core mutex
uint32_t gui_sys_time_ms(void);        // ms since gui_sys_init, wrapping at 2^32
uint8_t gui_sys_core_lock(void);       // take the core mutex, no time-out
uint8_t gui_sys_core_unlock(void);     // release the core mutex

// ---- Mutexes ----------------------------------------------------------------------------------
bool gui_sys_mutex_create(gui_sys_mutex* m);
bool gui_sys_mutex_lock(gui_sys_mutex* m);
bool gui_sys_mutex_unlock(gui_sys_mutex* m);
bool gui_sys_mutex_delete(gui_sys_mutex* m);
bool gui_sys_mutex_is_valid(gui_sys_mutex* m);
uint8_t gui_sys_mutex_set_invalid(gui_sys_mutex* m);

// ---- Semaphores (maximum count 1) -------------------------------------------------------------
bool gui_sys_sem_create(gui_sys_sem* s, uint8_t count);     // initial count 1 when count != 0
uint32_t gui_sys_sem_wait(gui_sys_sem* s, uint32_t timeout);  // 1, or GUI_SYS_WAIT_TIMEOUT
bool gui_sys_sem_release(gui_sys_sem* s);
bool gui_sys_sem_delete(gui_sys_sem* s);
bool gui_sys_sem_is_valid(gui_sys_sem* s);
uint8_t gui_sys_sem_set_invalid(gui_sys_sem* s);

// ---- Message boxes (bounded queues of pointers) -----------------------------------------------
bool gui_sys_mbox_create(gui_sys_mbox* b, uint32_t capacity);
uint8_t gui_sys_mbox_delete(gui_sys_mbox* b);
uint8_t gui_sys_mbox_put_now(gui_sys_mbox* b, void* msg);             // 0 when full
uint32_t gui_sys_mbox_put(gui_sys_mbox* b, void* msg);                // waits for room; ms spent
uint8_t gui_sys_mbox_get_now(gui_sys_mbox* b, void** msg);            // 0 when empty
uint32_t gui_sys_mbox_get(gui_sys_mbox* b, void** msg, uint32_t timeout);  // ms spent or GUI_SYS_WAIT_TIMEOUT
bool gui_sys_mbox_is_valid(gui_sys_mbox* b);
uint8_t gui_sys_mbox_set_invalid(gui_sys_mbox* b);

// ---- Threads ----------------------------------------------------------------------------------
bool gui_sys_thread_create(gui_sys_thread* t, const char* name, gui_sys_thread_fn fn, void* arg,
                           uint32_t stack_size, int32_t priority);
uint8_t gui_sys_thread_terminate(gui_sys_thread* t);  // null: the calling thread
