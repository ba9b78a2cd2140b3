// The heap: region set-up, first fit with splitting, coalescing, statistics, realloc and the
// free-list invariants under a seeded random workload.
//
// Regions can be assigned once per process and every test case runs in its own process, so each
// test owns its static region. Figures are stated for the host: on a 64-bit host the header is
// 16 bytes and alignment 8, on a 32-bit target 8 and 4.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <random>
#include <vector>

#include "gui_mem.h"
#include "gui_mem_debug.h"

#if GUI_MEM_ASAN
#include <sanitizer/asan_interface.h>
#endif

// Some tests look at the raw bytes of a block beyond what was requested (the slack). Under
// AddressSanitizer the allocator marks those bytes unaddressable, so such a test opens them first.
static void expose(void* p, size_t n) {
#if GUI_MEM_ASAN
    // Lifting the marking leaves the bytes themselves as they are, so a test reading them
    // afterwards sees what the allocator left there.
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#else
    (void)p;
    (void)n;
#endif
}

namespace {

// The expected figures in the tests are mostly computed from H and A, so one formula serves both
// pointer widths.
constexpr uint32_t H = GUI_MEM_HEADER_SIZE;
constexpr uint32_t A = GUI_MEM_ALIGNMENT;
constexpr bool host_64 = sizeof(void*) == 8;

// The address is kept as an integer so that an end address can be computed and compared directly.
// The defaulted comparison lets a test compare two whole snapshots of the list, which shows a
// moved, resized, added or lost block alike.
struct free_block {
    uintptr_t addr;
    uint32_t size;
    bool operator==(const free_block&) const = default;
};

// Copies the free list in the order the walk visits it; expect_free_list_invariants relies on that
// to check the address order. The lambda captures nothing, so the vector reaches it through ctx.
std::vector<free_block> free_list() {
    std::vector<free_block> blocks;
    gui_mem_debug_walk_free(
        [](const void* b, uint32_t size, void* ctx) {
            static_cast<std::vector<free_block>*>(ctx)->push_back({reinterpret_cast<uintptr_t>(b), size});
        },
        &blocks);
    return blocks;
}

// Address order, no two free blocks touching, and the free count equal to their sum.
void expect_free_list_invariants() {
    // Works on a snapshot and can follow any heap operation. With an empty list the loop checks
    // nothing and the free count must be 0.
    std::vector<free_block> blocks = free_list();
    uint64_t sum = 0;
    for (size_t i = 0; i < blocks.size(); i++) {
        sum += blocks[i].size;
        EXPECT_EQ(blocks[i].size % A, 0u);
        EXPECT_EQ(blocks[i].size & GUI_MEM_ALLOC_BIT, 0u);
        if (i > 0) {
            EXPECT_LT(blocks[i - 1].addr, blocks[i].addr) << "free list out of address order at " << i;
            // A block ending where the next begins means a merge was missed. Free blocks of two
            // touching regions do not trip this, because the first region's end marker puts H
            // bytes between them.
            EXPECT_NE(blocks[i - 1].addr + blocks[i - 1].size, blocks[i].addr) << "adjacent free blocks at " << i;
        }
    }
    EXPECT_EQ(sum, gui_mem_get_free());
}

// Size of the whole block behind a pointer handed out by the heap, header included.
uint32_t block_size(const void* p) {
    // The header lies H bytes before the data, and its size field also carries the allocated bit,
    // which has to be masked off to get a length. The pointer must be one the heap handed out: for
    // any other, the bytes in front of it are no header.
    const auto* b = reinterpret_cast<const gui_mem_block*>(static_cast<const uint8_t*>(p) - H);
    return b->size & ~GUI_MEM_ALLOC_BIT;
}

// Rounds up to a whole number of alignment units and leaves exact multiples alone: with A = 8, 37
// gives 44 / 8 * 8 = 40 and 64 stays 64.
constexpr uint32_t align_up(uint32_t n) { return (n + A - 1) / A * A; }

// The heap keeps using the memory after this returns, so callers pass static arrays or a mapping.
// A failed ASSERT here leaves this helper but not the calling test, which then goes on with an
// unassigned heap.
void assign_one(void* start, uint32_t size) {
    gui_mem_region r{start, size};
    ASSERT_EQ(gui_mem_assign_regions(&r, 1), 1);
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------

TEST(mem, layout_figures_follow_the_host_pointer_width) {
    // The smallest region follows from the other figures: a block header, one alignment unit of
    // data and an end marker as large as a header, so 16 + 8 + 16 = 40 on a 64-bit host and 8 + 4
    // + 8 = 20 on a 32-bit one.
    if constexpr (host_64) {
        EXPECT_EQ(H, 16u);
        EXPECT_EQ(A, 8u);
        EXPECT_EQ(GUI_MEM_SPLIT_THRESHOLD, 32u);
        EXPECT_EQ(GUI_MEM_MIN_REGION, 40u);
    } else {
        EXPECT_EQ(H, 8u);
        EXPECT_EQ(A, 4u);
        EXPECT_EQ(GUI_MEM_SPLIT_THRESHOLD, 16u);
        EXPECT_EQ(GUI_MEM_MIN_REGION, 20u);
    }
}

TEST(mem, every_call_fails_quietly_before_regions_are_assigned) {
    int local = 0;
    EXPECT_EQ(gui_mem_alloc(16), nullptr);
    EXPECT_EQ(gui_mem_calloc(2, 8), nullptr);
    EXPECT_EQ(gui_mem_realloc(nullptr, 16), nullptr);
    // With no region assigned, an address on the stack cannot belong to the heap, and freeing it
    // must neither crash nor raise the free count checked next.
    gui_mem_free(&local);
    EXPECT_EQ(gui_mem_get_free(), 0u);
    EXPECT_EQ(gui_mem_debug_walk_free(nullptr, nullptr), 0u);
}

TEST(mem, simulator_region_of_4_MiB_is_one_free_block_of_the_region_minus_the_end_marker) {
    alignas(8) static uint8_t region[4194304];
    assign_one(region, sizeof(region));

    // The end marker takes one header from the region: 4194304 - 16 on a 64-bit host, 4194304 - 8
    // on a 32-bit one. The minimum starts at the same value because nothing has been allocated
    // yet.
    uint32_t expected = host_64 ? 4194288u : 4194296u;
    EXPECT_EQ(gui_mem_get_free(), expected);
    EXPECT_EQ(gui_mem_get_min_free(), expected);
    EXPECT_EQ(free_list(), (std::vector<free_block>{{reinterpret_cast<uintptr_t>(region), expected}}));
}

TEST(mem, regions_are_assigned_only_once) {
    alignas(8) static uint8_t first[256];
    alignas(8) static uint8_t second[256];
    assign_one(first, sizeof(first));
    gui_mem_region again{second, sizeof(second)};
    // The second table is valid in itself, so its refusal can come only from the earlier
    // assignment. The free count and the single block show that the second region was not added.
    EXPECT_EQ(gui_mem_assign_regions(&again, 1), 0);
    EXPECT_EQ(gui_mem_get_free(), sizeof(first) - H);
    EXPECT_EQ(free_list().size(), 1u);
}

TEST(mem, bad_region_tables_are_refused_without_touching_any_region) {
    alignas(8) static uint8_t pool[4096];
    // The pattern makes a stray write visible: a header or end marker laid down before the whole
    // table was checked would change some of these bytes.
    memset(pool, 0xA5, sizeof(pool));
    struct bad_table {
        const char* what;
        std::vector<gui_mem_region> regions;
    };
    // Each table also holds an entry that would be usable alone. In the second case the first
    // entry is good and the null comes later, so a heap that set up regions while still checking
    // would already have written to the pool.
    const bad_table cases[] = {
        {"null first address", {{nullptr, 256}, {pool + 1024, 256}}},
        {"null later address", {{pool, 256}, {nullptr, 256}}},
        {"equal addresses", {{pool, 256}, {pool, 256}}},
        {"descending addresses", {{pool + 1024, 256}, {pool, 256}}},
        {"overlapping regions", {{pool, 512}, {pool + 256, 512}}},
    };
    for (const bad_table& c : cases) {
        EXPECT_EQ(gui_mem_assign_regions(c.regions.data(), static_cast<uint32_t>(c.regions.size())), 0) << c.what;
        for (uint8_t byte : pool) {
            ASSERT_EQ(byte, 0xA5) << c.what;
        }
        EXPECT_EQ(gui_mem_alloc(8), nullptr) << c.what;
    }
    EXPECT_EQ(gui_mem_assign_regions(nullptr, 1), 0);

    // A refused table leaves the heap unassigned, so a good one is still accepted.
    gui_mem_region good[] = {{pool, 256}, {pool + 256, 256}};
    EXPECT_EQ(gui_mem_assign_regions(good, 2), 1);
    // The two regions touch, which is allowed, yet each gives up its own end marker: 2 * (256 -
    // 16) = 480 bytes on a 64-bit host.
    EXPECT_EQ(gui_mem_get_free(), 2 * (256 - H));
}

TEST(mem, regions_too_small_for_an_end_marker_and_a_block_are_skipped) {
    alignas(8) static uint8_t pool[4096];
    memset(pool, 0xA5, sizeof(pool));
    // On a 64-bit host the second entry has 39 bytes, which round down to 32, below the minimum of
    // 40. The third loses 7 bytes to reach an aligned address and its remaining 33 also round down
    // to 32.
    gui_mem_region table[] = {
        {pool, 11},                                // below the table minimum
        {pool + 64, GUI_MEM_MIN_REGION - 1},       // rounds down below the minimum
        {pool + 128 + 1, GUI_MEM_MIN_REGION},      // misaligned: loses A - 1 bytes, then too small
        {pool + 1024 + 3, 1000},                   // misaligned but usable
    };
    ASSERT_EQ(gui_mem_assign_regions(table, 4), 1);

    // The start moves up from offset 3 to offset A, which costs A - 3 bytes; the rest is rounded
    // down and the end marker taken off. With A = 8 that is 995, then 992, then 976.
    uint32_t usable = (1000 - (A - 3)) / A * A - H;
    EXPECT_EQ(gui_mem_get_free(), usable);
    std::vector<free_block> blocks = free_list();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].addr, reinterpret_cast<uintptr_t>(pool + 1024 + A));
    // The three skipped entries lie within the first 1024 bytes and the usable one starts beyond
    // them, so this range must still hold the pattern throughout.
    for (size_t i = 0; i < 1024; i++) {
        ASSERT_EQ(pool[i], 0xA5) << "skipped region byte " << i << " was written";
    }
}

TEST(mem, a_table_without_any_usable_region_is_refused_and_a_later_one_accepted) {
    alignas(8) static uint8_t pool[512];
    // The second entry is one alignment unit short of the minimum, the nearest aligned size that
    // must still be refused.
    gui_mem_region tiny[] = {{pool, 8}, {pool + 64, GUI_MEM_MIN_REGION - A}};
    EXPECT_EQ(gui_mem_assign_regions(tiny, 2), 0);
    EXPECT_EQ(gui_mem_assign_regions(nullptr, 0), 0);
    EXPECT_EQ(gui_mem_alloc(1), nullptr);

    gui_mem_region usable{pool, GUI_MEM_MIN_REGION};
    EXPECT_EQ(gui_mem_assign_regions(&usable, 1), 1);
    // On a 64-bit host 40 - 16 leaves 24 bytes, exactly a header and one unit of 8. The allocation
    // below therefore takes the whole block and the free count drops to 0.
    EXPECT_EQ(gui_mem_get_free(), GUI_MEM_MIN_REGION - H);
    void* p = gui_mem_alloc(A);  // the smallest region holds exactly one smallest block
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(gui_mem_get_free(), 0u);
}

TEST(mem, a_region_beyond_2_GiB_is_used_only_below_the_allocated_bit) {
    const size_t length = size_t{GUI_MEM_ALLOC_BIT} + 4096;
    // Without reserved backing, the mapping costs address space rather than memory: pages that are
    // not touched stay unbacked. A system that refuses the mapping skips the test instead of
    // failing it.
    void* big = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (big == MAP_FAILED) {
        GTEST_SKIP() << "cannot reserve 2 GiB of address space";
    }
    assign_one(big, GUI_MEM_ALLOC_BIT + 64);
    // A block's size shares its field with the allocated bit, so a larger size would read as an
    // allocated block. The region is cut to the last aligned length below that bit, and the end
    // marker comes off that.
    EXPECT_EQ(gui_mem_get_free(), GUI_MEM_ALLOC_BIT - A - H);

    void* p = gui_mem_alloc(64);
    ASSERT_NE(p, nullptr);
    gui_mem_free(p);
    EXPECT_EQ(gui_mem_get_free(), GUI_MEM_ALLOC_BIT - A - H);
    EXPECT_EQ(free_list().size(), 1u);
    // The heap still refers to this memory, so no heap call may follow in this process.
    munmap(big, length);
}

// ---- Allocation ---------------------------------------------------------------------------------

TEST(mem, zero_and_top_bit_sizes_and_requests_above_the_free_count_fail_without_change) {
    alignas(8) static uint8_t region[1024];
    assign_one(region, sizeof(region));
    const uint32_t before = gui_mem_get_free();

    // On a 64-bit host the free block has 1008 bytes. A request of 993 is below that count but
    // needs 1000 + 16, so the header and the rounding must be included in the comparison. The
    // largest value would wrap to a small number if a header were added in 32 bits.
    for (uint32_t size : {0u, 0x80000000u, 0xFFFFFFFFu, before - H + 1, before}) {
        EXPECT_EQ(gui_mem_alloc(size), nullptr) << size;
    }
    EXPECT_EQ(gui_mem_get_free(), before);
    EXPECT_EQ(gui_mem_get_min_free(), before);
    EXPECT_EQ(free_list().size(), 1u);

    void* all = gui_mem_alloc(before - H);  // exactly the one free block
    EXPECT_NE(all, nullptr);
    EXPECT_EQ(gui_mem_get_free(), 0u);
}

TEST(mem, a_request_is_split_off_unless_the_rest_would_be_two_headers_or_less) {
    alignas(8) static uint8_t region[1024];
    assign_one(region, sizeof(region));
    // On a 64-bit host the hole is 64 + 16 = 80 bytes. Without the guard, freeing a would merge it
    // with the rest of the region and there would be no hole of known size.
    const uint32_t hole = align_up(64) + H;  // a free block of this size at the start, a guard after it
    void* a = gui_mem_alloc(64);
    void* guard = gui_mem_alloc(8);
    ASSERT_NE(guard, nullptr);
    gui_mem_free(a);

    struct split_case {
        uint32_t request;
        uint32_t consumed;
    };
    // For the 80-byte hole, a request of 24 takes 40 and leaves 40, which is above 32 and is split
    // off. A request of 32 takes 48 and would leave exactly 32, so the block is handed out whole
    // and the caller's block is 80 bytes.
    const split_case cases[] = {
        {1, A + H},                                                         // 24 bytes on a 64-bit host
        {hole - H - GUI_MEM_SPLIT_THRESHOLD - A, hole - GUI_MEM_SPLIT_THRESHOLD - A},  // rest one unit above the threshold
        {hole - H - GUI_MEM_SPLIT_THRESHOLD, hole},                         // rest exactly at the threshold: whole block
        {hole - H, hole},
    };
    for (const split_case& c : cases) {
        const uint32_t before = gui_mem_get_free();
        void* p = gui_mem_alloc(c.request);
        ASSERT_EQ(p, a) << c.request;  // first fit takes the hole
        EXPECT_EQ(block_size(p), c.consumed) << c.request;
        EXPECT_EQ(before - gui_mem_get_free(), c.consumed) << c.request;
        expect_free_list_invariants();
        // Merges the block with any split-off rest, which restores the full hole for the next
        // case.
        gui_mem_free(p);
        EXPECT_EQ(gui_mem_get_free(), before);
    }
    if constexpr (host_64) {
        EXPECT_EQ(cases[0].consumed, 24u);
    }
}

TEST(mem, first_fit_takes_the_lowest_block_large_enough) {
    alignas(8) static uint8_t region[2048];
    assign_one(region, sizeof(region));
    // The 8-byte blocks g1 and g2 stay allocated so that the two holes cannot merge with each
    // other or with the free rest. On a 64-bit host the holes are 32 and 144 bytes.
    void* small_hole = gui_mem_alloc(16);
    void* g1 = gui_mem_alloc(8);
    void* big_hole = gui_mem_alloc(128);
    void* g2 = gui_mem_alloc(8);
    ASSERT_NE(g1, nullptr);
    ASSERT_NE(g2, nullptr);
    gui_mem_free(small_hole);
    gui_mem_free(big_hole);

    EXPECT_EQ(gui_mem_alloc(100), big_hole);  // skips the hole that is too small
    // Needs 16 + 16 = 32 bytes, an exact fit for the lower hole, although the rest of the region
    // would serve too.
    EXPECT_EQ(gui_mem_alloc(16), small_hole);
}

TEST(mem, freeing_neighbours_in_any_order_coalesces_them) {
    alignas(8) static uint8_t region[2048];
    assign_one(region, sizeof(region));
    const uint32_t initial = gui_mem_get_free();

    // The six orders cover the possible merges: with no free neighbour, with the one before, with
    // the one after, and with both at once, as when block 1 is freed last.
    const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1}, {2, 0, 1}, {1, 2, 0}};
    for (const auto& order : orders) {
        // A braced list is evaluated from left to right, so the blocks lie in index order, one
        // after the other, in the freshly merged heap.
        void* blocks[3] = {gui_mem_alloc(40), gui_mem_alloc(72), gui_mem_alloc(24)};
        void* guard = gui_mem_alloc(8);
        const uint32_t with_all = gui_mem_get_free();
        uint32_t freed = 0;
        for (int i : order) {
            // The size is read before the free, because a merge can absorb the block into its
            // neighbour and its header then no longer counts.
            freed += block_size(blocks[i]);
            gui_mem_free(blocks[i]);
            expect_free_list_invariants();
        }
        EXPECT_EQ(gui_mem_get_free(), with_all + freed);
        std::vector<free_block> list = free_list();
        ASSERT_EQ(list.size(), 2u);  // the three merged in front of the guard, the rest behind it
        // The merged block must reach right up to the guard's header, which leaves no gap where
        // the three blocks were.
        EXPECT_EQ(list[0].addr + list[0].size, reinterpret_cast<uintptr_t>(guard) - H);
        // Joins the free memory on both sides of the guard, so the next order starts from one
        // block again.
        gui_mem_free(guard);
        EXPECT_EQ(gui_mem_get_free(), initial);
        EXPECT_EQ(free_list().size(), 1u);
    }
}

TEST(mem, double_frees_and_foreign_pointers_leave_the_heap_unchanged) {
    alignas(8) static uint8_t region[1024];
    assign_one(region, sizeof(region));
    auto* a = static_cast<uint8_t*>(gui_mem_calloc(1, 64));
    void* b = gui_mem_alloc(32);
    ASSERT_NE(b, nullptr);
    gui_mem_free(a);
    const std::vector<free_block> list = free_list();
    const uint32_t free_count = gui_mem_get_free();

    int on_stack = 0;
    auto* inside_b = static_cast<uint8_t*>(b) + A;
    // Taken for a block, inside_b would have its header at b + A - H, which is 8 bytes before b's
    // data on a 64-bit host and runs on into that data. Zeroing b gives the part inside the data a
    // known value.
    memset(b, 0, 32);
    // The pointers are a block already freed, an address outside the heap, an aligned one inside a
    // live block, a misaligned one, the region's start, whose header would lie before the region,
    // and the region's end, whose header would be the end marker.
    for (void* p : {static_cast<void*>(a), static_cast<void*>(&on_stack), static_cast<void*>(inside_b),
                    static_cast<void*>(a + 1), static_cast<void*>(region), static_cast<void*>(region + sizeof(region))}) {
        gui_mem_free(p);
        EXPECT_EQ(free_list(), list);
        EXPECT_EQ(gui_mem_get_free(), free_count);
    }
    gui_mem_free(nullptr);
    EXPECT_EQ(free_list(), list);
}

TEST(mem, min_free_records_the_lowest_free_count) {
    alignas(8) static uint8_t region[1024];
    assign_one(region, sizeof(region));
    const uint32_t initial = gui_mem_get_free();
    void* a = gui_mem_alloc(200);
    void* b = gui_mem_alloc(100);
    // On a 64-bit host 1008 - 216 - 120 = 672 bytes are left here. Later, with a freed and c
    // allocated, 856 are free, so the low mark must stay at 672 and must not follow the current
    // count back up.
    const uint32_t lowest = gui_mem_get_free();
    gui_mem_free(a);
    void* c = gui_mem_alloc(16);
    gui_mem_free(b);
    gui_mem_free(c);
    EXPECT_EQ(gui_mem_get_free(), initial);
    EXPECT_EQ(gui_mem_get_min_free(), lowest);
    EXPECT_EQ(lowest, initial - (align_up(200) + H) - (align_up(100) + H));
}

// ---- Zeroed allocation and reallocation ----------------------------------------------------------

TEST(mem, calloc_zeroes_reused_memory_and_fails_when_the_product_does_not_fit_32_bits) {
    alignas(8) static uint8_t region[1024];
    assign_one(region, sizeof(region));
    auto* dirty = static_cast<uint8_t*>(gui_mem_alloc(100));
    memset(dirty, 0xFF, 100);
    gui_mem_free(dirty);

    auto* p = static_cast<uint8_t*>(gui_mem_calloc(25, 4));
    // The zeroes prove something only if calloc got the dirty block back, so the address is
    // checked first.
    ASSERT_EQ(p, dirty);
    for (int i = 0; i < 100; i++) {
        ASSERT_EQ(p[i], 0) << i;
    }
    gui_mem_free(p);

    const uint32_t before = gui_mem_get_free();
    // Products beyond 32 bits must fail even where the truncated value would fit the heap.
    EXPECT_EQ(gui_mem_calloc(0x40000001, 4), nullptr);  // wraps to 4
    EXPECT_EQ(gui_mem_calloc(4, 0x40000001), nullptr);
    EXPECT_EQ(gui_mem_calloc(0x10000, 0x10000), nullptr);  // wraps to 0
    // A zero count fails in the same way as an allocation of zero bytes.
    EXPECT_EQ(gui_mem_calloc(0, 16), nullptr);
    EXPECT_EQ(gui_mem_get_free(), before);
}

class mem_realloc : public testing::Test {
protected:
    // Lays out [old block][sentinel-filled free memory ...] so the moved block lands in memory
    // whose bytes show exactly how much was copied.
    void SetUp() override {
        alignas(8) static uint8_t region[2048];
        assign_one(region, sizeof(region));
        old_ptr = static_cast<uint8_t*>(gui_mem_alloc(old_request));
        // This block directly follows the old one and, once freed, merges with the rest behind it.
        // A new block too large for no hole but this one starts at the same address, so its data
        // falls on sentinel bytes.
        auto* rest = static_cast<uint8_t*>(gui_mem_alloc(1024));
        memset(rest, sentinel, 1024);
        gui_mem_free(rest);
        old_usable = block_size(old_ptr) - H;
        expose(old_ptr, old_usable);
        // The slack is filled as well, to show whether a move copies it. The values run from 1 to
        // 40, so they differ from one another and from the sentinel.
        for (uint32_t i = 0; i < old_usable; i++) {
            old_ptr[i] = static_cast<uint8_t>(i + 1);
        }
    }
    // Not a multiple of the alignment, so the block has slack: 37 is rounded up to 40, which
    // leaves 3 bytes beyond the request.
    static constexpr uint32_t old_request = 37;
    static constexpr uint8_t sentinel = 0xEE;
    // What a moved block holds beyond the copy: the free memory's old bytes, or under
    // AddressSanitizer the fill of every new block.
    static constexpr uint8_t untouched = GUI_MEM_ASAN ? GUI_MEM_ASAN_FILL : sentinel;
    uint8_t* old_ptr = nullptr;
    uint32_t old_usable = 0;
};

TEST_F(mem_realloc, growing_moves_and_copies_the_old_usable_size_including_slack) {
    ASSERT_EQ(old_usable, align_up(old_request));
    const uint32_t before = gui_mem_get_free();
    const uint32_t old_block = block_size(old_ptr);
    auto* p = static_cast<uint8_t*>(gui_mem_realloc(old_ptr, 200));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, old_ptr);
    for (uint32_t i = 0; i < 200; i++) {
        // Bytes 0 to 39 must have moved, the three slack bytes included, and from 40 on the new
        // block must be untouched. This catches both a copy of the 37 requested bytes and one that
        // reads past the old block.
        ASSERT_EQ(p[i], i < old_usable ? static_cast<uint8_t>(i + 1) : untouched) << i;
    }
    // The new block comes off the free count and the old one goes back to it: on a 64-bit host 216
    // bytes are taken and 56 returned.
    EXPECT_EQ(gui_mem_get_free(), before - block_size(p) + old_block);
    expect_free_list_invariants();
}

TEST_F(mem_realloc, shrinking_moves_and_copies_only_the_new_size) {
    auto* p = static_cast<uint8_t*>(gui_mem_realloc(old_ptr, 10));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, old_ptr);
    // A request of 10 gives 16 usable bytes. Checking the 6 behind the request shows that the copy
    // stops at the requested size and not at the rounded one.
    const uint32_t usable = block_size(p) - H;
    expose(p, usable);
    for (uint32_t i = 0; i < usable; i++) {
        ASSERT_EQ(p[i], i < 10 ? static_cast<uint8_t>(i + 1) : untouched) << i;
    }
    expect_free_list_invariants();
}

TEST_F(mem_realloc, a_failed_or_zero_size_request_keeps_the_old_block_intact) {
    const std::vector<free_block> list = free_list();
    const uint32_t before = gui_mem_get_free();
    // Asking for the whole free count fails because the header no longer fits. A size of zero does
    // not free the block either, so the caller still owns it after each of these calls.
    for (uint32_t size : {0u, before, 0x80000000u}) {
        EXPECT_EQ(gui_mem_realloc(old_ptr, size), nullptr) << size;
        EXPECT_EQ(free_list(), list);
        EXPECT_EQ(gui_mem_get_free(), before);
    }
    for (uint32_t i = 0; i < old_usable; i++) {
        ASSERT_EQ(old_ptr[i], static_cast<uint8_t>(i + 1)) << i;
    }
    gui_mem_free(old_ptr);  // still allocated, so this frees it
    // The gain is the full old block, 40 + 16 = 56 bytes on a 64-bit host; a block already
    // released by one of the failed calls would add nothing.
    EXPECT_EQ(gui_mem_get_free(), before + old_usable + H);
}

TEST_F(mem_realloc, a_null_pointer_allocates) {
    void* p = gui_mem_realloc(nullptr, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(block_size(p), align_up(16) + H);
}

// ---- Several regions ------------------------------------------------------------------------------

class mem_two_regions : public testing::Test {
protected:
    // Two regions cut from one array so their order is known; `gap` bytes lie between them.
    void assign(uint32_t gap) {
        alignas(8) static uint8_t pool[4096];
        r1 = pool;
        r2 = pool + size1 + gap;
        gui_mem_region table[] = {{r1, size1}, {r2, size2}};
        ASSERT_EQ(gui_mem_assign_regions(table, 2), 1);
    }
    bool in_region(const void* p, const uint8_t* r, uint32_t size) {
        auto* b = static_cast<const uint8_t*>(p);
        // The data must start behind the region's first header and its usable end must not reach
        // into the end marker, so both bounds are drawn in by H.
        return b >= r + H && b + block_size(p) - H <= r + size - H;
    }
    static constexpr uint32_t size1 = 512;
    static constexpr uint32_t size2 = 1024;
    uint8_t* r1 = nullptr;
    uint8_t* r2 = nullptr;
};

TEST_F(mem_two_regions, allocations_fill_the_first_region_then_the_next_and_never_span_the_end_marker) {
    assign(0);  // touching regions: the end marker between them still separates the blocks
    EXPECT_EQ(gui_mem_get_free(), (size1 - H) + (size2 - H));

    // On a 64-bit host 1504 bytes are free in total, but this request needs 1024 and the largest
    // block has 1008. It would succeed only if a block could run across a region's end.
    EXPECT_EQ(gui_mem_alloc(size2 - H), nullptr);  // more than any one block, though not than the total
    // One header goes to the block and one to the end marker: 512 - 32 = 480 bytes of data use up
    // the first region and push the next allocation into the second.
    void* fills_first = gui_mem_alloc(size1 - 2 * H);
    ASSERT_NE(fills_first, nullptr);
    EXPECT_TRUE(in_region(fills_first, r1, size1));
    void* next = gui_mem_alloc(8);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(in_region(next, r2, size2));
    expect_free_list_invariants();

    gui_mem_free(fills_first);
    gui_mem_free(next);
    EXPECT_EQ(gui_mem_get_free(), (size1 - H) + (size2 - H));
    std::vector<free_block> list = free_list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (free_block{reinterpret_cast<uintptr_t>(r1), size1 - H}));
    EXPECT_EQ(list[1], (free_block{reinterpret_cast<uintptr_t>(r2), size2 - H}));
}

TEST_F(mem_two_regions, a_request_too_large_for_the_first_region_is_served_from_the_second) {
    assign(256);
    // Needs 512 + 16 = 528 bytes on a 64-bit host, while the first region has one block of 496, so
    // the search must go on past it.
    void* big = gui_mem_alloc(size1);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(in_region(big, r2, size2));
    void* small = gui_mem_alloc(8);
    EXPECT_TRUE(in_region(small, r1, size1));
    gui_mem_free(big);
    gui_mem_free(small);
    EXPECT_EQ(gui_mem_get_free(), (size1 - H) + (size2 - H));
    EXPECT_EQ(free_list().size(), 2u);
}

// ---- Random workload --------------------------------------------------------------------------------

TEST(mem, seeded_random_workload_keeps_the_free_list_sound_and_the_data_intact) {
    alignas(8) static uint8_t pool[96 * 1024];
    // The second region starts 40 bytes after the first ends, and the third starts misaligned and
    // ends exactly with the pool.
    gui_mem_region table[] = {{pool, 32 * 1024}, {pool + 32 * 1024 + 40, 48 * 1024}, {pool + 81 * 1024 + 3, 15 * 1024 - 3}};
    ASSERT_EQ(gui_mem_assign_regions(table, 3), 1);
    const uint32_t initial = gui_mem_get_free();

    struct live_block {
        uint8_t* ptr;
        uint32_t size;
        uint8_t fill;
    };
    std::vector<live_block> live;
    // The generator's sequence is fixed by the C++ standard, so with this seed a failure at a
    // given step can be repeated.
    std::mt19937 rng(20240611);
    auto check_content = [](const live_block& b) {
        for (uint32_t i = 0; i < b.size; i++) {
            if (b.ptr[i] != b.fill) {
                return false;
            }
        }
        return true;
    };
    auto random_size = [&rng]() -> uint32_t {
        uint32_t kind = rng() % 16;
        if (kind == 0) {
            return 1 + rng() % 12000;  // occasionally large, sometimes beyond what is left
        }
        return 1 + rng() % 300;
    };

    for (int step = 0; step < 6000; step++) {
        // Of ten values, 0 to 4 allocate, with 4 using calloc, 5 to 7 free and 8 and 9 reallocate.
        // With nothing live, any value allocates, since the other branches take a remainder by
        // live.size().
        const uint32_t op = rng() % 10;
        if (op < 5 || live.empty()) {
            uint32_t size = random_size();
            const uint32_t before = gui_mem_get_free();
            auto* p = static_cast<uint8_t*>(op == 4 ? gui_mem_calloc(1, size) : gui_mem_alloc(size));
            if (p != nullptr) {
                ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % A, 0u);
                ASSERT_GE(block_size(p), align_up(size) + H);
                // A block may exceed its need by the rest that was too small to split off, at most
                // the threshold. On a 64-bit host a request of 13 gives between 32 and 64 bytes.
                ASSERT_LE(block_size(p), align_up(size) + H + GUI_MEM_SPLIT_THRESHOLD);
                ASSERT_EQ(before - gui_mem_get_free(), block_size(p));
                if (op == 4) {
                    for (uint32_t k = 0; k < size; k++) {
                        ASSERT_EQ(p[k], 0) << "calloc left a byte set at step " << step;
                    }
                }
                uint8_t fill = static_cast<uint8_t>(rng());
                // Fills the requested bytes and leaves the slack alone, which AddressSanitizer
                // would report.
                memset(p, fill, size);
                live.push_back({p, size, fill});
            } else {
                ASSERT_EQ(gui_mem_get_free(), before) << "a failed allocation changed the heap";
            }
        } else if (op < 8) {
            size_t i = rng() % live.size();
            ASSERT_TRUE(check_content(live[i])) << "block overwritten at step " << step;
            gui_mem_free(live[i].ptr);
            // The last entry takes the freed one's place, which avoids shifting the others; the
            // order of live does not matter.
            live[i] = live.back();
            live.pop_back();
        } else {
            size_t i = rng() % live.size();
            ASSERT_TRUE(check_content(live[i])) << "block overwritten at step " << step;
            uint32_t size = random_size();
            auto* p = static_cast<uint8_t*>(gui_mem_realloc(live[i].ptr, size));
            if (p != nullptr) {
                uint32_t kept = size < live[i].size ? size : live[i].size;
                for (uint32_t k = 0; k < kept; k++) {
                    ASSERT_EQ(p[k], live[i].fill) << "realloc lost data at step " << step;
                }
                // Bytes beyond the kept part have no defined content after a growth, so the block
                // is filled again to its new size for the later content checks.
                memset(p, live[i].fill, size);
                live[i].ptr = p;
                live[i].size = size;
            } else {
                ASSERT_TRUE(check_content(live[i])) << "failed realloc changed the old block";
            }
        }

        uint64_t allocated = 0;
        for (const live_block& b : live) {
            allocated += block_size(b.ptr);
        }
        // Live blocks and free memory must add up to the initial count, which shows a lost or
        // doubly counted block at the step that caused it.
        ASSERT_EQ(allocated + gui_mem_get_free(), initial) << "step " << step;
        expect_free_list_invariants();
        // The EXPECT checks in the helper record a failure without stopping, so the loop ends here
        // at the first broken step instead of repeating the report.
        if (testing::Test::HasFailure()) {
            FAIL() << "invariant broken at step " << step;
        }
    }

    for (const live_block& b : live) {
        ASSERT_TRUE(check_content(b));
        gui_mem_free(b.ptr);
    }
    EXPECT_EQ(gui_mem_get_free(), initial);
    EXPECT_EQ(free_list().size(), 3u);  // one block per region
    EXPECT_LT(gui_mem_get_min_free(), initial);
}

// ---- Sanitizer view of the heap ---------------------------------------------------------------

#if GUI_MEM_ASAN
// Freed blocks and the slack behind a request are unaddressable, so a dangling widget pointer or
// an overrun inside the library heap is reported just like one on the system heap.
TEST(mem_sanitizer, touching_a_freed_block_or_the_slack_behind_a_request_is_reported) {
    alignas(8) static uint8_t region[1024];
    gui_mem_region table[] = {{region, sizeof(region)}};
    ASSERT_EQ(gui_mem_assign_regions(table, 1), 1);
    // The volatile access keeps the compiler from dropping the stores below, whose results are not
    // used. A request of 13 is rounded up to 16, so p[13] lies in the slack, inside the block
    // itself.
    auto* p = static_cast<volatile uint8_t*>(gui_mem_alloc(13));
    ASSERT_NE(p, nullptr);
    p[12] = 1;  // the last requested byte is fine
    // The statement runs in a child process that is expected to die, so the test goes on with its
    // own heap intact.
    EXPECT_DEATH(p[13] = 1, "AddressSanitizer");
    gui_mem_free(const_cast<uint8_t*>(p));
    EXPECT_DEATH(p[0] = 1, "AddressSanitizer");
}
#endif
