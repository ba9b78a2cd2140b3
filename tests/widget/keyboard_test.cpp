// On-screen keyboard, used as a user types: touching an edit text opens it in place of the
// desktop, keys are tapped where the key tables put them, and what arrives in the field (and as
// KEY_PRESS) is checked. Shift for one character and caps lock by a double tap, the three pages,
// Back, Hide, Ent in a single-line and a multi-line field, the labels and their font, the focus,
// and the keyboard's safety when the application removes things.
#include <string>
#include <utility>
#include <vector>

#include "gui_button.h"
#include "gui_checkbox.h"
#include "gui_container.h"
#include "gui_core.h"
#include "gui_edittext.h"
#include "gui_keyboard.h"
#include "gui_mem.h"
#include "kind_fixture.h"

namespace {

constexpr gui_color BLUE = 0xFF5590B7;  // the keyboard's background (a container's default)
constexpr gui_color GREY = 0xFF808080, BLACK = 0xFF000000;
constexpr gui_color WINDOW = 0xFFC6C6C6;
constexpr gui_id FIELD = 1, NOTES = 2, WINDOW_ID = 10;

// ---- The key tables, as a user sees them --------------------------------------------------------
// A key: its label, its row (0 at the top) and its left edge and width in percent of the page
// width. Pages fill the lower half of the display; rows start at 1, 26, 51 and 76 percent of the
// page height and are 23 percent high.
struct key_place {
    std::string label;
    int row;
    float x, width;
};
using key_layout = std::vector<key_place>;

void add_run(key_layout& p, const std::string& chars, int row, float x0, float step, float width) {
    for (size_t k = 0; k < chars.size(); k++) p.push_back({std::string(1, chars[k]), row, x0 + step * k, width});
}
void add_bottom_row(key_layout& p, const char* page_key) {
    p.push_back({page_key, 3, 0.5f, 9});
    p.push_back({" ", 3, 10.5f, 59});
    p.push_back({".", 3, 70.5f, 9});
    p.push_back({"Ent", 3, 80.5f, 9});
    p.push_back({"Hide", 3, 90.5f, 9});
}
const key_layout& letters() {
    static const key_layout p = [] {
        key_layout k;
        add_run(k, "qwertzuiop", 0, 0.5f, 10, 9);
        add_run(k, "asdfghjkl", 1, 5.5f, 10, 9);
        k.push_back({"Shift", 2, 0.5f, 14});
        add_run(k, "yxcvbnm", 2, 15.5f, 10, 9);
        k.push_back({"Back", 2, 85.5f, 14});
        add_bottom_row(k, "123");
        return k;
    }();
    return p;
}
const key_layout& numbers() {
    static const key_layout p = [] {
        key_layout k;
        add_run(k, "1234567890", 0, 0.5f, 10, 9);
        add_run(k, "-/:;()$&@\"", 1, 0.5f, 10, 9);
        k.push_back({"#+=", 2, 0.5f, 14});
        add_run(k, ".,?!'", 2, 15.5f, 14, 13);
        k.push_back({"Back", 2, 85.5f, 14});
        add_bottom_row(k, "abc");
        return k;
    }();
    return p;
}
const key_layout& symbols() {
    static const key_layout p = [] {
        key_layout k;
        add_run(k, "[]{}#%^*+=", 0, 0.5f, 10, 9);
        add_run(k, "_\\|~<>$:;-", 1, 0.5f, 10, 9);
        k.push_back({"123", 2, 0.5f, 14});
        add_run(k, ".,?!'", 2, 15.5f, 14, 13);
        k.push_back({"Back", 2, 85.5f, 14});
        add_bottom_row(k, "abc");
        return k;
    }();
    return p;
}

const key_place& place_of(const key_layout& page, const std::string& label) {
    for (const key_place& k : page)
        if (k.label == label) return k;
    ADD_FAILURE() << "no key " << label;
    return page.front();
}

// What the fields received as KEY_PRESS, in order.
struct key_event {
    gui_id id;
    std::string key;
    bool operator==(const key_event& o) const { return id == o.id && key == o.key; }
};
void PrintTo(const key_event& e, std::ostream* os) {
    *os << "{" << e.id << ", \"" << e.key << "\"}";
}
std::vector<key_event> key_log;

uint8_t record_keys(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_KEY_PRESS) key_log.push_back({h->id, param->key->keys});
    return gui_widget_call_type_handler(h, cmd, param, result);
}

// Fields that hand every key they take back to the keyboard: passed on to it as KEY_PRESS, or
// answered by a click on one of its keys (key_tapped_back).
gui_widget_obj* key_tapped_back;
uint8_t pass_keys_to_keyboard(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    const uint8_t r = record_keys(h, cmd, param, result);
    if (cmd == GUI_CMD_KEY_PRESS) {
        gui_cmd_result again;
        again.i32 = 1;
        gui_widget_send_command(gui_widget_find_by_id(GUI_KEYBOARD_ID), GUI_CMD_KEY_PRESS, param, &again);
    }
    return r;
}
uint8_t tap_a_key_for_every_key(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    const uint8_t r = record_keys(h, cmd, param, result);
    if (cmd == GUI_CMD_KEY_PRESS) gui_widget_click(key_tapped_back);
    return r;
}

class keyboard_test : public kind_test {
protected:
    void SetUp() override {
        kind_test::SetUp();
        key_log.clear();
        gui_widget_set_default_font(&gui_font_arial_bold_18);
        window = gui_window_create(WINDOW_ID, 20, 20, 400, 300, desktop, nullptr, 0);
        field = gui_edittext_create(FIELD, 10, 10, 300, 50, window, record_keys, 0);
        notes = gui_edittext_create(NOTES, 10, 80, 300, 150, window, record_keys, 0);
        gui_edittext_set_multiline(notes, 1);
        gui_widget_alloc_text_buffer(field, 255);
        gui_widget_alloc_text_buffer(notes, 255);
        keyboard = gui_keyboard_create();
        ASSERT_NE(keyboard, nullptr);
        pass();
    }

    // Touch the middle of a field, as a user does to start typing into it.
    void touch(gui_widget_obj* e) {
        tap(static_cast<int16_t>(e->abs_x + e->abs_width / 2), static_cast<int16_t>(e->abs_y + e->abs_height / 2));
    }
    // The middle of a key on the screen.
    static std::pair<int16_t, int16_t> centre(const key_place& k) {
        const float w = gui_lcd_get_width(), h = gui_lcd_get_height();
        const float page_top = h / 2, page_height = h / 2;
        return {static_cast<int16_t>((k.x + k.width / 2) * w / 100),
                static_cast<int16_t>(page_top + (1 + 25 * k.row + 11.5f) * page_height / 100)};
    }
    void tap_key(const key_layout& page, const std::string& label) {
        const auto [x, y] = centre(place_of(page, label));
        tap(x, y);
    }
    // Each character of `text` tapped in turn.
    void type(const key_layout& page, const std::string& text) {
        for (char c : text) tap_key(page, std::string(1, c));
    }
    // Time passes with the GUI thread idle, as between a user's taps.
    void wait(uint32_t ms) {
        advance(ms);
        pass();
    }

    // The button of a page under a point of the screen (pages are looked at shown or not).
    gui_widget_obj* key_at(gui_id page_id, std::pair<int16_t, int16_t> at) const {
        gui_widget_obj* page = gui_widget_find_child_by_id(page_id, keyboard, 0);
        if (page == nullptr) return nullptr;
        for (auto* k : gui_list_items<gui_widget_obj>(&page->children)) {
            if (at.first >= k->abs_x && at.first < k->abs_x + k->abs_width && at.second >= k->abs_y &&
                at.second < k->abs_y + k->abs_height)
                return k;
        }
        return nullptr;
    }
    gui_widget_obj* key_widget(gui_id page_id, const key_layout& page, const std::string& label) const {
        return key_at(page_id, centre(place_of(page, label)));
    }
    std::string label_of(const std::string& letter) const {
        gui_widget_obj* k = key_widget(GUI_KEYBOARD_PAGE_LETTERS, letters(), letter);
        return k != nullptr && k->text != nullptr ? k->text : "";
    }
    bool shown(gui_id page_id) const {
        gui_widget_obj* page = gui_widget_find_child_by_id(page_id, keyboard, 0);
        return page != nullptr && !(page->flags & GUI_WF_HIDDEN);
    }
    bool keyboard_shown() const { return !(keyboard->flags & GUI_WF_HIDDEN); }
    bool desktop_shown() const { return !(desktop->flags & GUI_WF_HIDDEN); }
    static std::string text_of(gui_widget_obj* e) { return gui_widget_get_text(e); }

    gui_widget_obj* window = nullptr;
    gui_widget_obj* field = nullptr;  // single line
    gui_widget_obj* notes = nullptr;  // multi-line
    gui_widget_obj* keyboard = nullptr;
};

// ---- Structure ----------------------------------------------------------------------------------

TEST_F(keyboard_test, is_a_hidden_root_container_beside_the_desktop_built_once) {
    EXPECT_EQ(keyboard->id, GUI_KEYBOARD_ID);
    EXPECT_STREQ(keyboard->type->name, "CONTAINER");
    EXPECT_EQ(keyboard->parent, nullptr);
    EXPECT_EQ(gui_desktop_get(), desktop);  // the desktop stays the first root widget
    EXPECT_EQ(reinterpret_cast<gui_widget_obj*>(gui_core.root.last), keyboard);
    EXPECT_TRUE(keyboard->flags & GUI_WF_HIDDEN);
    EXPECT_EQ(keyboard->zindex, INT32_MAX);
    EXPECT_EQ(keyboard->abs_width, gui_lcd_get_width());
    EXPECT_EQ(keyboard->abs_height, gui_lcd_get_height());
    EXPECT_EQ(gui_keyboard_create(), keyboard);
    EXPECT_EQ(gui_widget_find_by_id(GUI_KEYBOARD_ID), keyboard);
    EXPECT_TRUE(shown(GUI_KEYBOARD_PAGE_LETTERS));
    EXPECT_FALSE(shown(GUI_KEYBOARD_PAGE_NUMBERS));
    EXPECT_FALSE(shown(GUI_KEYBOARD_PAGE_SYMBOLS));
}

// Every key is a flat button at the place of its table entry, labelled as listed; the pages are
// the lower half of the display.
TEST_F(keyboard_test, every_key_sits_where_its_table_puts_it_with_its_label) {
    const struct {
        gui_id id;
        const key_layout* layout;
    } pages[] = {{GUI_KEYBOARD_PAGE_LETTERS, &letters()},
                 {GUI_KEYBOARD_PAGE_NUMBERS, &numbers()},
                 {GUI_KEYBOARD_PAGE_SYMBOLS, &symbols()}};
    const gui_dim W = gui_lcd_get_width(), H = gui_lcd_get_height();
    for (const auto& p : pages) {
        gui_widget_obj* page = gui_widget_find_child_by_id(p.id, keyboard, 0);
        ASSERT_NE(page, nullptr) << p.id;
        EXPECT_EQ(page->abs_x, 0);
        EXPECT_EQ(page->abs_y, H / 2);
        EXPECT_EQ(page->abs_width, W);
        EXPECT_EQ(page->abs_height, H / 2);
        size_t count = 0;
        for (auto* k : gui_list_items<gui_widget_obj>(&page->children)) {
            (void)k;
            count++;
        }
        EXPECT_EQ(count, p.layout->size()) << p.id;
        for (const key_place& s : *p.layout) {
            gui_widget_obj* k = key_at(p.id, centre(s));
            ASSERT_NE(k, nullptr) << p.id << " " << s.label;
            EXPECT_STREQ(k->type->name, "BUTTON");
            EXPECT_FALSE(k->flags & GUI_WF_3D) << s.label;
            EXPECT_STREQ(k->text, s.label.c_str()) << p.id;
            // Percent of the page, resolved as every widget is: positions truncate, sizes round.
            EXPECT_EQ(k->abs_x, static_cast<gui_dim>((s.x * W + 0.5f) / 100)) << s.label;
            EXPECT_EQ(k->abs_width, static_cast<gui_dim>(s.width * W / 100 + 0.5f)) << s.label;
            EXPECT_EQ(k->abs_y, H / 2 + static_cast<gui_dim>(((1 + 25 * s.row) * (H / 2) + 0.5f) / 100)) << s.label;
            EXPECT_EQ(k->abs_height, static_cast<gui_dim>(23.0f * (H / 2) / 100 + 0.5f)) << s.label;
        }
    }
}

// ---- Showing and hiding -------------------------------------------------------------------------

TEST_F(keyboard_test, touching_a_field_hides_the_desktop_and_shows_the_keyboard_in_its_place) {
    touch(field);
    EXPECT_TRUE(keyboard_shown());
    EXPECT_FALSE(desktop_shown());
    EXPECT_TRUE(gui_widget_is_hidden(window));
    // The field handed its focus to its window when the desktop went, but stays the target.
    EXPECT_EQ(gui_core.focused_widget, window);
    EXPECT_FALSE(field->flags & GUI_WF_FOCUSED);
    EXPECT_EQ(pixel(600, 100), BLUE);  // where the window was
    EXPECT_EQ(pixel(100, 60), BLUE);

    type(letters(), "hi");
    EXPECT_EQ(text_of(field), "hi");
}

TEST_F(keyboard_test, hide_brings_the_desktop_back_and_touching_the_field_again_reopens_the_keyboard) {
    touch(field);
    tap_key(letters(), "Hide");
    EXPECT_FALSE(keyboard_shown());
    EXPECT_TRUE(desktop_shown());
    pass();
    EXPECT_EQ(pixel(25, 300), WINDOW);

    touch(field);
    EXPECT_TRUE(keyboard_shown());
    type(letters(), "ok");
    EXPECT_EQ(text_of(field), "ok");
}

TEST_F(keyboard_test, touching_keys_leaves_the_focus_where_it_is) {
    touch(field);
    gui_widget_obj* focused = gui_core.focused_widget;
    tap_key(letters(), "q");
    tap_key(letters(), "123");
    EXPECT_EQ(gui_core.focused_widget, focused);
}

// The field keeps the focus when it gets it while the desktop is already hidden; losing it then
// closes the keyboard.
TEST_F(keyboard_test, a_field_that_loses_the_focus_while_the_keyboard_is_shown_closes_it) {
    touch(field);
    gui_widget_set_focus(notes);
    EXPECT_TRUE(keyboard_shown());
    EXPECT_TRUE(notes->flags & GUI_WF_FOCUSED);
    type(letters(), "n");
    EXPECT_EQ(text_of(notes), "n");
    EXPECT_EQ(text_of(field), "");

    gui_widget_set_focus(window);
    EXPECT_FALSE(keyboard_shown());
    EXPECT_TRUE(desktop_shown());
}

// ---- Typing -------------------------------------------------------------------------------------

TEST_F(keyboard_test, a_key_sends_its_character_and_then_an_empty_key) {
    touch(field);
    tap_key(letters(), "q");
    tap_key(letters(), "Back");
    EXPECT_EQ(key_log, (std::vector<key_event>{{FIELD, "q"}, {FIELD, ""}, {FIELD, "\b"}, {FIELD, ""}}));
    EXPECT_EQ(text_of(field), "");
}

TEST_F(keyboard_test, a_quick_second_tap_on_a_character_key_types_it_again) {
    touch(field);
    type(letters(), "see");
    EXPECT_EQ(text_of(field), "see");
}

TEST_F(keyboard_test, space_dot_and_back_edit_the_end_of_the_text) {
    touch(field);
    type(letters(), "ab c.");
    tap_key(letters(), "Back");
    tap_key(letters(), "Back");
    EXPECT_EQ(text_of(field), "ab ");
}

TEST_F(keyboard_test, shift_gives_one_upper_case_letter_and_the_labels_follow) {
    touch(field);
    pass();
    EXPECT_EQ(label_of("q"), "q");
    tap_key(letters(), "Shift");
    pass();
    EXPECT_EQ(label_of("q"), "Q");
    EXPECT_EQ(label_of("m"), "M");
    EXPECT_EQ(label_of("."), ".");
    type(letters(), "ab");
    pass();
    EXPECT_EQ(text_of(field), "Ab");
    EXPECT_EQ(label_of("q"), "q");
}

TEST_F(keyboard_test, a_double_tap_on_shift_locks_upper_case_until_shift_is_tapped_again) {
    touch(field);
    tap_key(letters(), "Shift");
    wait(100);  // within the double-click window
    tap_key(letters(), "Shift");
    type(letters(), "ab");
    pass();
    EXPECT_EQ(label_of("q"), "Q");
    tap_key(letters(), "Back");  // backspace keeps the lock too
    type(letters(), "c");
    tap_key(letters(), "Shift");
    type(letters(), "d");
    pass();
    EXPECT_EQ(text_of(field), "ACd");
    EXPECT_EQ(label_of("q"), "q");
}

TEST_F(keyboard_test, two_slow_taps_on_shift_turn_it_on_and_off_again) {
    touch(field);
    tap_key(letters(), "Shift");
    wait(400);  // longer than the double-click window
    tap_key(letters(), "Shift");
    type(letters(), "a");
    EXPECT_EQ(text_of(field), "a");
}

TEST_F(keyboard_test, the_page_keys_switch_pages_and_end_a_shift) {
    touch(field);
    tap_key(letters(), "123");
    EXPECT_TRUE(shown(GUI_KEYBOARD_PAGE_NUMBERS));
    EXPECT_FALSE(shown(GUI_KEYBOARD_PAGE_LETTERS));
    EXPECT_FALSE(shown(GUI_KEYBOARD_PAGE_SYMBOLS));
    type(numbers(), "1@");
    tap_key(numbers(), "#+=");
    EXPECT_TRUE(shown(GUI_KEYBOARD_PAGE_SYMBOLS));
    EXPECT_FALSE(shown(GUI_KEYBOARD_PAGE_NUMBERS));
    type(symbols(), "[\\");
    tap_key(symbols(), "123");
    EXPECT_TRUE(shown(GUI_KEYBOARD_PAGE_NUMBERS));
    type(numbers(), "'");
    tap_key(numbers(), "abc");
    EXPECT_TRUE(shown(GUI_KEYBOARD_PAGE_LETTERS));
    EXPECT_FALSE(shown(GUI_KEYBOARD_PAGE_NUMBERS));

    tap_key(letters(), "Shift");
    tap_key(letters(), "123");
    tap_key(numbers(), "abc");
    type(letters(), "z");
    EXPECT_EQ(text_of(field), "1@[\\'z");
}

TEST_F(keyboard_test, the_page_shown_last_is_shown_again_next_time) {
    touch(field);
    tap_key(letters(), "123");
    tap_key(numbers(), "Hide");
    touch(notes);
    EXPECT_TRUE(shown(GUI_KEYBOARD_PAGE_NUMBERS));
    type(numbers(), "7");
    EXPECT_EQ(text_of(notes), "7");
}

// Ent as on a phone: a new line in a multi-line field, "done" in a single-line one.
TEST_F(keyboard_test, ent_starts_a_new_line_in_a_multi_line_field) {
    touch(notes);
    type(letters(), "a");
    tap_key(letters(), "Ent");
    type(letters(), "b");
    EXPECT_EQ(text_of(notes), "a\nb");
    EXPECT_TRUE(keyboard_shown());
    EXPECT_EQ(key_log[2], (key_event{NOTES, "\n"}));
}

TEST_F(keyboard_test, ent_in_a_single_line_field_closes_the_keyboard_and_types_nothing) {
    touch(field);
    type(letters(), "hi");
    key_log.clear();
    tap_key(letters(), "Ent");
    EXPECT_FALSE(keyboard_shown());
    EXPECT_TRUE(desktop_shown());
    EXPECT_EQ(text_of(field), "hi");
    EXPECT_TRUE(key_log.empty());
}

// Any kind can be a field: the keyboard asks its target with GUI_CMD_GET_FIELD, not by its kind.
uint8_t multi_line_field(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_GET_FIELD) {
        param->field->multiline = 1;
        return 1;
    }
    return record_keys(h, cmd, param, result);
}

TEST_F(keyboard_test, ent_asks_a_target_of_any_kind_whether_it_takes_a_new_line) {
    struct tcase {
        const char* name;
        gui_widget_callback cb;
        bool new_line;
    } cases[] = {{"answers GET_FIELD as multi-line", multi_line_field, true},
                 {"does not answer", record_keys, false}};
    for (const tcase& c : cases) {
        SCOPED_TRACE(c.name);
        key_log.clear();
        gui_widget_obj* target = gui_container_create(77, 10, 240, 100, 40, window, c.cb, 0);
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(gui_keyboard_show(target), 1);
        pass();
        tap_key(letters(), "Ent");
        EXPECT_EQ(keyboard_shown(), c.new_line);
        if (c.new_line) {
            ASSERT_FALSE(key_log.empty());
            EXPECT_EQ(key_log[0], (key_event{77, "\n"}));
        } else {
            EXPECT_TRUE(key_log.empty());
        }
        gui_keyboard_hide();
        gui_widget_remove(&target);
        pass();
    }
}

TEST_F(keyboard_test, without_a_target_characters_do_nothing_and_ent_closes) {
    ASSERT_EQ(gui_keyboard_show(nullptr), 1);
    EXPECT_FALSE(desktop_shown());
    type(letters(), "q");
    tap_key(letters(), "Back");
    EXPECT_TRUE(key_log.empty());
    tap_key(letters(), "Ent");
    EXPECT_FALSE(keyboard_shown());
    EXPECT_TRUE(desktop_shown());
}

// ---- Keys from a hardware keyboard ----------------------------------------------------------------
// Keys queued with gui_input_key_add, as a keyboard attached to the device (or the simulator's PC
// keyboard) sends them. The field's window has the focus while the keyboard is shown; the keys
// must still reach the field.

TEST_F(keyboard_test, queued_keys_while_the_keyboard_is_shown_go_to_the_field_it_types_into) {
    touch(field);
    ASSERT_EQ(gui_core.focused_widget, window);
    key("h");
    key("\xC3\xA4");  // a two-byte character
    key(GUI_KEY_BACKSPACE);
    key("i");
    pass();
    EXPECT_EQ(text_of(field), "hi");
    EXPECT_EQ(key_log, (std::vector<key_event>{{FIELD, "h"}, {FIELD, "\xC3\xA4"}, {FIELD, "\b"}, {FIELD, "i"}}));
    EXPECT_TRUE(keyboard_shown());
    EXPECT_EQ(gui_core.focused_widget, window);
}

TEST_F(keyboard_test, queued_keys_leave_the_keyboards_shift_alone) {
    touch(field);
    tap_key(letters(), "Shift");
    key("a");
    pass();
    type(letters(), "b");
    EXPECT_EQ(text_of(field), "aB");
}

TEST_F(keyboard_test, queued_enter_closes_the_keyboard_of_a_single_line_field_and_types_nothing) {
    for (uint8_t enter : {GUI_KEY_LF, GUI_KEY_CR}) {
        SCOPED_TRACE(int{enter});
        touch(field);
        ASSERT_TRUE(keyboard_shown());
        key_log.clear();
        key(enter);
        pass();
        EXPECT_FALSE(keyboard_shown());
        EXPECT_TRUE(desktop_shown());
        EXPECT_TRUE(key_log.empty());
        EXPECT_EQ(text_of(field), "");
    }
}

TEST_F(keyboard_test, queued_enter_starts_a_new_line_in_a_multi_line_field) {
    touch(notes);
    key("a");
    key(GUI_KEY_CR);
    key("b");
    key(GUI_KEY_LF);
    pass();
    EXPECT_EQ(text_of(notes), "a\nb\n");
    EXPECT_TRUE(keyboard_shown());
}

TEST_F(keyboard_test, queued_keys_go_to_the_focused_widget_again_once_the_keyboard_is_hidden) {
    touch(field);
    tap_key(letters(), "Hide");
    key("x");
    pass();
    EXPECT_EQ(text_of(field), "");  // the window has the focus, and it takes no text
    EXPECT_TRUE(key_log.empty());
    ASSERT_EQ(gui_keyboard_show(nullptr), 1);
    key("y");
    pass();
    EXPECT_TRUE(key_log.empty());  // shown without a target: the key goes nowhere
}

TEST_F(keyboard_test, queued_tab_and_refused_keys_change_nothing_while_the_keyboard_is_shown) {
    touch(field);
    key(GUI_KEY_TAB);
    key(GUI_KEY_UP);
    pass();
    EXPECT_EQ(gui_core.focused_widget, window);
    EXPECT_TRUE(keyboard_shown());
    EXPECT_EQ(text_of(field), "");
}

// The keyboard holds the key grab exactly while it is shown, however it goes away.
TEST_F(keyboard_test, the_keyboard_takes_the_keys_only_while_it_is_shown) {
    EXPECT_EQ(gui_core.key_grab, nullptr);
    touch(field);
    EXPECT_EQ(gui_core.key_grab, keyboard);
    tap_key(letters(), "Hide");
    EXPECT_EQ(gui_core.key_grab, nullptr);
    touch(field);
    gui_widget_set_focus(notes);  // focused while the desktop is hidden: it keeps the focus
    EXPECT_EQ(gui_core.key_grab, keyboard);
    gui_widget_set_focus(window);  // and loses it: the keyboard closes
    EXPECT_FALSE(keyboard_shown());
    EXPECT_EQ(gui_core.key_grab, nullptr);
    touch(field);
    gui_widget_obj* k = keyboard;
    gui_widget_remove(&k);
    pass();
    EXPECT_EQ(gui_core.key_grab, nullptr);
    EXPECT_TRUE(desktop_shown());
    key("z");
    pass();
    EXPECT_EQ(text_of(field), "");  // the field's window has the focus again, and takes no text
}

// ---- Drawing ------------------------------------------------------------------------------------

TEST_F(keyboard_test, keys_are_labelled_in_the_font_of_the_field_being_typed_into) {
    const gui_font* small = &gui_font_roboto_italic_14;
    gui_widget_obj* q = key_widget(GUI_KEYBOARD_PAGE_LETTERS, letters(), "q");
    EXPECT_EQ(q->font, &gui_font_arial_bold_18);  // the default font when it was built
    gui_widget_set_font(field, small);
    touch(field);
    pass();
    EXPECT_EQ(q->font, small);
    EXPECT_EQ(key_widget(GUI_KEYBOARD_PAGE_LETTERS, letters(), "Shift")->font, small);
    tap_key(letters(), "Hide");
    touch(notes);
    pass();
    EXPECT_EQ(q->font, &gui_font_arial_bold_18);
}

// Flat keys: an outline in colour 1 around a face in colour 0, swapped while the key is held.
TEST_F(keyboard_test, keys_are_flat_and_swap_their_colours_while_held) {
    touch(field);
    gui_widget_obj* q = key_widget(GUI_KEYBOARD_PAGE_LETTERS, letters(), "q");
    const gui_dim x = q->abs_x, y = q->abs_y;
    EXPECT_EQ(pixel(x, y), BLACK);
    EXPECT_EQ(pixel(x + 2, y + 2), GREY);
    const auto [cx, cy] = centre(place_of(letters(), "q"));
    press(cx, cy);
    pass();
    pass();  // the second layer catches up
    EXPECT_EQ(pixel(x, y), GREY);
    EXPECT_EQ(pixel(x + 2, y + 2), BLACK);
    release();
    pass();
    EXPECT_EQ(text_of(field), "q");
}

// The labels follow the keyboard's state when each key is drawn, without marking the key for
// another redraw: an idle keyboard leaves the next pass nothing to draw.
TEST_F(keyboard_test, a_shown_keyboard_that_nothing_changed_is_not_redrawn) {
    touch(field);
    tap_key(letters(), "Shift");
    pass();
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);
    gui_headless_reset_counters();
    pass();
    EXPECT_EQ(gui_headless_drawing_calls(), 0u);
}

// ---- The preview of the field ------------------------------------------------------------------
// The field is hidden with the desktop; the upper half shows its text with a caret, as the user
// types. The preview's text is compared with the field's own drawing once the desktop is back.

class keyboard_preview_test : public keyboard_test {
protected:
    static constexpr gui_color WHITE = 0xFFFFFFFF;
    static constexpr int INSET = 5, CARET = 2;

    gui_widget_obj* preview() const { return gui_widget_find_child_by_id(GUI_KEYBOARD_PREVIEW, keyboard, 0); }
    // The area inside a field's frame where its text goes (the preview's too).
    struct box {
        int x, y, w, h;
    };
    static box inner(const gui_widget_obj* e) {
        return {e->abs_x + INSET, e->abs_y + INSET, e->abs_width - 2 * INSET, e->abs_height - 2 * INSET};
    }
    // The shown pixels of a rectangle, row by row.
    std::vector<gui_color> pixels(int x, int y, int w, int h) const {
        std::vector<gui_color> out;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++) out.push_back(pixel(static_cast<gui_dim>(i), static_cast<gui_dim>(j)));
        return out;
    }
    std::vector<gui_color> preview_pixels() const {
        gui_widget_obj* p = preview();
        return pixels(p->abs_x, p->abs_y, p->abs_width, p->abs_height);
    }
    // Whether a pixel of the rectangle is not the background (text ink or the caret).
    bool ink_in(int x, int y, int w, int h, gui_color bg = WHITE) const {
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++)
                if (pixel(static_cast<gui_dim>(i), static_cast<gui_dim>(j)) != bg) return true;
        return false;
    }
    // Rightmost column of the rectangle with ink; -1 when there is none.
    int last_ink_column(int x, int y, int w, int h) const {
        for (int i = x + w - 1; i >= x; i--)
            if (ink_in(i, y, 1, h)) return i;
        return -1;
    }
    // Width of a text on one line in a font, spaces kept as typed.
    static int width_of(const gui_font* font, const char* text) {
        gui_text_params p;
        gui_draw_text_init(&p);
        p.width = 30000;
        p.flags = GUI_TEXT_FLAG_SHOW_LAST_LINES;
        int32_t w = 0;
        gui_text_measure(font, text, &p, &w, nullptr);
        return w;
    }
    // Whether the caret stands at column x from row top for one line of the font: two columns of
    // the text colour, and the background right of them on that line.
    bool caret_at(int x, int top, const gui_font* font, gui_color fg = BLACK, gui_color bg = WHITE) const {
        for (int j = top; j < top + font->size; j++) {
            if (pixel(static_cast<gui_dim>(x), static_cast<gui_dim>(j)) != fg) return false;
            if (pixel(static_cast<gui_dim>(x + 1), static_cast<gui_dim>(j)) != fg) return false;
        }
        const box b = inner(preview());
        return x + CARET >= b.x + b.w || !ink_in(x + CARET, top, b.x + b.w - x - CARET, font->size, bg);
    }
    // Top of one line centred in a box, as an edit text places it.
    static int centred_top(const box& b, const gui_font* font) { return b.y + (b.h - font->size) / 2; }
};

TEST_F(keyboard_preview_test, shows_what_a_hardware_keyboard_types) {
    touch(field);
    pass();
    const box b = inner(preview());
    const auto empty = preview_pixels();
    key("w");
    pass();
    EXPECT_NE(preview_pixels(), empty);
    EXPECT_TRUE(ink_in(b.x + CARET, b.y, b.w - CARET, b.h));
    key(GUI_KEY_BACKSPACE);
    pass();
    EXPECT_EQ(preview_pixels(), empty);
}

TEST_F(keyboard_preview_test, stands_above_the_keys_as_wide_as_their_rows_and_as_high_as_the_field) {
    ASSERT_NE(preview(), nullptr);
    EXPECT_TRUE(preview()->flags & GUI_WF_HIDDEN);  // no field yet
    touch(field);
    gui_widget_obj* p = preview();
    EXPECT_FALSE(p->flags & GUI_WF_HIDDEN);
    const gui_dim W = gui_lcd_get_width(), H = gui_lcd_get_height();
    EXPECT_EQ(p->abs_x, static_cast<gui_dim>(0.5f * W / 100));
    EXPECT_EQ(p->abs_width, static_cast<gui_dim>(99.0f * W / 100 + 0.5f));
    EXPECT_EQ(p->abs_height, field->abs_height);
    EXPECT_EQ(p->abs_y + p->abs_height, static_cast<gui_dim>(49.5f * H / 100));
    // Clear of every key of every page, so it never takes a touch meant for one.
    for (gui_id id : {GUI_KEYBOARD_PAGE_LETTERS, GUI_KEYBOARD_PAGE_NUMBERS, GUI_KEYBOARD_PAGE_SYMBOLS}) {
        gui_widget_obj* page = gui_widget_find_child_by_id(id, keyboard, 0);
        EXPECT_GE(page->abs_y, p->abs_y + p->abs_height);
        for (auto* k : gui_list_items<gui_widget_obj>(&page->children)) EXPECT_GT(k->abs_y, p->abs_y + p->abs_height);
    }
    tap_key(letters(), "Hide");
    touch(notes);
    EXPECT_EQ(p->abs_height, notes->abs_height);
    EXPECT_EQ(p->abs_y + p->abs_height, static_cast<gui_dim>(49.5f * H / 100));
}

// Framed as the field is: the sunken frame, the background and the inner frame of a focused field.
TEST_F(keyboard_preview_test, is_framed_like_the_field_with_an_empty_text_and_the_caret_at_its_start) {
    // The field focused while the keyboard is shown keeps the focus when the keyboard goes.
    touch(field);
    gui_widget_set_focus(field);
    gui_keyboard_hide();
    pass();
    ASSERT_TRUE(field->flags & GUI_WF_FOCUSED);
    // The left edge up to the text, and the top edge.
    const std::vector<gui_color> left = pixels(field->abs_x, field->abs_y, INSET, field->abs_height);
    const std::vector<gui_color> top = pixels(field->abs_x, field->abs_y, 100, INSET);
    gui_keyboard_show(field);
    pass();
    const gui_widget_obj* p = preview();
    EXPECT_EQ(pixels(p->abs_x, p->abs_y, INSET, p->abs_height), left);
    EXPECT_EQ(pixels(p->abs_x, p->abs_y, 100, INSET), top);
    const box b = inner(p);
    EXPECT_TRUE(caret_at(b.x, centred_top(b, &gui_font_arial_bold_18), &gui_font_arial_bold_18));
}

TEST_F(keyboard_preview_test, shows_what_is_typed_as_the_field_shows_it_with_the_caret_after_it) {
    touch(field);
    type(letters(), "hello");
    const box b = inner(preview());
    const int w = width_of(&gui_font_arial_bold_18, "hello");
    const int top = centred_top(b, &gui_font_arial_bold_18);
    EXPECT_TRUE(caret_at(b.x + w, top, &gui_font_arial_bold_18));
    const std::vector<gui_color> shown = pixels(b.x, b.y, w, b.h);
    EXPECT_TRUE(ink_in(b.x, b.y, w, b.h));

    tap_key(letters(), "Hide");
    pass();
    const box f = inner(field);
    EXPECT_EQ(pixels(f.x, f.y, w, f.h), shown);  // the same glyphs in the same place of the box
}

TEST_F(keyboard_preview_test, follows_every_key_and_back_removes_the_last_character) {
    touch(field);
    type(letters(), "h");
    const std::vector<gui_color> after_h = preview_pixels();
    type(letters(), "i");
    EXPECT_NE(preview_pixels(), after_h);
    const box b = inner(preview());
    const int top = centred_top(b, &gui_font_arial_bold_18);
    EXPECT_TRUE(caret_at(b.x + width_of(&gui_font_arial_bold_18, "hi"), top, &gui_font_arial_bold_18));
    tap_key(letters(), "Back");
    EXPECT_EQ(preview_pixels(), after_h);
    EXPECT_TRUE(caret_at(b.x + width_of(&gui_font_arial_bold_18, "h"), top, &gui_font_arial_bold_18));
    // A space moves the caret on, as the field keeps it.
    type(letters(), " ");
    EXPECT_TRUE(caret_at(b.x + width_of(&gui_font_arial_bold_18, "h "), top, &gui_font_arial_bold_18));
}

TEST_F(keyboard_preview_test, a_single_line_wider_than_the_box_shows_its_end_with_the_caret_at_the_right) {
    touch(field);
    const box b = inner(preview());
    std::string text;
    while (width_of(&gui_font_arial_bold_18, text.c_str()) < b.w + 100) text += "the quick brown fox ";
    text += "jumps";
    type(letters(), text);
    ASSERT_EQ(text_of(field), text);
    const int top = centred_top(b, &gui_font_arial_bold_18);
    EXPECT_TRUE(caret_at(b.x + b.w - CARET, top, &gui_font_arial_bold_18));
    // The end is painted right up to the caret, the start is cut at the box's left edge and the
    // frame is left as it is.
    EXPECT_GE(last_ink_column(b.x, top, b.w - CARET, gui_font_arial_bold_18.size), b.x + b.w - CARET - 3);
    EXPECT_TRUE(ink_in(b.x, top, 12, gui_font_arial_bold_18.size));
    EXPECT_EQ(shown_picture(b.x - 2, top, 2, 1, {{BLACK, '#'}, {WHITE, '.'}}), "#.\n");  // inner frame, then paper
    // What was typed last is what shows: another letter moves the text, the caret stays.
    const std::vector<gui_color> before = preview_pixels();
    type(letters(), "x");
    EXPECT_NE(preview_pixels(), before);
    EXPECT_TRUE(caret_at(b.x + b.w - CARET, top, &gui_font_arial_bold_18));
    tap_key(letters(), "Back");
    EXPECT_EQ(preview_pixels(), before);
}

// Centred or right-aligned, the end that shows sits where that end alone would, and the caret
// stands right after it.
TEST_F(keyboard_preview_test, a_centred_or_right_aligned_line_wider_than_the_box_keeps_the_caret_after_its_end) {
    for (uint32_t halign : {GUI_ALIGN_H_CENTER, GUI_ALIGN_H_RIGHT}) {
        SCOPED_TRACE(halign);
        gui_widget_set_text(field, "");
        gui_edittext_set_halign(field, halign);
        touch(field);
        const box b = inner(preview());
        const int width = b.w - CARET;  // the preview keeps the caret's room right of the text
        std::string text;
        while (width_of(&gui_font_arial_bold_18, text.c_str()) < width + 100) text += "the quick brown fox ";
        text += "jumps";
        type(letters(), text);
        ASSERT_EQ(text_of(field), text);
        // The longest end narrower than the box is what shows.
        size_t start = text.size();
        while (start > 0 && width_of(&gui_font_arial_bold_18, text.c_str() + start - 1) < width) start--;
        const int shown = width_of(&gui_font_arial_bold_18, text.c_str() + start);
        const int end = halign == GUI_ALIGN_H_CENTER ? b.x + (width - shown) / 2 + shown : b.x + width;
        const int top = centred_top(b, &gui_font_arial_bold_18);
        EXPECT_TRUE(caret_at(end, top, &gui_font_arial_bold_18));
        EXPECT_GE(last_ink_column(b.x, top, end - b.x, gui_font_arial_bold_18.size), end - 3) << "up to the caret";
        tap_key(letters(), "Hide");
    }
}

// Words wrap at the preview's width; a text that fills more lines than the box holds shows its
// last lines, with the caret after the last word.
TEST_F(keyboard_preview_test, a_multi_line_field_wraps_and_keeps_the_last_line_and_the_caret_in_view) {
    touch(notes);
    const box b = inner(preview());
    const gui_font* font = &gui_font_arial_bold_18;
    const int lh = font->size;
    std::string text;
    const std::string words = "wrap the words ";
    while (width_of(font, text.c_str()) < 2 * b.w) text += words;
    text += "end";
    type(letters(), text);
    ASSERT_EQ(text_of(notes), text);

    gui_text_params p;
    gui_draw_text_init(&p);
    p.width = static_cast<gui_dim>(b.w - CARET);
    p.flags = GUI_TEXT_FLAG_MULTILINE | GUI_TEXT_FLAG_SHOW_LAST_LINES;
    int32_t tw = 0, th = 0;
    gui_text_measure(font, text.c_str(), &p, &tw, &th);
    const int lines = th / lh;
    ASSERT_GE(lines, 3);
    const int top = b.y + (b.h - th) / 2;  // centred, as the field centres its text
    ASSERT_GE(top, b.y) << "the test's text is meant to fit the box";
    // Ink on every line, the caret on the last one right after "end", nothing below.
    for (int l = 0; l < lines; l++) EXPECT_TRUE(ink_in(b.x, top + l * lh, b.w, lh)) << l;
    EXPECT_FALSE(ink_in(b.x, top + lines * lh, b.w, b.y + b.h - top - lines * lh));
    const int last_top = top + (lines - 1) * lh;
    const int caret = last_ink_column(b.x, last_top, b.w, lh) - 1;
    EXPECT_TRUE(caret_at(caret, last_top, font));
    EXPECT_LT(caret, b.x + b.w / 2);  // the last line holds little more than "end"
    EXPECT_GE(last_ink_column(b.x, last_top, caret - b.x, lh), caret - 3);

    // Twice as many lines as fit: the last ones show, ending at the bottom of the box.
    tap_key(letters(), "Hide");
    gui_widget_alloc_text_buffer(notes, 2000);
    while (gui_text_measure(font, text.c_str(), &p, &tw, &th), th <= 2 * b.h) text += " more words";
    gui_widget_set_text(notes, text.c_str());
    touch(notes);
    type(letters(), " the end");
    ASSERT_EQ(text_of(notes), text + " the end");
    const int bottom_top = b.y + b.h - lh;
    const int end = last_ink_column(b.x, bottom_top, b.w, lh) - 1;
    EXPECT_TRUE(caret_at(end, bottom_top, font));
    EXPECT_GE(last_ink_column(b.x, bottom_top, end - b.x, lh), end - 3);
    // Lines scrolled out at the top do not cover the frame.
    EXPECT_FALSE(ink_in(b.x - 1, b.y - 1, b.w + 2, 1));
    EXPECT_EQ(shown_picture(b.x - 2, b.y - 2, 4, 1, {{BLACK, '#'}, {WHITE, '.'}}), "####\n");
}

// After Ent the caret waits at the start of the new line, below what was typed.
TEST_F(keyboard_preview_test, after_ent_the_caret_stands_at_the_start_of_a_new_line) {
    touch(notes);
    const box b = inner(preview());
    const gui_font* font = &gui_font_arial_bold_18;
    const int lh = font->size;
    type(letters(), "ab");
    tap_key(letters(), "Ent");
    // "ab" and the new line are centred together: two lines.
    const int top = b.y + (b.h - 2 * lh) / 2;
    EXPECT_TRUE(ink_in(b.x, top, width_of(font, "ab"), lh));
    EXPECT_TRUE(caret_at(b.x, top + lh, font));
    EXPECT_FALSE(ink_in(b.x + width_of(font, "ab"), top, b.w - width_of(font, "ab"), lh));
    type(letters(), "c");
    EXPECT_TRUE(caret_at(b.x + width_of(font, "c"), top + lh, font));
}

TEST_F(keyboard_preview_test, hide_and_another_field_shows_that_fields_text_in_its_font_and_colours) {
    touch(field);
    type(letters(), "first");
    tap_key(letters(), "Hide");
    const gui_font* small = &gui_font_roboto_italic_14;
    constexpr gui_color PAPER = 0xFFFFFFC0, INK = 0xFF000080;
    gui_widget_set_font(notes, small);
    gui_edittext_set_color(notes, GUI_EDITTEXT_COLOR_BG, PAPER);
    gui_edittext_set_color(notes, GUI_EDITTEXT_COLOR_FG, INK);
    gui_widget_set_text(notes, "second");
    touch(notes);
    const box b = inner(preview());
    EXPECT_EQ(preview()->abs_height, notes->abs_height);
    const int top = centred_top(b, small);
    EXPECT_TRUE(caret_at(b.x + width_of(small, "second"), top, small, INK, PAPER));
    const std::vector<gui_color> shown = pixels(b.x, b.y, width_of(small, "second"), b.h);
    type(letters(), "s");
    EXPECT_TRUE(caret_at(b.x + width_of(small, "seconds"), top, small, INK, PAPER));
    tap_key(letters(), "Back");
    tap_key(letters(), "Hide");
    pass();
    const box n = inner(notes);
    EXPECT_EQ(pixels(n.x, n.y, width_of(small, "second"), n.h), shown);
}

// A tap on the preview is a tap on the keyboard's background: nothing is typed, nothing moves.
TEST_F(keyboard_preview_test, a_tap_on_the_preview_types_nothing_and_keeps_the_keyboard) {
    touch(field);
    type(letters(), "a");
    gui_widget_obj* focused = gui_core.focused_widget;
    key_log.clear();
    touch(preview());
    EXPECT_TRUE(key_log.empty());
    EXPECT_TRUE(keyboard_shown());
    EXPECT_EQ(gui_core.focused_widget, focused);
    type(letters(), "b");
    EXPECT_EQ(text_of(field), "ab");
}

TEST_F(keyboard_preview_test, without_a_target_there_is_no_preview) {
    touch(field);
    tap_key(letters(), "Hide");
    ASSERT_EQ(gui_keyboard_show(nullptr), 1);
    EXPECT_TRUE(preview()->flags & GUI_WF_HIDDEN);
}

// The field is deleted while the keyboard is shown: the preview stays empty rather than read it.
TEST_F(keyboard_preview_test, a_target_removed_while_shown_leaves_the_preview_empty) {
    touch(field);
    type(letters(), "abc");
    gui_widget_obj* w = window;
    ASSERT_EQ(gui_widget_remove(&w), 1);
    pass();  // the field is deleted, and nothing else on the screen changes
    const box b = inner(preview());
    EXPECT_FALSE(ink_in(b.x, b.y, b.w, b.h));
}

// The preview reads the field when it is drawn, so an application that sets the field's text
// while the user types sees it there at once.
TEST_F(keyboard_preview_test, a_text_the_application_sets_while_shown_appears_in_the_preview) {
    touch(field);
    const std::vector<gui_color> empty = preview_pixels();
    type(letters(), "abc");
    ASSERT_NE(preview_pixels(), empty);
    gui_widget_set_text(field, "");
    pass();
    EXPECT_EQ(preview_pixels(), empty);
}

// The field is hidden with the desktop, so what the application changes in it and repaints (a
// setting that repaints nothing by itself, followed by gui_widget_invalidate, or a setter that
// repaints) shows in the preview at once, as a full redraw would draw it. Any kind of target.
TEST_F(keyboard_preview_test, what_the_application_repaints_in_the_target_appears_in_the_preview) {
    struct repaint_case {
        const char* name;
        bool button;  // the keyboard shown for a button instead of the field
        void (*change)(gui_widget_obj* target);
    };
    const repaint_case cases[] = {
        {"a background colour", false,
         [](gui_widget_obj* t) {
             gui_widget_set_color(t, GUI_EDITTEXT_COLOR_BG, 0xFFD14752);
             gui_widget_invalidate(t);
         }},
        {"a text colour by the kind's setter", false,
         [](gui_widget_obj* t) {
             gui_edittext_set_color(t, GUI_EDITTEXT_COLOR_FG, 0xFF2060A0);
             gui_widget_invalidate(t);
         }},
        {"an alignment", false, [](gui_widget_obj* t) { gui_edittext_set_halign(t, GUI_ALIGN_H_RIGHT); }},
        {"a font", false, [](gui_widget_obj* t) { gui_widget_set_font(t, &gui_font_roboto_italic_14); }},
        {"a button's text", true, [](gui_widget_obj* t) { gui_widget_set_text(t, "Go on"); }},
    };
    for (const repaint_case& c : cases) {
        SCOPED_TRACE(c.name);
        gui_widget_obj* target = c.button ? gui_button_create(30, 10, 240, 100, 30, window, nullptr, 0) : field;
        ASSERT_NE(target, nullptr);
        gui_widget_set_text(target, "ab");
        ASSERT_EQ(gui_keyboard_show(target), 1);
        pass();
        const std::vector<gui_color> before = preview_pixels();
        c.change(target);
        pass();
        const std::vector<gui_color> after = preview_pixels();
        EXPECT_NE(after, before);
        gui_widget_invalidate(keyboard);
        pass();
        EXPECT_EQ(preview_pixels(), after) << "the preview differs from a full redraw";
        gui_keyboard_hide();
        if (c.button) {
            ASSERT_EQ(gui_widget_remove(&target), 1);
        }
        pass();
    }
}

// Typing reads the field's text where it is: no allocation for a key, and the preview is one
// container record, freed with the keyboard.
TEST_F(keyboard_preview_test, costs_one_container_record_and_nothing_per_key) {
    touch(field);
    type(letters(), "a");
    const uint32_t free_before = gui_mem_get_free();
    type(letters(), "bcdefg");
    tap_key(letters(), "Back");
    tap_key(letters(), "123");
    type(numbers(), "12");
    EXPECT_EQ(gui_mem_get_free(), free_before);

    gui_widget_obj* p = preview();
    ASSERT_EQ(gui_widget_remove(&p), 1);
    pass();
    const uint32_t preview_cost = gui_mem_get_free() - free_before;
    gui_widget_obj* c = gui_container_create(77, 0, 0, 10, 10, window, nullptr, 0);
    const uint32_t free_with_container = gui_mem_get_free();
    ASSERT_EQ(gui_widget_remove(&c), 1);
    pass();
    EXPECT_EQ(preview_cost, gui_mem_get_free() - free_with_container);
    // Without its preview the keyboard types as before.
    tap_key(numbers(), "abc");
    type(letters(), "z");
    EXPECT_EQ(text_of(field), "abcdef12z");

    tap_key(letters(), "Hide");
    const uint32_t with_keyboard = gui_mem_get_free();
    gui_widget_obj* k = keyboard;
    ASSERT_EQ(gui_widget_remove(&k), 1);
    pass();
    keyboard = gui_keyboard_create();
    pass();
    EXPECT_EQ(gui_mem_get_free() + preview_cost, with_keyboard);  // the new keyboard has its preview again
    ASSERT_NE(preview(), nullptr);
    k = keyboard;
    ASSERT_EQ(gui_widget_remove(&k), 1);
    pass();
    EXPECT_GT(gui_mem_get_free(), with_keyboard);
}

// ---- What the application may do to it ---------------------------------------------------------

// A timer closing the window while the keyboard is shown: the field is deleted, and the keys no
// longer reach it (they would otherwise be sent to a freed record).
TEST_F(keyboard_test, a_target_removed_while_the_keyboard_is_shown_gets_no_more_keys) {
    touch(field);
    type(letters(), "a");
    gui_widget_obj* w = window;
    ASSERT_EQ(gui_widget_remove(&w), 1);
    pass();
    ASSERT_EQ(gui_widget_find_by_id(FIELD), nullptr);
    key_log.clear();
    type(letters(), "b");
    tap_key(letters(), "Ent");
    EXPECT_TRUE(key_log.empty());
    EXPECT_FALSE(keyboard_shown());
    EXPECT_TRUE(desktop_shown());
}

// A new field that the allocator places where the deleted target was is not the target: the
// keyboard forgets the old one when it is deleted, not when it next compares pointers.
TEST_F(keyboard_test, a_new_field_in_the_memory_of_a_deleted_target_gets_no_keys) {
    touch(field);
    gui_widget_obj* old_field = field;
    gui_widget_obj* w = window;
    ASSERT_EQ(gui_widget_remove(&w), 1);
    pass();
    gui_widget_obj* again = gui_window_create(WINDOW_ID, 20, 20, 400, 300, desktop, nullptr, 0);
    gui_widget_obj* successor = gui_edittext_create(FIELD, 10, 10, 300, 50, again, record_keys, 0);
    gui_widget_alloc_text_buffer(successor, 255);
    pass();
    ASSERT_EQ(successor, old_field) << "the scenario needs the allocator to reuse the field's memory";
    key_log.clear();
    type(letters(), "b");
    EXPECT_TRUE(key_log.empty());
    EXPECT_STREQ(gui_widget_get_text(successor), "");
}

// Whatever the application makes the target, keys do not go round between it and the keyboard:
// each reaches the target once, and what comes back meanwhile is dropped.
TEST_F(keyboard_test, a_target_that_hands_keys_back_gets_each_key_once) {
    key_tapped_back = key_widget(GUI_KEYBOARD_PAGE_LETTERS, letters(), "q");
    const std::vector<key_event> each_once = {{FIELD, "a"}, {FIELD, "b"}, {FIELD, ""}, {FIELD, "c"}, {FIELD, ""}};
    struct loop_case {
        const char* name;
        gui_widget_callback field_callback;  // null: the keyboard shown for itself
        std::vector<key_event> received;
        const char* text;
    };
    const loop_case cases[] = {
        {"the keyboard typing into itself", nullptr, {}, ""},
        {"a field passing its keys on to the keyboard", pass_keys_to_keyboard, each_once, "abc"},
        {"a field tapping a key for every key", tap_a_key_for_every_key, each_once, "abc"},
    };
    for (const loop_case& c : cases) {
        SCOPED_TRACE(c.name);
        gui_keyboard_hide();
        gui_widget_set_text(field, "");
        key_log.clear();
        if (c.field_callback != nullptr) {
            gui_widget_set_callback(field, c.field_callback);
            touch(field);
        } else {
            ASSERT_EQ(gui_keyboard_show(keyboard), 1);
        }
        ASSERT_TRUE(keyboard_shown());
        key("a");
        pass();
        type(letters(), "bc");
        EXPECT_EQ(key_log, c.received);
        EXPECT_EQ(text_of(field), c.text);
        EXPECT_TRUE(keyboard_shown());
    }
}

// The keys' labels are the keyboard's: a text buffer the application gives a key is freed when
// the label takes its place, and nothing is later written through the label.
TEST_F(keyboard_test, a_text_buffer_given_to_a_key_is_freed_when_its_label_takes_its_place) {
    touch(field);
    gui_widget_obj* q = key_widget(GUI_KEYBOARD_PAGE_LETTERS, letters(), "q");
    const uint32_t free_before = gui_mem_get_free();
    ASSERT_EQ(gui_widget_alloc_text_buffer(q, 100), 101u);
    pass();  // the key is drawn, with its label
    EXPECT_STREQ(q->text, "q");
    EXPECT_FALSE(q->flags & GUI_WF_DYNAMIC_TEXT);
    EXPECT_EQ(gui_mem_get_free(), free_before);
    gui_widget_set_text(q, "typed over");  // an application string now, not copied anywhere
    EXPECT_EQ(gui_widget_text_key_input(q, "x"), 0);
    pass();
    EXPECT_STREQ(q->text, "q");
    type(letters(), "q");
    EXPECT_EQ(text_of(field), "q");
}

// The keyboard switches only its own pages, whatever else in the tree carries their ids.
TEST_F(keyboard_test, page_keys_leave_application_widgets_with_the_page_ids_alone) {
    gui_widget_obj* other = probe_create(GUI_KEYBOARD_PAGE_NUMBERS, 0, 0, 20, 20, window);
    touch(field);
    tap_key(letters(), "123");
    EXPECT_TRUE(shown(GUI_KEYBOARD_PAGE_NUMBERS));
    EXPECT_FALSE(shown(GUI_KEYBOARD_PAGE_LETTERS));
    tap_key(numbers(), "abc");
    EXPECT_FALSE(other->flags & GUI_WF_HIDDEN);
    EXPECT_TRUE(shown(GUI_KEYBOARD_PAGE_LETTERS));
}

TEST_F(keyboard_test, removing_the_shown_keyboard_gives_the_desktop_back_and_a_new_one_can_be_built) {
    touch(field);
    gui_widget_obj* k = keyboard;
    ASSERT_EQ(gui_widget_remove(&k), 1);
    EXPECT_TRUE(desktop_shown());
    EXPECT_EQ(gui_keyboard_show(field), 0);  // marked for removal: no keyboard any more
    pass();
    EXPECT_EQ(gui_widget_find_by_id(GUI_KEYBOARD_ID), nullptr);
    EXPECT_EQ(gui_keyboard_hide(), 0);
    EXPECT_TRUE(desktop_shown());

    keyboard = gui_keyboard_create();
    ASSERT_NE(keyboard, nullptr);
    touch(notes);
    EXPECT_TRUE(keyboard_shown());
    type(letters(), "x");
    EXPECT_EQ(text_of(notes), "x");
}

// The keyboard module hears of no deletion and may look again only after the allocator has given
// the memory of a deleted keyboard or target to a new widget: that widget is neither of them.
TEST_F(keyboard_test, a_widget_in_the_memory_of_the_deleted_keyboard_is_not_the_keyboard) {
    struct successor_case {
        const char* name;
        gui_widget_obj* (*make)(gui_widget_obj* desktop);
    };
    const successor_case cases[] = {
        {"a window on the desktop",
         [](gui_widget_obj* d) { return gui_window_create(20, 0, 0, 100, 100, d, nullptr, 0); }},
        {"a root container",
         [](gui_widget_obj*) {
             return gui_container_create(21, 0, 0, 100, 100, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
         }},
    };
    for (const successor_case& c : cases) {
        SCOPED_TRACE(c.name);
        gui_widget_obj* old_keyboard = keyboard;
        gui_widget_obj* k = keyboard;
        ASSERT_EQ(gui_widget_remove(&k), 1);
        pass();
        gui_widget_obj* successor = c.make(desktop);
        ASSERT_EQ(successor, old_keyboard) << "the scenario needs the allocator to reuse the keyboard's memory";
        pass();
        EXPECT_EQ(gui_keyboard_show(field), 0);
        EXPECT_TRUE(desktop_shown());
        EXPECT_FALSE(successor->flags & GUI_WF_HIDDEN);
        EXPECT_EQ(gui_keyboard_hide(), 0);
        EXPECT_FALSE(successor->flags & GUI_WF_HIDDEN);

        keyboard = gui_keyboard_create();  // a new one, not the widget in the old one's place
        ASSERT_NE(keyboard, nullptr);
        EXPECT_NE(keyboard, successor);
        EXPECT_EQ(keyboard->id, GUI_KEYBOARD_ID);
        gui_widget_set_text(field, "");
        touch(field);
        EXPECT_TRUE(keyboard_shown());
        type(letters(), "x");
        EXPECT_EQ(text_of(field), "x");
        tap_key(letters(), "Hide");
        ASSERT_TRUE(desktop_shown());
        gui_widget_obj* s = successor;  // the memory is as before the case
        ASSERT_EQ(gui_widget_remove(&s), 1);
        gui_widget_obj* k2 = keyboard;
        ASSERT_EQ(gui_widget_remove(&k2), 1);
        pass();
        keyboard = gui_keyboard_create();
        ASSERT_EQ(keyboard, old_keyboard);
    }
}

// A target of a kind that reports no deletion (any widget may be shown the keyboard).
TEST_F(keyboard_test, a_widget_in_the_memory_of_a_deleted_target_gets_no_keys) {
    struct successor_case {
        const char* name;
        gui_kind_create make;
        gui_id id;
    };
    const successor_case cases[] = {
        {"a button with another id", gui_button_create, 31},
        {"a check box", gui_checkbox_create, 30},
    };
    for (const successor_case& c : cases) {
        SCOPED_TRACE(c.name);
        gui_widget_obj* target = gui_button_create(30, 10, 240, 100, 30, window, record_keys, 0);
        ASSERT_EQ(gui_keyboard_show(target), 1);
        pass();
        gui_widget_obj* old_target = target;
        ASSERT_EQ(gui_widget_remove(&target), 1);
        pass();
        gui_widget_obj* successor = c.make(c.id, 10, 240, 100, 30, window, record_keys, 0);
        ASSERT_EQ(successor, old_target) << "the scenario needs the allocator to reuse the target's memory";
        key_log.clear();
        type(letters(), "b");
        key("c");
        pass();
        EXPECT_TRUE(key_log.empty());
        gui_keyboard_hide();
        gui_widget_obj* s = successor;
        ASSERT_EQ(gui_widget_remove(&s), 1);
        pass();
    }
}

// The application hides the shown keyboard as a widget (gui_widget_hide, not gui_keyboard_hide),
// which leaves the desktop hidden; removing the keyboard then still gives the desktop back.
TEST_F(keyboard_test, removing_a_keyboard_the_application_hid_itself_gives_the_desktop_back) {
    touch(field);
    ASSERT_TRUE(keyboard_shown());
    ASSERT_EQ(gui_widget_hide(keyboard), 1);
    pass();
    ASSERT_FALSE(desktop_shown());
    gui_widget_obj* k = keyboard;
    ASSERT_EQ(gui_widget_remove(&k), 1);
    pass();
    EXPECT_TRUE(desktop_shown());
    EXPECT_EQ(pixel(0, 0), WINDOW);  // the desktop, painted again where the keyboard was
    EXPECT_EQ(pixel(799, 479), WINDOW);
}

// A keyboard hidden with gui_keyboard_hide does not show a desktop the application hid since.
TEST_F(keyboard_test, removing_a_hidden_keyboard_leaves_a_desktop_the_application_hid_alone) {
    touch(field);
    tap_key(letters(), "Hide");
    ASSERT_TRUE(desktop_shown());
    ASSERT_EQ(gui_widget_hide(desktop), 1);
    gui_widget_obj* k = keyboard;
    ASSERT_EQ(gui_widget_remove(&k), 1);
    pass();
    EXPECT_FALSE(desktop_shown());
    gui_widget_show(desktop);
}

TEST_F(keyboard_test, show_refuses_a_handle_that_is_not_a_widget) {
    gui_widget_obj fake{};
    const auto checks = param_checks_of([&] { EXPECT_EQ(gui_keyboard_show(&fake), 0); });
    EXPECT_EQ(checks, (std::vector<std::string>{"src/widget/gui_keyboard"}));
    EXPECT_FALSE(keyboard_shown());
    EXPECT_TRUE(desktop_shown());
}

}  // namespace
