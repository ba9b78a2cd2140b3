// Container: the background it paints (or does not), where a container without a usable parent
// goes, and removal of everything it holds.
#include "gui_container.h"
#include "gui_core.h"
#include "kind_fixture.h"

namespace {

// Containers are built through the kind fixture, then judged by the pixels they leave, the marks
// for repainting or the commands their children log. Drawing and the deletion of removed widgets
// happen in pass(), so a check on pixels or freed widgets follows one. Probe widgets stand in for
// children and for widgets of another kind, and their shared log gives the order of events.
constexpr gui_color BLUE = 0xFF5590B7;  // the container's default background
constexpr gui_color RED = 0xFFFF0000, GREEN = 0xFF00FF00;

using container_test = kind_test;

TEST_F(container_test, is_a_kind_with_children_and_one_default_colour) {
    gui_widget_obj* c = create(gui_container_create, 10, 10, 50, 50);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->type->name, "CONTAINER");
    EXPECT_EQ(c->type->flags, GUI_TF_ALLOW_CHILDREN);
    // The record is the plain widget record: a container adds no fields of its own.
    EXPECT_EQ(c->type->size, sizeof(gui_widget_obj));
    EXPECT_EQ(c->type->color_count, 1);
    EXPECT_EQ(gui_widget_get_color(c, GUI_CONTAINER_COLOR_BG), BLUE);
    EXPECT_FALSE(c->flags & GUI_WF_SEE_THROUGH);
}

TEST_F(container_test, fills_exactly_its_rectangle_in_the_background_colour) {
    // The picture starts one pixel outside the container and ends one pixel past it, so painting
    // too far shows as well as painting too little. Columns 21 to 24 and rows 11 to 12 must be
    // filled.
    create(gui_container_create, 21, 11, 4, 2);
    pass();
    EXPECT_EQ(shown_picture(20, 10, 6, 4, {{BLUE, '#'}, {DESKTOP, '.'}}),
              "......\n"
              ".####.\n"
              ".####.\n"
              "......\n");
}

TEST_F(container_test, a_new_colour_is_used_at_the_next_draw_and_only_index_0_exists) {
    gui_widget_obj* c = create(gui_container_create, 100, 100, 50, 50);
    pass();
    EXPECT_EQ(gui_container_set_color(c, GUI_CONTAINER_COLOR_BG, RED), 1);
    // The kind has one colour, so index 1 is already out of range.
    EXPECT_EQ(gui_container_set_color(c, 1, GREEN), 0);
    // Asks for the redraw explicitly, so the test does not depend on the colour setter marking the
    // container.
    gui_widget_invalidate(c);
    pass();
    // Opposite corners: 100 + 50 - 1 = 149 is the last pixel inside.
    EXPECT_EQ(pixel(100, 100), RED);
    EXPECT_EQ(pixel(149, 149), RED);
}

// Colour 0 paints nothing; the parent is only repainted beneath when the application also
// declares the container see-through.
TEST_F(container_test, colour_0_paints_nothing_and_repaints_the_parent_only_when_see_through) {
    gui_widget_obj* parent = create(gui_container_create, 100, 100, 50, 50);
    gui_container_set_color(parent, GUI_CONTAINER_COLOR_BG, RED);
    // Placed at 100 + 10 = 110 and 20 wide, it covers 110 to 129, so the two pixels read below are
    // its corners.
    gui_widget_obj* c = create(gui_container_create, 10, 10, 20, 20, parent, 2);
    gui_container_set_color(c, GUI_CONTAINER_COLOR_BG, 0);
    pass();
    EXPECT_EQ(pixel(110, 110), RED);
    EXPECT_EQ(pixel(129, 129), RED);

    // Settled first, so that a mark seen afterwards comes from this invalidation and not from the
    // creation or the colour change.
    settle();
    gui_widget_invalidate(c);
    EXPECT_TRUE(marked(c));
    EXPECT_FALSE(marked(parent));

    settle();
    gui_widget_set_see_through(c, 1);
    gui_widget_invalidate(c);
    EXPECT_TRUE(marked(parent));
}

TEST_F(container_test, children_are_drawn_over_the_background_inside_the_padding_and_shifted_by_the_scroll) {
    gui_widget_obj* c = create(gui_container_create, 100, 100, 100, 100);
    gui_widget_set_padding(c, 5);
    // The child's top is 100 + 5 padding + 20 - 20 scroll = 105 and its left edge 100 + 5 = 105.
    // Seen from 103, that leaves two background pixels on each side of its ten.
    probe_create(2, 0, 20, 10, 10, c);
    gui_widget_set_scroll_y(c, 20);
    pass();
    EXPECT_EQ(shown_picture(103, 103, 14, 14, {{BLUE, '#'}, {GREEN, 'g'}}),
              "##############\n"
              "##############\n"
              "##gggggggggg##\n"
              "##gggggggggg##\n"
              "##gggggggggg##\n"
              "##gggggggggg##\n"
              "##gggggggggg##\n"
              "##gggggggggg##\n"
              "##gggggggggg##\n"
              "##gggggggggg##\n"
              "##gggggggggg##\n"
              "##gggggggggg##\n"
              "##############\n"
              "##############\n");
}

TEST_F(container_test, a_parent_that_cannot_hold_children_gives_the_active_window) {
    gui_widget_obj* leaf = probe_create(2, 0, 0, 10, 10, desktop);
    gui_widget_obj* window = gui_window_create(3, 50, 50, 300, 200, desktop, nullptr, 0);
    // The fallback under test needs an active window that differs from the desktop; creating the
    // window must have made it active.
    ASSERT_EQ(gui_core.active_window, window);
    gui_widget_obj* c = create(gui_container_create, 0, 0, 40, 40, leaf);
    EXPECT_EQ(c->parent, window);
    // A container does accept children, so here the given parent is kept although a window is
    // active.
    gui_widget_obj* nested = create(gui_container_create, 0, 0, 10, 10, c, 4);
    EXPECT_EQ(nested->parent, c);
}

TEST_F(container_test, removing_a_container_deletes_its_whole_subtree_children_first) {
    gui_widget_obj* c = create(gui_container_create, 0, 0, 200, 200);
    gui_widget_obj* leaf = probe_create(2, 0, 0, 10, 10, c);
    gui_widget_obj* inner = create(gui_container_create, 0, 20, 100, 100, c, 3);
    gui_widget_obj* deep = probe_create(4, 0, 0, 10, 10, inner);
    // Each owned buffer is released with its widget and reports it, which shows the order.
    for (gui_widget_obj* w : {c, leaf, inner, deep}) gui_widget_alloc_text_buffer(w, 4);
    // Draws everything once and drops the commands of the set-up, so the log below starts with the
    // removal.
    pass();
    probe_log.clear();

    // Removal sets the pointer it is given to null, so a copy is handed over.
    gui_widget_obj* handle = c;
    ASSERT_EQ(gui_widget_remove(&handle), 1);
    EXPECT_EQ(handle, nullptr);
    // Asking runs from the parent down, inside the remove call itself. Deleting waits for the next
    // pass and runs the other way: 4 goes before its parent 3, and 1 comes last.
    EXPECT_EQ(probe_filtered({GUI_CMD_REMOVE}),
              (std::vector<probe_entry>{{1, GUI_CMD_REMOVE}, {2, GUI_CMD_REMOVE}, {3, GUI_CMD_REMOVE},
                                        {4, GUI_CMD_REMOVE}}));
    probe_log.clear();
    pass();
    EXPECT_EQ(probe_filtered({GUI_CMD_TEXT_CHANGED}),
              (std::vector<probe_entry>{{2, GUI_CMD_TEXT_CHANGED}, {4, GUI_CMD_TEXT_CHANGED},
                                        {3, GUI_CMD_TEXT_CHANGED}, {1, GUI_CMD_TEXT_CHANGED}}));
    for (gui_id id : {1u, 2u, 3u, 4u}) EXPECT_EQ(gui_widget_find_by_id(id), nullptr) << id;
    EXPECT_EQ(desktop->children.first, nullptr);
    // This point lay inside the removed container, so the desktop must have been repainted there.
    EXPECT_EQ(pixel(50, 50), DESKTOP);
}

TEST_F(container_test, functions_of_the_kind_refuse_other_widgets) {
    gui_widget_obj* other = probe_create(2, 0, 0, 10, 10, desktop);
    gui_widget_obj* c = create(gui_container_create, 0, 0, 10, 10);
    gui_cmd_result result{};
    // Collects the module of each failed check; three refused calls must give exactly three
    // entries.
    const auto checks = param_checks_of([&] {
        EXPECT_EQ(gui_container_set_color(other, 0, RED), 0);
        EXPECT_EQ(gui_container_set_color(nullptr, 0, RED), 0);
        EXPECT_EQ(gui_container_callback(other, GUI_CMD_DRAW, nullptr, &result), 0);
    });
    EXPECT_EQ(checks, (std::vector<std::string>(3, "src/widget/gui_container")));
    // The refused colour change must not have given the other widget a colour table.
    EXPECT_EQ(other->colors, nullptr);
    EXPECT_EQ(gui_container_callback(c, GUI_CMD_CLICK, nullptr, &result), 0);  // the core's defaults apply
}

}  // namespace
