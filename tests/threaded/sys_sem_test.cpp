// Binary semaphores with time-outs on real threads.
#include <gtest/gtest.h>

#include <thread>

#include "gui_sys.h"
#include "sys_test_util.h"

using namespace sys_test;

// Owns one semaphore per test and deletes it in TearDown unless the handle is null already, which
// also covers a test that stops at a failed assertion.
class SysSem : public testing::Test {
protected:
    void TearDown() override {
        if (sem != nullptr) gui_sys_sem_delete(&sem);
    }
    gui_sys_sem sem = nullptr;
};

TEST_F(SysSem, released_twice_then_waited_twice_first_returns_at_once_second_times_out) {
    ASSERT_TRUE(gui_sys_sem_create(&sem, 0));
    EXPECT_TRUE(gui_sys_sem_release(&sem));
    EXPECT_TRUE(gui_sys_sem_release(&sem));  // already signalled: stays at 1
    auto start = clock::now();
    EXPECT_EQ(gui_sys_sem_wait(&sem, 20), 1u);
    EXPECT_LT(ms_since(start), SLOW_MS);
    start = clock::now();
    // The second release added nothing, so the first wait used up the only signal and this one
    // runs into its limit of 20 ms.
    EXPECT_EQ(gui_sys_sem_wait(&sem, 20), GUI_SYS_WAIT_TIMEOUT);
    EXPECT_GE(ms_since(start), TIMEOUT_LOW_MS);
    EXPECT_LT(ms_since(start), SLOW_MS);
}

TEST_F(SysSem, initial_count_is_one_for_any_non_zero_count_and_zero_otherwise) {
    // The count 7 is the telling case: if it were stored as given, the second wait would succeed
    // too instead of timing out.
    const struct {
        uint8_t count;
        uint32_t first_wait;
    } cases[] = {{0, GUI_SYS_WAIT_TIMEOUT}, {1, 1}, {7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.count));
        ASSERT_TRUE(gui_sys_sem_create(&sem, c.count));
        EXPECT_EQ(gui_sys_sem_wait(&sem, 20), c.first_wait);
        EXPECT_EQ(gui_sys_sem_wait(&sem, 20), GUI_SYS_WAIT_TIMEOUT) << "maximum count is 1";
        // Deleted in each round, because the next create writes a new handle into the same
        // variable.
        EXPECT_TRUE(gui_sys_sem_delete(&sem));
        EXPECT_FALSE(gui_sys_sem_is_valid(&sem));
    }
}

TEST_F(SysSem, wait_without_limit_returns_1_once_another_thread_releases) {
    ASSERT_TRUE(gui_sys_sem_create(&sem, 0));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        gui_sys_sem_release(&sem);
    });
    const auto start = clock::now();
    // The limit 0 waits until the release. The elapsed time proves that the call really blocked
    // and did not find a signal already there.
    EXPECT_EQ(gui_sys_sem_wait(&sem, 0), 1u);
    EXPECT_GE(ms_since(start), TIMEOUT_LOW_MS);
    releaser.join();
}

TEST_F(SysSem, timed_wait_returns_1_when_released_before_the_time_out) {
    ASSERT_TRUE(gui_sys_sem_create(&sem, 0));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gui_sys_sem_release(&sem);
    });
    // The limit is far above the 20 ms delay, so even a heavily loaded machine releases in time.
    EXPECT_EQ(gui_sys_sem_wait(&sem, 5000), 1u);
    releaser.join();
}

TEST_F(SysSem, one_release_wakes_exactly_one_of_two_waiters) {
    ASSERT_TRUE(gui_sys_sem_create(&sem, 0));
    uint32_t results[2] = {};
    // The limit lets the waiter that gets nothing come back by itself. If a waiter arrives after
    // the release, the semaphore is still signalled, so the expected outcome is the same.
    std::thread a([&] { results[0] = gui_sys_sem_wait(&sem, 300); });
    std::thread b([&] { results[1] = gui_sys_sem_wait(&sem, 300); });
    let_others_block();
    gui_sys_sem_release(&sem);
    a.join();
    b.join();
    EXPECT_EQ((results[0] == 1) + (results[1] == 1), 1);
    // Together with the line above, this demands one success and one time-out; any other return
    // value breaks one of the two sums.
    EXPECT_EQ((results[0] == GUI_SYS_WAIT_TIMEOUT) + (results[1] == GUI_SYS_WAIT_TIMEOUT), 1);
}

TEST_F(SysSem, operations_on_an_invalid_handle_fail_and_a_wait_reports_time_out) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(gui_sys_sem_wait(&sem, 0), GUI_SYS_WAIT_TIMEOUT);  // must not block or report success
    // Passes a null pointer in place of the address of a null handle; both forms must be refused.
    EXPECT_EQ(gui_sys_sem_wait(nullptr, 10), GUI_SYS_WAIT_TIMEOUT);
    EXPECT_FALSE(gui_sys_sem_release(&sem));
    EXPECT_FALSE(gui_sys_sem_delete(&sem));
    EXPECT_FALSE(gui_sys_sem_create(nullptr, 1));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Assert param failed in file port/posix/gui_sys_posix"), std::string::npos);
}
