// First-fit allocator over fixed regions with one address-ordered free list.
//
// The list runs start -> free blocks of region 1 -> end marker 1 -> free blocks of region 2 ...
// -> end (the last region's marker, never merged, never handed out). Splitting happens on
// allocation, coalescing with both neighbours on every insertion.
#include "gui_mem.h"

#include <cstring>

#include "gui_mem_debug.h"

// Under AddressSanitizer the allocator marks what callers may not touch: the payload of every free
// block, the slack behind each request, and headers swallowed by a merge. Use after free and
// overruns inside the library's own heap are then reported like those of the system heap.
// Headers of live blocks stay addressable, because the allocator reads them.
#if GUI_MEM_ASAN
#include <sanitizer/asan_interface.h>
#define MEM_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define MEM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#define MEM_IS_POISONED(p, n) (__asan_region_is_poisoned(const_cast<void*>(static_cast<const void*>(p)), (n)) != nullptr)
#else
#define MEM_POISON(p, n) ((void)(p), (void)(n))
#define MEM_UNPOISON(p, n) ((void)(p), (void)(n))
#define MEM_IS_POISONED(p, n) false
#endif

namespace {

gui_mem_block mem_start;           // list head: mem_start.next is the lowest free block
gui_mem_block* mem_end;            // end marker of the last region; non-null once initialised
uintptr_t mem_low;                 // first byte of the first usable region
uint32_t mem_free_bytes;
uint32_t mem_min_free_bytes;

uintptr_t addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }
gui_mem_block* block_at(void* base, uint32_t offset) {
    return reinterpret_cast<gui_mem_block*>(static_cast<uint8_t*>(base) + offset);
}
uint32_t align_up(uint32_t size) { return (size + GUI_MEM_ALIGNMENT - 1) & ~(GUI_MEM_ALIGNMENT - 1); }

gui_mem_block* header_of(void* ptr);
bool is_allocated(const gui_mem_block* b);
void insert_free(gui_mem_block* b);

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------

uint8_t gui_mem_assign_regions(const gui_mem_region* regions, uint32_t count) {
    if (mem_end != nullptr || (count > 0 && regions == nullptr)) {
        return 0;
    }
    // Check the whole table before touching any region: ascending, non-null, not overlapping.
    for (uint32_t i = 0; i < count; i++) {
        if (regions[i].start_addr == nullptr) {
            return 0;
        }
        if (i > 0 && addr(regions[i].start_addr) <= addr(regions[i - 1].start_addr)) {
            return 0;
        }
        if (i > 0 && addr(regions[i].start_addr) < addr(regions[i - 1].start_addr) + regions[i - 1].size) {
            return 0;  // overlapping regions would hand out the same bytes twice
        }
    }

    gui_mem_block* first = nullptr;
    gui_mem_block* last_marker = nullptr;
    uintptr_t low = 0;
    uint32_t total = 0;
    for (uint32_t i = 0; i < count; i++) {
        uint32_t skip = (GUI_MEM_ALIGNMENT - addr(regions[i].start_addr) % GUI_MEM_ALIGNMENT) % GUI_MEM_ALIGNMENT;
        if (regions[i].size < skip) {
            continue;
        }
        uint32_t size = regions[i].size - skip;
        // A block size must stay clear of the allocated bit; a larger region is used only in part.
        if (size >= GUI_MEM_ALLOC_BIT) {
            size = GUI_MEM_ALLOC_BIT - GUI_MEM_ALIGNMENT;
        }
        size -= size % GUI_MEM_ALIGNMENT;
        if (size < GUI_MEM_MIN_REGION) {
            continue;
        }
        size -= GUI_MEM_HEADER_SIZE;
        if (size > UINT32_MAX - total) {
            continue;  // the free count is 32-bit
        }

        void* base = static_cast<uint8_t*>(regions[i].start_addr) + skip;
        gui_mem_block* marker = block_at(base, size);
        marker->next = nullptr;
        marker->size = 0;
        gui_mem_block* block = block_at(base, 0);
        block->size = size;
        block->next = marker;
        MEM_POISON(block_at(block, GUI_MEM_HEADER_SIZE), size - GUI_MEM_HEADER_SIZE);
        if (last_marker == nullptr) {
            first = block;
            low = addr(base);
        } else {
            last_marker->next = block;
        }
        last_marker = marker;
        total += size;
    }
    if (last_marker == nullptr) {
        return 0;  // nothing usable: stay uninitialised so a later table can still be assigned
    }

    mem_start.next = first;
    mem_start.size = 0;
    mem_end = last_marker;
    mem_low = low;
    mem_free_bytes = total;
    mem_min_free_bytes = total;
    return 1;
}

// ---- Allocation ---------------------------------------------------------------------------------

void* gui_mem_alloc(uint32_t size) {
    if (mem_end == nullptr || size == 0 || (size & GUI_MEM_ALLOC_BIT) != 0) {
        return nullptr;
    }
    uint32_t wanted = align_up(size) + GUI_MEM_HEADER_SIZE;
    if (wanted > mem_free_bytes) {
        return nullptr;
    }

    gui_mem_block* prev = &mem_start;
    gui_mem_block* block = mem_start.next;
    while (block->size < wanted && block->next != nullptr) {
        prev = block;
        block = block->next;
    }
    if (block == mem_end || block->size < wanted) {
        return nullptr;
    }

    prev->next = block->next;
    if (block->size - wanted > GUI_MEM_SPLIT_THRESHOLD) {
        gui_mem_block* rest = block_at(block, wanted);
        MEM_UNPOISON(rest, GUI_MEM_HEADER_SIZE);
        rest->size = block->size - wanted;
        rest->next = nullptr;
        block->size = wanted;
        insert_free(rest);
    }

    mem_free_bytes -= block->size;
    if (mem_free_bytes < mem_min_free_bytes) {
        mem_min_free_bytes = mem_free_bytes;
    }
    block->size |= GUI_MEM_ALLOC_BIT;
    block->next = nullptr;
    void* payload = block_at(block, GUI_MEM_HEADER_SIZE);
#if GUI_MEM_ASAN
    // A new block holds the same bytes whatever was stored there before, so a read of memory that
    // was never written gives the same garbage in every run (and is not mistaken for zero).
    const uint32_t usable = (block->size & ~GUI_MEM_ALLOC_BIT) - GUI_MEM_HEADER_SIZE;
    MEM_UNPOISON(payload, usable);
    memset(payload, GUI_MEM_ASAN_FILL, usable);
    MEM_POISON(static_cast<uint8_t*>(payload) + size, usable - size);
#endif
    MEM_UNPOISON(payload, size);
    return payload;
}

void* gui_mem_calloc(uint32_t count, uint32_t size) {
    uint64_t bytes = static_cast<uint64_t>(count) * size;
    if (bytes > UINT32_MAX) {
        return nullptr;  // a truncated product would hand out too small a block
    }
    void* ptr = gui_mem_alloc(static_cast<uint32_t>(bytes));
    if (ptr != nullptr) {
        memset(ptr, 0, static_cast<size_t>(bytes));
    }
    return ptr;
}

void* gui_mem_realloc(void* ptr, uint32_t size) {
    if (ptr == nullptr) {
        return gui_mem_alloc(size);
    }
    gui_mem_block* old = header_of(ptr);
    uint32_t old_usable = is_allocated(old) ? (old->size & ~GUI_MEM_ALLOC_BIT) - GUI_MEM_HEADER_SIZE : 0;

    void* moved = gui_mem_alloc(size);
    if (moved == nullptr) {
        return nullptr;
    }
    MEM_UNPOISON(ptr, old_usable);  // the old slack is copied too
    memcpy(moved, ptr, size < old_usable ? size : old_usable);
    gui_mem_free(ptr);
    return moved;
}

void gui_mem_free(void* ptr) {
    gui_mem_block* block = header_of(ptr);
    if (!is_allocated(block)) {
        return;  // null, double free, or not one of ours
    }
    block->size &= ~GUI_MEM_ALLOC_BIT;
    mem_free_bytes += block->size;
    MEM_POISON(ptr, block->size - GUI_MEM_HEADER_SIZE);
    insert_free(block);
}

// ---- Statistics ---------------------------------------------------------------------------------

uint32_t gui_mem_get_free(void) { return mem_free_bytes; }

uint32_t gui_mem_get_min_free(void) { return mem_min_free_bytes; }

// ---- Ownership ----------------------------------------------------------------------------------

uint8_t gui_mem_is_allocated(const void* ptr, uint32_t size) {
    const gui_mem_block* b = header_of(const_cast<void*>(ptr));
    return is_allocated(b) && (b->size & ~GUI_MEM_ALLOC_BIT) - GUI_MEM_HEADER_SIZE >= size;
}

uint32_t gui_mem_debug_walk_free(gui_mem_walk_fn fn, void* ctx) {
    uint32_t visited = 0;
    for (const gui_mem_block* b = mem_start.next; b != nullptr; b = b->next) {
        if (b->size == 0) {
            continue;  // end marker
        }
        if (fn != nullptr) {
            fn(b, b->size, ctx);
        }
        visited++;
    }
    return visited;
}

// ---- Helpers ------------------------------------------------------------------------------------

namespace {

// The header of a pointer handed out here, or null when the pointer cannot be one: outside the
// heap's address span or misaligned. Keeps free and realloc from reading foreign memory.
gui_mem_block* header_of(void* ptr) {
    uintptr_t p = addr(ptr);
    if (mem_end == nullptr || p < mem_low + GUI_MEM_HEADER_SIZE || p > addr(mem_end) ||
        (p - mem_low) % GUI_MEM_ALIGNMENT != 0) {
        return nullptr;
    }
    return reinterpret_cast<gui_mem_block*>(static_cast<uint8_t*>(ptr) - GUI_MEM_HEADER_SIZE);
}

// True for the header of a block that is currently handed out: allocated bit set, no link, and a
// size that fits in front of the last end marker.
bool is_allocated(const gui_mem_block* b) {
    if (b == nullptr || MEM_IS_POISONED(b, GUI_MEM_HEADER_SIZE) || (b->size & GUI_MEM_ALLOC_BIT) == 0 ||
        b->next != nullptr) {
        return false;
    }
    uint32_t size = b->size & ~GUI_MEM_ALLOC_BIT;
    return size > GUI_MEM_HEADER_SIZE && size % GUI_MEM_ALIGNMENT == 0 && addr(b) + size <= addr(mem_end);
}

// Links a free block into the list at its address, merging it with the free block that ends where
// it starts and with the one that starts where it ends. The last end marker is never merged; an
// intermediate one (size 0) is, which joins the list straight on to the next region.
void insert_free(gui_mem_block* b) {
    gui_mem_block* prev = &mem_start;
    while (prev->next != nullptr && addr(prev->next) < addr(b)) {
        prev = prev->next;
    }
    if (prev != &mem_start && addr(prev) + prev->size == addr(b)) {
        prev->size += b->size;
        MEM_POISON(b, GUI_MEM_HEADER_SIZE);
        b = prev;
    }
    gui_mem_block* follower = prev->next;
    if (follower != nullptr && follower != mem_end && addr(b) + b->size == addr(follower)) {
        b->size += follower->size;
        b->next = follower->next;
        MEM_POISON(follower, GUI_MEM_HEADER_SIZE);
    } else {
        b->next = follower;
    }
    if (prev != b) {
        prev->next = b;
    }
}

}  // namespace
