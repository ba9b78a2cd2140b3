// Cortex-M side of the bare-metal port: interrupt masking through PRIMASK, SysTick as the
// millisecond tick and cycle counter, and WFI as the sleep of a wait.
#include "gui_baremetal.h"
#include "gui_baremetal_cpu.h"

namespace {

// System control space registers (ARMv7-M).
struct systick_regs {
    volatile uint32_t csr;  // control and status
    volatile uint32_t rvr;  // reload value
    volatile uint32_t cvr;  // current value, counting down
};
systick_regs& systick() {
    return *reinterpret_cast<systick_regs*>(0xE000E010u);
}
volatile uint32_t& icsr() {
    return *reinterpret_cast<volatile uint32_t*>(0xE000ED04u);
}

constexpr uint32_t CSR_ENABLE = 1u << 0;
constexpr uint32_t CSR_TICKINT = 1u << 1;
constexpr uint32_t CSR_CLKSOURCE_CORE = 1u << 2;
constexpr uint32_t ICSR_PENDSTSET = 1u << 26;
constexpr uint32_t RELOAD_MAX = 0x00FFFFFFu;

uint32_t reload;                // SysTick cycles per ms, minus 1
volatile uint32_t periods;      // SysTick interrupts since the start
volatile uint8_t drives_clock;  // CLOCK_SYSTICK: each interrupt is a ms of the library's clock

}  // namespace

uint32_t gui_baremetal_irq_save(void) {
    uint32_t primask;
    __asm volatile("mrs %0, primask\n cpsid i" : "=r"(primask) : : "memory");
    return primask;
}

void gui_baremetal_irq_restore(uint32_t state) {
    __asm volatile("msr primask, %0" : : "r"(state) : "memory");
}

// WFI wakes for an interrupt that becomes pending even while PRIMASK masks it, so no interrupt
// between the caller's check and the sleep is missed; the tick ends the sleep within a ms.
bool gui_baremetal_sleep(void) {
    if (!drives_clock) return false;
    __asm volatile("dsb\n wfi" : : : "memory");
    return true;
}

uint8_t gui_baremetal_systick_start(uint32_t core_hz, uint8_t mode) {
    const uint32_t per_ms = core_hz / 1000;
    if (per_ms == 0 || per_ms - 1 > RELOAD_MAX) return 0;
    systick().csr = 0;
    reload = per_ms - 1;
    periods = 0;
    drives_clock = mode == GUI_BAREMETAL_CLOCK_SYSTICK;
    systick().rvr = reload;
    systick().cvr = 0;  // any write clears the counter; it reloads on the next cycle
    systick().csr = CSR_ENABLE | CSR_TICKINT | CSR_CLKSOURCE_CORE;
    // The cleared counter reads 0 until its first reload, which would count as a whole period.
    while (systick().cvr == 0) {
    }
    return 1;
}

// Whole periods counted by the interrupt plus the part of the current one. A wrap whose
// interrupt has not run yet (interrupts masked) shows as a pending SysTick: counted here.
uint64_t gui_baremetal_cycles(void) {
    const uint32_t state = gui_baremetal_irq_save();
    uint32_t p = periods;
    uint32_t value = systick().cvr;
    if (icsr() & ICSR_PENDSTSET) {
        p++;
        value = systick().cvr;
    }
    gui_baremetal_irq_restore(state);
    return static_cast<uint64_t>(p) * (reload + 1) + (reload - value);
}

extern "C" void SysTick_Handler(void) {
    periods = periods + 1;
    if (drives_clock) gui_baremetal_clock_tick();
}
