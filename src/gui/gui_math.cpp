// Float helpers for geometry: square root, distance, midpoint and a fast inverse square root.
#include <bit>
#include <cmath>

#include "gui_debug.h"
#include "gui_draw.h"

GUI_MODULE("src/gui/gui_math");

uint8_t gui_math_sqrt(float x, float* out) {
    GUI_ASSERT_PARAM(out != nullptr);
    if (!(x > 0.0f)) return 0;  // zero, negative and NaN have no usable root
    *out = std::sqrt(x);
    return 1;
}

uint8_t gui_math_distance(float x1, float y1, float x2, float y2, float* out) {
    GUI_ASSERT_PARAM(out != nullptr);
    const float dx = x1 - x2, dy = y1 - y2;
    return gui_math_sqrt(dx * dx + dy * dy, out);
}

uint8_t gui_math_center(float x1, float y1, float x2, float y2, float* out_x, float* out_y) {
    GUI_ASSERT_PARAM(out_x != nullptr && out_y != nullptr);
    *out_x = (x1 + x2) * 0.5f;
    *out_y = (y1 + y2) * 0.5f;
    return 1;
}

// Bit-level first guess, then two Newton steps.
uint8_t gui_math_rsqrt(float x, float* out) {
    GUI_ASSERT_PARAM(out != nullptr);
    float y = std::bit_cast<float>(0x5F3759DFu - (std::bit_cast<uint32_t>(x) >> 1));
    y = y * (1.5f - 0.5f * x * y * y);
    y = y * (1.5f - 0.5f * x * y * y);
    *out = y;
    return 1;
}
