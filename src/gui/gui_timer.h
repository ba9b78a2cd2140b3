// Software timers, stepped once per pass of "gui_thread". Callbacks run on "gui_thread" with the
// core lock held. Callers of these functions hold the core lock; none of them takes it.
#pragma once

#include "gui_linkedlist.h"

inline constexpr uint8_t GUI_TIMER_FLAG_ACTIVE = 0x01;    // running
inline constexpr uint8_t GUI_TIMER_FLAG_PERIODIC = 0x02;  // restarts after expiry
inline constexpr uint8_t GUI_TIMER_FLAG_EXPIRED = 0x04;   // expired, callback due

using gui_timer_callback = void (*)(gui_timer* t);

struct gui_timer {
    gui_list_entry list;          // membership in gui_core.timers
    uint16_t period;              // reload value, ms
    uint16_t counter;             // ms left while running
    uint8_t flags;                // GUI_TIMER_FLAG_*
    void* param;                  // user parameter (usually the owning widget)
    gui_timer_callback callback;  // may be null
};

gui_timer* gui_timer_create(uint16_t period, gui_timer_callback callback, void* param);  // stopped; null if out of memory
uint8_t gui_timer_remove(gui_timer** t);           // unlink, free, *t = null
uint8_t gui_timer_start(gui_timer* t);             // one-shot from full period; wakes "gui_thread"
uint8_t gui_timer_start_periodic(gui_timer* t);    // periodic from full period
uint8_t gui_timer_stop(gui_timer* t);
uint8_t gui_timer_reset(gui_timer* t);             // counter = period, mode unchanged
void gui_timer_process(void);                      // one step (called by the pass)
uint32_t gui_timer_get_active_count(void);
