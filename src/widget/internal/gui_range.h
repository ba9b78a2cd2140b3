// Range arithmetic of the kinds that show a value between a minimum and a maximum (slider,
// progress bar): a value as a position along a length of pixels or percent, and back.
//
// Both directions are exact 64-bit integer arithmetic, so bounds anywhere in the i32 range never
// overflow (max - min alone needs 33 bits) and an empty range or length never divides by zero.
#pragma once

#include "gui_types.h"

int32_t gui_range_clamp(int32_t v, int32_t min, int32_t max);          // v pinned to [min, max]; min <= max
int32_t gui_range_to_length(int32_t v, int32_t min, int32_t max,
                            int32_t length);                           // length * (v - min) / (max - min), truncated,
                                                                       // pinned to [0, length]; 0 for an empty range or length
uint8_t gui_range_from_length(int32_t pos, int32_t length, int32_t min, int32_t max,
                              int32_t* out);                           // min + (max - min) * pos / length, truncated toward
                                                                       // zero, pos pinned to [0, length]; 0 and out untouched
                                                                       // when length <= 0 or max < min
