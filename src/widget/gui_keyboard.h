// On-screen keyboard: text entry on a touch screen without a physical keyboard. There is one per
// program, a full-screen root widget with id GUI_KEYBOARD_ID beside the desktop, built from a
// container, three page containers in its lower half (letters, numbers, symbols) and flat buttons
// labelled in the font of the field being typed into. An edit text opens it for itself when it
// gains the focus; while the keyboard is shown the desktop is hidden. Touching the keyboard leaves
// the focus where it is. Every character is sent to the edit text as GUI_CMD_KEY_PRESS with the
// character's UTF-8 bytes, followed by a KEY_PRESS with an empty key.
//
// Keys:
//   characters   Shift gives the upper-case letter for one character; a double tap on Shift
//                locks it until Shift is tapped again. A page switch ends a one-character shift.
//   "Back"       backspace (GUI_KEY_BACKSPACE), like a character.
//   "123" "abc" "#+="  show the numbers, letters or symbols page.
//   "Ent"        as on a phone: a line feed into a multi-line field (an edit text, or any widget
//                that answers GUI_CMD_GET_FIELD so), like a character; for a single-line field
//                (or any other target) it closes the keyboard, like "Hide".
//   "Hide"       closes the keyboard and shows the desktop again; the target stays set.
//
// The field is hidden with the desktop, so a preview of it stands just above the keys: framed like
// an edit text, as high as the field and as wide as the key rows, it shows the field's text in
// its font and colours (wrapped when the field is multi-line, the end of a long line, the last
// lines of a tall text) and a caret at the cursor, so the user sees what they type. It reads the
// text when drawn, is redrawn after every key and lies clear of the keys.
//
// Keys from a hardware keyboard (gui_input_key_add) reach the field too: while it is shown the
// keyboard holds the key grab (gui_widget_key_grab) and hands every queued key to its target, the
// focus staying on the field's hidden window. Enter (a line feed or a carriage return) acts as
// "Ent"; TAB and other keys the field refuses change nothing.
//
// The keyboard and its pages may be removed like any widget: a keyboard on its way out shows the
// desktop again, and gui_keyboard_create builds a new one afterwards. Keys are only sent to a
// target that is still in the tree. A target that hands keys back (the keyboard shown for itself,
// a field that passes its keys on to the keyboard or taps its keys) gets each key once: a key that
// reaches the keyboard while one is on its way to the target is dropped.
//
// What the keyboard, its pages and keys do is the callback this module gives each of them: one
// that the application replaces (gui_widget_set_callback) is a plain container or button from
// then on; a keyboard whose callback was replaced takes no queued keys and no longer gives the
// desktop back when it is removed.
#pragma once

#include "gui_widget_types.h"

// ---- Widget ids ----------------------------------------------------------------------------------
inline constexpr gui_id GUI_KEYBOARD_ID = 4096;  // the keyboard; it carries GUI_WF_KEEPS_FOCUS
inline constexpr gui_id GUI_KEYBOARD_PAGE_LETTERS = 0x1001;  // shown first
inline constexpr gui_id GUI_KEYBOARD_PAGE_NUMBERS = 0x1002;
inline constexpr gui_id GUI_KEYBOARD_PAGE_SYMBOLS = 0x1003;
inline constexpr gui_id GUI_KEYBOARD_PREVIEW = 0x1004;  // the field's text above the keys

gui_widget_obj* gui_keyboard_create(void);        // hidden; later calls return it again; null out of memory
uint8_t gui_keyboard_show(gui_widget_obj* edit);  // keys go to edit (may be null), desktop hidden; 0 no keyboard
uint8_t gui_keyboard_hide(void);                  // keyboard hidden, desktop shown; 0 no keyboard

// The preview reads its target's text when drawn, and its look from GUI_CMD_GET_FIELD. What
// repaints the target repaints the preview: gui_keyboard_create registers the keyboard as the
// text entry (gui_widget_kind.h), through which the widget core reports every invalidation (a new
// text of any kind, a colour or font the application changed and repainted, an alignment) and
// the edit text reports its text changes and its deletion, so the preview follows set_text and
// empties when the field goes. The edit text opens and closes the keyboard the same way.
uint8_t gui_keyboard_target_text_changed(gui_widget_obj* w);  // w the target: preview redrawn, 1; else 0
uint8_t gui_keyboard_target_invalidated(gui_widget_obj* w);   // the same, from the widget core
uint8_t gui_keyboard_target_deleted(gui_widget_obj* w);       // w the target: forgotten (keys stop), preview
                                                              // redrawn empty, 1; else 0
