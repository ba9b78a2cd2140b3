// What a failed parameter check tells the assert hook: module and line as printed, the function
// and the reason, and for a kind check the kind that was expected.
#include <functional>
#include <string>

#include "gui_core.h"
#include "gui_harness.h"

namespace {

// Each case makes one wrong call on a live button and compares what the assert hook was told with
// what the case expects. SetUp installs record, which copies the report into the file-wide seen;
// the test then reads seen[0] and the captured output. Both must come from that single call, so
// seen is emptied and the capture opened before it.
struct seen_check {
    std::string module, function, reason, kind;
    int line;
};
std::vector<seen_check> seen;

// A null kind is stored as an empty string, since std::string may not be built from a null
// pointer. Cases without an expected kind therefore compare against "".
void record(const gui_debug_check* c) {
    seen.push_back({c->module_path, c->function, c->reason, c->kind != nullptr ? c->kind : "", c->line});
}

struct reason_case {
    const char* name;
    // Also checks the value the refused call returns; cases that need a null handle ignore the
    // button.
    std::function<void(gui_widget_obj* button)> call;
    seen_check expected;  // line not compared
};

class check_reason_test : public gui_harness_test, public ::testing::WithParamInterface<reason_case> {
protected:
    void SetUp() override {
        gui_harness_test::SetUp();
        // seen outlives a single test, so the previous case's report would otherwise break the
        // count of one.
        seen.clear();
        gui_debug_set_assert_hook(record);
    }
    void TearDown() override { gui_debug_set_assert_hook(nullptr); }
};

TEST_P(check_reason_test, hook_gets_the_function_and_the_reason) {
    gui_widget_obj* button = gui_button_create(1, 10, 10, 100, 40, nullptr, nullptr, 0);
    ASSERT_NE(button, nullptr);
    testing::internal::CaptureStdout();
    GetParam().call(button);
    // Taken before the first assertion that can leave the test early, so the capture is ended even
    // when that one fails.
    const std::string out = testing::internal::GetCapturedStdout();
    // Must stop the test here: with no report, seen[0] would read past the end.
    ASSERT_EQ(seen.size(), 1u);
    const seen_check& c = seen[0];
    const seen_check& e = GetParam().expected;
    EXPECT_EQ(c.module, e.module);
    EXPECT_EQ(c.function, e.function);
    EXPECT_EQ(c.reason, e.reason);
    EXPECT_EQ(c.kind, e.kind);
    // The printed line stays as it was: module and line only.
    EXPECT_EQ(out, "Assert param failed in file " + e.module + " and line " + std::to_string(c.line) + "\r\n");
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    checks, check_reason_test,
    ::testing::Values(
        reason_case{"slider_setter_on_a_button",
                    [](gui_widget_obj* b) { EXPECT_EQ(gui_slider_set_value(b, 5), 0); },
                    {"src/widget/gui_slider", "gui_slider_set_value", "handle is not a", "SLIDER", 0}},
        reason_case{"selection_getter_on_a_button_answers_minus_one",
                    [](gui_widget_obj* b) { EXPECT_EQ(gui_listbox_get_selection(b), -1); },
                    {"src/widget/gui_listbox", "gui_listbox_get_selection", "handle is not a", "LISTBOX", 0}},
        reason_case{"widget_setter_on_null",
                    [](gui_widget_obj*) { EXPECT_EQ(gui_widget_set_text(nullptr, "x"), 0); },
                    {"src/widget/gui_widget", "gui_widget_set_text", "handle is not a widget", "", 0}},
        reason_case{"scrolling_a_button",
                    [](gui_widget_obj* b) { EXPECT_EQ(gui_widget_set_scroll_x(b, 5), 0); },
                    {"src/widget/gui_widget", "gui_widget_set_scroll_x", "handle is not a widget that holds children", "", 0}},
        reason_case{"timer_without_handle",
                    [](gui_widget_obj*) { EXPECT_EQ(gui_timer_stop(nullptr), 0); },
                    {"src/gui/gui_timer", "gui_timer_stop", "t != nullptr && gui_core.initialized", "", 0}}),
    [](const ::testing::TestParamInfo<reason_case>& i) { return std::string(i.param.name); });

}  // namespace
