// Creation: the order of the creation commands, PRE_INIT refusal, the choice of parent, list
// exclusion, suppressed invalidation and the resolved start geometry.
#include "gui_core.h"
#include "widget_fixture.h"

namespace {

// The command lists are compared whole, so an extra or reordered command fails the test just as a
// missing one does. The parent hears of the child only once: CHILD_CREATED is the single command
// it may receive during the call.
TEST_F(widget_test, creation_sends_pre_init_exclude_init_and_tells_the_parent) {
    gui_widget_obj* parent = container(1, 0, 0, 100, 100, desktop);
    // The parent's own creation has already logged commands under id 1. Without this clear,
    // cmds_of(1) below would hold them as well as CHILD_CREATED.
    probe_log.clear();

    gui_widget_obj* w = make(2, 0, 0, 10, 10, parent);

    ASSERT_NE(w, nullptr);
    EXPECT_EQ(cmds_of(2), (std::vector<gui_cmd>{GUI_CMD_PRE_INIT, GUI_CMD_EXCLUDE_FROM_LIST, GUI_CMD_INIT}));
    EXPECT_EQ(cmds_of(1), (std::vector<gui_cmd>{GUI_CMD_CHILD_CREATED}));
    EXPECT_EQ(w->parent, parent);
    EXPECT_EQ(children_ids(parent), (std::vector<gui_id>{2}));
    EXPECT_EQ(w->alpha, 255);
    EXPECT_EQ(w->footprint, GUI_WIDGET_FOOTPRINT);
    EXPECT_EQ(w->font, gui_core.default_font);
    // A finished creation has already invalidated the widget once, so the mark of a record that
    // was never invalidated must be gone.
    EXPECT_FALSE(w->flags & GUI_WF_NEVER_INVALIDATED);
}

TEST_F(widget_test, pre_init_refusal_frees_the_record_and_sends_nothing_else) {
    gui_widget_obj* parent = container(1, 0, 0, 100, 100, desktop);
    probe_log.clear();
    // Read after the parent exists, so the comparison at the end covers just what the refused
    // child allocated.
    uint32_t free_before = gui_mem_get_free();
    // The script is keyed by id and has to be set before make(), because PRE_INIT is sent inside
    // that call, before there is a handle to configure.
    probe_scripts[2].refuse_pre_init = true;

    EXPECT_EQ(make(2, 0, 0, 10, 10, parent), nullptr);

    EXPECT_EQ(cmds_of(2), (std::vector<gui_cmd>{GUI_CMD_PRE_INIT}));
    EXPECT_TRUE(cmds_of(1).empty());
    EXPECT_TRUE(children_ids(parent).empty());
    EXPECT_EQ(gui_mem_get_free(), free_before);
}

TEST_F(widget_test, excluded_widget_keeps_its_parent_but_stays_out_of_the_child_list) {
    gui_widget_obj* parent = container(1, 10, 10, 100, 100, desktop);
    probe_scripts[2].exclude_from_list = true;
    gui_widget_obj* w = make(2, 5, 5, 10, 10, parent);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parent, parent);
    EXPECT_TRUE(children_ids(parent).empty());
    // The parent has no padding, so the child sits exactly 5 right of it. Being left out of the
    // child list does not stop its geometry from being resolved against the parent.
    EXPECT_EQ(w->abs_x, parent->abs_x + 5);
}

// What the test passes as the parent argument: a widget of the parent kind, a widget of the plain
// kind, or a null pointer.
enum class given { container, plain, none };

struct parent_case {
    const char* name;
    given parent;
    uint16_t flags;
    bool on_top_kind;
    enum { to_given, to_active_window, to_desktop, to_root } expected;
};

class parent_choice_test : public widget_test, public testing::WithParamInterface<parent_case> {};

TEST_P(parent_choice_test, creation_chooses_the_parent_by_the_first_rule_that_applies) {
    const auto c = GetParam();
    // The three candidates are distinct so that each rule has its own visible result. For
    // plain_parent, the button lives in other, yet the new widget must land in window, neither in
    // the button nor in the button's own parent.
    gui_widget_obj* window = container(1, 50, 50, 200, 200, desktop);
    gui_widget_obj* other = container(2, 300, 50, 200, 200, desktop);
    gui_widget_obj* button = make(3, 0, 0, 10, 10, other);
    // The fixture makes the desktop the active window. It is replaced here because
    // to_active_window and to_desktop would otherwise be the same widget and could not be told
    // apart.
    gui_core.active_window = window;
    gui_widget_obj* given_parent = c.parent == given::container ? other : c.parent == given::plain ? button : nullptr;

    gui_widget_obj* w = make(10, 0, 0, 10, 10, given_parent, c.on_top_kind ? &probe_quiet_on_top_type : &probe_quiet_type,
                             nullptr, c.flags);

    ASSERT_NE(w, nullptr);
    gui_widget_obj* expected = c.expected == parent_case::to_given           ? given_parent
                               : c.expected == parent_case::to_active_window ? window
                               : c.expected == parent_case::to_desktop       ? desktop
                                                                             : nullptr;
    EXPECT_EQ(w->parent, expected);
    // For to_root the expected parent is null, and the same lookup must then find the widget among
    // the root widgets.
    EXPECT_EQ(gui_widget_find_child_by_id(10, expected, 0), w);
}

// The rows with a flag or the on-top kind all pass a usable container, so they show that these
// rules override the given parent. In both_flags the two flags compete and NO_PARENT wins.
INSTANTIATE_TEST_SUITE_P(
    rules, parent_choice_test,
    testing::Values(
        parent_case{"container", given::container, 0, false, parent_case::to_given},
        parent_case{"plain_parent", given::plain, 0, false, parent_case::to_active_window},
        parent_case{"no_parent", given::none, 0, false, parent_case::to_active_window},
        parent_case{"desktop_flag", given::container, GUI_WIDGET_CREATE_PARENT_DESKTOP, false, parent_case::to_desktop},
        parent_case{"root_flag", given::container, GUI_WIDGET_CREATE_NO_PARENT, false, parent_case::to_root},
        parent_case{"both_flags", given::container, GUI_WIDGET_CREATE_NO_PARENT | GUI_WIDGET_CREATE_PARENT_DESKTOP,
                    false, parent_case::to_root},
        parent_case{"on_top_kind", given::container, 0, true, parent_case::to_desktop}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(widget_test, no_invalidate_creation_marks_once_then_ignores_until_lifted) {
    // Clears the marks left by the fixture's setup, so the mark checked next can only come from
    // this creation.
    settle();
    gui_widget_obj* w = make(1, 10, 10, 50, 20, desktop, &probe_quiet_type, nullptr, GUI_WIDGET_CREATE_NO_INVALIDATE);
    EXPECT_TRUE(marked(w));  // the first invalidation happens anyway
    EXPECT_TRUE(w->flags & GUI_WF_NO_INVALIDATE);

    settle();
    gui_widget_set_text(w, "hello");
    EXPECT_FALSE(marked(w));
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);

    // The 0 lifts the suppression and the 1 asks for an invalidation in the same call, which is
    // why the widget is marked although nothing about it changed.
    EXPECT_EQ(gui_widget_suppress_invalidate(w, 0, 1), 1);
    EXPECT_TRUE(marked(w));
    EXPECT_FALSE(w->flags & GUI_WF_NO_INVALIDATE);
}

TEST_F(widget_test, creation_truncates_the_geometry_and_resolves_it_inside_the_parent) {
    gui_widget_obj* parent = container(1, 40, 30, 300, 200, desktop);
    gui_widget_set_padding(parent, 4);
    // Truncation goes toward zero: 10.9 becomes 10 and -20.7 becomes -20. Rounding to nearest
    // would give 11 and -21, and rounding down would also give -21.
    gui_widget_obj* w = make(2, 10.9f, -20.7f, 30.99f, 40.5f, parent);

    EXPECT_EQ(w->abs_x, 40 + 4 + 10);
    EXPECT_EQ(w->abs_y, 30 + 4 - 20);
    EXPECT_EQ(w->abs_width, 30);
    EXPECT_EQ(w->abs_height, 40);
    EXPECT_EQ(w->visible_y1, 34);  // clipped to the parent's inner area
    // Starts at 1 so that the 0 expected below must have been written by the getter.
    uint8_t pct = 1;
    EXPECT_EQ(gui_widget_get_x_value(w, &pct), 10.0f);
    EXPECT_EQ(pct, 0);

    // Requests beyond the 16-bit range are pinned to it, a size so that its far edge fits too.
    gui_widget_obj* huge = make(3, 0, 0, 1e9f, -1e9f, parent);
    // The widget starts at 44, so the width is cut to 32767 - 44 = 32723 and its far edge lands
    // exactly on INT16_MAX. The negative height is pinned to the lower limit alone.
    EXPECT_EQ(huge->abs_width, INT16_MAX - (40 + 4));
    EXPECT_EQ(huge->abs_height, INT16_MIN);
}

// A request equal to the zeroed record (0 x 0 at 0, 0) is resolved too: the widget stands at the
// parent's inner origin, and its first invalidation marks that spot, not the screen's corner (a
// dirty area reaching the corner repaints the screen between the two).
TEST_F(widget_test, creation_of_an_empty_widget_at_the_origin_resolves_it_inside_the_parent) {
    gui_widget_obj* parent = container(1, 40, 30, 300, 200, desktop);
    gui_widget_set_padding(parent, 4);
    // Empties the dirty area, so the corner checked at the end comes from this creation alone.
    settle();
    gui_widget_obj* w = make(2, 0, 0, 0, 0, parent);
    ASSERT_NE(w, nullptr);

    EXPECT_EQ(w->abs_x, 44);
    EXPECT_EQ(w->abs_y, 34);
    EXPECT_EQ(w->visible_x1, 44);
    EXPECT_EQ(w->visible_y1, 34);
    EXPECT_EQ(w->visible_x2, 44);
    EXPECT_EQ(w->visible_y2, 34);
    EXPECT_EQ(gui_core.dirty_x1, 44);
    EXPECT_EQ(gui_core.dirty_y1, 34);
}

}  // namespace
