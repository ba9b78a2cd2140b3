// Threads on pthreads, and their termination.
//
// gui_sys_thread_terminate on another thread does not kill it on the spot: it asks the thread to
// end and wakes it if it is blocked in a semaphore or message-box wait; the thread then ends at
// that wait (or at its next one) with exit code 0. A thread that never waits again runs on.
// The calling thread ends at once (pthread_exit).
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>

#include "gui_sys_posix.h"
#include "gui_sys_posix_test.h"

GUI_MODULE("port/posix/gui_sys_posix");

// Shared by the running thread and its handle; freed when both are done with it.
struct gui_sys_thread_obj {
    gui_sys_thread_fn fn;
    void* arg;
    char name[16];                           // pthread names are limited to 15 characters
    std::atomic<int> refs;
    std::atomic<bool> end_requested{false};
    std::mutex wait_lock;                    // guards waiting_on
    gui_sys_sem_obj* waiting_on = nullptr;   // semaphore the thread is blocked on, if any
    std::mutex done_lock;                    // guards done
    std::condition_variable done_changed;
    bool done = false;                       // the thread function has returned or the thread ended
};

static thread_local gui_sys_thread_obj* current_thread = nullptr;

static void* thread_main(void* p);
static void release_ref(gui_sys_thread_obj* t);

// Stack size and priority are accepted and ignored: threads get the platform's default stack.
bool gui_sys_thread_create(gui_sys_thread* t, const char* name, gui_sys_thread_fn fn, void* arg,
                           uint32_t stack_size, int32_t priority) {
    (void)stack_size;
    (void)priority;
    GUI_ASSERT_PARAM(fn != nullptr);
    if (t != nullptr) *t = nullptr;
    auto* obj = new (std::nothrow) gui_sys_thread_obj;
    if (obj == nullptr) return false;
    obj->fn = fn;
    obj->arg = arg;
    obj->name[0] = '\0';
    if (name != nullptr) {
        strncpy(obj->name, name, sizeof obj->name - 1);
        obj->name[sizeof obj->name - 1] = '\0';
    }
    obj->refs.store(t != nullptr ? 2 : 1);
    // Stored before the thread starts, so the thread may already find its own handle.
    if (t != nullptr) *t = obj;

    pthread_attr_t attr;
    bool ok = pthread_attr_init(&attr) == 0;
    if (ok) {
        pthread_t id;
        ok = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0 &&
             pthread_create(&id, &attr, thread_main, obj) == 0;
        pthread_attr_destroy(&attr);
    }
    if (!ok) {
        if (t != nullptr) *t = nullptr;
        delete obj;
        return false;
    }
    return true;
}

// A null pointer, or the caller's own handle, ends the calling thread. For another thread the
// handle is released and set invalid: the thread may be gone by the time anybody looks again.
uint8_t gui_sys_thread_terminate(gui_sys_thread* t) {
    if (t == nullptr) gui_sys_posix_end_thread();
    GUI_ASSERT_PARAM(*t != nullptr);
    gui_sys_thread_obj* obj = *t;
    *t = nullptr;
    if (obj == current_thread) {
        release_ref(obj);
        gui_sys_posix_end_thread();
    }
    obj->end_requested.store(true);
    {
        std::lock_guard<std::mutex> guard(obj->wait_lock);
        if (obj->waiting_on != nullptr) gui_sys_posix_sem_wake_all(obj->waiting_on);
    }
    release_ref(obj);
    return 1;
}

uint8_t gui_sys_posix_test_thread_join(gui_sys_thread* t) {
    GUI_ASSERT_PARAM(t != nullptr && *t != nullptr);
    gui_sys_thread_obj* obj = *t;
    *t = nullptr;
    {
        std::unique_lock<std::mutex> guard(obj->done_lock);
        obj->done_changed.wait(guard, [obj] { return obj->done; });
    }
    release_ref(obj);
    return 1;
}

// Threads not made here (the main thread) are never asked to end, so they have no record.
bool gui_sys_posix_wait_begin(gui_sys_sem_obj* sem) {
    gui_sys_thread_obj* self = current_thread;
    if (self == nullptr) return true;
    std::lock_guard<std::mutex> guard(self->wait_lock);
    if (self->end_requested.load()) return false;
    self->waiting_on = sem;
    return true;
}

void gui_sys_posix_wait_end(void) {
    gui_sys_thread_obj* self = current_thread;
    if (self == nullptr) return;
    std::lock_guard<std::mutex> guard(self->wait_lock);
    self->waiting_on = nullptr;
}

bool gui_sys_posix_end_requested(void) {
    gui_sys_thread_obj* self = current_thread;
    return self != nullptr && self->end_requested.load();
}

// pthread_exit unwinds the thread's stack, so the record is still released by thread_main.
void gui_sys_posix_end_thread(void) {
    pthread_exit(nullptr);
}

// Marks the record done and drops the thread's reference on every way out of the thread.
struct thread_finish {
    gui_sys_thread_obj* t;
    ~thread_finish() {
        {
            std::lock_guard<std::mutex> guard(t->done_lock);
            t->done = true;
        }
        t->done_changed.notify_all();
        current_thread = nullptr;
        release_ref(t);
    }
};

static void* thread_main(void* p) {
    auto* t = static_cast<gui_sys_thread_obj*>(p);
    current_thread = t;
    if (t->name[0] != '\0') pthread_setname_np(pthread_self(), t->name);
    thread_finish finish{t};
    t->fn(t->arg);
    return nullptr;
}

static void release_ref(gui_sys_thread_obj* t) {
    if (t->refs.fetch_sub(1) == 1) delete t;
}
