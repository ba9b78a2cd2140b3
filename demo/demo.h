// The demonstration application built on the library.
#pragma once

#include <cstdint>

// Builds the demonstration's widgets; protect as for gui_core_lock (0 when the caller already
// holds the core lock). The main menu and its pages are not written yet: nothing is created.
void demo_create(uint8_t protect);
