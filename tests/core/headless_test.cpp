// The headless display driver: its callbacks' contract on 32-bit pixels, the control entry,
// the optional test callbacks and PNG export (read back through libpng).
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gui_core.h"
#include "gui_harness.h"
#include "gui_headless.h"

namespace {

// Calls the headless driver's callbacks directly on layer 1 and reads the pixels back from its
// frame. Each test starts with a cleared frame and zeroed counters, so pixel values and counts can
// be compared exactly. Addresses are pointers to 32-bit pixels in rows of 800, and after each row
// the driver skips the given offline count. Changes to the driver's settings reach the callback
// table through gui_headless_apply_settings. The remaining tests cover the delayed confirmation of
// a layer flip and the PNG export.
class headless : public gui_harness_test {
protected:
    gui_lcd& lcd = gui_core.lcd;
    gui_layer* layer() { return &lcd.layers[1]; }
    uint32_t at(gui_dim x, gui_dim y) { return gui_headless_pixel(layer(), x, y); }
    void SetUp() override {
        gui_harness_test::SetUp();
        std::fill(gui_headless_frame(1), gui_headless_frame(1) + 800 * 480, 0u);
        gui_headless_reset_counters();
    }
};

TEST_F(headless, fill_and_copy_step_rows_by_width_plus_offline) {
    uint32_t* base = gui_headless_frame(1);
    // Starts at x 5, y 10; a width of 3 plus 797 skipped pixels makes one row of 800. Two rows of
    // three pixels give the count of 6.
    lcd.driver.fill(&lcd, layer(), base + 800 * 10 + 5, 3, 2, 797, 0xFF112233);
    EXPECT_EQ(at(5, 10), 0xFF112233u);
    EXPECT_EQ(at(7, 11), 0xFF112233u);
    EXPECT_EQ(at(8, 10), 0u);
    EXPECT_EQ(at(5, 12), 0u);
    EXPECT_EQ(gui_headless_count.pixels_written, 6u);

    // The destination comes before the source, and each has its own offline value.
    lcd.driver.copy(&lcd, layer(), base + 800 * 100 + 50, base + 800 * 10 + 5, 3, 2, 797, 797);
    EXPECT_EQ(at(50, 100), 0xFF112233u);
    EXPECT_EQ(at(52, 101), 0xFF112233u);
    EXPECT_EQ(at(53, 100), 0u);
    EXPECT_EQ(gui_headless_count.copy, 1u);
}

TEST_F(headless, lines_and_rectangles_of_no_length_draw_nothing) {
    struct empty_case {
        const char* what;
        std::function<void()> call;
    };
    // Lengths are signed, so a negative one must count as empty and not turn into a huge unsigned
    // count. The counter is not reset between the cases because each of them has to leave it at 0.
    const empty_case cases[] = {
        {"hline 0", [&] { lcd.driver.draw_hline(&lcd, layer(), 10, 10, 0, 0xFFFFFFFF); }},
        {"vline -1", [&] { lcd.driver.draw_vline(&lcd, layer(), 10, 10, -1, 0xFFFFFFFF); }},
        {"rect width 0", [&] { lcd.driver.fill_rect(&lcd, layer(), 10, 10, 0, 5, 0xFFFFFFFF); }},
        {"rect height -2", [&] { lcd.driver.fill_rect(&lcd, layer(), 10, 10, 5, -2, 0xFFFFFFFF); }},
        {"fill height 0", [&] { lcd.driver.fill(&lcd, layer(), gui_headless_frame(1), 5, 0, 0, 0xFFFFFFFF); }},
    };
    for (const auto& c : cases) {
        c.call();
        EXPECT_EQ(gui_headless_count.pixels_written, 0u) << c.what;
        EXPECT_EQ(at(10, 10), 0u) << c.what;
    }
}

TEST_F(headless, lines_and_rectangles_cover_exactly_their_pixels) {
    lcd.driver.draw_hline(&lcd, layer(), 10, 20, 4, 0xFF0000FF);
    lcd.driver.draw_vline(&lcd, layer(), 30, 20, 3, 0xFF00FF00);
    lcd.driver.fill_rect(&lcd, layer(), 40, 20, 2, 2, 0xFFFF0000);
    // 799,479 is the last pixel of the frame, the largest coordinates that are still valid.
    lcd.driver.set_pixel(&lcd, layer(), 799, 479, 0x12345678);
    EXPECT_EQ(at(13, 20), 0xFF0000FFu);
    EXPECT_EQ(at(14, 20), 0u);
    EXPECT_EQ(at(30, 22), 0xFF00FF00u);
    EXPECT_EQ(at(30, 23), 0u);
    EXPECT_EQ(at(41, 21), 0xFFFF0000u);
    EXPECT_EQ(at(42, 21), 0u);
    EXPECT_EQ(lcd.driver.get_pixel(&lcd, layer(), 799, 479), 0x12345678u);
    EXPECT_EQ(gui_headless_count.pixels_written, 4u + 3u + 4u + 1u);
}

TEST_F(headless, control_entry_refuses_unknown_commands_and_clears_the_result) {
    // Starts at a value other than 0, so that the clearing can be seen.
    uint8_t result = 9;
    EXPECT_EQ(gui_lcd_driver_control(&lcd, 7, nullptr, &result), 0);
    EXPECT_EQ(result, 0);
}

TEST_F(headless, images_are_drawn_by_default_and_other_optional_callbacks_only_when_asked_for) {
    EXPECT_EQ(lcd.driver.blend, nullptr);
    EXPECT_NE(lcd.driver.draw_image16, nullptr);
    EXPECT_NE(lcd.driver.draw_image24, nullptr);
    EXPECT_NE(lcd.driver.draw_image32, nullptr);
    EXPECT_EQ(lcd.driver.draw_char_alpha, nullptr);
    // The two settings work in opposite directions: optional adds callbacks that are absent by
    // default, no_images takes away image callbacks that are present.
    gui_headless.optional = GUI_HEADLESS_OPT_BLEND;
    gui_headless.no_images = GUI_HEADLESS_OPT_IMAGE24 | GUI_HEADLESS_OPT_IMAGE32;
    gui_headless_apply_settings(&lcd);
    EXPECT_NE(lcd.driver.blend, nullptr);
    EXPECT_NE(lcd.driver.draw_image16, nullptr);
    EXPECT_EQ(lcd.driver.draw_image24, nullptr);
    EXPECT_EQ(lcd.driver.draw_image32, nullptr);

    uint32_t* base = gui_headless_frame(1);
    base[0] = 0xFF000000;
    const uint32_t src = 0xFFFFFFFF;
    // The pixel's own alpha is full, so only the 51 counts: 255 * 51 / 255 = 51, which is 0x33 in
    // each colour channel.
    lcd.driver.blend(&lcd, layer(), base, &src, 51, 255, 1, 1, 799, 0);  // 20 % white over black
    EXPECT_EQ(base[0], 0xFF333333u);
    const uint16_t rgb565 = 0xF800;  // pure red
    // The five red bits are all set and must widen to 0xFF, not to 0xF8; the result is opaque.
    lcd.driver.draw_image16(&lcd, layer(), nullptr, base + 1, &rgb565, 1, 1, 799, 0);
    EXPECT_EQ(base[1], 0xFFFF0000u);
}

TEST_F(headless, deferred_flip_waits_for_the_test_to_confirm_it) {
    // With this set, the driver keeps the flip pending until gui_headless_confirm is called, which
    // lets a test look at the state in between.
    gui_headless.defer_confirm = 1;
    pass();  // the desktop's first frame
    EXPECT_EQ(gui_headless_pending_layer(), 1);
    EXPECT_EQ(lcd.layers[1].pending, 1);
    EXPECT_TRUE(lcd.flags & GUI_LCD_FLAG_FLIP_PENDING);
    EXPECT_EQ(gui_headless_confirm(), 1);
    // 0 is a valid layer index, so -1 stands for no pending layer. A further confirm finds nothing
    // to do and returns 0.
    EXPECT_EQ(gui_headless_pending_layer(), -1);
    EXPECT_EQ(lcd.layers[1].pending, 0);
    EXPECT_FALSE(lcd.flags & GUI_LCD_FLAG_FLIP_PENDING);
    EXPECT_EQ(gui_headless_confirm(), 0);
}

TEST_F(headless, png_of_a_layer_reads_back_with_the_same_colours) {
    lcd.driver.fill_rect(&lcd, layer(), 0, 0, 800, 480, 0xFF102030);
    lcd.driver.set_pixel(&lcd, layer(), 799, 479, 0x80FF8000);  // alpha is not exported
    const std::string path = ::testing::TempDir() + "headless_layer.png";
    ASSERT_EQ(gui_headless_write_png(layer(), path.c_str()), 1);

    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
    EXPECT_EQ(img.width, 800u);
    EXPECT_EQ(img.height, 480u);
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from it. RGB gives three
    // bytes per pixel and no alpha.
    img.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(rgb[0], 0x10);
    EXPECT_EQ(rgb[1], 0x20);
    EXPECT_EQ(rgb[2], 0x30);
    // The last three bytes are pixel 799,479. Its colour must come back as FF 80 00, not scaled by
    // the alpha of 0x80.
    const size_t last = rgb.size() - 3;
    EXPECT_EQ(rgb[last], 0xFF);
    EXPECT_EQ(rgb[last + 1], 0x80);
    EXPECT_EQ(rgb[last + 2], 0x00);
    std::remove(path.c_str());
}

TEST_F(headless, png_export_reports_failure) {
    // Covers a file that cannot be opened, because its directory is missing, and a null layer;
    // both return 0.
    EXPECT_EQ(gui_headless_write_png(layer(), "/nonexistent-dir/x.png"), 0);
    EXPECT_EQ(gui_headless_write_png(nullptr, "x.png"), 0);
}

}  // namespace
