// Float helpers: results through out-pointers, failures leave them untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gui.h"

// Checks the return codes and results of the float helpers: 1 with the result stored on success, 0
// on failure with the output as it was. Outputs are preset to 7 where a failure is expected, so a
// stray write shows. Exact comparison is used for 6.25 and 2.5, which binary floats hold exactly.
TEST(draw_math, sqrt_fails_for_zero_and_negative_input_and_leaves_the_output) {
    float out = 7.0f;
    EXPECT_EQ(gui_math_sqrt(0.0f, &out), 0);
    EXPECT_EQ(gui_math_sqrt(-4.0f, &out), 0);
    EXPECT_EQ(gui_math_sqrt(std::nanf(""), &out), 0);
    EXPECT_EQ(out, 7.0f);
    EXPECT_EQ(gui_math_sqrt(6.25f, &out), 1);
    EXPECT_EQ(out, 2.5f);
}

TEST(draw_math, distance_is_the_root_of_the_squared_deltas_and_fails_for_equal_points) {
    float out = 7.0f;
    EXPECT_EQ(gui_math_distance(1.0f, 2.0f, 1.0f, 2.0f, &out), 0);
    EXPECT_EQ(out, 7.0f);
    // The deltas are 3 and 4, so the distance is 5.
    EXPECT_EQ(gui_math_distance(4.0f, 6.0f, 1.0f, 2.0f, &out), 1);
    EXPECT_FLOAT_EQ(out, 5.0f);
}

TEST(draw_math, center_is_the_midpoint) {
    float cx = 0, cy = 0;
    EXPECT_EQ(gui_math_center(-3.0f, 2.0f, 4.0f, 5.0f, &cx, &cy), 1);
    EXPECT_FLOAT_EQ(cx, 0.5f);
    EXPECT_FLOAT_EQ(cy, 3.5f);
}

TEST(draw_math, rsqrt_estimate_after_two_newton_steps_is_close_to_the_inverse_root) {
    for (float x : {0.01f, 0.25f, 1.0f, 2.0f, 4.0f, 100.0f, 12345.0f}) {
        float out = 0;
        EXPECT_EQ(gui_math_rsqrt(x, &out), 1);
        // The tolerance is relative, 1e-5 of the true value: about 1e-4 for input 0.01, where the
        // result is 10.
        EXPECT_NEAR(out, 1.0 / std::sqrt(static_cast<double>(x)), 1e-5 / std::sqrt(static_cast<double>(x))) << x;
    }
}

TEST(draw_math, missing_output_is_reported_as_a_failed_parameter_check) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(gui_math_sqrt(4.0f, nullptr), 0);
    EXPECT_EQ(gui_math_center(1, 1, 1, 1, nullptr, nullptr), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 matches only at the very start, so this is a prefix
    // check that leaves the line number open.
    EXPECT_EQ(out.rfind("Assert param failed in file src/gui/gui_math and line ", 0), 0u) << out;
}
