// The simulator's image operations: the 32-bit table of image_alpha_cases.h composited exactly as
// on the other ports, and the opaque 16- and 24-bit layouts.
#include <gtest/gtest.h>

#include <cstdint>

#include "../support/image_alpha_cases.h"
#include "gui_lcd_sdl.h"

namespace {

// The simulator's image functions are called directly on small arrays, with null for the arguments
// they can do without here. One test passes a drawing and a reporting callback to the shared table
// of alpha cases; the other checks fixed pixels of two opaque layouts.
TEST(SdlImage, table_of_32_bit_pixels_is_composited_by_alpha) {
    const int n = image_alpha_run(
        [](uint32_t* dst, const uint8_t* src, int width) {
            gui_sdl_draw_image32(nullptr, nullptr, nullptr, dst, src, static_cast<gui_dim>(width), 1, 0, 0);
        },
        [](const image_alpha_case& c, uint32_t got) {
            ADD_FAILURE() << std::hex << c.src << " over " << c.dst << ": " << got << ", expected " << c.want;
        });
    EXPECT_EQ(n, 0);
}

TEST(SdlImage, opaque_layouts_replace_the_pixels_with_row_offsets) {
    // Low byte first, with one padding pixel of 0xAA after each row of two. The last pixel,
    // 0x8410, has channels 16, 32 and 16, which widen to 0x84, 0x82 and 0x84.
    const uint8_t rgb565[] = {0x00, 0xF8, 0xE0, 0x07, 0xAA, 0xAA, 0x1F, 0x00, 0x10, 0x84, 0xAA, 0xAA};
    const uint8_t bgr[] = {0x56, 0x34, 0x12, 0x01, 0x80, 0xFE, 0xAA, 0xAA, 0xAA,
                           0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xAA, 0xAA, 0xAA};
    uint32_t frame[2 * 3];
    // The third column is skipped by the row offset and must keep this value.
    std::fill(frame, frame + 6, 0x00C0FFEEu);
    gui_sdl_draw_image16(nullptr, nullptr, nullptr, frame, rgb565, 2, 2, 1, 1);
    EXPECT_EQ(frame[0], 0xFFFF0000u);
    EXPECT_EQ(frame[1], 0xFF00FF00u);
    EXPECT_EQ(frame[2], 0x00C0FFEEu);
    EXPECT_EQ(frame[3], 0xFF0000FFu);
    EXPECT_EQ(frame[4], 0xFF848284u);
    // Drawn over the 16-bit result, so the old pixels must be fully replaced.
    gui_sdl_draw_image24(nullptr, nullptr, nullptr, frame, bgr, 2, 2, 1, 1);
    EXPECT_EQ(frame[0], 0xFF123456u);
    EXPECT_EQ(frame[1], 0xFFFE8001u);
    EXPECT_EQ(frame[3], 0xFFFFFFFFu);
    EXPECT_EQ(frame[4], 0xFF000000u);
    EXPECT_EQ(frame[5], 0x00C0FFEEu);
}

}  // namespace
