// Text: application-owned strings through translation, owned buffers, character input at the
// cursor, and TEXT_CHANGED for every change.
#include <cstring>

#include "widget_fixture.h"

namespace {

// Exercises a widget's text in its two forms: a string owned by the application and kept by
// pointer, or a buffer owned by the widget that is copied into and edited by keys. The fixture
// creates one widget with id 1 and no buffer, so each test chooses the form by calling
// gui_widget_alloc_text_buffer or not. Results are read from the text, the byte cursor and the
// number of TEXT_CHANGED commands in the probe log. That log also holds reports from setup calls,
// so tests that count clear it first.
class text_test : public widget_test {
protected:
    void SetUp() override {
        widget_test::SetUp();
        w = make(1, 10, 10, 100, 20, desktop);
    }
    static int text_changes(gui_id id) {
        int n = 0;
        for (gui_cmd c : cmds_of(id)) n += c == GUI_CMD_TEXT_CHANGED;
        return n;
    }
    // Feeds each key; returns how many were accepted.
    int type(std::initializer_list<const char*> keys) {
        int accepted = 0;
        for (const char* k : keys) accepted += gui_widget_text_key_input(w, k);
        return accepted;
    }
    gui_widget_obj* w = nullptr;
};

TEST_F(text_test, a_buffer_of_ten_takes_ten_ascii_or_five_two_byte_characters) {
    // The result is the size in bytes including the terminator: 10 + 1. The limit counts bytes,
    // not characters.
    EXPECT_EQ(gui_widget_alloc_text_buffer(w, 10), 11u);
    EXPECT_TRUE(w->flags & GUI_WF_DYNAMIC_TEXT);
    EXPECT_EQ(type({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}), 10);
    EXPECT_EQ(gui_widget_text_key_input(w, "k"), 0);
    EXPECT_STREQ(gui_widget_get_text(w), "abcdefghij");
    EXPECT_EQ(w->text_cursor, 10u);

    // Allocating again starts with an empty text and the cursor at 0, even at the same size.
    gui_widget_alloc_text_buffer(w, 10);
    EXPECT_STREQ(gui_widget_get_text(w), "");
    EXPECT_EQ(w->text_cursor, 0u);
    const char* ae = "\xC3\xA4";
    EXPECT_EQ(type({ae, ae, ae, ae, ae}), 5);
    // Five characters of two bytes fill all 10 bytes. A sixth has no room and is refused whole,
    // not cut in half.
    EXPECT_EQ(gui_widget_text_key_input(w, ae), 0);
    EXPECT_EQ(strlen(w->text), 10u);
}

TEST_F(text_test, a_long_text_is_cut_to_the_buffer_and_the_cursor_goes_to_its_end) {
    gui_widget_alloc_text_buffer(w, 10);
    const char* long_text = "abcdefghijklmnopqrst";
    gui_widget_set_text(w, long_text);
    EXPECT_STREQ(w->text, "abcdefghij");
    // The text was copied into the buffer, not kept by pointer.
    EXPECT_NE(w->text, long_text);
    EXPECT_EQ(w->text_cursor, 10u);

    gui_widget_set_text(w, "xy");  // a shorter text leaves no trace of the longer one
    // Compares all 11 bytes, so everything after "xy" must be zero, not just the terminator.
    EXPECT_EQ(memcmp(w->text, "xy\0\0\0\0\0\0\0\0\0", 11), 0);

    // Source and destination overlap here. Clearing the buffer before reading the source would
    // lose the "y".
    gui_widget_set_text(w, w->text + 1);  // the buffer's own bytes as the source
    EXPECT_STREQ(w->text, "y");
}

TEST_F(text_test, backspace_removes_the_whole_character_before_the_cursor) {
    gui_widget_alloc_text_buffer(w, 10);
    gui_widget_set_text(w, "ab");
    EXPECT_EQ(gui_widget_text_key_input(w, "\b"), 1);
    EXPECT_STREQ(w->text, "a");
    EXPECT_EQ(w->text_cursor, 1u);

    // Three bytes: "a" and one character of two. A single key press must take both of its bytes,
    // or half a character would remain.
    gui_widget_set_text(w, "a\xC3\xA4");
    EXPECT_EQ(gui_widget_text_key_input(w, "\x7F"), 1);  // delete behaves as backspace
    EXPECT_STREQ(w->text, "a");

    EXPECT_EQ(gui_widget_text_key_input(w, "\b"), 1);
    EXPECT_EQ(gui_widget_text_key_input(w, "\b"), 0);  // empty
    EXPECT_STREQ(w->text, "");
}

TEST_F(text_test, input_inserts_and_deletes_at_the_cursor_inside_the_text) {
    gui_widget_alloc_text_buffer(w, 10);
    gui_widget_set_text(w, "ac");
    // The cursor is a byte offset; 1 lies between "a" and "c". Inserting "b" there shifts "c"
    // along and moves the cursor to 2.
    w->text_cursor = 1;
    EXPECT_EQ(gui_widget_text_key_input(w, "b"), 1);
    EXPECT_STREQ(w->text, "abc");
    EXPECT_EQ(w->text_cursor, 2u);

    EXPECT_EQ(gui_widget_text_key_input(w, "\b"), 1);
    EXPECT_STREQ(w->text, "ac");
    EXPECT_EQ(w->text_cursor, 1u);

    w->text_cursor = 0;
    // There is text, but nothing before the cursor, so backspace is refused.
    EXPECT_EQ(gui_widget_text_key_input(w, "\b"), 0);
    EXPECT_STREQ(w->text, "ac");

    w->text_cursor = 50;  // a cursor beyond the text is pulled back to its end
    EXPECT_EQ(gui_widget_text_key_input(w, "d"), 1);
    EXPECT_STREQ(w->text, "acd");
}

struct key_case {
    const char* name;
    const char* key;
    bool accepted;
};

class key_test : public text_test, public testing::WithParamInterface<key_case> {};

TEST_P(key_test, character_input_accepts_printable_characters_and_line_feed_only) {
    const auto c = GetParam();
    gui_widget_alloc_text_buffer(w, 10);
    gui_widget_set_text(w, "x");
    // Drops the reports of the allocation and of the set_text call, leaving only that of the key.
    probe_log.clear();

    EXPECT_EQ(gui_widget_text_key_input(w, c.key), c.accepted ? 1 : 0);

    // "x" is one byte, so an accepted euro sign gives 1 + 3 = 4, and a refused key leaves 1.
    EXPECT_EQ(strlen(w->text), c.accepted ? 1 + strlen(c.key) : 1u);
    EXPECT_EQ(text_changes(1), c.accepted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(keys, key_test,
                         testing::Values(key_case{"line_feed", "\n", true}, key_case{"carriage_return", "\r", false},
                                         key_case{"tab", "\t", false}, key_case{"escape", "\x1B", false},
                                         key_case{"empty", "", false}, key_case{"euro", "\xE2\x82\xAC", true},
                                         key_case{"cut_short", "\xE2\x82", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(text_test, a_stray_byte_before_a_character_is_not_inserted) {
    gui_widget_alloc_text_buffer(w, 10);
    // The literal is split because "\x80a" would be read as one hexadecimal escape. The result 1
    // stands for the "a"; the stray byte is skipped.
    EXPECT_EQ(gui_widget_text_key_input(w, "\x80"
                                           "a"),
              1);
    EXPECT_STREQ(w->text, "a");
}

TEST_F(text_test, application_text_is_kept_by_pointer_and_never_edited) {
    // A writable array, so that an edit by the widget would show up in the last comparison instead
    // of being a write to a literal.
    static char text[] = "hello";
    probe_log.clear();
    settle();
    gui_widget_set_text(w, text);
    gui_widget_set_text(w, text);

    EXPECT_EQ(w->text, text);
    EXPECT_EQ(w->text_mem_size, 0u);
    EXPECT_EQ(w->text_cursor, 5u);
    // Setting the same pointer a second time is reported again.
    EXPECT_EQ(text_changes(1), 2);
    EXPECT_TRUE(marked(w));
    // Without an owned buffer there is nothing the widget may edit, so the key is refused.
    EXPECT_EQ(gui_widget_text_key_input(w, "a"), 0);
    EXPECT_STREQ(text, "hello");

    gui_widget_set_text(w, nullptr);
    EXPECT_EQ(gui_widget_get_text(w), nullptr);
    EXPECT_EQ(w->text_cursor, 0u);
}

TEST_F(text_test, application_text_is_read_through_translation_but_an_owned_buffer_is_not) {
    static const char* const source_entries[] = {"Hello"};
    static const char* const german_entries[] = {"Hallo"};
    static const gui_translate_language source = {"en", source_entries, 1};
    static const gui_translate_language german = {"de", german_entries, 1};
    // The two tables correspond by index: "Hello" is entry 0 of the source language, and entry 0
    // of the active one is "Hallo".
    gui_translate_set_source_language(&source);
    gui_translate_set_active_language(&german);

    gui_widget_set_text(w, "Hello");
    EXPECT_STREQ(gui_widget_get_text(w), "Hallo");

    gui_widget_alloc_text_buffer(w, 10);
    gui_widget_set_text(w, "Hello");
    // The buffer holds the same word that was translated above, but its content is returned as it
    // stands.
    EXPECT_STREQ(gui_widget_get_text(w), "Hello");
}

TEST_F(text_test, every_change_of_an_owned_buffer_is_reported) {
    probe_log.clear();
    EXPECT_EQ(gui_widget_alloc_text_buffer(w, 5), 6u);
    gui_widget_set_text(w, "ab");
    gui_widget_text_key_input(w, "c");
    gui_widget_text_key_input(w, "\r");  // refused: no report
    EXPECT_EQ(gui_widget_free_text_buffer(w), 1);
    // Allocation, set_text, the accepted "c" and the release make four. The second release below
    // finds no buffer, returns 0 and reports nothing.
    EXPECT_EQ(text_changes(1), 4);

    EXPECT_EQ(gui_widget_free_text_buffer(w), 0);
    EXPECT_EQ(text_changes(1), 4);
    EXPECT_EQ(w->text, nullptr);
    EXPECT_FALSE(w->flags & GUI_WF_DYNAMIC_TEXT);
}

TEST_F(text_test, a_buffer_replaces_application_text_and_reallocating_returns_the_old_buffer) {
    gui_widget_set_text(w, "static");
    gui_widget_alloc_text_buffer(w, 10);
    uint32_t free_with_one = gui_mem_get_free();
    EXPECT_STREQ(gui_widget_get_text(w), "");
    gui_widget_alloc_text_buffer(w, 10);
    // The same free size as with one buffer means the first was returned when the second was
    // allocated.
    EXPECT_EQ(gui_mem_get_free(), free_with_one);
}

TEST_F(text_test, buffer_sizes_below_two_are_refused_with_a_message) {
    for (uint32_t len : {0u, 1u}) {
        std::string out = captured_stdout([&] { EXPECT_EQ(gui_widget_alloc_text_buffer(w, len), 0u); });
        // rfind with position 0 checks that the output starts with the message.
        EXPECT_EQ(out.rfind(param_check_message, 0), 0u);
    }
    EXPECT_EQ(w->text, nullptr);
}

TEST_F(text_test, a_buffer_the_heap_cannot_serve_leaves_the_widget_without_text) {
    gui_widget_set_text(w, "static");
    probe_log.clear();
    EXPECT_EQ(gui_widget_alloc_text_buffer(w, 0xFFFFFFF0u), 0u);
    EXPECT_EQ(gui_widget_alloc_text_buffer(w, 0xFFFFFFFFu), 0u);  // size would wrap to 0
    // The earlier text is gone although no buffer took its place, so callers must not expect a
    // failed allocation to keep it.
    EXPECT_EQ(w->text, nullptr);
    EXPECT_EQ(w->text_mem_size, 0u);
    EXPECT_FALSE(w->flags & GUI_WF_DYNAMIC_TEXT);
    EXPECT_EQ(text_changes(1), 2);
}

TEST_F(text_test, copy_text_copies_at_most_len_bytes_and_terminates) {
    gui_widget_set_text(w, "abcdef");
    // One byte more than the length passed below, because the terminator is written after the 4
    // copied bytes.
    char dst[5];
    memset(dst, 'z', sizeof dst);
    // The return value is the widget's full text, while only the copy is cut.
    EXPECT_STREQ(gui_widget_copy_text(w, dst, 4), "abcdef");
    EXPECT_STREQ(dst, "abcd");

    gui_widget_set_text(w, nullptr);
    EXPECT_EQ(gui_widget_copy_text(w, dst, 4), nullptr);
    // With no text the destination still becomes an empty string, so old content is not mistaken
    // for a copy.
    EXPECT_STREQ(dst, "");
}

TEST_F(text_test, drawable_text_needs_a_font_and_at_least_one_whole_character) {
    // Only the address is used, as a font that is not null. There is no font data behind it, so
    // nothing here may draw with it.
    static int font_storage;
    const auto* font = reinterpret_cast<const gui_font*>(&font_storage);
    gui_widget_set_font(w, font);
    EXPECT_EQ(gui_widget_has_drawable_text(w), 0);  // no text
    gui_widget_set_text(w, "");
    EXPECT_EQ(gui_widget_has_drawable_text(w), 0);
    // A lead byte without its second byte: the string is not empty, but it holds no whole
    // character.
    gui_widget_set_text(w, "\xC3");
    EXPECT_EQ(gui_widget_has_drawable_text(w), 0);
    gui_widget_set_text(w, "a");
    EXPECT_EQ(gui_widget_has_drawable_text(w), 1);
    gui_widget_set_font(w, nullptr);
    EXPECT_EQ(gui_widget_has_drawable_text(w), 0);
}

}  // namespace
