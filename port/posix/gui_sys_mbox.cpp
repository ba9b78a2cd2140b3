// Message boxes: bounded queues of pointers in one malloc'd block, guarded by three semaphores.
//
// The box has capacity + 1 slots: empty when in == out, full when one slot is left, so it holds
// at most the requested capacity. Every index change happens with sem_lock held, so any number of
// producers and consumers may use one box.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "gui_sys_posix.h"

GUI_MODULE("port/posix/gui_sys_posix");

struct gui_sys_mbox_obj {
    gui_sys_sem sem_not_empty;  // signalled when a message goes into an empty box
    gui_sys_sem sem_not_full;   // signalled whenever a message is taken out
    gui_sys_sem sem_lock;       // guards in and out
    uint32_t in;                // slot for the next message
    uint32_t out;               // slot of the oldest message
    uint32_t size;              // slots: capacity + 1
    void* entries[1];           // size slots
};

static uint32_t used_count(const gui_sys_mbox_obj* b);
static bool is_full(const gui_sys_mbox_obj* b);
static void put_locked(gui_sys_mbox_obj* b, void* msg);
static void take_locked(gui_sys_mbox_obj* b, void** msg);
static void delete_sems(gui_sys_mbox_obj* b);

// Refused when capacity + 1 slots cannot be counted or allocated, or a semaphore cannot be made;
// the handle stays null then.
bool gui_sys_mbox_create(gui_sys_mbox* mbox, uint32_t capacity) {
    GUI_ASSERT_PARAM(mbox != nullptr);
    *mbox = nullptr;
    if (capacity == UINT32_MAX) return false;
    const size_t size = static_cast<size_t>(capacity) + 1;
    const size_t header = offsetof(gui_sys_mbox_obj, entries);
    if (size > (SIZE_MAX - header) / sizeof(void*)) return false;
    auto* b = static_cast<gui_sys_mbox_obj*>(malloc(header + size * sizeof(void*)));
    if (b == nullptr) return false;

    memset(b, 0, header + sizeof(void*));
    b->size = static_cast<uint32_t>(size);
    if (!gui_sys_sem_create(&b->sem_lock, 1) || !gui_sys_sem_create(&b->sem_not_empty, 0) ||
        !gui_sys_sem_create(&b->sem_not_full, 0)) {
        delete_sems(b);
        free(b);
        return false;
    }
    *mbox = b;
    return true;
}

// Nobody may use the box any more. The handle is set invalid.
uint8_t gui_sys_mbox_delete(gui_sys_mbox* mbox) {
    GUI_ASSERT_PARAM(mbox != nullptr && *mbox != nullptr);
    delete_sems(*mbox);
    free(*mbox);
    *mbox = nullptr;
    return 1;
}

uint8_t gui_sys_mbox_put_now(gui_sys_mbox* mbox, void* msg) {
    GUI_ASSERT_PARAM(mbox != nullptr && *mbox != nullptr);
    gui_sys_mbox_obj* b = *mbox;
    gui_sys_sem_wait(&b->sem_lock, 0);
    if (is_full(b)) {
        gui_sys_sem_release(&b->sem_lock);
        return 0;
    }
    put_locked(b, msg);
    return 1;
}

// Returns the milliseconds spent; GUI_SYS_WAIT_TIMEOUT only for an invalid handle.
uint32_t gui_sys_mbox_put(gui_sys_mbox* mbox, void* msg) {
    GUI_SYS_CHECK(mbox != nullptr && *mbox != nullptr, GUI_SYS_WAIT_TIMEOUT);
    gui_sys_mbox_obj* b = *mbox;
    const uint32_t start = gui_sys_time_ms();
    gui_sys_sem_wait(&b->sem_lock, 0);
    while (is_full(b)) {
        gui_sys_sem_release(&b->sem_lock);
        gui_sys_sem_wait(&b->sem_not_full, 0);
        gui_sys_sem_wait(&b->sem_lock, 0);
    }
    put_locked(b, msg);
    return gui_sys_time_ms() - start;
}

uint8_t gui_sys_mbox_get_now(gui_sys_mbox* mbox, void** msg) {
    GUI_ASSERT_PARAM(mbox != nullptr && *mbox != nullptr && msg != nullptr);
    gui_sys_mbox_obj* b = *mbox;
    gui_sys_sem_wait(&b->sem_lock, 0);
    if (b->in == b->out) {
        gui_sys_sem_release(&b->sem_lock);
        return 0;
    }
    take_locked(b, msg);
    return 1;
}

// Each wait uses the full timeout, not the remainder. After a wake-up sem_lock is taken again
// without limit: it is only ever held for a few instructions, and a consumer that was woken for
// a message should take it rather than give up at the last step.
uint32_t gui_sys_mbox_get(gui_sys_mbox* mbox, void** msg, uint32_t timeout) {
    GUI_SYS_CHECK(mbox != nullptr && *mbox != nullptr && msg != nullptr, GUI_SYS_WAIT_TIMEOUT);
    gui_sys_mbox_obj* b = *mbox;
    const uint32_t start = gui_sys_time_ms();
    if (gui_sys_sem_wait(&b->sem_lock, timeout) == GUI_SYS_WAIT_TIMEOUT) return GUI_SYS_WAIT_TIMEOUT;
    while (b->in == b->out) {
        gui_sys_sem_release(&b->sem_lock);
        if (gui_sys_sem_wait(&b->sem_not_empty, timeout) == GUI_SYS_WAIT_TIMEOUT) return GUI_SYS_WAIT_TIMEOUT;
        gui_sys_sem_wait(&b->sem_lock, 0);
    }
    take_locked(b, msg);
    return gui_sys_time_ms() - start;
}

bool gui_sys_mbox_is_valid(gui_sys_mbox* mbox) {
    GUI_ASSERT_PARAM(mbox != nullptr);
    return *mbox != nullptr;
}

uint8_t gui_sys_mbox_set_invalid(gui_sys_mbox* mbox) {
    GUI_ASSERT_PARAM(mbox != nullptr);
    *mbox = nullptr;
    return 1;
}

static uint32_t used_count(const gui_sys_mbox_obj* b) {
    if (b->in > b->out) return b->in - b->out;
    if (b->in < b->out) return b->size + b->in - b->out;
    return 0;
}

static bool is_full(const gui_sys_mbox_obj* b) {
    return used_count(b) == b->size - 1;
}

// The semaphores signal one waiter at a time and saturate at 1, so a waiter woken for one change
// passes the signal on while there is more to take or more room: otherwise a second consumer
// (or producer) could sleep with a message (or a free slot) right in front of it.
static void put_locked(gui_sys_mbox_obj* b, void* msg) {
    b->entries[b->in] = msg;
    if (b->in == b->out) gui_sys_sem_release(&b->sem_not_empty);
    b->in = b->in + 1 == b->size ? 0 : b->in + 1;
    if (!is_full(b)) gui_sys_sem_release(&b->sem_not_full);
    gui_sys_sem_release(&b->sem_lock);
}

static void take_locked(gui_sys_mbox_obj* b, void** msg) {
    *msg = b->entries[b->out];
    b->out = b->out + 1 == b->size ? 0 : b->out + 1;
    gui_sys_sem_release(&b->sem_not_full);
    if (b->in != b->out) gui_sys_sem_release(&b->sem_not_empty);
    gui_sys_sem_release(&b->sem_lock);
}

// In the order lock, not full, not empty; skips the ones never made.
static void delete_sems(gui_sys_mbox_obj* b) {
    if (b->sem_lock != nullptr) gui_sys_sem_delete(&b->sem_lock);
    if (b->sem_not_full != nullptr) gui_sys_sem_delete(&b->sem_not_full);
    if (b->sem_not_empty != nullptr) gui_sys_sem_delete(&b->sem_not_empty);
}
