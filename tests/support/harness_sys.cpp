// The harness's OS layer (see harness_sys.h).
#include "harness_sys.h"

#include <deque>
#include <string>

// The mutex never blocks: lock adds one to depth and may nest, and unlock refuses at 0, so one
// lock followed by two unlocks gives true, then false.
struct gui_sys_mutex_obj {
    int depth;
};

// count is only ever 0 or 1. Create turns a non-zero start value into 1 and release sets 1 instead
// of adding, so two releases in a row satisfy one wait.
struct gui_sys_sem_obj {
    uint8_t count;
};

// The box holds the message pointers without owning what they point to; deleting a box that still
// has messages frees none of them.
struct gui_sys_mbox_obj {
    uint32_t capacity;
    std::deque<void*> messages;
};

struct gui_sys_thread_obj {};

namespace {

// All of this state starts zeroed, and gui_sys_init resets only the clock and the core depth. The
// counters and armed failures outlive it, so a failure armed before gui_init still takes effect
// during it.
uint32_t clock_ms;
int core_depth;
bool core_fails;
bool sem_fails, mbox_fails, mutex_fails;
uint32_t last_wait, last_sem_wait;
uint32_t get_calls, put_calls, dropped;
uint32_t sems_alive;
uint32_t thread_calls;
std::string thread_name;
uint32_t thread_stack;
int32_t thread_priority;

// Shared by both puts: there is no other thread to make room, so a full box refuses.
uint8_t put(gui_sys_mbox* b, void* msg) {
    // Counted before the handle is checked, so a put on a null or invalid box is an attempt too,
    // though it does not count as dropped.
    put_calls++;
    if (b == nullptr || *b == nullptr) return 0;
    // With capacity 2 the third put without a get is refused and the two stored messages stay as
    // they are.
    if ((*b)->messages.size() >= (*b)->capacity) {
        dropped++;
        return 0;
    }
    (*b)->messages.push_back(msg);
    return 1;
}

uint8_t take(gui_sys_mbox* b, void** msg) {
    if (b == nullptr || *b == nullptr || (*b)->messages.empty()) return 0;
    // A null msg still removes the oldest message, which is then discarded.
    if (msg != nullptr) *msg = (*b)->messages.front();
    (*b)->messages.pop_front();
    return 1;
}

}  // namespace

// ---- Clock and core mutex ---------------------------------------------------------------------
uint8_t gui_sys_init(void) {
    clock_ms = 0;
    core_depth = 0;
    // The clock and depth are already reset when the armed failure is reported, and the next call
    // succeeds.
    if (core_fails) {
        core_fails = false;
        return 0;
    }
    return 1;
}

uint32_t gui_sys_time_ms(void) { return clock_ms; }

uint8_t gui_sys_core_lock(void) {
    // The depth is signed and unchecked, so an unlock without a lock shows up as -1.
    core_depth++;
    return 1;
}

uint8_t gui_sys_core_unlock(void) {
    core_depth--;
    return 1;
}

// ---- Mutexes ----------------------------------------------------------------------------------
bool gui_sys_mutex_create(gui_sys_mutex* m) {
    if (m == nullptr) return false;
    *m = nullptr;
    // A null handle pointer has returned before this test, so such a call leaves the failure armed
    // for the next real create.
    if (mutex_fails) {
        mutex_fails = false;
        return false;
    }
    *m = new gui_sys_mutex_obj{0};
    return true;
}

bool gui_sys_mutex_lock(gui_sys_mutex* m) {
    if (m == nullptr || *m == nullptr) return false;
    (*m)->depth++;
    return true;
}

bool gui_sys_mutex_unlock(gui_sys_mutex* m) {
    if (m == nullptr || *m == nullptr || (*m)->depth == 0) return false;
    (*m)->depth--;
    return true;
}

bool gui_sys_mutex_delete(gui_sys_mutex* m) {
    if (m == nullptr || *m == nullptr) return false;
    delete *m;
    *m = nullptr;
    return true;
}

bool gui_sys_mutex_is_valid(gui_sys_mutex* m) { return m != nullptr && *m != nullptr; }

uint8_t gui_sys_mutex_set_invalid(gui_sys_mutex* m) {
    // Only the handle is cleared; unlike delete, this does not free the object.
    if (m != nullptr) *m = nullptr;
    return 1;
}

// ---- Semaphores -----------------------------------------------------------------------------------
bool gui_sys_sem_create(gui_sys_sem* s, uint8_t count) {
    if (s == nullptr) return false;
    *s = nullptr;
    if (sem_fails) {
        sem_fails = false;
        return false;
    }
    *s = new gui_sys_sem_obj{static_cast<uint8_t>(count ? 1 : 0)};
    sems_alive++;
    return true;
}

uint32_t gui_sys_sem_wait(gui_sys_sem* s, uint32_t timeout) {
    // Recorded first, so the time-out is visible even when the handle is invalid or the wait
    // fails.
    last_sem_wait = timeout;
    if (s == nullptr || *s == nullptr || (*s)->count == 0) return GUI_SYS_WAIT_TIMEOUT;
    (*s)->count = 0;
    return 1;
}

bool gui_sys_sem_release(gui_sys_sem* s) {
    if (s == nullptr || *s == nullptr) return false;
    (*s)->count = 1;
    return true;
}

bool gui_sys_sem_delete(gui_sys_sem* s) {
    if (s == nullptr || *s == nullptr) return false;
    delete *s;
    *s = nullptr;
    sems_alive--;
    return true;
}

bool gui_sys_sem_is_valid(gui_sys_sem* s) { return s != nullptr && *s != nullptr; }

uint8_t gui_sys_sem_set_invalid(gui_sys_sem* s) {
    // sems_alive is left unchanged, since the semaphore itself is not deleted.
    if (s != nullptr) *s = nullptr;
    return 1;
}

// ---- Message boxes ------------------------------------------------------------------------------
bool gui_sys_mbox_create(gui_sys_mbox* b, uint32_t capacity) {
    if (b == nullptr) return false;
    *b = nullptr;
    if (mbox_fails) {
        mbox_fails = false;
        return false;
    }
    *b = new gui_sys_mbox_obj{capacity, {}};
    return true;
}

uint8_t gui_sys_mbox_delete(gui_sys_mbox* b) {
    if (b != nullptr) {
        // Deleting a null handle does nothing in C++, so an already deleted box is accepted.
        delete *b;
        *b = nullptr;
    }
    return 1;
}

uint8_t gui_sys_mbox_put_now(gui_sys_mbox* b, void* msg) { return put(b, msg); }

uint32_t gui_sys_mbox_put(gui_sys_mbox* b, void* msg) {
    // The result of put is ignored: the caller gets 0 even when a full box refused the message,
    // which only the dropped counter shows.
    put(b, msg);
    return 0;
}

uint8_t gui_sys_mbox_get_now(gui_sys_mbox* b, void** msg) { return take(b, msg); }

uint32_t gui_sys_mbox_get(gui_sys_mbox* b, void** msg, uint32_t timeout) {
    // Only this call is counted and has its time-out recorded; gui_sys_mbox_get_now leaves both
    // alone.
    get_calls++;
    last_wait = timeout;
    return take(b, msg) ? 0 : GUI_SYS_WAIT_TIMEOUT;
}

bool gui_sys_mbox_is_valid(gui_sys_mbox* b) { return b != nullptr && *b != nullptr; }

uint8_t gui_sys_mbox_set_invalid(gui_sys_mbox* b) {
    if (b != nullptr) *b = nullptr;
    return 1;
}

// ---- Threads ------------------------------------------------------------------------------------
bool gui_sys_thread_create(gui_sys_thread* t, const char* name, gui_sys_thread_fn, void*, uint32_t stack_size,
                           int32_t priority) {
    thread_calls++;
    // A std::string must not be assigned a null pointer, so a missing name is kept as an empty
    // one.
    thread_name = name != nullptr ? name : "";
    thread_stack = stack_size;
    thread_priority = priority;
    // The handle is left null to match the false result, and the thread function is never run.
    if (t != nullptr) *t = nullptr;
    return false;
}

uint8_t gui_sys_thread_terminate(gui_sys_thread*) { return 1; }

// ---- Harness controls ---------------------------------------------------------------------------
void harness_clock_set(uint32_t ms) { clock_ms = ms; }
// Unsigned addition wraps, so a test can cross the end of the range: 0xFFFFFFF0 plus 0x20 gives
// 0x10.
void harness_clock_advance(uint32_t ms) { clock_ms += ms; }
int harness_core_lock_depth(void) { return core_depth; }
uint32_t harness_last_wait_timeout(void) { return last_wait; }
uint32_t harness_mbox_get_calls(void) { return get_calls; }
uint32_t harness_mbox_put_calls(void) { return put_calls; }
uint32_t harness_mbox_dropped(void) { return dropped; }
uint32_t harness_mbox_used(gui_sys_mbox* b) {
    return b != nullptr && *b != nullptr ? static_cast<uint32_t>((*b)->messages.size()) : 0;
}
uint32_t harness_last_sem_timeout(void) { return last_sem_wait; }
uint32_t harness_sems_alive(void) { return sems_alive; }
// A flag, not a count: arming it twice before a create still fails just one.
void harness_fail_next_sem_create(void) { sem_fails = true; }
void harness_fail_next_mbox_create(void) { mbox_fails = true; }
void harness_fail_next_mutex_create(void) { mutex_fails = true; }
void harness_fail_core_mutex(void) { core_fails = true; }
uint32_t harness_thread_create_calls(void) { return thread_calls; }
// The pointer refers to the stored string, so it may become invalid at the next
// gui_sys_thread_create.
const char* harness_last_thread_name(void) { return thread_name.c_str(); }
uint32_t harness_last_thread_stack_size(void) { return thread_stack; }
int32_t harness_last_thread_priority(void) { return thread_priority; }
