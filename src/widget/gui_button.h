// Button: a push button with a centred text, in a 3D look (bevelled frame, sunken while touched)
// or a flat look (rounded rectangle whose colours swap while touched). The button does nothing
// on a click itself: the application's callback receives GUI_CMD_CLICK; Enter or line feed on a
// focused button sends it a CLICK too.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_button_set_color) ------------------------------------------------------
inline constexpr uint8_t GUI_BUTTON_COLOR_BG = 0;  // face; flat look: outline and text while pressed (0xFF808080)
inline constexpr uint8_t GUI_BUTTON_COLOR_FG = 1;  // text; flat look: outline, face while pressed (0xFF000000)
                                                   // index 2 (0xFF808080) is settable, not drawn

// ---- Widget flag of a button -------------------------------------------------------------------
inline constexpr uint32_t GUI_WF_3D = GUI_WF_KIND_BIT_1;  // the 3D look (gui_button_set_3d)

// ---- Setting numbers (GUI_CMD_SET_PARAM) --------------------------------------------------------
inline constexpr uint16_t GUI_BUTTON_PARAM_BORDER_RADIUS = 1;  // gui_dim: corner radius of the flat look

// The button's record.
struct gui_button : gui_widget_obj {
    gui_dim border_radius;  // flat look's corner radius, 0 after creation
};

gui_widget_obj* gui_button_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                  gui_widget_callback cb, uint16_t flags);  // 3D look; null when creation fails
uint8_t gui_button_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_button_set_border_radius(gui_widget_obj* h, gui_dim radius);  // invalidates widget and parent; 1
uint8_t gui_button_set_3d(gui_widget_obj* h, uint8_t enable);             // invalidates only on change; 1
uint8_t gui_button_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                            gui_cmd_result* result);                      // the kind's handler
