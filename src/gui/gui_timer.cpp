// Software timers, stepped once per pass. The step keeps its walk position in module state so
// that a callback may remove any timer, its own included.
#include "gui_core.h"
#include "gui_debug.h"
#include "gui_mem.h"
#include "gui_timer.h"

GUI_MODULE("src/gui/gui_timer");

// The walk of the running step: the timer whose callback runs, and the one visited next.
static gui_timer* walk_current;
static gui_timer* walk_next;
static bool walk_current_removed;

static void step_timer(gui_timer* t, uint32_t elapsed);
static gui_timer* next_timer(gui_timer* t);

gui_timer* gui_timer_create(uint16_t period, gui_timer_callback callback, void* param) {
    gui_timer* t = static_cast<gui_timer*>(gui_mem_calloc(1, sizeof(gui_timer)));
    if (t == nullptr) return nullptr;
    t->period = period;
    t->counter = period;
    t->param = param;
    t->callback = callback;
    gui_list_add(&gui_core.timers, &t->list);
    gui_core_wakeup();
    return t;
}

uint8_t gui_timer_remove(gui_timer** t) {
    GUI_ASSERT_PARAM(t != nullptr && *t != nullptr && gui_core.initialized);
    gui_timer* timer = *t;
    if (timer == walk_next) walk_next = next_timer(timer);
    if (timer == walk_current) walk_current_removed = true;
    gui_list_remove(&gui_core.timers, &timer->list);
    gui_mem_free(timer);
    *t = nullptr;
    return 1;
}

uint8_t gui_timer_start(gui_timer* t) {
    GUI_ASSERT_PARAM(t != nullptr && gui_core.initialized);
    t->counter = t->period;
    // A callback still due from an earlier expiry is dropped: the new countdown is what counts.
    t->flags = static_cast<uint8_t>((t->flags & ~(GUI_TIMER_FLAG_PERIODIC | GUI_TIMER_FLAG_EXPIRED)) |
                                    GUI_TIMER_FLAG_ACTIVE);
    gui_core_wakeup();
    return 1;
}

uint8_t gui_timer_start_periodic(gui_timer* t) {
    GUI_ASSERT_PARAM(t != nullptr && gui_core.initialized);
    t->counter = t->period;
    t->flags = static_cast<uint8_t>((t->flags & ~GUI_TIMER_FLAG_EXPIRED) | GUI_TIMER_FLAG_ACTIVE |
                                    GUI_TIMER_FLAG_PERIODIC);
    return 1;
}

uint8_t gui_timer_stop(gui_timer* t) {
    GUI_ASSERT_PARAM(t != nullptr && gui_core.initialized);
    // A stopped timer never calls back, even when it expired just before the stop.
    t->flags &= static_cast<uint8_t>(~(GUI_TIMER_FLAG_ACTIVE | GUI_TIMER_FLAG_EXPIRED));
    t->counter = t->period;
    return 1;
}

uint8_t gui_timer_reset(gui_timer* t) {
    GUI_ASSERT_PARAM(t != nullptr && gui_core.initialized);
    t->counter = t->period;
    return 1;
}

// A timer expires in the step in which its time runs out; its callback runs in the next step
// in which time has passed. Overshoot is not carried over.
void gui_timer_process(void) {
    const uint32_t now = gui_sys_time_ms();
    const uint32_t elapsed = now - gui_core.timer_last_time;
    if (elapsed == 0) return;

    walk_next = reinterpret_cast<gui_timer*>(gui_core.timers.first);
    while (walk_next != nullptr) {
        walk_current = walk_next;
        walk_current_removed = false;
        walk_next = next_timer(walk_current);
        step_timer(walk_current, elapsed);
    }
    walk_current = nullptr;
    gui_core.timer_last_time = now;
}

uint32_t gui_timer_get_active_count(void) {
    uint32_t count = 0;
    for (auto* t : gui_list_items<gui_timer>(&gui_core.timers))
        if (t->flags & GUI_TIMER_FLAG_ACTIVE) count++;
    return count;
}

static void step_timer(gui_timer* t, uint32_t elapsed) {
    if (t->flags & GUI_TIMER_FLAG_EXPIRED) {
        t->flags &= static_cast<uint8_t>(~GUI_TIMER_FLAG_EXPIRED);
        if (!(t->flags & GUI_TIMER_FLAG_PERIODIC)) {
            t->flags &= static_cast<uint8_t>(~GUI_TIMER_FLAG_ACTIVE);
            t->counter = t->period;
        }
        if (t->callback != nullptr) t->callback(t);
        if (walk_current_removed) return;  // the callback removed its own timer
    }
    if (!(t->flags & GUI_TIMER_FLAG_ACTIVE)) return;
    if (elapsed >= t->counter) {
        t->flags |= GUI_TIMER_FLAG_EXPIRED;
        t->counter = t->period;
    } else {
        t->counter = static_cast<uint16_t>(t->counter - elapsed);
    }
}

static gui_timer* next_timer(gui_timer* t) { return reinterpret_cast<gui_timer*>(t->list.next); }
