// UTF-8 decoding, iteration both ways, encoding, counting and the printable test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui_string.h"

namespace {

// The defaulted comparison covers both members, so a right code point with a wrong length still
// fails a check.
struct decoded {
    uint32_t ch;
    uint8_t len;
    bool operator==(const decoded&) const = default;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// decoded. The cast to int matters because a uint8_t would be streamed as a character, and
// std::dec keeps the hex mode from leaking into later output.
void PrintTo(const decoded& d, std::ostream* os) { *os << "{0x" << std::hex << d.ch << ", " << std::dec << int(d.len) << "}"; }

// Collects one entry per successful read, including the entry a damaged ending produces, so
// callers see exactly what the iterator reports.
std::vector<decoded> forward(const char* text) {
    gui_string s;
    gui_string_begin(&s, text);
    std::vector<decoded> out;
    // Declared outside the loop, so d keeps its values between reads; an output that a call left
    // unwritten would show up as a repeat of the previous entry.
    decoded d{};
    while (gui_string_get_char(&s, &d.ch, &d.len)) {
        out.push_back(d);
        // Each character takes at least one byte, so a text of 3 bytes gives at most 3 entries.
        // The fifth one trips this guard, which turns an endless loop into an ordinary failure.
        if (out.size() > strlen(text) + 1) {
            ADD_FAILURE() << "forward iteration does not end";
            break;
        }
    }
    return out;
}

std::vector<decoded> backward(const char* text) {
    gui_string s;
    gui_string_begin(&s, text);
    // Reverse reading starts from the last byte, so the iterator has to be moved there first;
    // gui_string_begin leaves it at the front.
    gui_string_go_to_end(&s);
    std::vector<decoded> out;
    decoded d{};
    while (gui_string_get_char_reverse(&s, &d.ch, &d.len)) {
        out.push_back(d);
        if (out.size() > strlen(text)) {
            ADD_FAILURE() << "backward iteration does not end";
            break;
        }
    }
    return out;
}

}  // namespace

// ---- Forward iteration --------------------------------------------------------------------------

TEST(utf8, forward_iteration_decodes_each_length_and_recovers_from_invalid_bytes) {
    struct forward_case {
        const char* what;
        const char* bytes;
        std::vector<decoded> chars;
    };
    // Errors inside the text are skipped, while an error or cut at its end still yields a last
    // entry. For a final C3 the value is the lead's payload, 0xC3 & 0x1F = 0x03, with the
    // announced length 2 although one byte is present. Letters after an escape are written as \x41
    // because a plain A would be read as one more hex digit.
    const forward_case cases[] = {
        {"ascii", "A", {{0x41, 1}}},
        {"two bytes", "\xC3\xA9", {{0xE9, 2}}},
        {"three bytes", "\xE2\x82\xAC", {{0x20AC, 3}}},
        {"four bytes", "\xF0\x9F\x98\x80", {{0x1F600, 4}}},
        {"mixed", "a\xC3\xA9\xE2\x82\xAC", {{0x61, 1}, {0xE9, 2}, {0x20AC, 3}}},
        {"lead cut by a non-continuation byte", "\xC3\x41\x42", {{0x42, 1}}},
        {"lone continuation byte", "\x80\x41", {{0x41, 1}}},
        {"invalid lead bytes", "\xF8\xFF\x41", {{0x41, 1}}},
        {"truncated at the end: partial value", "a\xC3", {{0x61, 1}, {0x03, 2}}},
        {"error at the end: zero", "a\xE2\x41", {{0x61, 1}, {0x00, 3}}},
        {"invalid lead at the end: previous code, len 0", "a\xFF", {{0x61, 1}, {0x61, 0}}},
        {"empty", "", {}},
    };
    for (const forward_case& c : cases) {
        EXPECT_EQ(forward(c.bytes), c.chars) << c.what;
    }
}

TEST(utf8, forward_iteration_never_reads_past_the_terminating_zero) {
    // The byte after the zero would complete the character; it must not be consumed.
    const char bytes[] = {'\xE2', '\x82', '\0', '\xAC', '\0'};
    gui_string s;
    gui_string_begin(&s, bytes);
    uint32_t ch = 0;
    uint8_t len = 0;
    EXPECT_TRUE(gui_string_get_char(&s, &ch, &len));
    EXPECT_EQ(ch, 0x82u);  // (0x2 << 6) | 0x02: the partial value
    // The position rests on the zero itself, so the next read meets the terminator again and fails
    // without moving.
    EXPECT_EQ(s.str, bytes + 2);
    EXPECT_FALSE(gui_string_get_char(&s, &ch, nullptr));
    EXPECT_EQ(s.str, bytes + 2);

    gui_string null_text;
    gui_string_begin(&null_text, nullptr);
    // A null text and a null iterator both count as having nothing to read.
    EXPECT_FALSE(gui_string_get_char(&null_text, &ch, &len));
    EXPECT_FALSE(gui_string_get_char(nullptr, &ch, &len));
}

TEST(utf8, the_decoder_consumes_the_offending_byte_and_restarts_after_it) {
    // One state is carried through all the calls below without being reset by hand, so each
    // expectation depends on the bytes fed before it.
    gui_utf8_state st{};
    EXPECT_EQ(gui_utf8_decode_byte(&st, 0xE2), GUI_UTF8_PARTIAL);
    EXPECT_EQ(gui_utf8_decode_byte(&st, 0x82), GUI_UTF8_PARTIAL);
    EXPECT_EQ(gui_utf8_decode_byte(&st, 0xC3), GUI_UTF8_INVALID);  // not re-examined as a lead byte
    // The error clears the pending code and the count of missing bytes, which is what lets the
    // next byte be judged as the start of a character.
    EXPECT_EQ(st.code, 0u);
    EXPECT_EQ(st.left, 0);
    EXPECT_EQ(gui_utf8_decode_byte(&st, 0xA9), GUI_UTF8_INVALID);  // so this continuation is stray
    EXPECT_EQ(st.total, 0);
    EXPECT_EQ(gui_utf8_decode_byte(&st, 0x7A), GUI_UTF8_DONE);
    EXPECT_EQ(st.code, 0x7Au);
    EXPECT_EQ(st.total, 1);
}

// ---- Backward iteration -------------------------------------------------------------------------

TEST(utf8, backward_iteration_yields_the_characters_from_the_end) {
    struct backward_case {
        const char* what;
        const char* bytes;
        std::vector<decoded> chars;
    };
    // Unlike forward reading, which skips bad bytes, the reverse read stops at them: in "a\x80"
    // the valid a is not reached, and in "a\xA9z" just the z comes out.
    const backward_case cases[] = {
        {"a, e-acute", "a\xC3\xA9", {{0xE9, 2}, {0x61, 1}}},
        {"every length", "\xF0\x9F\x98\x80\xE2\x82\xAC\xC3\xA9z", {{0x7A, 1}, {0xE9, 2}, {0x20AC, 3}, {0x1F600, 4}}},
        {"stops at a stray continuation byte", "a\x80", {}},
        {"stops at an invalid character in the middle", "a\xA9z", {{0x7A, 1}}},
        {"empty", "", {}},
    };
    for (const backward_case& c : cases) {
        EXPECT_EQ(backward(c.bytes), c.chars) << c.what;
    }
}

TEST(utf8, backward_iteration_treats_bytes_before_the_start_as_absent) {
    // Each text begins inside a multi-byte character whose lead byte lies before the start.
    struct inside_case {
        // Holds the whole character, so the lead byte really lies in memory just before the start.
        // A reverse read that looked past the start would find it and wrongly succeed.
        const char* buffer;
        int offset;
    };
    const inside_case cases[] = {
        {"\xC3\xA9", 1},
        {"\xE2\x82\xAC", 1},
        {"\xE2\x82\xAC", 2},
        {"\xF0\x9F\x98\x80", 1},
        {"\xF0\x9F\x98\x80", 2},
        {"\xF0\x9F\x98\x80", 3},
    };
    for (const inside_case& c : cases) {
        gui_string s;
        gui_string_begin(&s, c.buffer + c.offset);
        gui_string_go_to_end(&s);
        const char* last = s.str;
        // Starts nonzero so that the check for 0 proves the failed call wrote the value.
        uint32_t ch = 1;
        EXPECT_FALSE(gui_string_get_char_reverse(&s, &ch, nullptr)) << c.buffer << " from " << c.offset;
        EXPECT_EQ(ch, 0u);
        EXPECT_EQ(s.str, last) << "a failed read leaves the iterator in place";
    }
}

TEST(utf8, after_the_first_character_or_on_an_empty_string_nothing_is_left_before) {
    gui_string s;
    uint32_t ch = 0;
    uint8_t len = 0;

    gui_string_begin(&s, "");
    // The call reports 1 even for an empty text, so its result does not tell whether there is a
    // character to read; the null position does.
    EXPECT_EQ(gui_string_go_to_end(&s), 1);
    EXPECT_EQ(s.str, nullptr);
    EXPECT_FALSE(gui_string_get_char_reverse(&s, &ch, &len));
    EXPECT_FALSE(gui_string_get_char(&s, &ch, &len));

    const char* text = "\xC3\xA9";
    gui_string_begin(&s, text);
    gui_string_go_to_end(&s);
    // The end position is the last byte, not the terminator: for two bytes that is text + 1.
    EXPECT_EQ(s.str, text + 1);
    EXPECT_TRUE(gui_string_get_char_reverse(&s, &ch, &len));
    // Reading the first character sets the position to null, which marks that nothing is left
    // before it and makes the next reverse read fail.
    EXPECT_EQ(s.str, nullptr);
    EXPECT_FALSE(gui_string_get_char_reverse(&s, &ch, &len));

    // An iterator set up by hand takes its position as the start when going to the end.
    gui_string by_hand{text, {}, nullptr};
    gui_string_go_to_end(&by_hand);
    EXPECT_EQ(by_hand.start, text);
    EXPECT_TRUE(gui_string_get_char_reverse(&by_hand, &ch, &len));
    EXPECT_EQ(ch, 0xE9u);
    EXPECT_EQ(len, 2);
}

// ---- Encoding -----------------------------------------------------------------------------------

TEST(utf8, encode_writes_one_to_three_bytes_and_rejects_code_points_above_0xFFFF) {
    struct encode_case {
        uint32_t code;
        std::string bytes;
    };
    // The values sit on both sides of each length change: 0x7F and 0x80, 0x7FF and 0x800. For
    // 0x20AC the pieces are 0x2, 0x02 and 0x2C, which give E2, 82 and AC once the marker bits are
    // added.
    const encode_case cases[] = {
        {0x41, "\x41"},          {0x7F, "\x7F"},         {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},     {0x800, "\xE0\xA0\x80"}, {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
    };
    for (const encode_case& c : cases) {
        // Three bytes is the longest encoding, so the fourth is a guard and out[n] stays in range.
        // It also shows that no terminator is written.
        char out[4] = {'#', '#', '#', '#'};
        uint8_t n = gui_utf8_encode(c.code, out);
        EXPECT_EQ(std::string(out, n), c.bytes) << std::hex << c.code;
        EXPECT_EQ(out[n], '#') << "wrote past the encoding of " << std::hex << c.code;
    }
    // Rejection means a result of 0 and an untouched buffer. 0x1F600 is refused here although the
    // decoder accepts its four-byte form.
    for (uint32_t code : {0x10000u, 0x1F600u, 0xFFFFFFFFu}) {
        char out[3] = {'#', '#', '#'};
        EXPECT_EQ(gui_utf8_encode(code, out), 0) << std::hex << code;
        EXPECT_EQ(std::string(out, 3), "###");
    }
}

TEST(utf8, every_encodable_code_point_decodes_back_to_itself) {
    // Starts at 1 because code 0 would encode to the terminator and read back as an empty text.
    // The range includes 0xD800 to 0xDFFF, so surrogate values have to round-trip too.
    for (uint32_t code = 1; code <= 0xFFFF; code++) {
        // Zero-filled and one byte longer than the longest encoding, so the text handed to the
        // iterators is terminated.
        char buf[4] = {};
        uint8_t n = gui_utf8_encode(code, buf);
        ASSERT_GE(n, 1);
        std::vector<decoded> there = forward(buf);
        // The extra parentheses keep the commas in the braces from splitting the macro arguments.
        // ASSERT ends the test at the first bad code instead of reporting thousands.
        ASSERT_EQ(there, (std::vector<decoded>{{code, n}})) << std::hex << code;
        ASSERT_EQ(backward(buf), there) << std::hex << code;
    }
}

// ---- Counting, classifying, wrappers ------------------------------------------------------------

TEST(utf8, length_counts_complete_characters_only) {
    struct length_case {
        const char* bytes;
        uint32_t chars;
        uint32_t bytes_len;
    };
    // A lone C3 counts as 0 characters here, although forward iteration reports an entry for it.
    // The byte length ignores validity and counts up to the zero.
    const length_case cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC", 3, 6},
        {"\xC3", 0, 1},
        {"", 0, 0},
        {"\x80\x41\xC3\x41", 1, 4},  // the second 41 is consumed as the error
        {"\xF0\x9F\x98\x80!", 2, 5},
    };
    for (const length_case& c : cases) {
        EXPECT_EQ(gui_string_length(c.bytes), c.chars) << c.bytes;
        EXPECT_EQ(gui_string_length_bytes(c.bytes), c.bytes_len) << c.bytes;
    }
    EXPECT_EQ(gui_string_length(nullptr), 0u);
    EXPECT_EQ(gui_string_length_bytes(nullptr), 0u);
}

TEST(utf8, controls_and_delete_are_not_printable_except_line_feed_and_carriage_return) {
    struct printable_case {
        uint32_t ch;
        uint8_t printable;
    };
    // Covers both edges of each excluded range: 31 and 32, then 126, 127 and 128. Tab is refused
    // although line feed and carriage return are accepted.
    const printable_case cases[] = {{0, 0}, {9, 0},   {10, 1},  {13, 1},     {31, 0},
                                    {32, 1}, {126, 1}, {127, 0}, {128, 1}, {0x20AC, 1}};
    for (const printable_case& c : cases) {
        EXPECT_EQ(gui_string_is_printable(c.ch), c.printable) << c.ch;
    }
}

TEST(utf8, the_cstring_wrappers_behave_like_the_standard_functions) {
    EXPECT_EQ(gui_string_compare("abc", "abc"), 0);
    // Just the sign of the result is checked, as strcmp promises no particular magnitude.
    EXPECT_LT(gui_string_compare("abc", "abd"), 0);
    EXPECT_GT(gui_string_compare("b", "abc"), 0);

    char dst[8];
    // The filler makes untouched bytes visible, so the checks can tell where each copy stopped
    // writing.
    memset(dst, '#', sizeof(dst));
    EXPECT_EQ(gui_string_copy(dst, "hey"), dst);
    // The explicit lengths are needed because the compared bytes contain a zero, at which a plain
    // C string would end.
    EXPECT_EQ(std::string(dst, 5), std::string("hey\0#", 5));

    memset(dst, '#', sizeof(dst));
    EXPECT_EQ(gui_string_copy_n(dst, "ab", 5), dst);
    EXPECT_EQ(std::string(dst, 6), std::string("ab\0\0\0#", 6));  // padded with zeros up to n
    memset(dst, '#', sizeof(dst));
    gui_string_copy_n(dst, "abcdef", 3);
    EXPECT_EQ(std::string(dst, 4), "abc#");  // no terminator when the source is longer
}
