// The simulator's command line and its settings: what each option sets, what is refused and the
// help that lists them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "gui_sdl.h"

namespace {

// What one run of the parser produced. The message is a copy, since the buffer it was written to
// ends with parse().
struct parsed {
    uint8_t action;
    gui_sdl_settings settings;
    std::string message;
};

// Runs the parser on the options alone: the program name is put in front, as argv[0] would be. The
// list is taken by value, so the caller's stays as it was.
parsed parse(std::vector<const char*> args) {
    args.insert(args.begin(), "pc_simulator");
    parsed p{};
    p.settings.zoom = 99;  // the parser must start from the defaults
    p.settings.keys = true;
    p.settings.screenshot_dir = "stale";
    // A marker that shows whether the parser wrote a message at all; a successful run has to leave
    // it in place.
    char message[160] = "untouched";
    p.action = gui_sdl_parse_options(static_cast<int>(args.size()), args.data(), &p.settings, message, sizeof message);
    p.message = message;
    return p;
}

TEST(SdlOptions, no_options_are_the_plain_simulator) {
    const parsed p = parse({});
    EXPECT_EQ(p.action, GUI_SDL_OPTIONS_RUN);
    EXPECT_EQ(p.settings.zoom, 1);
    EXPECT_FALSE(p.settings.keys);
    EXPECT_EQ(p.settings.screenshot_dir, nullptr);
    EXPECT_EQ(p.settings.format, GUI_PANEL_ARGB8888);
    EXPECT_FALSE(p.settings.show_redraw);
    // The default heap is 4 * 1024 * 1024 bytes.
    EXPECT_EQ(p.settings.heap_bytes, 4194304u);
    EXPECT_EQ(p.message, "untouched");
}

TEST(SdlOptions, zoom_takes_1_to_4_as_a_separate_word_or_after_an_equals_sign) {
    for (int n = 1; n <= GUI_SDL_ZOOM_MAX; n++) {
        SCOPED_TRACE(n);
        // Both strings are named variables because the parser gets pointers into them, which have
        // to stay valid during the calls.
        const std::string value = std::to_string(n), joined = "--zoom=" + value;
        const parsed separate = parse({"--zoom", value.c_str()});
        EXPECT_EQ(separate.action, GUI_SDL_OPTIONS_RUN);
        EXPECT_EQ(separate.settings.zoom, n);
        const parsed equals = parse({joined.c_str()});
        EXPECT_EQ(equals.action, GUI_SDL_OPTIONS_RUN);
        EXPECT_EQ(equals.settings.zoom, n);
        // The settings passed in had keys switched on, so this also shows that an option resets
        // nothing but starts from defaults.
        EXPECT_FALSE(equals.settings.keys);
    }
}

TEST(SdlOptions, keys_and_zoom_combine_in_any_order_and_the_last_zoom_counts) {
    const parsed a = parse({"--zoom", "2", "--keys"});
    EXPECT_EQ(a.action, GUI_SDL_OPTIONS_RUN);
    EXPECT_EQ(a.settings.zoom, 2);
    EXPECT_TRUE(a.settings.keys);
    // Zoom is given as 3 and then as 4, once in each spelling; the later one replaces the earlier
    // one without an error.
    const parsed b = parse({"--keys", "--zoom=3", "--zoom", "4"});
    EXPECT_EQ(b.action, GUI_SDL_OPTIONS_RUN);
    EXPECT_EQ(b.settings.zoom, 4);
    EXPECT_TRUE(b.settings.keys);
}

TEST(SdlOptions, screenshots_take_an_existing_directory_as_a_separate_word_or_after_an_equals_sign) {
    char dir[] = "/tmp/sdl_options_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string joined = std::string("--screenshots=") + dir;
    // An option after the directory shows that the separate word was consumed as a value and that
    // parsing went on behind it.
    const parsed separate = parse({"--screenshots", dir, "--keys"});
    EXPECT_EQ(separate.action, GUI_SDL_OPTIONS_RUN);
    EXPECT_STREQ(separate.settings.screenshot_dir, dir);
    EXPECT_TRUE(separate.settings.keys);
    const parsed equals = parse({joined.c_str()});
    EXPECT_EQ(equals.action, GUI_SDL_OPTIONS_RUN);
    EXPECT_STREQ(equals.settings.screenshot_dir, dir);
    EXPECT_FALSE(equals.settings.keys);

    const std::string file = std::string(dir) + "/file";
    // Creates an empty ordinary file: a path that exists but is not a directory has to be refused
    // too.
    fclose(fopen(file.c_str(), "w"));
    const std::string missing = std::string(dir) + "/missing";
    // An ordinary file, a name that does not exist and an empty value all get the same message,
    // with the value quoted as given.
    for (const std::string& bad : {file, missing, std::string()}) {
        SCOPED_TRACE(bad);
        const parsed p = parse({"--screenshots", bad.c_str()});
        EXPECT_EQ(p.action, GUI_SDL_OPTIONS_BAD);
        EXPECT_EQ(p.message, "--screenshots takes an existing directory, not \"" + bad + "\"");
    }
    // With no word after it, the option is treated as if its value were empty.
    EXPECT_EQ(parse({"--screenshots"}).message, "--screenshots takes an existing directory, not \"\"");
    // rmdir removes only an empty directory, so the file has to go first.
    remove(file.c_str());
    rmdir(dir);
}

TEST(SdlOptions, help_wins_wherever_it_stands) {
    EXPECT_EQ(parse({"--help"}).action, GUI_SDL_OPTIONS_HELP);
    EXPECT_EQ(parse({"-h"}).action, GUI_SDL_OPTIONS_HELP);
    // An option accepted earlier on the line does not turn the help request into a normal run.
    EXPECT_EQ(parse({"--keys", "--help"}).action, GUI_SDL_OPTIONS_HELP);
}

TEST(SdlOptions, unknown_options_and_stray_words_are_refused_by_name) {
    // "--zoomy" and "--screenshot" are one letter longer and shorter than real options, so names
    // must match in full. "--keys=1" is refused because a flag takes no value, and the empty word
    // counts as unknown as well.
    for (const char* arg : {"--bogus", "-z", "keys", "--keys=1", "--zoomy", "--screenshot", ""}) {
        SCOPED_TRACE(arg);
        // The valid option in front shows that a good start does not save the line, and that the
        // message names the word at fault.
        const parsed p = parse({"--keys", arg});
        EXPECT_EQ(p.action, GUI_SDL_OPTIONS_BAD);
        EXPECT_EQ(p.message, std::string("unknown option \"") + arg + "\"");
    }
}

TEST(SdlOptions, a_zoom_that_is_not_a_single_digit_from_1_to_4_is_refused) {
    // The values just outside the range, then forms a lenient number parser would accept, such as
    // "02", "2x" and " 2", which are refused here.
    for (const char* value : {"0", "5", "22", "02", "2x", "-1", "two", " 2", ""}) {
        SCOPED_TRACE(value);
        const std::string joined = std::string("--zoom=") + value;
        const std::string expected = std::string("--zoom takes a whole number from 1 to 4, not \"") + value + "\"";
        const parsed separate = parse({"--zoom", value});
        EXPECT_EQ(separate.action, GUI_SDL_OPTIONS_BAD);
        EXPECT_EQ(separate.message, expected);
        const parsed equals = parse({joined.c_str()});
        EXPECT_EQ(equals.action, GUI_SDL_OPTIONS_BAD);
        EXPECT_EQ(equals.message, expected);
    }
    // As with the screenshot directory, a missing last value is reported as an empty one.
    const parsed missing = parse({"--zoom"});
    EXPECT_EQ(missing.action, GUI_SDL_OPTIONS_BAD);
    EXPECT_EQ(missing.message, "--zoom takes a whole number from 1 to 4, not \"\"");
}

TEST(SdlOptions, a_null_message_buffer_is_allowed) {
    const char* args[] = {"pc_simulator", "--bogus"};
    gui_sdl_settings s;
    // Without a buffer the caller still learns of the error from the returned action.
    EXPECT_EQ(gui_sdl_parse_options(2, args, &s, nullptr, 0), GUI_SDL_OPTIONS_BAD);
}

TEST(SdlOptions, a_long_value_is_cut_to_the_message_buffer_not_written_past_it) {
    const std::string value(300, '9');
    // Calls the parser directly, as parse() has a message buffer of its own with a fixed size.
    const char* args[] = {"pc_simulator", "--zoom", value.c_str()};
    gui_sdl_settings s;
    char message[40];
    // Filled with a known byte, so that a write beyond the stated size can be seen afterwards.
    memset(message, 'x', sizeof message);
    // The array has 40 bytes but the parser is told 32. The message is therefore 31 characters and
    // a terminator, and byte 32 must still be 'x'.
    EXPECT_EQ(gui_sdl_parse_options(3, args, &s, message, 32), GUI_SDL_OPTIONS_BAD);
    EXPECT_EQ(strlen(message), 31u);
    EXPECT_EQ(message[32], 'x');
}

TEST(SdlOptions, help_lists_every_option_and_the_screenshot_key) {
    char* text = nullptr;
    size_t size = 0;
    // Collects the help in memory. The text pointer and size are valid only after the stream is
    // flushed or closed, and the text then has to be freed here.
    FILE* f = open_memstream(&text, &size);
    ASSERT_NE(f, nullptr);
    gui_sdl_print_help(f);
    fclose(f);
    const std::string help(text, size);
    free(text);
    // rfind with position 0 can match only at the very start, so this checks what the help begins
    // with.
    EXPECT_EQ(help.rfind("Usage: pc_simulator", 0), 0u) << help;
    for (const char* word : {"--size WxH", "--band ROWS", "--format F", "rgb565-swapped", "rgb888", "rgb666",
                             "--show-redraw", "--heap BYTES", "16K to 1024M", "--heap 192K", "--zoom N", "1 to 4", "--keys", "--screenshots DIR", "--help", "F12",
                             "DIR/pc_simulator-<n>.png", "Backspace and Enter"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    EXPECT_EQ(help.back(), '\n');
}

TEST(SdlOptions, size_and_band_take_a_display_size_and_band_rows) {
    struct good_case {
        std::vector<const char*> args;
        int width, height, band_rows;
    };
    // Covers the defaults, both spellings, the smallest and largest sizes and both orders of the
    // two options. Without --band the row count is 0.
    const good_case cases[] = {
        {{}, 800, 480, 0},
        {{"--size", "320x240"}, 320, 240, 0},
        {{"--size=1x1"}, 1, 1, 0},
        {{"--size", "2048x2048", "--band", "24"}, 2048, 2048, 24},
        {{"--band=1", "--size", "320x240", "--keys"}, 320, 240, 1},
    };
    for (const good_case& c : cases) {
        const parsed p = parse(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(p.action, GUI_SDL_OPTIONS_RUN) << p.message;
        EXPECT_EQ(p.settings.width, c.width);
        EXPECT_EQ(p.settings.height, c.height);
        EXPECT_EQ(p.settings.band_rows, c.band_rows);
    }
}

TEST(SdlOptions, a_size_or_band_out_of_range_or_malformed_is_refused) {
    // The message is only the fixed first part; the refused value and the closing quote are added
    // when it is compared.
    struct bad_case {
        const char* option;
        const char* value;
        const char* message;
    };
    const char* size_message = "--size takes WIDTHxHEIGHT, each from 1 to 2048, not \"";
    const char* band_message = "--band takes a number of rows from 1 to 2048, not \"";
    // Includes 0 and 2049, one step outside each end of the range, and sizes with a part missing,
    // a part too many or a leading zero.
    const bad_case cases[] = {
        {"--size", "0x0", size_message},    {"--size", "320", size_message},   {"--size", "x240", size_message},
        {"--size", "320x", size_message},   {"--size", "-1x5", size_message},  {"--size", "2049x10", size_message},
        {"--size", "320x240x1", size_message}, {"--size", "032x24", size_message}, {"--size", "", size_message},
        {"--band", "-1", band_message},     {"--band", "0", band_message},     {"--band", "2049", band_message},
        {"--band", "ten", band_message},    {"--band", "", band_message},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        const parsed p = parse({c.option, c.value});
        EXPECT_EQ(p.action, GUI_SDL_OPTIONS_BAD);
        EXPECT_EQ(p.message, std::string(c.message) + c.value + "\"");
    }
}

TEST(SdlOptions, format_show_redraw_and_heap_take_a_panel_format_a_flag_and_a_size_in_bytes) {
    struct good_case {
        std::vector<const char*> args;
        gui_panel_format format;
        bool show_redraw;
        uint32_t heap;
    };
    // K and M multiply by 1024 and 1024 * 1024, so 192K is 196608, and the K may be a small
    // letter. Both ends of the range are accepted: 16384 and 1024M, which is 1073741824. Of two
    // formats the last one counts.
    const good_case cases[] = {
        {{"--format", "rgb565"}, GUI_PANEL_RGB565, false, 4194304},
        {{"--format=rgb565-swapped"}, GUI_PANEL_RGB565_SWAPPED, false, 4194304},
        {{"--format", "rgb888", "--show-redraw"}, GUI_PANEL_RGB888, true, 4194304},
        {{"--show-redraw", "--format", "rgb666", "--format", "rgb565"}, GUI_PANEL_RGB565, true, 4194304},
        {{"--heap", "16384"}, GUI_PANEL_ARGB8888, false, 16384},
        {{"--heap=192K"}, GUI_PANEL_ARGB8888, false, 196608},
        {{"--heap", "192k", "--band", "24"}, GUI_PANEL_ARGB8888, false, 196608},
        {{"--heap", "4M"}, GUI_PANEL_ARGB8888, false, 4194304},
        {{"--heap", "1024M"}, GUI_PANEL_ARGB8888, false, 1073741824},
        {{"--heap", "1073741824"}, GUI_PANEL_ARGB8888, false, 1073741824},
    };
    for (const good_case& c : cases) {
        const parsed p = parse(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(p.action, GUI_SDL_OPTIONS_RUN) << p.message;
        EXPECT_EQ(p.settings.format, c.format);
        EXPECT_EQ(p.settings.show_redraw, c.show_redraw);
        EXPECT_EQ(p.settings.heap_bytes, c.heap);
    }
    // A flag takes no value, so the whole word is refused as unknown, not just the part after the
    // equals sign.
    EXPECT_EQ(parse({"--show-redraw=1"}).message, "unknown option \"--show-redraw=1\"");
}

TEST(SdlOptions, a_format_or_heap_that_is_not_one_is_refused) {
    struct bad_case {
        const char* option;
        const char* value;
        const char* message;
    };
    const char* format_message = "--format takes rgb565, rgb565-swapped, rgb888 or rgb666, not \"";
    const char* heap_message = "--heap takes a number of bytes from 16384 (16K) to 1073741824 (1024M), not \"";
    // 15K is 15360, below the minimum, and 1025M is above the maximum. The twenty nines do not fit
    // in 64 bits, so they must be refused and not wrap to some number inside the range. Format
    // names are matched in full and in small letters only.
    const bad_case cases[] = {
        {"--format", "RGB565", format_message},  {"--format", "rgb", format_message},
        {"--format", "rgb565x", format_message}, {"--format", "bgr565", format_message},
        {"--format", "", format_message},        {"--heap", "16383", heap_message},
        {"--heap", "15K", heap_message},         {"--heap", "0", heap_message},
        {"--heap", "-1", heap_message},          {"--heap", "1025M", heap_message},
        {"--heap", "1073741825", heap_message},  {"--heap", "99999999999999999999", heap_message},
        {"--heap", "4G", heap_message},          {"--heap", "4MB", heap_message},
        {"--heap", "04M", heap_message},         {"--heap", "M", heap_message},
        {"--heap", "", heap_message},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        const parsed p = parse({c.option, c.value});
        EXPECT_EQ(p.action, GUI_SDL_OPTIONS_BAD);
        EXPECT_EQ(p.message, std::string(c.message) + c.value + "\"");
    }
}

TEST(SdlSettings, a_heap_out_of_range_is_clamped_and_a_value_that_is_no_format_is_the_librarys_own) {
    gui_sdl_settings s;
    s.heap_bytes = 100;
    // A number that names no panel format, such as a caller could pass by a cast.
    s.format = static_cast<gui_panel_format>(9);
    gui_sdl_set_settings(s);
    EXPECT_EQ(gui_sdl_get_settings().heap_bytes, GUI_SDL_HEAP_MIN);
    EXPECT_EQ(gui_sdl_get_settings().format, GUI_PANEL_ARGB8888);
    // The largest 32-bit value has to come down to the maximum, as 100 had to come up to the
    // minimum.
    s.heap_bytes = 0xFFFFFFFFu;
    s.format = GUI_PANEL_RGB666;
    gui_sdl_set_settings(s);
    EXPECT_EQ(gui_sdl_get_settings().heap_bytes, GUI_SDL_HEAP_MAX);
    EXPECT_EQ(gui_sdl_get_settings().format, GUI_PANEL_RGB666);
    // The settings are global, and the next test starts by expecting the defaults.
    gui_sdl_set_settings(gui_sdl_settings{});
}

TEST(SdlSettings, are_the_plain_simulator_until_set_and_a_zoom_out_of_range_is_clamped) {
    // Read before anything is set here, so this holds only if earlier tests in the same process
    // put the defaults back.
    EXPECT_EQ(gui_sdl_get_settings().zoom, 1);
    EXPECT_FALSE(gui_sdl_get_settings().keys);
    EXPECT_EQ(gui_sdl_get_settings().screenshot_dir, nullptr);
    // The values go to zoom, keys and screenshot_dir in the order of their declaration, so a new
    // member placed before these would shift them.
    gui_sdl_set_settings({3, true, "/tmp"});
    EXPECT_EQ(gui_sdl_get_settings().zoom, 3);
    EXPECT_TRUE(gui_sdl_get_settings().keys);
    EXPECT_STREQ(gui_sdl_get_settings().screenshot_dir, "/tmp");
    // The setter clamps a bad zoom, where the command line refuses it: 0 becomes 1 and 9 becomes
    // the maximum.
    gui_sdl_set_settings({0, false, nullptr});
    EXPECT_EQ(gui_sdl_get_settings().zoom, 1);
    gui_sdl_set_settings({9, false, nullptr});
    EXPECT_EQ(gui_sdl_get_settings().zoom, GUI_SDL_ZOOM_MAX);
}

}  // namespace
