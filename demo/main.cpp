// The PC Simulator's entry: start the library, build the demonstration's menu, then idle. From
// here on the library's threads do all the work: "gui_thread" runs the passes and the menu's
// callbacks, "SDL Thread" shows the frames and turns the mouse into touch. There is no shutdown:
// the threads run until the process is ended from outside.
#include <SDL.h>  // SDL's main wrapper: where a platform needs it, main becomes SDL_main

#include <chrono>
#include <cstdio>
#include <thread>

#include "demo.h"

int main(int argc, char* argv[]) {
    (void)argc;
    (void)argv;
    if (gui_init() != 0) {  // the display reported no layers: nothing could ever be shown
        printf("The display has no layers\r\n");
        return 1;
    }
    if (!demo_build_shell()) printf("Out of memory while building the menu\r\n");
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}
