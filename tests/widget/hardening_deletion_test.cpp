// Whatever a widget's callbacks do while the deletion pass takes it apart, nothing it owns
// outlives its record, the core keeps no pointer to it, and removals they ask for are carried out.
#include <algorithm>
#include <array>
#include <functional>

#include "gui_core.h"
#include "hardening_fixture.h"

namespace {

// ---- A callback that gives its widget a buffer whenever it has none ---------------------------

uint8_t buffer_on_text_changed(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_TEXT_CHANGED && !(h->flags & GUI_WF_DYNAMIC_TEXT)) {
        gui_widget_alloc_text_buffer(h, 10);
    }
    return gui_widget_call_type_handler(h, cmd, param, result);
}

TEST_F(hardening_test, a_buffer_given_back_on_the_text_change_of_deletion_is_freed_with_the_record) {
    const uint32_t before = gui_mem_get_free();
    gui_widget_obj* w = gui_window_create(1, 10, 10, 200, 100, desktop, buffer_on_text_changed, 0);
    gui_widget_set_text(w, "title");
    ASSERT_TRUE(w->flags & GUI_WF_DYNAMIC_TEXT) << "the callback gave it a buffer";
    gui_widget_obj* handle = w;
    ASSERT_EQ(gui_widget_remove(&handle), 1);
    pass();
    EXPECT_FALSE(in_tree(w));
    EXPECT_EQ(gui_mem_get_free(), before);
}

// The application's text calls in every order, on a widget with that callback, then removal.
TEST_F(hardening_test, every_order_of_text_calls_leaves_the_heap_as_it_was_after_removal) {
    using text_call = std::function<void(gui_widget_obj*)>;
    const std::array<std::pair<const char*, text_call>, 4> calls = {{
        {"alloc", [](gui_widget_obj* h) { gui_widget_alloc_text_buffer(h, 20); }},
        {"set_text", [](gui_widget_obj* h) { gui_widget_set_text(h, "some text longer than a buffer"); }},
        {"free", [](gui_widget_obj* h) { gui_widget_free_text_buffer(h); }},
        {"realloc", [](gui_widget_obj* h) { gui_widget_alloc_text_buffer(h, 40); }},
    }};
    std::array<int, 4> order = {0, 1, 2, 3};
    const uint32_t before = gui_mem_get_free();
    gui_id id = 1;
    do {
        std::string trace;
        for (int i : order) trace += std::string(calls[i].first) + " ";
        SCOPED_TRACE(trace);
        gui_widget_obj* w = gui_window_create(id++, 10, 10, 200, 100, desktop, buffer_on_text_changed, 0);
        for (int i : order) calls[i].second(w);
        gui_widget_obj* handle = w;
        ASSERT_EQ(gui_widget_remove(&handle), 1);
        pass();
        EXPECT_FALSE(in_tree(w));
        EXPECT_EQ(gui_mem_get_free(), before);
    } while (std::next_permutation(order.begin(), order.end()));
}

// ---- What a callback may do on the text change of its own deletion, or on its DELETE ----------

gui_widget_obj* dying = nullptr;                    // the widget whose deletion the action runs in
std::function<void(gui_widget_obj*)> last_action;  // run once, on this command of the deletion
gui_cmd acting_on = GUI_CMD_TEXT_CHANGED;

uint8_t act_while_dying(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == acting_on && h == dying && (h->flags & GUI_WF_REMOVE_PENDING) && last_action) {
        auto action = std::move(last_action);
        last_action = nullptr;
        action(h);
    }
    return gui_widget_call_type_handler(h, cmd, param, result);
}

void no_tick(gui_timer*) {}

struct dying_action {
    const char* name;
    std::function<void(gui_widget_obj*)> act;
};

const dying_action dying_actions[] = {
    {"allocates_a_text_buffer", [](gui_widget_obj* h) { gui_widget_alloc_text_buffer(h, 30); }},
    {"sets_a_colour", [](gui_widget_obj* h) { gui_window_set_color(h, 0, 0xFF123456); }},
    {"starts_a_timer",
     [](gui_widget_obj* h) {
         h->timer = gui_timer_create(10, no_tick, h);
         gui_timer_start(h->timer);
     }},
    {"creates_a_child", [](gui_widget_obj* h) { gui_window_create(77, 0, 0, 20, 20, h, nullptr, 0); }},
    {"creates_a_child_with_a_buffer",
     [](gui_widget_obj* h) { gui_widget_alloc_text_buffer(gui_window_create(78, 0, 0, 20, 20, h, nullptr, 0), 50); }},
    {"takes_the_focus", [](gui_widget_obj* h) { gui_widget_set_focus(h); }},
    {"becomes_the_active_window", [](gui_widget_obj* h) { gui_window_activate(h); }},
    {"becomes_the_active_widget", [](gui_widget_obj* h) { gui_widget_activate(h); }},
};

void PrintTo(const dying_action& a, std::ostream* os) { *os << a.name; }

class dying_callback : public hardening_test, public testing::WithParamInterface<dying_action> {
protected:
    void leaves_nothing_behind_when_acting_on(gui_cmd cmd);
};

TEST_P(dying_callback, leaves_nothing_of_the_widget_behind) {
    leaves_nothing_behind_when_acting_on(GUI_CMD_TEXT_CHANGED);
}

// DELETE reaches the application callback too, after the text change: the same actions there.
TEST_P(dying_callback, acting_on_delete_leaves_nothing_of_the_widget_behind) {
    leaves_nothing_behind_when_acting_on(GUI_CMD_DELETE);
}

void dying_callback::leaves_nothing_behind_when_acting_on(gui_cmd cmd) {
    acting_on = cmd;
    const uint32_t before = gui_mem_get_free();
    gui_widget_obj* w = gui_window_create(1, 10, 10, 200, 100, desktop, act_while_dying, 0);
    gui_widget_alloc_text_buffer(w, 10);  // its release sends the TEXT_CHANGED the action runs in
    dying = w;
    last_action = GetParam().act;
    gui_widget_obj* handle = w;
    ASSERT_EQ(gui_widget_remove(&handle), 1);
    pass();
    EXPECT_FALSE(last_action) << "the action ran";
    EXPECT_FALSE(in_tree(w));
    EXPECT_FALSE(core_refers_to(w));
    EXPECT_EQ(gui_widget_find_by_id(77), nullptr);
    EXPECT_EQ(gui_widget_find_by_id(78), nullptr);
    EXPECT_EQ(gui_core.timers.first, nullptr);
    EXPECT_EQ(gui_mem_get_free(), before);
    // The tree stays usable: a new window goes to the desktop and is drawn.
    gui_widget_obj* next = gui_window_create(2, 10, 10, 50, 50, nullptr, nullptr, 0);
    EXPECT_EQ(gui_widget_get_parent(next), desktop);
    pass();
}

INSTANTIATE_TEST_SUITE_P(hardening, dying_callback, testing::ValuesIn(dying_actions),
                         [](const testing::TestParamInfo<dying_action>& i) { return std::string(i.param.name); });

// The kind still hears GUI_CMD_DELETE once, as the last command, after its application heard its
// text go.
TEST_F(hardening_test, delete_stays_the_last_command_a_dying_widget_receives) {
    gui_widget_obj* w = gui_widget_create(&holder_kind, 5, 0, 0, 10, 10, desktop, buffer_on_text_changed, 0);
    gui_widget_alloc_text_buffer(w, 10);
    gui_widget_obj* handle = w;
    ASSERT_EQ(gui_widget_remove(&handle), 1);
    kind_log.clear();
    pass();
    std::vector<gui_cmd> received;
    for (const hardening_entry& e : kind_log) {
        if (e.id == 5) received.push_back(e.cmd);
    }
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(std::count(received.begin(), received.end(), GUI_CMD_DELETE), 1);
    EXPECT_EQ(received.back(), GUI_CMD_DELETE);
    EXPECT_NE(std::find(received.begin(), received.end(), GUI_CMD_TEXT_CHANGED), received.end());
}

// ---- Removals asked for during the pass ---------------------------------------------------------

gui_widget_obj* remove_on_delete = nullptr;

uint8_t remove_other_when_dying(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_TEXT_CHANGED && (h->flags & GUI_WF_REMOVE_PENDING) && remove_on_delete != nullptr) {
        gui_widget_remove(&remove_on_delete);
    }
    return gui_widget_call_type_handler(h, cmd, param, result);
}

// The walk has passed the first window when the second one's deletion asks for the first one's
// removal; the request was reported as done, so the same deletion step carries it out.
TEST_F(hardening_test, a_removal_asked_for_behind_the_deletion_walk_is_carried_out_too) {
    const uint32_t before = gui_mem_get_free();
    gui_widget_obj* first = gui_window_create(1, 10, 10, 100, 100, desktop, nullptr, 0);
    gui_widget_obj* second = gui_window_create(2, 200, 10, 100, 100, desktop, remove_other_when_dying, 0);
    gui_widget_alloc_text_buffer(second, 10);
    ASSERT_EQ(desktop->children.first, &first->list);
    remove_on_delete = first;
    gui_widget_obj* handle = second;
    ASSERT_EQ(gui_widget_remove(&handle), 1);
    pass();
    EXPECT_EQ(remove_on_delete, nullptr) << "the removal was accepted";
    EXPECT_FALSE(in_tree(second));
    EXPECT_FALSE(in_tree(first));
    EXPECT_EQ(gui_mem_get_free(), before);
}

}  // namespace
