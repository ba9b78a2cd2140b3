// Pixels, runs and rectangles: the clipped building blocks every other primitive draws with.
#include "gui_debug.h"
#include "gui_draw_clip.h"

GUI_MODULE("src/gui/gui_draw");

namespace {
// The colours carry a full alpha byte because primitives store them unblended.
constexpr gui_color frame_black = 0xFF000000;
constexpr gui_color bevel_light = 0xFFAAAAAA;
constexpr gui_color bevel_dark = 0xFF555555;

int32_t max32(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t min32(int32_t a, int32_t b) { return a < b ? a : b; }

// The public primitives' reject tests against the clip: the 16-bit end (x + length), as gui_dim
// arithmetic does; the clamp that follows is exact. Made before the context is built.
inline bool hline_rejected(const gui_display* d, gui_dim x, gui_dim y, gui_dim length) {
    // Loose at the edges: a run starting at x2 or ending at x1 passes here and comes out empty in
    // gui_draw_span_h. The row test is exact.
    return length <= 0 || y < d->y1 || y >= d->y2 || x > d->x2 || gui_draw_wrap(x + length) < d->x1;
}
inline bool vline_rejected(const gui_display* d, gui_dim x, gui_dim y, gui_dim length) {
    return length <= 0 || x < d->x1 || x >= d->x2 || y > d->y2 || gui_draw_wrap(y + length) < d->y1;
}
inline bool fill_rect_rejected(const gui_display* d, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                               gui_color color) {
    // Colour 0 is refused for fills only; lines and pixels pass it on to the driver. The 16-bit
    // end matters for large sizes: x 100 with width 32700 ends at -32736, so a clip starting at 0
    // rejects it.
    return color == 0 || width <= 0 || height <= 0 || x > d->x2 || y > d->y2 || gui_draw_wrap(x + width) < d->x1 ||
           gui_draw_wrap(y + height) < d->y1;
}
}  // namespace

// ---- Public primitives ----------------------------------------------------------------------------

void gui_draw_fill_screen(const gui_display* disp, gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    gui_lcd* lcd = &gui_core.lcd;
    gui_layer* layer = lcd->drawing_layer;
    if (color == 0 || layer->width <= 0 || layer->height <= 0 || layer->data == nullptr) return;
    // The pending call takes screen coordinates and comes before the driver writes; the area is
    // the whole layer because the clip is not applied.
    gui_pending_overwrite(layer, layer->x_offset, layer->y_offset, layer->x_offset + layer->width,
                          layer->y_offset + layer->height);
    lcd->driver.fill(lcd, layer, layer->data, layer->width, layer->height, 0, color);
}

// No early reject here: gui_draw_span_pixel tests the position against the context's area.
void gui_draw_pixel(const gui_display* disp, gui_dim x, gui_dim y, gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    gui_draw_pixel_in(gui_draw_ctx_make(disp), x, y, color);
}

gui_color gui_draw_get_pixel(const gui_display* disp, gui_dim x, gui_dim y) {
    GUI_ASSERT_PARAM(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    gui_lcd* lcd = &gui_core.lcd;
    gui_layer* layer = lcd->drawing_layer;
    // The clip does not apply to reads, but the layer's bounds do: nothing is read outside it.
    const int32_t lx = int32_t{x} - layer->x_offset;
    const int32_t ly = int32_t{y} - layer->y_offset;
    // With x_offset 100 and width 50, x 120 reads column 20, while x 99 gives -1 and returns 0. A
    // caller cannot tell that 0 from a stored pixel value of 0.
    if (lx < 0 || ly < 0 || lx >= layer->width || ly >= layer->height) return 0;
    // Takes the screen position, while get_pixel below takes the layer position.
    gui_pending_access(layer, x, y, x + 1, y + 1);
    return lcd->driver.get_pixel(lcd, layer, static_cast<gui_dim>(lx), static_cast<gui_dim>(ly));
}

void gui_draw_hline(const gui_display* disp, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    if (hline_rejected(disp, x, y, length)) return;
    gui_draw_span_h(gui_draw_ctx_make(disp), x, y, length, color);
}

void gui_draw_vline(const gui_display* disp, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    if (vline_rejected(disp, x, y, length)) return;
    gui_draw_span_v(gui_draw_ctx_make(disp), x, y, length, color);
}

// The box test only discards outlines as a whole; gui_draw_rect_in still clips each of the four
// lines separately.
void gui_draw_rect(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                   gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    if (gui_draw_box_misses(disp, x, y, width, height)) return;
    gui_draw_rect_in(gui_draw_ctx_make(disp), x, y, width, height, color);
}

void gui_draw_fill_rect(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                        gui_color color) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    if (fill_rect_rejected(disp, x, y, width, height, color)) return;
    gui_draw_span_rect(gui_draw_ctx_make(disp), x, y, width, height, color);
}

void gui_draw_rect_3d(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                      uint8_t state) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr);
    if (gui_draw_box_misses(disp, x, y, width, height)) return;
    gui_draw_rect_3d_in(gui_draw_ctx_make(disp), x, y, width, height, state);
}

// ---- Primitives on a built context ----------------------------------------------------------------

void gui_draw_pixel_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_color color) {
    gui_draw_span_pixel(c, x, y, color);
}

// For callers that already hold a context. The reject test is repeated because gui_draw_span_h
// adds in 32 bits and would draw a run whose 16-bit end wraps, which gui_draw_hline refuses.
void gui_draw_hline_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    if (hline_rejected(c.disp, x, y, length)) return;
    gui_draw_span_h(c, x, y, length, color);
}

void gui_draw_vline_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    if (vline_rejected(c.disp, x, y, length)) return;
    gui_draw_span_v(c, x, y, length, color);
}

void gui_draw_rect_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                      gui_color color) {
    if (width <= 0 || height <= 0) return;
    // Every pixel once: the sides run between the top and bottom lines.
    const gui_dim y1 = gui_draw_wrap(y + 1), sides = gui_draw_wrap(height - 2);
    // A 10 x 6 outline at (0, 0) draws rows 0 and 5 in full, then columns 0 and 9 over rows 1 to
    // 4.
    gui_draw_hline_in(c, x, y, width, color);
    gui_draw_hline_in(c, x, gui_draw_wrap(y + height - 1), width, color);
    // For a height of 1 or 2, sides is -1 or 0 and the line functions reject it.
    gui_draw_vline_in(c, x, y1, sides, color);
    gui_draw_vline_in(c, gui_draw_wrap(x + width - 1), y1, sides, color);
}

// The colour 0 test happens here and not in gui_draw_span_rect, which hands any colour to the
// driver.
void gui_draw_fill_rect_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                           gui_color color) {
    if (fill_rect_rejected(c.disp, x, y, width, height, color)) return;
    gui_draw_span_rect(c, x, y, width, height, color);
}

void gui_draw_rect_3d_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                         uint8_t state) {
    if (width <= 0 || height <= 0) return;
    // Pressed swaps the two shades, so the light edge moves from the top and left to the bottom
    // and right. Any state other than GUI_DRAW_3D_RAISED counts as pressed.
    const gui_color light = state == GUI_DRAW_3D_RAISED ? bevel_light : bevel_dark;
    const gui_color dark = state == GUI_DRAW_3D_RAISED ? bevel_dark : bevel_light;
    const gui_dim x1 = gui_draw_wrap(x + 1), y1 = gui_draw_wrap(y + 1);
    // Every pixel once, and each line a band across what the lines before left inside the frame
    // (the deferred catch-up copy then skips the whole rectangle): the light left side starts
    // below the light top line where that line has a pixel above it.
    const gui_dim side_top = gui_draw_wrap(width > 2 ? y + 2 : y + 1);
    // For a raised 10 x 8 box at (0, 0) the frame comes first, then light row 1 and dark row 6
    // over columns 1 to 8, then light column 1 and dark column 8 over rows 2 to 5. In small boxes,
    // lengths that drop to 0 or below are rejected by the line functions.
    gui_draw_rect_in(c, x, y, width, height, frame_black);
    gui_draw_hline_in(c, x1, y1, gui_draw_wrap(width - 2), light);
    gui_draw_hline_in(c, x1, gui_draw_wrap(y + height - 2), gui_draw_wrap(width - 2), dark);
    gui_draw_vline_in(c, x1, side_top, gui_draw_wrap(y + height - 2 - side_top), light);
    gui_draw_vline_in(c, gui_draw_wrap(x + width - 2), gui_draw_wrap(y + 2), gui_draw_wrap(height - 4), dark);
}

// ---- Exact spans ------------------------------------------------------------------------------------
// Positions are screen coordinates; the driver gets layer coordinates of the part inside the area.

void gui_draw_span_pixel(const gui_draw_ctx& c, int32_t x, int32_t y, gui_color color) {
    if (x < c.x1 || x >= c.x2 || y < c.y1 || y >= c.y2) return;
    // A single pixel is announced as an access, as in gui_draw_get_pixel, while the runs and
    // rectangles below announce an overwrite of their exact area.
    gui_pending_access(c.layer, x, y, x + 1, y + 1);
    c.lcd->driver.set_pixel(c.lcd, c.layer, static_cast<gui_dim>(x - c.layer->x_offset),
                            static_cast<gui_dim>(y - c.layer->y_offset), color);
}

// Clips in 32 bits, so the sum x + length does not wrap for 16-bit arguments. With an area of
// columns 0 to 9, x -5 and length 20 become start 0 and end 10.
void gui_draw_span_h(const gui_draw_ctx& c, int32_t x, int32_t y, int32_t length, gui_color color) {
    if (y < c.y1 || y >= c.y2) return;
    const int32_t start = max32(x, c.x1);
    const int32_t end = min32(x + length, c.x2);
    // Also catches a zero or negative length, so the driver is never handed an empty run.
    if (end <= start) return;
    gui_pending_overwrite(c.layer, start, y, end, y + 1);
    // Subtracting the offset turns screen column 50 into column 10 of a layer whose x_offset is
    // 40. The narrowing casts rely on the context's area lying within the layer.
    c.lcd->driver.draw_hline(c.lcd, c.layer, static_cast<gui_dim>(start - c.layer->x_offset),
                             static_cast<gui_dim>(y - c.layer->y_offset), static_cast<gui_dim>(end - start), color);
}

// The vertical twin of gui_draw_span_h: the column is tested as it is and the rows are clamped.
void gui_draw_span_v(const gui_draw_ctx& c, int32_t x, int32_t y, int32_t length, gui_color color) {
    if (x < c.x1 || x >= c.x2) return;
    const int32_t start = max32(y, c.y1);
    const int32_t end = min32(y + length, c.y2);
    if (end <= start) return;
    gui_pending_overwrite(c.layer, x, start, x + 1, end);
    c.lcd->driver.draw_vline(c.lcd, c.layer, static_cast<gui_dim>(x - c.layer->x_offset),
                             static_cast<gui_dim>(start - c.layer->y_offset), static_cast<gui_dim>(end - start), color);
}

void gui_draw_span_rect(const gui_draw_ctx& c, int32_t x, int32_t y, int32_t width, int32_t height,
                        gui_color color) {
    // Both axes are clamped before anything is announced or drawn, so the pending area and the
    // driver's rectangle cover the same pixels. In an area of 0 to 100 both ways, a 30 x 30 square
    // at (90, -10) becomes 10 wide and 20 high at (90, 0).
    const int32_t x1 = max32(x, c.x1), x2 = min32(x + width, c.x2);
    const int32_t y1 = max32(y, c.y1), y2 = min32(y + height, c.y2);
    if (x2 <= x1 || y2 <= y1) return;
    gui_pending_overwrite(c.layer, x1, y1, x2, y2);
    c.lcd->driver.fill_rect(c.lcd, c.layer, static_cast<gui_dim>(x1 - c.layer->x_offset),
                            static_cast<gui_dim>(y1 - c.layer->y_offset), static_cast<gui_dim>(x2 - x1),
                            static_cast<gui_dim>(y2 - y1), color);
}
