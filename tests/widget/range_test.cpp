// Range arithmetic of the value kinds: a value as a length and a length as a value, exact at the
// ends of the 32-bit range, truncated toward zero, and safe for empty ranges and lengths.
#include <gtest/gtest.h>

#include <cstdint>

#include "gui_range.h"

namespace {

TEST(range, a_value_becomes_its_share_of_a_length_pinned_to_the_length) {
    struct to_case {
        int32_t v, min, max, length, expected;
    } cases[] = {
        {50, 0, 100, 180, 90},
        {1, 0, 3, 200, 66},                        // 66.7 truncated
        {-150, -300, -100, 200, 150},
        {1000000000, -2000000000, 2000000000, 200, 150},
        {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX},
        {0, INT32_MIN, INT32_MAX, 100, 50},
        {-5, 0, 100, 180, 0},                      // outside: pinned to the ends
        {500, 0, 100, 180, 180},
        {7, 5, 5, 180, 0},                         // empty range
        {7, 10, 5, 180, 0},                        // reversed range
        {50, 0, 100, 0, 0},                        // no length
        {50, 0, 100, -4, 0},
    };
    for (const to_case& c : cases) {
        EXPECT_EQ(gui_range_to_length(c.v, c.min, c.max, c.length), c.expected)
            << c.v << " of " << c.min << ".." << c.max << " over " << c.length;
    }
}

TEST(range, a_position_along_a_length_becomes_a_value_truncated_toward_zero) {
    struct from_case {
        int32_t pos, length, min, max, expected;
    } cases[] = {
        {90, 180, 0, 100, 50},
        {46, 180, 0, 100, 25},                     // 25.6
        {1, 180, -100, 100, -98},                  // -98.9
        {89, 180, -100, 100, -1},                  // -1.1
        {91, 180, -100, 100, 1},                   // 1.1
        {90, 180, INT32_MIN, INT32_MAX, 0},        // -0.5
        {0, 180, INT32_MIN, INT32_MAX, INT32_MIN},
        {180, 180, INT32_MIN, INT32_MAX, INT32_MAX},
        {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX},
        {-40, 180, 0, 100, 0},                     // outside: pinned to the ends
        {999, 180, 0, 100, 100},
        {3, 7, 5, 5, 5},                           // empty range: its only value
    };
    for (const from_case& c : cases) {
        int32_t v = 12345;
        EXPECT_EQ(gui_range_from_length(c.pos, c.length, c.min, c.max, &v), 1);
        EXPECT_EQ(v, c.expected) << c.pos << " of " << c.length << " in " << c.min << ".." << c.max;
    }
}

TEST(range, no_length_or_a_reversed_range_gives_no_value) {
    int32_t v = 12345;
    EXPECT_EQ(gui_range_from_length(0, 0, 0, 100, &v), 0);
    EXPECT_EQ(gui_range_from_length(5, -3, 0, 100, &v), 0);
    EXPECT_EQ(gui_range_from_length(5, 10, 100, 0, &v), 0);
    EXPECT_EQ(v, 12345);
}

}  // namespace
