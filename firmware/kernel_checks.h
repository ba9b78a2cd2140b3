// The Cortex-M kernels of the library and the RAM ports checked and counted on the target
// (kernel_checks.cpp). Its lines start with "target " and "measure ".
#pragma once

#include <cstdint>

struct kernel_checks_board {
    uint32_t* scratch_a;  // 65,536 words each, free for the checks
    uint32_t* scratch_b;
    uint64_t (*cycles)(void);
    uint32_t instructions_per_cycle;
};

// The number of failed checks (each printed as "target check ... FAILED").
int firmware_kernel_checks(const kernel_checks_board& board);
