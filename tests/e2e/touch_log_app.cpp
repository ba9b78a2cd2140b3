// The simulator's window with one full-screen window widget that prints every touch command it
// receives, one line each: "<start|move|end> <count> <x> <y>" in display coordinates. Prints
// "ready" once the widget exists (the window shows up earlier, during gui_init).
#include <chrono>
#include <cstdio>
#include <thread>

#include "gui.h"

static uint8_t log_touch(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    const char* name = cmd == GUI_CMD_TOUCH_START ? "start"
                       : cmd == GUI_CMD_TOUCH_MOVE ? "move"
                       : cmd == GUI_CMD_TOUCH_END  ? "end"
                                                   : nullptr;
    if (name == nullptr) return gui_window_callback(h, cmd, param, result);
    const gui_touch_data& ts = param->touch->ts;
    printf("%s %u %d %d\n", name, unsigned(ts.count), ts.x[0], ts.y[0]);
    fflush(stdout);
    result->i32 = GUI_TOUCH_STATUS_HANDLED;
    return 1;
}

int main(int argc, char* argv[]) {
    (void)argc;
    (void)argv;
    gui_init();
    gui_core_lock(1);
    gui_window_create(1, 0, 0, 800, 480, nullptr, log_touch, 0);
    gui_core_unlock(1);
    printf("ready\n");
    fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}
