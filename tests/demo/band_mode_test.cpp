// Band mode draws exactly what full-frame mode shows. The same scripted session (every page of
// the demonstration, an opened dropdown, the keyboard typing, a translucent window with
// anti-aliased text moved over the pages, timers) runs once in full-frame mode in a child process
// and once in band mode here, and the panel's picture is compared after every step, for band
// heights from one row to the whole screen, one and two buffers, immediate and deferred flushes,
// at 800 x 480 and 320 x 240. A panel of another pixel format shows the full-frame picture
// converted into that format (and widened back to be compared).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "child_process.h"
#include "demo.h"
#include "display_settle.h"
#include "gui_core.h"
#include "gui_fonts.h"
#include "gui_keyboard.h"
#include "gui_widget_internal.h"
#include "harness_sys.h"

namespace {

struct band_setup {
    const char* name;
    gui_dim width, height;
    uint16_t rows;     // band height of the buffers; the whole screen when it equals height
    uint8_t buffers;   // 1 or 2
    uint8_t deferred;  // flushes confirmed only before the next pass, as a DMA would
    uint32_t optional; // GUI_HEADLESS_OPT_*: the driver's blend and glyph callbacks
    uint8_t format = GUI_HEADLESS_PANEL_ARGB8888;  // of the band-mode panel
};

const band_setup setups[] = {
    {"wide_1_row_1_buffer", 800, 480, 1, 1, 0, 0},
    {"wide_1_row_2_buffers", 800, 480, 1, 2, 1, 0},
    {"wide_7_rows_1_buffer", 800, 480, 7, 1, 0, 0},
    {"wide_7_rows_2_buffers", 800, 480, 7, 2, 0, GUI_HEADLESS_OPT_ALL},
    {"wide_24_rows_1_buffer", 800, 480, 24, 1, 1, 0},
    {"wide_24_rows_2_buffers", 800, 480, 24, 2, 0, 0},
    {"wide_48_rows_1_buffer", 800, 480, 48, 1, 0, GUI_HEADLESS_OPT_ALL},
    {"wide_48_rows_2_buffers", 800, 480, 48, 2, 1, 0},
    {"wide_whole_screen_1_buffer", 800, 480, 480, 1, 0, 0},
    {"wide_whole_screen_2_buffers", 800, 480, 480, 2, 1, GUI_HEADLESS_OPT_ALL},
    {"small_1_row_1_buffer", 320, 240, 1, 1, 1, 0},
    {"small_1_row_2_buffers", 320, 240, 1, 2, 0, 0},
    {"small_7_rows_1_buffer", 320, 240, 7, 1, 0, GUI_HEADLESS_OPT_ALL},
    {"small_7_rows_2_buffers", 320, 240, 7, 2, 1, 0},
    {"small_24_rows_1_buffer", 320, 240, 24, 1, 0, 0},
    {"small_24_rows_2_buffers", 320, 240, 24, 2, 1, GUI_HEADLESS_OPT_ALL},
    {"small_48_rows_1_buffer", 320, 240, 48, 1, 1, 0},
    {"small_48_rows_2_buffers", 320, 240, 48, 2, 0, 0},
    {"small_whole_screen_1_buffer", 320, 240, 240, 1, 0, 0},
    {"small_whole_screen_2_buffers", 320, 240, 240, 2, 1, 0},
    {"small_24_rows_1_buffer_rgb565", 320, 240, 24, 1, 0, 0, GUI_HEADLESS_PANEL_RGB565},
    {"small_7_rows_2_buffers_rgb565_swapped", 320, 240, 7, 2, 1, 0, GUI_HEADLESS_PANEL_RGB565_SWAPPED},
    {"small_1_row_1_buffer_rgb666", 320, 240, 1, 1, 1, GUI_HEADLESS_OPT_ALL, GUI_HEADLESS_PANEL_RGB666},
    {"wide_24_rows_1_buffer_rgb565", 800, 480, 24, 1, 0, GUI_HEADLESS_OPT_ALL, GUI_HEADLESS_PANEL_RGB565},
    {"wide_48_rows_2_buffers_rgb888", 800, 480, 48, 2, 1, 0, GUI_HEADLESS_PANEL_RGB888},
};

// What a panel of the format shows for a pixel of the full-frame picture.
gui_color as_panel_shows(uint8_t format, gui_color c) {
    const auto f = static_cast<gui_panel_format>(format);
    uint8_t panel_pixel[4];
    gui_panel_convert(f, panel_pixel, &c, 1);
    return gui_panel_widen(f, panel_pixel);
}

void PrintTo(const band_setup& s, std::ostream* os) { *os << s.name; }

constexpr int STEPS_MAX = 32;

// The pictures of one run, in a shared block: a header with the step names, then one picture a step.
struct session_record {
    struct header {
        int steps;
        char failure[160];
        char names[STEPS_MAX][48];
    };
    uint8_t* block;
    gui_dim width, height;

    header& head() const { return *reinterpret_cast<header*>(block); }
    uint32_t* picture(int step) const {
        return reinterpret_cast<uint32_t*>(block + sizeof(header)) + static_cast<size_t>(step) * width * height;
    }
    static size_t bytes(gui_dim w, gui_dim h) { return sizeof(header) + size_t{STEPS_MAX} * w * h * 4; }
};

// The scripted session, on the library's public calls only, so that it runs the same in both
// processes. Returns null, or what went wrong.
class session {
public:
    explicit session(session_record rec) : rec_(rec) {}

    const char* run() {
        if (demo_build_shell() != 1) return "the shell was not built";
        if (const char* f = step("menu")) return f;
        for (int row = 0; row < DEMO_MENU_ROWS; row++) {
            if (demo_open_page(&demo_menu[row].page, 1) != 1) return "a page did not open";
            if (const char* f = step(demo_menu[row].title)) return f;
        }

        gui_widget_obj* page = open(DROPDOWN_ROW);
        gui_widget_obj* dropdown = page != nullptr ? first_child(page) : nullptr;
        if (dropdown == nullptr) return "no dropdown";
        tap_on(dropdown);
        if (const char* f = step("dropdown opened")) return f;

        page = open(EDIT_TEXT_ROW);
        gui_widget_obj* field = page != nullptr ? first_child(page) : nullptr;
        if (field == nullptr) return "no edit text";
        tap_on(field);
        if (const char* f = step("keyboard shown")) return f;
        for (const char* label : {"h", "i"}) {
            gui_widget_obj* k = key(label);
            if (k == nullptr) return "no key to type with";
            tap_on(k);
        }
        if (const char* f = step("keyboard typed")) return f;
        if (key("Hide") == nullptr) return "no Hide key";
        tap_on(key("Hide"));
        if (const char* f = step("keyboard hidden")) return f;

        const gui_dim w = rec_.width, h = rec_.height;
        gui_widget_obj* glass = gui_window_create(0x5000, w / 8, h / 6, w / 2, h / 2, gui_desktop_get(), nullptr, 0);
        if (glass == nullptr) return "no translucent window";
        gui_widget_set_text(glass, "Glass");
        gui_widget_set_alpha(glass, 150);
        gui_widget_obj* label = gui_button_create(0x5001, 4, 4, w / 3, 40, glass, nullptr, 0);
        if (label == nullptr) return "no button on it";
        gui_widget_set_font(label, &gui_font_arial_narrow_italic_22_aa);
        gui_widget_set_text(label, "Anti-aliased");
        if (const char* f = step("translucent window")) return f;
        gui_widget_set_position(glass, w / 4, h / 3);
        if (const char* f = step("translucent window moved")) return f;
        for (int t = 0; t < 60; t++) {
            harness_clock_advance(10);
            if (!settle_display()) return "the display did not settle while timers ran";
        }
        if (const char* f = step("timers run")) return f;
        gui_widget_remove(&glass);
        return step("translucent window removed");
    }

private:
    static constexpr int EDIT_TEXT_ROW = 2, DROPDOWN_ROW = 12;

    // Settles the display and records what the panel shows.
    const char* step(const char* name) {
        if (!settle_display()) return "the display did not settle";
        session_record::header& hd = rec_.head();
        if (hd.steps == STEPS_MAX) return "too many steps";
        strncpy(hd.names[hd.steps], name, sizeof hd.names[0] - 1);
        uint32_t* p = rec_.picture(hd.steps);
        for (gui_dim y = 0; y < rec_.height; y++)
            for (gui_dim x = 0; x < rec_.width; x++) *p++ = gui_headless_panel_pixel(x, y);
        hd.steps++;
        return nullptr;
    }
    gui_widget_obj* open(int row) {
        if (demo_open_page(&demo_menu[row].page, 1) != 1 || !settle_display()) return nullptr;
        for (auto* w : gui_list_items<gui_widget_obj>(&gui_desktop_get()->children)) {
            if (w->id == demo_menu[row].window_id && !(w->flags & GUI_WF_REMOVE_PENDING)) return w;
        }
        return nullptr;
    }
    static gui_widget_obj* first_child(gui_widget_obj* parent) {
        return reinterpret_cast<gui_widget_obj*>(parent->children.first);
    }
    static gui_widget_obj* key(const char* label) {
        gui_widget_obj* letters = gui_widget_find_by_id(GUI_KEYBOARD_PAGE_LETTERS);
        if (letters == nullptr) return nullptr;
        for (auto* k : gui_list_items<gui_widget_obj>(&letters->children)) {
            const char* t = gui_widget_get_text(k);
            if (t != nullptr && strcmp(t, label) == 0) return k;
        }
        return nullptr;
    }
    static void touch(uint8_t count, gui_dim x, gui_dim y) {
        gui_touch_data ts{};
        ts.count = count;
        ts.x[0] = x;
        ts.y[0] = y;
        ts.status = count;
        gui_input_touch_add(&ts);
        settle_display();
    }
    static void tap_on(const gui_widget_obj* w) {
        const gui_dim x = static_cast<gui_dim>(w->abs_x + w->abs_width / 2);
        const gui_dim y = static_cast<gui_dim>(w->abs_y + w->abs_height / 2);
        touch(1, x, y);
        touch(0, x, y);
    }

    session_record rec_;
};

void configure(const band_setup& s, bool bands) {
    gui_headless_reset_settings();
    gui_headless.width = s.width;
    gui_headless.height = s.height;
    gui_headless.optional = s.optional;
    gui_headless.defer_confirm = s.deferred;
    if (bands) {
        gui_headless.band_rows = s.rows;
        gui_headless.band_layers = s.buffers;
        gui_headless.panel_format = s.format;
    }
}

class band_mode_pictures : public ::testing::TestWithParam<band_setup> {};

TEST_P(band_mode_pictures, panel_shows_the_full_frame_picture_after_every_step) {
    const band_setup& s = GetParam();
    shared_block full_frame_block(session_record::bytes(s.width, s.height));
    const session_record full_frame{full_frame_block.data(), s.width, s.height};
    ASSERT_TRUE(run_in_child(full_frame_block, [&](uint8_t*) {
        configure(s, false);
        if (gui_init() != 0) return 1;
        const char* f = session(full_frame).run();
        if (f != nullptr) strncpy(full_frame.head().failure, f, sizeof full_frame.head().failure - 1);
        return f == nullptr ? 0 : 1;
    })) << "full-frame run: " << full_frame.head().failure;

    shared_block band_block(session_record::bytes(s.width, s.height));
    const session_record band{band_block.data(), s.width, s.height};
    configure(s, true);
    ASSERT_EQ(gui_init(), 0);
    ASSERT_EQ(gui_core.lcd.mode, GUI_LCD_MODE_BANDS);
    const char* failure = session(band).run();
    ASSERT_EQ(failure, nullptr) << failure;
    EXPECT_EQ(gui_headless_count.flush_mismatches, 0u) << "a buffer was written while the driver owned it";

    ASSERT_EQ(band.head().steps, full_frame.head().steps);
    for (int step = 0; step < band.head().steps; step++) {
        const uint32_t* want = full_frame.picture(step);
        const uint32_t* got = band.picture(step);
        uint32_t differing = 0;
        int first = -1;
        for (int i = 0; i < s.width * s.height; i++) {
            if (as_panel_shows(s.format, want[i]) != got[i]) {
                differing++;
                if (first < 0) first = i;
            }
        }
        EXPECT_EQ(differing, 0u) << "after \"" << band.head().names[step] << "\": first at (" << first % s.width
                                 << ", " << first / s.width << ") " << std::hex << got[std::max(first, 0)]
                                 << " instead of " << as_panel_shows(s.format, want[std::max(first, 0)]);
    }
}

INSTANTIATE_TEST_SUITE_P(setups, band_mode_pictures, ::testing::ValuesIn(setups),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
