// The command protocol: dispatch to the application callback or the kind, SET_PARAM,
// SET_SELECTION, and the parameter check every public widget function makes.
#include <cstring>
#include <functional>

#include "gui_core.h"
#include "widget_fixture.h"

namespace {

// Logs the command as seen by the application, but neither forwards it to the kind nor touches the
// result. The sender therefore sees whatever default it put into the result before the call.
uint8_t silent_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param*, gui_cmd_result*) {
    probe_log.push_back({h->id, cmd, true, h->flags});
    return 0;
}

TEST_F(widget_test, command_goes_to_application_callback_which_may_forward_to_the_kind) {
    gui_widget_obj* with_cb = make(1, 0, 0, 10, 10, desktop, &probe_quiet_type, probe_record);
    gui_widget_obj* without = make(2, 0, 0, 10, 10, desktop);
    // Creating the widgets sends commands too, so the log is emptied to make the count of three
    // below exact.
    probe_log.clear();

    gui_widget_send_command(with_cb, GUI_CMD_VALUE_CHANGED, nullptr, nullptr);
    gui_widget_send_command(without, GUI_CMD_VALUE_CHANGED, nullptr, nullptr);

    // probe_record logs the command and forwards it, so widget 1 gives two entries, application
    // first and kind second. Widget 2 has no callback and gives one entry, straight from the kind.
    ASSERT_EQ(probe_log.size(), 3u);
    EXPECT_TRUE(probe_log[0].from_app);
    EXPECT_EQ(probe_log[0].id, 1u);
    EXPECT_FALSE(probe_log[1].from_app);
    EXPECT_EQ(probe_log[1].id, 1u);
    EXPECT_FALSE(probe_log[2].from_app);
    EXPECT_EQ(probe_log[2].id, 2u);
}

TEST_F(widget_test, callback_answering_nothing_gets_the_defaults_and_the_kind_never_runs) {
    // Set before the widget exists, so the veto would be in force if the kind's handler were ever
    // reached.
    probe_scripts[1].remove = probe_remove_answer::veto;  // the kind would veto, but it is never asked
    gui_widget_obj* w = make(1, 0, 0, 10, 10, desktop, &probe_quiet_type, silent_callback);

    ASSERT_NE(w, nullptr);  // PRE_INIT default: go ahead
    // A linked widget either has a predecessor or is the first child of the desktop; one of the
    // two is enough, whatever place in the list it was given.
    EXPECT_EQ(w->list.prev != nullptr || desktop->children.first == &w->list, true);  // linked
    // silent_callback logs its own calls for id 1 as coming from the application, so an empty list
    // here means that none reached the kind.
    EXPECT_TRUE(cmds_of(1).empty());
    gui_widget_obj* h = w;
    EXPECT_EQ(gui_widget_remove(&h), 1);  // REMOVE default: allowed
}

TEST_F(widget_test, set_callback_null_hands_commands_back_to_the_kind) {
    gui_widget_obj* w = make(1, 0, 0, 10, 10, desktop, &probe_quiet_type, silent_callback);
    EXPECT_EQ(gui_widget_set_callback(w, nullptr), 1);
    // Drops what silent_callback logged during creation, so that the single entry left can only
    // come from the click.
    probe_log.clear();
    gui_widget_send_command(w, GUI_CMD_CLICK, nullptr, nullptr);
    ASSERT_EQ(probe_log.size(), 1u);
    EXPECT_FALSE(probe_log[0].from_app);
}

// One row: the two invalidate arguments passed to gui_widget_set_param, then the marks expected on
// the widget and on its parent.
struct set_param_case {
    uint8_t invalidate, invalidate_parent;
    bool widget_marked, parent_marked;
};

class set_param_test : public widget_test, public testing::WithParamInterface<set_param_case> {};

TEST_P(set_param_test, set_param_delivers_the_setting_and_invalidates_as_asked) {
    const auto c = GetParam();
    gui_widget_obj* parent = container(1, 10, 10, 100, 100, desktop);
    gui_widget_obj* w = make(2, 5, 5, 20, 20, parent);
    int value = 42;
    // Creation marks widgets as well, so without this the cases that expect no mark could not
    // hold.
    settle();

    EXPECT_EQ(gui_widget_set_param(w, 7, &value, c.invalidate, c.invalidate_parent), 1);

    // The setting number and the data pointer must arrive at the kind as given; the pointer itself
    // is compared, not the 42 it points to.
    EXPECT_EQ(probe_last_param.kind, 7);
    EXPECT_EQ(probe_last_param.data, &value);
    EXPECT_EQ(marked(w), c.widget_marked);
    EXPECT_EQ(marked(parent), c.parent_marked);
}

// All four combinations of the two arguments. In the case 0, 1 the widget is marked although only
// its parent was asked for, because repainting the parent takes the widget with it.
INSTANTIATE_TEST_SUITE_P(flags, set_param_test,
                         testing::Values(set_param_case{0, 0, false, false}, set_param_case{1, 0, true, false},
                                         set_param_case{0, 1, true, true}, set_param_case{1, 1, true, true}));

TEST_F(widget_test, step_selection_sends_the_step_and_returns_the_receivers_answer) {
    gui_widget_obj* w = make(1, 0, 0, 10, 10, desktop);
    EXPECT_EQ(gui_widget_step_selection(w, -3), 1);
    EXPECT_EQ(probe_last_step, -3);

    // The callback leaves the result alone, so the answer is the default 0, where the probe kind
    // above answers 1.
    gui_widget_obj* silent = make(2, 0, 0, 10, 10, desktop, &probe_quiet_type, silent_callback);
    EXPECT_EQ(gui_widget_step_selection(silent, 1), 0);
}

// ---- Parameter check ------------------------------------------------------------------------

struct api_call {
    const char* name;
    // A double holds every uint8_t, uint32_t and float result exactly, so one signature fits all
    // the functions. Results that are pointers are turned into 1 for non-null and 0 for null,
    // which makes 0 the refused answer throughout.
    std::function<double(gui_widget_obj*)> call;  // returns the function's result as a number
};

// Gives a non-null font pointer that must only be passed along, never read as a font.
const gui_font* dummy_font() {
    static int storage;
    return reinterpret_cast<const gui_font*>(&storage);
}

// One call per function, with the other arguments usable, so that a refusal is down to the handle.
// The lambdas are also run with a null handle, so none may dereference h itself. other is a good
// second widget for is_child_of, which is tried with the bad handle on either side.
std::vector<api_call> checked_calls(gui_widget_obj* other) {
    // Static, so that the copy_text lambda can use it without a capture and after this function
    // has returned.
    static char buf[16];
    return {
        {"send_command", [](gui_widget_obj* h) { return gui_widget_send_command(h, GUI_CMD_CLICK, nullptr, nullptr); }},
        {"set_param", [](gui_widget_obj* h) { return gui_widget_set_param(h, 1, nullptr, 1, 1); }},
        {"step_selection", [](gui_widget_obj* h) { return gui_widget_step_selection(h, 1); }},
        {"remove", [](gui_widget_obj* h) { gui_widget_obj* c = h; return gui_widget_remove(&c); }},
        {"get_parent", [](gui_widget_obj* h) { return gui_widget_get_parent(h) != nullptr ? 1.0 : 0.0; }},
        {"get_id", [](gui_widget_obj* h) { return gui_widget_get_id(h); }},
        {"is_child_of", [other](gui_widget_obj* h) { return gui_widget_is_child_of(h, other); }},
        {"is_child_of_bad_parent", [other](gui_widget_obj* h) { return gui_widget_is_child_of(other, h); }},
        {"set_zindex", [](gui_widget_obj* h) { return gui_widget_set_zindex(h, 3); }},
        {"get_zindex", [](gui_widget_obj* h) { return gui_widget_get_zindex(h); }},
        {"bring_to_front", [](gui_widget_obj* h) { return gui_widget_bring_to_front(h, 1); }},
        {"set_position", [](gui_widget_obj* h) { return gui_widget_set_position(h, 3, 4); }},
        {"set_position_percent", [](gui_widget_obj* h) { return gui_widget_set_position_percent(h, 3, 4); }},
        {"set_x", [](gui_widget_obj* h) { return gui_widget_set_x(h, 3); }},
        {"set_y_value", [](gui_widget_obj* h) { return gui_widget_set_y_value(h, 3); }},
        {"set_size", [](gui_widget_obj* h) { return gui_widget_set_size(h, 3, 4); }},
        {"set_width_percent", [](gui_widget_obj* h) { return gui_widget_set_width_percent(h, 3); }},
        {"set_height", [](gui_widget_obj* h) { return gui_widget_set_height(h, 3); }},
        {"get_width", [](gui_widget_obj* h) { return gui_widget_get_width(h); }},
        {"get_inner_height", [](gui_widget_obj* h) { return gui_widget_get_inner_height(h); }},
        {"get_width_percent", [](gui_widget_obj* h) { return gui_widget_get_width_percent(h); }},
        {"get_relative_x", [](gui_widget_obj* h) { return gui_widget_get_relative_x(h); }},
        {"set_padding", [](gui_widget_obj* h) { return gui_widget_set_padding(h, 3); }},
        {"set_padding_left_right", [](gui_widget_obj* h) { return gui_widget_set_padding_left_right(h, 3); }},
        {"get_padding_top", [](gui_widget_obj* h) { return gui_widget_get_padding_top(h); }},
        {"set_expanded", [](gui_widget_obj* h) { return gui_widget_set_expanded(h, 1); }},
        {"toggle_expanded", [](gui_widget_obj* h) { return gui_widget_toggle_expanded(h); }},
        {"is_expanded", [](gui_widget_obj* h) { return gui_widget_is_expanded(h); }},
        {"hide", [](gui_widget_obj* h) { return gui_widget_hide(h); }},
        {"show", [](gui_widget_obj* h) { return gui_widget_show(h); }},
        {"set_alpha", [](gui_widget_obj* h) { return gui_widget_set_alpha(h, 3); }},
        {"get_alpha", [](gui_widget_obj* h) { return gui_widget_get_alpha(h); }},
        {"set_see_through", [](gui_widget_obj* h) { return gui_widget_set_see_through(h, 1); }},
        {"invalidate", [](gui_widget_obj* h) { return gui_widget_invalidate(h); }},
        {"invalidate_with_parent", [](gui_widget_obj* h) { return gui_widget_invalidate_with_parent(h); }},
        {"suppress_invalidate", [](gui_widget_obj* h) { return gui_widget_suppress_invalidate(h, 1, 1); }},
        {"in_dirty_area", [](gui_widget_obj* h) { return gui_widget_in_dirty_area(h, 1); }},
        {"set_text", [](gui_widget_obj* h) { return gui_widget_set_text(h, "x"); }},
        {"get_text", [](gui_widget_obj* h) { return gui_widget_get_text(h) != nullptr ? 1.0 : 0.0; }},
        {"copy_text", [](gui_widget_obj* h) { return gui_widget_copy_text(h, buf, 4) != nullptr ? 1.0 : 0.0; }},
        {"alloc_text_buffer", [](gui_widget_obj* h) { return gui_widget_alloc_text_buffer(h, 8); }},
        {"free_text_buffer", [](gui_widget_obj* h) { return gui_widget_free_text_buffer(h); }},
        {"has_drawable_text", [](gui_widget_obj* h) { return gui_widget_has_drawable_text(h); }},
        {"text_key_input", [](gui_widget_obj* h) { return gui_widget_text_key_input(h, "a"); }},
        {"set_font", [](gui_widget_obj* h) { return gui_widget_set_font(h, dummy_font()); }},
        {"get_font", [](gui_widget_obj* h) { return gui_widget_get_font(h) != nullptr ? 1.0 : 0.0; }},
        {"set_color", [](gui_widget_obj* h) { return gui_widget_set_color(h, 0, 0xFF00FF00); }},
        {"get_color", [](gui_widget_obj* h) { return gui_widget_get_color(h, 0); }},
        {"set_user_data", [](gui_widget_obj* h) { return gui_widget_set_user_data(h, h); }},
        {"get_user_data", [](gui_widget_obj* h) { return gui_widget_get_user_data(h) != nullptr ? 1.0 : 0.0; }},
        {"set_callback", [](gui_widget_obj* h) { return gui_widget_set_callback(h, probe_record); }},
        {"set_focus", [](gui_widget_obj* h) { return gui_widget_set_focus(h); }},
    };
}

// Functions that also need a kind that holds children.
std::vector<api_call> container_calls() {
    // Kept apart from checked_calls because these must also refuse a good handle of a plain kind,
    // which is tested on its own further down.
    return {
        {"remove_children", [](gui_widget_obj* h) { return gui_widget_remove_children(h); }},
        {"hide_children", [](gui_widget_obj* h) { return gui_widget_hide_children(h); }},
        {"set_scroll_x", [](gui_widget_obj* h) { return gui_widget_set_scroll_x(h, 5); }},
        {"set_scroll_y", [](gui_widget_obj* h) { return gui_widget_set_scroll_y(h, 5); }},
        {"inc_scroll_x", [](gui_widget_obj* h) { return gui_widget_inc_scroll_x(h, 5); }},
        {"inc_scroll_y", [](gui_widget_obj* h) { return gui_widget_inc_scroll_y(h, 5); }},
        {"get_scroll_x", [](gui_widget_obj* h) { return gui_widget_get_scroll_x(h); }},
        {"get_scroll_y", [](gui_widget_obj* h) { return gui_widget_get_scroll_y(h); }},
    };
}

// A snapshot of everything a refused call could have touched.
struct world {
    // The raw bytes of the widget's record. Memory the record points to, such as its text buffer,
    // is not copied, so only a changed pointer to it would show.
    std::vector<unsigned char> record;
    gui_core_obj core;
};

// The length comes from the widget's type, so the fields a kind adds after the common record are
// included. The widget must have a valid type pointer, even when its footprint has been damaged.
world snapshot(const gui_widget_obj* w) {
    world s;
    const auto* p = reinterpret_cast<const unsigned char*>(w);
    s.record.assign(p, p + w->type->size);
    // Copied as bytes, padding included, because expect_refused compares the whole object with
    // memcmp.
    memcpy(static_cast<void*>(&s.core), &gui_core, sizeof gui_core);
    return s;
}

// Runs one call with h and checks that it returns 0, prints the parameter check message and leaves
// target and gui_core as they were. The caller does its damage first, so the damaged value is in
// both snapshots and does not count as a change.
void expect_refused(const api_call& c, gui_widget_obj* h, const gui_widget_obj* target, const char* how) {
    SCOPED_TRACE(std::string(c.name) + " with " + how);
    world before = snapshot(target);
    // Starts at 1, so that the 0 checked below has to come from the call.
    double result = 1;
    std::string out = captured_stdout([&] { result = c.call(h); });
    EXPECT_EQ(result, 0);
    // rfind with position 0 can only match at the very start, so this tests that the output begins
    // with the message.
    EXPECT_EQ(out.rfind(param_check_message, 0), 0u) << out;
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
    world after = snapshot(target);
    EXPECT_EQ(before.record, after.record);
    EXPECT_EQ(memcmp(&before.core, &after.core, sizeof gui_core), 0);
}

TEST_F(widget_test, every_public_function_refuses_a_bad_handle_and_changes_nothing) {
    gui_widget_obj* other = make(9, 0, 0, 10, 10, desktop);
    // A container, so that the functions from container_calls accept its kind and only the damaged
    // handle or library state can make them refuse.
    gui_widget_obj* w = container(1, 0, 0, 20, 20, desktop);
    // The child, text and user data give the calls something to lose or return: without them
    // remove_children would have nothing to remove, and get_text or get_user_data could answer 0
    // without any check.
    make(2, 0, 0, 5, 5, w);
    gui_widget_alloc_text_buffer(w, 8);
    gui_widget_set_text(w, "abc");
    gui_widget_set_user_data(w, w);
    settle();

    auto calls = checked_calls(other);
    for (const auto& c : container_calls()) calls.push_back(c);

    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        // For a null handle only the result and the message are checked; the two damaged states
        // below also compare snapshots.
        std::string out = captured_stdout([&] { EXPECT_EQ(c.call(nullptr), 0); });
        EXPECT_EQ(out.rfind(param_check_message, 0), 0u) << out;

        // Any value other than GUI_WIDGET_FOOTPRINT marks the record as no widget. It is restored
        // straight after, or the next state would be refused for the wrong reason.
        w->footprint = GUI_WIDGET_FOOTPRINT - 1;
        expect_refused(c, w, w, "wrong footprint");
        w->footprint = GUI_WIDGET_FOOTPRINT;

        // The handle is good again here, so the library flag alone must cause the refusal. It has
        // to be 1 again before the next function is tried.
        gui_core.initialized = 0;
        expect_refused(c, w, w, "library not initialised");
        gui_core.initialized = 1;
    }
}

TEST_F(widget_test, child_and_scroll_functions_refuse_a_kind_without_children) {
    gui_widget_obj* plain = make(1, 0, 0, 20, 20, desktop);
    settle();
    for (const auto& c : container_calls()) {
        // Handle and library are both in order; only the kind, which cannot hold children, is
        // wrong.
        expect_refused(c, plain, plain, "a plain kind");
    }
}

TEST_F(widget_test, creation_refuses_a_bad_descriptor_or_an_uninitialised_library_with_a_message) {
    // Complete apart from the null handler, so that is the only reason to refuse it.
    const gui_widget_type no_handler = {"X", sizeof(gui_widget_obj), 0, nullptr, nullptr, 0};
    uint32_t free_before = gui_mem_get_free();

    std::string out = captured_stdout([&] {
        EXPECT_EQ(gui_widget_create(nullptr, 1, 0, 0, 1, 1, desktop, nullptr, 0), nullptr);
        EXPECT_EQ(gui_widget_create(&no_handler, 1, 0, 0, 1, 1, desktop, nullptr, 0), nullptr);
        gui_core.initialized = 0;
        EXPECT_EQ(gui_widget_create(&probe_quiet_type, 1, 0, 0, 1, 1, desktop, nullptr, 0), nullptr);
        gui_core.initialized = 1;
    });

    size_t count = 0;
    // Counts the messages in the output by searching on from just after each hit; three refused
    // creations must give exactly three.
    for (size_t pos = out.find(param_check_message); pos != std::string::npos;
         pos = out.find(param_check_message, pos + 1)) {
        count++;
    }
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(gui_mem_get_free(), free_before);
    // No command went out, not even PRE_INIT: the refusal comes before the kind is asked.
    EXPECT_TRUE(probe_log.empty());
}

TEST_F(widget_test, record_smaller_than_the_widget_record_is_refused_silently_without_allocating) {
    // One byte too small to hold the common record, with a working handler, so the size alone
    // decides. Unlike a missing handler, this prints no message.
    const gui_widget_type tiny = {"TINY", sizeof(gui_widget_obj) - 1, 0, probe_handler, nullptr, 0};
    uint32_t free_before = gui_mem_get_free();
    std::string out = captured_stdout(
        [&] { EXPECT_EQ(gui_widget_create(&tiny, 1, 0, 0, 1, 1, desktop, nullptr, 0), nullptr); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(gui_mem_get_free(), free_before);
    EXPECT_TRUE(probe_log.empty());
}

}  // namespace
