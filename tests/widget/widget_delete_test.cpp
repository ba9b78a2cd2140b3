// The deletion command: sent by the deletion pass to the kind's handler of every deleted widget,
// once and last, so that a kind can free its own records; never for a removal that was refused
// or is still pending.
#include "widget_fixture.h"

namespace {

bool app_saw_delete() {
    for (const auto& e : probe_log) {
        if (e.cmd == GUI_CMD_DELETE && e.from_app) return true;
    }
    return false;
}

TEST_F(widget_test, delete_reaches_each_deleted_kind_once_children_first_as_its_last_command) {
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    gui_widget_obj* child = make(2, 0, 0, 10, 10, window, &probe_quiet_type, probe_record);
    gui_widget_obj* bystander = make(3, 50, 0, 10, 10, desktop);
    gui_widget_alloc_text_buffer(child, 8);  // its release sends TEXT_CHANGED during the deletion
    gui_widget_set_color(child, 0, 0xFF000001);
    gui_widget_obj* handle = window;
    ASSERT_EQ(gui_widget_remove(&handle), 1);
    probe_log.clear();

    gui_widget_run_pending_removals();

    EXPECT_EQ(ids_of(GUI_CMD_DELETE), (std::vector<gui_id>{2, 1}));
    EXPECT_EQ(cmds_of(2).back(), GUI_CMD_DELETE);
    EXPECT_EQ(cmds_of(1).back(), GUI_CMD_DELETE);
    EXPECT_FALSE(app_saw_delete());  // the application callback is bypassed
    EXPECT_TRUE(cmds_of(3).empty());
    EXPECT_TRUE(gui_widget_is_valid(bystander));
}

TEST_F(widget_test, a_refused_or_pending_removal_sends_no_delete) {
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    make(2, 0, 0, 10, 10, window);
    probe_scripts[2].remove = probe_remove_answer::veto;
    gui_widget_obj* handle = window;
    EXPECT_EQ(gui_widget_remove(&handle), 0);
    gui_widget_run_pending_removals();
    EXPECT_TRUE(ids_of(GUI_CMD_DELETE).empty());

    gui_widget_obj* plain = make(3, 50, 0, 10, 10, desktop);
    ASSERT_EQ(gui_widget_remove(&plain), 1);
    EXPECT_TRUE(ids_of(GUI_CMD_DELETE).empty());  // until the pass deletes it
    gui_widget_run_pending_removals();
    EXPECT_EQ(ids_of(GUI_CMD_DELETE), (std::vector<gui_id>{3}));
}

}  // namespace
