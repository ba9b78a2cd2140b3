// Text translation through a source and an active table.
#include <gtest/gtest.h>

#include <string>

#include "gui_core.h"
#include "gui_translate.h"

namespace {

// Checks a lookup that pairs two tables by index: a text is searched for in the source table, and
// the entry at the same index of the active one is returned. "Close" is english[1], so it comes
// back as german[1], "Schliessen". A text that cannot be resolved comes back as the caller's own
// pointer, hence EXPECT_EQ on pointers there. Both tables hang off the global gui_core, so the
// fixture clears it first.
const char* const english[] = {"Open", "Close", "Save"};
const char* const german[] = {"Offnen", "Schliessen", "Speichern"};
const char* const short_german[] = {"Offnen"};
const gui_translate_language source{"en", english, 3};
const gui_translate_language active{"de", german, 3};
const gui_translate_language short_active{"de", short_german, 1};

struct translate : ::testing::Test {
    // Without this reset a table set by one test, even one local to its body, would still be in
    // place for the next.
    void SetUp() override { gui_core = gui_core_obj{}; }
};

TEST_F(translate, text_found_in_the_source_table_is_shown_from_the_active_table) {
    gui_translate_set_source_language(&source);
    gui_translate_set_active_language(&active);
    const std::string close = "Close";  // compared by bytes, not by pointer
    EXPECT_STREQ(gui_translate_get(close.c_str()), "Schliessen");
    EXPECT_STREQ(gui_translate_get("Open"), "Offnen");
    const char* other = "Quit";
    EXPECT_EQ(gui_translate_get(other), other);
    // Shares its first four bytes with "Close", so a comparison that ignored the length would
    // match.
    const char* prefix = "Clos";
    EXPECT_EQ(gui_translate_get(prefix), prefix);
}

TEST_F(translate, text_found_beyond_the_end_of_a_shorter_active_table_stays_untranslated) {
    gui_translate_set_source_language(&source);
    gui_translate_set_active_language(&short_active);
    EXPECT_STREQ(gui_translate_get("Open"), "Offnen");
    // Index 2 in the source, while the active table holds one entry.
    const char* save = "Save";
    EXPECT_EQ(gui_translate_get(save), save);
}

TEST_F(translate, a_text_listed_twice_is_shown_from_the_index_of_its_first_entry) {
    // Index 0 gives "Offnen"; the duplicate at index 2 would give "Speichern".
    const char* const doubled[] = {"Open", "Close", "Open"};
    const gui_translate_language doubled_source{"en", doubled, 3};
    gui_translate_set_source_language(&doubled_source);
    gui_translate_set_active_language(&active);
    EXPECT_STREQ(gui_translate_get("Open"), "Offnen");
}

TEST_F(translate, nothing_is_translated_unless_both_tables_are_set) {
    const char* open = "Open";
    EXPECT_EQ(gui_translate_get(open), open);
    gui_translate_set_source_language(&source);
    EXPECT_EQ(gui_translate_get(open), open);
    gui_translate_set_source_language(nullptr);
    gui_translate_set_active_language(&active);
    EXPECT_EQ(gui_translate_get(open), open);
}

TEST_F(translate, empty_source_table_and_null_text_are_passed_through) {
    // The array does contain "Open", so the count of 0 alone must stop the search.
    const gui_translate_language empty{"none", english, 0};
    gui_translate_set_source_language(&empty);
    gui_translate_set_active_language(&active);
    const char* open = "Open";
    EXPECT_EQ(gui_translate_get(open), open);
    gui_translate_set_source_language(&source);
    EXPECT_EQ(gui_translate_get(nullptr), nullptr);
}

TEST_F(translate, setters_only_store_the_tables) {
    EXPECT_EQ(gui_translate_set_source_language(&source), 1);
    EXPECT_EQ(gui_translate_set_active_language(&active), 1);
    EXPECT_EQ(gui_core.lang_source, &source);
    EXPECT_EQ(gui_core.lang_active, &active);
    // Changing a table requests no redraw.
    EXPECT_EQ(gui_core.flags, 0u);
}

}  // namespace
