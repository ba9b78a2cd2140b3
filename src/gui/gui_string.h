// UTF-8 decoding and encoding, character iteration, and thin wrappers over <cstring>.
// Invalid input never stops processing and never makes a function read outside its string.
#pragma once

#include "gui_types.h"

inline constexpr uint8_t GUI_UTF8_DONE = 0;     // a character is complete in code
inline constexpr uint8_t GUI_UTF8_INVALID = 1;  // invalid byte (consumed)
inline constexpr uint8_t GUI_UTF8_PARTIAL = 2;  // more bytes needed

struct gui_utf8_state {
    uint8_t total;  // bytes of the character being decoded; 0 after an invalid lead byte
    uint8_t left;   // continuation bytes still expected
    uint32_t code;  // code point built so far
};

// Walking backwards, str becomes null once nothing is left before it (the first character was
// read, or go_to_end on an empty string), so it never points in front of the string.
struct gui_string {
    const char* str;      // next byte to read (backwards: last byte of the next character)
    gui_utf8_state utf8;
    const char* start;    // first byte of the string (set by begin, or by go_to_end when null):
                          // the backward iterator never reads before it
};

// ---- Decoder and encoder ----------------------------------------------------------------------
uint8_t gui_utf8_decode_byte(gui_utf8_state* s, uint8_t byte);                  // feed one byte: DONE, INVALID or PARTIAL
uint8_t gui_utf8_encode(uint32_t code, char* out);                              // 1..3 bytes; 0 (nothing written) for code > 0xFFFF

// ---- Iteration (len may be null) ----------------------------------------------------------------
uint8_t gui_string_begin(gui_string* s, const char* text);                      // start at text's first byte
bool gui_string_get_char(gui_string* s, uint32_t* ch, uint8_t* len);            // next character; false at the zero
bool gui_string_get_char_reverse(gui_string* s, uint32_t* ch, uint8_t* len);    // previous character; false when none or invalid
uint8_t gui_string_go_to_end(gui_string* s);                                    // str = last byte; null for an empty string

// ---- Measuring, classifying and <cstring> wrappers ----------------------------------------------
uint32_t gui_string_length(const char* text);                                   // complete characters; 0 for null
uint32_t gui_string_length_bytes(const char* text);                             // as strlen; 0 for null
uint8_t gui_string_is_printable(uint32_t ch);                                   // 0 for controls and 127, except LF and CR
int gui_string_compare(const char* a, const char* b);                           // as strcmp
char* gui_string_copy(char* dst, const char* src);                              // as strcpy
char* gui_string_copy_n(char* dst, const char* src, uint32_t n);                // as strncpy
