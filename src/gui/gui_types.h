// Basic value types shared by every module of the library.
#pragma once

#include <cstdint>

using gui_color = uint32_t;  // 0xAARRGGBB, alpha in the top byte (0xFF opaque)
using gui_dim = int16_t;     // signed pixel coordinate or length
using gui_id = uint32_t;     // widget identifier chosen by the application

struct gui_widget_obj;
struct gui_widget_type;
struct gui_font;
struct gui_font_glyph;
struct gui_timer;
struct gui_image;
