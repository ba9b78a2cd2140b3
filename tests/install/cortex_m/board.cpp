// The main loop of docs/PORTING.md on a small display: frames and heap in RAM, the SysTick clock,
// a button, passes forever.
#include "gui.h"
#include "gui_baremetal.h"

namespace {
constexpr gui_dim WIDTH = 160, HEIGHT = 120;
alignas(8) uint32_t frames[2][WIDTH * HEIGHT];
alignas(8) uint8_t heap[32 * 1024];
const gui_mem_region heap_regions[] = {{heap, sizeof heap}};
gui_baremetal_display display = {WIDTH, HEIGHT, 2, {frames[0], frames[1]}, heap_regions, 1, nullptr, 0};
}  // namespace

int main() {
    gui_baremetal_display_set(&display);
    gui_baremetal_systick_start(16000000, GUI_BAREMETAL_CLOCK_SYSTICK);
    gui_init();
    gui_core_lock(1);
    gui_widget_set_default_font(&gui_font_arial_bold_18);
    gui_widget_obj* b = gui_button_create(1, 10, 10, 100, 40, nullptr, nullptr, 0);
    gui_widget_set_text(b, "Board");
    gui_core_unlock(1);
    for (;;) gui_process();
}
