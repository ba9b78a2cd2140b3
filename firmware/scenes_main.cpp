// The instruction-counted scenes of bench/scenes on QEMU's mps2-an386 board (Cortex-M4): the
// same set-up, warm-up and measured refresh as the host's bench_scenes, on the bare-metal port.
// One scene per run, named on the semihosting command line, since the library starts once:
//
//   qemu-system-arm -M mps2-an386 -nographic -semihosting-config enable=on,target=native,arg=x,arg=NAME
//                   -icount shift=0,sleep=off -kernel gui_scenes.elf
//
// prints "scene NAME instructions N checksum HEX pinned ok UNITS UNIT" (FAILED in place of ok
// when the frame's checksum, or that of the other layer after one more refresh, is not the one
// the host pinned), the scene's description, and the
// instructions of memset and memcpy of a frame for comparison. Without a
// name it prints "scenes NAME...". With -icount shift=0 an instruction takes 1 ns, so a SysTick
// cycle of the 25 MHz clock is 40 instructions: counts are multiples of 40. The name "checks"
// runs the checks of the library's Cortex-M kernels instead (kernel_checks.h).
// scripts/scenes_cortex_m.sh builds it at -O2 and -Os and runs every scene.
#include <cstdio>
#include <cstring>

#include "gui_baremetal.h"
#include "kernel_checks.h"
#include "scene_checksums.h"
#include "scenes.h"

namespace {

constexpr uint32_t CORE_HZ = 25000000;
constexpr uint32_t INSTRUCTIONS_PER_CYCLE = 1000000000u / CORE_HZ;
constexpr uint32_t HEAP_SIZE = 4u * 1024u * 1024u;
constexpr uint32_t FRAME_PIXELS = uint32_t{scenes::width} * scenes::height;

// In PSRAM (link script); the driver clears the frames at start-up.
__attribute__((section(".bss.gui_frames"))) alignas(8) uint32_t frames[2][FRAME_PIXELS];
__attribute__((section(".bss.gui_heap"))) alignas(8) uint8_t heap[HEAP_SIZE];

const gui_mem_region heap_regions[] = {{heap, sizeof heap}};
gui_baremetal_display display = {scenes::width, scenes::height, 2, {frames[0], frames[1]}, heap_regions, 1, nullptr,
                                 0};

// The word after the program's name on the semihosting command line (SYS_GET_CMDLINE), empty
// when there is none.
void scene_name(char* out, uint32_t size) {
    static char line[128];
    struct {
        char* buffer;
        uint32_t length;
    } args = {line, sizeof line};
    register uint32_t r0 __asm("r0") = 0x15;
    register void* r1 __asm("r1") = &args;
    __asm volatile("bkpt 0xAB" : "+r"(r0) : "r"(r1) : "memory");
    out[0] = '\0';
    if (r0 != 0) return;
    line[sizeof line - 1] = '\0';
    const char* word = strchr(line, ' ');
    if (word == nullptr) return;
    word++;
    uint32_t i = 0;
    for (; i + 1 < size && word[i] != '\0' && word[i] != ' '; i++) out[i] = word[i];
    out[i] = '\0';
}

uint32_t instructions(uint64_t c0, uint64_t c1) {
    return static_cast<uint32_t>((c1 - c0) * INSTRUCTIONS_PER_CYCLE);
}

// memset and memcpy of one frame with the C library: the limits a refresh is compared with.
void measure_frame_limits() {
    uint64_t c0 = gui_baremetal_cycles();
    memset(frames[0], 0x5A, sizeof frames[0]);
    uint64_t c1 = gui_baremetal_cycles();
    memcpy(frames[1], frames[0], sizeof frames[0]);
    uint64_t c2 = gui_baremetal_cycles();
    printf("limit memset instructions %lu\n", static_cast<unsigned long>(instructions(c0, c1)));
    printf("limit memcpy instructions %lu\n", static_cast<unsigned long>(instructions(c1, c2)));
}

}  // namespace

// Around the measured refresh: scripts/profile_cortex_m.sh counts the instructions QEMU traces
// between the two. Not inlined, so that their names stay in the image.
extern "C" __attribute__((noinline)) void scenes_measure_begin(void) {
    __asm volatile("" ::: "memory");
}
extern "C" __attribute__((noinline)) void scenes_measure_end(void) {
    __asm volatile("" ::: "memory");
}

// Nothing here enables timer 0; the vector table of startup_cortex_m.cpp names its handler.
void firmware_irq_timer0(void) {
    *reinterpret_cast<volatile uint32_t*>(0x40000000u) = 0;  // CTRL: stopped
    *reinterpret_cast<volatile uint32_t*>(0x4000000Cu) = 1;  // INTCLEAR
}

int main(void) {
    char name[64];
    scene_name(name, sizeof name);
    if (strcmp(name, "checks") == 0) {  // the library's Cortex-M kernels, over the library's own frames
        gui_baremetal_systick_start(CORE_HZ, GUI_BAREMETAL_CLOCK_SCRIPTED);
        if (gui_baremetal_display_set(&display) != 1 || gui_init() != 0) return 1;
        const int failed =
            firmware_kernel_checks({frames[0], frames[1], gui_baremetal_cycles, INSTRUCTIONS_PER_CYCLE});
        printf("target result %s\n", failed == 0 ? "pass" : "FAIL");
        return failed == 0 ? 0 : 1;
    }
    const scenes::scene* s = name[0] != '\0' ? scenes::find(name) : nullptr;
    if (s == nullptr) {
        if (name[0] != '\0') printf("no scene \"%s\"\n", name);
        printf("scenes");
        for (const scenes::scene& each : scenes::all()) printf(" %s", each.name);
        printf("\n");
        return name[0] != '\0' ? 1 : 0;
    }
    gui_baremetal_systick_start(CORE_HZ, GUI_BAREMETAL_CLOCK_SCRIPTED);
    if (gui_baremetal_display_set(&display) != 1 || !scenes::start(*s)) {
        printf("scene %s: the library did not start\n", s->name);
        return 1;
    }
    const uint64_t c0 = gui_baremetal_cycles();
    scenes_measure_begin();
    s->refresh(s->arg);
    scenes_measure_end();
    const uint64_t c1 = gui_baremetal_cycles();
    const uint64_t sum = scenes::frame_checksum();
    const scenes::pinned_checksum* pinned = scenes::pinned_checksum_of(s->name);
    // One more refresh shows the other layer, brought up to date by the catch-up copy.
    s->refresh(s->arg);
    const bool ok = pinned != nullptr && pinned->sum == sum && scenes::frame_checksum() == sum;
    // newlib-nano's printf has no 64-bit conversions: the checksum in two halves.
    printf("scene %s instructions %lu checksum %08lx%08lx pinned %s units %lu %s\n", s->name,
           static_cast<unsigned long>(instructions(c0, c1)), static_cast<unsigned long>(sum >> 32),
           static_cast<unsigned long>(sum & 0xFFFFFFFFu), ok ? "ok" : "FAILED", static_cast<unsigned long>(s->units),
           s->unit);
    printf("about %s %s\n", s->name, s->what);
    measure_frame_limits();  // the frames are free now
    return ok ? 0 : 1;
}
