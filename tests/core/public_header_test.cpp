// The application's header shows no function that takes a widget without checking it: the
// internal ones (tree ordering, the pass's steps) are declared only in internal headers. This
// file includes gui.h alone, so each concept below asks what an application can call.
#include <gtest/gtest.h>

#include "gui.h"

namespace {

template <typename W>
concept sees_tree_ordering = requires(W w) {
    gui_widget_list_add(w, w);
    gui_widget_list_raise(w);
};

template <typename W>
concept sees_redraw_step = requires(W w) { gui_draw_widgets(w, 0); };

template <typename W>
concept sees_checked_api = requires(W w) {
    gui_widget_bring_to_front(w, 0);
    gui_widget_is_hidden(w);
};

static_assert(sees_checked_api<gui_widget_obj*>, "the checks below must be able to see a declaration");
static_assert(!sees_tree_ordering<gui_widget_obj*>, "widget-tree ordering is internal");
static_assert(!sees_redraw_step<gui_widget_obj*>, "the redraw step is internal");

TEST(public_header, shows_the_checked_widget_functions_and_none_of_the_internal_ones) {
    EXPECT_TRUE(sees_checked_api<gui_widget_obj*>);
    EXPECT_FALSE(sees_tree_ordering<gui_widget_obj*>);
    EXPECT_FALSE(sees_redraw_step<gui_widget_obj*>);
}

}  // namespace
