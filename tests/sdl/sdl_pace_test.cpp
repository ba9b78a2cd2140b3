// The pacing of the simulator's window without a window: when "SDL Thread" presents and how long
// it waits for events, how long redraw outlines have left, and the wake-up a flip sends.
#include <SDL.h>
#include <gtest/gtest.h>

#include "gui.h"
#include "gui_core.h"
#include "gui_lcd_sdl.h"

namespace {

// One call of gui_sdl_next_step: three inputs, then the expected answer. An outline_left_ms of -1
// means that no outline is shown, and 0 that one is due to go.
struct step_case {
    const char* what;
    bool show;
    uint32_t since_present_ms;
    int32_t outline_left_ms;
    bool present;
    int32_t wait_ms;
};

TEST(SdlPace, presents_at_once_when_the_last_present_is_a_period_old_and_otherwise_waits_until_something_is_due) {
    // A present needs something to show and a full period since the last one. Otherwise the wait
    // is the shortest of the rest of the period, the outline's remaining time and the longest idle
    // wait: 12 ms after a present, an outline with 5 ms left gives 5. In the last row the unsigned
    // difference is 30 ms, although the clock went from near its maximum to 14.
    const step_case cases[] = {
        {"nothing to show: the longest wait", false, 0, -1, false, GUI_SDL_IDLE_WAIT_MS},
        {"nothing to show long after a present", false, 5000, -1, false, GUI_SDL_IDLE_WAIT_MS},
        {"a frame a period after the last present", true, GUI_SDL_FRAME_DELAY_MS, -1, true, 0},
        {"a frame long after the last present", true, 5000, -1, true, 0},
        {"a frame right after a present: a whole period", true, 0, -1, false, GUI_SDL_FRAME_DELAY_MS},
        {"a frame within the period: the rest of it", true, 12, -1, false, GUI_SDL_FRAME_DELAY_MS - 12},
        {"a frame 1 ms before the period ends", true, GUI_SDL_FRAME_DELAY_MS - 1, -1, false, 1},
        {"an outline ends before the present is due", true, 12, 5, false, 5},
        {"an outline ends after the present is due", true, 12, 25, false, GUI_SDL_FRAME_DELAY_MS - 12},
        {"a frame due with an outline ending", true, GUI_SDL_FRAME_DELAY_MS, 0, true, 0},
        {"only an outline shown: until its end", false, 0, 250, false, 250},
        {"an outline ending later than the longest wait", false, 0, GUI_SDL_IDLE_WAIT_MS + 500, false,
         GUI_SDL_IDLE_WAIT_MS},
        {"the clock wrapped since the last present", true, 0x0Eu - 0xFFFFFFF0u, -1, true, 0},
    };
    for (const step_case& c : cases) {
        const gui_sdl_step step = gui_sdl_next_step(c.show, c.since_present_ms, c.outline_left_ms);
        EXPECT_EQ(step.present, c.present) << c.what;
        EXPECT_EQ(step.wait_ms, c.wait_ms) << c.what;
    }
}

TEST(SdlPace, the_time_left_is_that_of_the_first_outline_to_end_and_the_clock_may_wrap) {
    EXPECT_EQ(gui_sdl_redraw_time_left(1000), -1) << "none shown";
    // Noting only records the rectangle; the update that follows starts its time, here at 1000.
    gui_sdl_redraw_note(0, 0, 10, 10);
    ASSERT_TRUE(gui_sdl_redraw_update(1000));
    EXPECT_EQ(gui_sdl_redraw_time_left(1000), static_cast<int32_t>(GUI_SDL_REDRAW_SHOW_MS));
    gui_sdl_redraw_note(20, 20, 30, 30);
    ASSERT_TRUE(gui_sdl_redraw_update(1100));
    // The second outline has its full time left, but the first has 100 ms less, and the shorter
    // one decides when to wake.
    EXPECT_EQ(gui_sdl_redraw_time_left(1100), static_cast<int32_t>(GUI_SDL_REDRAW_SHOW_MS) - 100);
    // 50 ms past its end the answer stays at 0. A negative value would be confused with -1, which
    // means no outline.
    EXPECT_EQ(gui_sdl_redraw_time_left(1000 + GUI_SDL_REDRAW_SHOW_MS + 50), 0) << "up, not yet taken away";
    // This update takes the first outline away. The second started 100 ms later, so it has 100 ms
    // left.
    ASSERT_TRUE(gui_sdl_redraw_update(1000 + GUI_SDL_REDRAW_SHOW_MS));
    EXPECT_EQ(gui_sdl_redraw_time_left(1000 + GUI_SDL_REDRAW_SHOW_MS), 100) << "the second one's";
    ASSERT_TRUE(gui_sdl_redraw_update(1100 + GUI_SDL_REDRAW_SHOW_MS));
    EXPECT_EQ(gui_sdl_redraw_time_left(1100 + GUI_SDL_REDRAW_SHOW_MS), -1);

    gui_sdl_redraw_note(0, 0, 10, 10);
    ASSERT_TRUE(gui_sdl_redraw_update(0xFFFFFF00u));  // 256 ms before the clock wraps
    // 256 ms up to the wrap and 16 after it make 272 ms gone, which an unsigned difference gives
    // without a special case.
    EXPECT_EQ(gui_sdl_redraw_time_left(0x10u), static_cast<int32_t>(GUI_SDL_REDRAW_SHOW_MS) - 256 - 16);
}

// A flip sends one wake-up for a frame "SDL Thread" has not taken yet, and none while it knows
// of one: the event queue is SDL's own, here without video.
TEST(SdlPace, a_flip_wakes_the_window_thread_once_per_frame_it_has_not_taken) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // SDL returns the largest 32-bit value when it has no event numbers left.
    const uint32_t type = SDL_RegisterEvents(1);
    ASSERT_NE(type, static_cast<uint32_t>(-1));
    gui_core = gui_core_obj{};
    // Zeroing the core cleared the driver's callbacks, so the driver is initialised before it is
    // asked to flip.
    ASSERT_EQ(gui_lcd_driver_control(&gui_core.lcd, GUI_LCD_CMD_INIT, &gui_core.lcd.driver, nullptr), 1);
    // Peeking leaves the events in the queue, so the counts below add up over the whole test.
    const auto queued = [type] {
        SDL_Event e[8];
        return SDL_PeepEvents(e, 8, SDL_PEEKEVENT, type, type);
    };
    // One finished frame as the driver sees it: a pending layer made active. The driver has to
    // clear pending, or the layer would look as if it were still waiting.
    const auto flip = [] {
        gui_layer& layer = gui_core.lcd.layers[1];
        layer.pending = 1;
        ASSERT_EQ(gui_lcd_driver_control(&gui_core.lcd, GUI_LCD_CMD_SET_ACTIVE_LAYER, &layer, nullptr), 1);
        EXPECT_EQ(layer.pending, 0);
    };

    gui_sdl_frame_ready.store(0);
    flip();
    EXPECT_EQ(gui_sdl_frame_ready.load(), 1) << "without a frame event only the flag";
    EXPECT_EQ(queued(), 0);

    gui_sdl_set_frame_event(type);
    gui_sdl_frame_ready.store(0);
    flip();
    EXPECT_EQ(gui_sdl_frame_ready.load(), 1);
    EXPECT_EQ(queued(), 1);
    // The flag is still 1 from the flip before, so these two add no events. Without that rule a
    // slow window thread would find its queue full of wake-ups.
    flip();
    flip();
    EXPECT_EQ(queued(), 1) << "the thread knows of a frame already";
    gui_sdl_frame_ready.exchange(0);  // the thread takes the frame
    flip();
    EXPECT_EQ(queued(), 2);

    // The wake-up is no input.
    ASSERT_EQ(gui_sys_init(), 1);
    // The input queues are set up only now, so whatever they hold at the end came from the events
    // polled below.
    ASSERT_EQ(gui_input_init(), 1);
    gui_core.initialized = 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) gui_sdl_handle_event(e);
    EXPECT_EQ(gui_input_touch_available(), 0);
    gui_key_data key{};
    EXPECT_EQ(gui_input_key_read(&key), 0);

    // The event number is kept by the driver beyond this test, so it is cleared before SDL's queue
    // goes away.
    gui_sdl_set_frame_event(0);
    SDL_Quit();
}

}  // namespace
