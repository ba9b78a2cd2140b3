// The PC Simulator's entry: read the command line, start the library, build the demonstration's
// menu, then idle. From here on the library's threads do all the work: "gui_thread" runs the
// passes and the menu's callbacks, "SDL Thread" shows the frames and turns the mouse (and, with
// --keys, the keyboard) into input. There is no shutdown: the threads run until the process is
// ended from outside.
#include <SDL.h>  // SDL's main wrapper: where a platform needs it, main becomes SDL_main

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "demo.h"
#include "gui_sdl.h"

// A heap the demonstration starts in, with room: it takes 22,841 bytes on a 64-bit PC, whatever
// the display's size or mode (the pages then need more as they open).
static constexpr uint32_t DEMO_START_HEAP = 32768;

int main(int argc, char* argv[]) {
    gui_sdl_settings settings;
    char message[512] = "";
    switch (gui_sdl_parse_options(argc, argv, &settings, message, sizeof message)) {
        case GUI_SDL_OPTIONS_HELP:
            gui_sdl_print_help(stdout);
            return 0;
        case GUI_SDL_OPTIONS_BAD:
            fprintf(stderr, "pc_simulator: %s\n\n", message);
            gui_sdl_print_help(stderr);
            return 2;
        default:
            break;
    }
    gui_sdl_set_settings(settings);

    if (gui_init() != 0) {  // the display reported no layers: nothing could ever be shown
        printf("The display has no layers\r\n");
        return 1;
    }
    // A heap chosen with --heap may not even hold the desktop and the menu: refused as a bad option.
    if (gui_desktop_get() == nullptr || !demo_build_shell()) {
        fprintf(stderr,
                "pc_simulator: a heap of %u bytes is too small to start the demonstration (the desktop, "
                "the menu and the keyboard); --heap %uK starts it\n",
                static_cast<unsigned>(settings.heap_bytes), static_cast<unsigned>(DEMO_START_HEAP / 1024));
        fflush(stdout);
        std::_Exit(2);  // the library's threads are running: no static destructors under them
    }
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}
