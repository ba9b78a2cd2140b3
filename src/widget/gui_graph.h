// Graph: series of 16-bit values plotted as connected line segments over a grid. A series lives in
// a graph data object, independent of any widget: a ring buffer of a fixed number of entries, a
// colour and a type (y over time, or x-y pairs). One object may be attached to several graphs,
// and adding a value redraws every graph it is attached to. The graph keeps a full value range
// per axis and a visible range: one finger pans it, two fingers zoom it about the point between
// them, a double click resets it to the full range.
//
// Ownership: the application creates and frees data objects; a graph only refers to them. A
// deleted graph unlinks itself from its objects, and a freed object from its graphs.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_graph_set_color) -------------------------------------------------------
inline constexpr uint8_t GUI_GRAPH_COLOR_BG = 0;      // border strips around the plot area (0xFF808080)
inline constexpr uint8_t GUI_GRAPH_COLOR_FG = 1;      // plot-area background (0xFF000000)
inline constexpr uint8_t GUI_GRAPH_COLOR_BORDER = 2;  // one-pixel outline of the widget (0xFF000000)
inline constexpr uint8_t GUI_GRAPH_COLOR_GRID = 3;    // grid lines (0xFF002F00)

// ---- Setting numbers (GUI_CMD_SET_PARAM) --------------------------------------------------------
inline constexpr uint16_t GUI_GRAPH_PARAM_MIN_X = 1;       // float: full range; the view follows at the next reset
inline constexpr uint16_t GUI_GRAPH_PARAM_MAX_X = 2;       // float
inline constexpr uint16_t GUI_GRAPH_PARAM_MIN_Y = 3;       // float
inline constexpr uint16_t GUI_GRAPH_PARAM_MAX_Y = 4;       // float
inline constexpr uint16_t GUI_GRAPH_PARAM_ZOOM_RESET = 5;  // no data: visible range = full range

// ---- Data object types --------------------------------------------------------------------------
inline constexpr uint32_t GUI_GRAPH_TYPE_YT = 0;  // each entry a y value; its x is its age order (oldest 0)
inline constexpr uint32_t GUI_GRAPH_TYPE_XY = 1;  // each entry an (x, y) pair

// The graph's record.
struct gui_graph : gui_widget_obj {
    gui_list_root graph_data;  // gui_ptr_list_node -> gui_graph_data, in order of attachment
    int16_t border_top;        // pixels between the widget's edge and the plot area, 5 each
    int16_t border_right;
    int16_t border_bottom;
    int16_t border_left;
    uint8_t grid_rows;                 // horizontal bands of the plot area (rows - 1 lines), 8
    uint8_t grid_columns;              // vertical bands (columns - 1 lines), 10
    float min_x, max_x, min_y, max_y;  // full range, -10 .. 10 on both axes
    float visible_min_x, visible_max_x, visible_min_y, visible_max_y;  // range shown
};

// A series: a ring buffer that always counts as full (entries never written hold 0).
struct gui_graph_data {
    gui_list_root graphs;  // gui_ptr_list_node -> the graph widgets it is attached to
    uint32_t id;           // the application's; gui_graph_find_data looks it up
    int16_t* values;       // length values (YT) or length (x, y) pairs (XY)
    uint32_t length;       // entries
    uint32_t ptr;          // next entry to write, which is also the oldest
    gui_color color;       // line colour, 0 until set
    uint32_t type;         // GUI_GRAPH_TYPE_*; any other type stores and draws nothing
};

// ---- Graph widget -------------------------------------------------------------------------------
// Ranges are floats in the data's units. gui_graph_zoom takes the point to zoom about as
// fractions x, y of the visible range from its minimum (0.5 where a fraction lies outside 0..1);
// a zoom above 1 narrows the view, below 1 widens it.
gui_widget_obj* gui_graph_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                 gui_widget_callback cb, uint16_t flags);        // null when creation fails
uint8_t gui_graph_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_graph_set_min_x(gui_widget_obj* h, float value);                     // full range; invalidates; 1
uint8_t gui_graph_set_max_x(gui_widget_obj* h, float value);                     // the same
uint8_t gui_graph_set_min_y(gui_widget_obj* h, float value);                     // the same
uint8_t gui_graph_set_max_y(gui_widget_obj* h, float value);                     // the same
uint8_t gui_graph_set_axes(gui_widget_obj* h, float min_x, float max_x, float min_y,
                           float max_y);                                  // all four, one invalidation; 1
uint8_t gui_graph_zoom_reset(gui_widget_obj* h);                          // visible = full; invalidates; 1
uint8_t gui_graph_zoom(gui_widget_obj* h, float zoom, float x, float y);  // refuses zoom <= 0; invalidates; 1
uint8_t gui_graph_attach_data(gui_widget_obj* h, gui_graph_data* data);   // links both ways; 0 out of memory
uint8_t gui_graph_detach_data(gui_widget_obj* h, gui_graph_data* data);   // every link; 1 when there was one
gui_graph_data* gui_graph_find_data(gui_widget_obj* h, uint32_t id);      // first attached with id, or null
uint8_t gui_graph_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                           gui_cmd_result* result);  // the kind's handler

// ---- Data objects -------------------------------------------------------------------------------
// Allocated zeroed from the library's heap; adding a value or changing the colour redraws every
// graph the object is attached to.
gui_graph_data* gui_graph_data_create(uint32_t id, uint32_t type, uint32_t length);  // null: length 0, no memory
uint8_t gui_graph_data_free(gui_graph_data** data);                                  // unlink, free, *data = null; 1
uint8_t gui_graph_data_set_color(gui_graph_data* data, gui_color color);             // redraws on change; 1
uint8_t gui_graph_data_add_value(gui_graph_data* data, int16_t x, int16_t y);        // at ptr, advance; 0 other type
