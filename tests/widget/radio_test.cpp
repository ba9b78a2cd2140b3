// Radio box: the record after creation, the disc drawn at the widget's left edge and centred
// vertically in each of its states, groups per parent and per group number as taps and the
// setters change them, the values a group passes around, and the kind check.
#include "gui_radio.h"

#include <algorithm>

#include "gui_checkbox.h"
#include "gui_widget_kind.h"
#include "kind_fixture.h"

namespace {

// The first four match the radio box's default colour table: entry 0 white, 1 FG, 2 black and 3
// grey. RED is in none of the defaults, so a red pixel can come only from a colour that a test has
// set.
constexpr gui_color BLACK = 0xFF000000, WHITE = 0xFFFFFFFF, FG = 0xFF404040, GREY = 0xFF808080, RED = 0xFFFF0000;

// The helpers differ in when they draw. make() runs a pass itself, while member() and window() do
// not, so a test that builds a group must call pass() before it taps or reads pixels. Groups are
// judged from two sides: checked() reads the flag in the record, and selected_values() asks each
// member for its group's value.
class radio_test : public kind_test {
protected:
    static constexpr gui_dim X = 100, Y = 100;  // a 40-pixel-high radio box has its disc at Y + 10 .. Y + 29

    // A 200 x 40 radio box at (X, Y) on the desktop, drawn.
    gui_widget_obj* make(gui_id id = 1) {
        gui_widget_obj* r = create(gui_radio_create, X, Y, 200, 40, nullptr, id);
        pass();
        return r;
    }
    // The disc of a radio box made by make(), with a one-pixel margin.
    std::string disc() const {
        // The disc is 20 x 20, so 22 x 22 from one pixel left and above takes in a blank border as
        // well. Ink that spills outside the disc then spoils the picture too. Picture row 1 is the
        // disc's top row, Y + 10.
        return shown_picture(X - 1, Y + 9, 22, 22, {{BLACK, '#'}, {WHITE, '.'}, {FG, 'x'}, {GREY, 'g'}, {DESKTOP, ' '}});
    }
    // A child window of the desktop, 380 x 400 at (x, 20).
    gui_widget_obj* window(gui_id id, gui_dim x) { return gui_window_create(id, x, 20, 380, 400, desktop, nullptr, 0); }
    // A member of `group` carrying `value`, in row `row` of parent.
    gui_widget_obj* member(gui_id id, gui_widget_obj* parent, int row, uint8_t group, uint32_t value,
                           uint16_t flags = 0) {
        // Rows are 50 apart and a member is 40 high, which leaves a gap of 10 pixels between
        // neighbours, so a tap meant for one row cannot land on the next. Row 2, for instance,
        // starts at 110 and ends at 149.
        gui_widget_obj* r = create(gui_radio_create, 10, static_cast<float>(10 + 50 * row), 200, 40, parent, id, flags);
        // At this point the box is unselected. Joining a group that already has a selection
        // therefore takes over that group's value without disturbing it, and the value set next
        // stays the member's own. Neither call reports a selection change.
        gui_radio_set_group(r, group);
        gui_radio_set_value(r, value);
        return r;
    }
    // A tap on the disc, then an idle pass beyond the double-click window.
    void tap_on(const gui_widget_obj* r) {
        // For a box 40 high this is the middle of the disc: columns 0 to 19 and rows 10 to 29
        // relative to the widget. For another height the disc moves up or down and the point would
        // have to move with it.
        tap(static_cast<int16_t>(r->abs_x + 10), static_cast<int16_t>(r->abs_y + 20));
        // Without this gap, two calls in a row on the same member could be taken for a double
        // click instead of two separate clicks.
        advance(1000);
        pass();
    }
    // An unchecked cast: pass only handles made by gui_radio_create. On any other kind the fields
    // would be read from memory that does not hold them.
    static gui_radio* record(gui_widget_obj* h) { return static_cast<gui_radio*>(h); }
    static bool checked(gui_widget_obj* h) { return (record(h)->flags & GUI_RADIO_FLAG_CHECKED) != 0; }
    static std::vector<bool> checked(std::initializer_list<gui_widget_obj*> hs) {
        std::vector<bool> out;
        for (gui_widget_obj* h : hs) out.push_back(checked(h));
        return out;
    }
    // Each member keeps its own copy of the group's selected value, so a test has to list every
    // member to show that a change reached the whole group.
    static std::vector<uint32_t> selected_values(std::initializer_list<gui_widget_obj*> hs) {
        std::vector<uint32_t> out;
        for (gui_widget_obj* h : hs) out.push_back(gui_radio_get_selected_value(h));
        return out;
    }
};

// ---- Creation -------------------------------------------------------------------------------------

TEST_F(radio_test, a_new_radio_box_is_in_group_0_with_value_0_unselected_and_enabled) {
    gui_widget_obj* r = make();
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->type->name, "RADIOBOX");
    EXPECT_EQ(r->type->flags, 0u);
    EXPECT_EQ(r->type->size, sizeof(gui_radio));
    EXPECT_EQ(record(r)->group, 0);
    EXPECT_EQ(record(r)->value, 0u);
    EXPECT_EQ(record(r)->selected_value, 0u);
    EXPECT_EQ(record(r)->flags, 0);
    EXPECT_EQ(gui_radio_get_group(r), 0);
    EXPECT_EQ(gui_radio_get_value(r), 0u);
    EXPECT_EQ(gui_radio_get_selected_value(r), 0u);
    EXPECT_EQ(gui_radio_is_disabled(r), 0);
    const gui_color defaults[] = {0xFFFFFFFF, 0xFF404040, 0xFF000000, 0xFF808080, 0xFF000000};
    EXPECT_EQ(r->type->color_count, 5);
    for (uint8_t i = 0; i < 5; i++) EXPECT_EQ(gui_widget_get_color(r, i), defaults[i]) << "colour " << int(i);
    // Valid indices are 0 to 4. Index 5 is the first one past the table and must be refused, not
    // written.
    EXPECT_EQ(gui_radio_set_color(r, 5, 0xFF123456), 0);
}

// ---- Drawing --------------------------------------------------------------------------------------

TEST_F(radio_test, an_unselected_radio_box_is_a_white_disc_in_a_black_ring_at_y_plus_10) {
    make();
    EXPECT_EQ(disc(),
              "                      \n"
              "        ######        \n"
              "      ##......##      \n"
              "     #..........#     \n"
              "    #............#    \n"
              "   #..............#   \n"
              "  #................#  \n"
              "  #................#  \n"
              " #..................# \n"
              " #..................# \n"
              " #..................# \n"
              " #..................# \n"
              " #..................# \n"
              " #..................# \n"
              "  #................#  \n"
              "  #................#  \n"
              "   #..............#   \n"
              "    #............#    \n"
              "     #..........#     \n"
              "      ##......##      \n"
              "        ######        \n"
              "                      \n");
}

TEST_F(radio_test, a_selected_focused_radio_box_shows_the_focus_ring_and_the_dot) {
    gui_widget_obj* r = make();
    // Selection and focus are both set before the one pass, so the picture shows them drawn
    // together. It also fixes the rows that other tests sample: the focus ring starts 2 rows below
    // the disc's top, and the dot fills rows 5 to 14.
    gui_radio_set_selected(r);
    gui_widget_set_focus(r);
    pass();
    EXPECT_EQ(disc(),
              "                      \n"
              "        ######        \n"
              "      ##......##      \n"
              "     #...xxxx...#     \n"
              "    #..xx....xx..#    \n"
              "   #..x........x..#   \n"
              "  #..x...xxxx...x..#  \n"
              "  #.x...xxxxxx...x.#  \n"
              " #..x..xxxxxxxx..x..# \n"
              " #.x..xxxxxxxxxx..x.# \n"
              " #.x..xxxxxxxxxx..x.# \n"
              " #.x..xxxxxxxxxx..x.# \n"
              " #.x..xxxxxxxxxx..x.# \n"
              " #..x..xxxxxxxx..x..# \n"
              "  #.x...xxxxxx...x.#  \n"
              "  #..x...xxxx...x..#  \n"
              "   #..x........x..#   \n"
              "    #..xx....xx..#    \n"
              "     #...xxxx...#     \n"
              "      ##......##      \n"
              "        ######        \n"
              "                      \n");
}

TEST_F(radio_test, the_ring_takes_the_border_colour) {
    gui_widget_obj* r = make();
    gui_radio_set_color(r, GUI_RADIO_COLOR_BORDER, RED);
    gui_widget_invalidate(r);
    pass();
    // Two points on the ring, the middle of its top edge and the middle of its left edge, which
    // lies on the widget's own first column. The pixel just below the top point must already be
    // fill, so the ring is one pixel thick there.
    EXPECT_EQ(pixel(X + 10, Y + 10), RED);
    EXPECT_EQ(pixel(X, Y + 20), RED);
    EXPECT_EQ(pixel(X + 10, Y + 11), WHITE);
}

// Disc fill, focus ring and dot at one point each, for every combination of the three states.
TEST_F(radio_test, a_disabled_radio_box_is_grey_and_shows_no_focus_ring_but_still_its_dot) {
    // Where a part is not drawn, the expected colour is that of the fill beneath it. For disabled,
    // selected and focused (1, 1, 1) the ring point is grey because the focus ring is left out,
    // while the dot point is still FG.
    struct state_case {
        uint8_t disabled, selected, focused;
        gui_color fill, ring, dot;
    } cases[] = {
        {0, 0, 0, WHITE, WHITE, WHITE}, {0, 0, 1, WHITE, FG, WHITE},
        {0, 1, 0, WHITE, WHITE, FG},    {0, 1, 1, WHITE, FG, FG},
        {1, 0, 0, GREY, GREY, GREY},    {1, 0, 1, GREY, GREY, GREY},
        {1, 1, 0, GREY, GREY, FG},      {1, 1, 1, GREY, GREY, FG},
    };
    gui_widget_obj* r = make();
    gui_widget_obj* other = create(gui_radio_create, X, Y + 100, 200, 40, nullptr, 2);  // deselects r
    const gui_dim by = Y + 10;
    for (const state_case& s : cases) {
        // The box must be enabled before it can be selected, since a disabled member refuses
        // selection. The row (1, 0, 1) leaves r disabled, and the next row (1, 1, 0) needs its
        // dot: without this line the selection would fail and the dot would be missing.
        gui_radio_set_disabled(r, 0);
        gui_radio_set_selected(s.selected ? r : other);
        gui_radio_set_disabled(r, s.disabled);
        if (s.focused) {
            gui_widget_set_focus(r);
        } else {
            // The same widget serves all rows, so the focus given in one row has to be taken away
            // before a row that expects none.
            gui_widget_focus_clear_all();
        }
        gui_widget_invalidate(r);
        pass();
        const std::string what = "disabled " + std::to_string(s.disabled) + ", selected " +
                                 std::to_string(s.selected) + ", focused " + std::to_string(s.focused);
        // All three points lie in the disc's middle column. Row 3 is just inside the focus ring,
        // row 2 is on the ring's top edge and row 10 is in the middle of the dot, so each point
        // shows one part without the others.
        EXPECT_EQ(pixel(X + 10, by + 3), s.fill) << what;
        EXPECT_EQ(pixel(X + 10, by + 2), s.ring) << what;
        EXPECT_EQ(pixel(X + 10, by + 10), s.dot) << what;
    }
}

// The dot's top row lies five rows below the disc's top: y + (h - 20) / 2, truncated toward zero.
TEST_F(radio_test, the_disc_is_centred_vertically_with_a_truncating_halving) {
    // Heights below 20 tell truncation from rounding down: (15 - 20) / 2 is -2.5, which truncates
    // to -2 where rounding down would give -3. Heights 21 and 25 give 0.5 and 2.5, hence 0 and 2.
    const struct {
        float height;
        int top;  // disc's top, relative to the widget
    } cases[] = {{40, 10}, {20, 0}, {21, 0}, {25, 2}, {15, -2}};
    gui_dim x = 10;
    gui_id id = 1;
    for (const auto& k : cases) {
        gui_widget_obj* r = create(gui_radio_create, x, Y, 60, k.height, nullptr, id++);
        // The id was already incremented by the create call above, so the box with id 1 joins
        // group 2, the next one group 3, and so on. What matters is that no two boxes share a
        // number.
        gui_radio_set_group(r, static_cast<uint8_t>(id));  // each its own group: all stay selected
        gui_radio_set_selected(r);
        pass();
        // The dot marks the position because it stays inside the widget even when the disc does
        // not. At height 15 the disc's top is row 98, above the widget's first row 100, but the
        // dot starts at 100 - 2 + 5 = 103. The box has no focus, so the pixel above the dot is
        // plain fill.
        const gui_dim dot_top = static_cast<gui_dim>(Y + k.top + 5);
        EXPECT_EQ(pixel(x + 10, dot_top), FG) << "height " << k.height;
        EXPECT_EQ(pixel(x + 10, dot_top - 1), WHITE) << "height " << k.height;
        x = static_cast<gui_dim>(x + 100);
    }
}

TEST_F(radio_test, the_text_is_drawn_left_aligned_right_of_the_disc_in_colour_4) {
    gui_widget_obj* r = make();
    gui_widget_set_font(r, &gui_font_roboto_italic_14);
    gui_widget_set_text(r, "Option");
    gui_radio_set_color(r, GUI_RADIO_COLOR_TEXT, RED);
    pass();
    // Starting values for a search of the leftmost and rightmost inked column. If x2 is still -1
    // afterwards, no pixel differed from the desktop, and the checks on x1 would be meaningless.
    int x1 = 1000, x2 = -1, other = 0;
    for (gui_dim y = Y; y < Y + 40; y++) {
        // The scan starts at the first column after the disc, which covers X to X + 19, so the
        // ring and the fill are not counted as text of the wrong colour.
        for (gui_dim x = X + 20; x < X + 200; x++) {
            const gui_color p = pixel(x, y);
            if (p == DESKTOP) continue;
            other += p != RED;
            x1 = std::min<int>(x1, x);
            x2 = std::max<int>(x2, x);
        }
    }
    ASSERT_NE(x2, -1) << "no text drawn";
    EXPECT_EQ(other, 0);
    // The first inked column is allowed a small range, because a glyph may begin with blank
    // columns of its own.
    EXPECT_GE(x1, X + 25);
    EXPECT_LE(x1, X + 27);
}

// ---- Groups -----------------------------------------------------------------------------------------

TEST_F(radio_test, a_tap_selects_a_member_deselects_the_others_and_tells_every_member_its_value) {
    gui_widget_obj* w = window(10, 50);
    gui_widget_obj* a = member(1, w, 0, 0, 10);
    gui_widget_obj* b = member(2, w, 1, 0, 20);
    gui_widget_obj* c = member(3, w, 2, 0, 30);
    gui_radio_set_selected(a);
    pass();
    EXPECT_EQ(selected_values({a, b, c}), (std::vector<uint32_t>{10, 10, 10}));

    tap_on(b);
    EXPECT_EQ(checked({a, b, c}), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(selected_values({a, b, c}), (std::vector<uint32_t>{20, 20, 20}));
    // The counts run from the start of the test. The one report of a comes from the set_selected
    // call above, and losing the selection to b adds none. Member c has its copy changed from 10
    // to 20 without any report: the command goes to the member that is selected, not to those that
    // are told the value.
    EXPECT_EQ(received(1, GUI_CMD_SELECTION_CHANGED), 1) << "only from its own selection";
    EXPECT_EQ(received(2, GUI_CMD_SELECTION_CHANGED), 1);
    EXPECT_EQ(received(3, GUI_CMD_SELECTION_CHANGED), 0);
    EXPECT_EQ(pixel(a->abs_x + 10, a->abs_y + 20), WHITE) << "the first lost its dot";
    EXPECT_EQ(pixel(b->abs_x + 10, b->abs_y + 20), FG) << "the second shows its dot";
}

TEST_F(radio_test, groups_are_kept_apart_by_group_number_and_by_parent) {
    // The windows cover x = 10 to 389 and 410 to 789, so they do not overlap. Together with the
    // group numbers they give three independent groups: left 0 (a1, a2), left 1 (a3) and right 0
    // (b1, b2). The tap on a2 changes the value of the first from 1 to 2, while the others keep 3
    // and 4.
    gui_widget_obj* left = window(10, 10);
    gui_widget_obj* right = window(20, 410);
    gui_widget_obj* a1 = member(1, left, 0, 0, 1);
    gui_widget_obj* a2 = member(2, left, 1, 0, 2);
    gui_widget_obj* a3 = member(3, left, 2, 1, 3);
    gui_widget_obj* b1 = member(4, right, 0, 0, 4);
    gui_widget_obj* b2 = member(5, right, 1, 0, 5);
    gui_radio_set_selected(a1);
    gui_radio_set_selected(a3);
    gui_radio_set_selected(b1);
    pass();
    tap_on(a2);
    EXPECT_EQ(checked({a1, a2, a3, b1, b2}), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(selected_values({a1, a2, a3, b1, b2}), (std::vector<uint32_t>{2, 2, 3, 4, 4}));
}

TEST_F(radio_test, radio_boxes_without_a_parent_form_groups_among_the_root_widgets) {
    gui_widget_obj* child = member(1, desktop, 0, 0, 1);
    // A null parent alone puts a widget on the desktop, so the flag is needed to get a real root
    // widget. The child of the desktop uses group 0 as well, which shows that having the desktop
    // as parent and having no parent are different groups.
    gui_widget_obj* root1 = member(2, nullptr, 1, 0, 2, GUI_WIDGET_CREATE_NO_PARENT);
    gui_widget_obj* root2 = member(3, nullptr, 2, 0, 3, GUI_WIDGET_CREATE_NO_PARENT);
    ASSERT_EQ(root1->parent, nullptr);
    gui_radio_set_selected(child);
    gui_radio_set_selected(root1);
    EXPECT_EQ(gui_radio_set_selected(root2), 1);
    EXPECT_EQ(checked({child, root1, root2}), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(selected_values({child, root1, root2}), (std::vector<uint32_t>{1, 3, 3}));
}

// The click handler repaints the member it selected; set_selected repaints only a change.
TEST_F(radio_test, selecting_the_selected_member_again_reports_again) {
    gui_widget_obj* r = make();
    EXPECT_EQ(gui_radio_set_selected(r), 1);
    // Clears the repaint mark left by the first selection, so that the mark checked below can only
    // come from the second call.
    settle();
    EXPECT_EQ(gui_radio_set_selected(r), 1);
    EXPECT_EQ(received(1, GUI_CMD_SELECTION_CHANGED), 2);
    EXPECT_FALSE(marked(r)) << "set_selected repainted an unchanged member";
    pass();
    tap_on(r);  // focuses it, and reports a third time
    // The baseline is taken after the first tap because that one also moves the focus, which
    // changes the picture. The second tap alters nothing visible, so the one extra draw is the
    // click handler's own repaint. Reports add up to four: two calls and two taps.
    const int drawn = received(1, GUI_CMD_DRAW);
    tap_on(r);
    EXPECT_EQ(received(1, GUI_CMD_SELECTION_CHANGED), 4);
    EXPECT_EQ(received(1, GUI_CMD_DRAW), drawn + 1);
    EXPECT_TRUE(checked(r));
}

TEST_F(radio_test, a_disabled_member_is_selected_neither_by_a_tap_nor_by_a_call) {
    gui_widget_obj* w = window(10, 50);
    gui_widget_obj* a = member(1, w, 0, 0, 1);
    gui_widget_obj* b = member(2, w, 1, 0, 2);
    gui_radio_set_selected(a);
    gui_radio_set_disabled(b, 1);
    pass();
    probe_reset();
    EXPECT_EQ(gui_radio_set_selected(b), 0);
    tap_on(b);
    // A disabled box still receives the click command. The refusal happens when the click is acted
    // on, which is why there is one click but no selection report.
    EXPECT_EQ(received(2, GUI_CMD_CLICK), 1);
    EXPECT_EQ(received(2, GUI_CMD_SELECTION_CHANGED), 0);
    EXPECT_EQ(checked({a, b}), (std::vector<bool>{true, false}));
    EXPECT_EQ(selected_values({a, b}), (std::vector<uint32_t>{1, 1}));
    gui_radio_set_disabled(b, 0);
    EXPECT_EQ(gui_radio_set_selected(b), 1);
    EXPECT_EQ(checked({a, b}), (std::vector<bool>{false, true}));
}

TEST_F(radio_test, set_disabled_reports_whether_the_state_changed_and_repaints_only_then) {
    // Any nonzero argument means disabled, and the getter gives back 1, not the number passed in.
    // So 0 to 5 is a change and 1 to 5 is none, although the two numbers differ.
    const struct {
        uint8_t before, arg, result, after;
    } cases[] = {{0, 1, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 0}, {0, 0, 0, 0}, {0, 5, 1, 1}, {1, 5, 0, 1}};
    gui_widget_obj* r = make();
    for (const auto& k : cases) {
        gui_radio_set_disabled(r, k.before);
        // The call above may itself have marked the widget while setting up the row. Settling
        // first leaves the mark to the call under test.
        settle();
        const std::string what = std::to_string(k.before) + " -> " + std::to_string(k.arg);
        EXPECT_EQ(gui_radio_set_disabled(r, k.arg), k.result) << what;
        EXPECT_EQ(gui_radio_is_disabled(r), k.after) << what;
        EXPECT_EQ(marked(r), k.result == 1) << what;
    }
}

// ---- Values -----------------------------------------------------------------------------------------

TEST_F(radio_test, a_new_value_of_the_selected_member_reaches_the_whole_group_and_is_reported) {
    gui_widget_obj* w = window(10, 50);
    gui_widget_obj* a = member(1, w, 0, 0, 1);
    gui_widget_obj* b = member(2, w, 1, 0, 2);
    gui_radio_set_selected(a);
    probe_reset();

    EXPECT_EQ(gui_radio_set_value(b, 22), 1);  // not selected: stays its own
    EXPECT_EQ(selected_values({a, b}), (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(gui_radio_set_value(a, 1), 1);  // unchanged: nothing happens
    EXPECT_EQ(received(1, GUI_CMD_SELECTION_CHANGED) + received(2, GUI_CMD_SELECTION_CHANGED), 0);

    EXPECT_EQ(gui_radio_set_value(a, 11), 1);
    EXPECT_EQ(gui_radio_get_value(a), 11u);
    // Member b now gives 11 as the selected value although its own value was set to 22 before. The
    // two are separate, and only a reports, because it is the one selected.
    EXPECT_EQ(selected_values({a, b}), (std::vector<uint32_t>{11, 11}));
    EXPECT_EQ(received(1, GUI_CMD_SELECTION_CHANGED), 1);
    EXPECT_EQ(checked({a, b}), (std::vector<bool>{true, false}));
}

// Disabling keeps a member from being chosen, not from being the choice: the group must not go
// on reporting a value that its selected member no longer carries.
TEST_F(radio_test, a_disabled_selected_member_still_hands_a_new_value_to_its_group) {
    gui_widget_obj* w = window(10, 50);
    gui_widget_obj* a = member(1, w, 0, 0, 1);
    gui_widget_obj* b = member(2, w, 1, 0, 2);
    gui_radio_set_selected(a);
    // The order matters: once disabled, the member would refuse to be selected, and the test would
    // have no disabled selection to work with.
    gui_radio_set_disabled(a, 1);
    probe_reset();
    EXPECT_EQ(gui_radio_set_value(a, 7), 1);
    EXPECT_EQ(selected_values({a, b}), (std::vector<uint32_t>{7, 7}));
    EXPECT_EQ(received(1, GUI_CMD_SELECTION_CHANGED), 1);
    EXPECT_TRUE(checked(a));
}

TEST_F(radio_test, joining_a_group_takes_the_selected_value_of_its_first_member) {
    gui_widget_obj* w = window(10, 50);
    gui_widget_obj* g1a = member(1, w, 0, 1, 10);
    gui_widget_obj* g1b = member(2, w, 1, 1, 11);
    gui_widget_obj* g2 = member(3, w, 2, 2, 20);
    gui_widget_obj* mover = member(4, w, 3, 0, 40);
    gui_radio_set_selected(g1b);

    settle();
    EXPECT_EQ(gui_radio_set_group(mover, 0), 1);  // unchanged: nothing happens
    EXPECT_FALSE(marked(mover));

    EXPECT_EQ(gui_radio_set_group(mover, 1), 1);
    EXPECT_EQ(gui_radio_get_group(mover), 1);
    // The 11 shows which field is copied. The group's first member g1a has 10 as its own value but
    // remembers 11 from the selection of g1b, and the newcomer takes the remembered one.
    EXPECT_EQ(gui_radio_get_selected_value(mover), 11u);
    EXPECT_TRUE(marked(mover));

    // The mover's 11 is overwritten with 0, the value g2 remembers, and not with 20, which is g2's
    // own value.
    EXPECT_EQ(gui_radio_set_group(mover, 2), 1);  // never selected: 0
    EXPECT_EQ(gui_radio_get_selected_value(mover), 0u);

    // The selection leaves group 1, whose members still remember its value.
    gui_radio_set_group(g1b, 3);
    // With g1b gone nothing in group 1 is selected, yet 11 still arrives, because it is copied
    // from what g1a remembers and not looked up from a checked member.
    EXPECT_EQ(gui_radio_set_group(mover, 1), 1);
    EXPECT_EQ(gui_radio_get_selected_value(mover), 11u);
    EXPECT_EQ(checked({g1a, g1b, g2, mover}), (std::vector<bool>{false, true, false, false}));

    // There is no member to copy from in group 9, so the 11 from the previous group stays. None of
    // these moves selects the mover, so it reports nothing throughout.
    EXPECT_EQ(gui_radio_set_group(mover, 9), 1);  // an empty group: keeps what it had
    EXPECT_EQ(gui_radio_get_selected_value(mover), 11u);
    EXPECT_EQ(received(4, GUI_CMD_SELECTION_CHANGED), 0);
}

// A group never ends up with two selected members.
TEST_F(radio_test, a_selected_member_joining_a_group_with_a_selection_gives_up_its_own) {
    gui_widget_obj* w = window(10, 50);
    gui_widget_obj* a = member(1, w, 0, 1, 1);
    gui_widget_obj* b = member(2, w, 1, 1, 2);
    gui_widget_obj* mover = member(3, w, 2, 0, 3);
    gui_radio_set_selected(a);
    gui_radio_set_selected(mover);
    // Drops the reports of the two selections above. The check for zero reports then covers the
    // join alone: the mover loses its selection silently, and a, which keeps its own, has nothing
    // to report either.
    probe_reset();
    EXPECT_EQ(gui_radio_set_group(mover, 1), 1);
    EXPECT_EQ(checked({a, b, mover}), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(selected_values({a, b, mover}), (std::vector<uint32_t>{1, 1, 1}));
    EXPECT_EQ(probe_filtered({GUI_CMD_SELECTION_CHANGED}).size(), 0u);
    pass();
    EXPECT_EQ(pixel(mover->abs_x + 10, mover->abs_y + 20), WHITE) << "the mover lost its dot";
}

TEST_F(radio_test, a_selected_member_joining_a_group_without_a_selection_becomes_its_selection) {
    gui_widget_obj* w = window(10, 50);
    gui_widget_obj* a = member(1, w, 0, 1, 1);
    gui_widget_obj* b = member(2, w, 1, 1, 2);
    gui_widget_obj* mover = member(3, w, 2, 0, 3);
    gui_radio_set_selected(a);
    gui_radio_set_group(a, 5);  // group 1 keeps remembering value 1, with nothing selected
    gui_radio_set_selected(mover);
    EXPECT_EQ(gui_radio_set_group(mover, 1), 1);
    // A remembered value does not count as a selection. Group 1 still holds 1, but no member in it
    // is checked, so the mover keeps its check and its value 3 replaces the 1 in b.
    EXPECT_EQ(checked({b, mover}), (std::vector<bool>{false, true}));
    EXPECT_EQ(selected_values({b, mover}), (std::vector<uint32_t>{3, 3}));
    EXPECT_EQ(gui_radio_get_selected_value(a), 1u) << "the other group is untouched";
}

// ---- Parameter checks -------------------------------------------------------------------------------

TEST_F(radio_test, every_function_refuses_another_kind_and_a_null_handle) {
    gui_widget_obj* box = create(gui_checkbox_create, X, Y + 100, 200, 40, nullptr, 2);
    // The check box state and the general widget flags are separate fields, so both are saved and
    // compared afterwards. A setter that treated the box as a radio box could change either one.
    const uint8_t box_state = static_cast<gui_checkbox*>(box)->flags;
    const uint32_t box_flags = box->flags;
    for (gui_widget_obj* h : {box, desktop, static_cast<gui_widget_obj*>(nullptr)}) {
        const auto modules = param_checks_of([h] {
            EXPECT_EQ(gui_radio_set_color(h, 0, 0xFF123456), 0);
            EXPECT_EQ(gui_radio_set_group(h, 1), 0);
            EXPECT_EQ(gui_radio_get_group(h), 0);
            EXPECT_EQ(gui_radio_set_value(h, 5), 0);
            EXPECT_EQ(gui_radio_get_value(h), 0u);
            EXPECT_EQ(gui_radio_get_selected_value(h), 0u);
            EXPECT_EQ(gui_radio_set_selected(h), 0);
            EXPECT_EQ(gui_radio_set_disabled(h, 1), 0);
            EXPECT_EQ(gui_radio_is_disabled(h), 0);
        });
        // Zero is also a normal answer of the getters, so the return values alone do not prove a
        // refusal. Nine reports for nine calls show that each call was stopped by its own kind
        // check.
        EXPECT_EQ(modules, std::vector<std::string>(9, "src/widget/gui_radio"));
    }
    EXPECT_EQ(box->colors, nullptr) << "the colour setter changed another kind";
    EXPECT_EQ(static_cast<gui_checkbox*>(box)->flags, box_state);
    EXPECT_EQ(box->flags, box_flags);
    EXPECT_EQ(received(2, GUI_CMD_SELECTION_CHANGED), 0);
}

// A record of the plain widget size has no group or state behind it: the handler must not touch it.
TEST_F(radio_test, the_handler_refuses_a_record_of_another_kind) {
    gui_widget_obj* plain = probe_create(2, X, Y, 40, 40, desktop);
    // The test depends on this: the record has to end where the plain widget ends, so that there
    // is no radio box state that the handler could use.
    ASSERT_EQ(plain->type->size, sizeof(gui_widget_obj));
    const uint32_t flags = plain->flags;
    gui_cmd_result result;
    result.i32 = GUI_TOUCH_STATUS_CONTINUE;
    const auto modules = param_checks_of([&] {
        // A click is the command that would select the member and report it, so a handler that
        // skipped the check would go on to use radio box fields. The unchanged flags and the
        // absent report show that it stopped before that.
        EXPECT_EQ(gui_radio_callback(plain, GUI_CMD_CLICK, nullptr, &result), 0);
        EXPECT_EQ(gui_radio_callback(nullptr, GUI_CMD_CLICK, nullptr, &result), 0);
    });
    EXPECT_EQ(modules, std::vector<std::string>(2, "src/widget/gui_radio"));
    EXPECT_EQ(plain->flags, flags);
    EXPECT_EQ(received(2, GUI_CMD_SELECTION_CHANGED), 0);
}

}  // namespace
