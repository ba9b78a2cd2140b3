// Generic intrusive lists and pointer lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui_core.h"
#include "gui_linkedlist.h"
#include "gui_mem.h"
#include "gui_mem_debug.h"

namespace {

struct item {
    // The link is the first member, so an entry's address is also its item's address.
    // remove_and_free is handed only &a->list and must still return the whole heap block.
    gui_list_entry list;
    int id;
};

// A list of items 0..count-1; ids() reads it forwards and checks every back link on the way.
class list_fixture : public testing::Test {
protected:
    void fill(int count) {
        for (int i = 0; i < count; i++) {
            items[i].id = i;
            gui_list_add(&root, &items[i].list);
        }
    }
    // The trailing prev holds the entry visited before the current one, so the first entry must
    // have a null back link. The checks are non-fatal and the order is returned even when a link
    // is wrong.
    std::vector<int> ids() {
        std::vector<int> out;
        gui_list_entry* prev = nullptr;
        for (item* it : gui_list_items<item>(&root)) {
            EXPECT_EQ(it->list.prev, prev) << "broken back link before " << it->id;
            prev = &it->list;
            out.push_back(it->id);
        }
        // After the walk prev is the last entry reached, or null when the list is empty, so this
        // one check covers both cases.
        EXPECT_EQ(root.last, prev);
        EXPECT_EQ(root.first == nullptr, root.last == nullptr);
        return out;
    }
    gui_list_root root{};
    item items[6]{};
};

// The region is static because the heap keeps using it after this helper returns. A failed ASSERT
// here leaves only the helper, and the calling test goes on.
void assign_heap(uint32_t size) {
    alignas(8) static uint8_t region[4096];
    ASSERT_LE(size, sizeof(region));
    gui_mem_region r{region, size};
    ASSERT_EQ(gui_mem_assign_regions(&r, 1), 1);
}

std::string capture_stdout_of(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// The parameter-check message of this module, with any line number.
bool is_param_check_message(const std::string& out) {
    const std::string head = "Assert param failed in file src/gui/gui_linkedlist and line ";
    // The length test comes first: it guarantees at least one character between the head and the
    // line end, and it keeps size() - 2 from wrapping on short output.
    if (out.size() <= head.size() + 2 || out.compare(0, head.size(), head) != 0 || out.substr(out.size() - 2) != "\r\n") {
        return false;
    }
    const std::string line = out.substr(head.size(), out.size() - head.size() - 2);
    return line.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// ---- Generic lists ------------------------------------------------------------------------------

TEST_F(list_fixture, add_appends_in_order) {
    fill(4);
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(items[0].list.prev, nullptr);
    EXPECT_EQ(items[3].list.next, nullptr);
}

TEST_F(list_fixture, remove_joins_the_neighbours_and_clears_the_links) {
    struct remove_case {
        int count;
        int removed;
        std::vector<int> left;
    };
    const remove_case cases[] = {
        {1, 0, {}},
        {4, 0, {1, 2, 3}},
        {4, 2, {0, 1, 3}},
        {4, 3, {0, 1, 2}},
    };
    for (const remove_case& c : cases) {
        // Only the root is emptied. The items keep the links of the previous case, so gui_list_add
        // has to set both links itself, or the walk in ids() would follow stale ones.
        root = {};
        fill(c.count);
        // The cases cover the only entry, the first, a middle one and the last, which differ in
        // whether root.first, root.last or a neighbour's link has to change.
        EXPECT_EQ(gui_list_remove(&root, &items[c.removed].list), &items[c.removed].list);
        EXPECT_EQ(ids(), c.left) << "removing " << c.removed << " of " << c.count;
        EXPECT_EQ(items[c.removed].list.prev, nullptr);
        EXPECT_EQ(items[c.removed].list.next, nullptr);
    }
    EXPECT_EQ(gui_list_remove(&root, nullptr), nullptr);
}

TEST_F(list_fixture, next_and_prev_start_from_the_ends_for_a_null_entry) {
    fill(3);
    // A null entry stands for the position outside the list: next then yields the first entry and
    // prev the last. This is how a walk such as elements() starts.
    EXPECT_EQ(gui_list_next(&root, nullptr), &items[0].list);
    EXPECT_EQ(gui_list_prev(&root, nullptr), &items[2].list);
    EXPECT_EQ(gui_list_next(&root, &items[1].list), &items[2].list);
    EXPECT_EQ(gui_list_prev(&root, &items[1].list), &items[0].list);
    EXPECT_EQ(gui_list_next(&root, &items[2].list), nullptr);
    EXPECT_EQ(gui_list_next(nullptr, nullptr), nullptr);
    EXPECT_EQ(gui_list_prev(nullptr, nullptr), nullptr);
}

TEST_F(list_fixture, get_nth_counts_from_the_first_entry_and_stops_at_the_end) {
    fill(3);
    for (uint16_t n = 0; n < 3; n++) {
        EXPECT_EQ(gui_list_get_nth(&root, n), &items[n].list) << n;
    }
    EXPECT_EQ(gui_list_get_nth(&root, 3), nullptr);
    // 0xFFFF is the largest index a uint16_t can hold, and the search must end with the list and
    // not run on towards that count.
    EXPECT_EQ(gui_list_get_nth(&root, 0xFFFF), nullptr);
    EXPECT_EQ(gui_list_get_nth(nullptr, 0), nullptr);
    root = {};
    EXPECT_EQ(gui_list_get_nth(&root, 0), nullptr);
}

TEST_F(list_fixture, swaps_move_one_place_and_refuse_at_the_ends) {
    struct swap_case {
        int count;
        int moved;
        bool toward_end;
        uint8_t result;
        std::vector<int> order;
    };
    // With two entries a single swap changes root.first and root.last together. With four, moving
    // entry 1 toward the end turns 0 1 2 3 into 0 2 1 3 and leaves both ends alone.
    const swap_case cases[] = {
        {2, 0, true, 1, {1, 0}},          // the second becomes first
        {4, 0, true, 1, {1, 0, 2, 3}},
        {4, 1, true, 1, {0, 2, 1, 3}},
        {4, 2, true, 1, {0, 1, 3, 2}},    // becomes last
        {4, 3, true, 0, {0, 1, 2, 3}},    // already last
        {2, 1, false, 1, {1, 0}},
        {4, 3, false, 1, {0, 1, 3, 2}},
        {4, 2, false, 1, {0, 2, 1, 3}},
        {4, 1, false, 1, {1, 0, 2, 3}},   // becomes first
        {4, 0, false, 0, {0, 1, 2, 3}},   // already first
        {1, 0, true, 0, {0}},
        {1, 0, false, 0, {0}},
    };
    for (const swap_case& c : cases) {
        root = {};
        fill(c.count);
        gui_list_entry* e = &items[c.moved].list;
        EXPECT_EQ(c.toward_end ? gui_list_swap_next(&root, e) : gui_list_swap_prev(&root, e), c.result);
        // ids() also checks each back link, so a swap that repairs only the forward chain fails
        // here even when the order looks right.
        EXPECT_EQ(ids(), c.order) << "moving " << c.moved << (c.toward_end ? " up" : " down") << " in " << c.count;
    }
    EXPECT_EQ(gui_list_swap_next(&root, nullptr), 0);
    EXPECT_EQ(gui_list_swap_prev(&root, nullptr), 0);
}

TEST_F(list_fixture, remove_and_free_unlinks_and_returns_the_memory) {
    assign_heap(1024);
    // Taken after the region is assigned and before the items are allocated, so equality at the
    // end means that both blocks came back, headers included.
    const uint32_t initial = gui_mem_get_free();
    auto* a = static_cast<item*>(gui_mem_calloc(1, sizeof(item)));
    auto* b = static_cast<item*>(gui_mem_calloc(1, sizeof(item)));
    a->id = 10;
    b->id = 11;
    gui_list_add(&root, &a->list);
    gui_list_add(&root, &b->list);

    EXPECT_EQ(gui_list_remove_and_free(&root, nullptr), 0);
    EXPECT_EQ(gui_list_remove_and_free(&root, &a->list), 1);
    EXPECT_EQ(ids(), (std::vector<int>{11}));
    EXPECT_EQ(gui_list_remove_and_free(&root, &b->list), 1);
    EXPECT_EQ(root.first, nullptr);
    EXPECT_EQ(gui_mem_get_free(), initial);
}

// ---- Pointer lists ------------------------------------------------------------------------------

class ptr_list_fixture : public testing::Test {
protected:
    std::vector<void*> elements() {
        std::vector<void*> out;
        // Passing null fetches the first node, and passing the current node fetches the one after
        // it, until null marks the end.
        for (gui_ptr_list_node* n = gui_ptr_list_next(&root, nullptr); n != nullptr; n = gui_ptr_list_next(&root, n)) {
            out.push_back(n->element);
        }
        return out;
    }
    gui_list_root root{};
    int a = 0, b = 0, c = 0;
};

TEST_F(ptr_list_fixture, add_appends_a_node_referring_to_the_element) {
    assign_heap(1024);
    gui_ptr_list_node* na = gui_ptr_list_add(&root, &a);
    gui_ptr_list_node* nb = gui_ptr_list_add(&root, &b);
    ASSERT_NE(na, nullptr);
    ASSERT_NE(nb, nullptr);
    EXPECT_EQ(elements(), (std::vector<void*>{&a, &b}));
    // Walking backwards from null checks the back links and root.last, which elements() does not
    // look at.
    EXPECT_EQ(gui_ptr_list_prev(&root, nullptr), nb);
    EXPECT_EQ(gui_ptr_list_prev(&root, nb), na);
    EXPECT_EQ(gui_ptr_list_prev(&root, na), nullptr);
}

TEST_F(ptr_list_fixture, add_returns_null_and_links_nothing_when_memory_is_exhausted) {
    // Room for exactly one node: end marker plus one block of header and node.
    constexpr uint32_t node_bytes = (sizeof(gui_ptr_list_node) + GUI_MEM_ALIGNMENT - 1) / GUI_MEM_ALIGNMENT * GUI_MEM_ALIGNMENT;
    // One header is the end marker and the other belongs to the node's block. The first add
    // therefore uses up all free memory, and the second finds none.
    assign_heap(2 * GUI_MEM_HEADER_SIZE + node_bytes);
    ASSERT_NE(gui_ptr_list_add(&root, &a), nullptr);
    EXPECT_EQ(gui_ptr_list_add(&root, &b), nullptr);
    EXPECT_EQ(elements(), (std::vector<void*>{&a}));
}

TEST_F(ptr_list_fixture, remove_element_drops_every_node_of_that_element_and_frees_them) {
    assign_heap(2048);
    // remove_element refuses to work while this flag is clear. The test sets it by hand because it
    // does not call gui_init.
    gui_core.initialized = 1;
    const uint32_t initial = gui_mem_get_free();
    // Element a sits first, in the middle and last, so one call has to unlink a node at each kind
    // of position and carry on with the walk after freeing it.
    for (int* e : {&a, &b, &a, &c, &a}) {
        ASSERT_NE(gui_ptr_list_add(&root, e), nullptr);
    }
    // The result is a flag and not a count: three nodes go, yet it is 1. The repeated call below
    // finds nothing and gives 0.
    EXPECT_EQ(gui_ptr_list_remove_element(&root, &a), 1);
    EXPECT_EQ(elements(), (std::vector<void*>{&b, &c}));
    EXPECT_EQ(gui_ptr_list_remove_element(&root, &a), 0);
    EXPECT_EQ(gui_ptr_list_remove_element(&root, &c), 1);
    EXPECT_EQ(gui_ptr_list_remove_element(&root, &b), 1);
    EXPECT_EQ(root.first, nullptr);
    EXPECT_EQ(root.last, nullptr);
    EXPECT_EQ(gui_mem_get_free(), initial);
}

TEST_F(ptr_list_fixture, remove_element_checks_the_root_and_that_the_library_is_initialised) {
    assign_heap(1024);
    ASSERT_NE(gui_ptr_list_add(&root, &a), nullptr);

    gui_core.initialized = 1;
    // Preset to 1 so that the 0 expected below must come from the call itself.
    uint8_t result = 1;
    std::string out = capture_stdout_of([&] { result = gui_ptr_list_remove_element(nullptr, &a); });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(is_param_check_message(out)) << out;

    // The root is valid this time, so the cleared flag is the only cause left for the refusal. The
    // node added at the start must survive it.
    gui_core.initialized = 0;
    out = capture_stdout_of([&] { result = gui_ptr_list_remove_element(&root, &a); });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(is_param_check_message(out)) << out;
    EXPECT_EQ(elements(), (std::vector<void*>{&a}));
}
