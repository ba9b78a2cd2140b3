// The bare-metal display's image operations, on the host: the 32-bit table of
// image_alpha_cases.h gives the same bytes as on the simulator and the headless display.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gui.h"
#include "gui_baremetal.h"
#include "image_alpha_cases.h"

namespace {

TEST(BaremetalImage, table_of_32_bit_pixels_is_composited_by_alpha) {
    static uint32_t frame[64 * 4];
    alignas(8) static uint8_t heap[4096];
    static const gui_mem_region regions[] = {{heap, sizeof heap}};
    gui_baremetal_display board{};
    board.width = 64;
    board.height = 4;
    board.layer_count = 1;
    board.frames[0] = frame;
    board.heap = regions;
    board.heap_count = 1;
    ASSERT_EQ(gui_baremetal_display_set(&board), 1);
    gui_lcd lcd{};
    gui_lcd_driver driver{};
    ASSERT_EQ(gui_lcd_driver_control(&lcd, GUI_LCD_CMD_INIT, &driver, nullptr), 1);
    ASSERT_NE(driver.draw_image32, nullptr);
    const int n = image_alpha_run(
        [&](uint32_t* dst, const uint8_t* src, int width) {
            driver.draw_image32(&lcd, &lcd.layers[0], nullptr, dst, src, static_cast<gui_dim>(width), 1, 0, 0);
        },
        [](const image_alpha_case& c, uint32_t got) {
            ADD_FAILURE() << std::hex << c.src << " over " << c.dst << ": " << got << ", expected " << c.want;
        });
    EXPECT_EQ(n, 0);
}

}  // namespace
