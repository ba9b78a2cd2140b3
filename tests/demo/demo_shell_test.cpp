// The demonstration's shell: the menu table, the menu built at start-up, and opening, re-opening
// and stacking page windows by touch.
#include <algorithm>

#include "demo_fixture.h"
#include "gui_core.h"
#include "heap_squeeze.h"

namespace {

// The expected part of a menu row that cannot be derived. Window id and page title follow from
// these fields in the test.
struct menu_entry {
    // Written out for each row because the ids do not follow the display order: "Window" comes
    // first with 0x10107.
    gui_id button_id;
    const char* title;
    // Compared by address, so a row that names another page's builder is noticed even if its title
    // is right.
    demo_builder builder;
};

// The menu in display order.
const menu_entry expected_menu[DEMO_MENU_ROWS] = {
    {0x10107, "Window", demo_page_window},
    {0x10101, "Buttons", demo_page_buttons},
    {0x10102, "Edit text", demo_page_edittext},
    {0x10103, "Graph", demo_page_graph},
    {0x10104, "Progress bar", demo_page_progbar},
    {0x10105, "Led", demo_page_led},
    {0x10106, "ListContainer", demo_page_list_container},
    {0x10108, "Text view", demo_page_textview},
    {0x1010B, "Slider", demo_page_slider},
    {0x10109, "Listbox", demo_page_listbox},
    {0x1010A, "Listview", demo_page_listview},
    {0x1010F, "Debugbox", demo_page_debugbox},
    {0x1010C, "Dropdown", demo_page_dropdown},
    {0x1010E, "Checkbox", demo_page_checkbox},
    {0x1010D, "Radiobox", demo_page_radio},
};

constexpr gui_color BUTTON_FACE = 0xFF808080;

using demo_shell_test = demo_test;

}  // namespace

// Reads the constant table without the fixture, so it does not depend on the shell being built.
TEST(demo_menu_table, lists_fifteen_pages_in_menu_order_then_an_empty_row) {
    for (int i = 0; i < DEMO_MENU_ROWS; i++) {
        SCOPED_TRACE(expected_menu[i].title);
        const demo_menu_row& r = demo_menu[i];
        EXPECT_EQ(r.button_id, expected_menu[i].button_id);
        EXPECT_STREQ(r.title, expected_menu[i].title);
        // The window id is the button id plus 0x100: 0x10101 for "Buttons" gives 0x10201. Other
        // tests here rely on this when they look for windows by a literal id.
        EXPECT_EQ(r.window_id, r.button_id + 0x100);
        EXPECT_EQ(r.page.window_id, r.window_id);
        EXPECT_STREQ(r.page.title, r.title);
        EXPECT_EQ(r.page.builder, expected_menu[i].builder);
    }
    // The table has one row more than DEMO_MENU_ROWS. Its zero id and null pointers mark the end
    // for code that walks the rows without a count.
    const demo_menu_row& end = demo_menu[DEMO_MENU_ROWS];
    EXPECT_EQ(end.button_id, 0u);
    EXPECT_EQ(end.title, nullptr);
    EXPECT_EQ(end.window_id, 0u);
    EXPECT_EQ(end.page.window_id, 0u);
    EXPECT_EQ(end.page.title, nullptr);
    EXPECT_EQ(end.page.builder, nullptr);
}

TEST_F(demo_shell_test, builds_the_menu_the_keyboard_and_nothing_else) {
    EXPECT_EQ(gui_core.default_font, &gui_font_arial_bold_18);
    EXPECT_EQ(children_of(desktop).size(), 1u) << "the desktop holds only the menu";
    EXPECT_EQ(harness_core_lock_depth(), 0) << "the build released the lock it took";

    // Looked up by id among all widgets, because the keyboard is not below the desktop and so does
    // not show in the child count above.
    gui_widget_obj* keyboard = gui_widget_find_by_id(4096);
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->parent, nullptr) << "a root widget beside the desktop";
    EXPECT_TRUE(keyboard->flags & GUI_WF_HIDDEN);
    EXPECT_EQ(keyboard->font, &gui_font_arial_bold_18) << "made after the default font was set";

    // The menu itself has neither id nor callback; clicks are handled by the callback on each of
    // its buttons.
    EXPECT_EQ(menu->id, 0u);
    EXPECT_EQ(menu->callback, nullptr);
    EXPECT_EQ(static_cast<gui_list_container*>(menu)->mode, GUI_LIST_CONTAINER_MODE_VERTICAL);
    EXPECT_EQ(gui_widget_get_color(menu, GUI_LIST_CONTAINER_COLOR_BG), SHELL_GREY);
    EXPECT_FALSE(menu->flags & GUI_WF_NO_INVALIDATE) << "suppression lifted";
    // Absolute pixels, after the percentages have been resolved. The tests below compute their
    // touch points and probes from the same constants.
    EXPECT_EQ(menu->abs_x, MENU_X);
    EXPECT_EQ(menu->abs_y, MENU_Y);
    EXPECT_EQ(menu->abs_width, MENU_W);
    EXPECT_EQ(menu->abs_height, MENU_H);
    EXPECT_EQ(gui_widget_get_padding_top(menu), MENU_PADDING);
    EXPECT_EQ(gui_widget_get_padding_right(menu), MENU_PADDING);
    EXPECT_EQ(gui_widget_get_padding_bottom(menu), MENU_PADDING);
    EXPECT_EQ(gui_widget_get_padding_left(menu), MENU_PADDING);
}

TEST_F(demo_shell_test, menu_has_one_button_per_row_ten_percent_apart) {
    std::vector<gui_widget_obj*> buttons = children_of(menu);
    ASSERT_EQ(buttons.size(), static_cast<size_t>(DEMO_MENU_ROWS));
    for (int i = 0; i < DEMO_MENU_ROWS; i++) {
        SCOPED_TRACE(demo_menu[i].title);
        gui_widget_obj* b = menu_button(i);
        ASSERT_NE(b, nullptr);
        EXPECT_STREQ(b->type->name, "BUTTON");
        EXPECT_EQ(text_of(b), demo_menu[i].title);
        // The button carries the address of its row's page description, which tells the shared
        // callback which page to open. Comparing addresses also catches an equal copy.
        EXPECT_EQ(gui_widget_get_user_data(b), &demo_menu[i].page);
        EXPECT_EQ(b->callback, demo_menu_callback);
        EXPECT_EQ(b->font, &gui_font_arial_bold_18);
        EXPECT_TRUE(b->flags & GUI_WF_3D);
        EXPECT_FALSE(b->flags & GUI_WF_NO_INVALIDATE);
        EXPECT_FLOAT_EQ(b->x, 0);
        // In percent of the menu's inner height, so the last row stands at 140 and can be reached
        // by scrolling alone.
        EXPECT_FLOAT_EQ(b->y, 10.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(b->width, 100);
        EXPECT_FLOAT_EQ(b->height, 8.5f);
        EXPECT_EQ(b->abs_x, MENU_X + MENU_PADDING);
        // Ten percent of the 460 pixels inside the padding is a pitch of 46, so button 3 starts
        // 138 pixels below the inner top edge.
        EXPECT_EQ(b->abs_y, MENU_Y + MENU_PADDING + BUTTON_PITCH * i);
        EXPECT_EQ(b->abs_width, MENU_W - 2 * MENU_PADDING);
        // 8.5 percent of 460 is 39.1, cut to 39 pixels, which leaves a gap of 7 before the next
        // button.
        EXPECT_EQ(b->abs_height, BUTTON_H);
    }
}

TEST_F(demo_shell_test, screen_shows_the_first_ten_buttons_on_the_grey_menu_and_the_desktop_beside_it) {
    EXPECT_EQ(pixel(MENU_X + 2, MENU_Y + 2), SHELL_GREY) << "menu padding";
    EXPECT_EQ(pixel(MENU_X + MENU_W - 3, MENU_Y + MENU_H - 3), SHELL_GREY);
    EXPECT_EQ(pixel(MENU_X + MENU_W + 5, 200), DESKTOP) << "right of the menu";
    EXPECT_EQ(pixel(700, 400), DESKTOP);
    // Ten buttons fit whole: the tenth ends at 9 * 46 + 39 = 453 of 460 pixels.
    for (int i = 0; i < 10; i++) {
        const gui_dim top = MENU_Y + MENU_PADDING + BUTTON_PITCH * i;
        SCOPED_TRACE(demo_menu[i].title);
        EXPECT_EQ(pixel(MENU_X + 15, top + 8), BUTTON_FACE) << "face of a whole button";
        // Three pixels below the button is inside the 7-pixel gap.
        EXPECT_EQ(pixel(MENU_X + 15, top + BUTTON_H + 3), SHELL_GREY) << "gap below it";
    }
    // The eleventh starts inside the menu but is cut by its padding.
    EXPECT_EQ(pixel(MENU_X + 15, MENU_Y + MENU_H - 3), SHELL_GREY);
}

TEST_F(demo_shell_test, dragging_the_menu_up_scrolls_it_to_its_last_button_and_no_further) {
    // The buttons reach 14 * 46 + 39 = 683 pixels into a 460-pixel inner area.
    press(100, 400);
    pass();
    // A pass after each step lets the drag be followed move by move. From 400 to 20 the finger
    // travels 380 pixels, more than the menu can scroll, so the stop at the end is tested as well.
    for (int16_t y = 380; y >= 20; y -= 20) {
        move(100, y);
        pass();
    }
    release();
    settle_screen();
    // The furthest scroll is content minus inner height, 683 - 460 = 223.
    EXPECT_EQ(gui_widget_get_scroll_y(menu), 223);
    gui_widget_obj* last = menu_button(DEMO_MENU_ROWS - 1);
    EXPECT_EQ(last->abs_y + last->abs_height, MENU_Y + MENU_H - MENU_PADDING) << "last button at the bottom";
    EXPECT_EQ(pixel(MENU_X + 15, last->abs_y + 8), BUTTON_FACE);
    EXPECT_EQ(page_window(DEMO_MENU_ROWS - 1), nullptr) << "a drag is no click";

    // Back down again.
    drag(100, 100, 0, 300);
    settle_screen();
    // The drag of 300 is longer than the 223 to go back, so this also shows that scrolling stops
    // at 0.
    EXPECT_EQ(gui_widget_get_scroll_y(menu), 0);
}

TEST_F(demo_shell_test, a_click_on_a_menu_button_opens_its_page_on_the_right_of_the_desktop) {
    tap_menu(1);  // "Buttons"
    gui_widget_obj* page = page_window(1);
    ASSERT_NE(page, nullptr);
    // The button's id 0x10101 plus 0x100.
    EXPECT_EQ(page->id, 0x10201u);
    EXPECT_EQ(page->parent, desktop);
    EXPECT_STREQ(page->type->name, "CONTAINER");
    EXPECT_EQ(page->callback, demo_page_callback);
    EXPECT_EQ(text_of(page), "Buttons");
    EXPECT_EQ(gui_widget_get_color(page, GUI_CONTAINER_COLOR_BG), SHELL_GREY);
    // One mask for both flags: the window must be neither hidden nor still barred from
    // invalidation.
    EXPECT_FALSE(page->flags & (GUI_WF_NO_INVALIDATE | GUI_WF_HIDDEN));
    // Percent of the desktop: 31 + 68 = 99 leaves one percent free on the right, as 1 + 98 does at
    // the bottom.
    EXPECT_FLOAT_EQ(page->x, 31);
    EXPECT_FLOAT_EQ(page->y, 1);
    EXPECT_FLOAT_EQ(page->width, 68);
    EXPECT_FLOAT_EQ(page->height, 98);
    EXPECT_EQ(page->abs_x, PAGE_X);
    EXPECT_EQ(page->abs_y, PAGE_Y);
    EXPECT_EQ(page->abs_width, PAGE_W);
    EXPECT_EQ(page->abs_height, PAGE_H);
    EXPECT_EQ(children_of(page).size(), 3u);

    // Two pixels from the left edge misses the button at this height, which starts at x = 10.
    EXPECT_EQ(pixel(PAGE_X + 2, PAGE_Y + 200), SHELL_GREY) << "the page's background";
    EXPECT_EQ(pixel(PAGE_X + PAGE_W - 2, PAGE_Y + PAGE_H - 2), SHELL_GREY);
    EXPECT_EQ(pixel(PAGE_X - 3, 200), DESKTOP) << "between menu and page";
    // The first button is ten percent of the page high, about 47 pixels, so y = 20 is well inside
    // it.
    EXPECT_EQ(pixel(PAGE_X + 100, PAGE_Y + 20), BUTTON_FACE) << "the page's first button";
    EXPECT_EQ(harness_core_lock_depth(), 0);
}

TEST_F(demo_shell_test, a_second_click_replaces_the_page_with_a_fresh_one) {
    tap_menu(3);  // "Graph"
    gui_widget_obj* page = page_window(3);
    ASSERT_NE(page, nullptr);
    gui_widget_obj* expand = first_child_of_kind(page, "CHECKBOX");
    ASSERT_NE(expand, nullptr);
    tap(static_cast<int16_t>(expand->abs_x + 10), static_cast<int16_t>(expand->abs_y + 15));
    settle_screen();
    // Without a changed state to begin with, the checks for a fresh page at the end would pass for
    // the old one too.
    ASSERT_TRUE(gui_checkbox_is_checked(expand)) << "the user changed the page";
    ASSERT_TRUE(gui_widget_is_expanded(first_child_of_kind(page, "GRAPH")));

    // The click removes the old window (deleted at the next pass) and builds a new one.
    gui_widget_obj* b = menu_button(3);
    // A bare tap instead of tap_menu, which would leave the screen settled and hide the moment
    // when both windows exist.
    tap(static_cast<int16_t>(b->abs_x + 50), static_cast<int16_t>(b->abs_y + 20));
    EXPECT_EQ(windows_with_id(0x10203), 2) << "the new one is built while the old one waits";
    settle_screen();
    EXPECT_EQ(windows_with_id(0x10203), 1);
    // Has to be fetched again: the old pointer belongs to the window that has just been deleted.
    page = page_window(3);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(gui_checkbox_is_checked(first_child_of_kind(page, "CHECKBOX"))) << "widget states start afresh";
    EXPECT_FALSE(gui_widget_is_expanded(first_child_of_kind(page, "GRAPH")));
    EXPECT_EQ(pixel(PAGE_X + 15, PAGE_Y + 25), 0xFFFFFFFF) << "the check box is drawn empty again";
}

TEST_F(demo_shell_test, a_double_click_handled_in_one_pass_leaves_one_window) {
    gui_widget_obj* b = menu_button(5);  // "Led"
    const int16_t x = static_cast<int16_t>(b->abs_x + 50), y = static_cast<int16_t>(b->abs_y + 20);
    tap_menu(5);
    ASSERT_EQ(windows_with_id(0x10205), 1);
    // A quick double tap reaches "gui_thread" in one pass: CLICK, then DOUBLE_CLICK, which the
    // button leaves unhandled, so a second CLICK follows while the first window still waits.
    press(x, y);
    // No pass runs between the two taps, so both are still waiting when the single pass below
    // handles them.
    release();
    press(x, y);
    release();
    pass();
    // The three are the window opened first, the one from the first CLICK and the one from the
    // second. Replaced windows still count until they are deleted.
    EXPECT_EQ(windows_with_id(0x10205), 3) << "the old one waits for its removal, the first new one is replaced";
    settle_screen();
    EXPECT_EQ(windows_with_id(0x10205), 1) << "no older window is left behind the newest one";
}

TEST_F(demo_shell_test, pages_opened_one_after_another_stay_open_the_latest_on_top) {
    // Gives a widget's position among the desktop's children, which is also its drawing order. A
    // widget that is not found yields the number of children, so it would seem to be on top; the
    // callers check for null first where it matters.
    auto place = [this](gui_widget_obj* w) {
        std::vector<gui_widget_obj*> order = children_of(desktop);
        return std::find(order.begin(), order.end(), w) - order.begin();
    };
    tap_menu(0);  // "Window"
    tap_menu(1);  // "Buttons"
    gui_widget_obj* window_page = page_window(0);
    gui_widget_obj* buttons_page = page_window(1);
    ASSERT_NE(window_page, nullptr);
    ASSERT_NE(buttons_page, nullptr);
    // The menu and the two pages.
    EXPECT_EQ(children_of(desktop).size(), 3u);
    EXPECT_GT(place(buttons_page), place(window_page)) << "a later sibling is drawn later, on top";
    EXPECT_EQ(pixel(PAGE_X + 100, PAGE_Y + 20), BUTTON_FACE) << "the buttons page covers the window page";

    // Re-opening the lower one brings a fresh one to the top.
    tap_menu(0);
    // Still three, since re-opening replaces the earlier window of that page and leaves the other
    // page alone.
    EXPECT_EQ(children_of(desktop).size(), 3u);
    // The window page is looked up anew because it was rebuilt; the pointer to the buttons page
    // still holds, as that one was not touched.
    EXPECT_GT(place(page_window(0)), place(buttons_page));
    // The same point as before tells the pages apart: here it lies above the outer window, which
    // starts at 5 percent, about 23 pixels down.
    EXPECT_EQ(pixel(PAGE_X + 100, PAGE_Y + 20), SHELL_GREY) << "the window page shows again";
}

TEST_F(demo_shell_test, opening_from_the_application_thread_takes_and_releases_the_lock) {
    for (int i = 0; i < DEMO_MENU_ROWS; i++) {
        SCOPED_TRACE(demo_menu[i].title);
        // Calls the function directly instead of tapping. It returns 1 for an opened page, and the
        // lock depth is read after each call so that an imbalance is traced to its row.
        EXPECT_EQ(demo_open_page(&demo_menu[i].page, 1), 1);
        EXPECT_EQ(harness_core_lock_depth(), 0);
    }
    // A null page is refused with 0 and must leave the lock balanced as well.
    EXPECT_EQ(demo_open_page(nullptr, 1), 0);
    EXPECT_EQ(harness_core_lock_depth(), 0);
}

TEST_F(demo_shell_test, a_page_without_builder_opens_an_empty_window) {
    // The id lies outside the menu's window ids 0x10201 to 0x1020F, so the lookup below cannot
    // find one of the menu's pages.
    static const demo_page empty{0x20000, "Empty", nullptr};
    EXPECT_EQ(demo_open_page(&empty, 1), 1);
    settle_screen();
    gui_widget_obj* w = gui_widget_find_child_by_id(0x20000, desktop, 0);
    ASSERT_NE(w, nullptr);
    // A null builder is no failure, unlike a null page: the window opens with its background and
    // simply has no children.
    EXPECT_TRUE(children_of(w).empty());
    EXPECT_EQ(pixel(PAGE_X + 100, PAGE_Y + 100), SHELL_GREY);
}

TEST_F(demo_shell_test, a_page_that_finds_no_memory_is_not_opened_and_the_lock_is_released) {
    // Starts at 1 so that the 0 expected below can come from nothing but the call.
    uint8_t opened = 1;
    {
        // Lives in its own block so that the squeeze ends before the checks and the fixture's
        // teardown run.
        heap_squeeze full(0);
        opened = demo_open_page(&demo_menu[1].page, 1);
    }
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(harness_core_lock_depth(), 0);
    // Shows that no half-built window stays behind under the page's id.
    EXPECT_EQ(page_window(1), nullptr);
}
