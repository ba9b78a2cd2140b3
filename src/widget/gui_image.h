// Image: shows an application-owned gui_image at the widget's top-left corner, clipped to the
// widget's visible area. No colours, no text, no input. The pixels go to the display driver's
// image operation for the image's pixel size; a driver without one shows nothing (every shipped
// port has all three). The widget keeps its own size: the application sizes it to the image.
// tools/imgconv turns a PNG into a source file that defines such an image.
//
// Pixel layouts (gui_image::bpp; rows top first, no row padding, read byte by byte, so the data
// needs no alignment and means the same on any processor):
//   16 bpp: RGB565, little-endian: v = byte0 | byte1 << 8, red in bits 15..11, green in 10..5,
//           blue in 4..0 (on a little-endian processor a uint16_t array: 0xF800 red, 0x07E0
//           green, 0x001F blue). Each channel is widened by repeating its top bits (r8 = r5 << 3
//           | r5 >> 2), so full scale is 0xFF. Opaque.
//   24 bpp: bytes blue, green, red (0x123456 is 0x56, 0x34, 0x12). Opaque.
//   32 bpp: bytes blue, green, red, alpha: a little-endian 0xAARRGGBB word (on a little-endian
//           processor a gui_color array), not premultiplied. Composited over what lies beneath
//           by its alpha: each channel round((s * a + d * (255 - a)) / 255), exact integer
//           arithmetic, the same bytes on every port; alpha 0 leaves what is beneath, 255 covers
//           it. The widget is see-through with such an image, so its parent is painted beneath.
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
