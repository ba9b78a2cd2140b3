// The panel scenario on the host, with the bare-metal port's OS layer and display driver: the twin
// whose lines the panel firmware's must match.
#include "panel_board.h"

int main() {
    return scenario_run_demo(panel_board(nullptr, 0));
}
