// Mutexes: recursive like the core mutex, so the owner may take one again; each take is matched
// by a release, and only the owner can release.
#include <new>

#include "gui_sys_posix.h"

GUI_MODULE("port/posix/gui_sys_posix");

struct gui_sys_mutex_obj {
    gui_sys_posix_mutex m;
};

// The address of a thread-local object tells threads apart without comparing pthread_t values.
static const void* self_tag(void);

bool gui_sys_mutex_create(gui_sys_mutex* m) {
    GUI_ASSERT_PARAM(m != nullptr);
    *m = nullptr;
    auto* obj = new (std::nothrow) gui_sys_mutex_obj;
    if (obj == nullptr) return false;
    if (!gui_sys_posix_mutex_init(&obj->m)) {
        delete obj;
        return false;
    }
    *m = obj;
    return true;
}

bool gui_sys_mutex_lock(gui_sys_mutex* m) {
    GUI_ASSERT_PARAM(m != nullptr && *m != nullptr);
    return gui_sys_posix_mutex_lock(&(*m)->m);
}

bool gui_sys_mutex_unlock(gui_sys_mutex* m) {
    GUI_ASSERT_PARAM(m != nullptr && *m != nullptr);
    return gui_sys_posix_mutex_unlock(&(*m)->m);
}

// A held mutex is not destroyed (that would strand its owner): false, and the handle stays valid.
// Otherwise the handle is set invalid, so a later call on it fails its check instead of touching
// freed memory.
bool gui_sys_mutex_delete(gui_sys_mutex* m) {
    GUI_ASSERT_PARAM(m != nullptr && *m != nullptr);
    if (!gui_sys_posix_mutex_destroy(&(*m)->m)) return false;
    delete *m;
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

bool gui_sys_posix_mutex_init(gui_sys_posix_mutex* m) {
    pthread_mutexattr_t attr;
    if (pthread_mutexattr_init(&attr) != 0) return false;
    const bool ok = pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE) == 0 &&
                    pthread_mutex_init(&m->mutex, &attr) == 0;
    pthread_mutexattr_destroy(&attr);
    return ok;
}

bool gui_sys_posix_mutex_lock(gui_sys_posix_mutex* m) {
    if (pthread_mutex_lock(&m->mutex) != 0) return false;
    m->owner.store(self_tag());
    m->depth++;
    return true;
}

bool gui_sys_posix_mutex_unlock(gui_sys_posix_mutex* m) {
    if (m->owner.load() != self_tag()) return false;
    if (--m->depth == 0) m->owner.store(nullptr);
    return pthread_mutex_unlock(&m->mutex) == 0;
}

bool gui_sys_posix_mutex_destroy(gui_sys_posix_mutex* m) {
    if (m->owner.load() != nullptr) return false;
    return pthread_mutex_destroy(&m->mutex) == 0;
}

static const void* self_tag(void) {
    static thread_local const char tag = 0;
    return &tag;
}
