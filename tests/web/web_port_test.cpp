// The web port on the host, as the page drives it: its options, the canvas pixels and the changed
// area it hands the page, the browser's clock, pointer events mapped to display pixels, and PC
// keys as the library's key presses; and the demonstration opening a page from a click.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "demo.h"
#include "gui.h"
#include "gui_core.h"
#include "gui_web.h"

namespace {

// ---- Options ----------------------------------------------------------------------------------------

struct options_case {
    // The arguments after the program name. The test puts "page" in front of them, so the empty
    // list stands for a page address without options.
    std::vector<const char*> args;
    bool ok;
    // Compared only when ok is true; the refused rows carry 0, 0 as a filler.
    int width, height;
};

TEST(web_options, size_from_the_page_address_or_the_default) {
    // The rows pin both ends of a side's range: 1 and 2048 are accepted, 0 and 2049 are refused.
    // The whole text has to match, so a trailing x, a leading zero or a minus sign refuses the
    // option too.
    const options_case cases[] = {
        {{}, true, 800, 480},
        {{"--size", "320x240"}, true, 320, 240},
        {{"--size=1x1"}, true, 1, 1},
        {{"--size", "2048x2048"}, true, 2048, 2048},
        {{"--size", "2049x100"}, false, 0, 0},
        {{"--size", "0x100"}, false, 0, 0},
        {{"--size", "320x"}, false, 0, 0},
        {{"--size", "320x240x"}, false, 0, 0},
        {{"--size", "0320x240"}, false, 0, 0},
        {{"--size", "-320x240"}, false, 0, 0},
        {{"--size", ""}, false, 0, 0},
        {{"--size"}, false, 0, 0},
        {{"--zoom", "2"}, false, 0, 0},
    };
    for (const options_case& c : cases) {
        std::vector<const char*> argv{"page"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        gui_web_settings s;
        // No row expects 7, so the value tells two things apart: a refused option leaves it
        // standing, and the row without options shows that the parser writes the default 800 x 480
        // itself.
        s.width = s.height = 7;
        // The text is there beforehand so that an accepted option has to empty the message, not
        // merely leave it alone.
        char message[160] = "unchanged";
        const uint8_t ok = gui_web_parse_options(static_cast<int>(argv.size()), argv.data(), &s, message, sizeof message);
        const std::string what = c.args.empty() ? "(none)" : std::string(c.args[0]) + " " + (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(ok, c.ok ? 1 : 0) << what;
        if (c.ok) {
            EXPECT_EQ(s.width, c.width) << what;
            EXPECT_EQ(s.height, c.height) << what;
            EXPECT_STREQ(message, "") << what;
        } else {
            EXPECT_EQ(s.width, 7) << what << ": a refused option changes no setting";
            EXPECT_NE(message[0], '\0') << what << ": says what was wrong";
        }
    }
}

// The order of the calls matters. The two refusals come first and must leave the width at 0, which
// also means that no accepted setup may run earlier in the same process. The second accepted size
// returns 1 like the first, yet the display stays 320 x 240.
TEST(web_setup, refuses_a_size_outside_the_display_range_and_keeps_the_first_display) {
    EXPECT_EQ(gui_web_setup(gui_web_settings{0, 480}), 0);
    EXPECT_EQ(gui_web_setup(gui_web_settings{800, 2049}), 0);
    EXPECT_EQ(gui_web_width(), 0);
    EXPECT_EQ(gui_web_setup(gui_web_settings{320, 240}), 1);
    EXPECT_EQ(gui_web_setup(gui_web_settings{640, 480}), 1);
    EXPECT_EQ(gui_web_width(), 320);
    EXPECT_EQ(gui_web_height(), 240);
}

// ---- The port under the library -----------------------------------------------------------------------

class web_port : public ::testing::Test {
protected:
    // W is also the row length in canvas_at and in the frame buffer index of the tests, so it must
    // equal the width the display really has.
    static constexpr int W = 320, H = 240;

    // The display size is set before gui_init. gui_web_set_started is left to the tests, because
    // one of them needs the port as it is before start-up.
    void SetUp() override {
        ASSERT_EQ(gui_web_setup(gui_web_settings{W, H}), 1);
        ASSERT_EQ(gui_init(), 0);
        ASSERT_NE(gui_desktop_get(), nullptr);
    }

    // The canvas bytes of a display pixel.
    static std::vector<uint8_t> canvas_at(int x, int y) {
        // Four bytes a pixel, rows without a gap: pixel (2, 1) starts at byte (1 * 320 + 2) * 4 =
        // 1288.
        const uint8_t* p = gui_web_rgba() + (static_cast<size_t>(y) * W + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The colour's own alpha is dropped and 255 put in its place: 0xFF123456 becomes 18, 52, 86,
    // 255.
    static std::vector<uint8_t> bytes_of(gui_color c) {
        return {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), 255};
    }
    // Left, top, right, bottom, with right and bottom exclusive: the whole display is 0, 0, 320,
    // 240, and four zeros mean that nothing changed.
    static std::vector<int32_t> dirty() {
        const int32_t* d = gui_web_dirty();
        return {d[0], d[1], d[2], d[3]};
    }
    // Takes one sample out of the queue. The check inside is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value.
    static gui_touch_data next_touch() {
        gui_touch_data t{};
        EXPECT_EQ(gui_input_touch_read(&t), 1);
        return t;
    }
};

TEST_F(web_port, input_before_start_up_is_refused) {
    EXPECT_EQ(gui_web_pointer(1, 10, 10, W, H, 0), 0);
    EXPECT_EQ(gui_web_key('a', 0), 0);
    EXPECT_EQ(gui_input_touch_available(), 0);
}

TEST_F(web_port, start_up_hands_the_page_the_whole_picture_in_canvas_bytes) {
    gui_web_set_started();
    EXPECT_EQ(dirty(), (std::vector<int32_t>{0, 0, W, H}));
    EXPECT_EQ(canvas_at(0, 0), bytes_of(0xFFD3D3D3));  // the start-up fill
    EXPECT_EQ(canvas_at(W - 1, H - 1), bytes_of(0xFFD3D3D3));
    gui_web_dirty_clear();
    EXPECT_EQ(dirty(), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(web_port, a_frame_converts_what_it_changed_and_only_that) {
    gui_web_set_started();
    // The first frame draws the whole desktop. Clearing the area after it leaves only the second
    // frame's changes to be measured.
    gui_web_frame(0);  // the desktop
    gui_web_dirty_clear();
    uint32_t* frame = static_cast<uint32_t*>(gui_core.lcd.active_layer->data);
    // Pixel (200, 200) lies well outside the button at x 30 to 80, y 40 to 60. Frame buffer and
    // canvas now differ there, and the last check expects the canvas to keep the old grey.
    frame[200 * W + 200] = 0xFF00FF00;  // behind the library's back: only a conversion would show it
    gui_core_lock(1);
    gui_widget_obj* b = gui_button_create(1, 30, 40, 50, 20, gui_desktop_get(), nullptr, 0);
    gui_button_set_color(b, GUI_BUTTON_COLOR_BG, 0xFF123456);
    gui_core_unlock(1);
    ASSERT_NE(b, nullptr);
    gui_web_frame(16);

    const std::vector<int32_t> d = dirty();
    // The area must contain the button, 30, 40 to 80, 60, and may be at most 60 wide, which leaves
    // 10 columns for its edge.
    EXPECT_LE(d[0], 30);
    EXPECT_LE(d[1], 40);
    EXPECT_GE(d[2], 80);
    EXPECT_GE(d[3], 60);
    EXPECT_LE(d[2] - d[0], 60) << "no more than the button and its edge";
    for (int y = d[1]; y < d[3]; y++) {
        for (int x = d[0]; x < d[2]; x++) {
            ASSERT_EQ(canvas_at(x, y), bytes_of(frame[y * W + x])) << x << "," << y;
        }
    }
    // If the area is exactly the button, this is its centre, (55, 50). The checks above keep the
    // left side between 20 and 30, so with an edge the column is still within the button, at 45 to
    // 55.
    EXPECT_EQ(canvas_at(d[0] + 25, d[1] + 10), bytes_of(0xFF123456));
    EXPECT_EQ(canvas_at(200, 200), bytes_of(0xFFC6C6C6)) << "the page already has the rest; it is not converted again";
}

TEST_F(web_port, the_library_clock_follows_the_browser_clock_forward_only) {
    gui_web_frame(5000);  // the page's clock when the loop starts: the library's stays at 0
    EXPECT_EQ(gui_sys_time_ms(), 0u);
    gui_web_frame(5250);
    EXPECT_EQ(gui_sys_time_ms(), 250u);
    gui_web_frame(5100);  // a clock that went back
    EXPECT_EQ(gui_sys_time_ms(), 250u);
    // The step back has become the new reference: 250 + (5116 - 5100) = 266. The library's clock
    // does not wait until the page's clock has passed 5250 again.
    gui_web_frame(5116);
    EXPECT_EQ(gui_sys_time_ms(), 266u);
}

struct pointer_case {
    // The position and the canvas's shown size are both in CSS pixels; the display itself stays W
    // x H.
    double x, y, css_w, css_h;
    int16_t want_x, want_y;
};

TEST_F(web_port, pointer_positions_become_display_pixels_rounding_down) {
    gui_web_set_started();
    const pointer_case cases[] = {
        {0, 0, W, H, 0, 0},
        {319.9, 239.5, W, H, 319, 239},
        {100, 50, W * 2, H * 2, 50, 25},          // CSS pixels twice the display's
        {101.9, 51.9, W * 2, H * 2, 50, 25},
        {120, 90, W * 1.5, H * 1.5, 80, 60},      // a page zoomed by 1.5
        {-0.5, -3, W, H, -1, -3},                 // a drag left of and above the canvas
        {1e9, -1e9, W, H, 32767, -32768},         // pinned to the sample's range
        {10, 10, 0, 0, 0, 0},                     // a canvas without size
    };
    // A position is scaled by display size over shown size and rounded down: 101.9 * 320 / 640 =
    // 50.95 gives 50. Down means towards minus infinity, so -0.5 becomes -1 and does not land on
    // column 0.
    for (const pointer_case& c : cases) {
        ASSERT_EQ(gui_web_pointer(1, c.x, c.y, c.css_w, c.css_h, 0), 1);
        const gui_touch_data t = next_touch();
        EXPECT_EQ(t.x[0], c.want_x) << c.x << "," << c.y;
        EXPECT_EQ(t.y[0], c.want_y) << c.x << "," << c.y;
        // The release ends the press, and reading its sample empties the queue, so that the next
        // case reads its own press.
        ASSERT_EQ(gui_web_pointer(0, c.x, c.y, c.css_w, c.css_h, 0), 1);
        next_touch();
    }
}

// The first argument is the kind of event: 1 press, 2 move, 0 release.
TEST_F(web_port, press_moves_and_release_are_one_finger_samples_and_moves_need_a_press) {
    gui_web_set_started();
    EXPECT_EQ(gui_web_pointer(2, 5, 5, W, H, 0), 0) << "a mouse moving with no button held";
    ASSERT_EQ(gui_web_pointer(1, 10, 20, W, H, 0), 1);
    ASSERT_EQ(gui_web_pointer(2, 11, 22, W, H, 0), 1);
    ASSERT_EQ(gui_web_pointer(0, 12, 24, W, H, 0), 1);
    EXPECT_EQ(gui_web_pointer(2, 13, 26, W, H, 0), 0) << "moving after the release";

    // The three reads run from left to right, so the names follow the order in which the samples
    // were queued.
    const gui_touch_data down = next_touch(), moved = next_touch(), up = next_touch();
    EXPECT_EQ(down.count, 1);
    EXPECT_EQ(down.status, 1u);
    EXPECT_EQ(down.x[0], 10);
    EXPECT_EQ(down.y[0], 20);
    EXPECT_EQ(moved.count, 1);
    EXPECT_EQ(moved.x[0], 11);
    EXPECT_EQ(moved.y[0], 22);
    EXPECT_EQ(up.count, 0);
    EXPECT_EQ(up.status, 0u);
    EXPECT_EQ(up.x[0], 12) << "released where the pointer left";
    EXPECT_EQ(up.y[0], 24);
    // Only the first finger's slot is filled. The values joined by OR give 0 only if each of them
    // is 0.
    EXPECT_EQ(down.x[1] | down.y[1] | moved.x[1] | up.y[1], 0);
    // Three samples were read and none is left, so the two refused moves queued nothing.
    EXPECT_EQ(gui_input_touch_available(), 0);
}

TEST_F(web_port, samples_carry_the_browser_time) {
    gui_web_set_started();
    // This frame makes 1000 the page time at which the library's clock is 0; the events at 1040
    // and 1090 are therefore stamped 40 and 90.
    gui_web_frame(1000);
    ASSERT_EQ(gui_web_pointer(1, 10, 10, W, H, 1040), 1);
    ASSERT_EQ(gui_web_key('x', 1090), 1);
    EXPECT_EQ(next_touch().time, 40u);
    gui_key_data k{};
    ASSERT_EQ(gui_input_key_read(&k), 1);
    EXPECT_EQ(k.time, 90u);
}

struct key_case {
    uint32_t code;
    const char* bytes;  // null: refused
};

TEST_F(web_port, keys_become_the_library_key_presses_as_with_the_simulator_keys_option) {
    gui_web_set_started();
    const key_case cases[] = {
        {'h', "h"},
        {' ', " "},
        {0xE4, "\xC3\xA4"},       // ä
        {0x20AC, "\xE2\x82\xAC"},  // €
        {8, "\x08"},              // Backspace
        {10, "\x0A"},             // Enter
        {13, "\x0A"},             // Enter as a carriage return: a line feed too
        {9, nullptr},             // Tab and other control codes
        {0x1B, nullptr},
        {0x7F, nullptr},
        {0x85, nullptr},
        {0xD83D, nullptr},        // half of a surrogate pair
        {0x1F600, nullptr},       // beyond what the library's UTF-8 encoder writes
    };
    for (const key_case& c : cases) {
        const uint8_t queued = gui_web_key(c.code, 0);
        EXPECT_EQ(queued, c.bytes != nullptr ? 1 : 0) << std::hex << c.code;
        // A refused code has nothing to read back. Reading each accepted one leaves the queue
        // empty for the next case.
        if (!queued) continue;
        gui_key_data k{};
        ASSERT_EQ(gui_input_key_read(&k), 1);
        EXPECT_STREQ(k.keys, c.bytes) << std::hex << c.code;
    }
}

TEST_F(web_port, the_heap_is_the_four_mebibytes_and_its_peak_grows_with_the_demonstration) {
    EXPECT_EQ(gui_web_heap_size(), GUI_WEB_HEAP_SIZE);
    // Taken after gui_init, so the growth that follows is the shell's. The limit below is 65536
    // bytes.
    const uint32_t before = gui_web_heap_peak();
    ASSERT_EQ(demo_build_shell(), 1);
    EXPECT_GT(gui_web_heap_peak(), before);
    EXPECT_LT(gui_web_heap_peak(), 64u * 1024u);
}

// ---- The demonstration on the port ---------------------------------------------------------------------

TEST_F(web_port, a_click_on_a_canvas_shown_twice_as_large_opens_the_buttons_page) {
    ASSERT_EQ(demo_build_shell(), 1);
    gui_web_set_started();
    uint32_t t = 0;
    // Each frame moves t on by 16 ms. t is captured by reference, so the pointer events below
    // carry the time of the latest frame.
    const auto frames = [&t](int n) {
        for (int i = 0; i < n; i++) gui_web_frame(t += 16);
    };
    frames(3);
    gui_widget_obj* buttons = gui_widget_find_child_by_id(demo_menu[1].button_id, nullptr, 1);
    ASSERT_NE(buttons, nullptr);
    // The button's centre in display pixels, doubled because the canvas is shown at 2W x 2H; the
    // port halves it again. A centre at column 40 is sent as 80, and 80 * 320 / 640 = 40.
    const double cx = (buttons->abs_x + buttons->abs_width / 2) * 2.0, cy = (buttons->abs_y + buttons->abs_height / 2) * 2.0;
    ASSERT_EQ(gui_web_pointer(1, cx, cy, W * 2, H * 2, t), 1);
    frames(1);
    ASSERT_EQ(gui_web_pointer(0, cx, cy, W * 2, H * 2, t), 1);
    frames(3);
    EXPECT_NE(gui_widget_find_child_by_id(demo_menu[1].window_id, gui_desktop_get(), 0), nullptr);
    // The page's grey is on the canvas right of the menu.
    EXPECT_EQ(canvas_at(W * 31 / 100 + 3, H / 2), bytes_of(0xFF404040));
}

}  // namespace
