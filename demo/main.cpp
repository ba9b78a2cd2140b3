// The PC Simulator's entry: start the library, then idle. There is no shutdown: the threads run
// until the process is ended from outside. The demonstration's menu and pages are not part of the
// program yet, so the simulator shows the bare desktop; they will be built right after gui_init,
// between gui_core_lock(1) and gui_core_unlock(1).
#include <SDL.h>  // SDL's main wrapper: where a platform needs it, main becomes SDL_main

#include <chrono>
#include <thread>

#include "gui.h"

int main(int argc, char* argv[]) {
    (void)argc;
    (void)argv;
    gui_init();
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}
