// The panel firmware for QEMU's mps2-an386 board: the demonstration on a 320 x 240 RGB565 panel
// that keeps its own picture (panel_board.h), over semihosting, then what it took of the MCU's
// RAM. Run as the first firmware (main_mps2_an386.cpp):
//
//   qemu-system-arm -M mps2-an386 -nographic -semihosting-config enable=on,target=native
//                   -icount shift=0,sleep=off -kernel gui_firmware_panel.elf
#include <cstdio>

#include "gui.h"
#include "panel_board.h"

uint32_t firmware_stack_used(void);  // startup_cortex_m.cpp
uint32_t firmware_c_heap_used(void);

extern "C" {
extern uint32_t __data_start[], __data_end[], __bss_start[], __bss_end[];
}

namespace {

constexpr uint32_t CORE_HZ = 25000000;                              // the board's system clock
constexpr uint32_t INSTRUCTIONS_PER_CYCLE = 1000000000u / CORE_HZ;  // under -icount shift=0

uint32_t bytes_between(const uint32_t* first, const uint32_t* last) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(last) - reinterpret_cast<uintptr_t>(first));
}

// What the run took of the MCU's RAM: static data (.data and .bss, the library's, the port's, the
// C library's), what the C library's heap handed out (stdio), the band buffer, the deepest use of
// the library's heap and of the stack. The panel's picture memory is the panel's, not counted.
void print_ram(void) {
    const uint32_t statics = bytes_between(__data_start, __data_end) + bytes_between(__bss_start, __bss_end);
    const uint32_t c_heap = firmware_c_heap_used();
    const uint32_t heap = PANEL_HEAP_SIZE - gui_mem_get_min_free();
    const uint32_t stack = firmware_stack_used();
    const uint32_t bands = PANEL_FULL_FRAME ? 0 : PANEL_BAND_BYTES;
    printf("measure ram static %lu\n", static_cast<unsigned long>(statics));
    printf("measure ram c-library-heap %lu\n", static_cast<unsigned long>(c_heap));
    printf("measure ram band-buffers %lu\n", static_cast<unsigned long>(bands));
    printf("measure ram heap-high-water %lu of %lu\n", static_cast<unsigned long>(heap),
           static_cast<unsigned long>(PANEL_HEAP_SIZE));
    printf("measure ram stack-high-water %lu\n", static_cast<unsigned long>(stack));
    printf("measure ram total %lu\n", static_cast<unsigned long>(statics + c_heap + bands + heap + stack));
}

}  // namespace

// The vector table names it; this firmware starts no timer.
void firmware_irq_timer0(void) {
    *reinterpret_cast<volatile uint32_t*>(0x40000000u) = 0;  // timer 0 off
}

int main(void) {
    gui_baremetal_systick_start(CORE_HZ, GUI_BAREMETAL_CLOCK_SCRIPTED);
    const int status = scenario_run_demo(panel_board(gui_baremetal_cycles, INSTRUCTIONS_PER_CYCLE));
    print_ram();
    return status;
}
