// Text view: a static text, word-wrapped inside a padding of 3 pixels and aligned there by a
// horizontal and a vertical alignment chosen independently, on an optional background. A
// background of colour 0 paints nothing and makes the view see-through, so the parent shows
// beneath the text. It takes no touch of its own, but types keys into a text buffer that the
// application gives it (gui_widget_alloc_text_buffer). Without text (or without a font) it draws
// nothing at all, and is see-through meanwhile: what lies beneath shows and is drawn.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_textview_set_color) ----------------------------------------------------
inline constexpr uint8_t GUI_TEXTVIEW_COLOR_BG = 0;    // background (0xFFC6C6C6); 0: none, see-through
inline constexpr uint8_t GUI_TEXTVIEW_COLOR_TEXT = 1;  // text (0xFF000000)

// ---- Setting numbers (GUI_CMD_SET_PARAM) --------------------------------------------------------
inline constexpr uint16_t GUI_TEXTVIEW_PARAM_VALIGN = 1;  // uint32_t: GUI_ALIGN_V_TOP, _CENTER or _BOTTOM
inline constexpr uint16_t GUI_TEXTVIEW_PARAM_HALIGN = 2;  // uint32_t: GUI_ALIGN_H_LEFT, _CENTER or _RIGHT

// The text view's record.
struct gui_textview : gui_widget_obj {
    uint32_t valign;  // GUI_ALIGN_V_*, top after creation
    uint32_t halign;  // GUI_ALIGN_H_*, left after creation
};

gui_widget_obj* gui_textview_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                    gui_widget_callback cb, uint16_t flags);  // top left, padding 3; null when creation fails
uint8_t gui_textview_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // background 0 sets see-through; 1 when stored
uint8_t gui_textview_set_valign(gui_widget_obj* h, uint32_t align);  // invalidates widget and parent; 1
uint8_t gui_textview_set_halign(gui_widget_obj* h, uint32_t align);  // invalidates widget and parent; 1
uint8_t gui_textview_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                              gui_cmd_result* result);               // the kind's handler
