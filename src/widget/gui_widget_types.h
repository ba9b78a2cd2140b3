// The widget record, kind descriptors, flags and the command protocol shared by the core, the
// widget framework and every kind.
#pragma once

#include "gui_display.h"
#include "gui_input.h"
#include "gui_linkedlist.h"
#include "gui_touch.h"

inline constexpr uint32_t GUI_WIDGET_FOOTPRINT = 0xACCE55;

// ---- Widget flags (gui_widget_obj::flags) -----------------------------------------------------
inline constexpr uint32_t GUI_WF_REDRAW = 0x00000001;            // drawn in the next redraw pass
inline constexpr uint32_t GUI_WF_CHILD_WINDOW = 0x00000002;      // window with title bar and buttons
inline constexpr uint32_t GUI_WF_DYNAMIC_TEXT = 0x00000004;      // text is a widget-owned buffer
inline constexpr uint32_t GUI_WF_ACTIVE = 0x00000008;            // captures the current touch
inline constexpr uint32_t GUI_WF_FOCUSED = 0x00000010;           // on the focus chain
inline constexpr uint32_t GUI_WF_HIDDEN = 0x00000020;            // not shown, takes no touch
inline constexpr uint32_t GUI_WF_3D = 0x00000080;
inline constexpr uint32_t GUI_WF_WIDTH_PERCENT = 0x00000100;
inline constexpr uint32_t GUI_WF_HEIGHT_PERCENT = 0x00000200;
inline constexpr uint32_t GUI_WF_X_PERCENT = 0x00000400;
inline constexpr uint32_t GUI_WF_Y_PERCENT = 0x00000800;
inline constexpr uint32_t GUI_WF_EXPANDED = 0x00001000;          // covers the parent's inner area
inline constexpr uint32_t GUI_WF_REMOVE_PENDING = 0x00002000;    // deleted by the next pass
inline constexpr uint32_t GUI_WF_NO_INVALIDATE = 0x00004000;     // invalidation requests ignored
inline constexpr uint32_t GUI_WF_NEVER_INVALIDATED = 0x00008000;
inline constexpr uint32_t GUI_WF_MOVE_HANDLED = 0x00010000;      // handled the last TOUCH_MOVE
inline constexpr uint32_t GUI_WF_ON_TOP = 0x00080000;            // above plain siblings, blocks touches below
inline constexpr uint32_t GUI_WF_SEE_THROUGH = 0x00100000;       // does not paint its whole rectangle

// ---- Type flags (gui_widget_type::flags) -------------------------------------------------------
inline constexpr uint32_t GUI_TF_ALLOW_CHILDREN = 0x00040000;
inline constexpr uint32_t GUI_TF_ON_TOP = 0x00080000;
inline constexpr uint32_t GUI_TF_SEE_THROUGH = 0x00100000;

// ---- Creation flags -----------------------------------------------------------------------------
inline constexpr uint16_t GUI_WIDGET_CREATE_PARENT_DESKTOP = 0x01;
inline constexpr uint16_t GUI_WIDGET_CREATE_NO_PARENT = 0x02;
inline constexpr uint16_t GUI_WIDGET_CREATE_NO_INVALIDATE = 0x04;

// ---- Commands -----------------------------------------------------------------------------------
enum gui_cmd : uint8_t {
    GUI_CMD_PRE_INIT = 1,
    GUI_CMD_EXCLUDE_FROM_LIST = 2,
    GUI_CMD_SET_PARAM = 3,
    GUI_CMD_INIT = 5,
    GUI_CMD_CHILD_CREATED = 6,
    GUI_CMD_DRAW = 7,
    GUI_CMD_DRAW_AFTER = 8,
    GUI_CMD_REMOVE = 10,
    GUI_CMD_FOCUS_IN = 11,
    GUI_CMD_FOCUS_OUT = 12,
    GUI_CMD_ACTIVE_IN = 13,
    GUI_CMD_ACTIVE_OUT = 14,
    GUI_CMD_TOUCH_START = 15,
    GUI_CMD_TOUCH_MOVE = 16,
    GUI_CMD_TOUCH_END = 17,
    GUI_CMD_CLICK = 18,
    GUI_CMD_LONG_CLICK = 19,
    GUI_CMD_DOUBLE_CLICK = 20,
    GUI_CMD_KEY_PRESS = 21,
    GUI_CMD_SELECTION_CHANGED = 22,
    GUI_CMD_VALUE_CHANGED = 23,
    GUI_CMD_TEXT_CHANGED = 24,
    GUI_CMD_SET_SELECTION = 25,
    GUI_CMD_DIALOG_DISMISSED = 26,
};

// Block of GUI_CMD_SET_PARAM: a kind-specific setting number and a pointer to its new value.
struct gui_widget_param {
    uint16_t kind;
    void* data;
};

// Parameter block of a command; which member is meaningful depends on the command.
union gui_cmd_param {
    void* ptr;
    const gui_display* display;   // DRAW, DRAW_AFTER
    gui_touch_state* touch;       // TOUCH_*, CLICK, LONG_CLICK, DOUBLE_CLICK
    gui_key_data* key;            // KEY_PRESS
    gui_widget_param* param;      // SET_PARAM
    gui_widget_obj* child;        // CHILD_CREATED
    int16_t step;                 // SET_SELECTION
    int32_t status;               // DIALOG_DISMISSED
};

// Result block of a command: u8 (PRE_INIT, EXCLUDE_FROM_LIST, SET_PARAM, REMOVE) or i32 (touch
// status, KEY_PRESS, SET_SELECTION). The sender presets it; a receiver that does not write it
// leaves the default in force.
union gui_cmd_result {
    uint8_t u8;
    int32_t i32;
};

using gui_widget_callback = uint8_t (*)(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                                        gui_cmd_result* result);

struct gui_widget_type {
    const char* name;             // e.g. "BUTTON"
    uint16_t size;                // instance record size (>= sizeof(gui_widget_obj))
    uint32_t flags;               // GUI_TF_*
    gui_widget_callback callback; // the kind's handler (required)
    const gui_color* colors;      // default colour table or null
    uint8_t color_count;
};

// The record every widget begins with. A kind derives from it to append its own fields.
struct gui_widget_obj {
    gui_list_entry list;          // links among siblings (first field: the record is a list entry)
    gui_list_root children;       // first = bottom-most
    gui_id id;
    uint32_t footprint;           // GUI_WIDGET_FOOTPRINT while the record is alive
    const gui_widget_type* type;
    gui_widget_callback callback; // application callback or null
    gui_widget_obj* parent;       // null for root widgets
    float x, y;                   // requested position (pixels or percent of the parent's inner area)
    float width, height;          // requested size (pixels or percent)
    gui_dim abs_x, abs_y;         // resolved display position
    gui_dim abs_width, abs_height;
    gui_dim visible_x1, visible_y1, visible_x2, visible_y2;  // clipped by every ancestor and the display
    uint8_t padding_left, padding_bottom, padding_right, padding_top;
    int32_t zindex;
    uint8_t alpha;                // 255 opaque, 0 not shown
    uint32_t flags;               // GUI_WF_*
    const gui_font* font;
    char* text;                   // application string, or owned buffer with GUI_WF_DYNAMIC_TEXT
    uint32_t text_mem_size;
    uint32_t text_cursor;
    gui_timer* timer;             // owned timer, removed with the widget
    gui_color* colors;            // own colour table or null
    gui_dim scroll_x, scroll_y;   // children shifted left and up by these
    void* user_data;
};
