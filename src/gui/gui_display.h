// The clip rectangle of one draw pass, in absolute screen coordinates (x2, y2 exclusive).
#pragma once

#include "gui_types.h"

struct gui_display {
    gui_dim x1, y1;  // first column and row that may be drawn
    gui_dim x2, y2;  // first column and row that may not be drawn
};
