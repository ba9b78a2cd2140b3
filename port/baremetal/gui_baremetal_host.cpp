// Host side of the bare-metal port, for running the port's OS layer and display driver in an
// ordinary program: no interrupts to mask and no tick interrupt, so waits never sleep and the
// clock moves only by gui_baremetal_clock_advance.
#include "gui_baremetal_cpu.h"

uint32_t gui_baremetal_irq_save(void) {
    return 0;
}

void gui_baremetal_irq_restore(uint32_t) {
}

bool gui_baremetal_sleep(void) {
    return false;
}
