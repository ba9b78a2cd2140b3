// Button: the 3D and flat looks, raised and pressed, the centred text, Enter as a click, the
// setters' invalidation and the handle checks.
#include <functional>

#include "gui_button.h"
#include "gui_core.h"
#include "kind_fixture.h"

namespace {

// Expected values are written out here instead of being read from the library. FACE and BLACK are
// the defaults the button copies into colour slots 0 and 1, so changing a default breaks the
// picture tests as well as the colour test.
constexpr gui_color FACE = 0xFF808080, BLACK = 0xFF000000, LIGHT = 0xFFAAAAAA, DARK = 0xFF555555;
// The bevel pictures map '.' to this value while the flat pictures use DESKTOP, so both must match
// what is really drawn around the button.
constexpr gui_color DESK = 0xFFC6C6C6;  // the desktop around the button

// Tests here follow one pattern: make() creates and draws a button, the test touches it, sends a
// key or calls a setter, and a further pass() brings the screen up to date. The outcome is then
// read from pixels, from invalidation marks, or from received(), which counts commands by widget
// id.
class button_test : public kind_test {
protected:
    // A button at (X, Y), drawn.
    gui_widget_obj* make(gui_dim w, gui_dim h, gui_id id = 1) {
        gui_widget_obj* b = create(gui_button_create, X, Y, w, h, nullptr, id);
        pass();
        return b;
    }
    // The button's rectangle and a one-pixel ring of desktop around it.
    static std::string around(gui_dim w, gui_dim h, const picture_legend& legend) {
        // An 8 x 6 button gives a 10 x 8 picture. The extra ring shows that nothing is painted
        // outside the rectangle.
        return shown_picture(X - 1, Y - 1, w + 2, h + 2, legend);
    }
    // The KEY_PRESS result the button leaves for a key of one byte.
    static int32_t key_result(gui_widget_obj* b, char code) {
        gui_key_data kd{};
        kd.keys[0] = code;
        gui_cmd_param param;
        param.key = &kd;
        gui_cmd_result result;
        // Starting at 1 makes a 0 afterwards proof that the button itself consumed the key.
        result.i32 = 1;
        // The command goes straight to the button, so neither focus nor a pass is needed and the
        // result can be read at once.
        gui_widget_send_command(b, GUI_CMD_KEY_PRESS, &param, &result);
        return result.i32;
    }
    static constexpr gui_dim X = 40, Y = 30;
};

const picture_legend bevel = {{BLACK, '#'}, {LIGHT, 'L'}, {DARK, 'D'}, {FACE, 'f'}, {DESK, '.'}};

// ---- Looks ----------------------------------------------------------------------------------------

TEST_F(button_test, new_button_is_raised_and_looks_pressed_only_while_touched) {
    // Of the 8 x 6 pixels, the black frame and the bevel take one pixel each on every side, which
    // leaves a face of 4 x 2.
    gui_widget_obj* b = make(8, 6);
    EXPECT_TRUE(b->flags & GUI_WF_3D);
    // The light top row runs through to the right corner and the dark bottom row through to the
    // left corner, so the horizontal edges own those corner pixels.
    const std::string raised =
        "..........\n"
        ".########.\n"
        ".#LLLLLL#.\n"
        ".#LffffD#.\n"
        ".#LffffD#.\n"
        ".#DDDDDD#.\n"
        ".########.\n"
        "..........\n";
    // Pressing exchanges the light and dark edges; frame, face and corner ownership stay as they
    // were.
    const std::string pressed =
        "..........\n"
        ".########.\n"
        ".#DDDDDD#.\n"
        ".#DffffL#.\n"
        ".#DffffL#.\n"
        ".#LLLLLL#.\n"
        ".########.\n"
        "..........\n";
    EXPECT_EQ(around(8, 6, bevel), raised);

    press(X + 3, Y + 3);
    pass();
    EXPECT_EQ(received(1, GUI_CMD_ACTIVE_IN), 1);
    EXPECT_EQ(around(8, 6, bevel), pressed);

    release();
    pass();
    EXPECT_EQ(received(1, GUI_CMD_ACTIVE_OUT), 1);
    EXPECT_EQ(around(8, 6, bevel), raised);
}

// A 10 x 8 button: radius 3 is the largest that fits (it must stay below half the height), so
// larger requests draw the same corners.
TEST_F(button_test, flat_button_draws_a_rounded_face_and_outline_and_clamps_the_radius) {
    const picture_legend flat = {{BLACK, '#'}, {FACE, 'f'}, {DESKTOP, '.'}};
    const std::string square =
        "............\n"
        ".##########.\n"
        ".#ffffffff#.\n"
        ".#ffffffff#.\n"
        ".#ffffffff#.\n"
        ".#ffffffff#.\n"
        ".#ffffffff#.\n"
        ".#ffffffff#.\n"
        ".##########.\n"
        "............\n";
    // At radius 3 the outline is inset by two pixels in the outermost row, by one in the next, and
    // reaches the full width from the third row on. The pixels left out keep the desktop colour.
    const std::string rounded =
        "............\n"
        "...######...\n"
        "..#ffffff#..\n"
        ".#ffffffff#.\n"
        ".#ffffffff#.\n"
        ".#ffffffff#.\n"
        ".#ffffffff#.\n"
        "..#ffffff#..\n"
        "...######...\n"
        "............\n";
    // With a height of 8, half is 4, so 3 is drawn as asked while 4 and 100 both come out as 3.
    struct {
        gui_dim radius;
        const std::string& picture;
    } cases[] = {{0, square}, {3, rounded}, {4, rounded}, {100, rounded}};
    gui_widget_obj* b = make(10, 8);
    ASSERT_EQ(gui_button_set_3d(b, 0), 1);
    for (const auto& c : cases) {
        ASSERT_EQ(gui_button_set_border_radius(b, c.radius), 1);
        pass();
        // The field keeps the requested number, for example 100, even though 3 is drawn: the limit
        // applies when drawing, not when setting.
        EXPECT_EQ(static_cast<gui_button*>(b)->border_radius, c.radius);
        EXPECT_EQ(around(10, 8, flat), c.picture) << "radius " << c.radius;
    }
}

// The legend is swapped instead of the picture: the expected shape is the raised one at radius 3,
// with the two colours exchanged.
TEST_F(button_test, flat_button_swaps_face_and_outline_while_pressed) {
    gui_widget_obj* b = make(10, 8);
    gui_button_set_3d(b, 0);
    gui_button_set_border_radius(b, 3);
    press(X + 5, Y + 4);
    pass();
    // The face is now the text colour (black), the outline the face colour (grey).
    EXPECT_EQ(around(10, 8, {{FACE, '#'}, {BLACK, 'f'}, {DESKTOP, '.'}}),
              "............\n"
              "...######...\n"
              "..#ffffff#..\n"
              ".#ffffffff#.\n"
              ".#ffffffff#.\n"
              ".#ffffffff#.\n"
              ".#ffffffff#.\n"
              "..#ffffff#..\n"
              "...######...\n"
              "............\n");
}

// ---- Text -----------------------------------------------------------------------------------------

// Text of a 1-bit font inside a 60 x 24 button with distinct colours: every pixel inside the
// frame is face or ink, and the ink sits in the middle.
TEST_F(button_test, text_is_centred_in_the_look_and_state_colour) {
    constexpr gui_color BG = 0xFF20C020, FG = 0xFF2020C0;
    constexpr gui_dim W = 60, H = 24;
    // Pressing changes the bevel in the 3D look, so face and ink keep their colours there; in the
    // flat look the two trade places.
    struct {
        const char* what;
        bool flat, pressed;
        gui_color face, ink;
    } cases[] = {
        {"3D raised", false, false, BG, FG},
        {"3D pressed", false, true, BG, FG},
        {"flat raised", true, false, BG, FG},
        {"flat pressed", true, true, FG, BG},
    };
    for (const auto& c : cases) {
        gui_widget_obj* b = create(gui_button_create, X, Y, W, H);
        gui_button_set_color(b, GUI_BUTTON_COLOR_BG, BG);
        gui_button_set_color(b, GUI_BUTTON_COLOR_FG, FG);
        gui_widget_set_font(b, &gui_font_roboto_italic_14);
        gui_widget_set_text(b, "HH");
        gui_button_set_3d(b, c.flat ? 0 : 1);
        if (c.pressed) press(X + 2, Y + 2);
        pass();

        int face = 0, other = 0;
        // The box around the ink starts inverted. If no ink is found, x2 stays at -1 below x1, and
        // the ASSERT_GE stops the test before a meaningless centre is computed.
        gui_dim x1 = 0x7FFF, y1 = 0x7FFF, x2 = -1, y2 = -1;
        // Two pixels are skipped on each side, leaving 56 x 20. Bevel shades would otherwise count
        // as foreign colours, and the flat outline, which has the ink colour, would stretch the
        // box to the whole button.
        for (gui_dim y = Y + 2; y < Y + H - 2; y++) {
            for (gui_dim x = X + 2; x < X + W - 2; x++) {
                const gui_color p = pixel(x, y);
                if (p == c.face) {
                    face++;
                } else if (p == c.ink) {
                    x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
                } else {
                    other++;
                }
            }
        }
        EXPECT_GT(face, 0) << c.what;
        EXPECT_EQ(other, 0) << c.what;
        ASSERT_GE(x2, x1) << c.what << ": no ink";
        // The expected centre is x = 40 + 30 = 70 and, below, y = 30 + 12 = 42. Ink from 62 to 77,
        // for instance, has its middle at 69.5 and passes.
        EXPECT_NEAR((x1 + x2) / 2.0, X + W / 2.0, 2.0) << c.what;
        EXPECT_NEAR((y1 + y2) / 2.0, Y + H / 2.0, 3.0) << c.what;

        // The touch ends before the button is removed, so the next case starts with nothing
        // pressed.
        if (c.pressed) {
            release();
            pass();
        }
        gui_widget_remove(&b);
        pass();
    }
}

TEST_F(button_test, button_without_drawable_text_draws_only_its_face) {
    struct {
        const char* what;
        const char* text;
        const gui_font* font;
    } cases[] = {
        {"no text", nullptr, &gui_font_roboto_italic_14},
        {"empty text", "", &gui_font_roboto_italic_14},
        {"text without a font", "HH", nullptr},
    };
    for (const auto& c : cases) {
        gui_widget_obj* b = create(gui_button_create, X, Y, 60, 24);
        gui_widget_set_font(b, c.font);
        // For "no text" the setter is not called at all, which keeps a text never set apart from
        // one set to an empty string.
        if (c.text != nullptr) gui_widget_set_text(b, c.text);
        pass();
        int not_face = 0;
        for (gui_dim y = Y + 2; y < Y + 22; y++)
            for (gui_dim x = X + 2; x < X + 58; x++) not_face += pixel(x, y) != FACE;
        EXPECT_EQ(not_face, 0) << c.what;
        gui_widget_remove(&b);
        pass();
    }
}

// ---- Keys -----------------------------------------------------------------------------------------

TEST_F(button_test, enter_and_line_feed_click_the_focused_button) {
    gui_widget_obj* b = make(60, 24);
    gui_widget_set_focus(b);
    key(GUI_KEY_CR);
    pass();
    EXPECT_EQ(received(1, GUI_CMD_CLICK), 1);
    // Both keys are sent before a single pass. The total rises from 1 to 2, so the line feed
    // clicks and the letter does not.
    key(GUI_KEY_LF);
    key("a");
    pass();
    EXPECT_EQ(received(1, GUI_CMD_CLICK), 2);
}

TEST_F(button_test, only_enter_and_line_feed_are_consumed) {
    gui_widget_obj* b = make(60, 24);
    struct {
        char code;
        int32_t result;
        int clicks;
    } cases[] = {
        {'\r', 0, 1}, {'\n', 0, 1}, {'a', 1, 0}, {' ', 1, 0}, {'\t', 1, 0}, {'\b', 1, 0},
    };
    for (const auto& c : cases) {
        // The count keeps growing over the cases, so the difference is compared.
        const int before = received(1, GUI_CMD_CLICK);
        EXPECT_EQ(key_result(b, c.code), c.result) << int(c.code);
        EXPECT_EQ(received(1, GUI_CMD_CLICK) - before, c.clicks) << int(c.code);
    }
}

// Tab is left unconsumed by the button, and that is what lets it move the focus on to the second
// button without a click.
TEST_F(button_test, tab_on_a_button_still_moves_the_focus) {
    gui_widget_obj* first = make(60, 24, 1);
    gui_widget_obj* second = create(gui_button_create, X, Y + 40, 60, 24, nullptr, 2);
    gui_widget_set_focus(first);
    key(GUI_KEY_TAB);
    pass();
    EXPECT_EQ(gui_core.focused_widget, second);
    EXPECT_EQ(received(1, GUI_CMD_CLICK), 0);
}

TEST_F(button_test, enter_without_an_application_callback_is_consumed_and_changes_nothing) {
    gui_widget_obj* b = gui_button_create(1, X, Y, 60, 24, desktop, nullptr, 0);
    pass();
    // Marks left from creation must be gone first, so that a mark found after the key could only
    // come from the key.
    settle();
    EXPECT_EQ(key_result(b, '\r'), 0);
    EXPECT_FALSE(marked(b));
}

// A callback that reads the touch block of a key's click finds the button's size and zero points.
TEST_F(button_test, click_from_a_key_carries_a_touch_block_of_the_button) {
    // These are static because a lambda without captures, as a plain function pointer needs, can
    // still reach them.
    static gui_touch_state seen;
    static int clicks;
    clicks = 0;
    auto capture = [](gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) -> uint8_t {
        if (cmd == GUI_CMD_CLICK) {
            clicks++;
            if (param != nullptr && param->touch != nullptr) seen = *param->touch;
            EXPECT_NE(result, nullptr);
        }
        // Forwarding keeps the button's own behaviour: its type handler turns the key press into
        // the click that comes back through this callback.
        return gui_widget_call_type_handler(h, cmd, param, result);
    };
    seen = {};
    // The -1 shows that the block was really copied, since the expected 0 would otherwise already
    // be there.
    seen.x_rel[0] = -1;
    gui_widget_obj* b = gui_button_create(1, X, Y, 60, 24, desktop, capture, 0);
    key_result(b, '\n');
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen.widget_x, X);
    EXPECT_EQ(seen.widget_y, Y);
    EXPECT_EQ(seen.widget_width, 60);
    EXPECT_EQ(seen.widget_height, 24);
    EXPECT_EQ(seen.x_rel[0], 0);
    EXPECT_EQ(seen.ts.count, 0);
}

// ---- Setters --------------------------------------------------------------------------------------

TEST_F(button_test, setters_invalidate_only_what_changes) {
    gui_widget_obj* b = make(60, 24);
    // The cases run in order on one button, and each relies on the look the previous one left. The
    // radius also marks the parent, because rounder or squarer corners change how much desktop
    // shows.
    struct {
        const char* what;
        std::function<uint8_t()> call;
        bool widget, parent;
    } cases[] = {
        {"3D again", [&] { return gui_button_set_3d(b, 1); }, false, false},
        {"to flat", [&] { return gui_button_set_3d(b, 0); }, true, false},
        {"flat again", [&] { return gui_button_set_3d(b, 0); }, false, false},
        {"back to 3D with any non-zero value", [&] { return gui_button_set_3d(b, 0x80); }, true, false},
        {"radius", [&] { return gui_button_set_border_radius(b, 5); }, true, true},
    };
    for (const auto& c : cases) {
        settle();
        EXPECT_EQ(c.call(), 1) << c.what;
        EXPECT_EQ(marked(b), c.widget) << c.what;
        EXPECT_EQ(marked(desktop), c.parent) << c.what;
    }
    EXPECT_TRUE(b->flags & GUI_WF_3D);
}

TEST_F(button_test, radius_setting_ignores_other_numbers_and_a_missing_value) {
    gui_widget_obj* b = make(60, 24);
    gui_button_set_border_radius(b, 4);
    gui_dim other = 9;
    // Both calls return 1 although nothing is stored, so only the radius still being 4 shows that
    // they were ignored.
    EXPECT_EQ(gui_widget_set_param(b, 2, &other, 1, 0), 1);
    EXPECT_EQ(gui_widget_set_param(b, GUI_BUTTON_PARAM_BORDER_RADIUS, nullptr, 1, 0), 1);
    EXPECT_EQ(static_cast<gui_button*>(b)->border_radius, 4);
}

// The first change copies the three defaults; an index past them is refused and keeps the copy.
TEST_F(button_test, first_colour_change_copies_the_defaults_and_the_drawing_follows) {
    gui_widget_obj* b = make(8, 6);
    // Index 3 is the first past the end. The call returns 0, yet the button has its own colour
    // table afterwards.
    EXPECT_EQ(gui_button_set_color(b, 3, 0xFF123456), 0);
    ASSERT_NE(b->colors, nullptr);
    EXPECT_EQ(b->colors[0], FACE);
    EXPECT_EQ(b->colors[1], BLACK);
    EXPECT_EQ(b->colors[2], FACE);
    EXPECT_EQ(gui_button_set_color(b, GUI_BUTTON_COLOR_BG, 0xFF123456), 1);
    EXPECT_EQ(b->colors[0], 0xFF123456u);
    EXPECT_EQ(gui_widget_get_color(b, GUI_BUTTON_COLOR_FG), BLACK);
    gui_widget_invalidate(b);
    pass();
    EXPECT_EQ(pixel(X + 3, Y + 3), 0xFF123456u);
}

// ---- Handle checks --------------------------------------------------------------------------------

TEST_F(button_test, button_functions_refuse_other_kinds_and_null) {
    gui_widget_obj* other = probe_create(2, 0, 0, 10, 10, desktop);
    // The cast gives both list entries the same type; a bare nullptr would keep the list type from
    // being deduced.
    for (gui_widget_obj* h : {other, static_cast<gui_widget_obj*>(nullptr)}) {
        gui_cmd_result r;
        r.u8 = 1;
        const std::function<uint8_t()> calls[] = {
            [&] { return gui_button_set_color(h, 0, 0xFF123456); },
            [&] { return gui_button_set_border_radius(h, 3); },
            [&] { return gui_button_set_3d(h, 1); },
            [&] { return gui_button_callback(h, GUI_CMD_PRE_INIT, nullptr, &r); },
        };
        for (const auto& call : calls) {
            uint8_t got = 1;
            // Exactly one parameter check must be reported, and it must come from the button's own
            // source. Presetting got to 1 makes the 0 below come from the call.
            EXPECT_EQ(param_checks_of([&] { got = call(); }), std::vector<std::string>{"src/widget/gui_button"});
            EXPECT_EQ(got, 0);
        }
    }
    // Setting a colour on a button creates the colour copy even for a bad index, so a null table
    // here shows that the kind is checked before anything is copied.
    EXPECT_EQ(other->colors, nullptr);
    EXPECT_FALSE(other->flags & GUI_WF_3D);
}

}  // namespace
