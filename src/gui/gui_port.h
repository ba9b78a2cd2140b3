// What a port provides and calls, in one header: the display driver's callback table and its
// control entry (gui_lcd.h), the OS layer (gui_sys.h), the touch and key input entry points a
// driver's interrupt or thread feeds (gui_input.h), the heap regions a driver assigns at start-up
// (gui_mem.h) and the panel pixel formats for its flush (gui_panel_format.h). docs/PORTING.md
// walks through a port.
#pragma once

#include "gui_input.h"
#include "gui_lcd.h"
#include "gui_mem.h"
#include "gui_panel_format.h"
#include "gui_sys.h"
