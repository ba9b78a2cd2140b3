// What each demonstration page is there to show, used as a user would: by touch on the page.
#include <algorithm>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "gui_debugbox.h"
#include "gui_dropdown.h"
#include "gui_listbox.h"
#include "gui_listview.h"

namespace {

// Opens the demonstration's pages one at a time on the headless display, touches the widgets on
// them, and compares widget state and shown pixels with the values expected. The enumerators below
// are indices into demo_menu, passed to open_page, tap_menu and page_window, so their order has to
// follow the menu's rows. The fixture's helpers turn widget geometry into touches and settle the
// display afterwards, because pixels and resolved positions are only worth reading once the passes
// have run. The tests find widgets by their order among a page's children or by type name, so
// adding or reordering children on a page changes what they address.
enum row : int {
    WINDOW,
    BUTTONS,
    EDIT_TEXT,
    GRAPH,
    PROGRESS_BAR,
    LED,
    LIST_CONTAINER,
    TEXT_VIEW,
    SLIDER,
    LISTBOX,
    LISTVIEW,
    DEBUGBOX,
    DROPDOWN,
    CHECKBOX,
    RADIOBOX,
};

constexpr gui_color WHITE = 0xFFFFFFFF, BLACK = 0xFF000000;

// Adds touch and pixel helpers to the shell fixture. Coordinates are computed from the abs_ fields
// at the moment of the call, so a widget that has scrolled, opened or expanded is hit where it is
// now.
class demo_interaction_test : public demo_test {
protected:
    static int16_t cx(const gui_widget_obj* w) { return static_cast<int16_t>(w->abs_x + w->abs_width / 2); }
    static int16_t cy(const gui_widget_obj* w) { return static_cast<int16_t>(w->abs_y + w->abs_height / 2); }
    // The screen is settled before returning, so a caller can check state and pixels right after
    // the tap. It aims at the middle of the widget's current rectangle, which does not suit an
    // opened dropdown, whose middle lies in its list.
    void tap_on(const gui_widget_obj* w) {
        tap(cx(w), cy(w));
        settle_screen();
    }
    // A finger pressed at (x, y), moved by dy in steps of 10 pixels, then lifted.
    void drag_by(int16_t x, int16_t y, int16_t dy) {
        // The press gets a pass of its own before the first move, and each move gets one too, so
        // the library handles the drag as a series of small steps and not as one jump.
        press(x, y);
        pass();
        const int16_t step = dy < 0 ? -10 : 10;
        // Multiplying both sides by step lets one comparison serve both directions. For dy = -100,
        // step is -10 and d runs from -10 to -100, since 1000 <= 1000 still holds and 1100 <= 1000
        // does not: ten moves. A dy of 0 gives no move, and a dy that is no multiple of 10 stops
        // short, so 75 moves only 70.
        for (int16_t d = step; d * step <= dy * step; d = static_cast<int16_t>(d + step)) {
            move(x, static_cast<int16_t>(y + d));
            pass();
        }
        release();
        settle_screen();
    }
    // Pixels of a colour in a rectangle of the shown frame.
    uint32_t count(gui_dim x, gui_dim y, gui_dim w, gui_dim h, gui_color c) const {
        // Only exact matches count, alpha included. Pixels blended at the edge of a glyph or curve
        // are left out, which is why callers check for a minimum and not for an exact number.
        uint32_t n = 0;
        for (gui_dim j = y; j < y + h; j++)
            for (gui_dim i = x; i < x + w; i++) n += pixel(i, j) == c;
        return n;
    }
    // The shown key of the keyboard's letters page with that label.
    static gui_widget_obj* key(const char* label) {
        // The letters page is looked up by id on every call, and the first child whose text equals
        // the label wins. The result is null when the page does not exist or no key carries the
        // label.
        gui_widget_obj* letters = gui_widget_find_by_id(GUI_KEYBOARD_PAGE_LETTERS);
        if (letters == nullptr) return nullptr;
        for (auto* k : gui_list_items<gui_widget_obj>(&letters->children)) {
            if (text_of(k) == label) return k;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(demo_interaction_test, window_page_nests_four_child_windows) {
    gui_widget_obj* page = open_page(WINDOW);
    gui_widget_obj* parent = page;
    // Goes down one level per turn: the only child found becomes the parent of the next turn.
    // Exactly one child is required at each level, so a sibling window would fail the test as well
    // as a missing one.
    for (int depth = 0; depth < 4; depth++) {
        SCOPED_TRACE(depth);
        std::vector<gui_widget_obj*> kids = children_of(parent);
        ASSERT_EQ(kids.size(), 1u);
        gui_widget_obj* w = kids[0];
        EXPECT_STREQ(w->type->name, "WINDOW");
        EXPECT_TRUE(w->flags & GUI_WF_CHILD_WINDOW) << "with a title bar";
        EXPECT_EQ(gui_widget_get_alpha(w), 255);
        // The expected offset is 5 % of the parent's width inside its padding, truncated by the
        // integer division, and counted from the left padding edge.
        EXPECT_EQ(w->abs_x, parent->abs_x + parent->padding_left +
                                (parent->abs_width - parent->padding_left - parent->padding_right) * 5 / 100);
        parent = w;
    }
    // After four turns parent is the innermost window, which must have no children.
    EXPECT_TRUE(children_of(parent).empty());
}

TEST_F(demo_interaction_test, window_page_windows_close_with_their_close_buttons_innermost_first) {
    gui_widget_obj* page = open_page(WINDOW);
    // left is the number of nested windows still open. With left = 4 the walk goes four levels
    // down from the page to the window to close, and the second walk goes three levels down to its
    // parent.
    for (int left = 4; left > 0; left--) {
        SCOPED_TRACE(left);
        gui_widget_obj* w = page;
        for (int depth = 0; depth < left; depth++) w = children_of(w)[0];  // the innermost one
        // The close button is the last of the three title-bar buttons, 26 pixels apart.
        tap(static_cast<int16_t>(w->abs_x + w->abs_width - 2 - 26 + 12), static_cast<int16_t>(w->abs_y + 15));
        settle_screen();
        // The parent is reached afresh from the page, and the closed window's pointer is not used
        // again, since the window has been removed by now.
        gui_widget_obj* parent = page;
        for (int depth = 0; depth < left - 1; depth++) parent = children_of(parent)[0];
        EXPECT_TRUE(children_of(parent).empty()) << "closed";
    }
    EXPECT_EQ(pixel(PAGE_X + 200, PAGE_Y + 200), SHELL_GREY) << "the empty page";
    // The page can be opened again afresh.
    tap_menu(WINDOW);
    // The page is looked up again because tapping the menu row opened a new window; the earlier
    // page pointer no longer stands for the open page.
    EXPECT_EQ(children_of(page_window(WINDOW)).size(), 1u);
    EXPECT_EQ(pixel(PAGE_X + 40, PAGE_Y + 35), 0xFF5590B7) << "a title bar again";
}

TEST_F(demo_interaction_test, buttons_page_shows_two_3d_buttons_and_one_flat_one) {
    gui_widget_obj* page = open_page(BUTTONS);
    std::vector<gui_widget_obj*> b = children_of(page);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_TRUE(b[0]->flags & GUI_WF_3D);
    EXPECT_TRUE(b[1]->flags & GUI_WF_3D);
    EXPECT_FALSE(b[2]->flags & GUI_WF_3D) << "\"Default flat button\" is flat";
    EXPECT_EQ(b[0]->abs_width, PAGE_W) << "100 % of the page";
    EXPECT_EQ(b[0]->abs_height, 47) << "10 % of 470, rounded";

    // Held down, the flat button swaps its colours: a black face.
    press(cx(b[2]), cy(b[2]));
    // The finger is still down here, so the pressed look has to be read before release. Two passes
    // are run so that the pressed face is drawn and, as in settle_screen, both layers can hold the
    // same frame.
    pass();
    pass();
    EXPECT_EQ(pixel(b[2]->abs_x + 5, b[2]->abs_y + 5), BLACK);
    release();
    settle_screen();
    // The same point near the corner is read again after release, so the two checks differ only in
    // the button's state.
    EXPECT_EQ(pixel(b[2]->abs_x + 5, b[2]->abs_y + 5), 0xFF808080);
}

TEST_F(demo_interaction_test, touching_an_edit_text_opens_the_keyboard_that_types_into_it) {
    gui_widget_obj* page = open_page(EDIT_TEXT);
    std::vector<gui_widget_obj*> fields = children_of(page);
    ASSERT_EQ(fields.size(), 2u);
    gui_widget_obj* keyboard = gui_widget_find_by_id(GUI_KEYBOARD_ID);
    ASSERT_NE(keyboard, nullptr);
    // The field already has its text buffer from the page, and the size returned counts the
    // terminating zero: 255 + 1 = 256.
    EXPECT_EQ(gui_widget_alloc_text_buffer(fields[0], 255), 256u) << "a buffer of 255 bytes and its end";

    tap_on(fields[0]);
    EXPECT_FALSE(gui_widget_is_hidden(keyboard));
    EXPECT_TRUE(gui_widget_is_hidden(desktop));
    // The point lies 2 pixels inside the menu's corner, within its padding of 5, so no menu button
    // can cover it. It therefore shows the menu's own grey whenever the desktop is visible.
    EXPECT_NE(pixel(MENU_X + 2, MENU_Y + 2), SHELL_GREY) << "the keyboard covers the menu";

    // Each key is looked up just before its tap and checked for null, because tap_on reads the
    // widget's position.
    for (const char* label : {"h", "i"}) {
        gui_widget_obj* k = key(label);
        ASSERT_NE(k, nullptr) << label;
        tap_on(k);
    }
    EXPECT_EQ(text_of(fields[0]), "hi");
    EXPECT_EQ(text_of(fields[1]), "") << "only the touched field";
    save_png_if_asked("page-edit-text-keyboard");

    tap_on(key("Hide"));
    EXPECT_TRUE(gui_widget_is_hidden(keyboard));
    EXPECT_FALSE(gui_widget_is_hidden(desktop));
    EXPECT_EQ(pixel(MENU_X + 2, MENU_Y + 2), SHELL_GREY) << "the desktop is back";
    // Only the first 60 pixels of the field are counted, where the two letters stand. This shows
    // that the text is drawn, not merely stored.
    EXPECT_GT(count(fields[0]->abs_x, fields[0]->abs_y, 60, fields[0]->abs_height, BLACK), 20u) << "\"hi\" shown";

    // The multi-line field takes a line feed from "Ent".
    tap_on(fields[1]);
    tap_on(key("a"));
    tap_on(key("Ent"));
    tap_on(key("b"));
    EXPECT_EQ(text_of(fields[1]), "a\nb");
    // Checks the first field again after typing into the second: moving the keyboard to another
    // field must leave earlier text alone.
    EXPECT_EQ(text_of(fields[0]), "hi");
}

TEST_F(demo_interaction_test, expand_graph_covers_the_page_and_unchecking_restores_the_graph) {
    gui_widget_obj* page = open_page(GRAPH);
    gui_widget_obj* graph = first_child_of_kind(page, "GRAPH");
    gui_widget_obj* expand = first_child_of_kind(page, "CHECKBOX");
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(expand, nullptr);
    EXPECT_EQ(graph->id, DEMO_GRAPH_ID);
    // The geometry is saved before expanding, so that unchecking can be compared with the real
    // starting values and not with recomputed percentages.
    const gui_dim x = graph->abs_x, y = graph->abs_y, w = graph->abs_width, h = graph->abs_height;
    EXPECT_EQ(y, PAGE_Y + 47) << "10 % down";
    // This point is 20 rows below the page's top, while the graph starts 47 rows down, so it shows
    // the page now and the plot once the graph is expanded. The same point is read in all three
    // states.
    EXPECT_EQ(pixel(PAGE_X + 100, PAGE_Y + 20), 0xFF404040) << "page above the graph";

    // The tap lands 10 pixels in from the left edge, on the box itself and not in the middle of
    // the whole widget.
    tap(static_cast<int16_t>(expand->abs_x + 10), cy(expand));
    settle_screen();
    EXPECT_TRUE(gui_checkbox_is_checked(expand));
    EXPECT_TRUE(gui_widget_is_expanded(graph));
    EXPECT_EQ(graph->abs_x, PAGE_X);
    EXPECT_EQ(graph->abs_y, PAGE_Y);
    EXPECT_EQ(graph->abs_width, PAGE_W);
    EXPECT_EQ(graph->abs_height, PAGE_H);
    EXPECT_EQ(pixel(PAGE_X + 100, PAGE_Y + 20), BLACK) << "the plot area now fills the top of the page";
    EXPECT_EQ(pixel(expand->abs_x + 5, cy(expand)), WHITE) << "the check box stays above the graph";

    tap(static_cast<int16_t>(expand->abs_x + 10), cy(expand));
    settle_screen();
    EXPECT_FALSE(gui_checkbox_is_checked(expand));
    EXPECT_FALSE(gui_widget_is_expanded(graph));
    EXPECT_EQ(graph->abs_x, x);
    EXPECT_EQ(graph->abs_y, y);
    EXPECT_EQ(graph->abs_width, w);
    EXPECT_EQ(graph->abs_height, h);
    EXPECT_EQ(pixel(PAGE_X + 100, PAGE_Y + 20), 0xFF404040);
}

TEST_F(demo_interaction_test, graph_plots_one_green_series_of_two_hundred_values_on_its_axes) {
    gui_widget_obj* page = open_page(GRAPH);
    auto* g = static_cast<gui_graph*>(first_child_of_kind(page, "GRAPH"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->zindex, 0);
    EXPECT_FLOAT_EQ(g->min_x, 0);
    EXPECT_FLOAT_EQ(g->max_x, 200);
    EXPECT_FLOAT_EQ(g->min_y, -50);
    EXPECT_FLOAT_EQ(g->max_y, 200);
    EXPECT_FLOAT_EQ(g->visible_min_x, 0) << "zoom reset";
    EXPECT_FLOAT_EQ(g->visible_max_y, 200);

    gui_graph_data* series = gui_graph_find_data(g, 0);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->type, GUI_GRAPH_TYPE_YT);
    EXPECT_EQ(series->length, 200u);
    EXPECT_EQ(series->color, 0xFF00FF00u);
    const int16_t pattern[] = {100, 1, 4, 0, 3, 0, 40, 0};
    // The eight values repeat through the series: index 6 holds 40, index 8 holds 100 again, and
    // index 199 holds pattern[7], which is 0.
    for (uint32_t i = 0; i < 200; i++) EXPECT_EQ(series->values[i], pattern[i % 8]) << i;
    // The rectangle ends at the page's bottom edge and not at the graph's own height. With the
    // graph 47 rows down, that leaves 470 - 47 = 423 rows, and nothing outside the page is
    // counted.
    EXPECT_GT(count(g->abs_x, g->abs_y, g->abs_width, PAGE_Y + PAGE_H - g->abs_y, 0xFF00FF00), 500u)
        << "the curve is drawn";
}

TEST_F(demo_interaction_test, each_graph_page_has_its_own_series_freed_when_its_window_closes) {
    // Taken with only the shell built, this is the level the heap must come back to at the end,
    // once the last Graph page is gone.
    const uint32_t shell = heap_used();
    auto series_of_open_page = [&] {
        // page_window skips windows marked for removal, so this finds the new page's series even
        // while the old window is still among the desktop's children.
        return gui_graph_find_data(first_child_of_kind(page_window(GRAPH), "GRAPH"), DEMO_GRAPH_SERIES_ID);
    };
    open_page(GRAPH);
    gui_graph_data* first = series_of_open_page();
    ASSERT_NE(first, nullptr);
    // The new page is built while the old one waits for its deletion, which takes only its own series.
    ASSERT_EQ(demo_open_page(&demo_menu[GRAPH].page, 1), 1);
    // Read before any pass, while the old page is still waiting to be deleted. Both series exist
    // at this point, so different addresses prove separate allocations; after deletion an address
    // could simply be reused.
    gui_graph_data* second = series_of_open_page();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    settle_screen();
    // windows_with_id also counts windows waiting for removal, so a result of 1 shows that the old
    // page is really gone. The checks that follow then read the second series after that deletion.
    EXPECT_EQ(windows_with_id(demo_menu[GRAPH].window_id), 1);
    ASSERT_EQ(series_of_open_page(), second);
    EXPECT_EQ(second->length, 200u);
    EXPECT_EQ(second->values[0], 100);
    const gui_widget_obj* g = first_child_of_kind(page_window(GRAPH), "GRAPH");
    EXPECT_GT(count(g->abs_x, g->abs_y, g->abs_width, PAGE_Y + PAGE_H - g->abs_y, 0xFF00FF00), 500u)
        << "the curve is drawn";

    const uint32_t used = heap_used();
    // The level compared with was taken with one Graph page open, and one is open again after the
    // five rounds, so any growth would be a loss from re-opening.
    for (int i = 0; i < 5; i++) open_page(GRAPH);
    EXPECT_EQ(heap_used(), used) << "re-opening allocates nothing for good";

    gui_widget_obj* page = page_window(GRAPH);
    ASSERT_EQ(gui_widget_remove(&page), 1);
    settle_screen();
    EXPECT_EQ(heap_used(), shell) << "closing the page frees its series";
}

TEST_F(demo_interaction_test, progress_bars_start_at_their_values_and_nine_walk_to_89) {
    gui_widget_obj* page = open_page(PROGRESS_BAR);
    std::vector<gui_widget_obj*> bars = children_of(page);
    ASSERT_EQ(bars.size(), 10u);
    for (size_t i = 0; i < bars.size(); i++) {
        auto* b = static_cast<gui_progbar*>(bars[i]);
        SCOPED_TRACE(i);
        EXPECT_EQ(b->min, 0);
        EXPECT_EQ(b->max, 100);
        EXPECT_EQ(b->value, i == 0 ? 56 : 89);
        // value is the target and current is what the animation has reached. Bar 0 does not
        // animate, so both are 56 at once, while the others start from 0 on their way to 89.
        EXPECT_EQ(b->current, i == 0 ? 56 : 0) << "the animation has not run yet";
        EXPECT_EQ((b->flags & GUI_PROGBAR_FLAG_PERCENT) != 0, i != 0);
        EXPECT_EQ((b->flags & GUI_PROGBAR_FLAG_ANIMATE) != 0, i != 0);
    }
    run_for(450);
    const int32_t halfway = static_cast<gui_progbar*>(bars[1])->current;
    // The bounds are wide on purpose: they show that the bar is on its way without fixing the
    // animation's exact speed.
    EXPECT_GT(halfway, 20);
    EXPECT_LT(halfway, 89);
    run_for(1000);
    for (size_t i = 1; i < bars.size(); i++) EXPECT_EQ(static_cast<gui_progbar*>(bars[i])->current, 89) << i;
    // 89 % of the bar's inner width is filled.
    const gui_widget_obj* b = bars[9];
    // The two sample points, at 85 % and 93 % of the width, lie on either side of the 89 % mark,
    // so one must show the filled colour and the other the empty one.
    EXPECT_EQ(pixel(b->abs_x + b->abs_width * 85 / 100, cy(b) + 12), 0xFF555555);
    EXPECT_EQ(pixel(b->abs_x + b->abs_width * 93 / 100, cy(b) + 12), 0xFF848484);
}

TEST_F(demo_interaction_test, a_click_on_an_led_switches_it_and_the_circles_start_lit) {
    gui_widget_obj* page = open_page(LED);
    std::vector<gui_widget_obj*> leds = children_of(page);
    ASSERT_EQ(leds.size(), 4u);
    struct lamp {
        uint32_t type;
        bool on;
        gui_color on_colour, off_colour;
    };
    const lamp lamps[] = {{GUI_LED_TYPE_RECT, false, 0xFFFF8080, 0xFF800000},
                          {GUI_LED_TYPE_CIRCLE, true, 0xFFFF8080, 0xFF800000},
                          {GUI_LED_TYPE_RECT, false, 0xFF8080FF, 0xFF000080},
                          {GUI_LED_TYPE_CIRCLE, true, 0xFF8080FF, 0xFF000080}};
    for (size_t i = 0; i < leds.size(); i++) {
        SCOPED_TRACE(i);
        gui_widget_obj* l = leds[i];
        EXPECT_EQ(static_cast<gui_led*>(l)->type, lamps[i].type);
        EXPECT_EQ(gui_led_is_on(l) != 0, lamps[i].on);
        EXPECT_EQ(pixel(cx(l), cy(l)), lamps[i].on ? lamps[i].on_colour : lamps[i].off_colour);
        // The first tap must flip the state and the colour, and the second must bring the state
        // back. Starting from both lit and unlit lamps, this covers switching in both directions.
        tap_on(l);
        EXPECT_EQ(gui_led_is_on(l) != 0, !lamps[i].on);
        EXPECT_EQ(pixel(cx(l), cy(l)), lamps[i].on ? lamps[i].off_colour : lamps[i].on_colour);
        tap_on(l);
        EXPECT_EQ(gui_led_is_on(l) != 0, lamps[i].on);
    }
    if (gui_widget_obj* custom = leds[0]) {
        EXPECT_EQ(gui_widget_get_color(custom, GUI_LED_COLOR_ON_BORDER), 0xFFD3D3D3u);
        EXPECT_EQ(gui_widget_get_color(custom, GUI_LED_COLOR_OFF_BORDER), 0xFF404040u);
    }
}

TEST_F(demo_interaction_test, dragging_in_the_list_container_page_scrolls_the_lists) {
    gui_widget_obj* page = open_page(LIST_CONTAINER);
    std::vector<gui_widget_obj*> lists = children_of(page);
    ASSERT_EQ(lists.size(), 2u);
    gui_widget_obj *left = lists[0], *right = lists[1];
    std::vector<gui_widget_obj*> inner_of_right = children_of(right);
    ASSERT_EQ(inner_of_right.size(), 1u);
    gui_widget_obj* inner = inner_of_right[0];
    EXPECT_STREQ(inner->type->name, "LIST_CONTAINER");
    // The inner list is twice as high as the outer one, so the outer list can scroll by 2h - h =
    // h, one whole height. The last checks of this test rely on that.
    EXPECT_EQ(inner->abs_height, 2 * right->abs_height);
    EXPECT_EQ(gui_widget_get_color(left, 0), 0xFF8080FFu);
    EXPECT_EQ(gui_widget_get_color(right, 0), 0xFFFFA500u);
    EXPECT_EQ(gui_widget_get_color(inner, 0), 0xFF80FF80u);

    const char* labels[] = {"Btn 1", "Btn 2", "Btn 3", "Btn 4",  "Btn 5",  "Btn 6",
                            "Btn 7", "Btn 8", "Btn 9", "Btn 10", "Btn 11", "Btn 12"};
    for (gui_widget_obj* list : {left, inner}) {
        std::vector<gui_widget_obj*> b = children_of(list);
        ASSERT_EQ(b.size(), 12u);
        // The buttons are 20 apart in both lists, but the left list starts at 5 and the inner one
        // at 0. Btn 3 (i = 2) is thus at 45 on the left and at 40 in the inner list.
        const float first_y = list == left ? 5.0f : 0.0f;
        for (size_t i = 0; i < b.size(); i++) {
            EXPECT_EQ(text_of(b[i]), labels[i]);
            EXPECT_FLOAT_EQ(b[i]->y, 20.0f * static_cast<float>(i) + first_y);
            EXPECT_EQ(b[i]->callback, nullptr);
        }
    }

    // Left: the buttons follow the finger up.
    gui_widget_obj* btn1 = children_of(left)[0];
    const gui_dim top = btn1->abs_y;
    drag_by(cx(left), 300, -100);
    // The finger travels 100 pixels up in ten moves and the list scrolls by exactly 100, so none
    // of the movement may be lost at the start of the drag.
    EXPECT_EQ(gui_widget_get_scroll_y(left), 100);
    EXPECT_EQ(btn1->abs_y, top - 100);
    EXPECT_EQ(gui_widget_get_scroll_y(right), 0) << "the other list stays";

    // Right: the inner list scrolls its buttons first, the outer one only once the inner one
    // is at its end.
    const gui_dim inner_max = static_cast<gui_list_container*>(inner)->max_scroll_y;
    ASSERT_GT(inner_max, 0);
    drag_by(cx(right), 400, -100);
    EXPECT_EQ(gui_widget_get_scroll_y(inner), 100);
    EXPECT_EQ(gui_widget_get_scroll_y(right), 0);
    // Twenty drags of 300 pixels, each starting at y = 450, push both lists to their ends. The
    // inner list takes the movement first, then the outer one, and any surplus must leave both at
    // their limits.
    for (int i = 0; i < 20; i++) drag_by(cx(right), 450, -300);
    EXPECT_EQ(gui_widget_get_scroll_y(inner), inner_max);
    EXPECT_EQ(gui_widget_get_scroll_y(right), right->abs_height)
        << "the outer list scrolled the inner one by its whole height";
    gui_widget_obj* last = children_of(inner).back();
    EXPECT_GE(last->abs_y, right->abs_y);
    EXPECT_LE(last->abs_y + last->abs_height, right->abs_y + right->abs_height) << "Btn 12 in view";
}

TEST_F(demo_interaction_test, nine_text_views_align_one_text_in_nine_ways) {
    gui_widget_obj* page = open_page(TEXT_VIEW);
    std::vector<gui_widget_obj*> views = children_of(page);
    ASSERT_EQ(views.size(), 9u);
    const char* text = gui_widget_get_text(views[0]);
    for (size_t i = 0; i < 9; i++) {
        SCOPED_TRACE(i);
        gui_widget_obj* v = views[i];
        // This compares addresses and not characters, so equal copies of the text would fail.
        EXPECT_EQ(gui_widget_get_text(v), text) << "one static string shared by all nine";
        EXPECT_EQ(v->font, &gui_font_calibri_bold_8);
        EXPECT_EQ(gui_widget_get_color(v, GUI_TEXTVIEW_COLOR_BG), 0xFF8080FFu);
        const auto* t = static_cast<gui_textview*>(v);
        static constexpr uint32_t h[3] = {GUI_ALIGN_H_LEFT, GUI_ALIGN_H_CENTER, GUI_ALIGN_H_RIGHT};
        static constexpr uint32_t va[3] = {GUI_ALIGN_V_TOP, GUI_ALIGN_V_CENTER, GUI_ALIGN_V_BOTTOM};
        // The views run row by row: the remainder picks the horizontal alignment and the quotient
        // the vertical one. View 5 gives 5 % 3 = 2 and 5 / 3 = 1, so right and centre.
        EXPECT_EQ(t->halign, h[i % 3]);
        EXPECT_EQ(t->valign, va[i / 3]);

        // Where the ink lies inside the view: its margins to the view's edges.
        gui_dim x1 = 0x7FFF, y1 = 0x7FFF, x2 = -1, y2 = -1;
        for (gui_dim y = v->abs_y; y < v->abs_y + v->abs_height; y++) {
            for (gui_dim x = v->abs_x; x < v->abs_x + v->abs_width; x++) {
                // Every pixel that is not the background counts as ink and widens the bounding
                // box. A view without ink keeps x2 at -1, below x1, and the assertion after the
                // loops stops the test before margins are computed from it.
                if (pixel(x, y) == 0xFF8080FF) continue;
                x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
            }
        }
        ASSERT_GE(x2, x1) << "no text";
        // x2 and y2 are the last inked column and row themselves, hence the - 1: in a view 100
        // wide, ink reaching column 99 gives a right margin of 0.
        const int left = x1 - v->abs_x, right = v->abs_x + v->abs_width - 1 - x2;
        const int top = y1 - v->abs_y, bottom = v->abs_y + v->abs_height - 1 - y2;
        switch (i % 3) {
            case 0:
                EXPECT_LE(left, 4);
                break;
            case 1:
                // Centred text may be off by up to 3 pixels, since the margins are measured on the
                // ink of the glyphs and an odd remainder cannot be split evenly.
                EXPECT_LE(std::abs(left - right), 3);
                break;
            default:
                EXPECT_LE(right, 4);
                break;
        }
        switch (i / 3) {
            case 0:
                EXPECT_LE(top, 4);
                break;
            case 1:
                EXPECT_LE(std::abs(top - bottom), 3);
                break;
            default:
                EXPECT_LE(bottom, 4);
                break;
        }
        EXPECT_GT(y2 - y1, 20) << "wrapped over several lines";
    }
}

TEST_F(demo_interaction_test, sliders_stand_at_25_horizontal_and_vertical_from_the_top) {
    gui_widget_obj* page = open_page(SLIDER);
    std::vector<gui_widget_obj*> s = children_of(page);
    ASSERT_EQ(s.size(), 2u);
    const uint32_t modes[] = {GUI_SLIDER_MODE_LEFT_RIGHT, GUI_SLIDER_MODE_TOP_BOTTOM};
    for (size_t i = 0; i < 2; i++) {
        const auto* sl = static_cast<gui_slider*>(s[i]);
        EXPECT_EQ(sl->min, 0);
        EXPECT_EQ(sl->max, 100);
        EXPECT_EQ(sl->value, 25);
        EXPECT_EQ(sl->mode, modes[i]);
    }
    // Dragging the vertical one to its bottom end sets the maximum.
    drag_by(cx(s[1]), static_cast<int16_t>(s[1]->abs_y + 75), 250);
    // Both sliders are read after the drag: the vertical one must reach its maximum of 100 while
    // the horizontal one keeps its 25.
    EXPECT_EQ(gui_slider_get_value(s[1]), 100);
    EXPECT_EQ(gui_slider_get_value(s[0]), 25);
}

TEST_F(demo_interaction_test, list_box_lists_four_strings_and_selects_by_touch) {
    gui_widget_obj* page = open_page(LISTBOX);
    auto* l = static_cast<gui_listbox*>(first_child_of_kind(page, "LISTBOX"));
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->count, 4);
    int i = 0;
    for (auto* item : gui_list_items<gui_listbox_item>(&l->items)) {
        // i is incremented before use, so the texts are expected to be numbered from 1, in list
        // order.
        EXPECT_EQ(std::string(item->text), "String " + std::to_string(++i));
    }
    EXPECT_EQ(gui_listbox_get_selection(l), -1);
    // The row height is the font size times 1.3, truncated. For a size of 18 that is 23, and the
    // tap lands 3 + 23 + 11 = 37 pixels down, in the middle of the second row, whose index is 1.
    const gui_dim row = static_cast<gui_dim>(gui_font_arial_bold_18.size * 1.3f);
    tap(static_cast<int16_t>(l->abs_x + 40), static_cast<int16_t>(l->abs_y + 3 + row + row / 2));
    settle_screen();
    EXPECT_EQ(gui_listbox_get_selection(l), 1);
}

TEST_F(demo_interaction_test, list_view_shows_32_rows_from_four_sample_people) {
    gui_widget_obj* page = open_page(LISTVIEW);
    auto* v = static_cast<gui_listview*>(first_child_of_kind(page, "LISTVIEW"));
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->column_count, 3);
    const char* titles[] = {"FName", "LName", "Email"};
    const int16_t widths[] = {120, 120, 300};
    for (int c = 0; c < 3; c++) {
        EXPECT_STREQ(v->columns[c]->text, titles[c]);
        EXPECT_EQ(v->columns[c]->width, widths[c]);
    }
    ASSERT_EQ(v->count, 32);
    char first[64], last[64], email[64], again[64];
    for (uint16_t r = 0; r < 32; r++) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(gui_listview_get_item_string(v, r, 0, first, sizeof first));
        ASSERT_TRUE(gui_listview_get_item_string(v, r, 1, last, sizeof last));
        ASSERT_TRUE(gui_listview_get_item_string(v, r, 2, email, sizeof email));
        EXPECT_NE(std::string(email).find("@example.com"), std::string::npos);
        // Each row is compared with the row among the first four that it should repeat: row 5 with
        // row 1, row 31 with row 3.
        ASSERT_TRUE(gui_listview_get_item_string(v, r % 4, 2, again, sizeof again));
        EXPECT_STREQ(email, again) << "the four entries repeat in turn";
    }
    std::vector<std::string> emails;
    for (uint16_t r = 0; r < 4; r++) {
        gui_listview_get_item_string(v, r, 2, email, sizeof email);
        emails.push_back(email);
    }
    // std::unique only finds equal neighbours, so the four addresses are sorted first. If it
    // returns the old end, nothing was removed and all four differ.
    std::sort(emails.begin(), emails.end());
    EXPECT_EQ(std::unique(emails.begin(), emails.end()), emails.end()) << "four different people";
}

TEST_F(demo_interaction_test, debug_box_holds_ten_lines_in_order) {
    gui_widget_obj* page = open_page(DEBUGBOX);
    auto* d = static_cast<gui_debugbox*>(first_child_of_kind(page, "DEBUGBOX"));
    ASSERT_NE(d, nullptr);
    std::vector<std::string> lines;
    for (auto* item : gui_list_items<gui_debugbox_item>(&d->items)) lines.push_back(item->text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Debug item 1", "Debug item 2", "Debug item 3", "Debug item 4",
                                               "Debug item 5", "Debug item 6", "Debug item 7", "Debug item 8",
                                               "Debug item 9", "Debug item 0"}));
    EXPECT_GT(count(d->abs_x, d->abs_y, 150, 240, BLACK), 300u) << "all ten lines are shown";
}

TEST_F(demo_interaction_test, the_first_dropdown_opens_downward_the_second_upward) {
    gui_widget_obj* page = open_page(DROPDOWN);
    std::vector<gui_widget_obj*> d = children_of(page);
    ASSERT_EQ(d.size(), 2u);
    for (gui_widget_obj* w : d) EXPECT_EQ(static_cast<gui_dropdown*>(w)->count, 6);
    EXPECT_FALSE(static_cast<gui_dropdown*>(d[0])->dropdown_flags & GUI_DROPDOWN_FLAG_OPEN_UP);
    EXPECT_TRUE(static_cast<gui_dropdown*>(d[1])->dropdown_flags & GUI_DROPDOWN_FLAG_OPEN_UP);
    EXPECT_EQ(d[1]->abs_y, PAGE_Y + 300);
    EXPECT_EQ(d[1]->abs_height, 38) << "8 % of 470, rounded";

    // The positions are saved while both boxes are closed, because opening changes the widget's
    // own height and, for the second one, its top.
    const gui_dim top0 = d[0]->abs_y, top1 = d[1]->abs_y, bottom1 = d[1]->abs_y + d[1]->abs_height;
    tap_on(d[0]);
    EXPECT_TRUE(static_cast<gui_dropdown*>(d[0])->dropdown_flags & GUI_DROPDOWN_FLAG_OPENED);
    EXPECT_EQ(d[0]->abs_y, top0) << "opens downward";
    EXPECT_EQ(d[0]->abs_height, 150) << "four times 8 %: 32 % of 470, rounded";
    // The tap is aimed 10 rows below the top, inside the closed box's 38 rows. The middle of the
    // opened widget, 75 rows down, would fall in the list instead.
    tap(static_cast<int16_t>(d[0]->abs_x + 20), static_cast<int16_t>(top0 + 10));  // the box closes it
    settle_screen();

    tap(static_cast<int16_t>(d[1]->abs_x + 20), static_cast<int16_t>(top1 + 10));
    settle_screen();
    EXPECT_TRUE(static_cast<gui_dropdown*>(d[1])->dropdown_flags & GUI_DROPDOWN_FLAG_OPENED);
    // The open height is 32 % rounded once (150), not four closed heights (152): the top moves up
    // by what the height grew, so the bottom edge of the box stays exactly where it was.
    EXPECT_EQ(d[1]->abs_y + d[1]->abs_height, bottom1) << "the box stays where it was";
    // The top rises by 150 - 38 = 112, from 300 to 188 below the page's top. The pixel read next,
    // at 200, therefore lies inside the opened list.
    EXPECT_EQ(d[1]->abs_y, top1 - (150 - 38)) << "the list opens above it";
    EXPECT_EQ(pixel(PAGE_X + 400, PAGE_Y + 200), WHITE) << "the open list shows above the box";
    save_png_if_asked("page-dropdown-open");
}

TEST_F(demo_interaction_test, checkbox_page_shows_four_states_and_disabled_boxes_ignore_clicks) {
    gui_widget_obj* page = open_page(CHECKBOX);
    std::vector<gui_widget_obj*> c = children_of(page);
    ASSERT_EQ(c.size(), 4u);
    struct state {
        bool checked, disabled;
        gui_color fg, text;
    };
    const state states[] = {{false, false, 0xFF800000, 0xFFFF8080},
                            {true, false, 0xFF008000, 0xFF80FFFF},
                            {false, true, 0xFF000080, 0xFF8080FF},
                            {true, true, 0xFF008080, 0xFF80FFFF}};
    for (size_t i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gui_checkbox_is_checked(c[i]) != 0, states[i].checked);
        EXPECT_EQ(gui_checkbox_is_disabled(c[i]) != 0, states[i].disabled);
        EXPECT_EQ(gui_widget_get_color(c[i], GUI_CHECKBOX_COLOR_FG), states[i].fg);
        EXPECT_EQ(gui_widget_get_color(c[i], GUI_CHECKBOX_COLOR_TEXT), states[i].text);
        // Counting starts 25 pixels from the left edge, past the box, so only the label's pixels
        // are measured.
        EXPECT_GT(count(c[i]->abs_x + 25, c[i]->abs_y, 200, c[i]->abs_height, states[i].text), 50u) << "its text";
        tap(static_cast<int16_t>(c[i]->abs_x + 10), cy(c[i]));
        settle_screen();
        // An enabled box must flip and a disabled one must keep its state: the second box goes
        // from checked to unchecked, the fourth stays checked.
        EXPECT_EQ(gui_checkbox_is_checked(c[i]) != 0, states[i].disabled ? states[i].checked : !states[i].checked);
    }
}

TEST_F(demo_interaction_test, radio_page_has_two_independent_groups_of_three) {
    gui_widget_obj* page = open_page(RADIOBOX);
    std::vector<gui_widget_obj*> r = children_of(page);
    ASSERT_EQ(r.size(), 6u);
    for (size_t i = 0; i < 6; i++) {
        auto* radio = static_cast<gui_radio*>(r[i]);
        EXPECT_EQ(radio->group, i < 3 ? 1 : 2);
        // Values run from 1 to 3 within each group, so the fifth index stands for value 3 of group
        // 2.
        EXPECT_EQ(radio->value, i % 3 + 1);
        EXPECT_FALSE(radio->flags & GUI_RADIO_FLAG_CHECKED) << "nothing selected at first";
    }
    auto checked = [&] {
        // Writes the six states as one string, the first three characters for group 1 and the last
        // three for group 2, so a single comparison covers both groups.
        std::string s;
        for (gui_widget_obj* w : r) s += (static_cast<gui_radio*>(w)->flags & GUI_RADIO_FLAG_CHECKED) ? 'x' : '.';
        return s;
    };
    auto click = [&](size_t i) {
        tap(static_cast<int16_t>(r[i]->abs_x + 10), cy(r[i]));
        settle_screen();
    };
    click(1);
    click(5);
    EXPECT_EQ(checked(), ".x...x");
    // Selecting index 0 must clear index 1, which shares its group, and leave index 5 in the other
    // group checked.
    click(0);
    EXPECT_EQ(checked(), "x....x") << "the other group keeps its choice";
    // The selection is asked through radios that are not selected themselves: index 2 reports the
    // 1 of index 0, and index 3 the 3 of index 5. The answer belongs to the group and not to the
    // radio passed in.
    EXPECT_EQ(gui_radio_get_selected_value(r[2]), 1u);
    EXPECT_EQ(gui_radio_get_selected_value(r[3]), 3u);
}
