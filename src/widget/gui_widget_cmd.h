// The command protocol between the library and a widget kind.
//
// The library never calls a kind's code directly: it sends a command with a parameter block and a
// result block to the widget's application callback when it has one, else to the kind's handler.
// An application callback hands every command it does not handle to gui_widget_call_type_handler.
//
// A receiver returns 1 when it acted on the command, 0 when it did not. Where the outcome matters
// the sender presets the result block, so a receiver that returns 0 without writing it gets the
// default. Both blocks live on the sender's stack for the duration of the call: never keep a
// pointer to them. Whatever the table below calls "none" is passed as a null pointer; every
// command that has a result block gets a real one, even where the sender does not read it.
//
// A kind's handler switches on the command, hands each case to a small function and returns 0 in
// its default branch.
#pragma once

#include "gui_types.h"

struct gui_display;
struct gui_key_data;
struct gui_touch_state;
struct gui_text_field;

// Each command: Sent by / when. Param: the member of gui_cmd_param that is valid. Result: the
// member of gui_cmd_result and its preset. Return: what 1 and 0 mean to the sender.
enum gui_cmd : uint8_t {
    // Sent by: creation, before the widget is sized, positioned or linked (font not yet set).
    // Param: none. Result: u8, preset 1; write 0 to refuse: the record is freed, the create
    // function returns null and no other command is ever sent. Return: not read.
    // Set up the kind's record here (defaults, owned timer).
    GUI_CMD_PRE_INIT = 1,
    // Sent by: creation, after sizing. Param: none. Result: u8, preset 0; 1 keeps the widget out
    // of its parent's child list. Return: not read. No built-in kind sets it.
    GUI_CMD_EXCLUDE_FROM_LIST = 2,
    // Sent by: gui_widget_set_param, i.e. a kind's own setters. Param: param, the setting
    // number (kind) and a pointer to the new value (data; its type depends on the number).
    // Result: u8, preset 1, not read. Return: not read. The setter invalidates afterwards as it
    // was asked to; a handler that redraws only on change invalidates itself.
    GUI_CMD_SET_PARAM = 3,
    // Sent by: creation, after the widget was linked into the tree. Param, result: none.
    GUI_CMD_INIT = 5,
    // Sent by: creation, to the parent of the new widget, last. Param: child. Result: none.
    GUI_CMD_CHILD_CREATED = 6,
    // Sent by: the redraw pass, for a widget marked for redraw or overlapping the dirty area.
    // Param: display, the clip to pass to every drawing function (the widget's visible part
    // within the dirty area). Result: present, not read. Return 0: nothing was painted.
    GUI_CMD_DRAW = 7,
    // Sent by: the redraw pass, after the widget's children were drawn. Param: display.
    // Result: present, not read.
    GUI_CMD_DRAW_AFTER = 8,
    // Sent by: the removal request, to the widget and then to every widget of its subtree, before
    // anything is marked. Param: none. Result: u8, preset 1. Return 1 with result 0 vetoes the
    // whole removal; return 0 allows it, whatever was written. Only a question: a sibling may
    // still refuse, and a consenting widget stays alive and drawn until the deletion pass, so
    // release nothing here (see GUI_CMD_DELETE).
    GUI_CMD_REMOVE = 10,
    // Sent by: focus changes, to every widget that joins (IN) or leaves (OUT) the focus chain
    // below the common ancestor; GUI_WF_FOCUSED is already set (IN) or cleared (OUT), except on
    // gui_widget_focus_clear_all, which sends OUT first. Param, result: none.
    GUI_CMD_FOCUS_IN = 11,
    GUI_CMD_FOCUS_OUT = 12,
    // Sent by: touch dispatch, when the widget becomes (IN) or stops being (OUT) the widget that
    // captures the touch; GUI_WF_ACTIVE is set before IN and cleared after OUT. Param, result: none.
    GUI_CMD_ACTIVE_IN = 13,
    GUI_CMD_ACTIVE_OUT = 14,
    // Sent by: touch dispatch. START goes to the topmost shown widget under the first point of a
    // press (and again to the active widget when the number of fingers changes); MOVE to the
    // active widget on every later sample while pressed, climbing to its parents while they
    // answer CONTINUE; END to the active widget on release.
    // Param: touch, the sample with coordinates relative to the receiver (x_rel, y_rel), the
    // change since the previous sample (x_diff, y_diff) and the receiver's size.
    // Result: i32, preset GUI_TOUCH_STATUS_CONTINUE. START: HANDLED_NO_FOCUS leaves nothing active
    // and clears the focus; any other status makes the receiver the active and focused widget.
    // MOVE: HANDLED keeps the move (GUI_WF_MOVE_HANDLED is set, so the release is no click);
    // CONTINUE offers it to the parent. Return: 1 acted; 0 from MOVE also offers it to the parent.
    GUI_CMD_TOUCH_START = 15,
    GUI_CMD_TOUCH_MOVE = 16,
    GUI_CMD_TOUCH_END = 17,
    // Sent by: the click recogniser, to the active widget after a release inside it with no
    // handled move: CLICK at once, LONG_CLICK after a press held 1,500 ms, DOUBLE_CLICK for a
    // second press within 300 ms and 30 px. Also CLICK from a button's Enter key (see
    // gui_button.h). Param: touch (coordinates relative to the receiver; all 0 for a key).
    // Result: i32, preset CONTINUE, not read. Return 1: handled. A DOUBLE_CLICK answered with 0 is
    // followed by a CLICK.
    GUI_CMD_CLICK = 18,
    GUI_CMD_LONG_CLICK = 19,
    GUI_CMD_DOUBLE_CLICK = 20,
    // Sent by: key dispatch, to the focused widget, once per queued key. Param: key (UTF-8 bytes of
    // one character, or one control byte GUI_KEY_*). Result: i32, preset 1; write 0 when the key
    // was consumed, 1 lets the core apply its own handling (TAB moves the focus). Return: not read.
    GUI_CMD_KEY_PRESS = 21,
    // Sent by: a kind to its own widget (application callback, else the kind's handler) when its
    // selection changed: list box, list view, dropdown, radio box. Param, result: none.
    GUI_CMD_SELECTION_CHANGED = 22,
    // Sent by: a kind to its own widget when its value changed: checkbox, slider, progress bar.
    // Param, result: none.
    GUI_CMD_VALUE_CHANGED = 23,
    // Sent by: the widget core whenever the widget's text was set, edited, allocated or freed.
    // Param, result: none.
    GUI_CMD_TEXT_CHANGED = 24,
    // Sent by: gui_widget_step_selection. Param: step (items to move, signed). Result: i32,
    // preset 0; list-like kinds write 1 into the low byte when they moved. Return: handed back to
    // the caller of gui_widget_step_selection.
    GUI_CMD_SET_SELECTION = 25,
    // Sent by: dialog dismissal, to the dialog's widget. Param: status (the dialog's result).
    // Result: none.
    GUI_CMD_DIALOG_DISMISSED = 26,
    // Sent by: the deletion pass, once per widget, as the last command it ever receives: after
    // its text buffer, timer and colour table were released and its children deleted, just
    // before the record is unlinked and freed. Param, result: none. Return: not read.
    // The application callback gets it first, while the kind's records are still whole: free
    // here what the application attached to the widget (a graph's data series, user_data).
    // The kind's handler then frees the kind's own records (items, rows, columns), exactly once
    // whatever the callback returns or hands on: handed on through gui_widget_call_type_handler
    // it runs there, kept by the callback it runs after it, and a second or a stray hand-on (or
    // one outside a deletion) reaches no kind and returns 0. A buffer, timer or colour table
    // that a callback attached on the way is released after it without a command, and a child
    // it created is deleted too.
    GUI_CMD_DELETE = 27,
    // Sent by: a text entry (the on-screen keyboard), to the widget it types into, when it draws
    // the field above its keys and when Enter chooses between a new line and closing. Param:
    // field, to fill in. Result: none. Return 1: the widget is a text field and wrote its look; a
    // widget that answers 0 is shown as a single-line edit text in its default colours.
    GUI_CMD_GET_FIELD = 28,
    // Sent by: the core, to the parent of a child that was moved, resized, expanded or collapsed,
    // or removed (after it left the parent's list), unless the parent is being removed too.
    // Param, result: none. Return: not read. A kind whose look depends on how far its children
    // reach (the list container's scroll range) takes that again here: a child that it does not
    // show changes nothing on the screen by itself, so nothing else would ask it.
    GUI_CMD_CHILD_CHANGED = 29,
};

// Block of GUI_CMD_SET_PARAM: a kind-specific setting number and a pointer to its new value.
struct gui_widget_param {
    uint16_t kind;
    void* data;
};

// Parameter block of a command; which member is meaningful depends on the command (see above).
union gui_cmd_param {
    void* ptr;
    const gui_display* display;   // DRAW, DRAW_AFTER
    gui_touch_state* touch;       // TOUCH_*, CLICK, LONG_CLICK, DOUBLE_CLICK
    gui_key_data* key;            // KEY_PRESS
    gui_widget_param* param;      // SET_PARAM
    gui_widget_obj* child;        // CHILD_CREATED
    int16_t step;                 // SET_SELECTION
    int32_t status;               // DIALOG_DISMISSED
    gui_text_field* field;        // GET_FIELD
};

// Block of GUI_CMD_GET_FIELD: how a text field looks and takes Enter.
struct gui_text_field {
    gui_color bg, fg, border;  // background, text and caret, frame inside the 3D border
    uint8_t align;             // GUI_ALIGN_* of its text
    uint8_t multiline;         // 1: Enter types a line feed; 0: Enter means done
};

// Result block of a command: u8 (PRE_INIT, EXCLUDE_FROM_LIST, SET_PARAM, REMOVE) or i32 (touch
// status, KEY_PRESS, SET_SELECTION).
union gui_cmd_result {
    uint8_t u8;
    int32_t i32;
};

// Handlers and application callbacks: 1 when the command was acted on, 0 when not.
using gui_widget_callback = uint8_t (*)(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                                        gui_cmd_result* result);
