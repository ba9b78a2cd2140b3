// The widget record, kind descriptors and flags shared by the widget framework and every kind.
// The commands sent to widgets are in gui_widget_cmd.h.
#pragma once

#include "gui_linkedlist.h"
#include "gui_widget_cmd.h"

inline constexpr uint32_t GUI_WIDGET_FOOTPRINT = 0xACCE55;

// ---- Widget flags (gui_widget_obj::flags) -----------------------------------------------------
inline constexpr uint32_t GUI_WF_REDRAW = 0x00000001;            // drawn in the next redraw pass
inline constexpr uint32_t GUI_WF_DYNAMIC_TEXT = 0x00000004;      // text is a widget-owned buffer
inline constexpr uint32_t GUI_WF_ACTIVE = 0x00000008;            // captures the current touch
inline constexpr uint32_t GUI_WF_FOCUSED = 0x00000010;           // on the focus chain
inline constexpr uint32_t GUI_WF_HIDDEN = 0x00000020;            // not shown, takes no touch
inline constexpr uint32_t GUI_WF_WIDTH_PERCENT = 0x00000100;
inline constexpr uint32_t GUI_WF_HEIGHT_PERCENT = 0x00000200;
inline constexpr uint32_t GUI_WF_X_PERCENT = 0x00000400;
inline constexpr uint32_t GUI_WF_Y_PERCENT = 0x00000800;
inline constexpr uint32_t GUI_WF_EXPANDED = 0x00001000;          // covers the parent's inner area
inline constexpr uint32_t GUI_WF_REMOVE_PENDING = 0x00002000;    // deleted by the next pass
inline constexpr uint32_t GUI_WF_NO_INVALIDATE = 0x00004000;     // invalidation requests ignored
inline constexpr uint32_t GUI_WF_NEVER_INVALIDATED = 0x00008000;
inline constexpr uint32_t GUI_WF_MOVE_HANDLED = 0x00010000;      // handled the last TOUCH_MOVE
inline constexpr uint32_t GUI_WF_KEEPS_FOCUS = 0x00020000;       // touching it (or inside it) leaves the focus where it is
inline constexpr uint32_t GUI_WF_ON_TOP = 0x00080000;            // above plain siblings, blocks touches below
inline constexpr uint32_t GUI_WF_SEE_THROUGH = 0x00100000;       // does not paint its whole rectangle

// Bits of gui_widget_obj::flags that belong to the widget's kind: the widget core never reads or
// changes them, a kind's header names them for its own use (GUI_WF_CHILD_WINDOW of a window,
// GUI_WF_3D of a button). A kind of one's own may use them too.
inline constexpr uint32_t GUI_WF_KIND_BIT_0 = 0x00000002;
inline constexpr uint32_t GUI_WF_KIND_BIT_1 = 0x00000080;

// ---- Type flags (gui_widget_type::flags) -------------------------------------------------------
inline constexpr uint32_t GUI_TF_ALLOW_CHILDREN = 0x00040000;
inline constexpr uint32_t GUI_TF_ON_TOP = 0x00080000;
inline constexpr uint32_t GUI_TF_SEE_THROUGH = 0x00100000;

// ---- Creation flags -----------------------------------------------------------------------------
inline constexpr uint16_t GUI_WIDGET_CREATE_PARENT_DESKTOP = 0x01;
inline constexpr uint16_t GUI_WIDGET_CREATE_NO_PARENT = 0x02;
inline constexpr uint16_t GUI_WIDGET_CREATE_NO_INVALIDATE = 0x04;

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
    uint8_t covered;              // a later sibling covers it: cached while cover_epoch is current
    uint16_t cover_epoch;         // gui_widget_cover_epoch when `covered` was found; 0 = never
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
