// The core lock as application threads take it, the wake-up of "gui_thread", and gui_delay.
#include "gui_core.h"

uint8_t gui_core_lock(uint8_t protect) {
    if (protect) gui_sys_core_lock();
    return 1;
}

// Releasing from an application thread means new work: wake "gui_thread" for it.
uint8_t gui_core_unlock(uint8_t protect) {
    if (protect) {
        gui_sys_core_unlock();
        gui_core_wakeup();
    }
    return 1;
}

// A full box already holds wake-ups, so dropping this one loses nothing.
void gui_core_wakeup(void) {
    if (gui_sys_mbox_is_valid(&gui_core.mbox)) gui_sys_mbox_put_now(&gui_core.mbox, nullptr);
}

uint8_t gui_delay(uint32_t ms) {
    if (ms == 0) return 1;
    gui_sys_sem sem = nullptr;
    if (!gui_sys_sem_create(&sem, 0)) return 0;
    gui_sys_sem_wait(&sem, ms);
    gui_sys_sem_release(&sem);
    gui_sys_sem_delete(&sem);
    return 1;
}
