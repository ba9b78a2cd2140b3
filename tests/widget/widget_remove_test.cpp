// Removal: the consent check over the subtree, deferred deletion children first, and the core's
// widget pointers repointed so that none is left dangling.
#include "gui_core.h"
#include "widget_fixture.h"

namespace {

// Exercises removal in its two stages: a request that asks for consent and sets marks, then a run
// of pending removals that deletes what is marked. Most tests build a small tree, make the
// request, check marks and handles, call gui_widget_run_pending_removals and check what is left.
// Between the stages a marked widget is still found by its id, so this lookup turns false only
// after the run. Looking up by id also avoids following pointers to widgets that may be deleted.
bool alive(gui_id id) { return gui_widget_find_by_id(id) != nullptr; }

TEST_F(widget_test, a_vetoing_child_keeps_the_whole_subtree_and_everyone_asked_got_remove) {
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    make(2, 0, 0, 10, 10, window);
    make(3, 0, 20, 10, 10, window);
    make(4, 0, 40, 10, 10, window);
    probe_scripts[3].remove = probe_remove_answer::veto;
    probe_log.clear();

    gui_widget_obj* handle = window;
    EXPECT_EQ(gui_widget_remove(&handle), 0);

    EXPECT_EQ(handle, window);
    // Consent is asked from the parent down, in creation order here: 1 and 2 agree, 3 refuses, and
    // 4 is never asked. Marks may be set only once the whole subtree has agreed, which is why 1
    // and 2 carry none below.
    EXPECT_EQ(ids_of(GUI_CMD_REMOVE), (std::vector<gui_id>{1, 2, 3}));
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REMOVE);
    EXPECT_EQ(gui_widget_run_pending_removals(), 0);
    for (gui_id id : {1u, 2u, 3u, 4u}) {
        EXPECT_TRUE(alive(id)) << id;
        EXPECT_FALSE(gui_widget_find_by_id(id)->flags & GUI_WF_REMOVE_PENDING) << id;
    }
}

TEST_F(widget_test, a_refusal_counts_only_when_the_receiver_reports_it_handled_remove) {
    gui_widget_obj* w = make(1, 0, 0, 10, 10, desktop);
    probe_scripts[1].remove = probe_remove_answer::unreported_veto;
    EXPECT_EQ(gui_widget_remove(&w), 1);
    EXPECT_EQ(w, nullptr);
}

TEST_F(widget_test, removal_marks_now_and_the_pass_deletes_children_before_their_parent) {
    // Read before anything is created, so the comparison at the end covers the widget records as
    // well as their buffers, colour table and timer.
    uint32_t free_before = gui_mem_get_free();
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    gui_widget_obj* plain = make(2, 0, 0, 10, 10, window);
    gui_widget_obj* inner = container(3, 0, 20, 100, 100, window);
    gui_widget_obj* grandchild = make(4, 0, 0, 10, 10, inner);
    // Owned resources make the deletion order visible (each buffer's release sends TEXT_CHANGED)
    // and must all be returned to the heap.
    for (gui_widget_obj* w : {window, plain, inner, grandchild}) {
        gui_widget_alloc_text_buffer(w, 10);
    }
    gui_widget_set_color(plain, 0, 0xFF00FF00);  // an own colour table (containers have no colours)
    plain->timer = gui_timer_create(100, nullptr, plain);
    ASSERT_NE(plain->timer, nullptr);

    // The request nulls the handle it is given; window keeps the address so that the flags can be
    // read until the run deletes the record.
    gui_widget_obj* handle = window;
    ASSERT_EQ(gui_widget_remove(&handle), 1);
    EXPECT_EQ(handle, nullptr);
    EXPECT_TRUE(window->flags & GUI_WF_REMOVE_PENDING);
    EXPECT_TRUE(gui_core.flags & GUI_CORE_FLAG_REMOVE);
    EXPECT_TRUE(gui_widget_is_valid(window));  // still in the tree until the pass
    EXPECT_TRUE(alive(4));
    probe_log.clear();

    EXPECT_EQ(gui_widget_run_pending_removals(), 1);

    // Depth first with the parent last: 2 has no children and goes first, 4 goes before its parent
    // 3, and 1 goes once its subtree is empty.
    EXPECT_EQ(ids_of(GUI_CMD_TEXT_CHANGED), (std::vector<gui_id>{2, 4, 3, 1}));
    for (gui_id id : {1u, 2u, 3u, 4u}) EXPECT_FALSE(alive(id)) << id;
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REMOVE);
    EXPECT_EQ(gui_timer_get_active_count(), 0u);
    EXPECT_EQ(gui_mem_get_free(), free_before);
    EXPECT_EQ(gui_widget_run_pending_removals(), 0);
}

TEST_F(widget_test, marked_widgets_deep_in_unmarked_subtrees_are_found_and_deleted) {
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    gui_widget_obj* inner = container(2, 0, 0, 100, 100, window);
    gui_widget_obj* deep = make(3, 0, 0, 10, 10, inner);
    make(4, 20, 0, 10, 10, inner);
    // Only widget 3 gets a mark. Its ancestors 2 and 1 have none, so the run has to descend
    // through unmarked widgets to reach it and must leave its sibling 4 alone.
    ASSERT_EQ(gui_widget_remove(&deep), 1);
    gui_widget_run_pending_removals();
    EXPECT_FALSE(alive(3));
    EXPECT_TRUE(alive(1));
    EXPECT_TRUE(alive(2));
    EXPECT_TRUE(alive(4));
}

TEST_F(widget_test, removing_through_two_handles_is_accepted_twice_and_deletes_once) {
    uint32_t free_before = gui_mem_get_free();
    gui_widget_obj* a = make(1, 0, 0, 10, 10, desktop);
    gui_widget_alloc_text_buffer(a, 10);
    gui_widget_obj* b = a;
    make(2, 0, 0, 10, 10, desktop);

    EXPECT_EQ(gui_widget_remove(&a), 1);
    // This second request has to come before the run: b holds the same address as a, and nulling a
    // does not change b. An already marked widget accepts the request again.
    EXPECT_EQ(gui_widget_remove(&b), 1);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    probe_log.clear();
    gui_widget_run_pending_removals();

    // One TEXT_CHANGED for id 1 shows that its buffer was released once, although removal was
    // requested twice.
    EXPECT_EQ(ids_of(GUI_CMD_TEXT_CHANGED), (std::vector<gui_id>{1}));
    EXPECT_FALSE(alive(1));
    EXPECT_TRUE(alive(2));
    // Widget 2 was also created after free_before was read, so it has to go before the heap can
    // balance.
    gui_widget_obj* other = gui_widget_find_by_id(2);
    gui_widget_remove(&other);
    gui_widget_run_pending_removals();
    EXPECT_EQ(gui_mem_get_free(), free_before);
}

TEST_F(widget_test, the_desktop_can_never_be_removed) {
    gui_widget_obj* d = desktop;
    EXPECT_EQ(gui_widget_remove(&d), 0);
    EXPECT_EQ(d, desktop);
    gui_widget_obj* w = make(1, 0, 0, 10, 10, desktop);
    (void)w;
    EXPECT_EQ(gui_widget_remove_children(desktop), 1);  // its children can be
    gui_widget_run_pending_removals();
    EXPECT_FALSE(alive(1));
    EXPECT_TRUE(gui_widget_is_valid(desktop));
}

TEST_F(widget_test, remove_children_stops_at_the_first_refusal_and_still_deletes_what_it_marked) {
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    make(2, 0, 0, 10, 10, window);
    make(3, 0, 20, 10, 10, window);
    make(4, 0, 40, 10, 10, window);
    probe_scripts[3].remove = probe_remove_answer::veto;

    // Each child is a removal of its own here, unlike a veto inside one subtree: 2 is already
    // marked when 3 refuses, and the loop ends before 4. The result 0 therefore does not mean that
    // nothing was marked.
    EXPECT_EQ(gui_widget_remove_children(window), 0);
    EXPECT_TRUE(gui_widget_find_by_id(2)->flags & GUI_WF_REMOVE_PENDING);
    EXPECT_FALSE(gui_widget_find_by_id(4)->flags & GUI_WF_REMOVE_PENDING);

    // A widget left marked must not linger half-removed until some unrelated removal.
    EXPECT_EQ(gui_widget_run_pending_removals(), 1);
    EXPECT_FALSE(alive(2));
    EXPECT_TRUE(alive(3));
    EXPECT_TRUE(alive(4));
}

TEST_F(widget_test, removing_the_focused_widget_moves_the_focus_to_its_window) {
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    gui_widget_obj* button = make(2, 0, 0, 10, 10, window);
    gui_widget_set_focus(button);

    ASSERT_EQ(gui_widget_remove(&button), 1);
    // The focus moves to the parent during the request, before anything is deleted, and the run
    // leaves it there.
    EXPECT_EQ(gui_core.focused_widget, window);
    gui_widget_run_pending_removals();
    EXPECT_EQ(gui_core.focused_widget, window);
    EXPECT_TRUE(window->flags & GUI_WF_FOCUSED);
}

TEST_F(widget_test, deletion_repoints_every_core_pointer_that_referred_to_a_deleted_widget) {
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    gui_widget_obj* focused = make(2, 0, 0, 10, 10, window);
    gui_widget_obj* active = make(3, 0, 20, 10, 10, window);
    gui_widget_obj* old = make(4, 0, 40, 10, 10, window);
    gui_widget_set_focus(focused);
    gui_widget_activate(old);
    gui_widget_activate(active);  // old becomes active_old
    // These two are assigned directly, so that each of the five core pointers refers to this
    // subtree before the deletion.
    gui_core.active_window = window;
    gui_core.focused_widget_old = focused;

    // remove_children asks for no focus move, so the deletion itself must repoint.
    ASSERT_EQ(gui_widget_remove_children(window), 1);
    gui_widget_run_pending_removals();

    // The pointers are not all treated alike: the focus and active_old fall back to the deleted
    // widget's parent, while active_widget and focused_widget_old become null. active_window stays
    // because window itself was not deleted.
    EXPECT_EQ(gui_core.focused_widget, window);
    EXPECT_EQ(gui_core.active_widget, nullptr);
    EXPECT_EQ(gui_core.active_old, window);
    EXPECT_EQ(gui_core.focused_widget_old, nullptr);
    EXPECT_EQ(gui_core.active_window, window);

    gui_widget_obj* handle = window;
    ASSERT_EQ(gui_widget_remove(&handle), 1);
    gui_widget_run_pending_removals();
    // With window gone too, active_old moves up one more level, from window to desktop, and
    // active_window follows the same rule.
    EXPECT_EQ(gui_core.active_old, desktop);
    EXPECT_EQ(gui_core.active_window, desktop);
    // The address is only compared, since window no longer points to a live record.
    EXPECT_NE(gui_core.focused_widget, window);
}

TEST_F(widget_test, deleting_a_focused_root_widget_empties_the_focus_chain) {
    gui_widget_obj* root = make(1, 0, 0, 10, 10, nullptr, &probe_quiet_type, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
    gui_widget_set_focus(root);
    ASSERT_EQ(gui_core.focused_widget, root);
    // The mark and the core flag are set by hand, in place of a request, so the run meets a widget
    // that still has the focus. Both are set: the first picks the widget, the second tells the
    // core that a removal is pending.
    root->flags |= GUI_WF_REMOVE_PENDING;
    gui_core.flags |= GUI_CORE_FLAG_REMOVE;
    probe_log.clear();

    gui_widget_run_pending_removals();

    // A root widget has no parent to take over the focus, so the pointer becomes null.
    EXPECT_EQ(gui_core.focused_widget, nullptr);
    EXPECT_TRUE(ids_of(GUI_CMD_FOCUS_OUT).empty());
}

TEST_F(widget_test, deletion_repaints_the_area_the_widget_covered) {
    gui_widget_obj* window = container(1, 0, 0, 300, 300, desktop);
    gui_widget_obj* w = make(2, 50, 60, 10, 20, window);
    // Clears what the creation left dirty, so the area checked below comes from the removal alone.
    settle();
    gui_widget_remove(&w);
    gui_widget_run_pending_removals();
    EXPECT_TRUE(marked(window));
    // The window sits at 0,0, so the child's position is also its display position, and the far
    // edges are position plus size: 50 + 10 = 60 and 60 + 20 = 80.
    EXPECT_EQ(gui_core.dirty_x1, 50);
    EXPECT_EQ(gui_core.dirty_y1, 60);
    EXPECT_EQ(gui_core.dirty_x2, 60);
    EXPECT_EQ(gui_core.dirty_y2, 80);
}

}  // namespace
