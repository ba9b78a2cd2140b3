// When "SDL Thread" presents and how long it waits for events meanwhile: a new picture goes out
// at once when the last present is a frame period old, else as soon as it is; in between the
// thread sleeps in the event wait, so a click is taken the moment it comes.
#include "gui_lcd_sdl.h"

gui_sdl_step gui_sdl_next_step(bool show, uint32_t since_present_ms, int32_t outline_left_ms) {
    if (show && since_present_ms >= GUI_SDL_FRAME_DELAY_MS) return {true, 0};
    int32_t wait = GUI_SDL_IDLE_WAIT_MS;
    if (show) wait = static_cast<int32_t>(GUI_SDL_FRAME_DELAY_MS - since_present_ms);
    if (outline_left_ms >= 0 && outline_left_ms < wait) wait = outline_left_ms;
    return {false, wait};
}
