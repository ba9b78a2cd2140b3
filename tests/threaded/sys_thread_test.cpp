// Threads and their termination on the real OS layer.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cstring>
#include <string>

#include "gui_sys.h"
#include "gui_sys_posix_test.h"
#include "sys_test_util.h"

using namespace sys_test;

namespace {

// Filled by the started thread and read by the test. The value is atomic because one test polls it
// while the thread may still run; the name is a plain array, so it is read only after a join.
struct run_record {
    std::atomic<int> value{0};
    char name[32] = {};
};

void record_run(void* arg) {
    auto* r = static_cast<run_record*>(arg);
    pthread_getname_np(pthread_self(), r->name, sizeof r->name);
    // Stored last, so whoever sees 42 knows that the rest of the function's work is done.
    r->value = 42;
}

}  // namespace

TEST(SysThread, runs_the_function_with_its_argument_under_the_given_name) {
    run_record r;
    gui_sys_thread t = nullptr;
    ASSERT_TRUE(gui_sys_thread_create(&t, "gui_thread", record_run, &r, 1024, 0));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(gui_sys_posix_test_thread_join(&t), 1);
    EXPECT_EQ(r.value.load(), 42);
    EXPECT_STREQ(r.name, "gui_thread");
}

TEST(SysThread, a_name_longer_than_the_platform_allows_is_shortened) {
    run_record r;
    gui_sys_thread t = nullptr;
    ASSERT_TRUE(gui_sys_thread_create(&t, "a_rather_long_thread_name", record_run, &r, 0, 0));
    gui_sys_posix_test_thread_join(&t);
    EXPECT_EQ(r.value.load(), 42);
    // Linux limits a thread name to 15 characters plus the terminator, which leaves
    // "a_rather_long_t".
    EXPECT_STREQ(r.name, std::string("a_rather_long_thread_name").substr(0, 15).c_str());
}

TEST(SysThread, runs_also_when_no_handle_is_wanted) {
    run_record r;
    ASSERT_TRUE(gui_sys_thread_create(nullptr, nullptr, record_run, &r, 0, 0));
    // Without a handle there is nothing to join, so the test polls. It must not return earlier,
    // because the thread writes into r on this stack.
    EXPECT_TRUE(eventually([&] { return r.value.load() == 42; }));
}

namespace {

// Traces how far a thread got: before is set ahead of the ending or blocking call, after only if
// that call returned, and unwound once the stack was unwound.
struct end_record {
    std::atomic<bool> before{false};
    std::atomic<bool> after{false};
    std::atomic<bool> unwound{false};
};

// Set while the thread's stack unwinds, on return or on termination alike.
struct unwind_marker {
    std::atomic<bool>& flag;
    ~unwind_marker() { flag = true; }
};

void end_self(void* arg) {
    auto* r = static_cast<end_record*>(arg);
    // Declared ahead of the terminating call, so its destructor runs only if termination unwinds
    // the stack instead of just stopping the thread.
    unwind_marker marker{r->unwound};
    r->before = true;
    gui_sys_thread_terminate(nullptr);
    r->after = true;
}

}  // namespace

TEST(SysThread, terminate_with_a_null_pointer_ends_the_calling_thread_there) {
    end_record r;
    gui_sys_thread t = nullptr;
    ASSERT_TRUE(gui_sys_thread_create(&t, "ender", end_self, &r, 0, 0));
    gui_sys_posix_test_thread_join(&t);
    EXPECT_TRUE(r.before.load());
    EXPECT_FALSE(r.after.load());
    EXPECT_TRUE(r.unwound.load());
}

namespace {

// Adds to the flags the objects the thread blocks on; kind selects the wait in block_forever.
struct blocked_record : end_record {
    int kind = 0;
    gui_sys_sem sem = nullptr;
    gui_sys_mbox box = nullptr;
};

void block_forever(void* arg) {
    auto* r = static_cast<blocked_record*>(arg);
    unwind_marker marker{r->unwound};
    r->before = true;
    void* m = nullptr;
    switch (r->kind) {
        case 0: gui_sys_sem_wait(&r->sem, 0); break;
        // The 60 s are far beyond the test's polling deadline of 5 s, so a thread that ends in
        // time was ended by the termination and not by its time-out.
        case 1: gui_sys_sem_wait(&r->sem, 60000); break;
        case 2: gui_sys_mbox_get(&r->box, &m, 0); break;
        case 3: gui_sys_mbox_put(&r->box, nullptr); break;  // the box is full
    }
    r->after = true;
}

}  // namespace

TEST(SysThread, terminate_ends_another_thread_blocked_in_any_wait_and_clears_the_handle) {
    const char* kinds[] = {"sem wait without limit", "sem wait with time-out", "mbox get without limit",
                           "mbox put on a full box"};
    for (int kind = 0; kind < 4; kind++) {
        SCOPED_TRACE(kinds[kind]);
        blocked_record r;
        r.kind = kind;
        ASSERT_TRUE(gui_sys_sem_create(&r.sem, 0));
        ASSERT_TRUE(gui_sys_mbox_create(&r.box, 1));
        // Fills the only slot, so that the thread's own put finds no room.
        if (kind == 3) gui_sys_mbox_put_now(&r.box, nullptr);
        gui_sys_thread t = nullptr;
        ASSERT_TRUE(gui_sys_thread_create(&t, "blocked", block_forever, &r, 0, 0));
        // The flag is set just before the wait, so the pause that follows gives the thread time to
        // really block in it.
        ASSERT_TRUE(eventually([&] { return r.before.load(); }));
        let_others_block();
        EXPECT_EQ(gui_sys_thread_terminate(&t), 1);
        EXPECT_EQ(t, nullptr);
        // The handle is cleared by now and cannot be joined, so the end is awaited through the
        // flag. The record lives on this stack and must outlast the thread.
        ASSERT_TRUE(eventually([&] { return r.unwound.load(); }));
        EXPECT_FALSE(r.after.load());
        // The objects it waited on stay usable.
        EXPECT_TRUE(gui_sys_sem_release(&r.sem));
        // Would time out if the ended waiter had consumed the signal, and would hang if it had
        // left the semaphore's internal lock held.
        EXPECT_EQ(gui_sys_sem_wait(&r.sem, 20), 1u);
        void* m = msg(1);
        // Only kind 3 has left a message in the box, the one that filled it. Once that is out the
        // single slot must be free again, which the next put confirms; a message slipped in by the
        // ended producer would block it.
        EXPECT_EQ(gui_sys_mbox_get_now(&r.box, &m), kind == 3 ? 1 : 0);
        EXPECT_EQ(gui_sys_mbox_put_now(&r.box, msg(2)), 1);
        gui_sys_sem_delete(&r.sem);
        gui_sys_mbox_delete(&r.box);
    }
}

TEST(SysThread, terminate_of_an_invalid_handle_fails) {
    gui_sys_thread t = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_EQ(gui_sys_thread_terminate(&t), 0);
    // A missing thread function is refused as well, even though the place for the handle is valid.
    EXPECT_FALSE(gui_sys_thread_create(&t, "none", nullptr, nullptr, 0, 0));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Assert param failed in file port/posix/gui_sys_posix"), std::string::npos);
}
