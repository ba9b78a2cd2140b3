// No string, font, box or clip makes the renderer read or write outside its buffers: seeded
// random bytes and extreme boxes go through gui_draw_text with a driver that checks every access
// against a small layer with screen offsets, framed by canaries. Run under AddressSanitizer too.
#include <random>

#include "bounds_checking_driver.h"
#include "gui_core.h"
#include "text_fixture.h"

namespace {

// The layer covers screen columns 300 to 363 and rows 200 to 247. Screen coordinates used without
// subtracting the offset would land far outside its 64 x 48 pixels.
constexpr int W = 64, H = 48, OX = 300, OY = 200, GUARD = 256;

class text_fuzz_test : public text_test {
protected:
    // The order matters: the alpha option must be set before the install that takes it up, the
    // checking driver goes on top of the installed one, its alpha operation is saved only then,
    // and the small layer becomes the drawing target last.
    void SetUp() override {
        text_test::SetUp();
        gui_headless.optional = GUI_HEADLESS_OPT_CHAR_ALPHA;
        install_driver();
        bounds_checking_driver_install();
        checked_char_alpha = gui_core.lcd.driver.draw_char_alpha;
        gui_core.lcd.drawing_layer = &band.layer;
    }

    // A null operation sends glyphs down the software path; the saved pointer brings the checked
    // one back.
    void use_alpha(bool on) { gui_core.lcd.driver.draw_char_alpha = on ? checked_char_alpha : nullptr; }

    // The inherited layer pointer still refers to the headless display, so at(), ink() and frame()
    // do not see this one; read it through band.pixels().
    guarded_layer band{W, H, OX, OY, GUARD};
    decltype(gui_lcd_driver::draw_char_alpha) checked_char_alpha = nullptr;
};

// Coordinates near the layer, near zero and at the 16-bit limits.
gui_dim pick_coord(std::mt19937& rng) {
    // The layer's edges, values around zero and the 16-bit limits, so that sums such as 32767 + 1
    // leave the 16-bit range.
    static const int anchors[] = {0, OX, OY, OX + W, OY + H, -1, 1, 32767, -32768, 32000, -32000, 16384};
    switch (rng() % 3) {
        case 0: return static_cast<gui_dim>(anchors[rng() % (sizeof anchors / sizeof *anchors)]);
        // Gives 220 to 459, around the layer's columns and reaching into its lower rows.
        case 1: return static_cast<gui_dim>(OX - 80 + static_cast<int>(rng() % 240));
        default: return static_cast<gui_dim>(static_cast<int16_t>(rng()));
    }
}

std::string random_text(std::mt19937& rng) {
    // Mixes whole UTF-8 sequences of two to four bytes with a lone lead byte, a lone continuation
    // byte and 0xFF. Neighbours can join up: "\xC3" followed by "\x80" is U+00C0.
    static const char pieces[][5] = {" ", "  ", "\n", "\r", "a", "W", "?", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                     "\xC3", "\x80", "\xFF", "\xEF\x80\x81", "~", "|"};
    std::string s;
    const int n = static_cast<int>(rng() % 48);
    for (int i = 0; i < n; i++) {
        // Never 0, which would end the string early when it is passed as c_str().
        if (rng() % 4 == 0) s += static_cast<char>(1 + rng() % 255);
        else s += pieces[rng() % (sizeof pieces / sizeof *pieces)];
    }
    return s;
}

TEST_F(text_fuzz_test, random_strings_boxes_and_clips_stay_inside_the_layer) {
    // The fixed seed makes the iteration number in a failure message repeatable. Adding or
    // removing an rng() call changes every later iteration.
    std::mt19937 rng(20240611);
    const gui_font* font_set[] = {&fonts().mono, &fonts().noq, &fonts().aa, &gui_font_arial_bold_18,
                                  &gui_font_arial_narrow_italic_22, &gui_font_calibri_bold_8,
                                  &gui_font_fontawesome_regular_30, &gui_font_roboto_italic_14};
    for (int iter = 0; iter < 4000; iter++) {
        const std::string text = random_text(rng);
        gui_text_params p;
        gui_draw_text_init(&p);
        p.x = pick_coord(rng);
        p.y = pick_coord(rng);
        p.width = pick_coord(rng);
        p.height = pick_coord(rng);
        p.align = static_cast<uint8_t>(rng() % 16);
        p.flags = static_cast<uint8_t>((rng() % 8) << 1);
        // One in three is 0, which the renderer replaces by the font size; of the rest, three in
        // four are below 40 and the others take any 16-bit value.
        p.line_height = rng() % 3 == 0 ? 0 : static_cast<uint16_t>(rng() % 4 ? rng() % 40 : rng());
        p.color1_width = pick_coord(rng);
        p.scroll_y = rng() % 3 ? 0 : pick_coord(rng);
        p.color1 = 0xFF000000u | rng();
        p.color2 = rng();
        gui_display clip{pick_coord(rng), pick_coord(rng), pick_coord(rng), pick_coord(rng)};
        // A random clip can be empty or have its ends reversed, so half the runs use the full
        // screen to let more of the text reach the layer.
        if (rng() % 2) clip = gui_display{0, 0, 800, 480};
        use_alpha(rng() % 2 == 0);
        gui_text_set_paint_route(rng() % 2 ? GUI_TEXT_PAINT_DIRECT : GUI_TEXT_PAINT_PIXEL);
        gui_draw_text(&clip, font_set[rng() % (sizeof font_set / sizeof *font_set)], text.c_str(), &p);
        ASSERT_EQ(bounds_checking_violations(), 0) << "iteration " << iter;
    }
    gui_text_set_paint_route(GUI_TEXT_PAINT_DIRECT);
    // The canaries also show stray writes that did not pass through a checked driver call.
    EXPECT_EQ(band.guard_damage(), "");
}

TEST_F(text_fuzz_test, text_across_the_layer_edges_is_cut_at_them) {
    // Boxes that straddle each edge of the small layer, in every flag combination.
    const gui_dim xs[] = {OX - 30, OX + W - 10, OX + 10}, ys[] = {OY - 12, OY + H - 5, OY + 10};
    // With a width of 90, x = 270 crosses the left edge at 300 and x = 354 the right edge at 364;
    // with a height of 60, y = 188 crosses the top and y = 243 the bottom.
    for (gui_dim x : xs)
        for (gui_dim y : ys)
            for (uint8_t flags = 0; flags < 16; flags += 2) {
                gui_text_params p;
                gui_draw_text_init(&p);
                p.x = x, p.y = y, p.width = 90, p.height = 60, p.flags = flags, p.color1 = black;
                // Puts the colour change inside the layer for two of the x positions: column 315
                // for 270 and column 355 for 310.
                p.color1_width = 45;
                gui_display clip{0, 0, 800, 480};
                gui_draw_text(&clip, &gui_font_arial_bold_18, "Edge text\nwraps here and there", &p);
            }
    EXPECT_EQ(bounds_checking_violations(), 0);
    EXPECT_EQ(band.guard_damage(), "");
    bool any = false;
    for (int i = 0; i < W * H; i++) any |= band.pixels()[i] != guarded_layer::canary;
    // Without this, a renderer that painted nothing at all would pass the two checks above.
    EXPECT_TRUE(any);
}

}  // namespace
