// The image kind.
#include "gui_image.h"

#include "gui_draw.h"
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

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_image_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                 gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&image_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

// A 32-bit image may be transparent, so the parent is painted beneath it; other pixel sizes are
// opaque. The parent repaints too: the old image may have covered more of the widget.
uint8_t gui_image_set_source(gui_widget_obj* h, const gui_image* image) {
    GUI_WIDGET_CHECK_CAST(gui_image_widget, iw, h, &image_type);
    GUI_ASSERT_PARAM(image != nullptr);
    iw->image = image;
    gui_widget_set_see_through(iw, image->bpp == 32);
    gui_widget_invalidate_with_parent(iw);
    return 1;
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_image_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result*) {
    GUI_WIDGET_CHECK_CAST(gui_image_widget, iw, h, &image_type);
    switch (cmd) {
        case GUI_CMD_DRAW:
            draw(iw, param->display);
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// The display clip is the widget's visible area, so a larger image is cut to the widget.
void draw(gui_image_widget* iw, const gui_display* disp) {
    if (iw->image != nullptr) {
        gui_draw_image(disp, iw->abs_x, iw->abs_y, iw->image);
    }
}

}  // namespace
