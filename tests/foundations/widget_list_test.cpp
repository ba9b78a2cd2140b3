// Widget tree order: placement of new siblings by kind and zindex, moving, and the tree dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gui_button.h"
#include "gui_core.h"
#include "gui_widget_types.h"
#include "gui_widget_list.h"

namespace {

uint8_t no_handler(gui_widget_obj*, gui_cmd, gui_cmd_param*, gui_cmd_result*) { return 0; }

const gui_widget_type plain_kind{"PLAIN", sizeof(gui_widget_obj), 0, no_handler, nullptr, 0};
const gui_widget_type container_kind{"CONTAINER", sizeof(gui_widget_obj), GUI_TF_ALLOW_CHILDREN, no_handler, nullptr, 0};
// A top kind that holds children, as dialogs do.
const gui_widget_type top_kind{"TOP", sizeof(gui_widget_obj), GUI_TF_ALLOW_CHILDREN | GUI_TF_ON_TOP, no_handler, nullptr, 0};
const gui_widget_type top_leaf_kind{"TOPLEAF", sizeof(gui_widget_obj), GUI_TF_ON_TOP, no_handler, nullptr, 0};

// Widget records built by hand; the id names each one in order checks.
class widget_tree : public testing::Test {
protected:
    void SetUp() override { gui_core = {}; }

    gui_widget_obj* make(const gui_widget_type* kind, gui_id id, int32_t zindex = 0) {
        gui_widget_obj* w = &pool[used++];
        *w = {};
        w->type = kind;
        w->id = id;
        w->zindex = zindex;
        w->footprint = GUI_WIDGET_FOOTPRINT;
        return w;
    }
    // Children of parent (or the root widgets) in list order, checking the back links.
    std::vector<gui_id> order(gui_widget_obj* parent) {
        std::vector<gui_id> ids;
        gui_widget_obj* prev = nullptr;
        for (gui_widget_obj* w = gui_widget_list_next(parent, nullptr); w != nullptr; w = gui_widget_list_next(parent, w)) {
            EXPECT_EQ(gui_widget_list_prev(parent, w), prev);
            prev = w;
            ids.push_back(w->id);
        }
        EXPECT_EQ(gui_widget_list_prev(parent, nullptr), prev);
        return ids;
    }

    gui_widget_obj pool[16];
    int used = 0;
};

}  // namespace

// ---- Placement ----------------------------------------------------------------------------------

TEST_F(widget_tree, a_new_widget_lands_by_its_kind_among_plain_container_and_top_siblings) {
    struct placement_case {
        const gui_widget_type* kind;
        std::vector<gui_id> order;  // 1 plain, 2 container, 3 top, 9 the new one
    };
    const placement_case cases[] = {
        {&plain_kind, {1, 9, 2, 3}},
        {&container_kind, {1, 2, 9, 3}},
        {&top_kind, {1, 2, 3, 9}},
        {&top_leaf_kind, {1, 2, 3, 9}},
    };
    for (bool under_parent : {true, false}) {
        for (const placement_case& c : cases) {
            gui_core = {};
            used = 0;
            gui_widget_obj* parent = under_parent ? make(&container_kind, 100) : nullptr;
            gui_widget_list_add(parent, make(&plain_kind, 1));
            gui_widget_list_add(parent, make(&container_kind, 2));
            gui_widget_list_add(parent, make(&top_kind, 3));
            ASSERT_EQ(order(parent), (std::vector<gui_id>{1, 2, 3}));

            gui_widget_obj* added = make(c.kind, 9);
            gui_widget_list_add(parent, added);
            EXPECT_EQ(added->parent, parent);
            EXPECT_EQ(order(parent), c.order) << c.kind->name << (under_parent ? " under a parent" : " at the root");
        }
    }
}

TEST_F(widget_tree, zindex_orders_equals_and_a_higher_plain_widget_stays_above_containers) {
    gui_widget_list_add(nullptr, make(&plain_kind, 1, 0));
    gui_widget_list_add(nullptr, make(&container_kind, 2, 0));
    gui_widget_list_add(nullptr, make(&plain_kind, 3, 1));
    EXPECT_EQ(order(nullptr), (std::vector<gui_id>{1, 2, 3}));

    // Containers: a lower zindex lands below the existing one, an equal one above it.
    gui_widget_obj* parent = make(&container_kind, 100);
    gui_widget_list_add(parent, make(&container_kind, 11, 1));
    gui_widget_list_add(parent, make(&container_kind, 12, 0));
    gui_widget_list_add(parent, make(&container_kind, 13, 1));
    EXPECT_EQ(order(parent), (std::vector<gui_id>{12, 11, 13}));
}

TEST_F(widget_tree, add_returns_the_places_the_final_raise_moved) {
    gui_widget_list_add(nullptr, make(&plain_kind, 1));
    gui_widget_list_add(nullptr, make(&plain_kind, 2));
    gui_widget_list_add(nullptr, make(&container_kind, 3));
    // Lowered to the start, then raised past both plain widgets.
    EXPECT_EQ(gui_widget_list_add(nullptr, make(&plain_kind, 4)), 2u);
    // Lowered past the container, then raised back above it.
    EXPECT_EQ(gui_widget_list_add(nullptr, make(&container_kind, 5)), 1u);
    EXPECT_EQ(order(nullptr), (std::vector<gui_id>{1, 2, 4, 3, 5}));
}

// The ordering compares neighbours only: a container is lowered only past containers, so it
// stays above a top sibling that cannot hold children.
TEST_F(widget_tree, a_new_container_stays_above_a_top_sibling_that_holds_no_children) {
    gui_widget_list_add(nullptr, make(&plain_kind, 1));
    gui_widget_list_add(nullptr, make(&top_leaf_kind, 2));
    gui_widget_list_add(nullptr, make(&container_kind, 3));
    EXPECT_EQ(order(nullptr), (std::vector<gui_id>{1, 2, 3}));
}

// ---- Moving -------------------------------------------------------------------------------------

TEST_F(widget_tree, raise_and_lower_move_while_the_rule_allows_and_count_the_places) {
    gui_widget_obj* parent = make(&container_kind, 100);
    gui_widget_obj* p1 = make(&plain_kind, 1);
    gui_widget_obj* p2 = make(&plain_kind, 2);
    gui_widget_obj* c3 = make(&container_kind, 3);
    gui_widget_obj* c4 = make(&container_kind, 4);
    for (gui_widget_obj* w : {p1, p2, c3, c4}) {
        gui_widget_list_add(parent, w);
    }
    ASSERT_EQ(order(parent), (std::vector<gui_id>{1, 2, 3, 4}));

    EXPECT_EQ(gui_widget_list_raise(p1), 1u);  // past the other plain widget, not the container
    EXPECT_EQ(order(parent), (std::vector<gui_id>{2, 1, 3, 4}));
    EXPECT_EQ(gui_widget_list_lower(c4), 1u);  // past the container, not the plain widget
    EXPECT_EQ(order(parent), (std::vector<gui_id>{2, 1, 4, 3}));
    EXPECT_EQ(gui_widget_list_raise(c3), 0u);  // already last

    // The widget flag makes a plain widget top: it rises past everything.
    p2->flags |= GUI_WF_ON_TOP;
    EXPECT_EQ(gui_widget_list_raise(p2), 3u);
    EXPECT_EQ(order(parent), (std::vector<gui_id>{1, 4, 3, 2}));
    // A top widget is lowered only past other top widgets.
    EXPECT_EQ(gui_widget_list_lower(p2), 0u);
    c3->flags |= GUI_WF_ON_TOP;
    EXPECT_EQ(gui_widget_list_lower(p2), 1u);
    EXPECT_EQ(order(parent), (std::vector<gui_id>{1, 4, 2, 3}));
}

TEST_F(widget_tree, step_up_and_down_and_remove_work_in_the_widgets_own_list) {
    gui_widget_obj* parent = make(&container_kind, 100);
    gui_widget_obj* a = make(&plain_kind, 1);
    gui_widget_obj* b = make(&plain_kind, 2);
    gui_widget_obj* r = make(&plain_kind, 3);
    gui_widget_list_add(parent, a);
    gui_widget_list_add(parent, b);
    gui_widget_list_add(nullptr, parent);
    gui_widget_list_add(nullptr, r);

    EXPECT_EQ(gui_widget_list_step_up(a), 1);
    EXPECT_EQ(order(parent), (std::vector<gui_id>{2, 1}));
    EXPECT_EQ(gui_widget_list_step_up(a), 0);
    ASSERT_EQ(order(nullptr), (std::vector<gui_id>{3, 100}));  // root list: the plain widget went below the container
    EXPECT_EQ(gui_widget_list_step_up(r), 1);
    EXPECT_EQ(order(nullptr), (std::vector<gui_id>{100, 3}));
    EXPECT_EQ(gui_widget_list_step_down(r), 1);
    EXPECT_EQ(order(nullptr), (std::vector<gui_id>{3, 100}));
    EXPECT_EQ(gui_widget_list_step_down(r), 0);

    gui_widget_list_remove(b);
    EXPECT_EQ(order(parent), (std::vector<gui_id>{1}));
    EXPECT_EQ(b->list.prev, nullptr);
    EXPECT_EQ(b->list.next, nullptr);
    gui_widget_list_remove(r);
    EXPECT_EQ(order(nullptr), (std::vector<gui_id>{100}));
    EXPECT_EQ(gui_widget_list_next(nullptr, nullptr), parent);
}

// ---- Tree dump ----------------------------------------------------------------------------------

namespace {

std::string dump_line(const char* depth_field, const char* name, const void* address, int hidden, int redraw, int remove) {
    char buf[160];
    snprintf(buf, sizeof(buf), "%s: W: %s; A: 0x%p, Hidden: %d; Redraw: %d; Remove: %d\r\n", depth_field, name, address,
             hidden, redraw, remove);
    return buf;
}

}  // namespace

TEST_F(widget_tree, the_dump_prints_each_level_one_step_deeper_with_right_aligned_depths) {
    gui_widget_obj* desktop = make(&container_kind, 1);
    gui_widget_obj* window = make(&container_kind, 2);
    gui_widget_obj* button = make(&plain_kind, 3);
    gui_widget_obj* keyboard = make(&top_kind, 4);
    gui_widget_list_add(nullptr, desktop);
    gui_widget_list_add(desktop, window);
    gui_widget_list_add(window, button);
    gui_widget_list_add(nullptr, keyboard);
    desktop->flags = GUI_WF_REMOVE_PENDING;
    window->flags = GUI_WF_HIDDEN | GUI_WF_3D;
    button->flags = GUI_WF_REDRAW;

    const std::string expected = dump_line(" 1", "CONTAINER", desktop, 0, 0, 1) +
                                 dump_line("   2", "CONTAINER", window, 1, 0, 0) +
                                 dump_line("     3", "PLAIN", button, 0, 1, 0) +
                                 dump_line(" 1", "TOP", keyboard, 0, 0, 0);
    testing::internal::CaptureStdout();
    gui_widget_list_print_tree();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);

    // The depth counter is back at the start: a second dump is identical.
    testing::internal::CaptureStdout();
    gui_widget_list_print_tree();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
}

TEST_F(widget_tree, the_dump_skips_children_of_a_kind_that_allows_none) {
    gui_widget_obj* leaf = make(&plain_kind, 1);
    gui_widget_obj* stray = make(&plain_kind, 2);
    gui_widget_list_add(nullptr, leaf);
    gui_widget_list_add(leaf, stray);

    testing::internal::CaptureStdout();
    gui_widget_list_print_tree();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), dump_line(" 1", "PLAIN", leaf, 0, 0, 0));

    gui_core.root = {};
    testing::internal::CaptureStdout();
    gui_widget_list_print_tree();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
