// One screen with every basic kind in several states, rendered headless. Its checks are a few
// characteristic pixels per kind; with GUI_GALLERY_PNG=<path> it also writes the screen as a PNG
// (docs/widgets-1.png is made this way).
#include <cstdlib>
#include <vector>

#include "gui_core.h"
#include "kind_fixture.h"

namespace {

constexpr gui_color WHITE = 0xFFFFFFFF, BLACK = 0xFF000000;

class gallery_test : public kind_test {
protected:
    void SetUp() override {
        kind_test::SetUp();
        gui_headless.optional = GUI_HEADLESS_OPT_IMAGE32;  // the headless driver shows images
        gui_headless_apply_settings(&gui_core.lcd);
        gui_widget_set_default_font(&gui_font_arial_bold_18);
        build();
        pass();
        // Hold a finger on the second button so the frame shows it pressed.
        press(static_cast<int16_t>(pressed->abs_x + 10), static_cast<int16_t>(pressed->abs_y + 10));
        pass();
        pass();  // the second layer catches up, whichever is shown
    }

    void TearDown() override {
        gui_headless_reset_settings();
        kind_test::TearDown();
    }

    void build() {
        window = gui_window_create(1, 5, 5, 790, 470, desktop, nullptr, 0);
        gui_widget_set_text(window, "Widgets");

        // Buttons: raised, pressed (touched below), flat, flat in colours.
        const char* labels[] = {"Raised", "Pressed", "Flat", "Flat colours"};
        for (int i = 0; i < 4; i++) {
            gui_widget_obj* b = gui_button_create(10 + i, 10, 10 + 45 * i, 150, 38, window, nullptr, 0);
            gui_widget_set_text(b, labels[i]);
            buttons.push_back(b);
        }
        pressed = buttons[1];
        gui_button_set_3d(buttons[2], 0);
        gui_button_set_border_radius(buttons[2], 8);
        gui_button_set_3d(buttons[3], 0);
        gui_button_set_border_radius(buttons[3], 18);
        gui_button_set_color(buttons[3], GUI_BUTTON_COLOR_BG, 0xFF5590B7);
        gui_button_set_color(buttons[3], GUI_BUTTON_COLOR_FG, WHITE);

        // Checkboxes: plain, checked, disabled, disabled and checked.
        const char* checks[] = {"Checkbox", "Checked", "Disabled", "Disabled, on"};
        for (int i = 0; i < 4; i++) {
            gui_widget_obj* c = gui_checkbox_create(20 + i, 10, 195 + 30 * i, 190, 28, window, nullptr, 0);
            gui_widget_set_text(c, checks[i]);
            gui_checkbox_set_checked(c, i == 1 || i == 3);
            gui_checkbox_set_disabled(c, i >= 2);
            boxes.push_back(c);
        }

        // A radio group with the second option selected and the third disabled.
        const char* options[] = {"Option A", "Option B", "Option C"};
        for (int i = 0; i < 3; i++) {
            gui_widget_obj* r = gui_radio_create(30 + i, 10, 320 + 30 * i, 190, 28, window, nullptr, 0);
            gui_widget_set_text(r, options[i]);
            gui_radio_set_value(r, 100 + i);
            radios.push_back(r);
        }
        gui_radio_set_selected(radios[1]);
        gui_radio_set_disabled(radios[2], 1);

        // Sliders: at rest, fully grown, reversed, and two vertical ones.
        sliders.push_back(gui_slider_create(40, 220, 10, 220, 26, window, nullptr, 0));
        sliders.push_back(gui_slider_create(41, 220, 46, 220, 26, window, nullptr, 0));
        sliders.push_back(gui_slider_create(42, 220, 82, 220, 26, window, nullptr, 0));
        sliders.push_back(gui_slider_create(43, 460, 10, 26, 150, window, nullptr, 0));
        sliders.push_back(gui_slider_create(44, 496, 10, 26, 150, window, nullptr, 0));
        gui_slider_set_value(sliders[0], 30);
        gui_slider_set_value(sliders[1], 70);
        static_cast<gui_slider*>(sliders[1])->anim_step = static_cast<gui_slider*>(sliders[1])->anim_steps;
        gui_slider_set_mode(sliders[2], GUI_SLIDER_MODE_RIGHT_LEFT);
        gui_slider_set_value(sliders[2], 30);
        gui_slider_set_mode(sliders[3], GUI_SLIDER_MODE_BOTTOM_TOP);
        gui_slider_set_value(sliders[3], 65);
        gui_slider_set_mode(sliders[4], GUI_SLIDER_MODE_TOP_BOTTOM);
        gui_slider_set_value(sliders[4], 25);

        // Progress bars: half with its percent, with a text, empty.
        bars.push_back(gui_progbar_create(50, 220, 120, 220, 30, window, nullptr, 0));
        bars.push_back(gui_progbar_create(51, 220, 158, 220, 30, window, nullptr, 0));
        bars.push_back(gui_progbar_create(52, 220, 196, 220, 30, window, nullptr, 0));
        gui_progbar_set_percent_mode(bars[0], 1);
        gui_progbar_set_value(bars[1], 80);
        gui_widget_set_text(bars[1], "Loading");
        gui_progbar_set_value(bars[2], 0);
        gui_progbar_set_percent_mode(bars[2], 1);

        // LEDs: rectangle off and on, circle on and off.
        for (int i = 0; i < 4; i++) {
            gui_widget_obj* l = gui_led_create(60 + i, 220 + 40 * i, 240, 30, 30, window, nullptr, 0);
            gui_led_set(l, i == 1 || i == 2);
            gui_led_set_type(l, i >= 2 ? GUI_LED_TYPE_CIRCLE : GUI_LED_TYPE_RECT);
            leds.push_back(l);
        }

        // An image: a 64 x 64 colour gradient, 32 bits a pixel.
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++)
                pixels[y * 64 + x] = 0xFF000000u | (static_cast<uint32_t>(x * 4) << 16) |
                                     (static_cast<uint32_t>(y * 4) << 8) | static_cast<uint32_t>(255 - x * 2);
        picture = {64, 64, 32, pixels};
        image = gui_image_create(70, 380, 240, 64, 64, window, nullptr, 0);
        gui_image_set_source(image, &picture);

        // Text views in three alignments.
        const char* text = "A text view wraps its words inside the padded box.";
        const uint32_t halign[] = {GUI_ALIGN_H_LEFT, GUI_ALIGN_H_CENTER, GUI_ALIGN_H_RIGHT};
        const uint32_t valign[] = {GUI_ALIGN_V_TOP, GUI_ALIGN_V_CENTER, GUI_ALIGN_V_BOTTOM};
        for (int i = 0; i < 3; i++) {
            gui_widget_obj* t = gui_textview_create(80 + i, 540, 10 + 95 * i, 236, 85, window, nullptr, 0);
            gui_widget_set_text(t, text);
            gui_textview_set_halign(t, halign[i]);
            gui_textview_set_valign(t, valign[i]);
            texts.push_back(t);
        }
        gui_textview_set_color(texts[1], GUI_TEXTVIEW_COLOR_BG, WHITE);

        // A container, and a list container of eight buttons scrolled by 50 pixels.
        box = gui_container_create(90, 540, 300, 236, 128, window, nullptr, 0);
        gui_widget_obj* inside = gui_button_create(91, 20, 44, 196, 40, box, nullptr, 0);
        gui_widget_set_text(inside, "In a container");
        list = gui_list_container_create(100, 220, 314, 300, 122, window, nullptr, 0);
        gui_list_container_set_color(list, GUI_LIST_CONTAINER_COLOR_BG, WHITE);
        for (int i = 0; i < 8; i++) {
            gui_widget_obj* b = gui_button_create(110 + i, 5, 5 + 40 * i, 290, 36, list, nullptr, 0);
            gui_widget_set_text(b, list_labels[i]);
        }
        gui_widget_set_scroll_y(list, 50);
    }

    gui_widget_obj *window = nullptr, *pressed = nullptr, *image = nullptr, *box = nullptr, *list = nullptr;
    std::vector<gui_widget_obj*> buttons, boxes, radios, sliders, bars, leds, texts;
    uint32_t pixels[64 * 64] = {};
    gui_image picture{};
    static constexpr const char* list_labels[8] = {"List item 1", "List item 2", "List item 3", "List item 4",
                                                   "List item 5", "List item 6", "List item 7", "List item 8"};
};

TEST_F(gallery_test, every_kind_shows_its_state_on_one_screen) {
    const char* png = std::getenv("GUI_GALLERY_PNG");
    if (png != nullptr) {
        ASSERT_TRUE(write_png(png));
    }

    // Buttons: raised face, pressed bevel (black top-left edge), flat outline.
    EXPECT_EQ(pixel(buttons[0]->abs_x + 3, buttons[0]->abs_y + 3), 0xFF808080u);
    EXPECT_EQ(pixel(pressed->abs_x, pressed->abs_y + 10), BLACK);
    EXPECT_NE(pixel(pressed->abs_x + 1, pressed->abs_y + 1), pixel(buttons[0]->abs_x + 1, buttons[0]->abs_y + 1));
    EXPECT_EQ(pixel(buttons[3]->abs_x + 30, buttons[3]->abs_y + 3), 0xFF5590B7u);
    // Checkboxes: white box, the checked one's cross, grey disabled box.
    const gui_dim by = static_cast<gui_dim>(boxes[0]->abs_y + (boxes[0]->abs_height - 20) / 2);
    EXPECT_EQ(pixel(boxes[0]->abs_x + 10, by + 3), WHITE);
    EXPECT_EQ(pixel(boxes[1]->abs_x + 9, by + 30 + 10), 0xFF404040u);
    EXPECT_EQ(pixel(boxes[2]->abs_x + 10, by + 60 + 3), 0xFF808080u);
    // Radio: the selected one's dot, the first one's empty disc.
    const gui_dim cy = static_cast<gui_dim>(radios[0]->abs_y + (radios[0]->abs_height - 20) / 2 + 10);
    EXPECT_EQ(pixel(radios[1]->abs_x + 10, cy + 30), 0xFF404040u);
    EXPECT_EQ(pixel(radios[0]->abs_x + 10, cy), WHITE);
    // Slider knob, progress bar fill, LEDs, image, text view background, list container scroll.
    EXPECT_EQ(pixel(sliders[1]->abs_x + 13 + (220 - 26) * 70 / 100, sliders[1]->abs_y + 13), 0xFFD14752u);
    EXPECT_EQ(pixel(bars[0]->abs_x + 5, bars[0]->abs_y + 5), 0xFF555555u);
    EXPECT_EQ(pixel(bars[0]->abs_x + 200, bars[0]->abs_y + 5), 0xFF848484u);
    EXPECT_EQ(pixel(leds[0]->abs_x + 15, leds[0]->abs_y + 15), 0xFF000080u);
    EXPECT_EQ(pixel(leds[1]->abs_x + 15, leds[1]->abs_y + 15), 0xFF8080FFu);
    EXPECT_EQ(pixel(image->abs_x, image->abs_y), pixels[0]);
    EXPECT_EQ(pixel(texts[1]->abs_x + 1, texts[1]->abs_y + 1), WHITE);
    EXPECT_EQ(pixel(texts[0]->abs_x + 1, texts[0]->abs_y + 1), 0xFFC6C6C6u);
    EXPECT_EQ(pixel(box->abs_x + 2, box->abs_y + 2), 0xFF5590B7u);
    gui_widget_obj* first = gui_widget_find_by_id(110);
    EXPECT_EQ(first->abs_y, list->abs_y + 5 - 50);
    EXPECT_EQ(pixel(list->abs_x + 2, list->abs_y + 2), WHITE);
}

}  // namespace
