// The deletion command: sent by the deletion pass to every deleted widget, once and last, first
// to its application callback while the kind's records are whole, then to the kind, which frees
// them exactly once whatever the callback returns or hands on; never for a removal that was
// refused or is still pending.
#include <functional>
#include <map>

#include "gui_mem.h"
#include "widget_fixture.h"

namespace {

// Where DELETE arrived, in order: (widget, from the application callback).
std::vector<std::pair<gui_id, bool>> deletes() {
    std::vector<std::pair<gui_id, bool>> out;
    for (const auto& e : probe_log) {
        // Keeps both the application's and the kind's entries, unlike ids_of(), which counts the
        // kind's side only. That is what lets a test check the order between the two.
        if (e.cmd == GUI_CMD_DELETE) out.push_back({e.id, e.from_app});
    }
    return out;
}

// The child gets a recording callback and the window none, so the expected log has two entries for
// widget 2 and one for widget 1.
TEST_F(widget_test, delete_reaches_each_deleted_kind_once_children_first_as_its_last_command) {
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    gui_widget_obj* child = make(2, 0, 0, 10, 10, window, &probe_quiet_type, probe_record);
    gui_widget_obj* bystander = make(3, 50, 0, 10, 10, desktop);
    gui_widget_alloc_text_buffer(child, 8);  // its release sends TEXT_CHANGED during the deletion
    gui_widget_set_color(child, 0, 0xFF000001);
    gui_widget_obj* handle = window;
    // An accepted removal only queues the window. The log is cleared afterwards so that it holds
    // just what the pass below sends.
    ASSERT_EQ(gui_widget_remove(&handle), 1);
    probe_log.clear();

    gui_widget_run_pending_removals();

    EXPECT_EQ(ids_of(GUI_CMD_DELETE), (std::vector<gui_id>{2, 1}));
    // Releasing the text buffer logs a command during the deletion, so this check has force:
    // DELETE must come after that command, not merely be present.
    EXPECT_EQ(cmds_of(2).back(), GUI_CMD_DELETE);
    EXPECT_EQ(cmds_of(1).back(), GUI_CMD_DELETE);
    EXPECT_EQ(deletes(), (std::vector<std::pair<gui_id, bool>>{{2, true}, {2, false}, {1, false}}))
        << "the application callback first, then the kind";
    // The bystander is a sibling of the removed window, and the pass must not send it any command
    // at all.
    EXPECT_TRUE(cmds_of(3).empty());
    EXPECT_TRUE(gui_widget_is_valid(bystander));
}

TEST_F(widget_test, a_refused_or_pending_removal_sends_no_delete) {
    gui_widget_obj* window = container(1, 0, 0, 200, 200, desktop);
    make(2, 0, 0, 10, 10, window);
    // The veto comes from the child, yet it is the window's removal that is refused: one refusal
    // inside the subtree is enough.
    probe_scripts[2].remove = probe_remove_answer::veto;
    gui_widget_obj* handle = window;
    EXPECT_EQ(gui_widget_remove(&handle), 0);
    // Runs the pass after the refusal to show that nothing was left queued by it.
    gui_widget_run_pending_removals();
    EXPECT_TRUE(ids_of(GUI_CMD_DELETE).empty());

    gui_widget_obj* plain = make(3, 50, 0, 10, 10, desktop);
    ASSERT_EQ(gui_widget_remove(&plain), 1);
    EXPECT_TRUE(ids_of(GUI_CMD_DELETE).empty());  // until the pass deletes it
    gui_widget_run_pending_removals();
    EXPECT_EQ(ids_of(GUI_CMD_DELETE), (std::vector<gui_id>{3}));
}

// ---- A kind with records of its own, and callbacks that answer DELETE in every way -------------

// Allocates its records at PRE_INIT and frees them at DELETE, counting the DELETEs it hears.
struct records_widget : gui_widget_obj {
    // Taken from the library's own heap, so a record that is not freed shows up in
    // gui_mem_get_free().
    void* records;
};
// Kept outside the widget and keyed by id, because the count is read after the widget has been
// deleted.
std::map<gui_id, int> kind_deletes;

uint8_t records_handler(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param*, gui_cmd_result*) {
    auto* r = static_cast<records_widget*>(h);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            r->records = gui_mem_calloc(1, 64);
            return 1;
        case GUI_CMD_DELETE:
            kind_deletes[h->id]++;
            gui_mem_free(r->records);
            // A null pointer marks the records as gone. answering_callback relies on this to tell
            // whether the kind has already handled DELETE.
            r->records = nullptr;
            return 1;
        default:
            return 0;
    }
}
// The size given here is that of the derived struct, so the core allocates room for the extra
// field. The casts to records_widget depend on it.
constexpr gui_widget_type records_kind = {"RECORDS", sizeof(records_widget), 0, records_handler, nullptr, 0};

struct app_delete {
    int heard = 0;
    bool records_whole = false;  // when it heard it
};
std::map<gui_id, app_delete> app_deletes;
gui_widget_obj* live_other = nullptr;  // a widget that is not being deleted

struct delete_answer {
    const char* name;
    std::function<uint8_t(gui_widget_obj*)> answer;  // what the callback does with DELETE
};

// Each row is one way a callback may treat DELETE. The test body is the same for all of them, so
// the kind must free exactly once whether the callback forwards the command, swallows it with
// either return value, or forwards it twice.
const delete_answer delete_answers[] = {
    {"hands_it_on",
     [](gui_widget_obj* h) { return gui_widget_call_type_handler(h, GUI_CMD_DELETE, nullptr, nullptr); }},
    {"keeps_it_reporting_it_handled", [](gui_widget_obj*) -> uint8_t { return 1; }},
    {"keeps_it_reporting_it_unhandled", [](gui_widget_obj*) -> uint8_t { return 0; }},
    {"hands_it_on_twice",
     [](gui_widget_obj* h) -> uint8_t {
         // The first hand-on reaches the kind and returns its answer, 1. The second returns 0
         // without running the handler, which would otherwise count a second DELETE.
         EXPECT_EQ(gui_widget_call_type_handler(h, GUI_CMD_DELETE, nullptr, nullptr), 1);
         EXPECT_EQ(gui_widget_call_type_handler(h, GUI_CMD_DELETE, nullptr, nullptr), 0) << "the kind had it";
         return 1;
     }},
    {"hands_on_a_live_widgets_delete",
     [](gui_widget_obj*) -> uint8_t {
         // A deletion is in progress, but for another widget. It must not open the way for a
         // DELETE aimed at a live one.
         EXPECT_EQ(gui_widget_call_type_handler(live_other, GUI_CMD_DELETE, nullptr, nullptr), 0);
         return 1;
     }},
};

// GoogleTest finds this overload by argument type and prints the row's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const delete_answer& a, std::ostream* os) { *os << a.name; }

// The callback is a plain function and cannot carry the test parameter, so SetUp passes the
// current row through this global.
const delete_answer* current_answer = nullptr;

uint8_t answering_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    // Everything but DELETE goes to the kind; without that, PRE_INIT would not allocate the
    // records. The live widget's DELETE is forwarded too, so its later removal is an ordinary one.
    if (cmd != GUI_CMD_DELETE || h == live_other) return gui_widget_call_type_handler(h, cmd, param, result);
    app_delete& a = app_deletes[h->id];
    a.heard++;
    // Must be evaluated before the answer runs, since the answer may hand DELETE to the kind,
    // which frees the records.
    a.records_whole = static_cast<records_widget*>(h)->records != nullptr && kind_deletes[h->id] == 0;
    return current_answer->answer(h);
}

class delete_answer_test : public widget_test, public ::testing::WithParamInterface<delete_answer> {
protected:
    void SetUp() override {
        widget_test::SetUp();
        // These maps are globals that outlive a single test, and each row reuses ids 1 and 2.
        kind_deletes.clear();
        app_deletes.clear();
        current_answer = &GetParam();
    }
};

TEST_P(delete_answer_test, the_application_hears_delete_while_the_kind_is_whole_and_the_kind_frees_once) {
    pass();
    // The baseline is taken before either widget exists, so the final comparison covers both
    // widgets and their records.
    const uint32_t before = gui_mem_get_free();
    gui_widget_obj* w = gui_widget_create(&records_kind, 1, 0, 0, 10, 10, desktop, answering_callback, 0);
    live_other = gui_widget_create(&records_kind, 2, 20, 0, 10, 10, desktop, answering_callback, 0);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(live_other, nullptr);
    void* other_records = static_cast<records_widget*>(live_other)->records;
    ASSERT_EQ(gui_widget_remove(&w), 1);
    pass();

    EXPECT_EQ(app_deletes[1].heard, 1);
    EXPECT_TRUE(app_deletes[1].records_whole);
    EXPECT_EQ(kind_deletes[1], 1);
    EXPECT_EQ(kind_deletes[2], 0) << "the live widget's kind heard nothing";
    EXPECT_EQ(static_cast<records_widget*>(live_other)->records, other_records);

    ASSERT_EQ(gui_widget_remove(&live_other), 1);
    pass();
    EXPECT_EQ(kind_deletes[2], 1);
    EXPECT_EQ(gui_mem_get_free(), before) << "every record freed";
}

INSTANTIATE_TEST_SUITE_P(answers, delete_answer_test, ::testing::ValuesIn(delete_answers),
                         [](const ::testing::TestParamInfo<delete_answer>& i) { return std::string(i.param.name); });

TEST_F(widget_test, a_delete_handed_to_a_kind_outside_a_deletion_reaches_nothing) {
    kind_deletes.clear();
    gui_widget_obj* w = gui_widget_create(&records_kind, 1, 0, 0, 10, 10, desktop, nullptr, 0);
    void* records = static_cast<records_widget*>(w)->records;
    // The kind would answer 1, so 0 shows that its handler was not reached. The unchanged count
    // and pointer confirm it.
    EXPECT_EQ(gui_widget_call_type_handler(w, GUI_CMD_DELETE, nullptr, nullptr), 0);
    EXPECT_EQ(kind_deletes[1], 0);
    EXPECT_EQ(static_cast<records_widget*>(w)->records, records);
}

}  // namespace
