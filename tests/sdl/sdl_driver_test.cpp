// The simulator's display driver without a window: its control commands and its drawing
// callbacks on small layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>
#include <cstring>

#include "gui.h"
#include "gui_core.h"
#include "gui_lcd_sdl.h"

namespace {

// The tests drive the display driver through gui_lcd_driver_control and the callbacks that its
// INIT command stores in gui_core, then read back the pixels. The fixture resets gui_core and runs
// INIT before each of its tests; drawing callbacks work on its own small array, while flips land
// in gui_sdl_frame_buffer. Settings and the list of redraw outlines outlive a test, so a test that
// changes settings puts the defaults back at its end. A changed size, band height or heap needs
// another INIT, and the mailbox is created before a flip, because the confirmation is posted
// there.
constexpr uint32_t BG = 0xFF000000;
constexpr uint32_t INK = 0xFF123456;

// Gives each test a driver fresh from INIT and a layer of its own, separate from the layers the
// driver set up, so the drawing tests can check every pixel of a tiny buffer.
class SdlDriver : public testing::Test {
protected:
    void SetUp() override {
        gui_core = gui_core_obj{};
        // Starts at a value other than 0, so the check below proves that INIT wrote the 0 itself.
        uint8_t result = 0xAA;
        // A failed ASSERT here keeps the test body from running, so no test calls through
        // callbacks that were not filled in.
        ASSERT_EQ(gui_lcd_driver_control(&gui_core.lcd, GUI_LCD_CMD_INIT, &gui_core.lcd.driver, &result), 1);
        EXPECT_EQ(result, 0);
        d = &gui_core.lcd.driver;
        pixels.fill(BG);
        layer.data = pixels.data();
        layer.width = W;
        layer.height = H;
    }
    // Rows lie W apart without padding, so (3, 2) is index 2 * 8 + 3 = 19. The coordinates are not
    // checked against the layer.
    uint32_t& at(int x, int y) { return pixels[y * W + x]; }
    // Pixels that are not BG, as "x,y" pairs, row by row.
    std::string inked() {
        // Each pair is followed by a space, the last one too, so expected strings end in a space
        // and an untouched layer gives an empty string.
        std::string s;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                if (at(x, y) != BG) s += std::to_string(x) + "," + std::to_string(y) + " ";
        return s;
    }

    // Width and height differ, so code that swaps the axes or steps by the wrong row length puts
    // its pixels somewhere else.
    static constexpr int W = 8, H = 6;
    std::array<uint32_t, W * H> pixels{};
    gui_layer layer{};
    // Points into the global gui_core, so running INIT again refreshes the callbacks behind it and
    // the pointer stays valid.
    gui_lcd_driver* d = nullptr;
};

TEST_F(SdlDriver, init_describes_two_800x480_layers_on_one_buffer_and_assigns_the_4_mib_heap) {
    const gui_lcd& lcd = gui_core.lcd;
    EXPECT_EQ(lcd.width, 800);
    EXPECT_EQ(lcd.height, 480);
    EXPECT_EQ(lcd.pixel_size, 4);
    ASSERT_EQ(lcd.layer_count, 2u);
    EXPECT_EQ(lcd.layers[0].num, 0);
    EXPECT_EQ(lcd.layers[1].num, 1);
    EXPECT_NE(lcd.layers[0].data, nullptr);
    // Both layers share one address, so a flip between them does not change where the pixels are.
    EXPECT_EQ(lcd.layers[0].data, lcd.layers[1].data);
    // The free count is the heap less two pointers: with 8-byte pointers, 4194304 - 16 = 4194288.
    EXPECT_EQ(gui_mem_get_free(), 4194304u - 2 * sizeof(void*));
}

TEST_F(SdlDriver, init_fills_the_required_callbacks_and_the_images_and_leaves_the_blends_null) {
    EXPECT_NE(d->init, nullptr);
    EXPECT_NE(d->is_ready, nullptr);
    EXPECT_EQ(d->is_ready(&gui_core.lcd), 1);
    // The callbacks have different signatures; the casts to a plain pointer let one loop check
    // them all.
    for (const void* cb : {(const void*)d->set_pixel, (const void*)d->get_pixel, (const void*)d->fill,
                           (const void*)d->copy, (const void*)d->draw_hline, (const void*)d->draw_vline,
                           (const void*)d->fill_rect, (const void*)d->draw_image16, (const void*)d->draw_image24,
                           (const void*)d->draw_image32})
        EXPECT_NE(cb, nullptr);
    for (const void* cb : {(const void*)d->blend, (const void*)d->draw_char_alpha})
        EXPECT_EQ(cb, nullptr);
}

TEST_F(SdlDriver, an_unknown_command_returns_0_and_changes_nothing) {
    // The state is copied before the call. Layer 0 gets its own copy, so its check does not depend
    // on how gui_lcd stores its layers.
    const gui_lcd before = gui_core.lcd;
    const gui_layer layer0 = gui_core.lcd.layers[0];
    uint8_t result = 0xAA;
    EXPECT_EQ(gui_lcd_driver_control(&gui_core.lcd, 7, &gui_core.lcd.layers[0], &result), 0);
    // The marker has to survive: a 0 here would look the same as the result of a command that was
    // carried out.
    EXPECT_EQ(result, 0xAA);
    const gui_lcd& now = gui_core.lcd;
    EXPECT_EQ(now.width, before.width);
    EXPECT_EQ(now.layer_count, before.layer_count);
    EXPECT_EQ(now.flags, before.flags);
    EXPECT_EQ(now.layers[0].pending, layer0.pending);
    // Compares the whole driver struct byte by byte, so a change to any one callback shows.
    EXPECT_EQ(memcmp(&before.driver, &now.driver, sizeof before.driver), 0);
}

TEST_F(SdlDriver, set_active_layer_confirms_the_flip_before_it_returns) {
    ASSERT_EQ(gui_sys_init(), 1);
    // The mailbox has to exist before the flip, as the driver posts its confirmation to it during
    // the command.
    ASSERT_TRUE(gui_sys_mbox_create(&gui_core.mbox, GUI_CORE_MBOX_CAPACITY));
    gui_layer& shown = gui_core.lcd.layers[1];
    // Sets by hand both marks of a flip in progress, one on the layer and one on the display; the
    // driver must clear both before it returns.
    shown.pending = 1;
    gui_core.lcd.flags |= GUI_LCD_FLAG_FLIP_PENDING;
    uint8_t result = 0xAA;
    EXPECT_EQ(gui_lcd_driver_control(&gui_core.lcd, GUI_LCD_CMD_SET_ACTIVE_LAYER, &shown, &result), 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shown.pending, 0);
    EXPECT_EQ(gui_core.lcd.flags & GUI_LCD_FLAG_FLIP_PENDING, 0u);
    // Starts non-null, so the null seen afterwards is the message taken from the mailbox and not
    // the initial value.
    void* msg = &result;
    EXPECT_EQ(gui_sys_mbox_get_now(&gui_core.mbox, &msg), 1) << "the confirmation wakes gui_thread";
    EXPECT_EQ(msg, nullptr);
    gui_sys_mbox_delete(&gui_core.mbox);
}

// A 3 x 2 band at (10, 20) with these pixels, rows packed, as the core hands it over.
void hand_over_band(gui_lcd& lcd, const std::array<uint32_t, 6>& pixels) {
    // Needs an INIT with band_rows set and a created mailbox. The pixels, the box and the pending
    // marks are all in place before the command, since the driver handles the flip within that
    // call.
    gui_layer& band = lcd.layers[0];
    band.x_offset = band.x1 = 10;
    band.y_offset = band.y1 = 20;
    band.width = 3;
    band.height = 2;
    // The right and bottom edges are exclusive: 10 + 3 = 13 and 20 + 2 = 22.
    band.x2 = 13;
    band.y2 = 22;
    // The second row starts at index 3, right after the first, and not a display width further on.
    std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(band.data));
    band.pending = 1;
    lcd.flags |= GUI_LCD_FLAG_FLIP_PENDING;
    EXPECT_EQ(gui_lcd_driver_control(&lcd, GUI_LCD_CMD_SET_ACTIVE_LAYER, &band, nullptr), 1);
}

TEST_F(SdlDriver, with_band_rows_init_describes_one_band_buffer_and_each_band_reaches_the_frame_buffer) {
    gui_sdl_settings settings;
    settings.width = 320;
    settings.height = 240;
    settings.band_rows = 24;
    gui_sdl_set_settings(settings);
    // SetUp already ran INIT with the earlier settings; this second one applies the band size.
    ASSERT_EQ(gui_lcd_driver_control(&gui_core.lcd, GUI_LCD_CMD_INIT, &gui_core.lcd.driver, nullptr), 1);
    gui_lcd& lcd = gui_core.lcd;
    EXPECT_EQ(lcd.width, 320);
    EXPECT_EQ(lcd.height, 240);
    EXPECT_EQ(lcd.mode, GUI_LCD_MODE_BANDS);
    ASSERT_EQ(lcd.layer_count, 1u);
    EXPECT_EQ(lcd.layers[0].width, 320);
    EXPECT_EQ(lcd.layers[0].height, 24);

    ASSERT_EQ(gui_sys_init(), 1);
    ASSERT_TRUE(gui_sys_mbox_create(&gui_core.mbox, GUI_CORE_MBOX_CAPACITY));
    std::array<uint32_t, 6> pixels;
    // Six different values, so a pixel that lands in the wrong row or column is noticed.
    for (uint32_t i = 0; i < 6; i++) pixels[i] = 0xFF000000u + i;
    hand_over_band(lcd, pixels);
    EXPECT_EQ(lcd.layers[0].pending, 0) << "confirmed at once";
    // The packed band is spread over rows 320 apart: its last pixel, index 5, belongs at (12, 21),
    // which is 21 * 320 + 12 = 6732.
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            EXPECT_EQ(gui_sdl_frame_buffer[(20 + y) * 320 + 10 + x], 0xFF000000u + static_cast<uint32_t>(y * 3 + x));
    EXPECT_EQ(gui_sdl_frame_buffer[20 * 320 + 13], 0u) << "nothing beside the band";
    gui_sys_mbox_delete(&gui_core.mbox);
    // SetUp resets gui_core but not the settings; without this the next test would start with a
    // 320 x 240 display in bands.
    gui_sdl_set_settings(gui_sdl_settings{});
}

// ---- The panel's colours and the redraw outlines -------------------------------------------------

// A 3 x 2 band at (10, 20) on a 320 x 240 display, every pixel 0xFF12B4E7, as the core hands it over.
void hand_over_band(gui_lcd& lcd) {
    std::array<uint32_t, 6> pixels;
    pixels.fill(0xFF12B4E7u);
    hand_over_band(lcd, pixels);
}

// 0xFF12B4E7 as each panel shows it, worked out by hand: 5, 6 and 5 bits repeat their top bits,
// 6-bit channels theirs.
struct shown_case {
    gui_panel_format format;
    uint32_t shown;
};
// Worked for RGB565: red 0x12 keeps 00010 and widens to 0x10, green 0xB4 keeps 101101 and widens
// to 0xB6, blue 0xE7 keeps 11100 and widens to 0xE7. Swapping the two bytes changes only their
// order in the panel's memory, so both 565 formats show the same colour.
const shown_case shown_cases[] = {
    {GUI_PANEL_ARGB8888, 0xFF12B4E7}, {GUI_PANEL_RGB565, 0xFF10B6E7}, {GUI_PANEL_RGB565_SWAPPED, 0xFF10B6E7},
    {GUI_PANEL_RGB888, 0xFF12B4E7},   {GUI_PANEL_RGB666, 0xFF10B6E7},
};

TEST_F(SdlDriver, with_a_format_each_band_reaches_the_frame_buffer_in_the_panels_colours) {
    ASSERT_EQ(gui_sys_init(), 1);
    ASSERT_TRUE(gui_sys_mbox_create(&gui_core.mbox, GUI_CORE_MBOX_CAPACITY));
    for (const shown_case& c : shown_cases) {
        SCOPED_TRACE(c.format);
        gui_sdl_settings settings;
        settings.width = 320;
        settings.height = 240;
        settings.band_rows = 24;
        settings.format = c.format;
        gui_sdl_set_settings(settings);
        ASSERT_EQ(gui_lcd_driver_control(&gui_core.lcd, GUI_LCD_CMD_INIT, &gui_core.lcd.driver, nullptr), 1);
        // Clears what the previous format left, so that old pixels cannot pass for this round's.
        memset(gui_sdl_frame_buffer, 0, 320 * 240 * 4);
        hand_over_band(gui_core.lcd);
        for (int y = 20; y < 22; y++)
            for (int x = 10; x < 13; x++) EXPECT_EQ(gui_sdl_frame_buffer[y * 320 + x], c.shown) << x << "," << y;
        EXPECT_EQ(gui_sdl_frame_buffer[20 * 320 + 13], 0u) << "nothing beside the band";
        // The conversion happens on the way to the frame buffer, not in the band buffer itself.
        EXPECT_EQ(static_cast<uint32_t*>(gui_core.lcd.layers[0].data)[0], 0xFF12B4E7u) << "the band is left as drawn";
        // Holds the whole display, one 32-bit pixel each, as gui_sdl_copy_shown takes no size.
        std::vector<uint32_t> shown(320 * 240);
        gui_sdl_copy_shown(shown.data());
        EXPECT_EQ(shown[20 * 320 + 10], c.shown) << "the window shows the panel as it is";
    }
    gui_sys_mbox_delete(&gui_core.mbox);
    gui_sdl_set_settings(gui_sdl_settings{});
}

TEST_F(SdlDriver, with_full_frames_and_a_format_the_window_shows_the_panels_colours_and_the_layers_stay_as_drawn) {
    ASSERT_EQ(gui_sys_init(), 1);
    for (const shown_case& c : shown_cases) {
        SCOPED_TRACE(c.format);
        // Only the format changes, and no INIT follows: gui_sdl_copy_shown has to pick it up from
        // the settings.
        gui_sdl_settings settings;
        settings.format = c.format;
        gui_sdl_set_settings(settings);
        // Every pixel different, so that a pixel converted in the wrong place shows.
        for (uint32_t i = 0; i < 800 * 480; i++) gui_sdl_frame_buffer[i] = 0xFF000000u | (i * 2654435761u >> 8);
        // Placed after the fill, which would overwrite them. The first and last pixels carry the
        // colour worked out by hand, so both ends of the converted range are checked against fixed
        // values.
        gui_sdl_frame_buffer[0] = gui_sdl_frame_buffer[800 * 480 - 1] = 0xFF12B4E7u;
        std::vector<uint32_t> shown(800 * 480);
        gui_sdl_copy_shown(shown.data());
        EXPECT_EQ(shown[0], c.shown);
        EXPECT_EQ(shown[800 * 480 - 1], c.shown);
        // Mismatches are counted and checked once, as an EXPECT on each of the 384000 pixels could
        // flood the output.
        uint32_t wrong = 0;
        for (uint32_t i = 0; i < 800 * 480; i++) {
            uint8_t panel[4];
            // Sends one pixel at a time to the panel's format and back, as a reference for the
            // copy of the whole frame. Four bytes hold a pixel of the widest format.
            gui_panel_convert(c.format, panel, &gui_sdl_frame_buffer[i], 1);
            wrong += shown[i] != gui_panel_widen(c.format, panel);
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(gui_sdl_frame_buffer[0], 0xFF12B4E7u) << "the library's layers are not touched";
        // Pixel 1 still has its fill value, 0xFF9E3779, which a conversion in place to one of the
        // narrower formats would have altered.
        EXPECT_EQ(gui_sdl_frame_buffer[1], 0xFF000000u | (2654435761u >> 8));
    }
    gui_sdl_set_settings(gui_sdl_settings{});
}

TEST_F(SdlDriver, with_show_redraw_each_flushed_rectangle_is_outlined_for_a_moment) {
    ASSERT_EQ(gui_sys_init(), 1);
    ASSERT_TRUE(gui_sys_mbox_create(&gui_core.mbox, GUI_CORE_MBOX_CAPACITY));
    gui_sdl_settings settings;
    settings.width = 320;
    settings.height = 240;
    settings.band_rows = 24;
    gui_sdl_set_settings(settings);
    ASSERT_EQ(gui_lcd_driver_control(&gui_core.lcd, GUI_LCD_CMD_INIT, &gui_core.lcd.driver, nullptr), 1);
    hand_over_band(gui_core.lcd);
    // The return value tells whether the set of outlines changed. This flip came before
    // show_redraw was on, so there is nothing to pick up.
    EXPECT_FALSE(gui_sdl_redraw_update(1000)) << "nothing noted without the setting";

    settings.show_redraw = true;
    gui_sdl_set_settings(settings);
    hand_over_band(gui_core.lcd);
    EXPECT_EQ(gui_sdl_frame_buffer[20 * 320 + 10], 0xFF12B4E7u) << "the outline is not drawn into the panel";
    // The flip only notes the rectangle; this call turns the note into an outline and sets its end
    // from the time passed in.
    ASSERT_TRUE(gui_sdl_redraw_update(1000));
    size_t count = 0;
    const gui_sdl_outline* o = gui_sdl_redraw_outlines(&count);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(o[0].x1, 10);
    EXPECT_EQ(o[0].y1, 20);
    EXPECT_EQ(o[0].x2, 13);
    EXPECT_EQ(o[0].y2, 22);
    EXPECT_EQ(o[0].until_ms, 1000 + GUI_SDL_REDRAW_SHOW_MS);
    // One millisecond before the end the outline stays, and false says that nothing changed.
    EXPECT_FALSE(gui_sdl_redraw_update(1000 + GUI_SDL_REDRAW_SHOW_MS - 1)) << "still shown";
    gui_sdl_redraw_outlines(&count);
    EXPECT_EQ(count, 1u);

    // A flip beyond the display is outlined within it; an empty one not at all.
    gui_layer& band = gui_core.lcd.layers[0];
    // The outline follows these edges and not the band's width and height, which are still 3 and
    // 2. Clipped to 320 x 240, the box becomes 0..320 by 230..240.
    band.x1 = -5, band.y1 = 230, band.x2 = 400, band.y2 = 260;
    gui_lcd_driver_control(&gui_core.lcd, GUI_LCD_CMD_SET_ACTIVE_LAYER, &band, nullptr);
    // Equal left and right edges make the box empty, so this flip must add nothing to the count
    // below.
    band.x1 = band.x2 = 50;
    gui_lcd_driver_control(&gui_core.lcd, GUI_LCD_CMD_SET_ACTIVE_LAYER, &band, nullptr);
    // An outline ends exactly at its until_ms. The same call drops the first one and takes in the
    // clipped one, which leaves a count of 1.
    ASSERT_TRUE(gui_sdl_redraw_update(1000 + GUI_SDL_REDRAW_SHOW_MS)) << "the first one's time is up";
    o = gui_sdl_redraw_outlines(&count);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(o[0].x1, 0);
    EXPECT_EQ(o[0].y1, 230);
    EXPECT_EQ(o[0].x2, 320);
    EXPECT_EQ(o[0].y2, 240);
    // Removing the last outline also counts as a change, and it leaves the list empty for the
    // tests that follow.
    EXPECT_TRUE(gui_sdl_redraw_update(1000 + 2 * GUI_SDL_REDRAW_SHOW_MS));
    gui_sdl_redraw_outlines(&count);
    EXPECT_EQ(count, 0u);
    gui_sys_mbox_delete(&gui_core.mbox);
    gui_sdl_set_settings(gui_sdl_settings{});
}

TEST(SdlRedraw, more_rectangles_than_the_list_holds_join_the_last_ones_box_and_the_clock_may_wrap) {
    // Notes 1030 rectangles of one pixel, 100 to a row. Numbers 1023 to 1029 lie at x 23 to 29 in
    // row 10, so the shared last box spans 23..30 by 10..11.
    for (int i = 0; i < 1030; i++) gui_sdl_redraw_note(i % 100, i / 100, i % 100 + 1, i / 100 + 1);
    ASSERT_TRUE(gui_sdl_redraw_update(0xFFFFFF00u));  // 256 ms before the clock wraps
    size_t count = 0;
    const gui_sdl_outline* o = gui_sdl_redraw_outlines(&count);
    ASSERT_EQ(count, 1024u);
    EXPECT_EQ(o[0].x1, 0);
    EXPECT_EQ(o[1022].x1, 22);
    EXPECT_EQ(o[1023].x1, 23) << "the 1024th and those after it, in one box";
    EXPECT_EQ(o[1023].y1, 10);
    EXPECT_EQ(o[1023].x2, 30);
    EXPECT_EQ(o[1023].y2, 11);
    // This is 256 + 20 = 276 ms after the first update, though the number is far smaller; the age
    // has to be worked out in wrapping arithmetic.
    EXPECT_FALSE(gui_sdl_redraw_update(20)) << "after the wrap, before their end";
    // The sum wraps as well and lands exactly on the end time.
    EXPECT_TRUE(gui_sdl_redraw_update(0xFFFFFF00u + GUI_SDL_REDRAW_SHOW_MS));
    gui_sdl_redraw_outlines(&count);
    EXPECT_EQ(count, 0u);
}

TEST(SdlHeap, the_library_gets_a_heap_of_the_size_chosen) {
    // There is no fixture here, so the test resets gui_core itself. The size is set before INIT,
    // the step that assigns the heap.
    gui_core = gui_core_obj{};
    gui_sdl_settings settings;
    settings.heap_bytes = 196608;
    gui_sdl_set_settings(settings);
    ASSERT_EQ(gui_lcd_driver_control(&gui_core.lcd, GUI_LCD_CMD_INIT, &gui_core.lcd.driver, nullptr), 1);
    EXPECT_EQ(gui_mem_get_free(), 196608u - 2 * sizeof(void*));
    gui_sdl_set_settings(gui_sdl_settings{});
}

TEST_F(SdlDriver, pixels_are_addressed_row_by_row_width_apart) {
    d->set_pixel(&gui_core.lcd, &layer, 3, 2, INK);
    EXPECT_EQ(at(3, 2), INK);
    EXPECT_EQ(d->get_pixel(&gui_core.lcd, &layer, 3, 2), INK);
    EXPECT_EQ(inked(), "3,2 ");
}

TEST_F(SdlDriver, fill_writes_width_pixels_per_row_skipping_offline_pixels_between_rows) {
    // After 3 pixels the next W - 3 = 5 are skipped, which leads to the same column one row down:
    // index 9, then 17.
    d->fill(&gui_core.lcd, &layer, &at(1, 1), 3, 2, W - 3, INK);
    EXPECT_EQ(inked(), "1,1 2,1 3,1 1,2 2,2 3,2 ");
}

TEST_F(SdlDriver, copy_moves_blocks_between_buffers_of_different_row_lengths) {
    std::array<uint32_t, 3 * 2> src = {1, 2, 3, 4, 5, 6};  // 3 wide, copy its right two columns
    // The target skips 6 pixels after each row and the source skips 1, so the second row reads
    // from src[4] and writes at (4, 4).
    d->copy(&gui_core.lcd, &layer, &at(4, 3), &src[1], 2, 2, W - 2, 1);
    EXPECT_EQ(at(4, 3), 2u);
    EXPECT_EQ(at(5, 3), 3u);
    EXPECT_EQ(at(4, 4), 5u);
    EXPECT_EQ(at(5, 4), 6u);
    EXPECT_EQ(inked(), "4,3 5,3 4,4 5,4 ");
}

TEST_F(SdlDriver, copy_of_a_block_onto_itself_leaves_it_unchanged) {
    // Each pixel gets its own value, so a shift by even one position would break the comparison.
    for (int i = 0; i < W * H; i++) pixels[i] = 0xFF000000u | uint32_t(i);
    const auto before = pixels;
    d->copy(&gui_core.lcd, &layer, pixels.data(), pixels.data(), W, H, 0, 0);
    EXPECT_EQ(pixels, before);
}

TEST_F(SdlDriver, lines_and_rectangles_draw_where_asked_and_nothing_for_empty_sizes) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing. They pass a null
        // display, so these callbacks have to work from the layer and their arguments alone.
        void (*draw)(gui_lcd_driver*, gui_layer*);
        const char* expected;
    };
    const Case cases[] = {
        {"hline", [](gui_lcd_driver* d, gui_layer* l) { d->draw_hline(nullptr, l, 2, 1, 3, INK); }, "2,1 3,1 4,1 "},
        {"vline", [](gui_lcd_driver* d, gui_layer* l) { d->draw_vline(nullptr, l, 6, 2, 3, INK); }, "6,2 6,3 6,4 "},
        {"rect", [](gui_lcd_driver* d, gui_layer* l) { d->fill_rect(nullptr, l, 0, 4, 2, 2, INK); }, "0,4 1,4 0,5 1,5 "},
        {"hline 0", [](gui_lcd_driver* d, gui_layer* l) { d->draw_hline(nullptr, l, 2, 1, 0, INK); }, ""},
        {"hline -2", [](gui_lcd_driver* d, gui_layer* l) { d->draw_hline(nullptr, l, 2, 1, -2, INK); }, ""},
        {"vline -1", [](gui_lcd_driver* d, gui_layer* l) { d->draw_vline(nullptr, l, 2, 1, -1, INK); }, ""},
        {"rect width 0", [](gui_lcd_driver* d, gui_layer* l) { d->fill_rect(nullptr, l, 1, 1, 0, 3, INK); }, ""},
        {"rect height -1", [](gui_lcd_driver* d, gui_layer* l) { d->fill_rect(nullptr, l, 1, 1, 3, -1, INK); }, ""},
        {"fill height 0", [](gui_lcd_driver* d, gui_layer* l) { d->fill(nullptr, l, l->data, 3, 0, 0, INK); }, ""},
        {"fill width 0", [](gui_lcd_driver* d, gui_layer* l) { d->fill(nullptr, l, l->data, 0, 3, W, INK); }, ""},
        {"copy width 0", [](gui_lcd_driver* d, gui_layer* l) { d->copy(nullptr, l, l->data, &INK, 0, 2, W, 0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one buffer; without this, pixels of an earlier case would show up in a
        // later one.
        pixels.fill(BG);
        c.draw(d, &layer);
        EXPECT_EQ(inked(), c.expected);
    }
}

}  // namespace
