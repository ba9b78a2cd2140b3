// The blocking dialog on real threads: an application thread waits in gui_dialog_create_blocking
// while the real "gui_thread" runs the passes that draw the dialog, dispatch the taps on it and
// dismiss it; the dismissal wakes the waiting thread with the status.
//
// The test thread knows a dialog is open from a semaphore its INIT callback releases (while the
// opening thread still holds the core lock, so every later lock of the test sees the dialog
// complete) and collects each result by joining the thread. All state the callbacks share with
// the test is read and written under the core lock. Only conditions that the library reaches by
// itself in a later pass (the widget deleted, a frame drawn) are awaited by polling them, with a
// deadline of seconds.
#include <gtest/gtest.h>

#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

#include "gui.h"
#include "gui_core.h"
#include "gui_dialog.h"
#include "gui_headless.h"
#include "sys_test_util.h"

namespace {

using sys_test::eventually;

constexpr gui_dim W = 300, H = 150;  // every dialog's size
constexpr gui_color TITLE = 0xFF5590B7;

// The status a dialog's OK button dismisses it with.
constexpr int32_t ok_status(gui_id dialog) { return static_cast<int32_t>(dialog) * 100 + 5; }

// Released by each dialog's INIT, on the thread that opens it.
std::counting_semaphore<8> opened{0};
// (dialog id, status) of every DIALOG_DISMISSED, guarded by the core lock.
std::vector<std::pair<gui_id, int32_t>> dismissed;

// The OK button: a click dismisses its dialog with the dialog's status (on "gui_thread").
uint8_t dismiss_on_click(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_CLICK) {
        gui_widget_obj* dialog = gui_widget_get_parent(h);
        gui_dialog_dismiss(dialog, ok_status(gui_widget_get_id(dialog)));
    }
    return gui_widget_call_type_handler(h, cmd, param, result);
}

// A window dialog that fills itself with an OK button at (10, 70) of its inner area while it is
// being created (its opener is blocked afterwards and cannot add anything).
uint8_t dialog_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_INIT) {
        gui_button_create(gui_widget_get_id(h) + 1, 10, 70, 80, 30, h, dismiss_on_click, 0);
        opened.release();
    } else if (cmd == GUI_CMD_DIALOG_DISMISSED) {
        dismissed.emplace_back(gui_widget_get_id(h), param->status);
    }
    return gui_widget_call_type_handler(h, cmd, param, result);
}

// An application thread blocked in a dialog of its own.
class waiter {
public:
    waiter(gui_id id, gui_dim x, gui_dim y)
        : thread([this, id, x, y] {
              status = gui_dialog_create_blocking(id, x, y, W, H, gui_window_create, dialog_callback, 0);
          }) {
        opened.acquire();
    }
    int32_t join() {
        thread.join();
        return status;
    }

private:
    int32_t status = 0;  // written by the thread, read after the join
    std::thread thread;
};

class dialog_blocking : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(gui_init(), 0);
        gui_core_lock(1);
        heap_start = gui_mem_get_free();
        dismissed.clear();
        gui_core_unlock(1);
    }

    // A press and a release at one point, through the touch queue to "gui_thread".
    static void tap(gui_dim x, gui_dim y) {
        gui_touch_data ts{};
        ts.count = 1;
        ts.status = 1;
        ts.x[0] = x;
        ts.y[0] = y;
        ASSERT_EQ(gui_input_touch_add(&ts), 1);
        ts.count = 0;
        ts.status = 0;
        ASSERT_EQ(gui_input_touch_add(&ts), 1);
    }
    static void tap_ok(gui_dim x, gui_dim y) { tap(x + 2 + 10 + 40, y + 30 + 70 + 15); }

    // A later pass of "gui_thread" deletes the widget of a dialog that ended.
    static bool deleted(gui_id id) {
        return eventually([id] {
            gui_core_lock(1);
            const bool gone = gui_widget_find_by_id(id) == nullptr;
            gui_core_unlock(1);
            return gone;
        });
    }
    static std::vector<std::pair<gui_id, int32_t>> dismissals() {
        gui_core_lock(1);
        auto d = dismissed;
        gui_core_unlock(1);
        return d;
    }
    uint32_t heap_now() const {
        gui_core_lock(1);
        const uint32_t n = gui_mem_get_free();
        gui_core_unlock(1);
        return n;
    }

    uint32_t heap_start = 0;
};

// While the thread waits, "gui_thread" draws the dialog and takes the tap on its OK button; the
// dismissal wakes the thread with the button's status and the next pass deletes the dialog.
TEST_F(dialog_blocking, a_tap_on_the_dialogs_button_wakes_the_waiting_thread_with_its_status) {
    constexpr gui_dim X = 200, Y = 100;
    waiter app(1, X, Y);
    EXPECT_TRUE(eventually([] {
        gui_core_lock(1);
        const bool drawn = gui_headless_pixel(gui_core.lcd.active_layer, X + 50, Y + 10) == TITLE;
        gui_core_unlock(1);
        return drawn;
    }));
    tap_ok(X, Y);
    EXPECT_EQ(app.join(), ok_status(1));
    EXPECT_EQ(dismissals(), (std::vector<std::pair<gui_id, int32_t>>{{1, ok_status(1)}}));
    EXPECT_TRUE(deleted(1));
    EXPECT_EQ(heap_now(), heap_start);
}

// Dismissed from the test thread under the core lock, which it can take only because the waiting
// thread holds none; statuses come back unchanged, and each dialog frees what it took.
TEST_F(dialog_blocking, a_dismissal_from_another_application_thread_returns_its_status) {
    for (int32_t status : {0, 7, -7, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(status);
        waiter app(1, 200, 100);
        gui_core_lock(1);
        gui_widget_obj* d = gui_widget_find_by_id(1);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(gui_dialog_dismiss(d, status), 0);
        EXPECT_EQ(gui_dialog_dismiss(d, 1), 0);  // a second dismissal finds nothing
        gui_core_unlock(1);
        EXPECT_EQ(app.join(), status);
        EXPECT_TRUE(deleted(1));
        EXPECT_EQ(heap_now(), heap_start);
    }
}

// Two threads wait at once, each in its own dialog; the later dialog is dismissed first.
TEST_F(dialog_blocking, two_waiting_threads_each_get_the_status_of_their_own_dialog) {
    waiter first(1, 50, 50);
    waiter second(4, 400, 250);
    tap_ok(400, 250);
    EXPECT_EQ(second.join(), ok_status(4));
    tap_ok(50, 50);
    EXPECT_EQ(first.join(), ok_status(1));
    EXPECT_EQ(dismissals(), (std::vector<std::pair<gui_id, int32_t>>{{4, ok_status(4)}, {1, ok_status(1)}}));
    EXPECT_TRUE(deleted(1));
    EXPECT_TRUE(deleted(4));
    EXPECT_EQ(heap_now(), heap_start);
}

// Closed by its window's close button, the dialog is never dismissed: the waiting thread notices
// that the widget is gone and returns with no status instead of waiting forever.
TEST_F(dialog_blocking, a_dialog_closed_by_its_close_button_wakes_the_thread_with_no_status) {
    constexpr gui_dim X = 200, Y = 100;
    waiter app(1, X, Y);
    tap(X + W - 15, Y + 15);
    EXPECT_EQ(app.join(), GUI_DIALOG_STATUS_NONE);
    EXPECT_TRUE(dismissals().empty());
    EXPECT_TRUE(deleted(1));
    EXPECT_EQ(heap_now(), heap_start);
}

}  // namespace
