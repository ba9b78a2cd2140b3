// Dialog: opened on top of the desktop's windows, drawn above them, dismissed by its own buttons
// with a status, touches beneath it blocked, every record freed with it, and the failure paths
// of both the plain and the blocking dialog (which never blocks here: its waits are tested on
// real threads in tests/threaded/dialog_blocking_test.cpp).
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "gui_dialog.h"
#include "gui_mem.h"
#include "kind_fixture.h"

namespace {

constexpr gui_color BELOW_BG = 0xFF203040;   // background of the window beneath the dialogs
constexpr gui_color DIALOG_BG = 0xFFFFFFFF;  // background of a window dialog
constexpr gui_color TITLE = 0xFF5590B7;      // a window's title bar (and a container's background)
constexpr gui_color FACE = 0xFF808080;       // a button's face

constexpr gui_dim W = 300, H = 150;  // every dialog's size
constexpr int32_t OK = 5, CANCEL = -2;

// What the dialogs' callbacks saw: (dialog id, status) per DIALOG_DISMISSED, in order.
std::vector<std::pair<gui_id, int32_t>> dismissed;
// Run when a dialog receives DIALOG_DISMISSED (after it was logged).
std::function<void(gui_widget_obj*)> on_dismissed;
// The status each dialog button dismisses its dialog with.
std::map<gui_id, int32_t> button_status;

uint8_t dialog_record(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_DIALOG_DISMISSED) {
        dismissed.emplace_back(h->id, param->status);
        if (on_dismissed) on_dismissed(h);
    }
    return probe_record(h, cmd, param, result);
}

// A dialog button: a click dismisses the button's parent with the button's status.
uint8_t dismiss_on_click(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_CLICK) gui_dialog_dismiss(gui_widget_get_parent(h), button_status[h->id]);
    return probe_record(h, cmd, param, result);
}

// The arguments a create function was given.
struct create_call {
    gui_id id;
    float x, y, width, height;
    gui_widget_obj* parent;
    gui_widget_callback cb;
    uint16_t flags;
    gui_widget_obj* made;  // what the create function returned
};
std::vector<create_call> create_calls;

gui_widget_obj* recording_window_create(gui_id id, float x, float y, float width, float height,
                                        gui_widget_obj* parent, gui_widget_callback cb, uint16_t flags) {
    gui_widget_obj* h = gui_window_create(id, x, y, width, height, parent, cb, flags);
    create_calls.push_back({id, x, y, width, height, parent, cb, flags, h});
    return h;
}

// Takes the whole heap but one block of `keep` bytes, so that one allocation of at most that size
// still succeeds and every later one fails. Gives everything back when destroyed.
class heap_squeeze {
public:
    explicit heap_squeeze(uint32_t keep) {
        void* hole = gui_mem_alloc(keep);
        for (uint32_t size = 1u << 22; size > 0; size /= 2) {
            while (void* p = gui_mem_alloc(size)) blocks.push_back(p);
        }
        gui_mem_free(hole);
    }
    ~heap_squeeze() {
        for (void* p : blocks) gui_mem_free(p);
    }

private:
    std::vector<void*> blocks;
};

// A window (id 10) at (20, 20) holding a button (id 11), both recorded; dialogs open over it.
class dialog_test : public kind_test {
protected:
    void SetUp() override {
        kind_test::SetUp();
        dismissed.clear();
        on_dismissed = nullptr;
        button_status.clear();
        create_calls.clear();
        below = gui_window_create(10, 20, 20, 300, 200, desktop, probe_record, 0);
        gui_window_set_color(below, GUI_WINDOW_COLOR_BG, BELOW_BG);
        below_button = gui_button_create(11, 10, 10, 100, 40, below, probe_record, 0);
        pass();
        heap_start = gui_mem_get_free();
        probe_log.clear();
    }

    // A window dialog at (x, y) with a white body, an OK button (id + 1) at (10, 70) of its inner
    // area and a Cancel button (id + 2) at (200, 70), dismissing it with ok and cancel.
    gui_widget_obj* open(gui_id id, gui_dim x, gui_dim y, int32_t ok = OK, int32_t cancel = CANCEL) {
        gui_widget_obj* d = gui_dialog_create(id, x, y, W, H, gui_window_create, dialog_record, 0);
        EXPECT_NE(d, nullptr);
        if (d == nullptr) return nullptr;
        gui_window_set_color(d, GUI_WINDOW_COLOR_BG, DIALOG_BG);
        gui_button_create(id + 1, OK_LEFT, 70, 80, 30, d, dismiss_on_click, 0);
        gui_button_create(id + 2, CANCEL_LEFT, 70, 80, 30, d, dismiss_on_click, 0);
        button_status[id + 1] = ok;
        button_status[id + 2] = cancel;
        return d;
    }
    // Taps the centre of the button whose left edge is `left` in the inner area of a window
    // dialog at (x, y); the inner area begins at (x + 2, y + 30).
    void tap_button(gui_dim x, gui_dim y, gui_dim left) { tap(x + 2 + left + 40, y + 30 + 70 + 15); }
    void tap_ok(gui_dim x, gui_dim y) { tap_button(x, y, OK_LEFT); }
    void tap_cancel(gui_dim x, gui_dim y) { tap_button(x, y, CANCEL_LEFT); }
    // The close button of a child window W wide: right of W - 26 on the title bar.
    void tap_close(gui_dim x, gui_dim y) { tap(x + W - 15, y + 15); }

    static bool in_desktop(const gui_widget_obj* w) {
        for (auto* c : gui_list_items<gui_widget_obj>(&gui_desktop_get()->children)) {
            if (c == w) return true;
        }
        return false;
    }

    static constexpr gui_dim OK_LEFT = 10, CANCEL_LEFT = 200;
    static constexpr gui_dim X = 200, Y = 100;  // where most dialogs open: over the window's right part
    gui_widget_obj* below = nullptr;
    gui_widget_obj* below_button = nullptr;
    uint32_t heap_start = 0;
};

// ---- Creation -------------------------------------------------------------------------------------

// The create function is called with no parent and the desktop flag; a request for a root widget
// is dropped, since a root widget would stay touchable beneath nothing (the on-top rule holds
// among the desktop's children only) and so would not block anything.
TEST_F(dialog_test, opens_through_the_create_function_as_a_desktop_child_on_top) {
    struct {
        uint16_t flags, passed;
    } cases[] = {
        {0, GUI_WIDGET_CREATE_PARENT_DESKTOP},
        {GUI_WIDGET_CREATE_NO_INVALIDATE, GUI_WIDGET_CREATE_NO_INVALIDATE | GUI_WIDGET_CREATE_PARENT_DESKTOP},
        {GUI_WIDGET_CREATE_NO_PARENT, GUI_WIDGET_CREATE_PARENT_DESKTOP},
    };
    gui_id id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        create_calls.clear();
        gui_widget_obj* d = gui_dialog_create(id, 200.5f, 100.25f, 300, 150, recording_window_create, dialog_record,
                                              c.flags);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(create_calls.size(), 1u);
        const create_call& call = create_calls[0];
        EXPECT_EQ(call.id, id);
        EXPECT_FLOAT_EQ(call.x, 200.5f);
        EXPECT_FLOAT_EQ(call.y, 100.25f);
        EXPECT_FLOAT_EQ(call.width, 300);
        EXPECT_FLOAT_EQ(call.height, 150);
        EXPECT_EQ(call.parent, nullptr);
        EXPECT_EQ(call.cb, &dialog_record);
        EXPECT_EQ(call.flags, c.passed);

        EXPECT_EQ(gui_widget_get_parent(d), desktop);
        EXPECT_TRUE(d->flags & GUI_WF_ON_TOP);
        EXPECT_EQ(reinterpret_cast<gui_widget_obj*>(desktop->children.last), d);
        id++;
    }
}

TEST_F(dialog_test, is_drawn_over_the_windows_beneath_and_they_show_again_once_it_is_gone) {
    EXPECT_EQ(pixel(250, 160), BELOW_BG);
    open(1, X, Y);
    pass();
    EXPECT_EQ(pixel(250, 160), DIALOG_BG);   // body, over the window
    EXPECT_EQ(pixel(250, 110), TITLE);       // title bar, over the window
    EXPECT_EQ(pixel(X + 52, Y + 115), FACE); // OK button
    EXPECT_EQ(pixel(450, 160), DIALOG_BG);   // body, over the desktop

    tap_cancel(X, Y);
    pass();
    EXPECT_EQ(pixel(250, 160), BELOW_BG);
    EXPECT_EQ(pixel(450, 160), DESKTOP);
}

// A window opened later lands beneath the dialog: drawn under it and not touchable.
TEST_F(dialog_test, a_window_opened_while_it_is_open_lands_beneath_it) {
    gui_widget_obj* d = open(1, X, Y);
    gui_widget_obj* later = gui_window_create(20, 400, 50, 300, 200, desktop, probe_record, 0);
    gui_window_set_color(later, GUI_WINDOW_COLOR_BG, BELOW_BG);
    pass();
    EXPECT_EQ(reinterpret_cast<gui_widget_obj*>(desktop->children.last), d);
    EXPECT_EQ(pixel(450, 160), DIALOG_BG);  // where they overlap
    EXPECT_EQ(pixel(600, 200), BELOW_BG);   // the later window's own part

    tap(600, 200);
    EXPECT_EQ(received(20, GUI_CMD_TOUCH_START), 0);
}

// ---- Dismissal ------------------------------------------------------------------------------------

// The click that dismisses it delivers the button's status once; the dialog and its buttons stay
// until the next pass deletes them.
TEST_F(dialog_test, a_tap_on_either_button_delivers_that_buttons_status_and_removes_the_dialog) {
    struct {
        const char* button;
        gui_dim left;
        int32_t status;
    } cases[] = {{"OK", OK_LEFT, OK}, {"Cancel", CANCEL_LEFT, CANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        dismissed.clear();
        gui_widget_obj* d = open(1, X, Y);
        pass();
        tap_button(X, Y, c.left);
        EXPECT_EQ(dismissed, (std::vector<std::pair<gui_id, int32_t>>{{1, c.status}}));
        EXPECT_TRUE(d->flags & GUI_WF_REMOVE_PENDING);
        EXPECT_TRUE(in_desktop(d));

        pass();
        EXPECT_EQ(gui_widget_find_by_id(1), nullptr);
        EXPECT_EQ(gui_widget_find_by_id(2), nullptr);
        EXPECT_EQ(gui_widget_find_by_id(3), nullptr);
        EXPECT_EQ(gui_mem_get_free(), heap_start);
    }
}

TEST_F(dialog_test, statuses_reach_the_dialog_unchanged) {
    for (int32_t status : {0, 1, -1, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(status);
        dismissed.clear();
        gui_widget_obj* d = open(1, X, Y);
        EXPECT_EQ(gui_dialog_dismiss(d, status), 0);
        EXPECT_EQ(dismissed, (std::vector<std::pair<gui_id, int32_t>>{{1, status}}));
        pass();
    }
}

// Only the first dismissal counts, also when the dialog's own DIALOG_DISMISSED handler dismisses
// it again (which would otherwise recurse without end).
TEST_F(dialog_test, a_second_dismissal_finds_no_dialog_and_does_nothing) {
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "from its DIALOG_DISMISSED" : "afterwards");
        dismissed.clear();
        gui_widget_obj* d = open(1, X, Y);
        uint8_t again = 0xFF;
        on_dismissed = [&](gui_widget_obj* h) {
            if (nested) again = gui_dialog_dismiss(h, 9);
        };
        EXPECT_EQ(gui_dialog_dismiss(d, OK), 0);
        if (!nested) again = gui_dialog_dismiss(d, 9);
        EXPECT_EQ(again, 0);
        EXPECT_EQ(dismissed, (std::vector<std::pair<gui_id, int32_t>>{{1, OK}}));
        on_dismissed = nullptr;
        pass();
        EXPECT_EQ(gui_mem_get_free(), heap_start);
    }
}

TEST_F(dialog_test, dismissing_a_widget_that_is_no_open_dialog_changes_nothing) {
    EXPECT_EQ(gui_dialog_dismiss(below, OK), 0);
    EXPECT_FALSE(below->flags & GUI_WF_REMOVE_PENDING);
    EXPECT_TRUE(probe_log.empty());
    EXPECT_EQ(param_checks_of([] { EXPECT_EQ(gui_dialog_dismiss(nullptr, OK), 0); }),
              std::vector<std::string>{"src/widget/gui_dialog"});
}

// Two open dialogs: each dismissal reaches its own dialog only, whatever the order.
TEST_F(dialog_test, two_dialogs_are_dismissed_each_with_its_own_status) {
    gui_widget_obj* first = open(1, 100, 60, 11, 12);
    gui_widget_obj* second = open(4, 400, 250, 41, 42);
    pass();
    EXPECT_EQ(reinterpret_cast<gui_widget_obj*>(desktop->children.last), second);
    tap_ok(100, 60);  // the older dialog is on top too, so it stays touchable
    EXPECT_EQ(dismissed, (std::vector<std::pair<gui_id, int32_t>>{{1, 11}}));
    pass();
    EXPECT_EQ(gui_widget_find_by_id(1), nullptr);
    EXPECT_EQ(gui_widget_find_by_id(4), second);

    tap_cancel(400, 250);
    EXPECT_EQ(dismissed, (std::vector<std::pair<gui_id, int32_t>>{{1, 11}, {4, 42}}));
    pass();
    EXPECT_EQ(gui_widget_find_by_id(4), nullptr);
    EXPECT_EQ(gui_mem_get_free(), heap_start);
    (void)first;
}

// ---- Touches beneath ------------------------------------------------------------------------------

// Window or container: while the dialog is open nothing beneath it is touched, inside it touches
// work, and once it is gone the button beneath works again.
TEST_F(dialog_test, while_open_touches_outside_reach_no_window_and_inside_reach_the_dialog) {
    struct {
        const char* kind;
        gui_dialog_create_fn make;
    } cases[] = {{"window", gui_window_create}, {"container", gui_container_create}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        gui_widget_obj* d = gui_dialog_create(1, X, Y, W, H, c.make, dialog_record, 0);
        ASSERT_NE(d, nullptr);
        pass();
        probe_log.clear();
        tap(50, 80);    // the button beneath, outside the dialog
        tap(100, 150);  // the window beneath, outside the dialog
        EXPECT_EQ(received(11, GUI_CMD_TOUCH_START), 0);
        EXPECT_EQ(received(11, GUI_CMD_CLICK), 0);
        EXPECT_EQ(received(10, GUI_CMD_TOUCH_START), 0);
        EXPECT_EQ(received(10, GUI_CMD_CLICK), 0);

        tap(X + 150, Y + 80);
        EXPECT_EQ(received(1, GUI_CMD_TOUCH_START), 1);
        EXPECT_EQ(received(1, GUI_CMD_CLICK), 1);

        gui_dialog_dismiss(d, OK);
        pass();
        tap(50, 80);
        EXPECT_EQ(received(11, GUI_CMD_CLICK), 1);
    }
}

// ---- Lifetime -------------------------------------------------------------------------------------

// Everything the dialog and its contents took (widget records, colour table, the dialog's entry)
// is back after its dismissal and the next pass.
TEST_F(dialog_test, heap_is_back_to_its_start_after_open_dismiss_and_a_pass) {
    gui_widget_obj* d = open(1, X, Y);
    gui_widget_obj* message = gui_textview_create(5, 10, 10, 270, 50, d, probe_record, 0);
    gui_widget_set_text(message, "Discard the changes?");
    pass();
    EXPECT_LT(gui_mem_get_free(), heap_start);
    tap_ok(X, Y);
    pass();
    EXPECT_EQ(gui_mem_get_free(), heap_start);
}

// A dialog closed by its window's close button is never dismissed. A new dialog with the same id
// lands at the freed address; the entry left behind must not be taken for the new one's, which
// would then leak (or, for a blocking one, never wake its thread), and must itself be freed.
TEST_F(dialog_test, a_dialog_closed_without_dismissal_is_forgotten_at_the_next_dialog_call) {
    gui_widget_obj* old_dialog = open(1, X, Y);
    pass();
    tap_close(X, Y);
    pass();
    ASSERT_EQ(gui_widget_find_by_id(1), nullptr);
    EXPECT_TRUE(dismissed.empty());

    gui_widget_obj* d = open(1, X, Y);
    ASSERT_EQ(d, old_dialog);  // the fixture only shows the fault when the address is reused
    pass();
    tap_ok(X, Y);
    EXPECT_EQ(dismissed, (std::vector<std::pair<gui_id, int32_t>>{{1, OK}}));
    pass();
    EXPECT_EQ(gui_widget_find_by_id(1), nullptr);
    EXPECT_EQ(gui_mem_get_free(), heap_start);
}

// ---- Failures -------------------------------------------------------------------------------------

TEST_F(dialog_test, without_a_create_function_or_a_widget_nothing_opens) {
    EXPECT_EQ(param_checks_of([] {
                  EXPECT_EQ(gui_dialog_create(1, X, Y, W, H, nullptr, dialog_record, 0), nullptr);
              }),
              std::vector<std::string>{"src/widget/gui_dialog"});
    EXPECT_EQ(param_checks_of([] {
                  EXPECT_EQ(gui_dialog_create_blocking(1, X, Y, W, H, nullptr, dialog_record, 0),
                            GUI_DIALOG_STATUS_NONE);
              }),
              std::vector<std::string>{"src/widget/gui_dialog"});
    EXPECT_EQ(harness_core_lock_depth(), 0);

    probe_scripts[1].refuse_pre_init = true;  // the kind refuses the widget
    auto make_probe = [](gui_id id, float x, float y, float w, float h, gui_widget_obj* parent,
                         gui_widget_callback cb, uint16_t flags) {
        return gui_widget_create(&probe_type, id, x, y, w, h, parent, cb, flags);
    };
    EXPECT_EQ(gui_dialog_create(1, X, Y, W, H, make_probe, dialog_record, 0), nullptr);
    EXPECT_EQ(gui_dialog_create_blocking(1, X, Y, W, H, make_probe, dialog_record, 0), GUI_DIALOG_STATUS_NONE);
    EXPECT_EQ(harness_core_lock_depth(), 0);
    EXPECT_EQ(gui_mem_get_free(), heap_start);
}

// No semaphore for the waiting thread, or no entry: the blocking dialog returns at once with no
// status and leaves nothing behind, neither a widget blocking the touches nor its entry.
TEST_F(dialog_test, a_blocking_dialog_that_cannot_wait_returns_no_status_and_leaves_nothing) {
    struct {
        const char* missing;
        bool squeeze;  // else the semaphore cannot be made
    } cases[] = {{"entry", true}, {"semaphore", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        create_calls.clear();
        int32_t status;
        if (c.squeeze) {
            heap_squeeze room_for_the_widget_only(sizeof(gui_widget_obj));
            status = gui_dialog_create_blocking(1, X, Y, W, H, recording_window_create, dialog_record, 0);
        } else {
            harness_fail_next_sem_create();
            status = gui_dialog_create_blocking(1, X, Y, W, H, recording_window_create, dialog_record, 0);
        }
        EXPECT_EQ(status, GUI_DIALOG_STATUS_NONE);
        ASSERT_EQ(create_calls.size(), 1u);
        EXPECT_NE(create_calls[0].made, nullptr);  // the widget itself was made
        EXPECT_FLOAT_EQ(create_calls[0].x, X);
        EXPECT_FLOAT_EQ(create_calls[0].height, H);
        EXPECT_EQ(harness_core_lock_depth(), 0);
        EXPECT_EQ(harness_sems_alive(), 0u);

        pass();
        EXPECT_EQ(gui_widget_find_by_id(1), nullptr);
        EXPECT_EQ(gui_mem_get_free(), heap_start);
        tap(50, 80);
        EXPECT_EQ(received(11, GUI_CMD_CLICK), 1);
        probe_log.clear();
    }
}

// Without room for its entry a plain dialog is still shown on top, as it was asked for, but it
// cannot be dismissed; removing it is then the application's part.
TEST_F(dialog_test, a_dialog_without_room_for_its_entry_is_shown_but_cannot_be_dismissed) {
    gui_widget_obj* d;
    {
        heap_squeeze room_for_the_widget_only(sizeof(gui_widget_obj));
        d = gui_dialog_create(1, X, Y, W, H, gui_window_create, dialog_record, 0);
    }
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->flags & GUI_WF_ON_TOP);
    EXPECT_EQ(gui_dialog_dismiss(d, OK), 0);
    EXPECT_TRUE(dismissed.empty());
    EXPECT_FALSE(d->flags & GUI_WF_REMOVE_PENDING);

    EXPECT_EQ(gui_widget_remove(&d), 1);
    pass();
    EXPECT_EQ(gui_mem_get_free(), heap_start);
}

// Before start-up every call is refused, and the blocking one takes no lock (there may be no core
// mutex yet).
TEST(dialog_before_start_up, every_call_is_refused_with_the_parameter_check) {
    static int checks;
    gui_debug_set_assert_hook([](const gui_debug_check* c) { checks += std::string(c->module_path) == "src/widget/gui_dialog"; });
    testing::internal::CaptureStdout();
    EXPECT_EQ(gui_dialog_create(1, 0, 0, 10, 10, gui_window_create, nullptr, 0), nullptr);
    EXPECT_EQ(gui_dialog_create_blocking(1, 0, 0, 10, 10, gui_window_create, nullptr, 0), GUI_DIALOG_STATUS_NONE);
    gui_widget_obj fake{};
    EXPECT_EQ(gui_dialog_dismiss(&fake, 1), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    gui_debug_set_assert_hook(nullptr);
    EXPECT_EQ(checks, 3);
    EXPECT_NE(printed.find("Assert param failed in file src/widget/gui_dialog and line"), std::string::npos);
    EXPECT_EQ(harness_core_lock_depth(), 0);
}

}  // namespace
