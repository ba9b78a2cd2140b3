// The frames of the instruction-counted scenes (bench/scenes/scenes.h) are pinned: a speed-up of the
// redraw, the catch-up copy, the blend or the text painter must leave every pixel as it was. Each
// scene is checked after its measured refresh and after one more, so that the other frame buffer,
// brought up to date by the catch-up copy, shows the same picture too; and again in band mode.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <map>
#include <string>

#include "scenes.h"

namespace {

// Recorded from the library before its hot paths were rewritten (scripts/bench_ir.sh prints them).
const std::map<std::string, uint64_t> pinned = {
    {"fill", 0xb9f1adb50c143325},
    {"text", 0xb013799a824c3e6d},
    {"alpha", 0xbb71da54e6cf0b05},
    {"button", 0x9b823013b876ce25},
    {"demo-window", 0x821cf7def60008c4},
    {"demo-buttons", 0xf3422481d6e4f212},
    {"demo-edit-text", 0x9fd1061306d15875},
    {"demo-graph", 0x749fa73237eaa661},
    {"demo-progress-bar", 0xdfcc2252ef444505},
    {"demo-led", 0x3285b48fee32a6a5},
    {"demo-listcontainer", 0x266627c2f09d1d1d},
    {"demo-text-view", 0xcc4318bb3e036c45},
    {"demo-slider", 0x645d0eec0c2e594e},
    {"demo-listbox", 0xbccc1529f189e0ea},
    {"demo-listview", 0x44d1ae37dd7c24c3},
    {"demo-debugbox", 0xb496f58353784795},
    {"demo-dropdown", 0x5fb637f566621b75},
    {"demo-checkbox", 0x43fe7686a3b16ec3},
    {"demo-radiobox", 0x62301d6f80f6948d},
};

std::string hex(uint64_t v) {
    char buf[24];
    snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}

class scene_checksum_test : public ::testing::TestWithParam<size_t> {};

TEST_P(scene_checksum_test, refreshed_frames_match_the_pinned_checksum) {
    const scenes::scene& s = scenes::all()[GetParam()];
    ASSERT_EQ(pinned.count(s.name), 1u) << "no checksum pinned for scene " << s.name;
    ASSERT_EQ(scenes::start(s), 1);
    for (int refresh = 0; refresh < 2; refresh++) {
        s.refresh(s.arg);
        EXPECT_EQ(hex(scenes::frame_checksum()), hex(pinned.at(s.name))) << s.name << ", refresh " << refresh;
    }
}

// The same scenes on a panel with its own memory, drawn through one band buffer of 1/10 of the
// screen: the panel must show the pinned picture, after the measured refresh and after one more.
class scene_band_checksum_test : public ::testing::TestWithParam<size_t> {};

TEST_P(scene_band_checksum_test, the_panel_shows_the_pinned_checksum) {
    const scenes::scene& s = scenes::all()[GetParam()];
    ASSERT_EQ(pinned.count(s.name), 1u) << "no checksum pinned for scene " << s.name;
    scenes::configure({0, 0, GUI_HEADLESS_HEIGHT / 10});
    ASSERT_EQ(scenes::start(s), 1);
    ASSERT_EQ(gui_core.lcd.mode, GUI_LCD_MODE_BANDS);
    for (int refresh = 0; refresh < 2; refresh++) {
        s.refresh(s.arg);
        EXPECT_EQ(hex(scenes::frame_checksum()), hex(pinned.at(s.name))) << s.name << ", refresh " << refresh;
    }
}

TEST(scene_checksums, every_pinned_scene_exists) {
    for (const auto& [name, sum] : pinned) EXPECT_NE(scenes::find(name), nullptr) << name;
    EXPECT_EQ(scenes::all().size(), pinned.size());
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
