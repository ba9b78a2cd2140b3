// Lines and the shapes made of lines: triangles and polygons.
//
// A sloped line steps along its major axis (x on ties) with an error term that starts at half the
// major delta; both end points are drawn. The error after k steps is a closed form, so the walk
// starts directly at the first step inside the clip and ends at the last one: long lines that
// mostly lie outside cost only their visible part.
#include <cstdlib>

#include "gui_debug.h"
#include "gui_draw_clip.h"

GUI_MODULE("src/gui/gui_draw");

namespace {
void line_walk(const gui_draw_ctx& c, int32_t a0, int32_t b0, int32_t sa, int32_t sb, int32_t n, int32_t m,
               bool x_major, gui_color color);
int32_t sign_step(int32_t from, int32_t to) { return to >= from ? 1 : -1; }
}  // namespace

// ---- Public primitives ----------------------------------------------------------------------------

void gui_draw_line(const gui_display* disp, gui_dim x1, gui_dim y1, gui_dim x2, gui_dim y2, gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    // Every pixel of the line lies in the box of its end points (exact deltas, no wrap).
    const int32_t bx = x1 < x2 ? x1 : x2, by = y1 < y2 ? y1 : y2;
    if (bx >= disp->x2 || by >= disp->y2 || (x1 < x2 ? x2 : x1) < disp->x1 || (y1 < y2 ? y2 : y1) < disp->y1) return;
    gui_draw_line_in(gui_draw_ctx_make(disp), x1, y1, x2, y2, color);
}

void gui_draw_triangle(const gui_display* disp, gui_dim x1, gui_dim y1, gui_dim x2, gui_dim y2, gui_dim x3,
                       gui_dim y3, gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    const gui_draw_ctx c = gui_draw_ctx_make(disp);
    gui_draw_line_in(c, x1, y1, x2, y2, color);
    gui_draw_line_in(c, x1, y1, x3, y3, color);
    gui_draw_line_in(c, x2, y2, x3, y3, color);
}

// Walks the edge p1-p2 like a sloped line (no axis-parallel special case) and draws a line from
// every point of it to p3.
void gui_draw_fill_triangle(const gui_display* disp, gui_dim x1, gui_dim y1, gui_dim x2, gui_dim y2,
                            gui_dim x3, gui_dim y3, gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    if (color == 0) return;
    const gui_draw_ctx c = gui_draw_ctx_make(disp);
    const int32_t dx = std::abs(int32_t{x2} - x1), dy = std::abs(int32_t{y2} - y1);
    const int32_t sx = sign_step(x1, x2), sy = sign_step(y1, y2);
    const bool x_major = dx >= dy;
    const int32_t n = x_major ? dx : dy, m = x_major ? dy : dx;
    int32_t x = x1, y = y1, error = n / 2;
    for (int32_t i = 0; i <= n; ++i) {
        gui_draw_line_in(c, x, y, x3, y3, color);
        error += m;
        if (error >= n) {
            error -= n;
            if (x_major) y += sy; else x += sx;
        }
        if (x_major) x += sx; else y += sy;
    }
}

void gui_draw_poly(const gui_display* disp, const gui_draw_point* points, uint32_t count, gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr &&
                          (points != nullptr || count < 2));
    if (count < 2) return;
    const gui_draw_ctx c = gui_draw_ctx_make(disp);
    gui_draw_line_in(c, points[0].x, points[0].y, points[count - 1].x, points[count - 1].y, color);
    for (uint32_t i = 0; i + 1 < count; ++i)
        gui_draw_line_in(c, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, color);
}

// ---- Line on a built context ----------------------------------------------------------------------
// Deltas are exact (not wrapped), so a line always joins its two end points.

void gui_draw_line_in(const gui_draw_ctx& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2, gui_color color) {
    const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx == 0) {
        gui_draw_span_v(c, x1, y1 < y2 ? y1 : y2, dy, color);
        return;
    }
    if (dy == 0) {
        gui_draw_span_h(c, x1 < x2 ? x1 : x2, y1, dx, color);
        return;
    }
    // A sloped line writes some pixels of its bounding box, none when the box misses the clip (a
    // band beside it): then there is nothing to walk.
    const int32_t bx1 = x1 < x2 ? x1 : x2, by1 = y1 < y2 ? y1 : y2;
    const int32_t bx2 = (x1 < x2 ? x2 : x1) + 1, by2 = (y1 < y2 ? y2 : y1) + 1;
    if (bx2 <= c.x1 || bx1 >= c.x2 || by2 <= c.y1 || by1 >= c.y2) return;
    gui_pending_access(c.layer, bx1, by1, bx2, by2);
    const int32_t sx = sign_step(x1, x2), sy = sign_step(y1, y2);
    if (dx >= dy)
        line_walk(c, x1, y1, sx, sy, dx, dy, true, color);
    else
        line_walk(c, y1, x1, sy, sx, dy, dx, false, color);
}

// ---- Helpers ----------------------------------------------------------------------------------------

namespace {
// Plots the points k = 0 .. n of a sloped line whose major coordinate is a0 + sa*k and whose minor
// coordinate is b0 + sb*floor((n/2 + k*m) / n), restricted to the steps inside the clip.
void line_walk(const gui_draw_ctx& c, int32_t a0, int32_t b0, int32_t sa, int32_t sb, int32_t n, int32_t m,
               bool x_major, gui_color color) {
    const int32_t a_lo = x_major ? c.x1 : c.y1, a_hi = x_major ? c.x2 : c.y2;
    const int32_t b_lo = x_major ? c.y1 : c.x1, b_hi = x_major ? c.y2 : c.x2;
    int32_t k0 = sa > 0 ? a_lo - a0 : a0 - (a_hi - 1);
    int32_t k1 = sa > 0 ? a_hi - 1 - a0 : a0 - a_lo;
    if (k0 < 0) k0 = 0;
    if (k1 > n) k1 = n;
    if (k0 > k1) return;

    const int64_t t = n / 2 + int64_t{k0} * m;
    int32_t a = a0 + sa * k0;
    int32_t b = b0 + sb * static_cast<int32_t>(t / n);
    int32_t error = static_cast<int32_t>(t % n);
    gui_lcd* lcd = c.lcd;
    gui_layer* layer = c.layer;
    const int32_t ox = layer->x_offset, oy = layer->y_offset;
    for (int32_t k = k0; k <= k1; ++k) {
        if (b >= b_lo && b < b_hi) {
            const int32_t x = x_major ? a : b, y = x_major ? b : a;
            lcd->driver.set_pixel(lcd, layer, static_cast<gui_dim>(x - ox), static_cast<gui_dim>(y - oy), color);
        }
        error += m;
        if (error >= n) {
            error -= n;
            b += sb;
        }
        a += sa;
    }
}
}  // namespace
