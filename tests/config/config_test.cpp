// The library built with every setting of gui_config.h changed (config_changed.h): each row
// shows the behaviour its setting changes, against what the default would do.
#include <string>

#include "gui_config.h"
#include "gui_core.h"
#include "gui_dirty.h"
#include "click_fixture.h"
#include "gui_text_internal.h"

namespace {

static_assert(gui_config_click_double_ms == 500, "built with config_changed.h");

// The probe of click_fixture.h (100, 100, 100 x 60) takes the taps from (110, 130).
using config_test = click_test;

// ---- "gui_thread" ---------------------------------------------------------------------------------

TEST_F(config_test, thread_is_asked_for_with_the_configured_stack_and_priority) {  // defaults 1024, 0
    EXPECT_STREQ(harness_last_thread_name(), "gui_thread");
    EXPECT_EQ(harness_last_thread_stack_size(), 4096u);
    EXPECT_EQ(harness_last_thread_priority(), 3);
}

// ---- Queues ---------------------------------------------------------------------------------------

TEST_F(config_test, touch_queue_holds_four_samples) {  // default 10
    for (int i = 0; i < 4; i++) EXPECT_EQ(press(110, 130), 1) << i;
    EXPECT_EQ(press(110, 130), 0);
}

TEST_F(config_test, key_queue_holds_three_keys) {  // default 10
    for (int i = 0; i < 3; i++) EXPECT_EQ(key("a"), 1) << i;
    EXPECT_EQ(key("a"), 0);
}

TEST_F(config_test, core_message_box_holds_eight_messages) {  // default 32
    while (harness_mbox_used(&gui_core.mbox) > 0) {
        void* m = nullptr;
        gui_sys_mbox_get_now(&gui_core.mbox, &m);
    }
    int m = 0;
    for (int i = 0; i < 8; i++) EXPECT_EQ(gui_sys_mbox_put_now(&gui_core.mbox, &m), 1) << i;
    EXPECT_EQ(gui_sys_mbox_put_now(&gui_core.mbox, &m), 0);
}

// ---- Click recogniser -----------------------------------------------------------------------------

struct click_case {
    const char* name;
    uint32_t gap_ms;  // release of the first tap to the second press; 0: no second tap
    int16_t dx;       // second tap's offset
    uint32_t held_ms; // how long the (only) press is held when there is no second tap
    std::vector<gui_cmd> expected;
};

class click_setting_test : public config_test, public ::testing::WithParamInterface<click_case> {};

TEST_P(click_setting_test, recogniser_follows_the_configured_thresholds) {
    const click_case& c = GetParam();
    if (c.gap_ms == 0) {
        press(110, 130);
        pass();
        advance(c.held_ms);
        pass();
        release();
        pass();
    } else {
        tap(110, 130);
        advance(c.gap_ms);
        pass();
        tap(static_cast<int16_t>(110 + c.dx), 130);
    }
    EXPECT_EQ(clicks(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    settings, click_setting_test,
    ::testing::Values(
        // GUI_CONFIG_CLICK_DOUBLE_MS 500 (default 300): a second tap 400 ms later is a double click.
        click_case{"double_at_400_ms", 400, 0, 0, {GUI_CMD_CLICK, GUI_CMD_DOUBLE_CLICK}},
        click_case{"no_double_at_501_ms", 501, 0, 0, {GUI_CMD_CLICK, GUI_CMD_CLICK}},
        // GUI_CONFIG_CLICK_DOUBLE_DIST 60 (default 30): 45 pixels apart is still a double click.
        click_case{"double_45_px_apart", 100, 45, 0, {GUI_CMD_CLICK, GUI_CMD_DOUBLE_CLICK}},
        click_case{"no_double_61_px_apart", 100, 61, 0, {GUI_CMD_CLICK, GUI_CMD_CLICK}},
        // GUI_CONFIG_CLICK_LONG_MS 800 (default 1500): a press held 900 ms is a long click.
        click_case{"long_after_900_ms", 0, 0, 900, {GUI_CMD_LONG_CLICK}},
        click_case{"click_after_800_ms", 0, 0, 800, {GUI_CMD_CLICK}}),
    [](const ::testing::TestParamInfo<click_case>& i) { return std::string(i.param.name); });

// ---- Memory ---------------------------------------------------------------------------------------

uint32_t alpha_glyphs;
void count_char_alpha(gui_lcd*, gui_layer*, void*, const uint8_t*, gui_dim, gui_dim, gui_dim, gui_dim, gui_color) {
    alpha_glyphs++;
}

uint32_t cached_bytes(uint32_t* entries) {
    uint32_t bytes = 0;
    *entries = 0;
    for (auto* e : gui_list_items<gui_text_glyph_cache_entry>(&gui_core.glyph_cache)) {
        bytes += (uint32_t{e->glyph->x_size} * e->glyph->y_size + 3u) & ~3u;
        ++*entries;
    }
    return bytes;
}

TEST_F(config_test, glyph_cache_keeps_at_most_1024_bytes_and_still_draws_every_glyph) {  // default: no limit
    gui_headless.override.draw_char_alpha = count_char_alpha;
    gui_headless_apply_settings(&gui_core.lcd);
    gui_widget_obj* w = gui_button_create(11, 0, 0, 790, 60, nullptr, nullptr, 0);
    gui_widget_set_font(w, &gui_font_arial_narrow_italic_22_aa);
    gui_widget_set_text(w, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
    alpha_glyphs = 0;
    pass();
    uint32_t entries = 0;
    EXPECT_LE(cached_bytes(&entries), 1024u);
    EXPECT_GT(entries, 0u);
    EXPECT_GE(alpha_glyphs, 52u);  // no glyph was skipped for want of room
}

TEST_F(config_test, band_mode_keeps_two_changed_rectangles_apart_then_their_bounding_box) {  // default 16
    gui_dirty_list list{};
    gui_dirty_list_add(&list, {0, 0, 10, 10});
    gui_dirty_list_add(&list, {100, 0, 110, 10});
    EXPECT_EQ(list.count, 2);
    gui_dirty_list_add(&list, {200, 0, 210, 10});
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.rect[0].x1, 0);
    EXPECT_EQ(list.rect[0].x2, 210);
}

// ---- Messages ---------------------------------------------------------------------------------------

int hook_calls;
std::string hook_function;
void count_hook(const gui_debug_check* c) {
    hook_calls++;
    hook_function = c->function != nullptr ? c->function : "";
}

// GUI_CONFIG_MESSAGES 0 (default 1) and GUI_CONFIG_CHECK_DETAILS 1 (default 0).
TEST_F(config_test, failed_check_prints_nothing_but_still_refuses_and_tells_the_hook_its_function) {
    hook_calls = 0;
    gui_debug_set_assert_hook(count_hook);
    testing::internal::CaptureStdout();
    EXPECT_EQ(gui_widget_set_text(nullptr, "x"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(hook_calls, 1);
    EXPECT_EQ(hook_function, "gui_widget_set_text");
    gui_debug_set_assert_hook(nullptr);
}

}  // namespace
