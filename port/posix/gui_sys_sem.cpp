// Binary semaphores (count 0 or 1) on a mutex and a condition variable that measures time-outs on
// the monotonic clock, so changing the wall clock cannot stretch or cut a wait.
#include <errno.h>
#include <pthread.h>
#include <time.h>

#include <new>

#include "gui_sys_posix.h"

GUI_MODULE("port/posix/gui_sys_posix");

struct gui_sys_sem_obj {
    pthread_mutex_t lock;
    pthread_cond_t signalled;
    uint8_t count;  // 0 or 1
};

static timespec deadline_after_ms(uint32_t ms);

bool gui_sys_sem_create(gui_sys_sem* s, uint8_t count) {
    GUI_ASSERT_PARAM(s != nullptr);
    *s = nullptr;
    auto* obj = new (std::nothrow) gui_sys_sem_obj;
    if (obj == nullptr) return false;
    obj->count = count != 0 ? 1 : 0;
    if (pthread_mutex_init(&obj->lock, nullptr) != 0) {
        delete obj;
        return false;
    }
    pthread_condattr_t attr;
    bool ok = pthread_condattr_init(&attr) == 0;
    if (ok) {
        ok = pthread_condattr_setclock(&attr, CLOCK_MONOTONIC) == 0 &&
             pthread_cond_init(&obj->signalled, &attr) == 0;
        pthread_condattr_destroy(&attr);
    }
    if (!ok) {
        pthread_mutex_destroy(&obj->lock);
        delete obj;
        return false;
    }
    *s = obj;
    return true;
}

// Loops on the count, so spurious wake-ups and wake-ups meant for an end request are harmless.
// An invalid handle is a failed wait (GUI_SYS_WAIT_TIMEOUT), never a reported success.
uint32_t gui_sys_sem_wait(gui_sys_sem* s, uint32_t timeout) {
    GUI_SYS_CHECK(s != nullptr && *s != nullptr, GUI_SYS_WAIT_TIMEOUT);
    gui_sys_sem_obj* obj = *s;
    const timespec deadline = deadline_after_ms(timeout);
    if (!gui_sys_posix_wait_begin(obj)) gui_sys_posix_end_thread();

    uint32_t result = 1;
    pthread_mutex_lock(&obj->lock);
    for (;;) {
        if (gui_sys_posix_end_requested()) {
            pthread_mutex_unlock(&obj->lock);
            gui_sys_posix_wait_end();
            gui_sys_posix_end_thread();
        }
        if (obj->count != 0) {
            obj->count = 0;
            break;
        }
        if (timeout == 0) {
            pthread_cond_wait(&obj->signalled, &obj->lock);
        } else if (pthread_cond_timedwait(&obj->signalled, &obj->lock, &deadline) == ETIMEDOUT &&
                   obj->count == 0) {
            result = GUI_SYS_WAIT_TIMEOUT;
            break;
        }
    }
    pthread_mutex_unlock(&obj->lock);
    gui_sys_posix_wait_end();
    return result;
}

// Releasing a signalled semaphore leaves it at 1; that is still a success, since the semaphore
// ends up signalled as the caller asked.
bool gui_sys_sem_release(gui_sys_sem* s) {
    GUI_ASSERT_PARAM(s != nullptr && *s != nullptr);
    gui_sys_sem_obj* obj = *s;
    pthread_mutex_lock(&obj->lock);
    obj->count = 1;
    pthread_cond_signal(&obj->signalled);
    pthread_mutex_unlock(&obj->lock);
    return true;
}

// The caller must make sure nobody waits on the semaphore any more. The handle is set invalid.
bool gui_sys_sem_delete(gui_sys_sem* s) {
    GUI_ASSERT_PARAM(s != nullptr && *s != nullptr);
    gui_sys_sem_obj* obj = *s;
    pthread_cond_destroy(&obj->signalled);
    pthread_mutex_destroy(&obj->lock);
    delete obj;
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

void gui_sys_posix_sem_wake_all(gui_sys_sem_obj* sem) {
    pthread_mutex_lock(&sem->lock);
    pthread_cond_broadcast(&sem->signalled);
    pthread_mutex_unlock(&sem->lock);
}

static timespec deadline_after_ms(uint32_t ms) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    ts.tv_sec += static_cast<time_t>(ms / 1000);
    ts.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (ts.tv_nsec >= 1000000000L) {
        ts.tv_sec += 1;
        ts.tv_nsec -= 1000000000L;
    }
    return ts;
}
