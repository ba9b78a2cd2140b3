// Click, long click and double click as a widget sees them, driven by scripted touch samples and
// the manual clock, at and around the thresholds.
#include <cmath>
#include <string>

#include "click_fixture.h"
#include "gui_core.h"

namespace {

// The log is cleared between press and release, so the second list holds only what the release
// sends, and both lists pin the order: the click comes before the touch end, and the active state
// is given up last. Afterwards no widget is active, but active_old still points at the probe.
TEST_F(click_test, press_and_release_send_touch_start_then_click_touch_end_and_active_out) {
    press(120, 120);
    pass();
    EXPECT_EQ(probe_filtered({GUI_CMD_TOUCH_START, GUI_CMD_ACTIVE_IN, GUI_CMD_CLICK, GUI_CMD_TOUCH_END,
                              GUI_CMD_ACTIVE_OUT}),
              (std::vector<probe_entry>{{PROBE, GUI_CMD_TOUCH_START}, {PROBE, GUI_CMD_ACTIVE_IN}}));
    probe_log.clear();
    release();
    pass();
    EXPECT_EQ(probe_filtered({GUI_CMD_TOUCH_START, GUI_CMD_ACTIVE_IN, GUI_CMD_CLICK, GUI_CMD_TOUCH_END,
                              GUI_CMD_ACTIVE_OUT}),
              (std::vector<probe_entry>{{PROBE, GUI_CMD_CLICK}, {PROBE, GUI_CMD_TOUCH_END}, {PROBE, GUI_CMD_ACTIVE_OUT}}));
    EXPECT_EQ(gui_core.active_widget, nullptr);
    EXPECT_EQ(gui_core.active_old, probe);
}

// held_ms is how far the clock moves between the pass that handles the press and the idle pass;
// long_click says which of the two commands must then be the only one.
struct hold_case {
    uint32_t held_ms;
    bool long_click;
};

// click_test is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class long_click_test : public click_test, public ::testing::WithParamInterface<hold_case> {};

TEST_P(long_click_test, long_click_comes_in_an_idle_pass_strictly_after_1500_ms_and_replaces_the_click) {
    press(120, 120);
    pass();
    advance(GetParam().held_ms);
    // The long click has to be recognised here, while the finger is still down. The release that
    // follows must then add nothing, since the whole list of clicks is compared.
    pass();  // idle step: no sample queued
    release();
    pass();
    if (GetParam().long_click)
        EXPECT_EQ(clicks(), std::vector<gui_cmd>{GUI_CMD_LONG_CLICK});
    else
        EXPECT_EQ(clicks(), std::vector<gui_cmd>{GUI_CMD_CLICK});
}

// The limit is exclusive: a hold of exactly 1500 ms is still a click, and 1501 is the first long
// click. The 4000 ms hold gives one long click as well.
INSTANTIATE_TEST_SUITE_P(thresholds, long_click_test,
                         ::testing::Values(hold_case{1499, false}, hold_case{1500, false}, hold_case{1501, true},
                                           hold_case{4000, true}));

// The pass at 2000 ms has a sample to handle, so it gives no long click, and the time then counts
// from that sample. The next check comes 3000 ms after the press but only 1000 after the move; 501
// more make 1501, just past the limit.
TEST_F(click_test, long_click_is_not_recognised_while_samples_keep_arriving) {
    press(120, 120);
    pass();
    advance(2000);
    move(120, 120);  // a resting finger restarts the long-click time
    pass();
    advance(1000);
    pass();
    EXPECT_TRUE(clicks().empty());
    advance(501);
    pass();
    EXPECT_EQ(clicks(), std::vector<gui_cmd>{GUI_CMD_LONG_CLICK});
}

// gap_ms is the clock advance between the taps, dx and dy the second tap's offset from the first
// at (130, 120).
struct second_tap_case {
    uint32_t gap_ms;
    int16_t dx, dy;
    std::vector<gui_cmd> expected;
};

class second_tap_test : public click_test, public ::testing::WithParamInterface<second_tap_case> {};

TEST_P(second_tap_test, second_tap_is_a_double_click_within_300_ms_and_30_pixels) {
    const second_tap_case& c = GetParam();
    tap(130, 120);
    advance(c.gap_ms);
    pass();  // the idle step between the taps
    tap(static_cast<int16_t>(130 + c.dx), static_cast<int16_t>(120 + c.dy));
    EXPECT_EQ(clicks(), c.expected);
}

// Both limits are inclusive: 300 ms and 30 pixels still pair, 301 and 31 do not. The distance is
// taken for each axis on its own: (-30, 30) is about 42 pixels away diagonally and still makes a
// double click.
INSTANTIATE_TEST_SUITE_P(
    thresholds, second_tap_test,
    ::testing::Values(second_tap_case{300, 0, 0, {GUI_CMD_CLICK, GUI_CMD_DOUBLE_CLICK}},
                      second_tap_case{301, 0, 0, {GUI_CMD_CLICK, GUI_CMD_CLICK}},
                      second_tap_case{100, 30, 0, {GUI_CMD_CLICK, GUI_CMD_DOUBLE_CLICK}},
                      second_tap_case{100, 31, 0, {GUI_CMD_CLICK, GUI_CMD_CLICK}},
                      second_tap_case{100, -30, 30, {GUI_CMD_CLICK, GUI_CMD_DOUBLE_CLICK}},
                      second_tap_case{100, 0, 31, {GUI_CMD_CLICK, GUI_CMD_CLICK}}));

// How the samples of a tap that comes too late for a double click fall into passes.
enum class late_tap_passes { idle_step_between, no_idle_step, one_pass_for_the_late_tap, one_pass_for_both_taps };

class late_tap_test : public click_test, public ::testing::WithParamInterface<late_tap_passes> {};

// The gap is 301 ms in each variant; only the grouping of samples into passes differs. With both
// taps in one pass the clock stands still while they are handled, so the gap can only come from
// times kept with the samples.
TEST_P(late_tap_test, a_press_too_late_for_a_double_click_starts_a_new_sequence) {
    const late_tap_passes p = GetParam();
    press(130, 120);
    if (p != late_tap_passes::one_pass_for_both_taps) pass();
    release();
    if (p != late_tap_passes::one_pass_for_both_taps) pass();
    advance(301);
    if (p == late_tap_passes::idle_step_between) pass();
    press(130, 120);
    if (p == late_tap_passes::idle_step_between || p == late_tap_passes::no_idle_step) pass();
    release();
    pass();
    EXPECT_EQ(clicks(), (std::vector<gui_cmd>{GUI_CMD_CLICK, GUI_CMD_CLICK}));

    // If the late tap had been reported as a click without opening a sequence, this tap would give
    // a third plain click instead.
    advance(300);  // the late tap was the first of a sequence: a quick tap now is its second
    tap(130, 120);
    EXPECT_EQ(clicks(), (std::vector<gui_cmd>{GUI_CMD_CLICK, GUI_CMD_CLICK, GUI_CMD_DOUBLE_CLICK}));
}

// The names are indexed by the enumerator's value, so they must stay in the order of
// late_tap_passes, and a new enumerator needs its name at the same position.
std::string late_tap_name(const ::testing::TestParamInfo<late_tap_passes>& i) {
    static const char* const names[] = {"idle_step_between", "no_idle_step", "one_pass_for_the_late_tap",
                                        "one_pass_for_both_taps"};
    return names[static_cast<int>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(passes, late_tap_test,
                         ::testing::Values(late_tap_passes::idle_step_between, late_tap_passes::no_idle_step,
                                           late_tap_passes::one_pass_for_the_late_tap,
                                           late_tap_passes::one_pass_for_both_taps),
                         late_tap_name);

// The only click is the first tap's. The same 1501 ms hold as a first press would be a long click;
// here neither the hold nor the release reports anything, and the recogniser goes back to waiting
// for a press.
TEST_F(click_test, holding_the_second_press_of_a_sequence_gives_no_long_click_and_no_click) {
    tap(130, 120);
    press(130, 120);
    pass();
    advance(1501);
    pass();  // idle step past the long-click time with one press already completed
    release();
    pass();
    EXPECT_EQ(clicks(), std::vector<gui_cmd>{GUI_CMD_CLICK});
    EXPECT_EQ(gui_core.click_state, GUI_CLICK_WAIT_PRESS);
}

// With handle_double off the probe declines the double click, and the second tap is then offered
// again as a plain click.
TEST_F(click_test, unhandled_double_click_is_followed_by_a_click) {
    probe_scripts[PROBE].handle_double = false;
    tap(130, 120);
    tap(132, 121);
    EXPECT_EQ(clicks(), (std::vector<gui_cmd>{GUI_CMD_CLICK, GUI_CMD_DOUBLE_CLICK, GUI_CMD_CLICK}));
}

// The double click uses up the sequence, so the third tap cannot pair with the second.
TEST_F(click_test, a_third_quick_tap_starts_a_new_sequence) {
    tap(130, 120);
    tap(130, 120);
    tap(130, 120);
    EXPECT_EQ(clicks(), (std::vector<gui_cmd>{GUI_CMD_CLICK, GUI_CMD_DOUBLE_CLICK, GUI_CMD_CLICK}));
}

// The touch end still goes to the probe that took the press, although the finger has left it.
TEST_F(click_test, sliding_off_the_widget_before_release_gives_no_click) {
    press(120, 120);
    pass();
    move(250, 120);  // outside the probe; nobody takes the move
    pass();
    release();
    pass();
    EXPECT_TRUE(clicks().empty());
    EXPECT_EQ(probe_filtered({GUI_CMD_TOUCH_END}), (std::vector<probe_entry>{{PROBE, GUI_CMD_TOUCH_END}}));
}

// Unlike the drag tests below, this one does not set take_moves: movement alone does not cancel a
// click.
TEST_F(click_test, moving_within_the_widget_still_clicks) {
    drag(120, 120, 30, 20);
    EXPECT_EQ(clicks(), std::vector<gui_cmd>{GUI_CMD_CLICK});
}

// The press that began the drag counts as the first of a sequence, so a single tap afterwards
// completes a double click with no click before it. The distance is measured from the drag's
// start: 140 - 110 = 30, just within the limit.
TEST_F(click_test, drag_gives_no_click_and_the_next_tap_near_its_start_is_a_double_click) {
    probe_scripts[PROBE].take_moves = true;
    drag(110, 110, 50, 40);
    EXPECT_TRUE(clicks().empty());
    EXPECT_EQ(gui_core.click_state, GUI_CLICK_WAIT_PRESS);

    advance(5000);  // no time limit after a drag
    pass();
    tap(140, 110);  // 30 pixels from where the drag began
    EXPECT_EQ(clicks(), std::vector<gui_cmd>{GUI_CMD_DOUBLE_CLICK});
}

// 141 - 110 = 31, one pixel too far, and no time passes in between, so distance alone decides.
TEST_F(click_test, a_tap_far_from_where_a_drag_began_is_a_plain_click) {
    probe_scripts[PROBE].take_moves = true;
    drag(110, 110, 50, 40);
    tap(141, 110);
    EXPECT_EQ(clicks(), std::vector<gui_cmd>{GUI_CMD_CLICK});
}

// The entries carry the widget's id, so each tap must reach its own widget as a first click.
TEST_F(click_test, a_press_on_another_widget_starts_a_new_sequence) {
    probe_create(11, 300, 100, 100, 60, nullptr);
    pass();
    tap(130, 120);
    tap(330, 120);
    std::vector<probe_entry> got = probe_filtered({GUI_CMD_CLICK, GUI_CMD_DOUBLE_CLICK});
    EXPECT_EQ(got, (std::vector<probe_entry>{{PROBE, GUI_CMD_CLICK}, {11, GUI_CMD_CLICK}}));
}

TEST_F(click_test, a_two_finger_press_records_no_click) {
    press_two(120, 120, 150, 130);
    pass();
    // The fingers are 30 pixels apart across and 10 down, so the distance is about 31.6.
    EXPECT_FLOAT_EQ(gui_core.touch.distance, std::sqrt(30.0f * 30.0f + 10.0f * 10.0f));
    release();
    pass();
    EXPECT_TRUE(clicks().empty());
}

}  // namespace
