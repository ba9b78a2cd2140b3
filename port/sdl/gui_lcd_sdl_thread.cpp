// "SDL Thread": the "PC Simulator" window, the frame upload and the window's events as input
// (gui_sdl_input.cpp).
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "gui_lcd_sdl.h"
#include "gui_sys.h"

static int sdl_thread(void* arg);
static void upload_frame(SDL_Texture* texture);
static void present(SDL_Renderer* renderer, SDL_Texture* texture);

// What the window shows: a copy of the frame buffer taken under the core mutex.
alignas(16) static uint32_t snapshot[GUI_SDL_SIZE_MAX * GUI_SDL_SIZE_MAX];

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
    // A zoomed window shows the display's texture stretched, each pixel a sharp square.
    const gui_sdl_settings settings = gui_sdl_get_settings();
    if (settings.zoom > 1) SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Window* window = SDL_CreateWindow("PC Simulator", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          settings.width * settings.zoom, settings.height * settings.zoom, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (settings.keys) SDL_StartTextInput();  // the PC keyboard's characters as UTF-8 text
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             settings.width, settings.height);

    // Nobody else uses the frame buffer before sdl_ready is set.
    memset(gui_sdl_frame_buffer, 0x7F, static_cast<size_t>(settings.width) * settings.height * 4);
    SDL_UpdateTexture(texture, nullptr, gui_sdl_frame_buffer, settings.width * 4);
    gui_sdl_frame_ready.store(1);
    gui_sdl_sdl_ready.store(1);

    for (;;) {
        const bool frame = gui_sdl_frame_ready.exchange(0) != 0;
        if (frame) upload_frame(texture);
        const bool outlines = settings.show_redraw && gui_sdl_redraw_update(SDL_GetTicks());
        if (frame || outlines) present(renderer, texture);
        SDL_Event e;
        while (SDL_PollEvent(&e)) gui_sdl_handle_event(e);
        SDL_Delay(GUI_SDL_FRAME_DELAY_MS);
    }
    return 0;
}

// The core mutex is held only for the copy; the upload runs without it.
static void upload_frame(SDL_Texture* texture) {
    const gui_sdl_settings settings = gui_sdl_get_settings();
    gui_sdl_copy_shown(snapshot);
    SDL_UpdateTexture(texture, nullptr, snapshot, settings.width * 4);
}

// The frame, and with --show-redraw a 1-pixel frame around each rectangle flushed lately: drawn
// by the renderer over the texture, so no pixel of the display's buffers changes.
static void present(SDL_Renderer* renderer, SDL_Texture* texture) {
    const gui_sdl_settings settings = gui_sdl_get_settings();
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    if (settings.show_redraw) {
        size_t count = 0;
        const gui_sdl_outline* outlines = gui_sdl_redraw_outlines(&count);
        const uint32_t c = GUI_SDL_REDRAW_COLOR;
        SDL_SetRenderDrawColor(renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 0xFF);
        const int z = settings.zoom;
        for (size_t i = 0; i < count; i++) {
            const gui_sdl_outline& o = outlines[i];
            const SDL_Rect r{o.x1 * z, o.y1 * z, (o.x2 - o.x1) * z, (o.y2 - o.y1) * z};
            SDL_RenderDrawRect(renderer, &r);
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0xFF);  // RenderClear's colour again
    }
    SDL_RenderPresent(renderer);
}
