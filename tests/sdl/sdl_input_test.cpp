// The simulator's window events as the library's input, without a window: SDL events are made
// up here and handed to the driver's event handler, and what reaches the touch and key queues
// (or the screenshot directory, for the screenshot key) is checked.
#include <SDL.h>
#include <endian.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gui.h"
#include "gui_core.h"
#include "gui_lcd_sdl.h"

namespace {

// One touch record cut down to its first point, so that a drained queue can be compared with a
// literal list by ==.
struct sample {
    int count, x, y, status;
    bool operator==(const sample& o) const { return count == o.count && x == o.x && y == o.y && status == o.status; }
};
// gtest finds this by its argument type and prints the four fields when a comparison fails, where
// it would otherwise dump raw bytes.
void PrintTo(const sample& s, std::ostream* os) {
    *os << "{" << s.count << ", " << s.x << ", " << s.y << ", " << s.status << "}";
}

// Drives the event handler by direct calls: the helpers fill in an event and hand it over, and
// touches() and keys() then read back what was queued. SDL itself is not started, so nothing
// arrives between the calls of a test.
class SdlInput : public testing::Test {
protected:
    void SetUp() override {
        // The core is global. It is zeroed before the two init calls so that no state from the
        // previous test is carried into this one.
        gui_core = gui_core_obj{};
        ASSERT_EQ(gui_sys_init(), 1);
        ASSERT_EQ(gui_input_init(), 1);
        // Set by hand because only the system and input parts are brought up here, not the whole
        // library.
        gui_core.initialized = 1;
        // The pressed flag lives outside gui_core, so zeroing the core does not clear it. Left at
        // 1, it would let a later test's motion count as a drag.
        gui_sdl_mouse_down.store(0);
        gui_sdl_set_settings(gui_sdl_settings{});
    }
    // The settings are global too and would outlive the fixture, so the defaults are put back.
    void TearDown() override { gui_sdl_set_settings(gui_sdl_settings{}); }

    // Starts from default settings on every call, so nothing carries over from the call before:
    // leaving out screenshot_dir turns screenshots off again.
    static void settings(int zoom, bool keys, const char* screenshot_dir = nullptr) {
        gui_sdl_settings s;
        s.zoom = zoom;
        s.keys = keys;
        s.screenshot_dir = screenshot_dir;
        gui_sdl_set_settings(s);
    }

    // ---- Events as SDL delivers them -------------------------------------------------------------
    static void mouse_button(uint32_t type, uint8_t button, int x, int y) {
        // Zeroed first, so that a field the helper does not set reads as 0 and not as stack
        // contents.
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        gui_sdl_handle_event(e);
    }
    static void press(int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
        mouse_button(SDL_MOUSEBUTTONDOWN, button, x, y);
    }
    static void release(int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
        mouse_button(SDL_MOUSEBUTTONUP, button, x, y);
    }
    // The event's own button state stays 0, so whether this motion is a drag can only come from an
    // earlier press.
    static void move(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        gui_sdl_handle_event(e);
    }
    // SDL sets repeat to a non-zero value on the key-downs it generates while a key is held.
    static void key_down(SDL_Keycode sym, uint8_t repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        gui_sdl_handle_event(e);
    }
    // The event's text is a fixed array, so snprintf cuts a longer string and still terminates it.
    static void text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        gui_sdl_handle_event(e);
    }

    // ---- What the library receives ---------------------------------------------------------------
    static std::vector<sample> touches() {
        // Reading empties the queue in arrival order, so a second call returns only what came
        // after the first.
        std::vector<sample> v;
        gui_touch_data t;
        while (gui_input_touch_read(&t)) v.push_back({t.count, t.x[0], t.y[0], static_cast<int>(t.status)});
        return v;
    }
    // Drains like touches(). Each record becomes its own string, so the result shows where one key
    // ends and the next begins.
    static std::vector<std::string> keys() {
        std::vector<std::string> v;
        gui_key_data k;
        while (gui_input_key_read(&k)) v.emplace_back(k.keys);
        return v;
    }
};

using samples = std::vector<sample>;
using strings = std::vector<std::string>;

// ---- Touch --------------------------------------------------------------------------------------

TEST(SdlZoom, window_positions_map_to_the_display_pixel_they_show) {
    struct Case {
        int zoom, window, display;
    };
    // The division rounds down, also below zero: at zoom 2, window -1 is display -1 and -3 is -2.
    // Rounding towards zero would turn -1 into 0 and make a point left of the window a touch on
    // the first column.
    const Case cases[] = {
        {1, 0, 0},   {1, 799, 799}, {1, 800, 800}, {1, -1, -1}, {1, -5, -5},  // unchanged
        {2, 0, 0},   {2, 1, 0},     {2, 2, 1},     {2, 3, 1},   {2, 1599, 799}, {2, 1600, 800},
        {2, -1, -1}, {2, -2, -1},   {2, -3, -2},   {3, 2, 0},   {3, 3, 1},      {3, 2399, 799},
        {3, -1, -1}, {3, -4, -2},   {4, 3, 0},     {4, 4, 1},   {4, 3199, 799}, {4, 1919, 479},
        {4, -4, -1}, {4, -5, -2},   {0, 7, 7},  // a zoom below 1 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", window " << c.window);
        int16_t x = 0, y = 0;
        // The same value goes in on both axes, so each row of the table checks x and y alike.
        gui_sdl_window_to_display(c.zoom, c.window, c.window, &x, &y);
        EXPECT_EQ(x, c.display);
        EXPECT_EQ(y, c.display);
    }
    int16_t x = 0, y = 0;
    // Different values on the two axes show up a swap: 1599 / 2 is 799 and 959 / 2 is 479.
    gui_sdl_window_to_display(2, 1599, 959, &x, &y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 479);
}

TEST_F(SdlInput, without_zoom_touches_are_at_the_window_position) {
    press(100, 50);
    move(110, 55);
    release(120, 60);
    // The release carries its own position, not that of the last motion, with count and status
    // both 0.
    EXPECT_EQ(touches(), (samples{{1, 100, 50, 1}, {1, 110, 55, 1}, {0, 120, 60, 0}}));
}

TEST_F(SdlInput, a_zoomed_window_scales_press_drag_and_release_back_to_display_pixels) {
    for (int zoom = 2; zoom <= GUI_SDL_ZOOM_MAX; zoom++) {
        SCOPED_TRACE(zoom);
        settings(zoom, false);
        // At zoom 3 this is window (300, 152), the last window row that still shows display row
        // 50. The motion goes to (2399, 1437), which is display (799, 479).
        press(100 * zoom, 50 * zoom + zoom - 1);  // anywhere on the display pixel's square
        move(799 * zoom + zoom - 1, 479 * zoom);
        release(-1, 0);  // released left of the window, dragging
        // Reading the queue here also empties it, so the next zoom starts with no records, and the
        // release has ended the drag.
        EXPECT_EQ(touches(), (samples{{1, 100, 50, 1}, {1, 799, 479, 1}, {0, -1, 0, 0}}));
    }
}

TEST_F(SdlInput, only_the_left_button_touches_and_motion_without_it_sends_nothing) {
    settings(2, true);
    // Motion before any press, then motion with only the right button down: neither may queue a
    // touch.
    move(10, 10);
    press(20, 20, SDL_BUTTON_RIGHT);
    move(30, 30);
    release(40, 40, SDL_BUTTON_RIGHT);
    press(50, 50, SDL_BUTTON_MIDDLE);
    EXPECT_TRUE(touches().empty());
    // The middle button is still down at this point, yet the flag stays 0. If it were set, the
    // next motion would be sent as a drag.
    EXPECT_EQ(gui_sdl_mouse_down.load(), 0);
}

// ---- Keys ---------------------------------------------------------------------------------------

TEST_F(SdlInput, without_keys_the_pc_keyboard_is_ignored) {
    settings(1, false);
    // Characters arrive as text input, Backspace and Enter as key-downs. Both routes are tried,
    // since each has to respect the setting.
    text("a");
    key_down(SDLK_a);
    key_down(SDLK_BACKSPACE);
    key_down(SDLK_RETURN);
    key_down(SDLK_KP_ENTER);
    EXPECT_TRUE(keys().empty());
    EXPECT_TRUE(touches().empty());
}

TEST_F(SdlInput, with_keys_every_character_of_the_text_input_is_one_key) {
    settings(1, true);
    text("h");
    // The lead bytes C3, E2 and F0 begin characters of two, three and four bytes, so these ten
    // bytes must come out as four keys.
    text("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80!");  // a, euro sign, an emoji and "!"
    EXPECT_EQ(keys(), (strings{"h", "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "!"}));
}

TEST_F(SdlInput, with_keys_backspace_and_enter_are_the_keys_an_edit_text_takes) {
    settings(1, true);
    key_down(SDLK_BACKSPACE);
    // A repeat counts as another key here, so holding Backspace goes on deleting; F12 treats
    // repeats differently.
    key_down(SDLK_BACKSPACE, 1);  // held: repeats
    key_down(SDLK_RETURN);
    // The keypad's Enter gives the same "\n" as the main one, so an edit text need not tell them
    // apart.
    key_down(SDLK_KP_ENTER);
    EXPECT_EQ(keys(), (strings{"\b", "\b", "\n", "\n"}));
}

TEST_F(SdlInput, other_key_events_send_nothing_characters_come_as_text) {
    settings(1, true);
    // SDL reports a typed letter both as a key-down and as text. If the key-down were queued as
    // well, each letter would appear twice.
    for (SDL_Keycode k : {SDLK_a, SDLK_TAB, SDLK_ESCAPE, SDLK_LEFT, SDLK_LSHIFT, SDLK_F1, SDLK_DELETE}) key_down(k);
    EXPECT_TRUE(keys().empty());
}

TEST_F(SdlInput, text_skips_control_bytes_and_bytes_that_start_no_whole_character) {
    // Dropped are a lone continuation byte, a tab, DEL, and three lead bytes whose characters are
    // cut short, the last one by the end of the string. The letter after a broken sequence is
    // kept. The literal is in pieces because a hex escape would swallow a following a, b, c or d.
    EXPECT_EQ(gui_sdl_type_text("\x80"
                                "a\t\x7F"
                                "b\xC3"
                                "c\xE2\x82"
                                "d\xC3"),
              4u);
    EXPECT_EQ(keys(), (strings{"a", "b", "c", "d"}));
    EXPECT_EQ(gui_sdl_type_text(""), 0u);
}

TEST_F(SdlInput, a_full_key_queue_drops_the_rest_of_the_text) {
    // Three characters more than the queue has records. The return value counts the keys queued,
    // not the length of the text.
    const std::string many(GUI_INPUT_KEY_QUEUE_RECORDS + 3, 'x');
    EXPECT_EQ(gui_sdl_type_text(many.c_str()), GUI_INPUT_KEY_QUEUE_RECORDS);
    EXPECT_EQ(keys().size(), GUI_INPUT_KEY_QUEUE_RECORDS);
}

// ---- Screenshots --------------------------------------------------------------------------------

// Reads a PNG as 0xFFRRGGBB pixels; empty when it is not one.
std::vector<uint32_t> read_png(const std::string& path, int* width, int* height) {
    // libpng's simplified interface needs a zeroed structure with the version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_BGRA;  // bytes B, G, R, A: 0xAARRGGBB on a little-endian machine
    // One uint32_t holds the four bytes of a BGRA pixel, and the row stride of 0 passed below
    // means rows without padding, so the vector matches the image exactly.
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
    // On failure the width and height are left as they were, which is why callers start them at 0.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    // Does nothing on a little-endian machine and swaps the bytes on a big-endian one, so the
    // callers' constants hold on both.
    for (uint32_t& p : pixels) p = le32toh(p);
    return pixels;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_file(const std::string& path) {
    std::string s;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buf[256];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        fclose(f);
    }
    return s;
}

// Adds a temporary directory of the test's own and a known picture in the frame buffer, so that
// file names start from 1 and the contents can be checked.
class SdlScreenshot : public SdlInput {
protected:
    void SetUp() override {
        SdlInput::SetUp();
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char dir_template[] = "/tmp/sdl_screenshot_XXXXXX";
        ASSERT_NE(mkdtemp(dir_template), nullptr);
        dir = dir_template;
        settings(1, false, dir.c_str());
        // The product wraps at 32 bits and its upper 24 bits become the colour: pixel 0 is
        // 0xFF000000, pixel 1 is 0xFF9E3779. Neighbouring pixels differ, so shifted or swapped
        // rows would be noticed.
        for (int i = 0; i < GUI_SDL_WIDTH * GUI_SDL_HEIGHT; i++)
            gui_sdl_frame_buffer[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        SdlInput::TearDown();
    }
    std::vector<std::string> files() const {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(dir)) v.push_back(e.path().filename());
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared.
        std::sort(v.begin(), v.end());
        return v;
    }
    // Whether the file is a PNG of the whole frame buffer as it is now.
    void expect_frame_buffer(const std::string& name) const {
        int w = 0, h = 0;
        const std::vector<uint32_t> png = read_png(dir + "/" + name, &w, &h);
        // Ends this helper only; the calling test goes on with the failure recorded.
        ASSERT_FALSE(png.empty()) << name << " is not a PNG";
        EXPECT_EQ(w, GUI_SDL_WIDTH);
        EXPECT_EQ(h, GUI_SDL_HEIGHT);
        size_t differ = 0;
        // Differences are counted so that a wrong picture gives one failure and not one per pixel.
        // Alpha is forced to FF because the file is read back opaque.
        for (size_t i = 0; i < png.size(); i++) differ += png[i] != (gui_sdl_frame_buffer[i] | 0xFF000000u);
        EXPECT_EQ(differ, 0u) << name;
    }

    // The settings are given this string's c_str(), so it must not be changed while a test runs.
    std::string dir;
};

TEST_F(SdlScreenshot, f12_writes_the_frame_buffer_as_the_next_numbered_png_keys_or_not) {
    key_down(SDLK_F12);
    EXPECT_EQ(files(), (strings{"pc_simulator-1.png"}));
    expect_frame_buffer("pc_simulator-1.png");

    settings(3, true, dir.c_str());
    // Changes the picture between the two shots, so the second file can only match if the buffer
    // was read again.
    gui_sdl_frame_buffer[0] = 0xFF123456;
    key_down(SDLK_F12);
    EXPECT_EQ(files(), (strings{"pc_simulator-1.png", "pc_simulator-2.png"}));
    expect_frame_buffer("pc_simulator-2.png");  // the display's pixels, not the zoomed window's
    EXPECT_TRUE(keys().empty()) << "the library never sees the screenshot key";
}

TEST_F(SdlScreenshot, without_a_screenshot_directory_f12_is_ignored_like_any_key) {
    for (bool keys : {false, true}) {
        settings(2, keys, nullptr);
        key_down(SDLK_F12);
    }
    EXPECT_TRUE(files().empty());
    EXPECT_TRUE(keys().empty());
}

TEST_F(SdlScreenshot, a_held_f12_takes_one_screenshot) {
    key_down(SDLK_F12);
    // Unlike Backspace, a repeated F12 is dropped; otherwise a held key would fill the directory.
    key_down(SDLK_F12, 1);
    key_down(SDLK_F12, 1);
    EXPECT_EQ(files(), (strings{"pc_simulator-1.png"}));
}

TEST_F(SdlScreenshot, existing_files_are_never_overwritten) {
    // Numbers 1 and 3 are taken, so the first shot has to fill the gap at 2 and the second has to
    // skip to 4.
    for (const char* name : {"pc_simulator-1.png", "pc_simulator-3.png"}) {
        FILE* f = fopen((dir + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fputs("keep", f);
        fclose(f);
    }
    char path[256];
    ASSERT_EQ(gui_sdl_save_screenshot(dir.c_str(), path, sizeof path), 1);
    EXPECT_EQ(std::string(path), dir + "/pc_simulator-2.png");
    ASSERT_EQ(gui_sdl_save_screenshot(dir.c_str(), path, sizeof path), 1);
    EXPECT_EQ(std::string(path), dir + "/pc_simulator-4.png");
    EXPECT_EQ(read_file(dir + "/pc_simulator-1.png"), "keep");
    EXPECT_EQ(read_file(dir + "/pc_simulator-3.png"), "keep");
    expect_frame_buffer("pc_simulator-4.png");
}

// A directory removed while the simulator runs (or one it may not write): reported, nothing made.
TEST_F(SdlScreenshot, a_directory_that_cannot_be_written_gives_no_file_and_no_crash) {
    const std::string gone = dir + "/gone";
    char path[256];
    EXPECT_EQ(gui_sdl_save_screenshot(gone.c_str(), path, sizeof path), 0);
    settings(1, false, gone.c_str());
    // Must be paired with GetCapturedStdout below, which ends the capture and returns the text.
    testing::internal::CaptureStdout();
    key_down(SDLK_F12);  // reports and carries on
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Screenshot not saved in " + gone + ": No such file or directory\r\n");
    EXPECT_TRUE(files().empty());
}

TEST_F(SdlScreenshot, a_name_that_does_not_fit_is_refused_before_any_file_is_made) {
    // The directory name alone has 26 characters, so 16 bytes cannot hold the path.
    char path[16];
    EXPECT_EQ(gui_sdl_save_screenshot(dir.c_str(), path, sizeof path), 0);
    EXPECT_TRUE(files().empty());
}

TEST(SdlPng, writes_8_bit_rgb_rows_top_to_bottom_and_ignores_alpha) {
    // Two rows of three pixels with alphas of FF, 00 and 80. The picture is not symmetrical, so
    // swapped channels or upside-down rows would change the result.
    const uint32_t pixels[] = {0xFFFF0000, 0x0000FF00, 0x800000FF, 0xFF000000, 0xFFFFFFFF, 0xFF123456};
    char name[] = "/tmp/sdl_png_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    FILE* f = fdopen(fd, "wb");
    ASSERT_EQ(gui_sdl_write_png(f, pixels, 3, 2), 1);
    // Flushes the buffered bytes and closes the descriptor as well; read_png opens the file by
    // name and needs it complete.
    fclose(f);
    int w = 0, h = 0;
    const std::vector<uint32_t> back = read_png(name, &w, &h);
    remove(name);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(back, (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000, 0xFFFFFFFF, 0xFF123456}));
}

TEST(SdlPng, refuses_empty_images_and_missing_arguments) {
    const uint32_t pixel = 0;
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gui_sdl_write_png(f, &pixel, 0, 1), 0);
    EXPECT_EQ(gui_sdl_write_png(f, &pixel, 1, -1), 0);
    EXPECT_EQ(gui_sdl_write_png(f, nullptr, 1, 1), 0);
    EXPECT_EQ(gui_sdl_write_png(nullptr, &pixel, 1, 1), 0);
    // The position is still 0, so the refused calls did not write even a signature.
    EXPECT_EQ(ftell(f), 0);
    fclose(f);
}

}  // namespace
