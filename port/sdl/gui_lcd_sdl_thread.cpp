// "SDL Thread": the "PC Simulator" window, the frame upload and the left mouse button as touch.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "gui_input.h"
#include "gui_lcd_sdl.h"
#include "gui_sys.h"

static int sdl_thread(void* arg);
static void show_frame(SDL_Renderer* renderer, SDL_Texture* texture);
static void handle_event(const SDL_Event& e);
static void send_touch(uint8_t count, int x, int y, uint32_t status);

// What the window shows: a copy of the frame buffer taken under the core mutex.
alignas(16) static uint32_t snapshot[GUI_SDL_WIDTH * GUI_SDL_HEIGHT];

// Reused for every mouse event; only "SDL Thread" touches it.
static gui_touch_data touch;

// If the thread cannot be made there is no window to wait for: report it and go on without one.
uint8_t gui_sdl_init(gui_lcd* lcd) {
    (void)lcd;
    SDL_Thread* thread = SDL_CreateThread(sdl_thread, "SDL Thread", nullptr);
    if (thread == nullptr) {
        printf("SDL init problems: %s\r\n", SDL_GetError());
        fflush(stdout);
        return 0;
    }
    SDL_DetachThread(thread);
    while (!gui_sdl_sdl_ready.load()) SDL_Delay(1);
    return 1;
}

// A failed SDL_Init is reported and the thread carries on; later SDL calls then fail quietly.
static int sdl_thread(void* arg) {
    (void)arg;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        printf("SDL init problems: %s\r\n", SDL_GetError());
        fflush(stdout);
    }
    SDL_Window* window = SDL_CreateWindow("PC Simulator", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          GUI_SDL_WIDTH, GUI_SDL_HEIGHT, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             GUI_SDL_WIDTH, GUI_SDL_HEIGHT);

    // Nobody else uses the frame buffer before sdl_ready is set.
    memset(gui_sdl_frame_buffer, 0x7F, sizeof gui_sdl_frame_buffer);
    SDL_UpdateTexture(texture, nullptr, gui_sdl_frame_buffer, GUI_SDL_PITCH);
    gui_sdl_frame_ready.store(1);
    gui_sdl_sdl_ready.store(1);

    for (;;) {
        if (gui_sdl_frame_ready.exchange(0)) show_frame(renderer, texture);
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle_event(e);
        SDL_Delay(GUI_SDL_FRAME_DELAY_MS);
    }
    return 0;
}

// The core mutex is held only for the copy; the upload and presenting run without it.
static void show_frame(SDL_Renderer* renderer, SDL_Texture* texture) {
    gui_sys_core_lock();
    memcpy(snapshot, gui_sdl_frame_buffer, sizeof snapshot);
    gui_sys_core_unlock();
    SDL_UpdateTexture(texture, nullptr, snapshot, GUI_SDL_PITCH);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

// Left button press, drag and release become touch samples; every other event is ignored, the
// window's close request included.
static void handle_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return;
            send_touch(1, e.button.x, e.button.y, 1);
            gui_sdl_mouse_down.store(1);
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return;
            send_touch(0, e.button.x, e.button.y, 0);
            gui_sdl_mouse_down.store(0);
            return;
        case SDL_MOUSEMOTION:
            if (gui_sdl_mouse_down.load()) send_touch(1, e.motion.x, e.motion.y, 1);
            return;
        default:
            return;
    }
}

static void send_touch(uint8_t count, int x, int y, uint32_t status) {
    touch.count = count;
    touch.x[0] = static_cast<int16_t>(x);
    touch.y[0] = static_cast<int16_t>(y);
    touch.status = status;
    gui_input_touch_add(&touch);
}
