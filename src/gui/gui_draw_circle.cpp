// Circles and rounded rectangles, built from quarter circles.
//
// All quarter circles share one midpoint iteration: f = 1 - r, ddy = -2r, px = 0, py = r; per
// step py may shrink, px grows by one, the points (px, py) and (py, px) are used, and the walk
// stops once py <= px. The axes through the centre (px = 0) are never drawn, so left quadrants end
// at column x0 - 1 and right ones start at x0; the centre row belongs to neither half.
#include "gui_debug.h"
#include "gui_draw_clip.h"

GUI_MODULE("src/gui/gui_draw");

namespace {
bool circle_rejected(const gui_display* d, gui_dim x0, gui_dim y0, gui_dim r);
gui_dim clamp_radius(gui_dim width, gui_dim height, gui_dim r);
void fill_row(const gui_draw_ctx& c, int32_t x0, int32_t y, int32_t length, bool left, bool right, gui_color color);
}  // namespace

// ---- Public primitives ----------------------------------------------------------------------------

void gui_draw_circle_corner(const gui_display* disp, gui_dim x, gui_dim y, gui_dim r, uint8_t corners,
                            gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    gui_draw_circle_corner_in(gui_draw_ctx_make(disp), x, y, r, corners, color);
}

// Quadrant centres are shifted so that the circle covers the box x-r .. x+r-1, y-r .. y+r-1.
void gui_draw_circle(const gui_display* disp, gui_dim x, gui_dim y, gui_dim r, gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    const gui_draw_ctx c = gui_draw_ctx_make(disp);
    const gui_dim xl = gui_draw_wrap(x - 1), yu = gui_draw_wrap(y - 1);
    gui_draw_circle_corner_in(c, x, y, r, GUI_CORNER_TOP_LEFT, color);
    gui_draw_circle_corner_in(c, xl, y, r, GUI_CORNER_TOP_RIGHT, color);
    gui_draw_circle_corner_in(c, x, yu, r, GUI_CORNER_BOTTOM_LEFT, color);
    gui_draw_circle_corner_in(c, xl, yu, r, GUI_CORNER_BOTTOM_RIGHT, color);
}

void gui_draw_fill_circle_corner(const gui_display* disp, gui_dim x, gui_dim y, gui_dim r, uint8_t corners,
                                 gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    gui_draw_fill_circle_corner_in(gui_draw_ctx_make(disp), x, y, r, corners, color);
}

// Top half around (x, y), bottom half around (x, y - 1): the box x-r .. x+r-1, y-r .. y+r-1.
void gui_draw_fill_circle(const gui_display* disp, gui_dim x, gui_dim y, gui_dim r, gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    const gui_draw_ctx c = gui_draw_ctx_make(disp);
    gui_draw_fill_circle_corner_in(c, x, y, r, GUI_CORNER_TOP_LEFT | GUI_CORNER_TOP_RIGHT, color);
    gui_draw_fill_circle_corner_in(c, x, gui_draw_wrap(y - 1), r, GUI_CORNER_BOTTOM_LEFT | GUI_CORNER_BOTTOM_RIGHT,
                                   color);
}

// Straight runs between the corners, then one arc of radius r in each corner.
void gui_draw_rounded_rect(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                           gui_dim r, gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    const gui_draw_ctx c = gui_draw_ctx_make(disp);
    if (width <= 0 || height <= 0) return;
    r = clamp_radius(width, height, r);
    if (r == 0) {
        gui_draw_rect_in(c, x, y, width, height, color);
        return;
    }
    const gui_dim inner_w = gui_draw_wrap(width - 2 * r), inner_h = gui_draw_wrap(height - 2 * r);
    const gui_dim left = gui_draw_wrap(x + r), top = gui_draw_wrap(y + r);
    const gui_dim right = gui_draw_wrap(x + width - 1 - r), bottom = gui_draw_wrap(y + height - 1 - r);
    gui_draw_hline_in(c, left, y, inner_w, color);
    gui_draw_vline_in(c, gui_draw_wrap(x + width - 1), top, inner_h, color);
    gui_draw_hline_in(c, left, gui_draw_wrap(y + height - 1), inner_w, color);
    gui_draw_vline_in(c, x, top, inner_h, color);
    gui_draw_circle_corner_in(c, left, top, r, GUI_CORNER_TOP_LEFT, color);
    gui_draw_circle_corner_in(c, right, top, r, GUI_CORNER_TOP_RIGHT, color);
    gui_draw_circle_corner_in(c, left, bottom, r, GUI_CORNER_BOTTOM_LEFT, color);
    gui_draw_circle_corner_in(c, right, bottom, r, GUI_CORNER_BOTTOM_RIGHT, color);
}

// A middle band, two side bands and four filled corners. The right corners start at their centre
// column, so they reach column x+width-2, one short of the right band.
void gui_draw_fill_rounded_rect(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                                gui_dim r, gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    const gui_draw_ctx c = gui_draw_ctx_make(disp);
    if (color == 0 || width <= 0 || height <= 0) return;
    r = clamp_radius(width, height, r);
    if (r == 0) {
        gui_draw_fill_rect_in(c, x, y, width, height, color);
        return;
    }
    const gui_dim inner_w = gui_draw_wrap(width - 2 * r), inner_h = gui_draw_wrap(height - 2 * r);
    const gui_dim left = gui_draw_wrap(x + r), top = gui_draw_wrap(y + r);
    const gui_dim right = gui_draw_wrap(x + width - 1 - r), bottom = gui_draw_wrap(y + height - 1 - r);
    if (inner_w > 0) gui_draw_fill_rect_in(c, left, y, inner_w, height, color);
    if (inner_h > 0) {
        gui_draw_fill_rect_in(c, x, top, r, inner_h, color);
        gui_draw_fill_rect_in(c, gui_draw_wrap(x + width - r), top, r, inner_h, color);
    }
    gui_draw_fill_circle_corner_in(c, left, top, r, GUI_CORNER_TOP_LEFT, color);
    gui_draw_fill_circle_corner_in(c, right, top, r, GUI_CORNER_TOP_RIGHT, color);
    gui_draw_fill_circle_corner_in(c, left, bottom, r, GUI_CORNER_BOTTOM_LEFT, color);
    gui_draw_fill_circle_corner_in(c, right, bottom, r, GUI_CORNER_BOTTOM_RIGHT, color);
}

// ---- Quarter circles on a built context -------------------------------------------------------------

void gui_draw_circle_corner_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim r, uint8_t corners,
                               gui_color color) {
    if (circle_rejected(c.disp, x, y, r)) return;
    const int32_t x0 = x, y0 = y;
    int32_t f = 1 - r, ddy = -2 * r, px = 0, py = r;
    for (;;) {
        if (f >= 0) {
            ddy += 2;
            --py;
            f += ddy;
        }
        ++px;
        if (corners & GUI_CORNER_TOP_LEFT) {
            gui_draw_span_pixel(c, x0 - py, y0 - px, color);
            gui_draw_span_pixel(c, x0 - px, y0 - py, color);
        }
        if (corners & GUI_CORNER_TOP_RIGHT) {
            gui_draw_span_pixel(c, x0 + px, y0 - py, color);
            gui_draw_span_pixel(c, x0 + py, y0 - px, color);
        }
        if (corners & GUI_CORNER_BOTTOM_RIGHT) {
            gui_draw_span_pixel(c, x0 + px, y0 + py, color);
            gui_draw_span_pixel(c, x0 + py, y0 + px, color);
        }
        if (corners & GUI_CORNER_BOTTOM_LEFT) {
            gui_draw_span_pixel(c, x0 - px, y0 + py, color);
            gui_draw_span_pixel(c, x0 - py, y0 + px, color);
        }
        if (py <= px) break;
        f += 2 * px + 1;
    }
}

// Each step covers the rows at distance px (length py) and at distance py (length px) from the
// centre row. A row at distance py is revisited with a growing length while py stays the same,
// so it is drawn once, at its widest, on the last step before py shrinks. The two halves of a row
// go to the driver as one run when both quadrants are asked for. The pixels are those of one run
// per quadrant and step.
void gui_draw_fill_circle_corner_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim r, uint8_t corners,
                                    gui_color color) {
    if (color == 0 || circle_rejected(c.disp, x, y, r)) return;
    const bool tl = corners & GUI_CORNER_TOP_LEFT, tr = corners & GUI_CORNER_TOP_RIGHT;
    const bool bl = corners & GUI_CORNER_BOTTOM_LEFT, br = corners & GUI_CORNER_BOTTOM_RIGHT;
    const bool top = tl || tr, bottom = bl || br;
    const int32_t x0 = x, y0 = y;
    int32_t f = 1 - r, ddy = -2 * r, px = 0, py = r;
    for (;;) {
        if (f >= 0) {
            ddy += 2;
            --py;
            f += ddy;
        }
        ++px;
        if (top) fill_row(c, x0, y0 - px, py, tl, tr, color);
        if (bottom) fill_row(c, x0, y0 + px, py, bl, br, color);
        const bool last = py <= px;
        if (!last) f += 2 * px + 1;
        if (last || f >= 0) {  // py shrinks next step (or the walk ends): its rows are at their widest
            if (top) fill_row(c, x0, y0 - py, px, tl, tr, color);
            if (bottom) fill_row(c, x0, y0 + py, px, bl, br, color);
        }
        if (last) break;
    }
}

// ---- Helpers ----------------------------------------------------------------------------------------

namespace {
bool circle_rejected(const gui_display* d, gui_dim x0, gui_dim y0, gui_dim r) {
    return r <= 0 || gui_draw_wrap(x0 - r) > d->x2 || gui_draw_wrap(y0 - r) > d->y2 ||
           gui_draw_wrap(x0 + r) < d->x1 || gui_draw_wrap(y0 + r) < d->y1;
}

// The radius stays below half of each side (truncated halves); a side of 1 gives -1, which draws
// the straight runs one pixel longer at each end and no arcs.
gui_dim clamp_radius(gui_dim width, gui_dim height, gui_dim r) {
    if (r >= height / 2) r = gui_draw_wrap(height / 2 - 1);
    if (r >= width / 2) r = gui_draw_wrap(width / 2 - 1);
    return r < 0 ? 0 : r;  // a shape 1 pixel across has no room for a corner: a plain rectangle
}

// Row y of a filled quadrant pair around column x0: [x0-length, x0) on the left, [x0, x0+length)
// on the right.
void fill_row(const gui_draw_ctx& c, int32_t x0, int32_t y, int32_t length, bool left, bool right, gui_color color) {
    if (left && right)
        gui_draw_span_h(c, x0 - length, y, 2 * length, color);
    else if (left)
        gui_draw_span_h(c, x0 - length, y, length, color);
    else if (right)
        gui_draw_span_h(c, x0, y, length, color);
}
}  // namespace
