// Option boxes: the steps that the check box and the radio box share. Both show a 20 x 20 mark
// at their left edge, centred vertically, with the widget's text to its right; both keep a state
// byte whose bit 0x01 means checked and 0x02 disabled, and place their colour roles at the same
// indexes. A disabled box fills its mark in the disabled colour, shows no focus and ignores
// clicks. Called by the kinds with valid widgets; no check.
#pragma once

#include "gui_widget_kind.h"

// ---- Colour roles, at the same index in both kinds' tables -------------------------------------
inline constexpr uint8_t GUI_OPTION_COLOR_BG = 0;           // mark fill when enabled
inline constexpr uint8_t GUI_OPTION_COLOR_FG = 1;           // check sign and focus mark
inline constexpr uint8_t GUI_OPTION_COLOR_DISABLED_BG = 3;  // mark fill when disabled
inline constexpr uint8_t GUI_OPTION_COLOR_TEXT = 4;         // text

// ---- Bits of the kinds' state byte --------------------------------------------------------------
inline constexpr uint8_t GUI_OPTION_FLAG_CHECKED = 0x01;
inline constexpr uint8_t GUI_OPTION_FLAG_DISABLED = 0x02;

inline constexpr gui_dim GUI_OPTION_MARK_SIZE = 20;  // side of the mark
inline constexpr gui_dim GUI_OPTION_TEXT_X = 25;     // the text box starts this far right of the widget

// Where the mark goes and how its state colours it.
struct gui_option_mark {
    gui_dim x, y;     // top-left corner: the widget's left edge, y + (height - 20) / 2
    gui_color fill;   // colour 3 when disabled, else colour 0
    gui_color fg;     // colour 1
    uint8_t checked;  // draw the check sign
    uint8_t focus;    // focused and enabled: draw the focus mark
};

gui_option_mark gui_option_mark_of(gui_widget_obj* h, uint8_t state);   // state: the kind's state byte
void gui_option_draw_text(gui_widget_obj* h, const gui_display* disp);  // right of the mark, left / centred, colour 4
uint8_t gui_option_set_bit(uint8_t* state, uint8_t bit, uint8_t on);    // set (on non-zero) or clear; 1 when it changed
