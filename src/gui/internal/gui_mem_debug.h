// Internal view of the heap: the block layout and a walk over the free list.
//
// For the allocator itself and for tests that check the free-list invariants; not part of the
// public API (gui.h does not include it).
#pragma once

#include "gui_types.h"

// GUI_MEM_ASAN is 1 when the build runs under AddressSanitizer, which the allocator is told about
// so that it can mark free memory. gcc defines __SANITIZE_ADDRESS__; clang answers
// __has_feature(address_sanitizer) instead.
#if defined(__SANITIZE_ADDRESS__)
#define GUI_MEM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GUI_MEM_ASAN 1
#endif
#endif
#ifndef GUI_MEM_ASAN
#define GUI_MEM_ASAN 0
#endif

// Under AddressSanitizer every block the allocator hands out is first filled with this byte.
inline constexpr uint8_t GUI_MEM_ASAN_FILL = 0xA5;

// Header in front of every block, free or allocated. `next` links free blocks in address order
// and is null while the block is handed out; `size` covers the whole block, header included,
// with GUI_MEM_ALLOC_BIT set while allocated. A size-0 header marks the end of a region.
struct gui_mem_block {
    gui_mem_block* next;
    uint32_t size;
};

// Every figure of the allocator follows from the header: pointer-sized `next` makes it 16 bytes
// with 8-byte alignment on a 64-bit host, 8 bytes with 4-byte alignment on a 32-bit target.
inline constexpr uint32_t GUI_MEM_HEADER_SIZE = sizeof(gui_mem_block);
inline constexpr uint32_t GUI_MEM_ALIGNMENT = alignof(gui_mem_block);
inline constexpr uint32_t GUI_MEM_SPLIT_THRESHOLD = 2 * GUI_MEM_HEADER_SIZE;  // split only when the rest is larger
inline constexpr uint32_t GUI_MEM_MIN_REGION =
    2 * GUI_MEM_HEADER_SIZE + GUI_MEM_ALIGNMENT;  // end marker + smallest block
inline constexpr uint32_t GUI_MEM_ALLOC_BIT = 0x80000000u;

static_assert(GUI_MEM_HEADER_SIZE % GUI_MEM_ALIGNMENT == 0, "user pointers must stay aligned");

// Calls fn(block, size) for each free block in list order (end markers are left out) and returns
// the number of blocks visited. `block` is the header address.
using gui_mem_walk_fn = void (*)(const void* block, uint32_t size, void* ctx);
uint32_t gui_mem_debug_walk_free(gui_mem_walk_fn fn, void* ctx);
