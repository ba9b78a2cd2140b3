// What the bare-metal OS layer needs from the processor, one implementation per kind of core
// (gui_baremetal_cortex_m.cpp on the target, gui_baremetal_host.cpp for a host build).
#pragma once

#include <cstdint>

// Masks interrupts; restore puts back the state save returned, so sections nest.
uint32_t gui_baremetal_irq_save(void);
void gui_baremetal_irq_restore(uint32_t state);

// Called with interrupts masked by gui_baremetal_irq_save. When a running tick interrupt moves
// the clock, waits until an interrupt is pending (it runs once the caller restores) and returns
// true. Otherwise returns false at once: nothing could end the wait.
bool gui_baremetal_sleep(void);
