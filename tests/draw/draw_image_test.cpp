// Images: the clipped block handed to the driver's operation for the pixel size, and nothing at
// all without that operation or for other pixel sizes.
#include <cstdint>

#include "draw_fixture.h"
#include "gui_core.h"

namespace {

// Arguments of the latest image operation, with the number of calls since `last` was cleared. bpp
// comes from the template argument of the recorder that ran, not from the image, so it shows which
// operation was chosen.
struct image_call {
    int calls = 0;
    int bpp = 0;
    const gui_image* image = nullptr;
    const uint8_t* dst = nullptr;
    const uint8_t* src = nullptr;
    int width = 0, height = 0, dst_offline = 0, src_offline = 0;
};
image_call last;

template <int Bpp>
void record(gui_lcd*, gui_layer*, const gui_image* img, void* dst, const void* src, gui_dim width, gui_dim height,
            gui_dim dst_offline, gui_dim src_offline) {
    // The count goes up first because the assignment below replaces the whole struct and carries
    // the new count over.
    last.calls++;
    last = {last.calls, Bpp, img, static_cast<const uint8_t*>(dst), static_cast<const uint8_t*>(src),
            width, height, dst_offline, src_offline};
}

class draw_image_test : public draw_test {
protected:
    // Overrides are stored before the settings are applied to the live display. The recorders
    // write no pixels, so tests using them look at `last`, not at changed().
    void install_recorders() {
        gui_headless.override.draw_image16 = record<16>;
        gui_headless.override.draw_image24 = record<24>;
        gui_headless.override.draw_image32 = record<32>;
        gui_headless_apply_settings(&gui_core.lcd);
        last = {};
    }
    const uint8_t* frame_at(int x, int y) const {
        return static_cast<const uint8_t*>(layer->data) + (static_cast<size_t>(y) * layer->width + x) * 4;
    }

    uint32_t pixels[4 * 3] = {};
    gui_image img{4, 3, 32, pixels};
};

}  // namespace

TEST_F(draw_image_test, clipped_block_is_passed_with_addresses_sizes_and_line_offsets) {
    install_recorders();
    const auto* src = reinterpret_cast<const uint8_t*>(pixels);
    // sx, sy is the first visible image pixel, dx, dy where it lands, w, h what remains. With the
    // image at (8, 9) and the clip from (10, 10), 2 columns and 1 row go, leaving 2 x 2 from pixel
    // (2, 1). x2 and y2 are exclusive, so a clip ending at 12 leaves 2 columns from x = 10.
    struct { const char* what; gui_display clip; gui_dim x, y; int sx, sy, dx, dy, w, h; } cases[] = {
        {"inside", {0, 0, 800, 480}, 10, 10, 0, 0, 10, 10, 4, 3},
        {"over the top-left edges", {10, 10, 800, 480}, 8, 9, 2, 1, 10, 10, 2, 2},
        {"over the bottom-right edges", {0, 0, 12, 11}, 10, 10, 0, 0, 10, 10, 2, 1},
        {"at the display's last pixel", {0, 0, 800, 480}, 799, 479, 0, 0, 799, 479, 1, 1},
    };
    for (const auto& c : cases) {
        last = {};
        gui_draw_image(&c.clip, c.x, c.y, &img);
        ASSERT_EQ(last.calls, 1) << c.what;
        EXPECT_EQ(last.bpp, 32) << c.what;
        EXPECT_EQ(last.image, &img) << c.what;
        EXPECT_EQ(last.src, src + (c.sy * 4 + c.sx) * 4) << c.what;
        EXPECT_EQ(last.dst, frame_at(c.dx, c.dy)) << c.what;
        EXPECT_EQ(last.width, c.w) << c.what;
        EXPECT_EQ(last.height, c.h) << c.what;
        // Both offsets are in pixels, from a row's end to the next row's start: 2 visible columns
        // give 798 and 2.
        EXPECT_EQ(last.dst_offline, 800 - c.w) << c.what;
        EXPECT_EQ(last.src_offline, 4 - c.w) << c.what;
    }
}

TEST_F(draw_image_test, pixel_size_selects_the_operation_and_the_source_stride) {
    install_recorders();
    uint8_t data[4 * 3 * 3] = {};
    // The clip starts one column into the image, so the source must advance by one pixel's bytes:
    // 2 at 16 bits, 3 at 24.
    const gui_display clip{11, 0, 800, 480};
    for (uint8_t bpp : {uint8_t{16}, uint8_t{24}}) {
        const gui_image im{4, 3, bpp, data};
        last = {};
        gui_draw_image(&clip, 10, 0, &im);
        ASSERT_EQ(last.calls, 1);
        EXPECT_EQ(last.bpp, bpp);
        EXPECT_EQ(last.src, data + bpp / 8);  // one column skipped
        EXPECT_EQ(last.dst, frame_at(11, 0));
    }
}

TEST_F(draw_image_test, image_lands_in_an_offset_layer_at_its_screen_position) {
    for (uint32_t i = 0; i < 12; i++) pixels[i] = 0xFF000000u | i;
    std::vector<uint32_t> buf(20 * 10, draw_bg);
    gui_layer temp{};
    temp.data = buf.data();
    temp.width = 20;
    temp.height = 10;
    temp.x_offset = 300;
    temp.y_offset = 200;
    gui_core.lcd.drawing_layer = &temp;
    const gui_display clip{300, 200, 320, 210};

    gui_draw_image(&clip, 298, 208, &img);  // left two columns and last row clipped
    EXPECT_EQ(changed(), joined({rect_pixels(300, 208, 2, 2)}));
    // Buffer position is screen position minus layer offset: (300, 208) becomes (0, 8). The image
    // pixel there is column 2 of row 0, index 2; one row lower it is 4 + 2 = 6.
    EXPECT_EQ(buf[8 * 20 + 0], 0xFF000002u);
    EXPECT_EQ(buf[8 * 20 + 1], 0xFF000003u);
    EXPECT_EQ(buf[9 * 20 + 0], 0xFF000006u);
    EXPECT_EQ(buf[9 * 20 + 1], 0xFF000007u);
}

TEST_F(draw_image_test, image_draws_nothing_without_an_operation_or_outside_the_clip) {
    // A driver without image operations.
    gui_headless.no_images = GUI_HEADLESS_OPT_IMAGES;
    gui_headless_apply_settings(&gui_core.lcd);
    for (uint32_t& p : pixels) p = 0xFF000001u;
    gui_draw_image(&disp, 10, 10, &img);
    EXPECT_TRUE(changed().empty());
    // Must be back at zero before install_recorders() applies the settings again, or the zero
    // count below could come from missing operations.
    gui_headless.no_images = 0;

    install_recorders();
    const gui_display clip{100, 100, 200, 200};
    const gui_image bad_bpp{4, 3, 8, pixels}, odd_bpp{4, 3, 20, pixels}, empty{0, 3, 32, pixels};
    const gui_image no_data{4, 3, 32, nullptr};
    gui_draw_image(&disp, 10, 10, &bad_bpp);
    gui_draw_image(&disp, 10, 10, &odd_bpp);
    gui_draw_image(&disp, 10, 10, &empty);
    gui_draw_image(&disp, 10, 10, &no_data);
    // 96 + 4 = 100 is the clip's first column, and the image stops just before it; touching an
    // edge is not overlap.
    gui_draw_image(&clip, 96, 120, &img);   // ends at x1
    gui_draw_image(&clip, 200, 120, &img);  // starts at x2
    gui_draw_image(&clip, 120, 97, &img);   // ends at y1
    gui_draw_image(&clip, 120, 200, &img);  // starts at y2
    EXPECT_EQ(last.calls, 0);
}
