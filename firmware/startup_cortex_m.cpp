// Reset and fault handling of the firmware: the vector table, the copy of initial data, the
// cleared bss, the FPU switched on, the C library's semihosting handles, static constructors,
// then main and exit with its status.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
extern uint32_t __data_start[], __data_end[], __data_load[];
extern uint32_t __bss_start[], __bss_end[];
extern uint32_t __stack_bottom[], __stack_top[];
extern char end[], __c_heap_end[];
extern char* __heap_limit;  // the C library's sbrk refuses to grow past it
void* _sbrk(ptrdiff_t increment);
extern void (*__init_array_start[])(void);
extern void (*__init_array_end[])(void);

int main(void);
void initialise_monitor_handles(void);  // the C library's semihosting start-up
void Reset_Handler(void);
void Fault_Handler(void);
void SysTick_Handler(void);  // the bare-metal port's tick
}

// What every stack word holds before use, so that the deepest use can be read back.
inline constexpr uint32_t STACK_PAINT = 0x5AC4F00Du;

namespace {

constexpr uint32_t PERIPHERAL_IRQS = 32;

void unused_irq(void) {
    Fault_Handler();
}

}  // namespace

void firmware_irq_timer0(void);  // firmware.cpp

// Cortex-M vector table: initial stack pointer, the 15 system exceptions, then the board's
// interrupts (timer 0 of the CMSDK APB subsystem is interrupt 8 on mps2-an386).
using vector = void (*)(void);
__attribute__((section(".vectors"), used)) const vector vector_table[16 + PERIPHERAL_IRQS] = {
    reinterpret_cast<vector>(__stack_top),
    Reset_Handler,
    Fault_Handler,  // NMI
    Fault_Handler,  // HardFault
    Fault_Handler,  // MemManage
    Fault_Handler,  // BusFault
    Fault_Handler,  // UsageFault
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    Fault_Handler,  // SVCall
    Fault_Handler,  // DebugMonitor
    nullptr,
    Fault_Handler,  // PendSV
    SysTick_Handler,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    firmware_irq_timer0,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
    unused_irq,
};

// Semihosting call (ARM's bkpt 0xAB convention).
static uint32_t semihost(uint32_t op, const void* arg) {
    register uint32_t r0 __asm("r0") = op;
    register const void* r1 __asm("r1") = arg;
    __asm volatile("bkpt 0xAB" : "+r"(r0) : "r"(r1) : "memory");
    return r0;
}

// Any fault ends the run with status 3 and a line on the host's console; nothing is trusted, so
// the C library is not used.
void Fault_Handler(void) {
    semihost(0x04, "fault: the firmware stopped on an exception\n");  // SYS_WRITE0
    static const uint32_t exit_args[2] = {0x20026u, 3};               // ADP_Stopped_ApplicationExit, status
    semihost(0x20, exit_args);                                        // SYS_EXIT_EXTENDED
    for (;;) {
    }
}

// Deepest stack use so far: the painted words the stack has not yet overwritten are counted from
// its bottom.
uint32_t firmware_stack_used(void) {
    const uint32_t* p = __stack_bottom;
    while (p < __stack_top && *p == STACK_PAINT) p++;
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(__stack_top) - reinterpret_cast<uintptr_t>(p));
}

// Bytes of the C library's heap handed out so far.
uint32_t firmware_c_heap_used(void) {
    void* top = _sbrk(0);
    return static_cast<uint32_t>(static_cast<char*>(top) - end);
}

void Reset_Handler(void) {
    // FPU: full access for CP10 and CP11, before any floating-point instruction runs.
    volatile uint32_t& cpacr = *reinterpret_cast<volatile uint32_t*>(0xE000ED88u);
    cpacr = cpacr | (0xFu << 20);
    __asm volatile("dsb\n isb" : : : "memory");

    for (uint32_t *d = __data_start, *s = __data_load; d < __data_end;) *d++ = *s++;
    for (uint32_t* b = __bss_start; b < __bss_end;) *b++ = 0;
    // Paint the stack below what this function uses (it runs near the top).
    uint32_t* sp;
    __asm volatile("mov %0, sp" : "=r"(sp));
    for (uint32_t* p = __stack_bottom; p < sp - 16;) *p++ = STACK_PAINT;

    __heap_limit = __c_heap_end;
    initialise_monitor_handles();
    for (auto* f = __init_array_start; f < __init_array_end; f++) (*f)();
    exit(main());
}
