// The firmware for QEMU's mps2-an386 board: the scenario of scenario.h over semihosting, then
// checks that only a target can make (the panel converters' own instructions, the SysTick clock,
// a wait ended by an interrupt), the deepest stack use, and the exit status.
//
//   qemu-system-arm -M mps2-an386 -nographic -semihosting-config enable=on,target=native
//                   -icount shift=0,sleep=off -kernel gui_firmware.elf
//
// With -icount shift=0 every instruction takes 1 ns of QEMU's virtual time, so the SysTick
// cycles of the board's 25 MHz clock convert to instructions at 40 each.
#include <cstdio>
#include <cstring>

#include "gui.h"
#include "gui_core.h"
#include "panel_formats.h"
#include "scenario.h"

uint32_t firmware_stack_used(void);  // startup_cortex_m.cpp
uint32_t firmware_c_heap_used(void);

namespace {

constexpr uint32_t CORE_HZ = 25000000;                              // the board's system clock
constexpr uint32_t INSTRUCTIONS_PER_CYCLE = 1000000000u / CORE_HZ;  // under -icount shift=0
constexpr gui_dim WIDTH = 800, HEIGHT = 480;
constexpr uint32_t HEAP_SIZE = 4u * 1024u * 1024u;

// Placed in PSRAM by the link script; not cleared at reset (the driver clears the frames).
__attribute__((section(".bss.gui_frames"))) alignas(8) uint32_t frames[2][WIDTH * HEIGHT];
__attribute__((section(".bss.gui_heap"))) alignas(8) uint8_t heap[HEAP_SIZE];

const gui_mem_region heap_regions[] = {{heap, sizeof heap}};
gui_baremetal_display display = {WIDTH, HEIGHT, 2, {frames[0], frames[1]}, heap_regions, 1, nullptr, 0};

// Timer 0 of the CMSDK APB subsystem: counts the 25 MHz clock down and interrupts at 0.
struct apb_timer {
    volatile uint32_t ctrl;  // bit 0 enable, bit 3 interrupt enable
    volatile uint32_t value;
    volatile uint32_t reload;
    volatile uint32_t intclear;
};
apb_timer& timer0() {
    return *reinterpret_cast<apb_timer*>(0x40000000u);
}
volatile uint32_t& nvic_iser0() {
    return *reinterpret_cast<volatile uint32_t*>(0xE000E100u);
}
constexpr uint32_t TIMER0_IRQ = 8;

int failures;

void check(const char* name, bool ok) {
    printf("target check %s %s\n", name, ok ? "ok" : "FAILED");
    if (!ok) failures++;
}

void drain_core_mbox() {
    void* msg = nullptr;
    while (gui_sys_mbox_get_now(&gui_core.mbox, &msg)) {
    }
}

// With SysTick moving the clock, waits sleep until their time-out or until an interrupt brings
// what they wait for.
void check_live_waits() {
    check("systick drives the clock", gui_baremetal_systick_start(CORE_HZ, GUI_BAREMETAL_CLOCK_SYSTICK) == 1);
    drain_core_mbox();

    uint32_t t0 = gui_sys_time_ms();
    const uint8_t delayed = gui_delay(5);
    uint32_t spent = gui_sys_time_ms() - t0;
    printf("measure gui_delay(5) took %lu ms\n", static_cast<unsigned long>(spent));
    check("gui_delay sleeps its time", delayed == 1 && spent >= 5 && spent <= 6);

    void* msg = nullptr;
    t0 = gui_sys_time_ms();
    const uint32_t empty = gui_sys_mbox_get(&gui_core.mbox, &msg, 3);
    spent = gui_sys_time_ms() - t0;
    check("an empty box times out after its time-out", empty == GUI_SYS_WAIT_TIMEOUT && spent >= 3 && spent <= 4);

    // The timer's interrupt adds a touch sample 2 ms from now, which posts a wake-up.
    timer0().ctrl = 0;
    timer0().intclear = 1;
    timer0().value = CORE_HZ / 1000 * 2;
    timer0().reload = CORE_HZ / 1000 * 2;  // the interrupt stops it
    nvic_iser0() = 1u << TIMER0_IRQ;
    timer0().ctrl = 1u | (1u << 3);
    t0 = gui_sys_time_ms();
    const uint32_t woken = gui_sys_mbox_get(&gui_core.mbox, &msg, 50);
    spent = gui_sys_time_ms() - t0;
    check("an interrupt's message ends the wait", woken != GUI_SYS_WAIT_TIMEOUT && spent >= 1 && spent <= 3);
    check("the interrupt's touch sample is queued", gui_input_touch_available() == 1);
    gui_process();
    check("the pass took the sample", gui_input_touch_available() == 0);
}

// The physical limit of a frame: memset and memcpy of one whole layer, in instructions.
void measure_frame_limits() {
    const uint32_t bytes = sizeof frames[0];
    uint64_t c0 = gui_baremetal_cycles();
    memset(frames[0], 0x5A, bytes);
    uint64_t c1 = gui_baremetal_cycles();
    memcpy(frames[1], frames[0], bytes);
    uint64_t c2 = gui_baremetal_cycles();
    printf("measure memset of a frame (%lu bytes) instructions %lu\n", static_cast<unsigned long>(bytes),
           static_cast<unsigned long>((c1 - c0) * INSTRUCTIONS_PER_CYCLE));
    printf("measure memcpy of a frame instructions %lu\n",
           static_cast<unsigned long>((c2 - c1) * INSTRUCTIONS_PER_CYCLE));
}

}  // namespace

// A touch controller's interrupt would do this: one sample into the queue (a release, which
// changes nothing on screen), which also wakes the pass.
void firmware_irq_timer0(void) {
    timer0().ctrl = 0;
    timer0().intclear = 1;
    gui_touch_data ts{};
    gui_input_touch_add(&ts);
}

int main(void) {
    gui_baremetal_systick_start(CORE_HZ, GUI_BAREMETAL_CLOCK_SCRIPTED);
    const int status = scenario_run({&display, gui_baremetal_cycles, INSTRUCTIONS_PER_CYCLE});
    measure_frame_limits();  // the frames are free now
    failures +=
        firmware_panel_formats({frames[0], frames[1], WIDTH * HEIGHT, gui_baremetal_cycles, INSTRUCTIONS_PER_CYCLE});
    check_live_waits();
    printf("measure stack used %lu bytes\n", static_cast<unsigned long>(firmware_stack_used()));
    printf("measure C library heap used %lu bytes\n", static_cast<unsigned long>(firmware_c_heap_used()));
    printf("target result %s\n", failures == 0 ? "pass" : "FAIL");
    return status != 0 || failures != 0 ? 1 : 0;
}
