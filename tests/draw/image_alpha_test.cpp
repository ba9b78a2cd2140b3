// 32-bit images composited by their alpha: the shared routine against an independent rounding for
// every alpha and channel pair, and the table of image_alpha_cases.h through the headless
// driver's image operation as gui_draw_image reaches it.
#include <cstdint>
#include <vector>

#include "draw_fixture.h"
#include "gui_image_blocks.h"
#include "image_alpha_cases.h"

namespace {

using image_alpha_test = draw_test;

// round(x / 255) by another road: (2x + 255) / 510.
uint32_t rounded_mix(uint32_t s, uint32_t d, uint32_t a) { return (2 * (s * a + d * (255 - a)) + 255) / 510; }

TEST_F(image_alpha_test, every_alpha_and_channel_pair_is_rounded_to_nearest) {
    int wrong = 0;
    for (uint32_t a = 0; a < 256; a++) {
        for (uint32_t s = 0; s < 256; s++) {
            for (uint32_t d = 0; d < 256; d++) {
                // Each channel of the source and the pixel beneath gets another value of the pair.
                const uint32_t src = a << 24 | s << 16 | (255 - s) << 8 | s;
                const uint32_t dst = d << 24 | (255 - d) << 16 | d << 8 | (s ^ d);
                const uint32_t want = rounded_mix(255, d, a) << 24 | rounded_mix(s, 255 - d, a) << 16 |
                                      rounded_mix(255 - s, d, a) << 8 | rounded_mix(s, s ^ d, a);
                const uint32_t got = gui_image_over(src, dst);
                if (got != want && wrong++ < 5) ADD_FAILURE() << std::hex << src << " over " << dst << " gave " << got;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(image_alpha_test, table_of_pixels_through_the_headless_driver) {
    const int n = image_alpha_run(
        [&](uint32_t* dst, const uint8_t* src, int width) {
            uint32_t* row = static_cast<uint32_t*>(layer->data) + 7 * layer->width;
            std::copy(dst, dst + width, row + 3);
            const gui_image img{static_cast<gui_dim>(width), 1, 32, src};
            gui_draw_image(&disp, 3, 7, &img);
            std::copy(row + 3, row + 3 + width, dst);
        },
        [](const image_alpha_case& c, uint32_t got) {
            ADD_FAILURE() << std::hex << c.src << " over " << c.dst << ": " << got << ", expected " << c.want;
        });
    EXPECT_EQ(n, 0);
    EXPECT_EQ(gui_headless_count.draw_image32, 1u);
}

// A clipped block keeps compositing each pixel over its own background, row strides included.
TEST_F(image_alpha_test, clipped_rows_are_composited_over_their_own_pixels) {
    std::vector<uint32_t> px(5 * 3);
    for (size_t i = 0; i < px.size(); i++) px[i] = static_cast<uint32_t>(i * 17) << 24 | 0x00FFFFFFu;
    const gui_image img{5, 3, 32, px.data()};
    const gui_display clip{11, 21, 14, 23};
    gui_draw_image(&clip, 10, 20, &img);
    for (int y = 20; y < 24; y++) {
        for (int x = 9; x < 16; x++) {
            const bool inside = x >= 11 && x < 14 && y >= 21 && y < 23;
            const uint32_t want = inside ? image_alpha_expected(px[(y - 20) * 5 + (x - 10)], draw_bg) : draw_bg;
            EXPECT_EQ(at(x, y), want) << x << ", " << y;
        }
    }
}

}  // namespace
