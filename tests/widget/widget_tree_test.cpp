// The tree: lookup by id, ancestry, z-order and raising with ancestors.
#include "gui_core.h"
#include "widget_fixture.h"

namespace {

// Builds small widget trees under the desktop and checks how they are searched, ordered and
// raised. The fixture's container and make create the widgets, and children_ids lists a parent's
// children from back to front, so the last id is the one in front. Tests that look at redraw state
// call settle first, so that the marks left by building the tree do not count.
TEST_F(widget_test, find_child_by_id_searches_subtrees_only_when_deep_and_in_list_order) {
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    gui_widget_obj* inner = container(2, 0, 0, 100, 100, window);
    gui_widget_obj* grandchild = make(7, 0, 0, 10, 10, inner);

    // Widget 7 is a grandchild of window: with the last argument 0 only direct children are
    // compared, with 1 the search also goes down into inner.
    EXPECT_EQ(gui_widget_find_child_by_id(7, window, 0), nullptr);
    EXPECT_EQ(gui_widget_find_child_by_id(7, window, 1), grandchild);
    EXPECT_EQ(gui_widget_find_child_by_id(2, window, 0), inner);
    EXPECT_EQ(gui_widget_find_by_id(7), grandchild);
    EXPECT_EQ(gui_widget_find_child_by_id(1, nullptr, 0), nullptr);  // not a root widget
    EXPECT_EQ(gui_widget_find_by_id(99), nullptr);

    // A plain child is placed below the containers, so it comes first in the list and wins.
    gui_widget_obj* earlier = make(7, 0, 0, 10, 10, window);
    EXPECT_EQ(children_ids(window), (std::vector<gui_id>{7, 2}));
    EXPECT_EQ(gui_widget_find_child_by_id(7, window, 1), earlier);
}

TEST_F(widget_test, is_child_of_is_true_for_every_ancestor_and_false_for_the_widget_itself) {
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    gui_widget_obj* inner = container(2, 0, 0, 100, 100, window);
    gui_widget_obj* leaf = make(3, 0, 0, 10, 10, inner);
    gui_widget_obj* sibling = make(4, 0, 0, 10, 10, window);

    EXPECT_EQ(gui_widget_is_child_of(leaf, inner), 1);
    EXPECT_EQ(gui_widget_is_child_of(leaf, window), 1);
    EXPECT_EQ(gui_widget_is_child_of(leaf, desktop), 1);
    EXPECT_EQ(gui_widget_is_child_of(leaf, leaf), 0);
    EXPECT_EQ(gui_widget_is_child_of(leaf, sibling), 0);
    EXPECT_EQ(gui_widget_is_child_of(window, leaf), 0);
    EXPECT_EQ(gui_widget_get_parent(leaf), inner);
    EXPECT_EQ(gui_widget_get_id(leaf), 3u);
}

TEST_F(widget_test, set_zindex_reorders_among_siblings_without_invalidating) {
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    gui_widget_obj* a = make(2, 0, 0, 10, 10, window);
    make(3, 0, 0, 10, 10, window);
    make(4, 0, 0, 10, 10, window);
    settle();

    // Z-index 5 takes a past both siblings, which keep their order: 2, 3, 4 becomes 3, 4, 2.
    // Setting 5 again also returns 1 and moves nothing.
    EXPECT_EQ(gui_widget_set_zindex(a, 5), 1);
    EXPECT_EQ(children_ids(window), (std::vector<gui_id>{3, 4, 2}));
    EXPECT_EQ(gui_widget_get_zindex(a), 5);
    EXPECT_EQ(gui_widget_set_zindex(a, 5), 1);
    EXPECT_EQ(children_ids(window), (std::vector<gui_id>{3, 4, 2}));

    EXPECT_EQ(gui_widget_set_zindex(a, -1), 1);
    EXPECT_EQ(children_ids(window), (std::vector<gui_id>{2, 3, 4}));
    // Neither move asked for a redraw, so a changed z-index alone does not bring the new order to
    // the screen.
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);
}

TEST_F(widget_test, bring_to_front_raises_the_widget_and_its_ancestors_and_invalidates_those_that_moved) {
    gui_widget_obj* w1 = container(1, 0, 0, 200, 200, desktop);
    container(2, 0, 0, 200, 200, desktop);
    gui_widget_obj* b = make(3, 0, 0, 10, 10, w1);
    make(4, 50, 50, 10, 10, w1);
    make(5, 150, 150, 10, 10, w1);
    EXPECT_EQ(children_ids(desktop).back(), 2u);
    settle();

    // Raises b past 4 and 5 inside w1, then w1 past container 2 on the desktop; the focus ends on
    // b as well.
    EXPECT_EQ(gui_widget_bring_to_front(b, 1), 1);

    EXPECT_EQ(children_ids(w1), (std::vector<gui_id>{4, 5, 3}));
    EXPECT_EQ(children_ids(desktop).back(), 1u);
    EXPECT_TRUE(marked(b));
    EXPECT_TRUE(marked(w1));
    EXPECT_FALSE(marked(desktop));  // the only root widget does not move
    EXPECT_EQ(gui_core.focused_widget, b);

    settle();
    // Nothing moves this time, so the result is 0 and no redraw is asked for.
    EXPECT_EQ(gui_widget_raise_with_ancestors(b), 0);  // already at the front
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);
}

}  // namespace
