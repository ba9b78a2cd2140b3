// One pass of "gui_thread" on the harness: its waits, the wake-ups that cut them short, the
// lock around the pass, and redraw-and-flip with the catch-up copy between the two layers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui.h"
#include "gui_core.h"
#include "gui_draw.h"
#include "gui_harness.h"
#include "gui_widget.h"

namespace {

// ---- A kind that fills its rectangle and counts its draws --------------------------------------
std::map<gui_id, int> draws;
// One entry for each DRAW that reaches paint_handler, in drawing order: the depth of the core lock
// seen from inside the handler. Entry 0 is the first draw since the last settle().
std::vector<int> lock_depth_in_draw;

// The fill colour is the widget's id under an opaque alpha byte, so a pixel read back names the
// widget that painted it: id 0x10 gives 0xFF000010. An id has to fit in the low 24 bits, or it
// would mix with the alpha byte. Commands other than DRAW return 0, which leaves them unhandled
// here.
uint8_t paint_handler(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result*) {
    if (cmd != GUI_CMD_DRAW) return 0;
    draws[h->id]++;
    lock_depth_in_draw.push_back(harness_core_lock_depth());
    gui_draw_fill_rect(param->display, h->abs_x, h->abs_y, h->abs_width, h->abs_height,
                       static_cast<gui_color>(0xFF000000u | h->id));
    return 1;
}

const gui_widget_type paint_type{"PAINT", sizeof(gui_widget_obj), 0, paint_handler, nullptr, 0};

// ---- A copy callback that records its arguments, then copies ----------------------------------
struct copy_call {
    void* dst;
    const void* src;
    // Sizes are in pixels. The two offline values are the pixels to skip after each row, so width
    // + offline is the distance from one row to the next in that buffer.
    gui_dim width, height, dst_offline, src_offline;
};
std::vector<copy_call> copies;

void recording_copy(gui_lcd*, gui_layer*, void* dst, const void* src, gui_dim width, gui_dim height,
                    gui_dim dst_offline, gui_dim src_offline) {
    // The pointers are kept as addresses to compare with a layer's base plus an offset. The test
    // must still get a real copy afterwards, because later checks read the pixels of both layers.
    copies.push_back({dst, src, width, height, dst_offline, src_offline});
    auto* d = static_cast<uint32_t*>(dst);
    auto* s = static_cast<const uint32_t*>(src);
    // A block 40 pixels wide in an 800 pixel layer comes with an offline of 760, so each pointer
    // moves 40 + 760 = 800 pixels and lands on the same column one row down.
    for (gui_dim r = 0; r < height; r++, d += width + dst_offline, s += width + src_offline)
        memcpy(d, s, static_cast<size_t>(width) * 4);
}

// Start-up done, the desktop's first frame drawn and confirmed, counters cleared.
class process : public gui_harness_test {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that start-up already finds the override. A test that sets
        // it after start-up has to call gui_headless_apply_settings itself, as the first-flip test
        // below does.
        gui_headless.override.copy = recording_copy;
        gui_harness_test::SetUp();
        // This pass spends the first flip: layer 1 is now shown and layer 0 is the next one drawn
        // into. Tests that name a layer by its number rely on this starting point.
        pass();
        settle();
    }
    // Drop counters and pending wake-ups so a test sees only what it causes.
    void settle() {
        void* msg;
        // Takes messages until the mailbox is empty. A confirmed flip leaves one wake-up behind,
        // so without this the counts in wakeups() would include those of the set-up.
        while (gui_sys_mbox_get_now(&gui_core.mbox, &msg)) {}
        gui_headless_reset_counters();
        copies.clear();
        draws.clear();
        lock_depth_in_draw.clear();
    }
    // The coordinates come out as display coordinates with these arguments: paint(0x10, 100, 50,
    // 40, 30) covers columns 100 to 139 and rows 50 to 79, which the tests use to pick pixels and
    // expected areas.
    gui_widget_obj* paint(gui_id id, gui_dim x, gui_dim y, gui_dim w, gui_dim h) {
        return gui_widget_create(&paint_type, id, x, y, w, h, nullptr, nullptr, 0);
    }
    uint32_t wakeups() { return harness_mbox_used(&gui_core.mbox); }
    // Reads the layer with the given number whether or not it is the one shown, which lets a test
    // compare both buffers. There is no range check: x must be 0 to 799 and y 0 to 479.
    static uint32_t layer_pixel(uint8_t num, gui_dim x, gui_dim y) { return gui_headless_frame(num)[y * 800 + x]; }
};

// ---- Waits and wake-ups -------------------------------------------------------------------------

TEST_F(process, idle_pass_waits_20ms_and_calls_no_driver_function) {
    pass();
    EXPECT_EQ(harness_last_wait_timeout(), 20u);
    EXPECT_EQ(gui_headless_drawing_calls(), 0u);
    EXPECT_EQ(gui_headless_count.get_pixel, 0u);
    EXPECT_EQ(gui_headless_count.set_active_layer, 0u);
    EXPECT_EQ(harness_core_lock_depth(), 0);
    EXPECT_EQ(wakeups(), 0u);  // a pass never wakes the next one
}

TEST_F(process, pass_waits_1ms_while_a_timer_runs_and_20ms_again_after_it_stopped) {
    gui_timer* t = gui_timer_create(500, nullptr, nullptr);
    pass();
    EXPECT_EQ(harness_last_wait_timeout(), 20u);  // created, not running
    gui_timer_start_periodic(t);
    pass();
    EXPECT_EQ(harness_last_wait_timeout(), 1u);
    gui_timer_stop(t);
    pass();
    EXPECT_EQ(harness_last_wait_timeout(), 20u);
}

TEST_F(process, work_for_gui_thread_posts_one_wake_up_and_other_calls_none) {
    // Made before the table because two rows capture it. The wake-up its creation posts is dropped
    // by the settle() ahead of the first row.
    gui_timer* t = gui_timer_create(10, nullptr, nullptr);
    struct wake_case {
        const char* what;
        std::function<void()> action;
        uint32_t posts;
    };
    // The rows run in order on one fixture and share t, so gui_timer_start_periodic acts on a
    // timer that the row before it has already started. Keep that in mind when moving or adding
    // rows.
    const wake_case cases[] = {
        {"gui_core_unlock(1)", [] { gui_core_lock(1); gui_core_unlock(1); }, 1},
        {"gui_core_unlock(0)", [] { gui_core_lock(0); gui_core_unlock(0); }, 0},
        {"a queued touch", [this] { press(5, 5); }, 1},
        {"a queued key", [this] { key("a"); }, 1},
        {"gui_timer_create", [] { gui_timer_create(10, nullptr, nullptr); }, 1},
        {"gui_timer_start", [t] { gui_timer_start(t); }, 1},
        {"gui_timer_start_periodic", [t] { gui_timer_start_periodic(t); }, 0},
        {"confirming with no flip pending", [] { gui_lcd_confirm_active_layer(0); }, 0},
        {"an idle pass", [this] { pass(); }, 0},
    };
    for (const auto& c : cases) {
        // Empties the mailbox and the counters right before the action, so that wakeups() holds
        // what this row posted and nothing from the pass of the row before.
        settle();
        c.action();
        EXPECT_EQ(wakeups(), c.posts) << c.what;
        EXPECT_EQ(harness_core_lock_depth(), 0) << c.what;
        pass();  // a woken pass consumes the message
        EXPECT_EQ(wakeups(), 0u) << c.what;
    }
}

TEST_F(process, core_lock_with_protect_0_takes_nothing) {
    gui_core_lock(0);
    EXPECT_EQ(harness_core_lock_depth(), 0);
    gui_core_lock(1);
    gui_core_lock(1);  // recursive
    EXPECT_EQ(harness_core_lock_depth(), 2);
    // Unlocking with 0 must not release a level taken with 1, so the depth stays at 2. A caller
    // therefore has to pass the same value to the lock and to its matching unlock.
    gui_core_unlock(0);
    EXPECT_EQ(harness_core_lock_depth(), 2);
    gui_core_unlock(1);
    gui_core_unlock(1);
    EXPECT_EQ(harness_core_lock_depth(), 0);
}

TEST_F(process, timers_and_drawing_run_with_the_core_lock_held) {
    // Static because the timer callback is a plain function pointer, and a lambda that converts to
    // one cannot capture a local. The start value -1 tells a callback that did not run from one
    // that ran without the lock, which would store 0.
    static int depth_in_timer;
    depth_in_timer = -1;
    gui_timer* t = gui_timer_create(10, [](gui_timer*) { depth_in_timer = harness_core_lock_depth(); }, nullptr);
    gui_timer_start(t);
    paint(1, 10, 10, 20, 20);
    advance(10);
    pass();  // expires
    advance(1);
    pass();  // callback
    EXPECT_EQ(depth_in_timer, 1);
    ASSERT_FALSE(lock_depth_in_draw.empty());
    EXPECT_EQ(lock_depth_in_draw[0], 1);
    EXPECT_EQ(harness_core_lock_depth(), 0);
}

// Three samples are queued before the pass. If a pass took just one of them, two would still be
// available afterwards and the check for 0 would fail.
TEST_F(process, queued_touch_samples_are_all_taken_in_one_pass) {
    press(100, 100);
    move(110, 100);
    release();
    pass();
    EXPECT_EQ(gui_input_touch_available(), 0);
}

TEST_F(process, widget_marked_for_removal_is_deleted_by_the_next_pass) {
    gui_widget_obj* w = paint(7, 10, 10, 20, 20);
    pass();
    // Removal is deferred: the call marks the widget and raises the core's REMOVE flag, but the
    // widget can still be found by its id until the next pass deletes it and clears the flag.
    ASSERT_EQ(gui_widget_remove(&w), 1);
    EXPECT_TRUE(gui_core.flags & GUI_CORE_FLAG_REMOVE);
    EXPECT_NE(gui_widget_find_by_id(7), nullptr);
    pass();
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REMOVE);
    EXPECT_EQ(gui_widget_find_by_id(7), nullptr);
}

TEST_F(process, widget_invalidated_by_a_timer_callback_is_redrawn_in_the_same_pass) {
    static gui_widget_obj* w;
    w = paint(3, 50, 50, 10, 10);
    pass();
    // The pass above drew the new widget once. Clearing the counters here makes the draw and flip
    // counts below belong to the timer's invalidation alone.
    settle();
    gui_timer* t = gui_timer_create(20, [](gui_timer*) { gui_widget_invalidate(w); }, nullptr);
    gui_timer_start(t);
    advance(20);
    pass();  // expires
    // Expiry and callback fall in two separate passes, so nothing has been invalidated yet.
    // Indexing the map with an id that has no entry creates one with the value 0, so the check
    // also works without any draw.
    EXPECT_EQ(draws[3], 0);
    advance(1);
    pass();  // callback, then redraw and flip
    EXPECT_EQ(draws[3], 1);
    EXPECT_EQ(gui_headless_count.set_active_layer, 1u);
    EXPECT_EQ(pixel(55, 55), 0xFF000003u);
}

// ---- Order of the steps of one pass ------------------------------------------------------------

std::vector<std::string> steps;
gui_widget_obj* doomed;  // marked for removal by the timer callback
// Written when the touch arrives, since that is the moment of interest: a lookup after the pass
// could not tell whether the removal ran before or after the touch input.
bool doomed_gone_at_touch;

// Logs the steps it can observe from inside a widget. The key press invalidates the widget, so a
// redraw that ran before the keys would leave this change for a later frame.
uint8_t step_logger(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    switch (cmd) {
        case GUI_CMD_TOUCH_START:
            steps.push_back("touch");
            doomed_gone_at_touch = gui_widget_find_by_id(0x66) == nullptr;
            result->i32 = GUI_TOUCH_STATUS_HANDLED;
            return 1;
        case GUI_CMD_KEY_PRESS:
            steps.push_back("key");
            gui_widget_invalidate(h);
            return 1;
        case GUI_CMD_DRAW:
            steps.push_back("draw");
            gui_draw_fill_rect(param->display, h->abs_x, h->abs_y, h->abs_width, h->abs_height, 0xFF000000u | h->id);
            return 1;
        default:
            return 0;
    }
}

const gui_widget_type logger_type{"LOGGER", sizeof(gui_widget_obj), 0, step_logger, nullptr, 0};

TEST_F(process, one_pass_runs_timers_then_removals_then_touch_then_keys_then_the_redraw) {
    gui_widget_obj* target = gui_widget_create(&logger_type, 0x55, 200, 200, 40, 40, nullptr, nullptr, 0);
    doomed = gui_widget_create(&logger_type, 0x66, 400, 100, 20, 20, nullptr, nullptr, 0);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(doomed, nullptr);
    // The key is expected at the target, so it needs the focus; without it no "key" entry would be
    // logged and the indices below would shift.
    gui_widget_set_focus(target);
    gui_timer* t = gui_timer_create(10, [](gui_timer*) {
        steps.push_back("timer");
        gui_widget_remove(&doomed);
    }, nullptr);
    gui_timer_start(t);
    advance(10);
    pass();  // the timer expires; its callback is due in the next pass
    settle();
    // The pass above has also drawn both new widgets, which logged "draw" entries. They must go,
    // or steps[0] would not be the timer.
    steps.clear();

    // The touch and the key are queued first and the timer callback becomes due last, so the
    // logged order comes from the pass and not from the order in which the work arrived. The point
    // lies inside the target, which covers 200 to 239 in both directions.
    press(210, 210);
    key("a");
    advance(1);
    pass();
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps[0], "timer");
    EXPECT_EQ(steps[1], "touch");
    EXPECT_TRUE(doomed_gone_at_touch);  // deleted between the timers and the touch input
    EXPECT_EQ(steps[2], "key");
    // The number of draws is left open; what matters is that no other step follows the first draw.
    for (size_t i = 3; i < steps.size(); i++) EXPECT_EQ(steps[i], "draw") << i;
    EXPECT_EQ(gui_headless_count.set_active_layer, 1u);
    EXPECT_EQ(pixel(220, 220), 0xFF000055u);  // the key's invalidation reached this pass's frame
}

// ---- Redraw and flip -------------------------------------------------------------------------------

TEST_F(gui_harness_test, first_flip_copies_nothing_and_shows_the_second_layer) {
    // This test uses the base fixture because the SetUp of process already runs the first pass.
    // Start-up is over at this point, so the override has to be applied by hand.
    gui_headless.override.copy = recording_copy;
    gui_headless_apply_settings(&gui_core.lcd);
    copies.clear();
    void* msg;
    while (gui_sys_mbox_get_now(&gui_core.mbox, &msg)) {}
    gui_lcd& lcd = gui_core.lcd;
    // Saved before the pass, which moves the dirty area into the shown layer and resets it to
    // empty.
    const gui_dim x1 = gui_core.dirty_x1, y1 = gui_core.dirty_y1, x2 = gui_core.dirty_x2, y2 = gui_core.dirty_y2;
    pass();
    EXPECT_TRUE(copies.empty());
    EXPECT_EQ(gui_headless_count.set_active_layer, 1u);
    EXPECT_EQ(lcd.active_layer, &lcd.layers[1]);
    EXPECT_EQ(lcd.drawing_layer, &lcd.layers[0]);
    EXPECT_EQ(lcd.layers[1].pending, 0);  // confirmed at once
    EXPECT_FALSE(lcd.flags & GUI_LCD_FLAG_FLIP_PENDING);
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);
    // The shown layer remembers what was drawn into it; the dirty area starts empty again.
    EXPECT_EQ(lcd.layers[1].x1, x1);
    EXPECT_EQ(lcd.layers[1].y1, y1);
    EXPECT_EQ(lcd.layers[1].x2, x2);
    EXPECT_EQ(lcd.layers[1].y2, y2);
    EXPECT_EQ(gui_core.dirty_x1, GUI_DIRTY_EMPTY_LOW);
    EXPECT_EQ(gui_core.dirty_y1, GUI_DIRTY_EMPTY_LOW);
    EXPECT_EQ(gui_core.dirty_x2, GUI_DIRTY_EMPTY_HIGH);
    EXPECT_EQ(gui_core.dirty_y2, GUI_DIRTY_EMPTY_HIGH);
    EXPECT_EQ(harness_mbox_used(&gui_core.mbox), 1u);  // the confirmation's wake-up
}

TEST_F(process, catch_up_copy_copies_exactly_the_area_stored_with_the_shown_layer) {
    gui_lcd& lcd = gui_core.lcd;
    paint(0x10, 100, 50, 40, 30);
    pass();  // frame into layer 0; the catch-up copies the desktop's full frame from layer 1
    ASSERT_EQ(lcd.active_layer, &lcd.layers[0]);
    const gui_layer& shown = lcd.layers[0];
    // Taken by value now, because shown refers to layer 0 itself and its stored area may change in
    // later passes. Here the area is 100, 50 to 140, 80, so w is 40 and h is 30.
    const gui_dim x1 = shown.x1, y1 = shown.y1, w = static_cast<gui_dim>(shown.x2 - shown.x1),
                  h = static_cast<gui_dim>(shown.y2 - shown.y1);
    ASSERT_GT(w, 0);
    ASSERT_LT(w, 800);  // a small area, not the whole frame
    copies.clear();

    paint(0x20, 600, 300, 10, 10);
    pass();
    ASSERT_EQ(copies.size(), 1u);
    const copy_call& c = copies[0];
    // Byte offset of the block's first pixel at 4 bytes per pixel: (800 * 50 + 100) * 4 = 160400.
    // It is the same in both layers, since a catch-up copy keeps the position.
    const uint32_t offset = (800u * y1 + x1) * 4;
    EXPECT_EQ(c.dst, static_cast<uint8_t*>(lcd.layers[1].data) + offset);
    EXPECT_EQ(c.src, static_cast<uint8_t*>(lcd.layers[0].data) + offset);
    EXPECT_EQ(c.width, w);
    EXPECT_EQ(c.height, h);
    EXPECT_EQ(c.dst_offline, 800 - w);
    EXPECT_EQ(c.src_offline, 800 - w);
    // The newly shown layer has both widgets: one copied, one drawn.
    EXPECT_EQ(layer_pixel(1, 120, 60), 0xFF000010u);
    EXPECT_EQ(layer_pixel(1, 605, 305), 0xFF000020u);
    // The widget is in both layers after one draw, so it reached layer 1 through the copy.
    EXPECT_EQ(draws[0x10], 1);
}

// What the driver finds in the layer it is handed, at the moment it is handed it.
struct area {
    // x2 and y2 lie one past the last pixel: a widget at 10, 20 of size 30 x 40 gives 10, 20, 40,
    // 60.
    gui_dim x1, y1, x2, y2;
    bool operator==(const area&) const = default;
};
std::vector<area> handed_areas;
void record_handed_area(const gui_layer* layer) { handed_areas.push_back({layer->x1, layer->y1, layer->x2, layer->y2}); }

TEST_F(process, driver_is_handed_the_area_of_the_current_pass_when_asked_to_show_it) {
    gui_headless.on_set_active_layer = record_handed_area;
    handed_areas.clear();
    paint(1, 10, 20, 30, 40);
    pass();
    paint(2, 600, 300, 5, 6);
    pass();
    // The second area holds the second widget alone. The area of the first pass is brought over by
    // the catch-up copy and must not be merged into what the driver is told.
    const std::vector<area> expected = {{10, 20, 40, 60}, {600, 300, 605, 306}};
    EXPECT_EQ(handed_areas, expected);
}

TEST_F(process, invalidations_during_a_pending_flip_are_drawn_once_as_their_union_after_confirmation) {
    gui_widget_obj* a = paint(1, 10, 10, 20, 20);
    gui_widget_obj* b = paint(2, 300, 200, 30, 10);
    pass();
    settle();
    // From here a flip stays pending until gui_headless_confirm() is called, instead of being
    // confirmed at once.
    gui_headless.defer_confirm = 1;
    gui_widget_invalidate(a);
    pass();  // flip handed over, not confirmed
    ASSERT_EQ(gui_headless_count.set_active_layer, 1u);
    ASSERT_TRUE(gui_core.lcd.flags & GUI_LCD_FLAG_FLIP_PENDING);
    // active_layer already points to the new layer while the flip is pending; the pending field
    // and the flag tell that the driver has not confirmed it yet.
    ASSERT_EQ(gui_core.lcd.active_layer->pending, 1);
    settle();

    gui_widget_invalidate(a);
    pass();
    gui_widget_invalidate(b);
    pass();
    // Neither pass may draw or flip while the driver still holds the last flip, so the dirty area
    // keeps growing: 10, 10 to 30, 30 for a and 300, 200 to 330, 210 for b join to 10, 10 to 330,
    // 210.
    EXPECT_EQ(gui_headless_drawing_calls(), 0u);
    EXPECT_EQ(gui_headless_count.set_active_layer, 0u);
    EXPECT_TRUE(gui_core.flags & GUI_CORE_FLAG_REDRAW);
    EXPECT_EQ(gui_core.dirty_x1, 10);
    EXPECT_EQ(gui_core.dirty_y1, 10);
    EXPECT_EQ(gui_core.dirty_x2, 330);
    EXPECT_EQ(gui_core.dirty_y2, 210);

    gui_lcd_confirm_active_layer(5);  // no such layer: not a confirmation
    EXPECT_TRUE(gui_core.lcd.flags & GUI_LCD_FLAG_FLIP_PENDING);
    EXPECT_EQ(wakeups(), 0u);

    ASSERT_EQ(gui_headless_confirm(), 1);
    EXPECT_FALSE(gui_core.lcd.flags & GUI_LCD_FLAG_FLIP_PENDING);
    EXPECT_EQ(wakeups(), 1u);  // the waiting redraw runs in the next pass
    pass();
    EXPECT_EQ(gui_headless_count.set_active_layer, 1u);
    // The widget a was invalidated in one pass and b in the next, yet one frame serves both.
    EXPECT_EQ(draws[1], 1);
    EXPECT_EQ(draws[2], 1);
    const gui_layer* shown = gui_core.lcd.active_layer;
    EXPECT_EQ(shown->x1, 10);
    EXPECT_EQ(shown->y1, 10);
    EXPECT_EQ(shown->x2, 330);
    EXPECT_EQ(shown->y2, 210);
}

TEST_F(process, shown_layer_equals_the_drawing_layer_after_the_catch_up) {
    paint(0x30, 0, 0, 50, 50);
    pass();
    paint(0x40, 700, 400, 50, 50);
    pass();
    paint(0x50, 300, 300, 5, 5);
    // This pass copies the area of widget 0x40 across before it draws 0x50. Widget 0x50 itself is
    // so far in the newly shown layer alone, which is why no point inside it is compared below.
    pass();
    // Every area drawn into the shown layer up to the last flip has reached the other layer.
    for (auto [x, y] : {std::pair{10, 10}, std::pair{720, 420}}) {
        EXPECT_EQ(layer_pixel(0, x, y), layer_pixel(1, x, y)) << x << "," << y;
    }
}

TEST_F(process, catch_up_copy_copies_only_a_valid_stored_area_clipped_to_the_display) {
    struct area_case {
        const char* what;
        gui_dim x1, y1, x2, y2;
        bool copies;
        gui_dim cx, cy, cw, ch;  // the block copied
    };
    // The display is 800 x 480 and areas are cut to it. The top left case -5, -3 to 10, 4 becomes
    // 0, 0 with size 10 x 4; the bottom right case keeps 800 - 790 = 10 columns and 480 - 470 = 10
    // rows.
    const area_case cases[] = {
        {"inside", 10, 20, 30, 25, true, 10, 20, 20, 5},
        {"left of the display", -8, 5, -1, 9, false, 0, 0, 0, 0},
        {"right of the display", 800, 5, 810, 9, false, 0, 0, 0, 0},
        {"above the display", 5, -9, 9, -1, false, 0, 0, 0, 0},
        {"below the display", 5, 480, 9, 490, false, 0, 0, 0, 0},
        {"over the top left corner", -5, -3, 10, 4, true, 0, 0, 10, 4},
        {"over the bottom right corner", 790, 470, 900, 500, true, 790, 470, 10, 10},
        {"empty", GUI_DIRTY_EMPTY_LOW, GUI_DIRTY_EMPTY_LOW, GUI_DIRTY_EMPTY_HIGH, GUI_DIRTY_EMPTY_HIGH, false, 0, 0, 0, 0},
    };
    // Invalidating this widget gives each case a reason to redraw and flip. It lies outside the
    // areas that are to be copied.
    gui_widget_obj* w = paint(0x70, 300, 300, 4, 4);
    pass();
    for (const auto& c : cases) {
        settle();
        // Both pointers are fetched before the pass because the flip swaps the roles of the
        // layers. The copy is expected to go from the layer shown now to the one about to be
        // drawn.
        gui_layer* shown = gui_core.lcd.active_layer;
        gui_layer* drawing = gui_core.lcd.drawing_layer;
        shown->x1 = c.x1;
        shown->y1 = c.y1;
        shown->x2 = c.x2;
        shown->y2 = c.y2;
        gui_widget_invalidate(w);
        pass();
        // The flip has to happen even when the stored area is rejected; otherwise an empty copy
        // list would prove nothing.
        ASSERT_EQ(gui_headless_count.set_active_layer, 1u) << c.what;
        if (!c.copies) {
            EXPECT_TRUE(copies.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(copies.size(), 1u) << c.what;
        const uint32_t offset = (800u * c.cy + c.cx) * 4;
        EXPECT_EQ(copies[0].dst, static_cast<uint8_t*>(drawing->data) + offset) << c.what;
        EXPECT_EQ(copies[0].src, static_cast<uint8_t*>(shown->data) + offset) << c.what;
        EXPECT_EQ(copies[0].width, c.cw) << c.what;
        EXPECT_EQ(copies[0].height, c.ch) << c.what;
        EXPECT_EQ(copies[0].dst_offline, 800 - c.cw) << c.what;
        EXPECT_EQ(copies[0].src_offline, 800 - c.cw) << c.what;
    }
}

}  // namespace

namespace {

// ---- gui_delay ---------------------------------------------------------------------------------

TEST(delay, waits_on_a_private_semaphore_and_deletes_it) {
    EXPECT_EQ(gui_delay(15), 1);
    // The requested time arrives as the timeout of the semaphore wait. The check after it makes
    // sure the semaphore is gone again, or every delay would leave one behind.
    EXPECT_EQ(harness_last_sem_timeout(), 15u);
    EXPECT_EQ(harness_sems_alive(), 0u);
}

TEST(delay, zero_returns_at_once_without_a_semaphore) {
    harness_fail_next_sem_create();  // would fail if one were made
    EXPECT_EQ(gui_delay(0), 1);
}

TEST(delay, semaphore_that_cannot_be_made_returns_0) {
    harness_fail_next_sem_create();
    EXPECT_EQ(gui_delay(5), 0);
    EXPECT_EQ(harness_sems_alive(), 0u);
}

}  // namespace
