// What the check box and the radio box share: both paint only their mark and their text, so a
// change of text must bring back what lies beneath the old one.
#include <gtest/gtest.h>

#include "kind_fixture.h"

namespace {

struct option_kind {
    const char* name;
    gui_kind_create create;
};

class option_box_test : public kind_test, public testing::WithParamInterface<option_kind> {};

TEST_P(option_box_test, a_shorter_text_leaves_no_ink_of_the_longer_one) {
    gui_widget_set_default_font(&gui_font_arial_bold_18);
    gui_widget_obj* h = create(GetParam().create, 100, 100, 300, 40);
    gui_widget_set_text(h, "WWWWWWWW");
    passes(2);
    auto ink = [] {
        int n = 0;
        for (gui_dim y = 100; y < 140; y++)
            for (gui_dim x = 160; x < 400; x++) n += pixel_of_shown(x, y) != DESKTOP;
        return n;
    };
    ASSERT_GT(ink(), 100);  // the long text reaches past x = 160
    gui_widget_set_text(h, "i");
    passes(2);
    EXPECT_EQ(ink(), 0);
}

INSTANTIATE_TEST_SUITE_P(kinds, option_box_test,
                         testing::Values(option_kind{"checkbox", gui_checkbox_create},
                                         option_kind{"radio", gui_radio_create}),
                         [](const testing::TestParamInfo<option_kind>& i) { return std::string(i.param.name); });

}  // namespace
