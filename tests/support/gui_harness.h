// GoogleTest fixture for tests that start the whole library on the harness: gui_init runs in
// SetUp (each test case runs in its own process), and the test drives passes, input and time.
//
//   TEST_F(gui_harness_test, button_click_is_reported) {
//       press(10, 10); pass(); release(); pass();
//       EXPECT_EQ(pixel(10, 10), 0xFF000000u);
//   }
//
// press, move, release and key only queue samples; pass() runs one gui_process(); tap and drag
// run a pass after each of their samples.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "gui.h"
#include "gui_core.h"
#include "gui_headless.h"
#include "gui_widget_internal.h"
#include "harness_sys.h"

class gui_harness_test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(gui_init(), 0); }

    void pass() { gui_process(); }
    void passes(int n) {
        for (int i = 0; i < n; i++) gui_process();
    }
    void advance(uint32_t ms) { harness_clock_advance(ms); }

    // Touch samples; release() reports the last position of the first finger.
    uint8_t press(int16_t x, int16_t y) { return touch(1, x, y); }
    uint8_t move(int16_t x, int16_t y) { return touch(1, x, y); }
    uint8_t release() { return touch(0, last_x, last_y); }
    // A sample with two fingers down.
    uint8_t press_two(int16_t x0, int16_t y0, int16_t x1, int16_t y1) { return touch(2, x0, y0, x1, y1); }
    // Press and release at one point, each followed by a pass.
    void tap(int16_t x, int16_t y) {
        press(x, y);
        pass();
        release();
        pass();
    }
    // Press, one move by (dx, dy) and release, each followed by a pass.
    void drag(int16_t x, int16_t y, int16_t dx, int16_t dy) {
        press(x, y);
        pass();
        move(static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy));
        pass();
        release();
        pass();
    }

    // A UTF-8 character ("a", "\xC3\xA4") or a control key (GUI_KEY_TAB, ...).
    uint8_t key(const char* utf8) {
        gui_key_data kb{};
        strncpy(kb.keys, utf8, sizeof kb.keys - 1);
        return gui_input_key_add(&kb);
    }
    uint8_t key(uint8_t code) {
        gui_key_data kb{};
        kb.keys[0] = static_cast<char>(code);
        return gui_input_key_add(&kb);
    }

    // Pixel the display shows: of the layer last handed to the driver, or in band mode of the panel.
    gui_color pixel(gui_dim x, gui_dim y) const { return gui_headless_panel_pixel(x, y); }
    bool write_png(const char* path) const { return gui_headless_write_png(gui_core.lcd.active_layer, path) == 1; }

private:
    uint8_t touch(uint8_t count, int16_t x, int16_t y, int16_t x1 = 0, int16_t y1 = 0) {
        gui_touch_data ts{};
        ts.count = count;
        ts.x[0] = x;
        ts.y[0] = y;
        ts.x[1] = x1;
        ts.y[1] = y1;
        ts.status = count ? 1 : 0;
        last_x = x;
        last_y = y;
        return gui_input_touch_add(&ts);
    }
    int16_t last_x = 0, last_y = 0;
};
