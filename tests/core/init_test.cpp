// Start-up on the harness: the order's visible results, the no-thread path, the refused second
// call and the failure paths. gui_init runs once per process, so each case is its own test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "gui.h"
#include "gui_core.h"
#include "gui_harness.h"
#include "gui_headless.h"
#include "harness_sys.h"

namespace {

// Checks what gui_init leaves behind, first after a successful start made by the fixture, then
// after starts made to fail. The failure tests set their fault before calling gui_init themselves
// and finish in expect_uninitialised. Together they pin down the order: the message box is made
// before the driver is brought up, the layers are checked after that, and the thread is not
// attempted until these steps have succeeded.
constexpr uint32_t PIXELS = GUI_HEADLESS_WIDTH * GUI_HEADLESS_HEIGHT;

TEST_F(gui_harness_test, start_up_prepares_both_layers_and_shows_the_first_filled_light_grey) {
    const gui_lcd& lcd = gui_core.lcd;
    EXPECT_EQ(gui_core.initialized, 1);
    ASSERT_EQ(lcd.layer_count, 2u);
    for (uint32_t i = 0; i < lcd.layer_count; i++) {
        EXPECT_EQ(lcd.layers[i].width, 800);
        EXPECT_EQ(lcd.layers[i].height, 480);
        EXPECT_EQ(lcd.layers[i].x_offset, 0);
        EXPECT_EQ(lcd.layers[i].y_offset, 0);
    }
    EXPECT_EQ(lcd.active_layer, &lcd.layers[0]);
    EXPECT_EQ(lcd.drawing_layer, &lcd.layers[1]);

    const uint32_t* shown = gui_headless_frame(0);
    EXPECT_TRUE(std::all_of(shown, shown + PIXELS, [](uint32_t p) { return p == 0xFFD3D3D3u; }));
    const uint32_t* other = gui_headless_frame(1);
    EXPECT_TRUE(std::all_of(other, other + PIXELS, [](uint32_t p) { return p == 0; }));  // nothing drawn yet
    EXPECT_EQ(gui_headless_count.init, 1u);
    // Only the shown layer is painted at start-up. The drawing layer stays untouched until a pass
    // draws to it, and no flip has been requested.
    EXPECT_EQ(gui_headless_count.fill, 1u);
    EXPECT_EQ(gui_headless_count.set_active_layer, 0u);
}

TEST_F(gui_harness_test, start_up_creates_the_desktop_and_releases_every_lock_it_took) {
    ASSERT_NE(gui_core.root.first, nullptr);
    // The root list links widgets through their list member, so this cast holds only while that
    // member is the first in the record.
    const gui_widget_obj* desktop = reinterpret_cast<const gui_widget_obj*>(gui_core.root.first);
    EXPECT_EQ(desktop->abs_width, 800);
    EXPECT_EQ(desktop->abs_height, 480);
    EXPECT_TRUE(gui_core.flags & GUI_CORE_FLAG_REDRAW);  // the first pass draws it
    EXPECT_EQ(harness_core_lock_depth(), 0);
    EXPECT_TRUE(gui_sys_mbox_is_valid(&gui_core.mbox));
}

TEST_F(gui_harness_test, start_up_without_a_thread_returns_0_and_leaves_the_passes_to_the_caller) {
    // Creation was tried once and gave no thread, yet start-up still counts as successful.
    EXPECT_EQ(harness_thread_create_calls(), 1u);
    EXPECT_STREQ(harness_last_thread_name(), "gui_thread");
    EXPECT_EQ(gui_core.thread, nullptr);
    EXPECT_EQ(harness_mbox_get_calls(), 0u);  // no pass ran
}

TEST_F(gui_harness_test, display_size_is_reported_by_the_lcd_getters) {
    EXPECT_EQ(gui_lcd_get_width(), 800);
    EXPECT_EQ(gui_lcd_get_height(), 480);
}

TEST_F(gui_harness_test, second_start_up_is_refused_and_changes_nothing) {
    const gui_sys_mbox box = gui_core.mbox;
    const gui_widget_obj* desktop = reinterpret_cast<const gui_widget_obj*>(gui_core.root.first);
    gui_core.flags |= GUI_CORE_FLAG_REMOVE;  // a marker a re-zeroing would clear
    // The refusal has to come before any state is touched: the same message box and desktop
    // remain, and neither the driver nor the thread is started again.
    EXPECT_EQ(gui_init(), 1);
    EXPECT_EQ(gui_core.mbox, box);
    EXPECT_EQ(reinterpret_cast<const gui_widget_obj*>(gui_core.root.first), desktop);
    EXPECT_TRUE(gui_core.flags & GUI_CORE_FLAG_REMOVE);
    EXPECT_EQ(gui_headless_count.init, 1u);
    EXPECT_EQ(harness_thread_create_calls(), 1u);
    EXPECT_EQ(gui_core.initialized, 1);
}

// ---- Failure paths (no fixture: each needs its own first gui_init) -----------------------------

// The library must stay unusable: its public calls fail their parameter check.
void expect_uninitialised() {
    EXPECT_EQ(gui_core.initialized, 0);
    gui_touch_data ts{};
    ::testing::internal::CaptureStdout();
    // The parameter check reports on stdout, so the output is captured to prove that the 0 comes
    // from the check and not from a full queue or a rejected sample.
    EXPECT_EQ(gui_input_touch_add(&ts), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Assert param failed in file src/gui/gui_input"), std::string::npos);
    EXPECT_EQ(harness_thread_create_calls(), 0u);
    // A start-up that gives up halfway must also release the locks it took.
    EXPECT_EQ(harness_core_lock_depth(), 0);
}

TEST(start_up_failure, display_without_layers_returns_1_and_stays_uninitialised) {
    gui_headless.no_layers = 1;
    EXPECT_EQ(gui_init(), 1);
    EXPECT_EQ(gui_headless_count.init, 1u);  // the driver was brought up before the layer check
    // The layer check comes before the desktop is created, so no widget exists after this failure.
    EXPECT_EQ(gui_core.root.first, nullptr);
    expect_uninitialised();
}

TEST(start_up_failure, message_box_that_cannot_be_made_fails_start_up) {
    harness_fail_next_mbox_create();
    EXPECT_EQ(gui_init(), 1);
    // The driver was never brought up, since the message box comes first.
    EXPECT_EQ(gui_headless_count.init, 0u);
    expect_uninitialised();
}

TEST(start_up_failure, core_mutex_that_cannot_be_made_fails_start_up) {
    harness_fail_core_mutex();
    EXPECT_EQ(gui_init(), 1);
    // No valid message box may be left behind when the mutex fails.
    EXPECT_FALSE(gui_sys_mbox_is_valid(&gui_core.mbox));
    expect_uninitialised();
}

TEST(start_up_failure, public_calls_before_start_up_fail_their_check) {
    // gui_init is not called here at all: the zeroed static state alone must make the public calls
    // refuse.
    expect_uninitialised();
}

}  // namespace
