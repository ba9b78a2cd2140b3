// The keyboard's key tables and labels: constant data, kept in flash on a microcontroller.
#include "gui_keyboard_parts.h"

namespace gui_kb {

namespace {

constexpr uint8_t half_percent(float x) {
    return static_cast<uint8_t>(x * 2);
}
constexpr key_def chr(char c, float x, uint8_t width = 9) {
    return {static_cast<uint8_t>(c), 0, half_percent(x), width, GUI_KEY_TYPE_CHAR};
}
constexpr key_def letter(char c, float x) {
    return {static_cast<uint8_t>(c), static_cast<uint8_t>(c - 'a' + 'A'), half_percent(x), 9, GUI_KEY_TYPE_CHAR};
}
constexpr key_def fn(key_type type, float x, uint8_t width) {
    return {0, 0, half_percent(x), width, type};
}

template <unsigned N>
constexpr row_def row(const key_def (&keys)[N]) {
    return {keys, static_cast<uint8_t>(N)};
}
template <unsigned N>
constexpr page_def page(const row_def (&rows)[N], gui_id id) {
    return {rows, static_cast<uint8_t>(N), id};
}

}  // namespace

// Laid out as the rows appear on the screen.
// clang-format off
constexpr key_def letters_1[] = {letter('q', 0.5f),  letter('w', 10.5f), letter('e', 20.5f), letter('r', 30.5f),
                                 letter('t', 40.5f), letter('z', 50.5f), letter('u', 60.5f), letter('i', 70.5f),
                                 letter('o', 80.5f), letter('p', 90.5f)};
constexpr key_def letters_2[] = {letter('a', 5.5f),  letter('s', 15.5f), letter('d', 25.5f),
                                 letter('f', 35.5f), letter('g', 45.5f), letter('h', 55.5f),
                                 letter('j', 65.5f), letter('k', 75.5f), letter('l', 85.5f)};
constexpr key_def letters_3[] = {fn(GUI_KEY_TYPE_SHIFT, 0.5f, 14), letter('y', 15.5f), letter('x', 25.5f),
                                 letter('c', 35.5f), letter('v', 45.5f), letter('b', 55.5f),
                                 letter('n', 65.5f), letter('m', 75.5f), fn(GUI_KEY_TYPE_BACKSPACE, 85.5f, 14)};
constexpr key_def letters_4[] = {fn(GUI_KEY_TYPE_NUMBERS, 0.5f, 9), chr(' ', 10.5f, 59), chr('.', 70.5f),
                                 fn(GUI_KEY_TYPE_ENTER, 80.5f, 9), fn(GUI_KEY_TYPE_HIDE, 90.5f, 9)};

constexpr key_def numbers_1[] = {chr('1', 0.5f),  chr('2', 10.5f), chr('3', 20.5f), chr('4', 30.5f),
                                 chr('5', 40.5f), chr('6', 50.5f), chr('7', 60.5f), chr('8', 70.5f),
                                 chr('9', 80.5f), chr('0', 90.5f)};
constexpr key_def numbers_2[] = {chr('-', 0.5f),  chr('/', 10.5f), chr(':', 20.5f), chr(';', 30.5f),
                                 chr('(', 40.5f), chr(')', 50.5f), chr('$', 60.5f), chr('&', 70.5f),
                                 chr('@', 80.5f), chr('"', 90.5f)};
constexpr key_def numbers_3[] = {fn(GUI_KEY_TYPE_SYMBOLS, 0.5f, 14), chr('.', 15.5f, 13), chr(',', 29.5f, 13),
                                 chr('?', 43.5f, 13), chr('!', 57.5f, 13), chr('\'', 71.5f, 13),
                                 fn(GUI_KEY_TYPE_BACKSPACE, 85.5f, 14)};
constexpr key_def numbers_4[] = {fn(GUI_KEY_TYPE_LETTERS, 0.5f, 9), chr(' ', 10.5f, 59), chr('.', 70.5f),
                                 fn(GUI_KEY_TYPE_ENTER, 80.5f, 9), fn(GUI_KEY_TYPE_HIDE, 90.5f, 9)};

constexpr key_def symbols_1[] = {chr('[', 0.5f),  chr(']', 10.5f), chr('{', 20.5f), chr('}', 30.5f),
                                 chr('#', 40.5f), chr('%', 50.5f), chr('^', 60.5f), chr('*', 70.5f),
                                 chr('+', 80.5f), chr('=', 90.5f)};
constexpr key_def symbols_2[] = {chr('_', 0.5f),  chr('\\', 10.5f), chr('|', 20.5f), chr('~', 30.5f),
                                 chr('<', 40.5f), chr('>', 50.5f),  chr('$', 60.5f), chr(':', 70.5f),
                                 chr(';', 80.5f), chr('-', 90.5f)};
constexpr key_def symbols_3[] = {fn(GUI_KEY_TYPE_NUMBERS, 0.5f, 14), chr('.', 15.5f, 13), chr(',', 29.5f, 13),
                                 chr('?', 43.5f, 13), chr('!', 57.5f, 13), chr('\'', 71.5f, 13),
                                 fn(GUI_KEY_TYPE_BACKSPACE, 85.5f, 14)};

constexpr row_def letters_rows[] = {row(letters_1), row(letters_2), row(letters_3), row(letters_4)};
constexpr row_def numbers_rows[] = {row(numbers_1), row(numbers_2), row(numbers_3), row(numbers_4)};
constexpr row_def symbols_rows[] = {row(symbols_1), row(symbols_2), row(symbols_3), row(numbers_4)};

constexpr page_def pages[] = {page(letters_rows, GUI_KEYBOARD_PAGE_LETTERS),
                              page(numbers_rows, GUI_KEYBOARD_PAGE_NUMBERS),
                              page(symbols_rows, GUI_KEYBOARD_PAGE_SYMBOLS)};
// clang-format on

constexpr ascii_labels make_ascii_labels() {
    ascii_labels l{};
    for (uint32_t c = LABEL_FIRST; c <= LABEL_LAST; c++) {
        l.text[c - LABEL_FIRST][0] = static_cast<char>(c);
    }
    return l;
}

constexpr ascii_labels char_labels = make_ascii_labels();

constexpr bool has_label(uint32_t c) {
    return c >= LABEL_FIRST && c <= LABEL_LAST;
}

constexpr bool tables_are_ascii() {
    for (const page_def& p : pages) {
        for (uint8_t r = 0; r < p.count; r++) {
            for (uint8_t k = 0; k < p.rows[r].count; k++) {
                const key_def& key = p.rows[r].keys[k];
                if (key.type == GUI_KEY_TYPE_CHAR &&
                    (!has_label(key.code) || (key.shift_code != 0 && !has_label(key.shift_code)))) {
                    return false;
                }
            }
        }
    }
    return true;
}
static_assert(tables_are_ascii(), "character keys need a label in char_labels");

// Labels of the other keys, by key_type.
constexpr const char* fn_labels[] = {"", "123", "abc", "#+=", "Shift", "Back", "Ent", "Hide"};
static_assert(sizeof fn_labels / sizeof fn_labels[0] == GUI_KEY_TYPE_HIDE + 1, "one label per key type");

}  // namespace gui_kb
