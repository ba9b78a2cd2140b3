// Software timers: expiry in the step where time runs out, callbacks one step later, modes,
// removal from callbacks, and the wake-ups they post. The core is set up by hand (no gui_init).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui_core.h"
#include "gui_mem.h"
#include "gui_timer.h"
#include "harness_sys.h"

namespace {

// Backs the allocator for the whole run of tests, so it has static storage and outlives each
// fixture.
alignas(16) uint8_t heap[64 * 1024];

struct timers : ::testing::Test {
    void SetUp() override {
        // The region is handed over once per process, while the fixture is set up for each test.
        // The heap therefore carries over, and a test must free what it allocates.
        static bool assigned = false;
        if (!assigned) {
            const gui_mem_region region{heap, sizeof heap};
            ASSERT_EQ(gui_mem_assign_regions(&region, 1), 1);
            assigned = true;
        }
        gui_core = gui_core_obj{};
        gui_sys_init();
        ASSERT_TRUE(gui_sys_mbox_create(&gui_core.mbox, GUI_CORE_MBOX_CAPACITY));
        // Set after the mailbox exists, because timer calls are refused until then and creating a
        // timer posts to the mailbox.
        gui_core.initialized = 1;
        calls.clear();
        on_call = nullptr;
    }
    // Removing the first timer unlinks it, so the loop ends when the list is empty. This comes
    // before the mailbox is deleted and gives the records back to the shared heap.
    void TearDown() override {
        while (gui_core.timers.first != nullptr) {
            // The cast relies on the list node being at the start of the timer record.
            gui_timer* t = reinterpret_cast<gui_timer*>(gui_core.timers.first);
            gui_timer_remove(&t);
        }
        gui_sys_mbox_delete(&gui_core.mbox);
    }
    // One pass's timer step at an absolute time.
    void step_at(uint32_t ms) {
        // The time is absolute, not a step width: the timer step works out how much has elapsed
        // since its previous run.
        harness_clock_set(ms);
        gui_timer_process();
    }

    static inline std::vector<gui_timer*> calls;
    // An optional extra action for the current test, run after the call has been recorded. It is
    // static, like the list of calls, because a timer callback is a plain function without access
    // to the fixture object.
    static inline std::function<void(gui_timer*)> on_call;
    static void record(gui_timer* t) {
        calls.push_back(t);
        if (on_call) on_call(t);
    }
};

TEST_F(timers, one_shot_expires_in_first_step_at_or_after_its_period_and_calls_back_in_the_next) {
    // Gives the countdown a known starting time, so the period of 100 ms ends at 1100.
    step_at(1000);
    gui_timer* t = gui_timer_create(100, record, nullptr);
    ASSERT_NE(t, nullptr);
    gui_timer_start(t);

    step_at(1060);
    // 60 ms have been counted off: 100 - 60 = 40. At 1099 one millisecond is still left, so the
    // timer must not have expired yet.
    EXPECT_EQ(t->counter, 40);
    step_at(1099);
    EXPECT_FALSE(t->flags & GUI_TIMER_FLAG_EXPIRED);
    step_at(1100);
    EXPECT_TRUE(t->flags & GUI_TIMER_FLAG_EXPIRED);
    EXPECT_TRUE(calls.empty());

    step_at(1100);  // no time passed: the callback waits
    EXPECT_TRUE(calls.empty());

    step_at(1101);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], t);
    EXPECT_EQ(t->flags, 0);  // stopped
    // The counter is loaded with the full period again, ready for another start, although the
    // timer has stopped.
    EXPECT_EQ(t->counter, 100);
    step_at(1500);
    EXPECT_EQ(calls.size(), 1u);
}

// Each step first makes the call due from the previous step and then counts 15 ms off, which
// expires the timer again. After six steps, at 90 ms, there have been 5 calls, although nine
// periods of 10 ms have passed.
TEST_F(timers, periodic_10ms_timer_with_steps_15ms_apart_calls_back_once_per_step) {
    gui_timer* t = gui_timer_create(10, record, nullptr);
    gui_timer_start_periodic(t);
    for (uint32_t i = 1; i <= 6; i++) {
        step_at(i * 15);
        EXPECT_TRUE(t->flags & GUI_TIMER_FLAG_EXPIRED) << i;
        EXPECT_EQ(calls.size(), i - 1) << i;  // overshoot is not carried over: one expiry per step
    }
    EXPECT_TRUE(t->flags & GUI_TIMER_FLAG_ACTIVE);
}

TEST_F(timers, a_one_shot_callback_may_start_its_timer_again) {
    gui_timer* t = gui_timer_create(10, record, nullptr);
    // Restarting from inside the callback must survive the end of the callback: the step may not
    // clear the active flag after the call, or the restart would be lost.
    on_call = [](gui_timer* self) { gui_timer_start(self); };
    gui_timer_start(t);
    step_at(10);
    step_at(11);  // callback restarts it, then the same step counts 1 ms off
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(t->flags & GUI_TIMER_FLAG_ACTIVE);
    EXPECT_EQ(t->counter, 9);
}

// Between the step in which a timer expires and the step that calls back, the application may
// stop or restart it: a stopped timer must stay silent, and a restarted one counts from the restart.
TEST_F(timers, stopping_or_restarting_an_expired_timer_before_its_callback_cancels_the_due_callback) {
    struct gap_case {
        const char* name;
        uint8_t (*start)(gui_timer*);
        uint8_t (*in_the_gap)(gui_timer*);
        uint8_t active_after;
        // Counts calls after the gap, as the list is cleared for each case. A stopped timer gives
        // 0 and a restarted one gives 1.
        size_t calls_after_one_more_period;
    };
    const gap_case cases[] = {
        {"one-shot stopped", gui_timer_start, gui_timer_stop, 0, 0},
        {"periodic stopped", gui_timer_start_periodic, gui_timer_stop, 0, 0},
        {"one-shot restarted", gui_timer_start, gui_timer_start, GUI_TIMER_FLAG_ACTIVE, 1},
        {"periodic restarted", gui_timer_start_periodic, gui_timer_start_periodic, GUI_TIMER_FLAG_ACTIVE, 1},
    };
    // The clock runs on across the cases, because SetUp does not run between them. The first case
    // uses the times 100, 101, 201 and 202.
    uint32_t now = 0;
    for (const gap_case& c : cases) {
        calls.clear();
        gui_timer* t = gui_timer_create(100, record, nullptr);
        c.start(t);
        step_at(now += 100);
        ASSERT_TRUE(t->flags & GUI_TIMER_FLAG_EXPIRED) << c.name;
        // Runs at the same clock time as the expiry, so a restart here counts a full period from
        // that moment.
        c.in_the_gap(t);
        step_at(now += 1);
        EXPECT_TRUE(calls.empty()) << c.name;
        // Masked to the active bit, so the periodic bit of the last case does not disturb the
        // comparison.
        EXPECT_EQ(t->flags & GUI_TIMER_FLAG_ACTIVE, c.active_after) << c.name;
        step_at(now += 100);  // a restarted timer expires a full period after its restart ...
        step_at(now += 1);    // ... and calls back in the next step
        EXPECT_EQ(calls.size(), c.calls_after_one_more_period) << c.name;
        // Unlinks the timer, so the steps of the next case cannot call back or count down a
        // leftover one.
        gui_timer_remove(&t);
    }
}

TEST_F(timers, reset_restarts_the_countdown_and_keeps_the_mode) {
    gui_timer* t = gui_timer_create(50, record, nullptr);
    gui_timer_start_periodic(t);
    step_at(30);
    ASSERT_EQ(t->counter, 20);
    EXPECT_EQ(gui_timer_reset(t), 1);
    EXPECT_EQ(t->counter, 50);
    // Both bits are checked together: reset keeps a periodic timer periodic and leaves no expired
    // bit behind.
    EXPECT_EQ(t->flags, GUI_TIMER_FLAG_ACTIVE | GUI_TIMER_FLAG_PERIODIC);
}

TEST_F(timers, the_last_start_call_decides_the_mode) {
    struct mode_case {
        uint8_t (*first)(gui_timer*);
        uint8_t (*second)(gui_timer*);
        uint8_t flags;
    };
    // The second row matters most: gui_timer_start has to clear the periodic bit that the earlier
    // call set, and not just add the active one.
    const mode_case cases[] = {
        {gui_timer_start, gui_timer_start_periodic, GUI_TIMER_FLAG_ACTIVE | GUI_TIMER_FLAG_PERIODIC},
        {gui_timer_start_periodic, gui_timer_start, GUI_TIMER_FLAG_ACTIVE},
    };
    for (const auto& c : cases) {
        gui_timer* t = gui_timer_create(20, nullptr, nullptr);
        c.first(t);
        c.second(t);
        EXPECT_EQ(t->flags, c.flags);
        EXPECT_EQ(t->counter, 20);
        gui_timer_remove(&t);
    }
}

TEST_F(timers, stop_makes_the_timer_inactive_with_a_full_counter) {
    gui_timer* t = gui_timer_create(40, record, nullptr);
    gui_timer_start(t);
    step_at(25);
    gui_timer_stop(t);
    EXPECT_EQ(t->flags & GUI_TIMER_FLAG_ACTIVE, 0);
    EXPECT_EQ(t->counter, 40);
    // The 75 ms since the last step exceed the full period of 40, so a timer that was still
    // counting would have expired.
    step_at(100);
    EXPECT_TRUE(calls.empty());
}

TEST_F(timers, active_count_follows_start_and_stop) {
    gui_timer* a = gui_timer_create(10, nullptr, nullptr);
    gui_timer* b = gui_timer_create(10, nullptr, nullptr);
    EXPECT_EQ(gui_timer_get_active_count(), 0u);
    gui_timer_start(a);
    gui_timer_start_periodic(b);
    EXPECT_EQ(gui_timer_get_active_count(), 2u);
    gui_timer_stop(a);
    EXPECT_EQ(gui_timer_get_active_count(), 1u);
}

// The elapsed time is an unsigned 32-bit difference: 0x10 - 0xFFFFFFF0 wraps to 0x20, which is 32,
// and 100 - 32 leaves 68.
TEST_F(timers, countdown_is_correct_across_the_clock_wrap) {
    step_at(0xFFFFFFF0u);
    gui_timer* t = gui_timer_create(100, nullptr, nullptr);
    gui_timer_start(t);
    step_at(0x10);  // 32 ms later
    EXPECT_EQ(t->counter, 68);
}

TEST_F(timers, create_and_start_wake_the_thread_but_start_periodic_does_not) {
    // No thread reads the mailbox in this fixture, so messages pile up and are compared with this
    // starting count.
    const uint32_t before = harness_mbox_used(&gui_core.mbox);
    gui_timer* t = gui_timer_create(10, nullptr, nullptr);
    EXPECT_EQ(harness_mbox_used(&gui_core.mbox), before + 1);
    gui_timer_start(t);
    EXPECT_EQ(harness_mbox_used(&gui_core.mbox), before + 2);
    gui_timer_start_periodic(t);
    gui_timer_stop(t);
    gui_timer_reset(t);
    EXPECT_EQ(harness_mbox_used(&gui_core.mbox), before + 2);
}

TEST_F(timers, remove_unlinks_frees_and_clears_the_handle) {
    const uint32_t before = gui_mem_get_free();
    gui_timer* t = gui_timer_create(10, nullptr, nullptr);
    EXPECT_LT(gui_mem_get_free(), before);
    EXPECT_EQ(gui_timer_remove(&t), 1);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(gui_core.timers.first, nullptr);
    // The free size is exactly what it was before, so the whole record went back to the heap.
    EXPECT_EQ(gui_mem_get_free(), before);
}

TEST_F(timers, calls_with_a_null_timer_or_before_start_up_are_refused) {
    gui_timer* t = gui_timer_create(10, nullptr, nullptr);
    gui_timer* none = nullptr;
    ::testing::internal::CaptureStdout();
    // Two different null cases: no handle at all, and a handle that holds no timer. Both must be
    // refused without a dereference.
    EXPECT_EQ(gui_timer_remove(nullptr), 0);
    EXPECT_EQ(gui_timer_remove(&none), 0);
    EXPECT_EQ(gui_timer_start(nullptr), 0);
    EXPECT_EQ(gui_timer_start_periodic(nullptr), 0);
    EXPECT_EQ(gui_timer_stop(nullptr), 0);
    EXPECT_EQ(gui_timer_reset(nullptr), 0);
    gui_core.initialized = 0;
    EXPECT_EQ(gui_timer_start(t), 0);
    // Restored straight away, since TearDown still has to remove t through the ordinary call.
    gui_core.initialized = 1;
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The text stops just before the line number, so edits to the timer source do not break the
    // comparison.
    EXPECT_NE(out.find("Assert param failed in file src/gui/gui_timer and line "), std::string::npos);
    EXPECT_EQ(t->flags, 0);
}

TEST_F(timers, create_out_of_memory_returns_null_and_adds_nothing) {
    std::vector<void*> blocks;
    // Uses up the heap in blocks of 16 bytes until none is left, so there is no room for a timer
    // record.
    for (void* p; (p = gui_mem_alloc(16)) != nullptr;) blocks.push_back(p);
    EXPECT_EQ(gui_timer_create(10, nullptr, nullptr), nullptr);
    EXPECT_EQ(gui_core.timers.first, nullptr);
    for (void* p : blocks) gui_mem_free(p);
}

// A callback may remove its own timer, the next one in the list or an earlier one; the step
// carries on with the remaining timers and never touches a freed record.
TEST_F(timers, callback_may_remove_any_timer_during_the_step) {
    struct removal_case {
        const char* name;
        int victim;            // index of the timer that t[1]'s callback removes
        // Follows from the list order t[0], t[1], t[2]. Removing t[2] from t[1]'s callback leaves
        // 2 calls. Removing t[0] still gives 3, because its callback has already run, and removing
        // t[1] itself must not cut off t[2].
        size_t callbacks;      // callbacks run in the step
    };
    const removal_case cases[] = {{"itself", 1, 3}, {"the next timer", 2, 2}, {"an earlier timer", 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gui_timer* t[3];
        for (auto& x : t) {
            x = gui_timer_create(10, record, nullptr);
            gui_timer_start_periodic(x);
        }
        // Static so that the lambda can read them without capturing.
        static gui_timer* victim;
        static gui_timer* remover;
        victim = t[c.victim];
        remover = t[1];
        on_call = [](gui_timer* self) {
            if (self == remover && victim != nullptr) {
                gui_timer* v = victim;
                // Cleared before the removal, so the victim is removed once even if the remover's
                // callback runs again.
                victim = nullptr;
                gui_timer_remove(&v);
            }
        };
        step_at(10);  // all expire
        // Drops earlier entries, so the size checked below counts the calls of the next step
        // alone.
        calls.clear();
        step_at(20);  // callbacks run; t[1]'s removes the victim
        EXPECT_EQ(calls.size(), c.callbacks);
        uint32_t left = 0;
        for (auto* x : gui_list_items<gui_timer>(&gui_core.timers)) {
            left++;
            // The same step that made the callbacks also counts the 10 ms since the previous one,
            // which uses up the period again.
            EXPECT_TRUE(x->flags & GUI_TIMER_FLAG_EXPIRED);  // the survivors expired again
        }
        EXPECT_EQ(left, 2u);
        // Run by hand so that each case starts with an empty core and list. The final SetUp is
        // matched by the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

}  // namespace
