// The PC Simulator's entry: start the library, build the demonstration under the core lock, then
// idle. There is no shutdown: the threads run until the process is ended from outside.
#include <SDL.h>  // SDL's main wrapper: where a platform needs it, main becomes SDL_main

#include <chrono>
#include <thread>

#include "demo.h"
#include "gui.h"

int main(int argc, char* argv[]) {
    (void)argc;
    (void)argv;
    gui_init();
    gui_core_lock(1);
    demo_create(0);
    gui_core_unlock(1);
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}
