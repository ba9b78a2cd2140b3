// The parts of the on-screen keyboard, split by job: the key tables (gui_keyboard_keys.cpp), the
// building of the keyboard, its pages and keys (gui_keyboard_layout.cpp), the preview of the
// field above the keys (gui_keyboard_preview.cpp) and the handling of keys, showing and hiding
// (gui_keyboard_handling.cpp). What one part uses of another is declared here; it is not part of
// the library's API.
#pragma once

#include <cstdint>

#include "gui_keyboard.h"
#include "gui_widget_kind.h"

namespace gui_kb {

// ---- Key tables ---------------------------------------------------------------------------------
// Positions and widths are percent of the page width; every row is 23 % of the page high.

enum key_type : uint8_t {
    GUI_KEY_TYPE_CHAR = 0,       // sends its character
    GUI_KEY_TYPE_NUMBERS = 1,    // "123"
    GUI_KEY_TYPE_LETTERS = 2,    // "abc"
    GUI_KEY_TYPE_SYMBOLS = 3,    // "#+="
    GUI_KEY_TYPE_SHIFT = 4,      // "Shift"
    GUI_KEY_TYPE_BACKSPACE = 5,  // "Back"
    GUI_KEY_TYPE_ENTER = 6,      // "Ent"
    GUI_KEY_TYPE_HIDE = 7,       // "Hide"
};

// Five bytes a key: the tables are about a hundred keys, kept in flash on a microcontroller.
struct key_def {
    uint8_t code;        // ASCII character sent and shown; 0 for function keys
    uint8_t shift_code;  // character while shifted; 0: the same as code
    uint8_t x2;          // left edge in half percent of the page width
    uint8_t width;       // of the key, in percent
    uint8_t type;        // key_type

    constexpr float x() const { return x2 * 0.5f; }  // exact: every edge is a multiple of 0.5
};

struct row_def {
    const key_def* keys;
    uint8_t count;
};

struct page_def {
    const row_def* rows;
    uint8_t count;
    gui_id id;
};

extern const page_def pages[3];  // letters, numbers, symbols

constexpr float KEY_HEIGHT = 23;  // percent of the page height

// ---- Labels -------------------------------------------------------------------------------------
// A button shows its text from the pointer it is given, so every label is constant data: one
// zero-terminated string per printable ASCII character, which is all the tables contain.

constexpr uint32_t LABEL_FIRST = 0x20, LABEL_LAST = 0x7E;

struct ascii_labels {
    char text[LABEL_LAST - LABEL_FIRST + 1][2];
};

extern const ascii_labels char_labels;
extern const char* const fn_labels[GUI_KEY_TYPE_HIDE + 1];  // by key_type

// ---- Keyboard state -----------------------------------------------------------------------------
// Every edit text of the program types through the one keyboard, so its state is one record of
// this file rather than part of a widget record.

enum shift_state : uint8_t {
    SHIFT_OFF = 0,
    SHIFT_ONCE = 1,  // for the next character
    SHIFT_LOCK = 2,  // until Shift is tapped again
};

// The module hears of no deletion, and the allocator may give a deleted record's memory to the
// next widget: so beside each pointer it keeps the kind and id of the record it was taken from.
struct keyboard_state {
    gui_widget_obj* keyboard;       // the root container; null until built
    gui_widget_obj* target;         // the widget keys go to
    const gui_widget_type* keyboard_type;
    const gui_widget_type* target_type;
    gui_id target_id;
    const gui_font* target_font;    // the target's font, for the labels; null until a target had one
    const gui_font* keyboard_font;  // the default font when the keyboard was built
    uint8_t shift;                  // shift_state
    uint8_t delivering;             // 1 while a key is on its way to the target (see deliver)
    uint8_t refreshing;             // 1 while the preview is invalidated (see refresh_preview)
    uint8_t desktop_hidden;         // 1 from gui_keyboard_show until gui_keyboard_hide
};

extern keyboard_state kb;

// ---- Across the parts ---------------------------------------------------------------------------
// Layout.
void build(gui_widget_obj* keyboard);
void dress_key(gui_widget_obj* key);
// Preview.
void build_preview(gui_widget_obj* keyboard);
void fit_preview(gui_widget_obj* keyboard, gui_widget_obj* target);
void refresh_preview(void);
// Handling.
uint8_t page_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result);
uint8_t key_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result);
// What a character key sends and shows now: its shifted form while shift is on.
inline uint32_t code_of(const key_def* key) {
    return kb.shift != SHIFT_OFF && key->shift_code != 0 ? key->shift_code : key->code;
}
inline const key_def* key_of(gui_widget_obj* key) {
    return static_cast<const key_def*>(key->user_data);
}
gui_widget_obj* live_keyboard(void);
gui_widget_obj* live_target(void);
gui_text_field field_of(gui_widget_obj* target);  // its look as a text field (GUI_CMD_GET_FIELD)

}  // namespace gui_kb
