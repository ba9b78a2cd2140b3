// The allocator under arbitrary sequences of alloc, calloc, realloc, free (of live, freed,
// misaligned and foreign pointers) and ownership questions, checked against a model of the live
// blocks after every step: blocks are aligned, inside a region and disjoint; first fit picks the
// first free block that is large enough and fails only when none is; contents survive realloc;
// the free list stays address-ordered, coalesced and adds up to the free count; under
// AddressSanitizer free payloads and the slack behind a request are unaddressable. Every input
// ends by freeing what it still holds, after which the heap must be whole again.
#include <map>
#include <vector>

#include "fuzz_input.h"
#include "gui_mem.h"
#include "gui_mem_debug.h"

#if GUI_MEM_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Three regions with gaps between them, the middle one misaligned, small enough to run out.
alignas(16) uint8_t arena[4096 + 64 + 1003 + 64 + 12288];
const gui_mem_region regions[] = {
    {arena, 4096},
    {arena + 4096 + 64 + 3, 1000},
    {arena + 4096 + 64 + 1003 + 64, 12288},
};
uint32_t initial_free;

struct live_block {
    uint32_t size;  // requested bytes
    uint32_t span;  // the whole block, header included, as its header says
    uint8_t fill;   // every requested byte holds this
};
std::map<uintptr_t, live_block> live;  // by address
std::vector<uintptr_t> stale;          // pointers freed since, for double frees

uintptr_t addr(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}
uint32_t align_up(uint32_t n) {
    return (n + GUI_MEM_ALIGNMENT - 1) & ~(GUI_MEM_ALIGNMENT - 1);
}
uint32_t block_size(uint32_t request) {
    return align_up(request) + GUI_MEM_HEADER_SIZE;
}
uint32_t header_span(uintptr_t p) {
    return reinterpret_cast<const gui_mem_block*>(p - GUI_MEM_HEADER_SIZE)->size & ~GUI_MEM_ALLOC_BIT;
}

bool in_region(uintptr_t p, uint32_t n) {
    for (const gui_mem_region& r : regions)
        if (p >= addr(r.start_addr) && p + n <= addr(r.start_addr) + r.size) return true;
    return false;
}

// Whether any live block (header included) shares a byte with [p, p + n).
bool overlaps_live(uintptr_t p, uint32_t n) {
    for (const auto& [at, b] : live)
        if (p < at - GUI_MEM_HEADER_SIZE + b.span && at - GUI_MEM_HEADER_SIZE < p + n) return true;
    return false;
}

bool addressable(const void* p, uint32_t n) {
#if GUI_MEM_ASAN
    return n == 0 || __asan_region_is_poisoned(const_cast<void*>(p), n) == nullptr;
#else
    (void)p, (void)n;
    return true;
#endif
}
// The shadow memory describes 8-byte granules whose addressable bytes come first, so a granule
// whose first byte is poisoned is poisoned whole: one look per granule is enough.
bool all_poisoned(const void* p, uint32_t n) {
#if GUI_MEM_ASAN
    const uintptr_t start = addr(p), end = start + n;
    for (uintptr_t b = start; b < end; b = (b | 7u) + 1)
        if (!__asan_address_is_poisoned(reinterpret_cast<const void*>(b))) return false;
#else
    (void)p, (void)n;
#endif
    return true;
}

struct free_block {
    uintptr_t at;
    uint32_t size;
};
std::vector<free_block> free_list() {
    std::vector<free_block> v;
    gui_mem_debug_walk_free(
        [](const void* b, uint32_t size, void* ctx) {
            static_cast<std::vector<free_block>*>(ctx)->push_back({addr(b), size});
        },
        &v);
    return v;
}

// Where first fit must put a request, or 0 when no free block is large enough.
uintptr_t first_fit(uint32_t request) {
    if (request == 0 || (request & GUI_MEM_ALLOC_BIT) != 0) return 0;
    for (const free_block& f : free_list())
        if (f.size >= block_size(request)) return f.at + GUI_MEM_HEADER_SIZE;
    return 0;
}

void check_fill(uintptr_t p, const live_block& b, uint32_t n) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(p);
    for (uint32_t i = 0; i < n && i < b.size; i++)
        FUZZ_CHECK(bytes[i] == b.fill, "block %p byte %u changed", reinterpret_cast<void*>(p), i);
}

// A new block from alloc, calloc or realloc.
void check_new_block(void* p, uint32_t request, uintptr_t expected) {
    FUZZ_CHECK(addr(p) == expected, "first fit chose %p, expected %p", p, reinterpret_cast<void*>(expected));
    FUZZ_CHECK(addr(p) % GUI_MEM_ALIGNMENT == 0, "misaligned block %p", p);
    FUZZ_CHECK(in_region(addr(p) - GUI_MEM_HEADER_SIZE, block_size(request)), "block %p outside the regions", p);
    FUZZ_CHECK(!overlaps_live(addr(p) - GUI_MEM_HEADER_SIZE, header_span(addr(p))), "block %p overlaps a live one", p);
    FUZZ_CHECK(gui_mem_is_allocated(p, request), "new block %p not reported as allocated", p);
    FUZZ_CHECK(addressable(p, request), "requested bytes of %p are poisoned", p);
    FUZZ_CHECK(all_poisoned(static_cast<uint8_t*>(p) + request, align_up(request) - request),
               "slack behind %p is addressable", p);
}

void check_heap() {
    uint64_t sum = 0;
    uintptr_t last_end = 0;
    for (const free_block& f : free_list()) {
        FUZZ_CHECK(f.at >= last_end, "free list out of order or overlapping at %p", reinterpret_cast<void*>(f.at));
        FUZZ_CHECK(f.at != last_end, "free blocks at %p not merged", reinterpret_cast<void*>(f.at));
        FUZZ_CHECK(f.size > GUI_MEM_HEADER_SIZE && f.size % GUI_MEM_ALIGNMENT == 0, "free block size %u", f.size);
        FUZZ_CHECK(in_region(f.at, f.size), "free block %p outside the regions", reinterpret_cast<void*>(f.at));
        FUZZ_CHECK(!overlaps_live(f.at, f.size), "free block %p overlaps a live block", reinterpret_cast<void*>(f.at));
        FUZZ_CHECK(all_poisoned(reinterpret_cast<uint8_t*>(f.at) + GUI_MEM_HEADER_SIZE, f.size - GUI_MEM_HEADER_SIZE),
                   "payload of free block %p is addressable", reinterpret_cast<void*>(f.at));
        sum += f.size;
        last_end = f.at + f.size;
    }
    FUZZ_CHECK(sum == gui_mem_get_free(), "free list holds %llu bytes, free count %u",
               static_cast<unsigned long long>(sum), gui_mem_get_free());
    FUZZ_CHECK(gui_mem_get_min_free() <= gui_mem_get_free(), "minimum above the free count");
}

uint32_t pick_size(fuzz_bytes& in) {
    switch (in.pick(8)) {
        case 0:
            return 0;
        case 1:
            return in.u32();  // huge, allocated bit included
        case 2:
            return in.u16() % 16384;
        case 3:
            return GUI_MEM_ALLOC_BIT | in.u8();
        default:
            return in.u8() + 1u;
    }
}

// A live block chosen by the input, or 0 when none is held.
uintptr_t pick_live(fuzz_bytes& in) {
    if (live.empty()) return 0;
    auto it = live.begin();
    std::advance(it, in.u8() % live.size());
    return it->first;
}

void do_free(uintptr_t p) {
    const live_block b = live.at(p);
    const uint32_t before = gui_mem_get_free();
    gui_mem_free(reinterpret_cast<void*>(p));
    live.erase(p);
    FUZZ_CHECK(gui_mem_get_free() >= before + block_size(b.size), "free gave back too little");
    FUZZ_CHECK(!gui_mem_is_allocated(reinterpret_cast<void*>(p), 0), "freed block still allocated");
    stale.push_back(p);
}

// A pointer the allocator must ignore: freed and not handed out again, into the middle of a live
// block, misaligned, outside the regions. Payloads here are one byte repeated, which can never
// look like the header of an allocated block (a null link, a size with the allocated bit).
void free_foreign(fuzz_bytes& in) {
    uintptr_t p = 0;
    switch (in.pick(5)) {
        case 0:
            if (!stale.empty()) p = stale[in.u8() % stale.size()];
            break;
        case 1:
            if (uintptr_t l = pick_live(in)) p = l + 1 + in.pick(GUI_MEM_ALIGNMENT - 1);
            break;
        case 2:
            if (uintptr_t l = pick_live(in)) p = l + GUI_MEM_ALIGNMENT * (1 + in.pick(8));
            break;
        case 3:
            p = addr(arena) + sizeof arena + GUI_MEM_HEADER_SIZE * (1 + in.pick(4));
            break;
        default:
            p = addr(&initial_free);
            break;
    }
    if (p == 0 || live.count(p) != 0) return;
    const uint32_t before = gui_mem_get_free();
    FUZZ_CHECK(!gui_mem_is_allocated(reinterpret_cast<void*>(p), 0), "foreign %p reported as allocated",
               reinterpret_cast<void*>(p));
    gui_mem_free(reinterpret_cast<void*>(p));
    FUZZ_CHECK(gui_mem_get_free() == before, "free of foreign %p changed the heap", reinterpret_cast<void*>(p));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (gui_mem_assign_regions(regions, 3) != 1) abort();
    initial_free = gui_mem_get_free();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_bytes in(data, size);
    live.clear();
    stale.clear();
    for (int step = 0; step < 400 && !in.empty(); step++) {
        switch (in.pick(7)) {
            case 0:
            case 1: {
                const uint32_t request = pick_size(in);
                const uintptr_t expected = first_fit(request);
                const uint32_t before = gui_mem_get_free();
                void* p = gui_mem_alloc(request);
                if (expected == 0) {
                    FUZZ_CHECK(p == nullptr, "alloc(%u) served with no block large enough", request);
                    FUZZ_CHECK(gui_mem_get_free() == before, "a failed alloc changed the free count");
                    break;
                }
                FUZZ_CHECK(p != nullptr, "alloc(%u) failed though a block was large enough", request);
                check_new_block(p, request, expected);
                FUZZ_CHECK(before - gui_mem_get_free() >= block_size(request) &&
                               before - gui_mem_get_free() <= block_size(request) + GUI_MEM_SPLIT_THRESHOLD,
                           "alloc(%u) took %u bytes", request, before - gui_mem_get_free());
                const uint8_t fill = in.u8();
                memset(p, fill, request);
                live[addr(p)] = {request, header_span(addr(p)), fill};
                break;
            }
            case 2: {
                const uint32_t count = in.pick(4) == 0 ? in.u32() : in.u8();
                const uint32_t each = in.pick(4) == 0 ? in.u32() : in.u8();
                const uint64_t bytes = static_cast<uint64_t>(count) * each;
                const uintptr_t expected = bytes > UINT32_MAX ? 0 : first_fit(static_cast<uint32_t>(bytes));
                void* p = gui_mem_calloc(count, each);
                FUZZ_CHECK((p != nullptr) == (expected != 0), "calloc(%u, %u) gave %p", count, each, p);
                if (p == nullptr) break;
                check_new_block(p, static_cast<uint32_t>(bytes), expected);
                for (uint64_t i = 0; i < bytes; i++)
                    FUZZ_CHECK(static_cast<uint8_t*>(p)[i] == 0, "calloc byte %llu not zero",
                               static_cast<unsigned long long>(i));
                live[addr(p)] = {static_cast<uint32_t>(bytes), header_span(addr(p)), 0};
                break;
            }
            case 3: {
                const uintptr_t old = pick_live(in);
                const uint32_t request = pick_size(in);
                if (old == 0) break;
                const live_block b = live.at(old);
                const uintptr_t expected = first_fit(request);  // the old block is still held meanwhile
                void* p = gui_mem_realloc(reinterpret_cast<void*>(old), request);
                if (expected == 0) {
                    FUZZ_CHECK(p == nullptr, "realloc(%u) served with no block large enough", request);
                    FUZZ_CHECK(gui_mem_is_allocated(reinterpret_cast<void*>(old), b.size),
                               "failed realloc lost the block");
                    check_fill(old, b, b.size);
                    break;
                }
                FUZZ_CHECK(p != nullptr, "realloc(%u) failed though a block was large enough", request);
                live.erase(old);
                stale.push_back(old);
                check_new_block(p, request, expected);
                check_fill(addr(p), b, request < b.size ? request : b.size);
                FUZZ_CHECK(!gui_mem_is_allocated(reinterpret_cast<void*>(old), 0), "realloc kept the old block");
                memset(p, b.fill, request);
                live[addr(p)] = {request, header_span(addr(p)), b.fill};
                break;
            }
            case 4:
            case 5:
                if (uintptr_t p = pick_live(in)) {
                    check_fill(p, live.at(p), UINT32_MAX);
                    do_free(p);
                }
                break;
            default:
                free_foreign(in);
                break;
        }
        check_heap();
    }
    while (!live.empty()) do_free(live.begin()->first);
    check_heap();
    FUZZ_CHECK(gui_mem_get_free() == initial_free, "heap at %u after freeing everything, %u at the start",
               gui_mem_get_free(), initial_free);
    FUZZ_CHECK(free_list().size() == 3, "heap not whole again: %zu free blocks", free_list().size());
    return 0;
}
