// The demonstration application. Its main menu and pages come later; until then the simulator
// shows the bare desktop.
#include "demo.h"

#include "gui.h"

void demo_create(uint8_t protect) {
    gui_core_lock(protect);
    gui_core_unlock(protect);
}
