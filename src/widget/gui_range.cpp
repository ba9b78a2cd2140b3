// Range arithmetic of the value kinds.
#include "gui_range.h"

int32_t gui_range_clamp(int32_t v, int32_t min, int32_t max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}

int32_t gui_range_to_length(int32_t v, int32_t min, int32_t max, int32_t length) {
    if (max <= min || length <= 0) {
        return 0;
    }
    const int64_t span = static_cast<int64_t>(max) - min;
    const int64_t offset = static_cast<int64_t>(gui_range_clamp(v, min, max)) - min;
    return static_cast<int32_t>(offset * length / span);  // 0 <= offset <= span, so 0 .. length
}

uint8_t gui_range_from_length(int32_t pos, int32_t length, int32_t min, int32_t max, int32_t* out) {
    if (length <= 0 || max < min) {
        return 0;
    }
    const int64_t n = (static_cast<int64_t>(max) - min) * gui_range_clamp(pos, 0, length);
    int64_t v = min + n / length;
    // n >= 0, so the quotient was floored; a negative result with a remainder is rounded up instead
    // (toward zero), as truncating the exact quotient would.
    if (v < 0 && n % length != 0) {
        v++;
    }
    *out = static_cast<int32_t>(v);
    return 1;
}
