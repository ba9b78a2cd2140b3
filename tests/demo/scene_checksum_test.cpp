// The frames of the instruction-counted scenes (bench/scenes/scenes.h) are pinned: a speed-up of the
// redraw, the catch-up copy, the blend or the text painter must leave every pixel as it was. Each
// scene is checked after its measured refresh and after one more, so that the other frame buffer,
// brought up to date by the catch-up copy, shows the same picture too; and again in band mode.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <iterator>
#include <string>

#include "gui_core.h"
#include "scene_checksums.h"
#include "scenes.h"
#include "scenes_headless.h"

namespace {

std::string hex(uint64_t v) {
    char buf[24];
    snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}

class scene_checksum_test : public ::testing::TestWithParam<size_t> {};

TEST_P(scene_checksum_test, refreshed_frames_match_the_pinned_checksum) {
    const scenes::scene& s = scenes::all()[GetParam()];
    const scenes::pinned_checksum* pinned = scenes::pinned_checksum_of(s.name);
    ASSERT_NE(pinned, nullptr) << "no checksum pinned for scene " << s.name;
    ASSERT_EQ(scenes::start(s), 1);
    for (int refresh = 0; refresh < 2; refresh++) {
        s.refresh(s.arg);
        EXPECT_EQ(hex(scenes::frame_checksum()), hex(pinned->sum)) << s.name << ", refresh " << refresh;
    }
}

// The same scenes on a panel with its own memory, drawn through one band buffer of 1/10 of the
// screen: the panel must show the pinned picture, after the measured refresh and after one more.
class scene_band_checksum_test : public ::testing::TestWithParam<size_t> {};

TEST_P(scene_band_checksum_test, the_panel_shows_the_pinned_checksum) {
    const scenes::scene& s = scenes::all()[GetParam()];
    const scenes::pinned_checksum* pinned = scenes::pinned_checksum_of(s.name);
    ASSERT_NE(pinned, nullptr) << "no checksum pinned for scene " << s.name;
    scenes::configure({0, 0, GUI_HEADLESS_HEIGHT / 10});
    ASSERT_EQ(scenes::start(s), 1);
    ASSERT_EQ(gui_core.lcd.mode, GUI_LCD_MODE_BANDS);
    for (int refresh = 0; refresh < 2; refresh++) {
        s.refresh(s.arg);
        EXPECT_EQ(hex(scenes::display_checksum()), hex(pinned->sum)) << s.name << ", refresh " << refresh;
    }
}

TEST(scene_checksums, every_pinned_scene_exists) {
    for (const scenes::pinned_checksum& p : scenes::pinned_checksums) EXPECT_NE(scenes::find(p.name), nullptr) << p.name;
    EXPECT_EQ(scenes::all().size(), std::size(scenes::pinned_checksums));
}

INSTANTIATE_TEST_SUITE_P(scenes, scene_checksum_test, ::testing::Range<size_t>(0, scenes::all().size()),
                         [](const auto& info) {
                             std::string n = scenes::all()[info.param].name;
                             for (char& c : n) c = c == '-' ? '_' : c;
                             return n;
                         });
INSTANTIATE_TEST_SUITE_P(scenes, scene_band_checksum_test, ::testing::Range<size_t>(0, scenes::all().size()),
                         [](const auto& info) {
                             std::string n = scenes::all()[info.param].name;
                             for (char& c : n) c = c == '-' ? '_' : c;
                             return n;
                         });

}  // namespace
