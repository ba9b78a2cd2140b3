// The library's heap: first fit over one address-ordered free list spanning fixed regions.
//
// Regions are assigned once (the display driver does it during start-up). Every block carries a
// header {next, size}: pointer-sized next plus a 32-bit size whose top bit marks an allocated
// block. On a 64-bit host the header is 16 bytes and alignment 8; on a 32-bit target 8 and 4.
// No function takes a lock: callers hold the core lock.
#pragma once

#include "gui_types.h"

struct gui_mem_region {
    void* start_addr;
    uint32_t size;
};

uint8_t gui_mem_assign_regions(const gui_mem_region* regions, uint32_t count);  // 1 ok, 0 refused (second call, bad table)
void* gui_mem_alloc(uint32_t size);                                             // null when it cannot be served
void* gui_mem_calloc(uint32_t count, uint32_t size);                            // zeroed; null when count*size overflows 32 bits
void* gui_mem_realloc(void* ptr, uint32_t size);                                // always moves; null keeps the old block
void gui_mem_free(void* ptr);                                                   // ignores null, double and foreign frees
uint32_t gui_mem_get_free(void);                                                // bytes currently free
uint32_t gui_mem_get_min_free(void);                                            // lowest free count ever seen
// 1 when ptr is a block handed out here and not yet freed, with at least size usable bytes. Reads
// only the block's header, and only after checking that the pointer lies in the heap's address
// span and is aligned, so a foreign or freed pointer is told apart without reading it. With
// several regions the span includes the gaps between them, where that header would be read.
uint8_t gui_mem_is_allocated(const void* ptr, uint32_t size);
