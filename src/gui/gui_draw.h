// Drawing primitives: pixels, runs, rectangles, lines, circles, images, the scroll bar, and a few
// float helpers.
//
// Every drawing function takes the clip rectangle of the current draw pass first (absolute screen
// coordinates, x2 and y2 exclusive), clips against it, converts to coordinates of
// gui_core.lcd.drawing_layer (screen position minus the layer's x_offset / y_offset) and hands
// the clipped pixels, runs or rectangles to the driver's callbacks. The clip is further narrowed
// to the drawing layer itself, so no argument makes a primitive write outside the layer's pixels.
// Colours are stored unblended, alpha byte included. Bad input (shapes outside the clip,
// non-positive sizes, a zero radius, colour value 0 in a fill, an unsupported image pixel size,
// a missing optional driver callback) draws nothing and returns normally.
//
// Coordinate sums in the reject tests (x + width, x0 - r, ...) wrap as signed 16-bit values, like
// any gui_dim arithmetic; what remains after a shape passes them is clipped exactly.
#pragma once

#include "gui_display.h"
#include "gui_types.h"

// A picture in memory: y_size rows of x_size pixels, top row first, no row padding, bpp / 8 bytes a
// pixel. 16, 24 and 32 bits per pixel are drawable, each through its own driver callback.
struct gui_image {
    gui_dim x_size;      // width in pixels
    gui_dim y_size;      // height in pixels
    uint8_t bpp;         // bits per pixel
    const void* image;   // pixel data
};

// One vertex of a polygon.
struct gui_draw_point {
    gui_dim x, y;
};

// A vertical scroll bar: two bevelled buttons (each (2 * width) / 3 high) around a track with a
// thumb whose size and position follow the entries.
struct gui_draw_scrollbar_desc {
    gui_dim x, y, width, height;
    uint32_t dir;               // reserved, not read
    uint32_t entries_total;     // number of entries
    uint32_t entries_visible;   // how many fit in the view
    uint32_t entries_top;       // index of the first entry shown
};

// Corner masks of the quarter-circle functions.
inline constexpr uint8_t GUI_CORNER_TOP_LEFT = 0x01;
inline constexpr uint8_t GUI_CORNER_TOP_RIGHT = 0x02;
inline constexpr uint8_t GUI_CORNER_BOTTOM_RIGHT = 0x04;
inline constexpr uint8_t GUI_CORNER_BOTTOM_LEFT = 0x08;

// States of gui_draw_rect_3d (any non-zero value counts as pressed).
inline constexpr uint8_t GUI_DRAW_3D_RAISED = 0;
inline constexpr uint8_t GUI_DRAW_3D_PRESSED = 1;

// ---- Pixels, runs and rectangles ----------------------------------------------------------------
// Runs and rectangles are clipped once and go to the driver's block callbacks.
void gui_draw_fill_screen(const gui_display* disp, gui_color color);             // whole drawing layer, clip ignored; colour 0 fills nothing
void gui_draw_pixel(const gui_display* disp, gui_dim x, gui_dim y, gui_color color);  // one pixel if inside the clip
gui_color gui_draw_get_pixel(const gui_display* disp, gui_dim x, gui_dim y);     // read back, clip ignored; 0 outside the layer
void gui_draw_hline(const gui_display* disp, gui_dim x, gui_dim y, gui_dim length, gui_color color);  // x .. x+length-1 of row y
void gui_draw_vline(const gui_display* disp, gui_dim x, gui_dim y, gui_dim length, gui_color color);  // y .. y+length-1 of column x
void gui_draw_rect(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                   gui_color color);                                             // 1-pixel outline
void gui_draw_fill_rect(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                        gui_color color);                                        // filled; colour 0 fills nothing
void gui_draw_rect_3d(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                      uint8_t state);                                            // black frame, grey bevel (GUI_DRAW_3D_*)

// ---- Lines and polygons -------------------------------------------------------------------------
// Sloped lines include both end points; axis-parallel ones cover |delta| pixels from the smaller
// end (the far end is left out, a line of two equal points draws nothing).
void gui_draw_line(const gui_display* disp, gui_dim x1, gui_dim y1, gui_dim x2, gui_dim y2, gui_color color);
void gui_draw_triangle(const gui_display* disp, gui_dim x1, gui_dim y1, gui_dim x2, gui_dim y2, gui_dim x3,
                       gui_dim y3, gui_color color);                             // outline p1-p2, p1-p3, p2-p3
void gui_draw_fill_triangle(const gui_display* disp, gui_dim x1, gui_dim y1, gui_dim x2, gui_dim y2,
                            gui_dim x3, gui_dim y3, gui_color color);           // lines from every point of p1-p2 to p3
void gui_draw_poly(const gui_display* disp, const gui_draw_point* points, uint32_t count,
                   gui_color color);                                             // closed outline; nothing below 2 points

// ---- Circles and rounded rectangles -------------------------------------------------------------
// Quadrants of centre (x, y): left ones end at column x-1, right ones start at column x; the
// axes through the centre are not drawn. Whole circles cover the box x-r .. x+r-1, y-r .. y+r-1.
void gui_draw_circle_corner(const gui_display* disp, gui_dim x, gui_dim y, gui_dim r, uint8_t corners,
                            gui_color color);                                    // arcs of the GUI_CORNER_* quadrants
void gui_draw_circle(const gui_display* disp, gui_dim x, gui_dim y, gui_dim r, gui_color color);
void gui_draw_fill_circle_corner(const gui_display* disp, gui_dim x, gui_dim y, gui_dim r, uint8_t corners,
                                 gui_color color);                               // filled GUI_CORNER_* quadrants
void gui_draw_fill_circle(const gui_display* disp, gui_dim x, gui_dim y, gui_dim r, gui_color color);
void gui_draw_rounded_rect(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                           gui_dim r, gui_color color);                          // r clamped below half the size
void gui_draw_fill_rounded_rect(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                                gui_dim r, gui_color color);

// ---- Images and the scroll bar ------------------------------------------------------------------
void gui_draw_image(const gui_display* disp, gui_dim x, gui_dim y, const gui_image* image);  // via draw_image16/24/32
void gui_draw_scrollbar_init(gui_draw_scrollbar_desc* sb);                       // every field 0
void gui_draw_scrollbar(const gui_display* disp, const gui_draw_scrollbar_desc* sb);

// ---- Float helpers ------------------------------------------------------------------------------
// Results go through out-pointers; the return value is 1 on success.
uint8_t gui_math_sqrt(float x, float* out);                                      // 0 and out untouched unless x > 0
uint8_t gui_math_distance(float x1, float y1, float x2, float y2, float* out);   // as gui_math_sqrt: 0 for equal points
uint8_t gui_math_center(float x1, float y1, float x2, float y2, float* out_x, float* out_y);  // midpoint
uint8_t gui_math_rsqrt(float x, float* out);                                     // 1/sqrt(x): bit estimate + two Newton steps
