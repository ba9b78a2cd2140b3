// The image kind.
#include "gui_image.h"

#include "gui_draw.h"
#include "gui_core.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_image");

namespace {

constexpr gui_widget_type image_type = {
    .name = "IMAGE",
    .size = sizeof(gui_image_widget),
    .flags = 0,
    .callback = gui_image_callback,
    .colors = nullptr,
    .color_count = 0,
};

void draw(gui_image_widget* iw, const gui_display* disp);
uint8_t covers(const gui_image_widget* iw);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_image_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                 gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&image_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

// A 32-bit image may be transparent, so the parent is painted beneath it; so it is beneath any
// part of the widget the image leaves unpainted (an image smaller than the widget, or one the
// driver cannot draw). The parent repaints too: the old image may have covered more of the widget.
uint8_t gui_image_set_source(gui_widget_obj* h, const gui_image* image) {
    GUI_WIDGET_CHECK_CAST(gui_image_widget, iw, h, &image_type);
    GUI_ASSERT_PARAM(image != nullptr);
    iw->image = image;
    gui_widget_set_see_through(iw, !covers(iw));
    gui_widget_invalidate_with_parent(iw);
    return 1;
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_image_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result*) {
    GUI_WIDGET_CHECK_CAST(gui_image_widget, iw, h, &image_type);
    switch (cmd) {
        case GUI_CMD_INIT:
            gui_widget_set_see_through(iw, 1);  // no image yet: nothing painted, the parent shows
            return 0;
        case GUI_CMD_DRAW:
            draw(iw, param->display);
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// The display clip is the widget's visible area, so a larger image is cut to the widget. A widget
// that grew past its opaque image since the image was set becomes see-through for the next pass.
void draw(gui_image_widget* iw, const gui_display* disp) {
    if (iw->image != nullptr) {
        gui_draw_image(disp, iw->abs_x, iw->abs_y, iw->image);
    }
    if (!(iw->flags & GUI_WF_SEE_THROUGH) && !covers(iw)) {
        gui_widget_set_see_through(iw, 1);
        gui_widget_invalidate_with_parent(iw);
    }
}

// 1 when the image paints every pixel of the widget opaque: 16 or 24 bits, pixels the driver can
// draw, at least as large as the widget.
uint8_t covers(const gui_image_widget* iw) {
    const gui_image* im = iw->image;
    if (im == nullptr || im->image == nullptr || im->x_size < iw->abs_width || im->y_size < iw->abs_height) {
        return 0;
    }
    const gui_lcd_driver& drv = gui_core.lcd.driver;
    return (im->bpp == 16 && drv.draw_image16 != nullptr) || (im->bpp == 24 && drv.draw_image24 != nullptr);
}

}  // namespace
