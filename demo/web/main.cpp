// The demonstration's entry in a web page: the same menu and pages as the PC Simulator on the
// web port. main reads the page's options, starts the library and builds the shell, then
// returns; from then on the page's animation frames run the passes (port/web/gui_web.js).
#include <cstdio>

#include "demo.h"
#include "gui_web.h"

int main(int argc, char* argv[]) {
    gui_web_settings settings;
    char message[160];
    if (!gui_web_parse_options(argc, argv, &settings, message, sizeof message)) {
        fprintf(stderr, "%s\n", message);
        return 2;
    }
    if (!gui_web_setup(settings)) {
        fprintf(stderr, "no memory for a %dx%d display\n", settings.width, settings.height);
        return 1;
    }
    if (gui_init() != 0 || gui_desktop_get() == nullptr || !demo_build_shell()) {
        fprintf(stderr, "the demonstration did not start\n");
        return 1;
    }
    gui_web_set_started();
    return 0;
}
