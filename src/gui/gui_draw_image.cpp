// Images: clipped once, then handed as one block to the driver's operation for the pixel size.
#include "gui_debug.h"
#include "gui_draw_clip.h"

GUI_MODULE("src/gui/gui_draw");

// The driver receives the clipped block: destination and source addresses of its top-left pixel,
// its columns and rows, and the pixels to skip between rows in the layer and in the image. A
// driver without the operation for the image's pixel size draws nothing.
void gui_draw_image(const gui_display* disp, gui_dim x, gui_dim y, const gui_image* image) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr && image != nullptr);
    const gui_draw_ctx c = gui_draw_ctx_make(disp);
    const gui_dim w = image->x_size, h = image->y_size;
    if (image->image == nullptr || w <= 0 || h <= 0) return;
    if (disp->x1 > gui_draw_wrap(x + w) || disp->y1 > gui_draw_wrap(y + h) || x > disp->x2 || y > disp->y2) return;

    const gui_lcd_driver& drv = c.lcd->driver;
    decltype(drv.draw_image32) op = nullptr;
    switch (image->bpp) {
    case 16: op = drv.draw_image16; break;
    case 24: op = drv.draw_image24; break;
    case 32: op = drv.draw_image32; break;
    default: return;
    }
    if (op == nullptr) return;

    const int32_t x1 = x < c.x1 ? c.x1 : x, y1 = y < c.y1 ? c.y1 : y;
    const int32_t x2 = x + w > c.x2 ? c.x2 : x + w, y2 = y + h > c.y2 ? c.y2 : y + h;
    if (x2 <= x1 || y2 <= y1) return;
    const int32_t columns = x2 - x1, rows = y2 - y1;

    gui_layer* layer = c.layer;
    // The driver's operation may blend (a 32-bit image has an alpha byte): an access, not an overwrite.
    gui_pending_access(layer, x1, y1, x2, y2);
    const int32_t bytes = image->bpp / 8;
    const auto* src = static_cast<const uint8_t*>(image->image) + ((y1 - y) * int64_t{w} + (x1 - x)) * bytes;
    auto* dst = static_cast<uint8_t*>(layer->data) +
                ((y1 - layer->y_offset) * int64_t{layer->width} + (x1 - layer->x_offset)) * c.lcd->pixel_size;
    op(c.lcd, layer, image, dst, src, static_cast<gui_dim>(columns), static_cast<gui_dim>(rows),
       static_cast<gui_dim>(layer->width - columns), static_cast<gui_dim>(w - columns));
}
