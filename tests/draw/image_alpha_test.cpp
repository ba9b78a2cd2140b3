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

// The forms of a row that this processor can run: the block as the ports call it, and each
// vector form directly (the block picks one of them at run time).
struct row_form {
    const char* name;
    void (*row)(uint32_t* d, const uint8_t* s, int32_t width);
};

std::vector<row_form> row_forms() {
    std::vector<row_form> forms{
        {"block", [](uint32_t* d, const uint8_t* s, int32_t width) { gui_image_block32(d, s, width, 1, 0, 0); }}};
#if defined(__SSE2__)
    forms.push_back({"sse2", gui_image_row32_sse2});
    if (gui_image_has_avx2()) forms.push_back({"avx2", gui_image_row32_avx2});
#endif
    return forms;
}

// The block takes pixels in groups (copied, skipped or composited several at once): every alpha
// against every pair of channel values through it must give what the pixel rule gives.
TEST_F(image_alpha_test, block_gives_the_pixel_rule_for_every_alpha_and_channel_pair) {
    constexpr int width = 256 + 16 + 8 + 4 + 3;  // whole groups, one more group, eight, four, single pixels
    std::vector<uint32_t> src(width), dst(width), want(width);
    for (const row_form& form : row_forms()) {
        SCOPED_TRACE(form.name);
        int wrong = 0;
        for (uint32_t a = 0; a < 256; a++) {
            for (uint32_t s = 0; s < 256; s++) {
                for (int i = 0; i < width; i++) {
                    const uint32_t d = static_cast<uint32_t>(i) & 0xFF;
                    src[i] = a << 24 | s << 16 | (255 - s) << 8 | (s ^ d);
                    dst[i] = d << 24 | (255 - d) << 16 | d << 8 | (s + d) % 256;
                    want[i] = gui_image_over(src[i], dst[i]);
                }
                form.row(dst.data(), reinterpret_cast<const uint8_t*>(src.data()), width);
                for (int i = 0; i < width; i++) {
                    if (dst[i] != want[i] && wrong++ < 5)
                        ADD_FAILURE() << std::hex << src[i] << " at " << i << ": " << dst[i];
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Which path a group takes depends on its alphas: one pixel that is not opaque (or not clear) in a
// group otherwise opaque (or clear) must still be composited, wherever it stands in the row.
TEST_F(image_alpha_test, one_odd_pixel_in_an_opaque_or_clear_run_is_composited) {
    const uint32_t beneath = 0xFF336699u;
    for (const row_form& form : row_forms()) {
        for (uint32_t run_alpha : {0u, 255u}) {
            for (uint32_t odd_alpha : {0u, 1u, 128u, 254u, 255u}) {
                for (int width : {1, 4, 5, 15, 16, 17, 31, 32, 33, 40}) {
                    for (int at = 0; at < width; at++) {
                        std::vector<uint32_t> src(width, run_alpha << 24 | 0x00F0C030u), dst(width, beneath);
                        src[at] = odd_alpha << 24 | 0x000FF00Fu;
                        form.row(dst.data(), reinterpret_cast<const uint8_t*>(src.data()), width);
                        for (int i = 0; i < width; i++) {
                            ASSERT_EQ(dst[i], image_alpha_expected(src[i], beneath))
                                << form.name << ": run alpha " << run_alpha << ", odd alpha " << odd_alpha << " at "
                                << at << " of " << width << ", pixel " << i;
                        }
                    }
                }
            }
        }
    }
}

// Rows of a block start anywhere in the image's bytes: unaligned sources and strides between rows.
TEST_F(image_alpha_test, unaligned_rows_with_strides_are_composited) {
    constexpr int width = 21, height = 3, src_skip = 2, dst_skip = 5;
    std::vector<uint8_t> bytes(1 + 4 * (width + src_skip) * height);
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    std::vector<uint32_t> dst((width + dst_skip) * height, 0xFF204060u), want = dst;
    const uint8_t* src = bytes.data() + 1;
    for (int r = 0; r < height; r++) {
        for (int c = 0; c < width; c++) {
            uint32_t& w = want[r * (width + dst_skip) + c];
            w = gui_image_over(gui_image_bgra8888(src + 4 * (r * (width + src_skip) + c)), w);
        }
    }
    gui_image_block32(dst.data(), src, width, height, dst_skip, src_skip);
    EXPECT_EQ(dst, want);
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
