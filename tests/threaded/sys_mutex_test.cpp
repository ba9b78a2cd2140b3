// Mutexes on real threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "gui_sys.h"
#include "sys_test_util.h"

using namespace sys_test;

TEST(SysMutex, guards_a_counter_shared_by_several_threads) {
    gui_sys_mutex m = nullptr;
    ASSERT_TRUE(gui_sys_mutex_create(&m));
    ASSERT_TRUE(gui_sys_mutex_is_valid(&m));
    long counter = 0;  // plain on purpose: a missing exclusion shows as a lost count or a race report
    std::vector<std::thread> threads;
    // Four threads with 10000 increments each give the 40000 expected below; the joins come first,
    // so the final read needs no lock.
    for (int i = 0; i < 4; i++) {
        threads.emplace_back([&] {
            for (int n = 0; n < 10000; n++) {
                gui_sys_mutex_lock(&m);
                counter++;
                gui_sys_mutex_unlock(&m);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 40000);
    EXPECT_TRUE(gui_sys_mutex_delete(&m));
    EXPECT_FALSE(gui_sys_mutex_is_valid(&m));
}

TEST(SysMutex, is_recursive_for_its_owner_and_released_only_by_it) {
    gui_sys_mutex m = nullptr;
    ASSERT_TRUE(gui_sys_mutex_create(&m));
    ASSERT_TRUE(gui_sys_mutex_lock(&m));
    ASSERT_TRUE(gui_sys_mutex_lock(&m));
    bool foreign_unlock = true;
    // The temporary thread is joined within the statement, so foreign_unlock is settled when it is
    // checked. It starts as true and must be overwritten by the refusal.
    std::thread([&] { foreign_unlock = gui_sys_mutex_unlock(&m); }).join();
    EXPECT_FALSE(foreign_unlock);
    EXPECT_FALSE(gui_sys_mutex_delete(&m)) << "a held mutex must not be destroyed";
    EXPECT_TRUE(gui_sys_mutex_is_valid(&m));
    // Two locks need two unlocks. That both succeed shows that neither the foreign unlock nor the
    // refused delete took away a level, and only then does the delete go through.
    EXPECT_TRUE(gui_sys_mutex_unlock(&m));
    EXPECT_TRUE(gui_sys_mutex_unlock(&m));
    EXPECT_TRUE(gui_sys_mutex_delete(&m));
}

TEST(SysMutex, operations_on_an_invalid_handle_fail_with_the_parameter_message) {
    gui_sys_mutex m = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(gui_sys_mutex_lock(&m));
    EXPECT_FALSE(gui_sys_mutex_unlock(&m));
    EXPECT_FALSE(gui_sys_mutex_delete(&m));
    EXPECT_FALSE(gui_sys_mutex_create(nullptr));
    const std::string out = testing::internal::GetCapturedStdout();
    // The searched text stops before the line number, so the check does not depend on where in the
    // port the message is raised.
    EXPECT_NE(out.find("Assert param failed in file port/posix/gui_sys_posix and line "), std::string::npos);
}

TEST(SysMutex, set_invalid_clears_the_handle) {
    gui_sys_mutex m = nullptr;
    ASSERT_TRUE(gui_sys_mutex_create(&m));
    // Clearing m does not end the mutex itself: the copy still names it and is used to delete it.
    gui_sys_mutex copy = m;
    EXPECT_EQ(gui_sys_mutex_set_invalid(&m), 1);
    EXPECT_FALSE(gui_sys_mutex_is_valid(&m));
    EXPECT_TRUE(gui_sys_mutex_delete(&copy));
}
