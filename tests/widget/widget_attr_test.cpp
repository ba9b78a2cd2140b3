// Attributes: colour tables, fonts and user data.
#include "gui_core.h"
#include "widget_fixture.h"

namespace {

// The widget has no colour table of its own until its first successful or refused set, and until
// then reads come from the kind's table. One set on index 1 must leave 0 and 2 at the kind's
// values, which shows that the whole table was copied.
TEST_F(widget_test, the_first_colour_change_copies_the_kinds_defaults) {
    gui_widget_obj* w = make(1, 0, 0, 10, 10, desktop);
    EXPECT_EQ(w->colors, nullptr);
    EXPECT_EQ(gui_widget_get_color(w, 1), 0xFF222222u);
    settle();

    EXPECT_EQ(gui_widget_set_color(w, 1, 0xFFABCDEF), 1);
    ASSERT_NE(w->colors, nullptr);
    EXPECT_EQ(gui_widget_get_color(w, 0), 0xFF111111u);
    EXPECT_EQ(gui_widget_get_color(w, 1), 0xFFABCDEFu);
    EXPECT_EQ(gui_widget_get_color(w, 2), 0xFF333333u);
    // A caller that wants the new colour on the screen has to invalidate the widget itself.
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);  // nothing is invalidated
}

// The table has three entries, so 3 is the first bad index. The copy is made before the index is
// checked, so even a refused set leaves the widget with its own table.
TEST_F(widget_test, an_index_past_the_table_is_refused_but_the_copied_table_stays) {
    gui_widget_obj* w = make(1, 0, 0, 10, 10, desktop);
    EXPECT_EQ(gui_widget_set_color(w, 3, 0xFFABCDEF), 0);
    ASSERT_NE(w->colors, nullptr);
    EXPECT_EQ(gui_widget_get_color(w, 2), 0xFF333333u);
    // Reading past the table never reads past it.
    EXPECT_EQ(gui_widget_get_color(w, 3), 0xFF000000u);
    EXPECT_EQ(gui_widget_get_color(w, 200), 0xFF000000u);
}

TEST_F(widget_test, a_kind_without_colours_refuses_a_colour_and_reads_black) {
    gui_widget_obj* w = make(1, 0, 0, 10, 10, desktop, &probe_quiet_plain_type);
    // Equal free memory before and after shows that no empty table was allocated for a kind
    // without colours.
    uint32_t free_before = gui_mem_get_free();
    EXPECT_EQ(gui_widget_set_color(w, 0, 0xFFFFFFFF), 0);
    EXPECT_EQ(w->colors, nullptr);
    EXPECT_EQ(gui_mem_get_free(), free_before);
    EXPECT_EQ(gui_widget_get_color(w, 0), 0xFF000000u);
}

TEST_F(widget_test, a_new_font_repaints_the_widget_with_its_parent_and_the_same_font_nothing) {
    static int a, b;
    // These are addresses of plain ints, good only for comparing pointers; drawing text with them
    // would read past the int.
    const auto* font_a = reinterpret_cast<const gui_font*>(&a);
    const auto* font_b = reinterpret_cast<const gui_font*>(&b);
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    gui_widget_obj* w = make(2, 10, 10, 20, 20, window);
    gui_widget_set_font(w, font_a);
    settle();

    EXPECT_EQ(gui_widget_set_font(w, font_a), 1);
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);

    EXPECT_EQ(gui_widget_set_font(w, font_b), 1);
    EXPECT_EQ(gui_widget_get_font(w), font_b);
    EXPECT_TRUE(marked(w));
    EXPECT_TRUE(marked(window));
}

TEST_F(widget_test, the_default_font_goes_to_widgets_created_later) {
    static int f;
    const auto* font = reinterpret_cast<const gui_font*>(&f);
    gui_widget_obj* before = make(1, 0, 0, 10, 10, desktop);
    const gui_font* old = before->font;

    EXPECT_EQ(gui_widget_set_default_font(font), 1);
    // The default is read when a widget is created, so the older widget keeps its font.
    EXPECT_EQ(make(2, 0, 0, 10, 10, desktop)->font, font);
    EXPECT_EQ(before->font, old);

    std::string out = captured_stdout([] { EXPECT_EQ(gui_widget_set_default_font(nullptr), 0); });
    EXPECT_EQ(out.rfind(param_check_message, 0), 0u);
    EXPECT_EQ(gui_core.default_font, font);
}

TEST_F(widget_test, user_data_is_stored_untouched) {
    gui_widget_obj* w = make(1, 0, 0, 10, 10, desktop);
    // Only the address is stored and compared, so the value is never read.
    int data;
    EXPECT_EQ(gui_widget_get_user_data(w), nullptr);
    EXPECT_EQ(gui_widget_set_user_data(w, &data), 1);
    EXPECT_EQ(gui_widget_get_user_data(w), &data);
}

}  // namespace
