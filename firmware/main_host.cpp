// The scenario on the host, with the bare-metal port's OS layer and display driver: the twin
// whose lines the firmware's must match.
#include "scenario.h"

namespace {

constexpr gui_dim WIDTH = 800, HEIGHT = 480;
constexpr uint32_t HEAP_SIZE = 4u * 1024u * 1024u;

alignas(8) uint32_t frames[2][WIDTH * HEIGHT];
alignas(8) uint8_t heap[HEAP_SIZE];
const gui_mem_region heap_regions[] = {{heap, sizeof heap}};
gui_baremetal_display display = {WIDTH, HEIGHT, 2, {frames[0], frames[1]}, heap_regions, 1, nullptr, 0};

}  // namespace

int main() {
    return scenario_run({&display, nullptr, 0});
}
