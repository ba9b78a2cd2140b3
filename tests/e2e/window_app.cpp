// The simulator's window with one child window on the desktop: title bar, three buttons and the
// title "Child window". It prints "closed" once the window has been deleted, so a script can tell
// that the close button worked.
#include <chrono>
#include <cstdio>
#include <thread>

#include "gui.h"
#include "gui_fonts.h"

int main(int argc, char* argv[]) {
    (void)argc;
    (void)argv;
    gui_init();
    gui_core_lock(1);
    gui_widget_set_default_font(&gui_font_arial_bold_18);
    gui_widget_obj* w = gui_window_create(1, 100, 80, 400, 250, gui_desktop_get(), nullptr, 0);
    gui_widget_set_text(w, "Child window");
    gui_core_unlock(1);
    for (bool reported = false;; std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
        gui_core_lock(1);
        const bool gone = gui_widget_find_by_id(1) == nullptr;
        gui_core_unlock(1);
        if (gone && !reported) {
            printf("closed\n");
            fflush(stdout);
            reported = true;
        }
    }
}
