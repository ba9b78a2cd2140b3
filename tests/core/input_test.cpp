// Touch and key queues: time stamps, whole records, full queues and the wake-up of "gui_thread".
// The core is set up by hand (no gui_init) so the queues are tested on their own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui_core.h"
#include "gui_input.h"
#include "harness_sys.h"

namespace {

// Nothing reads the message box in these tests, so wake-ups pile up in it and wakeups() can count
// them. Records are added and read back directly, without a dispatcher in between.
struct input : ::testing::Test {
    // The order matters: the core is zeroed before anything is stored in it, the system layer is
    // ready before the box is made, and initialized comes last because the add functions refuse
    // records until it is set.
    void SetUp() override {
        gui_core = gui_core_obj{};
        gui_sys_init();
        ASSERT_TRUE(gui_sys_mbox_create(&gui_core.mbox, GUI_CORE_MBOX_CAPACITY));
        gui_input_init();
        gui_core.initialized = 1;
    }
    void TearDown() override { gui_sys_mbox_delete(&gui_core.mbox); }
    uint32_t wakeups() { return harness_mbox_used(&gui_core.mbox); }
};

// Builds a record with its first point filled in. The status follows the count: 1 while a finger
// is down and 0 for a count of 0, which is a release.
gui_touch_data sample(int16_t x, int16_t y, uint8_t count = 1) {
    gui_touch_data ts{};
    ts.count = count;
    ts.x[0] = x;
    ts.y[0] = y;
    ts.status = count ? 1 : 0;
    return ts;
}

TEST_F(input, touch_sample_is_time_stamped_queued_whole_and_wakes_the_thread) {
    harness_clock_set(1234);
    gui_touch_data ts = sample(10, 20);
    ts.x[1] = 30;
    ts.y[1] = 40;
    // sample fills in one point, so the second one and the count are set by hand.
    ts.count = 2;
    EXPECT_EQ(gui_input_touch_add(&ts), 1);
    // The time is written into the caller's own record, so an add changes its argument.
    EXPECT_EQ(ts.time, 1234u);
    EXPECT_EQ(wakeups(), 1u);
    EXPECT_EQ(gui_input_touch_available(), 1);

    gui_touch_data out{};
    ASSERT_EQ(gui_input_touch_read(&out), 1);
    EXPECT_EQ(out.count, 2);
    EXPECT_EQ(out.x[0], 10);
    EXPECT_EQ(out.y[0], 20);
    EXPECT_EQ(out.x[1], 30);
    EXPECT_EQ(out.y[1], 40);
    EXPECT_EQ(out.status, 1u);
    EXPECT_EQ(out.time, 1234u);
    EXPECT_EQ(gui_input_touch_available(), 0);
    // Reading an empty queue returns 0 and does not wait.
    EXPECT_EQ(gui_input_touch_read(&out), 0);
}

TEST_F(input, eleventh_touch_sample_is_dropped_but_still_wakes_the_thread) {
    for (int16_t i = 0; i < 10; i++) {
        gui_touch_data ts = sample(i, i);
        ASSERT_EQ(gui_input_touch_add(&ts), 1) << i;
    }
    // Its coordinates differ from the ten before, so it would be noticed if it had overwritten one
    // of them.
    gui_touch_data extra = sample(99, 99);
    EXPECT_EQ(gui_input_touch_add(&extra), 0);
    // Ten stored samples and the dropped one each sent a wake-up, so a full queue still prompts
    // the thread to empty it.
    EXPECT_EQ(wakeups(), 11u);

    gui_touch_data out{};
    for (int16_t i = 0; i < 10; i++) {
        ASSERT_EQ(gui_input_touch_read(&out), 1);
        EXPECT_EQ(out.x[0], i);  // in order, the dropped sample nowhere
    }
    EXPECT_EQ(gui_input_touch_read(&out), 0);
}

TEST_F(input, key_queue_keeps_ten_keys_in_order_and_drops_the_eleventh) {
    harness_clock_set(77);
    for (int i = 0; i < 10; i++) {
        gui_key_data kb{};
        // The record was zeroed, so the byte after the letter stays 0 and ends the string.
        kb.keys[0] = static_cast<char>('a' + i);
        ASSERT_EQ(gui_input_key_add(&kb), 1) << i;
    }
    gui_key_data extra{};
    extra.keys[0] = static_cast<char>(GUI_KEY_TAB);
    // A full queue refuses the newest key and keeps the old ones; the loop below reads 'a' to 'j'
    // in order.
    EXPECT_EQ(gui_input_key_add(&extra), 0);
    EXPECT_EQ(wakeups(), 11u);

    gui_key_data out{};
    for (int i = 0; i < 10; i++) {
        ASSERT_EQ(gui_input_key_read(&out), 1);
        EXPECT_EQ(out.keys[0], 'a' + i);
        EXPECT_EQ(out.keys[1], 0);
        EXPECT_EQ(out.time, 77u);
    }
    EXPECT_EQ(gui_input_key_read(&out), 0);
}

TEST_F(input, multibyte_key_arrives_with_all_its_bytes) {
    gui_key_data kb{};
    // Three bytes of UTF-8 and the terminator, so the key field must hold at least four.
    strcpy(kb.keys, "\xE2\x82\xAC");  // the euro sign
    ASSERT_EQ(gui_input_key_add(&kb), 1);
    gui_key_data out{};
    ASSERT_EQ(gui_input_key_read(&out), 1);
    EXPECT_STREQ(out.keys, "\xE2\x82\xAC");
}

TEST_F(input, a_read_frees_room_for_one_more_record) {
    gui_touch_data ts = sample(1, 1);
    for (int i = 0; i < 10; i++) gui_input_touch_add(&ts);
    gui_touch_data out{};
    ASSERT_EQ(gui_input_touch_read(&out), 1);
    // One read makes room for exactly one record: this add succeeds and the next is refused again.
    EXPECT_EQ(gui_input_touch_add(&ts), 1);
    EXPECT_EQ(gui_input_touch_add(&ts), 0);
}

TEST_F(input, adds_are_refused_for_null_records_and_before_start_up) {
    ::testing::internal::CaptureStdout();
    // Null records are tried while the core is initialised, and valid ones after the flag is
    // cleared, so each refusal has a single cause.
    EXPECT_EQ(gui_input_touch_add(nullptr), 0);
    EXPECT_EQ(gui_input_key_add(nullptr), 0);
    gui_core.initialized = 0;
    gui_touch_data ts = sample(1, 1);
    gui_key_data kb{};
    kb.keys[0] = 'x';
    EXPECT_EQ(gui_input_touch_add(&ts), 0);
    EXPECT_EQ(gui_input_key_add(&kb), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Assert param failed in file src/gui/gui_input and line "), std::string::npos);
    EXPECT_EQ(gui_input_touch_available(), 0);
    // Unlike an add to a full queue, an add that fails its parameter check sends no wake-up.
    EXPECT_EQ(wakeups(), 0u);
}

TEST_F(input, full_message_box_drops_the_wake_up_but_not_the_sample) {
    // Fills the box with no reader, so the wake-up from the next add finds no room.
    for (uint32_t i = 0; i < GUI_CORE_MBOX_CAPACITY; i++) gui_core_wakeup();
    gui_touch_data ts = sample(5, 6);
    // The result tells whether the sample was queued, not whether the wake-up got through. The add
    // must not wait for room either, as nothing here would ever make any.
    EXPECT_EQ(gui_input_touch_add(&ts), 1);
    EXPECT_EQ(wakeups(), GUI_CORE_MBOX_CAPACITY);
    EXPECT_EQ(gui_input_touch_available(), 1);
}

}  // namespace
