// Image: shows an application-owned gui_image at the widget's top-left corner, clipped to the
// widget's visible area. No colours, no text, no input. The pixels go to the display driver's
// image operation for the image's pixel size; a driver without one shows nothing. The widget keeps
// its own size: the application sizes it to the image.
#pragma once

#include "gui_widget_types.h"

struct gui_image;

// The image widget's record (gui_image itself is the picture it shows, gui_draw.h).
struct gui_image_widget : gui_widget_obj {
    const gui_image* image;  // owned by the application, must outlive the widget; null after creation
};

gui_widget_obj* gui_image_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                 gui_widget_callback cb, uint16_t flags);  // no source yet; null when creation fails
uint8_t gui_image_set_source(gui_widget_obj* h, const gui_image* image);  // non-null; see-through exactly for
                                                                          // 32 bpp; invalidates widget and parent; 1
uint8_t gui_image_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                           gui_cmd_result* result);                       // the kind's handler
