// "SDL Thread": the "PC Simulator" window, the frame upload and the window's events as input
// (gui_sdl_input.cpp). The thread sleeps in SDL's event wait: an event is handled the moment it
// comes, and a new frame wakes it through an event of its own; it presents as soon as the pacing
// (gui_lcd_sdl_pace.cpp) allows.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "gui_lcd_sdl.h"
#include "gui_sys.h"

static int sdl_thread(void* arg);
static void upload_frame(SDL_Texture* texture);
static void present(SDL_Renderer* renderer, SDL_Texture* texture);
static void take_events(bool event_wait, int32_t wait_ms);

// What the window shows: a copy of the frame buffer taken under the core mutex.
alignas(16) static uint32_t snapshot[GUI_SDL_SIZE_MAX * GUI_SDL_SIZE_MAX];

// The event type that wakes "SDL Thread" for a new frame; 0 while none.
static std::atomic<uint32_t> frame_event{0};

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
    // SDL would turn SIGINT and SIGTERM into a quit event, which the simulator ignores (closing
    // the window does not end it): Ctrl+C in the terminal and a plain kill must still end it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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

    // Without a window SDL's event wait would not sleep: the thread then only sleeps.
    const bool event_wait = window != nullptr;
    const uint32_t type = event_wait ? SDL_RegisterEvents(1) : static_cast<uint32_t>(-1);

    // Nobody else uses the frame buffer before sdl_ready is set.
    memset(gui_sdl_frame_buffer, 0x7F, static_cast<size_t>(settings.width) * settings.height * 4);
    SDL_UpdateTexture(texture, nullptr, gui_sdl_frame_buffer, settings.width * 4);
    if (type != static_cast<uint32_t>(-1)) gui_sdl_set_frame_event(type);
    gui_sdl_frame_ready.store(1);
    gui_sdl_sdl_ready.store(1);

    uint32_t last_present = SDL_GetTicks() - GUI_SDL_FRAME_DELAY_MS;  // the first frame at once
    bool outlines_changed = false;
    for (;;) {
        const uint32_t now = SDL_GetTicks();
        if (settings.show_redraw && gui_sdl_redraw_update(now)) outlines_changed = true;
        const bool show = outlines_changed || gui_sdl_frame_ready.load() != 0;
        const int32_t outline_left = settings.show_redraw ? gui_sdl_redraw_time_left(now) : -1;
        const gui_sdl_step step = gui_sdl_next_step(show, now - last_present, outline_left);
        if (!step.present) {
            take_events(event_wait, step.wait_ms);
            continue;
        }
        if (gui_sdl_frame_ready.exchange(0) != 0) upload_frame(texture);
        present(renderer, texture);
        last_present = now;
        outlines_changed = false;
    }
    return 0;
}

// Set before the event goes out: "SDL Thread" clears the flag only when it takes the frame, so a
// frame is either taken at the present already due or wakes the thread. While the flag is set the
// thread knows of a frame, and later flips send nothing more.
void gui_sdl_post_frame(void) {
    if (gui_sdl_frame_ready.exchange(1) != 0) return;
    const uint32_t type = frame_event.load();
    if (type == 0) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);  // a full queue drops it: the thread still finds the flag within its longest wait
}

void gui_sdl_set_frame_event(uint32_t type) {
    frame_event.store(type);
}

// Waits up to wait_ms for an event, then handles it and every other one queued; the frame event
// is not the window's and gui_sdl_handle_event ignores it.
static void take_events(bool event_wait, int32_t wait_ms) {
    SDL_Event e;
    if (event_wait) {
        if (SDL_WaitEventTimeout(&e, wait_ms) == 0) return;
        gui_sdl_handle_event(e);
    } else {
        SDL_Delay(static_cast<uint32_t>(wait_ms));
    }
    while (SDL_PollEvent(&e)) gui_sdl_handle_event(e);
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
