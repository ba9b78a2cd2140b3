// The OS layer on one thread: a millisecond counter, locks as counters, semaphores and message
// boxes from static pools whose state interrupt handlers may change, and no threads.
//
// Only interrupts run beside the main loop, so every state an interrupt handler may touch (the
// clock, semaphore counts, message-box indices) changes with interrupts masked. The locks are
// counters: there is no second thread to keep out, and interrupt handlers never take them.
#include "gui_baremetal.h"
#include "gui_baremetal_cpu.h"
#include "gui_debug.h"

GUI_MODULE("port/baremetal/gui_baremetal");

// Parameter check for functions whose failure value is not 0.
#define GUI_BAREMETAL_CHECK(cond, fail_value) GUI_ASSERT_PARAM_WHY(cond, #cond, nullptr, (fail_value))

struct gui_sys_mutex_obj {
    uint8_t in_use;
    uint32_t depth;  // takes not yet released
};

struct gui_sys_sem_obj {
    uint8_t in_use;
    volatile uint8_t count;  // 0 or 1; an interrupt handler may release
};

struct gui_sys_mbox_obj {
    uint8_t in_use;
    volatile uint32_t in;   // slot for the next message
    volatile uint32_t out;  // slot of the oldest message
    uint32_t size;          // slots: capacity + 1
    void* entries[GUI_BAREMETAL_MBOX_CAPACITY + 1];
};

struct gui_sys_thread_obj {};

namespace {

volatile uint32_t clock_ms;  // moved by the tick interrupt or by advance
uint32_t clock_start;        // clock_ms at gui_sys_init
uint32_t core_depth;         // takes of the core mutex not yet released

gui_sys_mutex_obj mutexes[GUI_BAREMETAL_MUTEXES];
gui_sys_sem_obj sems[GUI_BAREMETAL_SEMS];
gui_sys_mbox_obj boxes[GUI_BAREMETAL_MBOXES];

// A free record of a pool, marked in use; null when all are taken.
template <typename T, uint32_t N>
T* claim(T (&pool)[N]) {
    for (T& t : pool) {
        if (!t.in_use) {
            t = T{};
            t.in_use = 1;
            return &t;
        }
    }
    return nullptr;
}

uint32_t box_used(const gui_sys_mbox_obj* b) {
    const uint32_t in = b->in, out = b->out;
    return in >= out ? in - out : b->size + in - out;
}

// Put and take with interrupts masked.
bool box_put(gui_sys_mbox_obj* b, void* msg) {
    const uint32_t state = gui_baremetal_irq_save();
    const bool room = box_used(b) < b->size - 1;
    if (room) {
        b->entries[b->in] = msg;
        b->in = b->in + 1 == b->size ? 0 : b->in + 1;
    }
    gui_baremetal_irq_restore(state);
    return room;
}

bool box_take(gui_sys_mbox_obj* b, void** msg) {
    if (b->in == b->out) return false;
    *msg = b->entries[b->out];
    b->out = b->out + 1 == b->size ? 0 : b->out + 1;
    return true;
}

bool sem_take(gui_sys_sem_obj* s) {
    if (s->count == 0) return false;
    s->count = 0;
    return true;
}

// Runs take (with interrupts masked) until it succeeds or the wait must end: at once for a wait
// without limit or when nothing can end a sleep, else when timeout ms have passed.
template <typename Take>
bool wait_for(Take take, uint32_t timeout) {
    const uint32_t start = clock_ms;
    for (;;) {
        const uint32_t state = gui_baremetal_irq_save();
        if (take()) {
            gui_baremetal_irq_restore(state);
            return true;
        }
        const bool sleep = timeout != 0 && clock_ms - start < timeout && gui_baremetal_sleep();
        gui_baremetal_irq_restore(state);  // the interrupt that woke the sleep runs here
        if (!sleep) return false;
    }
}

}  // namespace

// ---- Clock ------------------------------------------------------------------------------------------
void gui_baremetal_clock_tick(void) {
    gui_baremetal_clock_advance(1);
}

void gui_baremetal_clock_advance(uint32_t ms) {
    const uint32_t state = gui_baremetal_irq_save();
    clock_ms = clock_ms + ms;
    gui_baremetal_irq_restore(state);
}

// ---- Clock and core mutex ---------------------------------------------------------------------------
uint8_t gui_sys_init(void) {
    clock_start = clock_ms;
    core_depth = 0;
    return 1;
}

uint32_t gui_sys_time_ms(void) {
    return clock_ms - clock_start;
}

uint8_t gui_sys_core_lock(void) {
    core_depth++;
    return 1;
}

// A release without a take is refused: the count must not wrap to "held forever".
uint8_t gui_sys_core_unlock(void) {
    if (core_depth == 0) return 0;
    core_depth--;
    return 1;
}

// ---- Mutexes ----------------------------------------------------------------------------------------
bool gui_sys_mutex_create(gui_sys_mutex* m) {
    GUI_ASSERT_PARAM(m != nullptr);
    *m = claim(mutexes);
    return *m != nullptr;
}

// Recursive; with one thread the mutex is always free for it.
bool gui_sys_mutex_lock(gui_sys_mutex* m) {
    GUI_ASSERT_PARAM(m != nullptr && *m != nullptr);
    (*m)->depth++;
    return true;
}

bool gui_sys_mutex_unlock(gui_sys_mutex* m) {
    GUI_ASSERT_PARAM(m != nullptr && *m != nullptr);
    if ((*m)->depth == 0) return false;
    (*m)->depth--;
    return true;
}

// A held mutex is not deleted.
bool gui_sys_mutex_delete(gui_sys_mutex* m) {
    GUI_ASSERT_PARAM(m != nullptr && *m != nullptr);
    if ((*m)->depth != 0) return false;
    (*m)->in_use = 0;
    *m = nullptr;
    return true;
}

bool gui_sys_mutex_is_valid(gui_sys_mutex* m) {
    GUI_ASSERT_PARAM(m != nullptr);
    return *m != nullptr;
}

uint8_t gui_sys_mutex_set_invalid(gui_sys_mutex* m) {
    GUI_ASSERT_PARAM(m != nullptr);
    *m = nullptr;
    return 1;
}

// ---- Semaphores ---------------------------------------------------------------------------------------
bool gui_sys_sem_create(gui_sys_sem* s, uint8_t count) {
    GUI_ASSERT_PARAM(s != nullptr);
    *s = claim(sems);
    if (*s == nullptr) return false;
    (*s)->count = count ? 1 : 0;
    return true;
}

uint32_t gui_sys_sem_wait(gui_sys_sem* s, uint32_t timeout) {
    GUI_BAREMETAL_CHECK(s != nullptr && *s != nullptr, GUI_SYS_WAIT_TIMEOUT);
    gui_sys_sem_obj* sem = *s;
    return wait_for([sem] { return sem_take(sem); }, timeout) ? 1 : GUI_SYS_WAIT_TIMEOUT;
}

// A single byte store: safe from an interrupt handler.
bool gui_sys_sem_release(gui_sys_sem* s) {
    GUI_ASSERT_PARAM(s != nullptr && *s != nullptr);
    (*s)->count = 1;
    return true;
}

bool gui_sys_sem_delete(gui_sys_sem* s) {
    GUI_ASSERT_PARAM(s != nullptr && *s != nullptr);
    (*s)->in_use = 0;
    *s = nullptr;
    return true;
}

bool gui_sys_sem_is_valid(gui_sys_sem* s) {
    GUI_ASSERT_PARAM(s != nullptr);
    return *s != nullptr;
}

uint8_t gui_sys_sem_set_invalid(gui_sys_sem* s) {
    GUI_ASSERT_PARAM(s != nullptr);
    *s = nullptr;
    return 1;
}

// ---- Message boxes --------------------------------------------------------------------------------------
// Capacity + 1 slots: empty when in == out, full when one slot is left. A capacity above
// GUI_BAREMETAL_MBOX_CAPACITY, or no free box in the pool, is refused with the handle null.
bool gui_sys_mbox_create(gui_sys_mbox* b, uint32_t capacity) {
    GUI_ASSERT_PARAM(b != nullptr);
    *b = nullptr;
    if (capacity > GUI_BAREMETAL_MBOX_CAPACITY) return false;
    *b = claim(boxes);
    if (*b == nullptr) return false;
    (*b)->size = capacity + 1;
    return true;
}

uint8_t gui_sys_mbox_delete(gui_sys_mbox* b) {
    GUI_ASSERT_PARAM(b != nullptr && *b != nullptr);
    (*b)->in_use = 0;
    *b = nullptr;
    return 1;
}

uint8_t gui_sys_mbox_put_now(gui_sys_mbox* b, void* msg) {
    GUI_ASSERT_PARAM(b != nullptr && *b != nullptr);
    return box_put(*b, msg) ? 1 : 0;
}

// Nothing but an interrupt handler could make room, and none takes messages: a full box refuses
// at once with GUI_SYS_WAIT_TIMEOUT instead of waiting forever.
uint32_t gui_sys_mbox_put(gui_sys_mbox* b, void* msg) {
    GUI_BAREMETAL_CHECK(b != nullptr && *b != nullptr, GUI_SYS_WAIT_TIMEOUT);
    return box_put(*b, msg) ? 0 : GUI_SYS_WAIT_TIMEOUT;
}

uint8_t gui_sys_mbox_get_now(gui_sys_mbox* b, void** msg) {
    GUI_ASSERT_PARAM(b != nullptr && *b != nullptr && msg != nullptr);
    gui_sys_mbox_obj* box = *b;
    return wait_for([box, msg] { return box_take(box, msg); }, 0) ? 1 : 0;
}

// Returns the milliseconds spent, or GUI_SYS_WAIT_TIMEOUT.
uint32_t gui_sys_mbox_get(gui_sys_mbox* b, void** msg, uint32_t timeout) {
    GUI_BAREMETAL_CHECK(b != nullptr && *b != nullptr && msg != nullptr, GUI_SYS_WAIT_TIMEOUT);
    gui_sys_mbox_obj* box = *b;
    const uint32_t start = clock_ms;
    if (!wait_for([box, msg] { return box_take(box, msg); }, timeout)) return GUI_SYS_WAIT_TIMEOUT;
    return clock_ms - start;
}

bool gui_sys_mbox_is_valid(gui_sys_mbox* b) {
    GUI_ASSERT_PARAM(b != nullptr);
    return *b != nullptr;
}

uint8_t gui_sys_mbox_set_invalid(gui_sys_mbox* b) {
    GUI_ASSERT_PARAM(b != nullptr);
    *b = nullptr;
    return 1;
}

// ---- Threads ----------------------------------------------------------------------------------------------
// No threads: gui_init takes its no-thread path and the main loop calls gui_process.
bool gui_sys_thread_create(gui_sys_thread* t, const char*, gui_sys_thread_fn, void*, uint32_t, int32_t) {
    if (t != nullptr) *t = nullptr;
    return false;
}

// There is no thread that could be ended, the caller's included: refused.
uint8_t gui_sys_thread_terminate(gui_sys_thread*) {
    return 0;
}
