// Edit text: a framed field of one line, or of word-wrapped lines, that the user types into,
// usually with the on-screen keyboard (gui_keyboard.h). The field keeps no text of its own: it
// shows the widget's text, and typing needs a buffer from the application
// (gui_widget_alloc_text_buffer). Every key goes to the widget core's text input, which inserts at
// the cursor and removes before it; the cursor only moves with that input and stands at the end
// after gui_widget_set_text, so typing appends and backspace removes the last character. A line
// wider than the field shows its end and wrapped text taller than the field shows its last lines,
// so the place where typing happens stays in view. Gaining the focus opens the on-screen keyboard
// for the field, losing it closes the keyboard.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_edittext_set_color) ----------------------------------------------------
inline constexpr uint8_t GUI_EDITTEXT_COLOR_BG = 0;      // field background (0xFFFFFFFF)
inline constexpr uint8_t GUI_EDITTEXT_COLOR_FG = 1;      // text (0xFF000000)
inline constexpr uint8_t GUI_EDITTEXT_COLOR_BORDER = 2;  // inner frame while the field has the focus (0xFF000000)

// ---- Edit flags (gui_edittext::edit_flags) ------------------------------------------------------
inline constexpr uint32_t GUI_EDITTEXT_FLAG_MULTILINE = 0x01;  // the text is word-wrapped over several lines

// ---- Setting numbers (GUI_CMD_SET_PARAM) --------------------------------------------------------
inline constexpr uint16_t GUI_EDITTEXT_PARAM_MULTILINE = 1;  // uint8_t: non-zero sets GUI_EDITTEXT_FLAG_MULTILINE
inline constexpr uint16_t GUI_EDITTEXT_PARAM_VALIGN = 2;     // uint32_t: GUI_ALIGN_V_TOP, _CENTER or _BOTTOM
inline constexpr uint16_t GUI_EDITTEXT_PARAM_HALIGN = 3;     // uint32_t: GUI_ALIGN_H_LEFT, _CENTER or _RIGHT

// The edit text's record.
struct gui_edittext : gui_widget_obj {
    uint32_t edit_flags;  // GUI_EDITTEXT_FLAG_*, single line after creation
    uint32_t valign;      // GUI_ALIGN_V_*, centre after creation
    uint32_t halign;      // GUI_ALIGN_H_*, left after creation
};

gui_widget_obj* gui_edittext_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                    gui_widget_callback cb, uint16_t flags);  // single line; null when creation fails
uint8_t gui_edittext_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_edittext_set_multiline(gui_widget_obj* h, uint8_t multiline);  // invalidates the widget; 1
uint8_t gui_edittext_get_multiline(gui_widget_obj* h);                     // 1 when the text wraps
uint8_t gui_edittext_set_valign(gui_widget_obj* h, uint32_t align);        // invalidates widget and parent; 1
uint8_t gui_edittext_set_halign(gui_widget_obj* h, uint32_t align);        // invalidates widget and parent; 1
uint8_t gui_edittext_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                              gui_cmd_result* result);                     // the kind's handler
