// The demonstration's use of the library's heap: the shell, all fifteen pages open at once, and
// what is left after closing them. The figures are printed (and recorded as test properties);
// what is checked is that nothing is lost and that the pages fit the budget of a small device.
#include "demo_fixture.h"
#include "heap_squeeze.h"

namespace {

constexpr uint32_t PAGES_BUDGET = 64 * 1024;  // all fifteen pages at once

class demo_heap_test : public kind_test {
protected:
    static uint32_t used() { return GUI_HEADLESS_HEAP_SIZE - gui_mem_get_free(); }
    void settle() {
        for (int i = 0; i < 400; i++) {  // long enough for the progress bars' animations
            advance(10);
            pass();
        }
    }
    void open_all() {
        for (int i = 0; i < DEMO_MENU_ROWS; i++) ASSERT_EQ(demo_open_page(&demo_menu[i].page, 1), 1) << i;
        settle();
    }
    void close_all() {
        for (int i = 0; i < DEMO_MENU_ROWS; i++) {
            gui_widget_obj* w = gui_widget_find_child_by_id(demo_menu[i].window_id, desktop, 0);
            ASSERT_NE(w, nullptr) << i;
            ASSERT_EQ(gui_widget_remove(&w), 1) << i;
        }
        settle();
    }
};

}  // namespace

TEST_F(demo_heap_test, all_fifteen_pages_fit_the_budget_and_closing_them_gives_the_heap_back) {
    const uint32_t start = used();
    ASSERT_EQ(demo_build_shell(), 1);
    settle();
    const uint32_t shell = used();

    open_all();
    const uint32_t all_open = used();
    close_all();
    const uint32_t closed = used();

    // A second round ends exactly where the first did: nothing is lost per opening.
    open_all();
    EXPECT_EQ(used(), all_open);
    close_all();
    EXPECT_EQ(used(), closed);

    // Closing every page gives back all the pages took, the Graph page's series included.
    EXPECT_EQ(closed, shell);
    EXPECT_LE(all_open - shell, PAGES_BUDGET);

    printf(
        "heap in use: shell %u bytes (menu and keyboard), all fifteen pages open +%u bytes, after closing "
        "them +%u bytes\n",
        shell - start, all_open - shell, closed - shell);
    RecordProperty("shell_bytes", std::to_string(shell - start));
    RecordProperty("all_pages_bytes", std::to_string(all_open - shell));
    RecordProperty("after_closing_bytes", std::to_string(closed - shell));
}

// Each page on its own, opened on the shell and closed again.
TEST_F(demo_heap_test, each_page_alone_gives_back_what_it_took) {
    ASSERT_EQ(demo_build_shell(), 1);
    settle();
    const uint32_t base = used();
    for (int i = 0; i < DEMO_MENU_ROWS; i++) {
        SCOPED_TRACE(demo_menu[i].title);
        ASSERT_EQ(demo_open_page(&demo_menu[i].page, 1), 1);
        settle();
        const uint32_t page = used() - base;
        gui_widget_obj* w = gui_widget_find_child_by_id(demo_menu[i].window_id, desktop, 0);
        ASSERT_EQ(gui_widget_remove(&w), 1);
        settle();
        EXPECT_EQ(used(), base);
        printf("page %-14s %6u bytes\n", demo_menu[i].title, page);
    }
}

// Short of memory the shell builds what it can, reports it, and leaves the lock released.
TEST_F(demo_heap_test, a_shell_that_finds_no_memory_reports_it) {
    uint8_t built = 1;
    {
        heap_squeeze full(0);
        built = demo_build_shell();
    }
    EXPECT_EQ(built, 0);
    EXPECT_EQ(harness_core_lock_depth(), 0);
}
