// Invalidation: marks, dirty-area growth, what shows through, siblings drawn above, and the
// dirty-area test the redraw pass asks before drawing.
#include <vector>

#include "gui_core.h"
#include "widget_fixture.h"

namespace {

// Checks what one invalidation does to a widget tree: which widgets get marked, how the one dirty
// rectangle in gui_core grows, and when marks spread to ancestors and later siblings. Trees hang
// under a parentless container placed at 0,0, so child coordinates are also display coordinates.
// The usual course is to build the tree, call settle() to drop the marks and dirty area left by
// building, make one change, then read marked(), the redraw flag or the dirty bounds. The later
// tests reach the same state through alpha, hide and show.
gui_widget_obj* root_container(gui_id id, float x, float y, float w, float h) {
    return gui_widget_create(&probe_quiet_parent_type, id, x, y, w, h, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
}

TEST_F(widget_test, invalidation_marks_the_widget_and_grows_the_dirty_area_to_the_union) {
    gui_widget_obj* window = root_container(1, 0, 0, 400, 400);
    gui_widget_obj* a = make(2, 10, 20, 30, 40, window);
    gui_widget_obj* b = make(3, 100, 5, 10, 10, window);
    settle();

    EXPECT_EQ(gui_widget_invalidate(a), 1);
    EXPECT_EQ(gui_widget_invalidate(b), 1);

    EXPECT_TRUE(marked(a));
    EXPECT_TRUE(marked(b));
    EXPECT_FALSE(marked(window));
    EXPECT_TRUE(gui_core.flags & GUI_CORE_FLAG_REDRAW);
    // a covers 10..40 by 20..60 and b covers 100..110 by 5..15, so each bound comes from whichever
    // widget reaches further. The upper bounds are position plus size, one past the last pixel.
    EXPECT_EQ(gui_core.dirty_x1, 10);
    EXPECT_EQ(gui_core.dirty_y1, 5);
    EXPECT_EQ(gui_core.dirty_x2, 110);
    EXPECT_EQ(gui_core.dirty_y2, 60);
}

// One rule per row: alpha, the widget's own flag or its type can each let the parent show through.
// The name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
struct show_through_case {
    const char* name;
    uint8_t alpha;
    bool see_through_flag;
    const gui_widget_type* kind;
    bool parent_marked;
};

class show_through_test : public widget_test, public testing::WithParamInterface<show_through_case> {};

TEST_P(show_through_test, the_parent_is_marked_only_when_it_shows_through) {
    const auto c = GetParam();
    gui_widget_obj* window = root_container(1, 0, 0, 400, 400);
    gui_widget_obj* w = make(2, 10, 10, 30, 30, window, c.kind);
    w->alpha = c.alpha;
    gui_widget_set_see_through(w, c.see_through_flag);
    // Must follow the alpha and see-through setup, so that a mark found on the window below can
    // come only from the invalidation under test.
    settle();

    gui_widget_invalidate(w);

    EXPECT_EQ(marked(window), c.parent_marked);
}

INSTANTIATE_TEST_SUITE_P(
    rules, show_through_test,
    testing::Values(show_through_case{"opaque", 255, false, &probe_quiet_type, false},
                    show_through_case{"half_transparent", 128, false, &probe_quiet_type, true},
                    show_through_case{"see_through_widget", 255, true, &probe_quiet_type, true},
                    show_through_case{"see_through_kind", 255, false, &probe_quiet_see_through_type, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(widget_test, a_half_transparent_ancestor_is_repainted_beneath_its_changed_descendant) {
    gui_widget_obj* outer = root_container(1, 0, 0, 400, 400);
    gui_widget_obj* glass = gui_widget_create(&probe_quiet_parent_type, 2, 0, 0, 300, 300, outer, nullptr, 0);
    gui_widget_obj* inner = gui_widget_create(&probe_quiet_parent_type, 3, 0, 0, 200, 200, glass, nullptr, 0);
    gui_widget_obj* leaf = make(4, 10, 10, 10, 10, inner);
    glass->alpha = 100;
    settle();

    // The opaque leaf hides inner, which stays unmarked. The walk upwards still has to reach
    // glass: at alpha 100 it is blended with what lies beneath, so outer has to be drawn again
    // too.
    gui_widget_invalidate(leaf);

    EXPECT_TRUE(marked(glass));
    EXPECT_TRUE(marked(outer));  // beneath the transparent one
    EXPECT_FALSE(marked(inner));
}

TEST_F(widget_test, a_widget_inside_a_hidden_parent_marks_nothing_after_its_first_invalidation) {
    gui_widget_obj* window = root_container(1, 0, 0, 400, 400);
    gui_widget_obj* w = make(2, 10, 10, 30, 30, window);
    gui_widget_hide(window);
    settle();

    // The result 1 means the request was not refused, not that something was marked. A suppressed
    // widget returns 0 instead.
    EXPECT_EQ(gui_widget_invalidate(w), 1);
    EXPECT_FALSE(marked(w));
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);

    // The flag is cleared by hand because gui_widget_show would itself mark the window and request
    // a redraw. With alpha 0 the parent is just as invisible as when hidden.
    window->flags &= ~GUI_WF_HIDDEN;
    window->alpha = 0;
    EXPECT_EQ(gui_widget_invalidate(w), 1);
    EXPECT_FALSE(marked(w));
}

TEST_F(widget_test, a_suppressed_widget_refuses_invalidation) {
    gui_widget_obj* w = make(1, 10, 10, 30, 30, desktop);
    gui_widget_suppress_invalidate(w, 1, 0);
    settle();
    EXPECT_EQ(gui_widget_invalidate(w), 0);
    EXPECT_FALSE(marked(w));
    // The low bound still holds its empty value, so the refused call added no area.
    EXPECT_EQ(gui_core.dirty_x1, GUI_DIRTY_EMPTY_LOW);

    EXPECT_EQ(gui_widget_suppress_invalidate(w, 0, 0), 0);  // lifted without invalidating
    EXPECT_FALSE(marked(w));
    EXPECT_EQ(gui_widget_invalidate(w), 1);
}

// Marking climbs each level once. A see-through container with a later sibling used to be
// reached twice from below (as what lies beneath its child, and as the parent of a child with
// later siblings), and a root window that shows through climbed again from every root over it:
// two to the power of the depth, which these trees would never have finished.
TEST_F(widget_test, a_deep_tree_of_see_through_containers_is_marked_level_by_level) {
    constexpr int depth = 40;
    gui_widget_obj* parent = root_container(1, 0, 0, 400, 400);
    std::vector<gui_widget_obj*> chain;
    for (int i = 0; i < depth; i++) {
        gui_widget_obj* c = container(static_cast<gui_id>(10 + i), 0, 0, 400, 400, parent);
        container(static_cast<gui_id>(100 + i), 300, 300, 10, 10, parent);  // a later sibling: a container
        gui_widget_set_see_through(c, 1);
        chain.push_back(c);
        parent = c;
    }
    gui_widget_obj* leaf = make(2, 5, 5, 10, 10, parent);
    settle();

    gui_widget_invalidate(leaf);

    EXPECT_TRUE(marked(leaf));
    for (const gui_widget_obj* c : chain) EXPECT_TRUE(marked(c)) << "container " << c->id;
}

TEST_F(widget_test, a_stack_of_translucent_root_widgets_is_marked_in_one_walk) {
    std::vector<gui_widget_obj*> stack;
    for (int i = 0; i < 40; i++) {
        stack.push_back(root_container(static_cast<gui_id>(10 + i), 10, 10, 100, 100));
        stack.back()->alpha = 128;
    }
    settle();

    gui_widget_invalidate(stack.back());

    for (const gui_widget_obj* r : stack) EXPECT_TRUE(marked(r)) << "root " << r->id;
    EXPECT_TRUE(marked(desktop));
}

TEST_F(widget_test, later_siblings_that_overlap_or_touch_are_marked_too) {
    gui_widget_obj* window = root_container(1, 0, 0, 400, 400);
    gui_widget_obj* w = make(2, 10, 10, 30, 30, window);           // 10..40
    gui_widget_obj* over = make(3, 30, 30, 30, 30, window);        // overlaps
    gui_widget_obj* touching = make(4, 40, 10, 10, 10, window);    // edge at x = 40
    gui_widget_obj* away = make(5, 200, 200, 10, 10, window);
    // Later children are drawn above earlier ones. The test depends on w being first, since the
    // siblings above it are the ones that must be repainted.
    ASSERT_EQ(window->children.first, &w->list);  // w is the bottom-most child
    settle();

    gui_widget_invalidate(w);

    EXPECT_TRUE(marked(over));
    // w ends at x = 40, where this one begins. They share no pixel, yet the comparison counts a
    // common edge as contact.
    EXPECT_TRUE(marked(touching));
    EXPECT_FALSE(marked(away));
}

// A window holding w and, above it, an opaque sibling over all of it; w is invalidated.
class under_cover_test : public widget_test {
protected:
    void SetUp() override {
        widget_test::SetUp();
        window = root_container(1, 0, 0, 400, 400);
        w = make(2, 10, 10, 30, 30, window);
        cover = make(3, 0, 0, 100, 100, window);
        gui_widget_invalidate(w);
    }
    gui_widget_obj *window = nullptr, *w = nullptr, *cover = nullptr;
};

TEST_F(under_cover_test, a_widget_under_an_opaque_later_sibling_is_not_in_the_dirty_area) {

    EXPECT_EQ(gui_widget_in_dirty_area(w, 0), 1);
    EXPECT_EQ(gui_widget_in_dirty_area(w, 1), 0);

    gui_widget_set_see_through(cover, 1);
    EXPECT_EQ(gui_widget_in_dirty_area(w, 1), 1);
    gui_widget_set_see_through(cover, 0);
    cover->alpha = 200;
    EXPECT_EQ(gui_widget_in_dirty_area(w, 1), 1);
    cover->alpha = 255;
    cover->flags |= GUI_WF_HIDDEN;
    EXPECT_EQ(gui_widget_in_dirty_area(w, 1), 1);

    settle();
    gui_widget_obj* far = make(4, 300, 300, 10, 10, window);
    settle();
    gui_widget_invalidate(far);
    EXPECT_EQ(gui_widget_in_dirty_area(w, 0), 0);
}

// The cover test is kept in the widget with the epoch it was found in. The epoch's 16 bits come
// round again after 65,535 changes: the stamps are cleared at the wrap, so an answer from a full
// round ago is not taken for a current one. (The change below bypasses the setters on purpose:
// it stands for whatever happened during that round.)
TEST_F(under_cover_test, a_cover_test_kept_from_a_full_round_of_the_epoch_ago_is_asked_again) {
    ASSERT_EQ(gui_widget_in_dirty_area(w, 1), 0);
    cover->flags |= GUI_WF_HIDDEN;
    for (uint32_t i = 0; i < 65535; i++) gui_widget_cover_changed();
    EXPECT_EQ(gui_widget_in_dirty_area(w, 1), 1);
}

TEST_F(widget_test, fading_a_widget_out_repaints_what_lies_beneath) {
    gui_widget_obj* window = root_container(1, 0, 0, 400, 400);
    gui_widget_obj* w = make(2, 10, 10, 30, 30, window);
    settle();

    EXPECT_EQ(gui_widget_set_alpha(w, 0), 1);
    EXPECT_TRUE(marked(window));
    EXPECT_EQ(gui_widget_get_alpha(w), 0);
    // Setting the value it already has changes nothing and returns 0. Alpha 0 also counts as
    // hidden for gui_widget_is_hidden.
    EXPECT_EQ(gui_widget_set_alpha(w, 0), 0);
    EXPECT_EQ(gui_widget_is_hidden(w), 1);
}

TEST_F(widget_test, hide_and_show_repaint_the_parent_and_are_idempotent) {
    gui_widget_obj* window = root_container(1, 0, 0, 400, 400);
    gui_widget_obj* w = make(2, 10, 10, 30, 30, window);
    settle();

    EXPECT_EQ(gui_widget_hide(w), 1);
    EXPECT_TRUE(w->flags & GUI_WF_HIDDEN);
    EXPECT_TRUE(marked(window));

    settle();
    EXPECT_EQ(gui_widget_hide(w), 1);
    // The repeated hide still returns 1, so the missing redraw request is what shows that it did
    // nothing.
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);

    EXPECT_EQ(gui_widget_show(w), 1);
    EXPECT_FALSE(w->flags & GUI_WF_HIDDEN);
    EXPECT_TRUE(marked(window));
    EXPECT_TRUE(marked(w));
}

TEST_F(widget_test, hide_children_hides_every_child_but_not_the_parent) {
    gui_widget_obj* window = root_container(1, 0, 0, 400, 400);
    make(2, 0, 0, 10, 10, window);
    make(3, 20, 0, 10, 10, window);
    EXPECT_EQ(gui_widget_hide_children(window), 1);
    // Each child carries its own hidden flag. The parent's flag is left alone, so the window
    // itself stays visible.
    for (auto* c : gui_list_items<gui_widget_obj>(&window->children)) EXPECT_TRUE(c->flags & GUI_WF_HIDDEN);
    EXPECT_FALSE(window->flags & GUI_WF_HIDDEN);
}

}  // namespace
