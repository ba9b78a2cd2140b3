// Slider: the track, fill and knob in each mode, touch mapping and drags, the knob animation on
// its timer, the range setters, and the slider's behaviour at its limits (no track length, huge
// ranges, a record the kind never set up, removal with its timer due, no memory for the timer).
#include <functional>
#include <vector>

#include "gui_core.h"
#include "gui_mem.h"
#include "gui_slider.h"
#include "heap_squeeze.h"
#include "kind_fixture.h"

namespace {

constexpr gui_color WHITE = 0xFFFFFFFF, FILL = 0xFF5590B7, KNOB = 0xFFD14752, BORDER = 0xFF555555;
constexpr gui_color DESK = 0xFFC6C6C6;  // the desktop, seen around the track

const picture_legend legend = {
    {DESK, '.'}, {WHITE, 'w'}, {FILL, 'f'}, {KNOB, 'k'}, {BORDER, '#'}};

class slider_test : public kind_test {
protected:
    // A slider at (X, Y) in the given mode, drawn.
    gui_slider* make(gui_dim w, gui_dim h, uint32_t mode = GUI_SLIDER_MODE_LEFT_RIGHT, gui_widget_obj* parent = nullptr) {
        gui_widget_obj* s = create(gui_slider_create, parent ? 0 : X, parent ? 0 : Y, w, h, parent);
        EXPECT_NE(s, nullptr);
        gui_slider_set_mode(s, mode);
        pass();
        return static_cast<gui_slider*>(s);
    }
    // Press and release at a point relative to the slider's corner.
    void tap_at(gui_dim x_rel, gui_dim y_rel) { tap(static_cast<int16_t>(X + x_rel), static_cast<int16_t>(Y + y_rel)); }
    // One period of the knob timer.
    void tick() {
        advance(30);
        pass();
    }
    // Radius of the knob drawn around (cx, cy): the knob colour runs left from the centre to the
    // outline. -1 when there is no outline there.
    int shown_radius(gui_dim cx, gui_dim cy) const {
        gui_dim x = cx;
        while (pixel(x, cy) == KNOB) x--;
        return pixel(x, cy) == BORDER ? cx - x : -1;
    }
    static size_t timer_count() {
        size_t n = 0;
        for (gui_timer* t : gui_list_items<gui_timer>(&gui_core.timers)) n += t != nullptr;
        return n;
    }
    // Rows of desktop only.
    static std::string plain(int w, int h) {
        std::string row(static_cast<size_t>(w), '.');
        std::string out;
        for (int i = 0; i < h; i++) out += row + "\n";
        return out;
    }
    static constexpr gui_dim X = 100, Y = 100;
};

// ---- Creation -------------------------------------------------------------------------------------

TEST_F(slider_test, new_slider_has_the_default_range_and_a_stopped_knob_timer) {
    gui_slider* s = make(200, 20);
    EXPECT_STREQ(s->type->name, "SLIDER");
    EXPECT_EQ(s->type->flags, GUI_TF_SEE_THROUGH);
    EXPECT_EQ(s->min, 0);
    EXPECT_EQ(s->max, 100);
    EXPECT_EQ(s->value, 50);
    EXPECT_EQ(s->mode, GUI_SLIDER_MODE_LEFT_RIGHT);
    EXPECT_EQ(s->anim_steps, 4);
    EXPECT_EQ(s->anim_step, 0);
    ASSERT_NE(s->timer, nullptr);
    EXPECT_EQ(s->timer->period, 30);
    EXPECT_EQ(s->timer->param, static_cast<gui_widget_obj*>(s));
    EXPECT_FALSE(s->timer->flags & GUI_TIMER_FLAG_ACTIVE);
    const gui_color defaults[] = {WHITE, FILL, KNOB, BORDER};
    for (uint8_t i = 0; i < 4; i++) EXPECT_EQ(gui_widget_get_color(s, i), defaults[i]) << int(i);
    EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), 0);
}

TEST_F(slider_test, without_memory_for_its_timer_the_slider_is_not_created_and_nothing_leaks) {
    const uint32_t free_before = gui_mem_get_free();
    const size_t timers_before = timer_count();
    {
        heap_squeeze squeeze(sizeof(gui_slider));  // room for the record only
        EXPECT_EQ(create(gui_slider_create, X, Y, 200, 20), nullptr);
        EXPECT_EQ(timer_count(), timers_before);
    }
    EXPECT_EQ(gui_mem_get_free(), free_before);
    EXPECT_EQ(desktop->children.first, nullptr);
    EXPECT_EQ(received(1, GUI_CMD_INIT), 0);
}

// ---- Drawing --------------------------------------------------------------------------------------

// 200 x 20: thickness 20, track 5 high from y+7 and 180 long from x+10, corners of radius 2; the
// value 50 puts the knob at x+100, y+10.
TEST_F(slider_test, at_rest_the_track_is_split_at_the_knob_and_the_knob_has_a_quarter_radius) {
    make(200, 20);
    EXPECT_EQ(shown_picture(X + 88, Y + 6, 24, 7, legend),
              "........................\n"
              "########################\n"
              "fffffffffff##wwwwwwwwwww\n"
              "ffffffffff#kk#wwwwwwwwww\n"
              "ffffffffff#kk#wwwwwwwwww\n"
              "########################\n"
              "........................\n");
    EXPECT_EQ(shown_radius(X + 100, Y + 10), 2);
    // The track's rounded ends, and the parent showing around them.
    EXPECT_EQ(shown_picture(X + 8, Y + 6, 5, 7, legend),
              ".....\n"
              "...##\n"
              "..#ff\n"
              "..#ff\n"
              "..#ff\n"
              "...##\n"
              ".....\n");
    EXPECT_EQ(shown_picture(X + 187, Y + 6, 5, 7, legend),
              ".....\n"
              "##...\n"
              "ww#..\n"
              "ww#..\n"
              "ww#..\n"
              "##...\n"
              ".....\n");
    EXPECT_EQ(shown_picture(X, Y, 200, 6, legend), plain(200, 6));
    EXPECT_EQ(shown_picture(X, Y + 12, 200, 8, legend), plain(200, 8));
}

TEST_F(slider_test, fully_grown_knob_fills_the_thickness) {
    make(200, 20);
    press(X + 100, Y + 10);
    pass();
    for (int i = 0; i < 5; i++) tick();
    EXPECT_EQ(shown_picture(X + 88, Y, 24, 20, legend),
              ".........######.........\n"
              ".......##kkkkkk##.......\n"
              "......#kkkkkkkkkk#......\n"
              ".....#kkkkkkkkkkkk#.....\n"
              "....#kkkkkkkkkkkkkk#....\n"
              "...#kkkkkkkkkkkkkkkk#...\n"
              "...#kkkkkkkkkkkkkkkk#...\n"
              "###kkkkkkkkkkkkkkkkkk###\n"
              "ff#kkkkkkkkkkkkkkkkkk#ww\n"
              "ff#kkkkkkkkkkkkkkkkkk#ww\n"
              "ff#kkkkkkkkkkkkkkkkkk#ww\n"
              "###kkkkkkkkkkkkkkkkkk###\n"
              "..#kkkkkkkkkkkkkkkkkk#..\n"
              "...#kkkkkkkkkkkkkkkk#...\n"
              "...#kkkkkkkkkkkkkkkk#...\n"
              "....#kkkkkkkkkkkkkk#....\n"
              ".....#kkkkkkkkkkkk#.....\n"
              "......#kkkkkkkkkk#......\n"
              ".......##kkkkkk##.......\n"
              ".........######.........\n");
    EXPECT_EQ(shown_radius(X + 100, Y + 10), 10);
}

// 200 x 40 (or 40 x 200): track 160 long from 20 px in, rest radius 5. With 20..120 the knob sits
// L * (value - min) / (max - min) from the minimum end, and the fill colour lies on that side.
TEST_F(slider_test, knob_sits_at_the_value_and_the_fill_is_on_the_minimum_side_in_every_mode) {
    struct knob_case {
        uint32_t mode;
        int32_t value;
        gui_dim cx, cy;  // knob centre, relative
    } cases[] = {
        {GUI_SLIDER_MODE_LEFT_RIGHT, 70, 100, 20},  {GUI_SLIDER_MODE_RIGHT_LEFT, 70, 100, 20},
        {GUI_SLIDER_MODE_BOTTOM_TOP, 70, 20, 100},  {GUI_SLIDER_MODE_TOP_BOTTOM, 70, 20, 100},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 20, 20, 20},   {GUI_SLIDER_MODE_RIGHT_LEFT, 20, 180, 20},
        {GUI_SLIDER_MODE_BOTTOM_TOP, 20, 20, 180},  {GUI_SLIDER_MODE_TOP_BOTTOM, 20, 20, 20},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 120, 180, 20}, {GUI_SLIDER_MODE_BOTTOM_TOP, 120, 20, 20},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 21, 21, 20},   {GUI_SLIDER_MODE_TOP_BOTTOM, 119, 20, 178},
    };
    for (const knob_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", value " << c.value);
        const bool vertical = c.mode >= GUI_SLIDER_MODE_BOTTOM_TOP;
        gui_widget_obj* s = make(vertical ? 40 : 200, vertical ? 200 : 40, c.mode);
        gui_slider_set_max(s, 120);
        gui_slider_set_min(s, 20);
        gui_slider_set_value(s, c.value);
        pass();
        const gui_dim cx = X + c.cx, cy = Y + c.cy;
        EXPECT_EQ(pixel(cx, cy), KNOB);
        // The outline closes 5 px before the centre and 4 px after it, along the track.
        const gui_dim dx = vertical ? 0 : 1, dy = vertical ? 1 : 0;
        EXPECT_EQ(pixel(cx - 5 * dx, cy - 5 * dy), BORDER);
        EXPECT_NE(pixel(cx - 6 * dx, cy - 6 * dy), BORDER);
        EXPECT_EQ(pixel(cx + 4 * dx, cy + 4 * dy), BORDER);
        EXPECT_NE(pixel(cx + 5 * dx, cy + 5 * dy), BORDER);
        // Points of the track well before and after the knob (towards the left / top and away).
        const bool min_first = c.mode == GUI_SLIDER_MODE_LEFT_RIGHT || c.mode == GUI_SLIDER_MODE_TOP_BOTTOM;
        if (c.value == 70) {
            EXPECT_EQ(pixel(cx - 40 * dx, cy - 40 * dy), min_first ? FILL : WHITE);
            EXPECT_EQ(pixel(cx + 40 * dx, cy + 40 * dy), min_first ? WHITE : FILL);
        }
        gui_widget_remove(&s);
        pass();
    }
}

// Thinner than 8 px the track is one pixel thick: a plain line (its fill is under the outline).
// 40 x 7: track on row y+3 from x+3, 33 long; the resting knob has radius 0.
TEST_F(slider_test, a_thin_slider_draws_a_one_pixel_track_without_spurs) {
    make(40, 7);
    EXPECT_EQ(shown_picture(X - 1, Y - 1, 42, 9, legend),
              plain(42, 4) +
              "....#################################.....\n" +
              plain(42, 4));
}

// A fill one pixel long is drawn square at the track's end instead of spilling a column past it
// (only its corner pixel shows beside the rounded outline); the knob covers the rest.
TEST_F(slider_test, a_one_pixel_fill_stays_inside_the_track) {
    gui_slider* s = make(200, 20);
    gui_slider_set_value(s, 1);  // 180 * 1 / 100: the fill is one column
    pass();
    EXPECT_EQ(shown_picture(X + 8, Y + 6, 6, 7, legend),
              "......\n"
              "..f###\n"
              "..##ww\n"
              ".#kk#w\n"
              ".#kk#w\n"
              "..####\n"
              "......\n");
}

TEST_F(slider_test, colours_come_from_the_widget_table_after_a_change) {
    gui_slider* s = make(200, 20);
    const gui_color mine[] = {0xFF000011, 0xFF000022, 0xFF000033, 0xFF000044};
    for (uint8_t i = 0; i < 4; i++) EXPECT_EQ(gui_slider_set_color(s, i, mine[i]), 1);
    EXPECT_EQ(gui_slider_set_color(s, 4, 0xFF000055), 0);
    gui_widget_invalidate(s);
    pass();
    EXPECT_EQ(pixel(X + 150, Y + 9), mine[GUI_SLIDER_COLOR_BG]);
    EXPECT_EQ(pixel(X + 50, Y + 9), mine[GUI_SLIDER_COLOR_FG]);
    EXPECT_EQ(pixel(X + 100, Y + 9), mine[GUI_SLIDER_COLOR_KNOB]);
    EXPECT_EQ(pixel(X + 50, Y + 7), mine[GUI_SLIDER_COLOR_BORDER]);
}

// ---- Touch ----------------------------------------------------------------------------------------

// 200 x 20 (vertical: 20 x 200), half-thickness 10, track 180: the position measured from the
// minimum end, less 10, pinned to 0..180, scaled to the range and truncated toward zero.
TEST_F(slider_test, a_touch_maps_its_position_along_the_track_to_the_value) {
    constexpr int32_t BIG = 2000000000;
    struct touch_case {
        uint32_t mode;
        gui_dim along;  // x_rel for horizontal modes, y_rel for vertical ones
        int32_t min, max, expected;
    } cases[] = {
        {GUI_SLIDER_MODE_LEFT_RIGHT, 0, 0, 100, 0},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 10, 0, 100, 0},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 12, 0, 100, 1},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 55, 0, 100, 25},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 56, 0, 100, 25},   // 25.6 truncated
        {GUI_SLIDER_MODE_LEFT_RIGHT, 100, 0, 100, 50},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 190, 0, 100, 100},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 200, 0, 100, 100},  // the right edge still hits
        {GUI_SLIDER_MODE_RIGHT_LEFT, 0, 0, 100, 100},
        {GUI_SLIDER_MODE_RIGHT_LEFT, 10, 0, 100, 100},
        {GUI_SLIDER_MODE_RIGHT_LEFT, 100, 0, 100, 50},
        {GUI_SLIDER_MODE_RIGHT_LEFT, 145, 0, 100, 25},
        {GUI_SLIDER_MODE_RIGHT_LEFT, 190, 0, 100, 0},
        {GUI_SLIDER_MODE_BOTTOM_TOP, 200, 0, 100, 0},
        {GUI_SLIDER_MODE_BOTTOM_TOP, 190, 0, 100, 0},
        {GUI_SLIDER_MODE_BOTTOM_TOP, 145, 0, 100, 25},
        {GUI_SLIDER_MODE_BOTTOM_TOP, 100, 0, 100, 50},
        {GUI_SLIDER_MODE_BOTTOM_TOP, 10, 0, 100, 100},
        {GUI_SLIDER_MODE_TOP_BOTTOM, 0, 0, 100, 0},
        {GUI_SLIDER_MODE_TOP_BOTTOM, 55, 0, 100, 25},
        {GUI_SLIDER_MODE_TOP_BOTTOM, 190, 0, 100, 100},
        // Truncated toward zero on both sides of it: -98.9 -> -98, -1.1 -> -1, 1.1 -> 1.
        {GUI_SLIDER_MODE_LEFT_RIGHT, 11, -100, 100, -98},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 99, -100, 100, -1},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 100, -100, 100, 0},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 101, -100, 100, 1},
        // Ranges wider than 32 bits: max - min alone would overflow.
        {GUI_SLIDER_MODE_LEFT_RIGHT, 10, -BIG, BIG, -BIG},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 55, -BIG, BIG, -BIG / 2},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 100, -BIG, BIG, 0},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 145, -BIG, BIG, BIG / 2},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 190, -BIG, BIG, BIG},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 10, INT32_MIN, INT32_MAX, INT32_MIN},
        {GUI_SLIDER_MODE_LEFT_RIGHT, 100, INT32_MIN, INT32_MAX, 0},  // -0.5 truncated
        {GUI_SLIDER_MODE_LEFT_RIGHT, 190, INT32_MIN, INT32_MAX, INT32_MAX},
    };
    for (const touch_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.along << " in " << c.min << ".."
                                        << c.max);
        const bool vertical = c.mode >= GUI_SLIDER_MODE_BOTTOM_TOP;
        gui_widget_obj* s = make(vertical ? 20 : 200, vertical ? 200 : 20, c.mode);
        gui_slider_set_max(s, c.max);
        gui_slider_set_min(s, c.min);
        ASSERT_EQ(gui_slider_get_value(s), 50);
        probe_reset();
        tap_at(vertical ? 10 : c.along, vertical ? c.along : 10);
        EXPECT_EQ(gui_slider_get_value(s), c.expected);
        EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), c.expected != 50 ? 1 : 0);
        gui_widget_remove(&s);
        pass();
    }
}

// The slider sits in a parent that never takes moves, so a move the slider passes on reaches it.
TEST_F(slider_test, a_drag_follows_the_finger_reporting_each_change_once_and_passing_on_unchanged_moves) {
    gui_widget_obj* parent = probe_create(7, X, Y, 300, 100, desktop, true);
    gui_slider* s = make(200, 20, GUI_SLIDER_MODE_LEFT_RIGHT, parent);
    probe_reset();
    press(X + 100, Y + 10);
    pass();
    EXPECT_EQ(gui_core.active_widget, s);
    struct step {
        int16_t x;
        int32_t value;
        bool handled;  // the slider kept the move
    } steps[] = {
        {X + 55, 25, true},
        {X + 56, 25, false},  // same value: offered to the parent
        {X + 190, 100, true},
        {X + 250, 100, false},  // beyond the end
        {X - 50, 0, true},      // beyond the start
        {X + 12, 1, true},
        {X + 12, 1, false},  // the finger rests
    };
    int changes = 0, passed_on = 0;
    for (const step& st : steps) {
        SCOPED_TRACE(testing::Message() << "move to " << st.x);
        move(st.x, Y + 10);
        pass();
        changes += st.handled;
        passed_on += !st.handled;
        EXPECT_EQ(gui_slider_get_value(s), st.value);
        EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), changes);
        EXPECT_EQ(received(7, GUI_CMD_TOUCH_MOVE), passed_on);
        EXPECT_EQ(gui_core.active_widget, s);
    }
    release();
    pass();
    EXPECT_EQ(gui_slider_get_value(s), 1);
    EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), changes);
}

// A parent that scrolls (takes moves) gets the drag as soon as the slider leaves a move alone.
TEST_F(slider_test, an_unchanged_move_hands_the_touch_to_a_parent_that_takes_moves) {
    gui_widget_obj* parent = probe_create(7, X, Y, 300, 100, desktop, true);
    probe_scripts[7].take_moves = true;
    gui_slider* s = make(200, 20, GUI_SLIDER_MODE_LEFT_RIGHT, parent);
    press(X + 55, Y + 10);
    pass();
    move(X + 100, Y + 10);
    pass();
    EXPECT_EQ(gui_core.active_widget, s);
    EXPECT_EQ(received(7, GUI_CMD_TOUCH_MOVE), 0);
    move(X + 100, Y + 11);
    pass();
    EXPECT_EQ(gui_core.active_widget, parent);
    EXPECT_EQ(received(7, GUI_CMD_TOUCH_MOVE), 1);
    EXPECT_EQ(received(1, GUI_CMD_ACTIVE_OUT), 1);
    EXPECT_EQ(gui_slider_get_value(s), 50);
}

// ---- Knob animation ---------------------------------------------------------------------------------

// The timer's first period ends in the step after the press; each later period adds one step.
TEST_F(slider_test, the_knob_grows_while_touched_and_shrinks_after_release_until_the_timer_stops) {
    gui_slider* s = make(200, 20);
    press(X + 100, Y + 10);
    pass();
    ASSERT_TRUE(s->timer->flags & GUI_TIMER_FLAG_ACTIVE);
    ASSERT_TRUE(s->timer->flags & GUI_TIMER_FLAG_PERIODIC);
    std::vector<int> steps, radii;
    for (int i = 0; i < 6; i++) {
        tick();
        steps.push_back(s->anim_step);
        radii.push_back(shown_radius(X + 100, Y + 10));
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 4}));
    EXPECT_EQ(radii, (std::vector<int>{2, 4, 6, 8, 10, 10}));

    release();
    pass();
    steps.clear();
    radii.clear();
    for (int i = 0; i < 4; i++) {
        tick();
        steps.push_back(s->anim_step);
        radii.push_back(shown_radius(X + 100, Y + 10));
    }
    EXPECT_EQ(steps, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(radii, (std::vector<int>{8, 6, 4, 2}));
    EXPECT_TRUE(s->timer->flags & GUI_TIMER_FLAG_ACTIVE);
    tick();  // at rest: the timer stops
    EXPECT_FALSE(s->timer->flags & GUI_TIMER_FLAG_ACTIVE);
    EXPECT_EQ(gui_timer_get_active_count(), 0u);
    EXPECT_EQ(s->anim_step, 0);
    EXPECT_EQ(shown_radius(X + 100, Y + 10), 2);
}

// Removal while the timer has expired: the deletion in that pass removes the timer with the
// widget, so no later step calls back into the freed record (AddressSanitizer would report it).
TEST_F(slider_test, a_slider_removed_while_its_timer_is_due_never_hears_from_it_again) {
    gui_slider* s = make(200, 20);
    press(X + 100, Y + 10);
    pass();
    for (int i = 0; i < 3; i++) tick();
    release();
    pass();
    ASSERT_EQ(s->anim_step, 2);
    ASSERT_TRUE(s->timer->flags & GUI_TIMER_FLAG_EXPIRED);
    const gui_timer* timer = s->timer;
    const void* record = s;
    gui_widget_obj* h = s;
    ASSERT_EQ(gui_widget_remove(&h), 1);
    advance(30);
    pass();  // the timer calls back and expires again, then the slider is deleted
    EXPECT_EQ(gui_widget_find_by_id(1), nullptr);
    for (const gui_timer* t : gui_list_items<gui_timer>(&gui_core.timers)) {
        EXPECT_NE(t, timer);
        EXPECT_NE(t->param, record);
    }
    for (int i = 0; i < 5; i++) tick();
    EXPECT_EQ(gui_timer_get_active_count(), 0u);
}

// ---- Setters and getters ---------------------------------------------------------------------------

TEST_F(slider_test, setters_keep_min_below_max_and_the_value_inside_notifying_each_change) {
    struct setter_case {
        const char* what;
        std::function<uint8_t(gui_widget_obj*)> call;
        int32_t min, max, value;
        int notified;
    } cases[] = {
        {"value above max", [](gui_widget_obj* s) { return gui_slider_set_value(s, 150); }, 0, 100, 100, 1},
        {"value below min", [](gui_widget_obj* s) { return gui_slider_set_value(s, -1); }, 0, 100, 0, 1},
        {"same value", [](gui_widget_obj* s) { return gui_slider_set_value(s, 50); }, 0, 100, 50, 0},
        {"value inside", [](gui_widget_obj* s) { return gui_slider_set_value(s, 70); }, 0, 100, 70, 1},
        {"min above value", [](gui_widget_obj* s) { return gui_slider_set_min(s, 60); }, 60, 100, 60, 1},
        {"min below value", [](gui_widget_obj* s) { return gui_slider_set_min(s, -10); }, -10, 100, 50, 0},
        {"min equal to max", [](gui_widget_obj* s) { return gui_slider_set_min(s, 100); }, 0, 100, 50, 0},
        {"min above max", [](gui_widget_obj* s) { return gui_slider_set_min(s, 500); }, 0, 100, 50, 0},
        {"max below value", [](gui_widget_obj* s) { return gui_slider_set_max(s, 40); }, 0, 40, 40, 1},
        {"max above value", [](gui_widget_obj* s) { return gui_slider_set_max(s, 400); }, 0, 400, 50, 0},
        {"max equal to min", [](gui_widget_obj* s) { return gui_slider_set_max(s, 0); }, 0, 100, 50, 0},
        {"max below min", [](gui_widget_obj* s) { return gui_slider_set_max(s, -5); }, 0, 100, 50, 0},
    };
    for (const setter_case& c : cases) {
        SCOPED_TRACE(c.what);
        gui_widget_obj* s = make(200, 20);
        probe_reset();
        settle();
        EXPECT_EQ(c.call(s), 1);
        EXPECT_TRUE(marked(s));
        EXPECT_EQ(gui_slider_get_min(s), c.min);
        EXPECT_EQ(gui_slider_get_max(s), c.max);
        EXPECT_EQ(gui_slider_get_value(s), c.value);
        EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), c.notified);
        gui_widget_remove(&s);
        pass();
    }
}

TEST_F(slider_test, an_unknown_mode_is_ignored) {
    gui_slider* s = make(20, 200, GUI_SLIDER_MODE_TOP_BOTTOM);
    EXPECT_EQ(gui_slider_set_mode(s, 4), 1);
    EXPECT_EQ(s->mode, GUI_SLIDER_MODE_TOP_BOTTOM);
    EXPECT_EQ(gui_slider_set_mode(s, GUI_SLIDER_MODE_BOTTOM_TOP), 1);
    EXPECT_EQ(s->mode, GUI_SLIDER_MODE_BOTTOM_TOP);
}

TEST_F(slider_test, a_setting_without_data_is_ignored) {
    gui_slider* s = make(200, 20);
    for (uint16_t kind = GUI_SLIDER_PARAM_MODE; kind <= GUI_SLIDER_PARAM_MAX; kind++) {
        EXPECT_EQ(gui_widget_set_param(s, kind, nullptr, 1, 0), 1);
    }
    EXPECT_EQ(s->mode, GUI_SLIDER_MODE_LEFT_RIGHT);
    EXPECT_EQ(s->min, 0);
    EXPECT_EQ(s->max, 100);
    EXPECT_EQ(s->value, 50);
}

TEST_F(slider_test, slider_functions_refuse_other_kinds_and_null) {
    gui_widget_obj* other = probe_create(2, 0, 0, 10, 10, desktop);
    for (gui_widget_obj* h : {other, static_cast<gui_widget_obj*>(nullptr)}) {
        gui_cmd_result r;
        r.u8 = 1;
        const std::function<int32_t()> calls[] = {
            [&] { return gui_slider_set_color(h, 0, 0xFF123456); },
            [&] { return gui_slider_set_mode(h, 1); },
            [&] { return gui_slider_set_value(h, 1); },
            [&] { return gui_slider_set_min(h, 1); },
            [&] { return gui_slider_set_max(h, 1); },
            [&] { return gui_slider_get_value(h); },
            [&] { return gui_slider_get_min(h); },
            [&] { return gui_slider_get_max(h); },
            [&] { return gui_slider_callback(h, GUI_CMD_PRE_INIT, nullptr, &r); },
        };
        for (const auto& call : calls) {
            int32_t got = 1;
            EXPECT_EQ(param_checks_of([&] { got = call(); }), std::vector<std::string>{"src/widget/gui_slider"});
            EXPECT_EQ(got, 0);
        }
    }
    EXPECT_EQ(timer_count(), 0u) << "PRE_INIT on another kind made a timer";
    EXPECT_EQ(other->colors, nullptr) << "the colour setter wrote another kind's table";
}

// ---- Limits -----------------------------------------------------------------------------------------

// Length equal to thickness leaves no track to map a touch onto (0 / 0): the value stays.
TEST_F(slider_test, a_slider_without_track_length_keeps_its_value_on_touch_and_draws_its_knob) {
    struct shape {
        gui_dim w, h;
        uint32_t mode;
    } shapes[] = {
        {20, 20, GUI_SLIDER_MODE_LEFT_RIGHT},
        {20, 20, GUI_SLIDER_MODE_BOTTOM_TOP},
        {20, 60, GUI_SLIDER_MODE_RIGHT_LEFT},  // horizontal but taller than wide
        {60, 20, GUI_SLIDER_MODE_TOP_BOTTOM},  // vertical but wider than tall
    };
    for (const shape& sh : shapes) {
        SCOPED_TRACE(testing::Message() << sh.w << " x " << sh.h << " mode " << sh.mode);
        gui_slider* s = make(sh.w, sh.h, sh.mode);
        probe_reset();
        press(X, Y);
        pass();
        move(X + sh.w, Y + sh.h);
        pass();
        release();
        pass();
        EXPECT_EQ(s->value, 50);
        EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), 0);
        EXPECT_EQ(pixel(X + 10, Y + 10), KNOB);
        gui_widget_obj* h = s;
        gui_widget_remove(&h);
        pass();
    }
}

TEST_F(slider_test, the_knob_of_a_range_wider_than_32_bits_sits_where_the_value_is) {
    gui_slider* s = make(200, 20);
    gui_slider_set_max(s, 2000000000);
    gui_slider_set_min(s, -2000000000);
    const struct {
        int32_t value;
        gui_dim cx;
    } cases[] = {{0, 100}, {1000000000, 145}, {-2000000000, 10}, {2000000000, 190}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        gui_slider_set_value(s, c.value);
        pass();
        EXPECT_EQ(shown_radius(X + c.cx, Y + 10), 2);
    }
}

// An application callback that answers PRE_INIT itself leaves the record zeroed: no range, no
// animation steps, no timer. The slider must still draw and take touches without dividing by zero
// or handing the timer functions a null timer (which would be a parameter-check message).
uint8_t own_pre_init(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_PRE_INIT) return 1;
    return gui_widget_call_type_handler(h, cmd, param, result);
}

TEST_F(slider_test, a_slider_the_kind_never_set_up_draws_and_takes_touches_safely) {
    auto* s = static_cast<gui_slider*>(gui_slider_create(1, X, Y, 200, 20, desktop, own_pre_init, 0));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->timer, nullptr);
    pass();
    press(X + 150, Y + 10);
    pass();
    move(X + 20, Y + 10);
    pass();
    release();
    pass();
    EXPECT_EQ(s->value, 0);
    EXPECT_EQ(pixel(X + 10, Y + 10), KNOB);
}

}  // namespace
