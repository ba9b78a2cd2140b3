// UTF-8 decoding, encoding and character iteration, plus the <cstring> wrappers the rest of the
// library uses instead of calling the run-time library directly.
#include "gui_string.h"

#include <cstring>

namespace {

bool is_continuation(uint8_t b) { return (b & 0xC0) == 0x80; }
bool is_lead2(uint8_t b) { return (b & 0xE0) == 0xC0; }
bool is_lead3(uint8_t b) { return (b & 0xF0) == 0xE0; }
bool is_lead4(uint8_t b) { return (b & 0xF8) == 0xF0; }

}  // namespace

// ---- Decoder and encoder ------------------------------------------------------------------------

uint8_t gui_utf8_decode_byte(gui_utf8_state* s, uint8_t byte) {
    if (s->left != 0) {
        if (!is_continuation(byte)) {
            // The offending byte is consumed, not taken as the start of a new character.
            s->code = 0;
            s->left = 0;
            return GUI_UTF8_INVALID;
        }
        s->left--;
        s->code = (s->code << 6) | (byte & 0x3F);
        return s->left == 0 ? GUI_UTF8_DONE : GUI_UTF8_PARTIAL;
    }

    s->total = 0;
    if (byte < 0x80) {
        s->code = byte;
        s->total = 1;
        return GUI_UTF8_DONE;
    }
    if (is_lead2(byte)) {
        s->code = byte & 0x1F;
        s->left = 1;
        s->total = 2;
    } else if (is_lead3(byte)) {
        s->code = byte & 0x0F;
        s->left = 2;
        s->total = 3;
    } else if (is_lead4(byte)) {
        s->code = byte & 0x07;
        s->left = 3;
        s->total = 4;
    } else {
        return GUI_UTF8_INVALID;  // stray continuation byte or 0xF8..0xFF
    }
    return GUI_UTF8_PARTIAL;
}

uint8_t gui_utf8_encode(uint32_t code, char* out) {
    if (out == nullptr || code > 0xFFFF) {
        return 0;  // no four-byte form: the output buffer holds three bytes
    }
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code <= 0x7FF) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
}

// ---- Iteration ----------------------------------------------------------------------------------

uint8_t gui_string_begin(gui_string* s, const char* text) {
    s->str = text;
    s->utf8 = gui_utf8_state{};
    s->start = text;
    return 1;
}

bool gui_string_get_char(gui_string* s, uint32_t* ch, uint8_t* len) {
    if (s == nullptr || s->str == nullptr || *s->str == '\0') {
        return false;
    }
    // Invalid bytes are skipped; the terminating zero ends the loop but is never consumed.
    while (*s->str != '\0') {
        uint8_t r = gui_utf8_decode_byte(&s->utf8, static_cast<uint8_t>(*s->str++));
        if (r == GUI_UTF8_DONE) {
            break;
        }
    }
    if (ch != nullptr) {
        *ch = s->utf8.code;
    }
    if (len != nullptr) {
        *len = s->utf8.total;
    }
    return true;
}

// Reads the character whose last byte is at str. Bytes before `start` are treated as absent.
// Once the first character of the string has been read, nothing is left before it: str becomes
// null instead of pointing in front of the string.
bool gui_string_get_char_reverse(gui_string* s, uint32_t* ch, uint8_t* len) {
    if (s == nullptr || s->str == nullptr || (s->start != nullptr && s->str < s->start)) {
        return false;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(s->str);
    uint32_t before = s->start != nullptr ? static_cast<uint32_t>(s->str - s->start) : 0;

    uint32_t code = 0;
    uint8_t n = 0;
    if (p[0] < 0x80) {
        code = p[0];
        n = 1;
    } else if (is_continuation(p[0]) && before >= 1 && is_lead2(p[-1])) {
        code = (static_cast<uint32_t>(p[-1] & 0x1F) << 6) | (p[0] & 0x3F);
        n = 2;
    } else if (is_continuation(p[0]) && before >= 2 && is_continuation(p[-1]) && is_lead3(p[-2])) {
        code = (static_cast<uint32_t>(p[-2] & 0x0F) << 12) | (static_cast<uint32_t>(p[-1] & 0x3F) << 6) | (p[0] & 0x3F);
        n = 3;
    } else if (is_continuation(p[0]) && before >= 3 && is_continuation(p[-1]) && is_continuation(p[-2]) &&
               is_lead4(p[-3])) {
        code = (static_cast<uint32_t>(p[-3] & 0x07) << 18) | (static_cast<uint32_t>(p[-2] & 0x3F) << 12) |
               (static_cast<uint32_t>(p[-1] & 0x3F) << 6) | (p[0] & 0x3F);
        n = 4;
    }
    if (ch != nullptr) {
        *ch = code;
    }
    if (n == 0) {
        return false;
    }
    s->str = before >= n ? s->str - n : nullptr;
    if (len != nullptr) {
        *len = n;
    }
    return true;
}

// Leaves str on the last byte before the terminating zero, or null for an empty string (there is
// no last byte). An iterator without a recorded start takes its current position as the start.
uint8_t gui_string_go_to_end(gui_string* s) {
    if (s == nullptr || s->str == nullptr) {
        return 1;
    }
    if (s->start == nullptr) {
        s->start = s->str;
    }
    const char* zero = s->str + strlen(s->str);
    s->str = zero > s->start ? zero - 1 : nullptr;
    return 1;
}

// ---- Measuring and classifying ------------------------------------------------------------------

uint32_t gui_string_length(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    gui_utf8_state state{};
    uint32_t count = 0;
    for (; *text != '\0'; text++) {
        if (gui_utf8_decode_byte(&state, static_cast<uint8_t>(*text)) == GUI_UTF8_DONE) {
            count++;
        }
    }
    return count;
}

uint32_t gui_string_length_bytes(const char* text) {
    return text != nullptr ? static_cast<uint32_t>(strlen(text)) : 0;
}

uint8_t gui_string_is_printable(uint32_t ch) {
    if (ch == 10 || ch == 13) {
        return 1;
    }
    return (ch < 32 || ch == 127) ? 0 : 1;
}

// ---- <cstring> wrappers -------------------------------------------------------------------------

int gui_string_compare(const char* a, const char* b) { return strcmp(a, b); }

char* gui_string_copy(char* dst, const char* src) { return strcpy(dst, src); }

char* gui_string_copy_n(char* dst, const char* src, uint32_t n) { return strncpy(dst, src, n); }
