// Message boxes on real threads: capacity, time-outs, blocking puts, several producers and
// consumers.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "gui_sys.h"
#include "sys_test_util.h"

using namespace sys_test;

// Owns one box per test. TearDown deletes whatever handle is left, so a test that fails half-way
// or never deletes its box still frees it, and a test that gives the handle away has to leave it
// null.
class SysMbox : public testing::Test {
protected:
    void make(uint32_t capacity) { ASSERT_TRUE(gui_sys_mbox_create(&box, capacity)); }
    void TearDown() override {
        if (box != nullptr) gui_sys_mbox_delete(&box);
    }
    gui_sys_mbox box = nullptr;
};

TEST_F(SysMbox, capacity_32_accepts_32_and_the_33rd_put_now_returns_0_and_changes_nothing) {
    make(32);
    // Messages count from 1, so none of them equals the null that m starts with. Draining the box
    // afterwards shows that the refused 33rd message neither replaced an entry nor was added
    // behind the others.
    for (uintptr_t i = 1; i <= 32; i++) ASSERT_EQ(gui_sys_mbox_put_now(&box, msg(i)), 1) << i;
    EXPECT_EQ(gui_sys_mbox_put_now(&box, msg(33)), 0);
    void* m = nullptr;
    for (uintptr_t i = 1; i <= 32; i++) {
        ASSERT_EQ(gui_sys_mbox_get_now(&box, &m), 1);
        EXPECT_EQ(m, msg(i));
    }
    EXPECT_EQ(gui_sys_mbox_get_now(&box, &m), 0);
}

TEST_F(SysMbox, keeps_fifo_order_while_its_indices_wrap_around) {
    make(3);
    uintptr_t next_in = 1, next_out = 1;
    void* m = nullptr;
    // Two puts and two gets per round in a box of three move the start position by two each time,
    // so the rounds begin at different slots. Afterwards three puts must fit and a fourth must
    // not, which shows that the fill count survived the wraps.
    for (int round = 0; round < 10; round++) {
        for (int i = 0; i < 2; i++) ASSERT_EQ(gui_sys_mbox_put_now(&box, msg(next_in++)), 1);
        for (int i = 0; i < 2; i++) {
            ASSERT_EQ(gui_sys_mbox_get_now(&box, &m), 1);
            EXPECT_EQ(m, msg(next_out++));
        }
    }
    for (int i = 0; i < 3; i++) ASSERT_EQ(gui_sys_mbox_put_now(&box, msg(next_in++)), 1);
    EXPECT_EQ(gui_sys_mbox_put_now(&box, msg(999)), 0);
}

TEST_F(SysMbox, get_with_time_out_on_an_empty_box_times_out_after_about_that_time) {
    make(32);
    // A recognisable value, so that a get which writes to m although it timed out is noticed.
    void* m = msg(7);
    const auto start = clock::now();
    EXPECT_EQ(gui_sys_mbox_get(&box, &m, 20), GUI_SYS_WAIT_TIMEOUT);
    EXPECT_GE(ms_since(start), TIMEOUT_LOW_MS);
    EXPECT_LT(ms_since(start), SLOW_MS);
    EXPECT_EQ(m, msg(7)) << "a timed-out get leaves the message untouched";
}

TEST_F(SysMbox, get_with_a_message_present_returns_it_at_once_with_the_elapsed_time) {
    make(32);
    ASSERT_EQ(gui_sys_mbox_put_now(&box, msg(5)), 1);
    void* m = nullptr;
    const auto start = clock::now();
    const uint32_t spent = gui_sys_mbox_get(&box, &m, 20);
    // Both bounds lie under the 20 ms limit, so a get that slept through its time-out before
    // looking into the box would fail here.
    EXPECT_LT(ms_since(start), 15);
    EXPECT_LT(spent, 15u);
    EXPECT_EQ(m, msg(5));
}

TEST_F(SysMbox, get_without_limit_waits_until_another_thread_puts) {
    make(4);
    std::thread producer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        gui_sys_mbox_put_now(&box, msg(9));
    });
    void* m = nullptr;
    // A limit of 0 means waiting for as long as it takes. The return value is the time spent, so
    // the producer's 30 ms delay has to show in it.
    const uint32_t spent = gui_sys_mbox_get(&box, &m, 0);
    EXPECT_NE(spent, GUI_SYS_WAIT_TIMEOUT);
    EXPECT_GE(spent, uint32_t(TIMEOUT_LOW_MS));
    EXPECT_EQ(m, msg(9));
    producer.join();
}

TEST_F(SysMbox, blocking_put_waits_for_room_and_is_released_by_a_get_from_another_thread) {
    // With a single slot, one message fills the box and the next put has to wait.
    make(1);
    ASSERT_EQ(gui_sys_mbox_put_now(&box, msg(1)), 1);
    void* taken = nullptr;
    std::thread consumer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        gui_sys_mbox_get_now(&box, &taken);
    });
    const uint32_t spent = gui_sys_mbox_put(&box, msg(2));
    // The join comes before taken is read, since the consumer thread writes it without any lock.
    consumer.join();
    EXPECT_GE(spent, uint32_t(TIMEOUT_LOW_MS));
    EXPECT_LT(spent, uint32_t(SLOW_MS));
    EXPECT_EQ(taken, msg(1));
    void* m = nullptr;
    ASSERT_EQ(gui_sys_mbox_get_now(&box, &m), 1);
    EXPECT_EQ(m, msg(2));
}

// Two waiters, two messages arriving together: the box signals "not empty" once, so the first
// consumer has to pass the wake-up on or the second sleeps with a message in the box.
TEST_F(SysMbox, two_consumers_waiting_on_an_empty_box_both_get_one_of_two_messages) {
    make(8);
    uint32_t results[2] = {};
    void* got[2] = {};
    // The limit of 3000 ms turns a lost wake-up into a time-out that the test can report, where an
    // unlimited get would hang in the join.
    std::thread a([&] { results[0] = gui_sys_mbox_get(&box, &got[0], 3000); });
    std::thread b([&] { results[1] = gui_sys_mbox_get(&box, &got[1], 3000); });
    let_others_block();
    ASSERT_EQ(gui_sys_mbox_put_now(&box, msg(1)), 1);
    ASSERT_EQ(gui_sys_mbox_put_now(&box, msg(2)), 1);
    a.join();
    b.join();
    EXPECT_NE(results[0], GUI_SYS_WAIT_TIMEOUT);
    EXPECT_NE(results[1], GUI_SYS_WAIT_TIMEOUT);
    // Either consumer may get either message, so only the sum is fixed: 1 + 2 = 3. A message
    // delivered twice would give 2 or 4, a missing one less than 3.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(got[0]) + reinterpret_cast<uintptr_t>(got[1]), 3u);
}

// The same for producers: two slots freed at once must let both blocked producers in.
TEST_F(SysMbox, two_producers_blocked_on_a_full_box_both_finish_when_two_slots_free_up) {
    make(2);
    ASSERT_EQ(gui_sys_mbox_put_now(&box, msg(1)), 1);
    ASSERT_EQ(gui_sys_mbox_put_now(&box, msg(2)), 1);
    std::atomic<int> done{0};
    // These puts have no limit, so completion is counted in done and polled; joining straight away
    // would hang if one producer stayed asleep.
    std::thread a([&] { gui_sys_mbox_put(&box, msg(3)); done++; });
    std::thread b([&] { gui_sys_mbox_put(&box, msg(4)); done++; });
    let_others_block();
    void* m = nullptr;
    ASSERT_EQ(gui_sys_mbox_get_now(&box, &m), 1);
    ASSERT_EQ(gui_sys_mbox_get_now(&box, &m), 1);
    const bool both = eventually([&] { return done.load() == 2; });
    if (!both) gui_sys_mbox_get_now(&box, &m);  // free the stuck producer so the test can end
    a.join();
    b.join();
    EXPECT_TRUE(both);
}

TEST_F(SysMbox, several_producers_and_consumers_deliver_every_message_exactly_once) {
    constexpr int PRODUCERS = 4, CONSUMERS = 4, PER_PRODUCER = 3000;
    // Lies outside the numbers 1 to 12000 that the producers send, so it cannot be mistaken for a
    // message.
    constexpr uintptr_t STOP = UINTPTR_MAX;
    make(8);
    // Indexed by message number. Numbers start at 1, hence the one extra element; entry 0 stays
    // unused.
    std::vector<std::atomic<int>> seen(PRODUCERS * PER_PRODUCER + 1);
    std::vector<std::thread> threads;
    for (int c = 0; c < CONSUMERS; c++) {
        threads.emplace_back([&, c] {
            for (;;) {
                void* m = nullptr;
                // Mix the waiting and the non-waiting get.
                if (c % 2 == 0) {
                    if (gui_sys_mbox_get(&box, &m, 0) == GUI_SYS_WAIT_TIMEOUT) continue;
                } else if (!gui_sys_mbox_get_now(&box, &m)) {
                    // The box was empty a moment ago, so wait up to 5 ms and start over on a
                    // time-out. That way these consumers run through the empty, the timed and the
                    // successful path.
                    if (gui_sys_mbox_get(&box, &m, 5) == GUI_SYS_WAIT_TIMEOUT) continue;
                }
                const auto n = reinterpret_cast<uintptr_t>(m);
                if (n == STOP) return;
                seen[n]++;
            }
        });
    }
    std::vector<std::thread> producers;
    for (int p = 0; p < PRODUCERS; p++) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < PER_PRODUCER; i++) {
                // Gives each producer a range of its own: producer 2 with i = 5 sends 2 * 3000 + 5
                // + 1 = 6006.
                void* m = msg(uintptr_t(p) * PER_PRODUCER + i + 1);
                // Every third message tries the non-waiting put first and falls back to the
                // waiting one when the box is full. The short-circuit keeps a message that was
                // accepted from being put a second time.
                if (i % 3 != 0 || !gui_sys_mbox_put_now(&box, m)) gui_sys_mbox_put(&box, m);
            }
        });
    }
    // The producers must be finished before the STOP messages go in: in a FIFO box these then come
    // out after all the real messages. Each consumer leaves after one STOP, so there is one for
    // each of them.
    for (auto& t : producers) t.join();
    for (int c = 0; c < CONSUMERS; c++) gui_sys_mbox_put(&box, msg(STOP));
    for (auto& t : threads) t.join();
    int wrong = 0;
    // Counts lost messages (0) and repeated ones (2 or more) alike.
    for (size_t n = 1; n < seen.size(); n++) wrong += seen[n].load() != 1;
    EXPECT_EQ(wrong, 0);
    void* m = nullptr;
    EXPECT_EQ(gui_sys_mbox_get_now(&box, &m), 0);
}

TEST_F(SysMbox, creation_that_cannot_count_its_slots_is_refused_with_a_null_handle) {
    // Starts from a non-null value, so the null checked below must come from the refused create.
    // It also keeps TearDown from deleting a handle that never named a box.
    box = reinterpret_cast<gui_sys_mbox>(msg(1));
    EXPECT_FALSE(gui_sys_mbox_create(&box, UINT32_MAX));
    EXPECT_EQ(box, nullptr);
}

TEST_F(SysMbox, operations_on_an_invalid_handle_fail_without_blocking) {
    void* m = nullptr;
    // The parameter message is printed to standard output, so it is captured here and searched
    // after the calls.
    testing::internal::CaptureStdout();
    EXPECT_EQ(gui_sys_mbox_put_now(&box, msg(1)), 0);
    EXPECT_EQ(gui_sys_mbox_put(&box, msg(1)), GUI_SYS_WAIT_TIMEOUT);
    EXPECT_EQ(gui_sys_mbox_get_now(&box, &m), 0);
    // On a valid box a limit of 0 would wait without end; here the handle check has to come before
    // any waiting.
    EXPECT_EQ(gui_sys_mbox_get(&box, &m, 0), GUI_SYS_WAIT_TIMEOUT);
    EXPECT_EQ(gui_sys_mbox_delete(&box), 0);
    EXPECT_FALSE(gui_sys_mbox_create(nullptr, 4));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Assert param failed in file port/posix/gui_sys_posix"), std::string::npos);
}

TEST_F(SysMbox, delete_and_set_invalid_leave_the_handle_invalid) {
    make(4);
    EXPECT_TRUE(gui_sys_mbox_is_valid(&box));
    EXPECT_EQ(gui_sys_mbox_delete(&box), 1);
    EXPECT_FALSE(gui_sys_mbox_is_valid(&box));
    make(4);
    // The copy keeps the box reachable once the original handle is cleared, so that it can still
    // be deleted.
    gui_sys_mbox copy = box;
    EXPECT_EQ(gui_sys_mbox_set_invalid(&box), 1);
    EXPECT_FALSE(gui_sys_mbox_is_valid(&box));
    gui_sys_mbox_delete(&copy);
}
