// The on-screen keyboard: a container, three page containers and flat buttons, each with a
// callback of this file that adds the keyboard's behaviour and hands the rest to its kind.
#include "gui_keyboard.h"

#include <cstdint>

#include "gui_button.h"
#include "gui_container.h"
#include "gui_draw.h"
#include "gui_edittext.h"
#include "gui_input.h"
#include "gui_string.h"
#include "gui_sys.h"
#include "gui_state_debug.h"
#include "gui_text_internal.h"  // the renderer's line layout, so the caret agrees with the glyphs
#include "gui_touch.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_keyboard");

namespace {

// ---- Key tables ---------------------------------------------------------------------------------
// Positions and widths are percent of the page width; every row is 23 % of the page high.

enum key_type : uint8_t {
    GUI_KEY_TYPE_CHAR = 0,       // sends its character
    GUI_KEY_TYPE_NUMBERS = 1,    // "123"
    GUI_KEY_TYPE_LETTERS = 2,    // "abc"
    GUI_KEY_TYPE_SYMBOLS = 3,    // "#+="
    GUI_KEY_TYPE_SHIFT = 4,      // "Shift"
    GUI_KEY_TYPE_BACKSPACE = 5,  // "Back"
    GUI_KEY_TYPE_ENTER = 6,      // "Ent"
    GUI_KEY_TYPE_HIDE = 7,       // "Hide"
};

// Five bytes a key: the tables are about a hundred keys, kept in flash on a microcontroller.
struct key_def {
    uint8_t code;        // ASCII character sent and shown; 0 for function keys
    uint8_t shift_code;  // character while shifted; 0: the same as code
    uint8_t x2;          // left edge in half percent of the page width
    uint8_t width;       // of the key, in percent
    uint8_t type;        // key_type

    constexpr float x() const { return x2 * 0.5f; }  // exact: every edge is a multiple of 0.5
};

struct row_def {
    const key_def* keys;
    uint8_t count;
};

struct page_def {
    const row_def* rows;
    uint8_t count;
    gui_id id;
};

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

constexpr float KEY_HEIGHT = 23;  // percent of the page height

// ---- Preview ------------------------------------------------------------------------------------
// As wide as the key rows, standing on the keys one row gap above them, as high as the field
// within the upper half. Percent of the keyboard's width and height.
constexpr float PREVIEW_X = 0.5f, PREVIEW_WIDTH = 99;
constexpr float PREVIEW_BOTTOM = 49.5f, PREVIEW_MAX_HEIGHT = 49;
constexpr gui_dim PREVIEW_INSET = 5;  // frame to text, as in an edit text
constexpr gui_dim CARET_WIDTH = 2;    // kept free right of the text, so a line that fills the box still shows it

// An edit text's look; other targets get the defaults of an edit text, on one line.
struct field_look {
    gui_color bg, fg, border;
    uint8_t align;
    uint8_t multiline;
};

// Where the cursor falls in the laid-out text: its line (from 0), that line's width and the
// advance from the line's start to the cursor; lines is the number of lines the text takes.
struct caret_spot {
    int32_t line, width, offset, lines;
};

// ---- Labels -------------------------------------------------------------------------------------
// A button shows its text from the pointer it is given, so every label is constant data: one
// zero-terminated string per printable ASCII character, which is all the tables contain.

constexpr uint32_t LABEL_FIRST = 0x20, LABEL_LAST = 0x7E;

struct ascii_labels {
    char text[LABEL_LAST - LABEL_FIRST + 1][2];
};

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

// ---- Keyboard state -----------------------------------------------------------------------------
// Every edit text of the program types through the one keyboard, so its state is one record of
// this file rather than part of a widget record.

enum shift_state : uint8_t {
    SHIFT_OFF = 0,
    SHIFT_ONCE = 1,  // for the next character
    SHIFT_LOCK = 2,  // until Shift is tapped again
};

// The module hears of no deletion, and the allocator may give a deleted record's memory to the
// next widget: so beside each pointer it keeps the kind and id of the record it was taken from.
struct keyboard_state {
    gui_widget_obj* keyboard;       // the root container; null until built
    gui_widget_obj* target;         // the widget keys go to
    const gui_widget_type* keyboard_type;
    const gui_widget_type* target_type;
    gui_id target_id;
    const gui_font* target_font;    // the target's font, for the labels; null until a target had one
    const gui_font* keyboard_font;  // the default font when the keyboard was built
    uint8_t shift;                  // shift_state
    uint8_t delivering;             // 1 while a key is on its way to the target (see deliver)
    uint8_t refreshing;             // 1 while the preview is invalidated (see refresh_preview)
    uint8_t desktop_hidden;         // 1 from gui_keyboard_show until gui_keyboard_hide
};

keyboard_state kb;

uint8_t keyboard_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result);
uint8_t page_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result);
uint8_t key_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result);
void build(gui_widget_obj* keyboard);
void build_page(gui_widget_obj* keyboard, const page_def* def);
void build_key(gui_widget_obj* page, const key_def* def, float y, uint8_t index);
void dress_key(gui_widget_obj* key);
uint32_t code_of(const key_def* key);
void click(const key_def* key);
uint8_t double_click(const key_def* key);
void type(uint32_t code);
void send_key(gui_widget_obj* target, uint32_t code);
void deliver(gui_widget_obj* target, const gui_key_data* key);
void enter(void);
void key_input(const gui_key_data* key);
void show_page(gui_id id);
void set_shift(uint8_t shift);
uint8_t preview_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result);
void build_preview(gui_widget_obj* keyboard);
void fit_preview(gui_widget_obj* keyboard, gui_widget_obj* target);
void refresh_preview(void);
void draw_preview(gui_widget_obj* preview, const gui_display* disp);
field_look look_of(gui_widget_obj* target);
const gui_font* preview_font(gui_widget_obj* target);
caret_spot locate_caret(const gui_font* font, const char* text, const char* cursor, const gui_text_params* p);
int32_t advance_to(const gui_font* font, const char* from, const char* cursor, uint32_t drawn);
int32_t line_left(const gui_text_params* p, int32_t width);
int32_t text_top(const gui_text_params* p, int32_t height, uint8_t multiline);
gui_display clip_to(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height);
uint8_t is_edittext(const gui_widget_obj* w);
gui_widget_obj* live_keyboard(void);
gui_widget_obj* live_target(void);
uint8_t in_tree(const gui_list_root* list, uint8_t deep, const gui_widget_obj* w);
uint8_t still_there(const gui_list_root* list, uint8_t deep, const gui_widget_obj* w, const gui_widget_type* type,
                    gui_id id);
const key_def* key_of(gui_widget_obj* key);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_keyboard_create(void) {
    if (live_keyboard() == nullptr) {
        kb.keyboard =
            gui_container_create(GUI_KEYBOARD_ID, 0, 0, 1, 1, nullptr, keyboard_callback, GUI_WIDGET_CREATE_NO_PARENT);
        kb.keyboard_type = kb.keyboard != nullptr ? kb.keyboard->type : nullptr;
    }
    return kb.keyboard;
}

// ---- Showing and hiding -------------------------------------------------------------------------

// Hiding the desktop moves the focus from the edit text to its parent; the edit text's FOCUS_OUT
// then calls gui_keyboard_hide, which changes nothing yet (the keyboard is still hidden and the
// desktop not yet). The edit text stays the target.
uint8_t gui_keyboard_show(gui_widget_obj* edit) {
    GUI_ASSERT_PARAM(edit == nullptr || gui_widget_is_valid(edit));
    gui_widget_obj* keyboard = live_keyboard();
    if (keyboard == nullptr) {
        return 0;
    }
    kb.target = edit;
    if (edit != nullptr) {
        kb.target_type = edit->type;
        kb.target_id = edit->id;
    }
    if (edit != nullptr && edit->font != nullptr) {
        kb.target_font = edit->font;
        gui_widget_invalidate(keyboard);  // the labels take the target's font
    }
    fit_preview(keyboard, edit);  // while the field is still laid out in the shown desktop
    gui_widget_hide(gui_desktop_get());
    kb.desktop_hidden = 1;
    gui_widget_show(keyboard);
    gui_widget_key_grab(keyboard);  // a hardware keyboard types into the target too
    return 1;
}

uint8_t gui_keyboard_hide(void) {
    gui_widget_obj* keyboard = live_keyboard();
    if (keyboard == nullptr) {
        return 0;
    }
    gui_widget_key_release(keyboard);
    gui_widget_hide(keyboard);
    gui_widget_show(gui_desktop_get());
    kb.desktop_hidden = 0;
    return 1;
}

uint8_t gui_keyboard_target_text_changed(gui_widget_obj* w) {
    if (w == nullptr || w != kb.target) {
        return 0;
    }
    refresh_preview();
    return 1;
}

// Called for every invalidation, so it compares one pointer before anything else.
uint8_t gui_keyboard_target_invalidated(gui_widget_obj* w) {
    return gui_keyboard_target_text_changed(w);
}

// The pointer is dropped, not only skipped: a new widget may later be given the same memory.
uint8_t gui_keyboard_target_deleted(gui_widget_obj* w) {
    if (w == nullptr || w != kb.target) {
        return 0;
    }
    kb.target = nullptr;
    refresh_preview();
    return 1;
}

// ---- Callbacks ----------------------------------------------------------------------------------

namespace {

uint8_t keyboard_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            return 1;
        case GUI_CMD_INIT:
            build(h);
            return 1;
        case GUI_CMD_KEY_PRESS:
            key_input(param->key);
            result->i32 = 0;  // the keyboard owns the keys while it is shown: TAB moves nothing
            return 1;
        case GUI_CMD_REMOVE:
            // A keyboard on its way out gives the desktop back, also when the application hid the
            // keyboard itself (gui_widget_hide) and left the desktop hidden by gui_keyboard_show.
            if (!(h->flags & GUI_WF_HIDDEN) || kb.desktop_hidden) {
                gui_keyboard_hide();
            }
            break;
        default:
            break;
    }
    return gui_widget_call_type_handler(h, cmd, param, result);
}

uint8_t page_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_INIT) {
        return 1;
    }
    return gui_widget_call_type_handler(h, cmd, param, result);
}

uint8_t key_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    switch (cmd) {
        case GUI_CMD_DRAW:
            dress_key(h);
            break;
        case GUI_CMD_CLICK:
            click(key_of(h));
            return 1;
        case GUI_CMD_DOUBLE_CLICK:
            return double_click(key_of(h));
        default:
            break;
    }
    return gui_widget_call_type_handler(h, cmd, param, result);
}

}  // namespace

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// The keyboard covers the display above every other root widget and starts hidden; the pages
// fill its lower half, all but the letters hidden.
void build(gui_widget_obj* keyboard) {
    gui_widget_suppress_invalidate(keyboard, 1, 0);
    gui_widget_set_size_percent(keyboard, 100, 100);
    gui_widget_set_position_percent(keyboard, 0, 0);
    gui_widget_set_zindex(keyboard, INT32_MAX);
    gui_widget_hide(keyboard);
    gui_widget_suppress_invalidate(keyboard, 0, 1);
    kb.keyboard_font = keyboard->font;
    for (const page_def& def : pages) {
        build_page(keyboard, &def);
    }
    build_preview(keyboard);
}

// Out of memory, a page or key is left out rather than handed on as a null widget.
void build_page(gui_widget_obj* keyboard, const page_def* def) {
    gui_widget_obj* page =
        gui_container_create(def->id, 0, 0, 100, 100, keyboard, page_callback, GUI_WIDGET_CREATE_NO_INVALIDATE);
    if (page == nullptr) {
        return;
    }
    gui_widget_set_size_percent(page, 100, 50);
    gui_widget_set_position_percent(page, 0, 50);
    gui_widget_set_user_data(page, const_cast<page_def*>(def));  // read only
    if (def->id != GUI_KEYBOARD_PAGE_LETTERS) {
        gui_widget_hide(page);
    }
    gui_widget_suppress_invalidate(page, 0, 1);
    for (uint8_t r = 0; r < def->count; r++) {
        // Rows start at 1, 26, 51 and 76 % of the page height.
        const float y = static_cast<float>(static_cast<int32_t>(100.0f / def->count * r + 1));
        for (uint8_t k = 0; k < def->rows[r].count; k++) {
            build_key(page, &def->rows[r].keys[k], y, k);
        }
    }
}

void build_key(gui_widget_obj* page, const key_def* def, float y, uint8_t index) {
    gui_widget_obj* key = gui_button_create(0, 0, 0, 1, 1, page, key_callback, GUI_WIDGET_CREATE_NO_INVALIDATE);
    if (key == nullptr) {
        return;
    }
    gui_button_set_3d(key, 0);
    gui_widget_set_user_data(key, const_cast<key_def*>(def));  // read only
    gui_widget_set_size_percent(key, def->width, KEY_HEIGHT);
    gui_widget_set_position_percent(key, def->x(), y);
    gui_widget_set_zindex(key, index);
    gui_widget_suppress_invalidate(key, 0, 1);
    dress_key(key);
}

// The label and its font follow the keyboard's state at every draw: the target's font (else the
// keyboard's) and, for a letter, its case. They are set without the setters because those would
// invalidate the key from inside its own draw and so redraw it in every pass.
void dress_key(gui_widget_obj* key) {
    const key_def* k = key_of(key);
    const char* label = k->type == GUI_KEY_TYPE_CHAR ? char_labels.text[code_of(k) - LABEL_FIRST] : fn_labels[k->type];
    key->font = kb.target_font != nullptr ? kb.target_font : kb.keyboard_font;
    gui_widget_set_label(key, label);
}

// What a character key sends and shows now: its shifted form while shift is on.
uint32_t code_of(const key_def* key) {
    return kb.shift != SHIFT_OFF && key->shift_code != 0 ? key->shift_code : key->code;
}

void click(const key_def* key) {
    switch (key->type) {
        case GUI_KEY_TYPE_CHAR:
            type(code_of(key));
            break;
        case GUI_KEY_TYPE_BACKSPACE:
            type(GUI_KEY_BACKSPACE);
            break;
        case GUI_KEY_TYPE_NUMBERS:
            show_page(GUI_KEYBOARD_PAGE_NUMBERS);
            break;
        case GUI_KEY_TYPE_LETTERS:
            show_page(GUI_KEYBOARD_PAGE_LETTERS);
            break;
        case GUI_KEY_TYPE_SYMBOLS:
            show_page(GUI_KEYBOARD_PAGE_SYMBOLS);
            break;
        case GUI_KEY_TYPE_SHIFT:
            set_shift(kb.shift == SHIFT_OFF ? SHIFT_ONCE : SHIFT_OFF);  // a tap also ends the lock
            break;
        case GUI_KEY_TYPE_ENTER:
            enter();
            break;
        case GUI_KEY_TYPE_HIDE:
            gui_keyboard_hide();
            break;
        default:
            break;
    }
}

// Only Shift takes a double tap (caps lock); any other key answers 0, so the core sends a second
// CLICK and a quick double tap types the character twice.
uint8_t double_click(const key_def* key) {
    if (key->type != GUI_KEY_TYPE_SHIFT) {
        return 0;
    }
    set_shift(SHIFT_LOCK);
    return 1;
}

// One character to the target, then the empty key; a one-character shift is used up even when
// there is no target.
void type(uint32_t code) {
    if (kb.delivering) {
        return;  // a key tapped by the target as it takes one
    }
    if (kb.shift == SHIFT_ONCE) {
        set_shift(SHIFT_OFF);
    }
    gui_widget_obj* target = live_target();
    if (target == nullptr) {
        return;
    }
    send_key(target, code);
    send_key(target, 0);
    refresh_preview();
}

// code 0 sends the empty key.
void send_key(gui_widget_obj* target, uint32_t code) {
    gui_key_data key{};
    if (code != 0) {
        gui_utf8_encode(code, key.keys);
    }
    key.time = gui_sys_time_ms();
    deliver(target, &key);
}

// KEY_PRESS to the target. The application may set up a target that hands keys back: the
// keyboard itself, or a field whose callback passes its keys on to the keyboard or taps one of
// its keys. A key that reaches the keyboard while one is on its way to the target is dropped, so
// every key is delivered once and the round ends there.
void deliver(gui_widget_obj* target, const gui_key_data* key) {
    gui_key_data copy = *key;  // the target may edit the key it is given
    gui_cmd_param param;
    param.key = &copy;
    gui_cmd_result result;
    result.i32 = 1;
    kb.delivering = 1;
    gui_widget_send_command(target, GUI_CMD_KEY_PRESS, &param, &result);
    kb.delivering = 0;
}

// A multi-line edit text gets a new line; for a single-line field Ent means done.
void enter(void) {
    gui_widget_obj* target = live_target();
    if (target != nullptr && is_edittext(target) && gui_edittext_get_multiline(target)) {
        type(GUI_KEY_LF);
    } else {
        gui_keyboard_hide();
    }
}

// A key from a hardware keyboard, which the keyboard receives through its key grab: it goes to
// the target as it came, without the empty key the keyboard's own keys add, and leaves the
// keyboard's shift alone (a hardware keyboard has a shift of its own). Enter, a line feed or a
// carriage return, acts as "Ent".
void key_input(const gui_key_data* key) {
    gui_widget_obj* target = live_target();
    if (target == nullptr || kb.delivering) {
        return;  // nobody to type into, or the target handing back the key it takes (see deliver)
    }
    const uint8_t first = static_cast<uint8_t>(key->keys[0]);
    if (first == GUI_KEY_LF || first == GUI_KEY_CR) {
        if (!is_edittext(target) || !gui_edittext_get_multiline(target)) {
            gui_keyboard_hide();
            return;
        }
        send_key(target, GUI_KEY_LF);
    } else {
        deliver(target, key);
    }
    refresh_preview();
}

// Pages are looked up among the keyboard's own children: an application widget with the same id
// elsewhere in the tree is none of the keyboard's business.
void show_page(gui_id id) {
    gui_widget_obj* keyboard = live_keyboard();
    if (keyboard == nullptr) {
        return;
    }
    for (const page_def& def : pages) {
        gui_widget_obj* page = gui_widget_find_child_by_id(def.id, keyboard, 0);
        if (page == nullptr) {
            continue;
        }
        if (def.id == id) {
            gui_widget_show(page);
        } else {
            gui_widget_hide(page);
        }
    }
    set_shift(SHIFT_OFF);
}

// The letters are redrawn when their case changes (off against once or lock).
void set_shift(uint8_t shift) {
    const uint8_t relabel = (kb.shift != SHIFT_OFF) != (shift != SHIFT_OFF);
    kb.shift = shift;
    gui_widget_obj* keyboard = live_keyboard();
    if (relabel && keyboard != nullptr) {
        gui_widget_obj* letters = gui_widget_find_child_by_id(GUI_KEYBOARD_PAGE_LETTERS, keyboard, 0);
        if (letters != nullptr) {
            gui_widget_invalidate(letters);
        }
    }
}

// The application may remove the keyboard: once it is marked for removal or gone from the root
// list it is forgotten, with what was typed into it, and a new one can be built. A widget made
// in its memory later is not the keyboard, also when the module first looks after it was made.
gui_widget_obj* live_keyboard(void) {
    if (kb.keyboard != nullptr && !still_there(&gui_core.root, 0, kb.keyboard, kb.keyboard_type, GUI_KEYBOARD_ID)) {
        kb.keyboard = nullptr;
        kb.target = nullptr;
        kb.shift = SHIFT_OFF;
        kb.desktop_hidden = 0;
    }
    return kb.keyboard;
}

// The target may be removed while the keyboard is shown (a timer closing its window): keys go
// only to a target that is still in the tree and not marked for removal, and not to a widget made
// in a deleted target's memory (an edit text reports its deletion; other kinds do not).
gui_widget_obj* live_target(void) {
    if (kb.target != nullptr && !still_there(&gui_core.root, 1, kb.target, kb.target_type, kb.target_id)) {
        kb.target = nullptr;
    }
    return kb.target;
}

// 1 when w is in the list (or, deep, below it) and not marked for removal; compares pointers
// only, so a record that was freed is never read.
uint8_t in_tree(const gui_list_root* list, uint8_t deep, const gui_widget_obj* w) {
    for (auto* c : gui_list_items<gui_widget_obj>(list)) {
        if (c->flags & GUI_WF_REMOVE_PENDING) {
            continue;  // its whole subtree goes with it
        }
        if (c == w || (deep && in_tree(&c->children, 1, w))) {
            return 1;
        }
    }
    return 0;
}

// in_tree, and the record there is still of that kind and id; it is read only once the pointer
// was found.
uint8_t still_there(const gui_list_root* list, uint8_t deep, const gui_widget_obj* w, const gui_widget_type* type,
                    gui_id id) {
    return in_tree(list, deep, w) && w->type == type && w->id == id;
}

const key_def* key_of(gui_widget_obj* key) {
    return static_cast<const key_def*>(key->user_data);
}

// ---- Preview ------------------------------------------------------------------------------------

// A plain container drawn as the field; touches on it are touches on the keyboard's background.
uint8_t preview_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_DRAW) {
        draw_preview(h, param->display);
        return 1;
    }
    return gui_widget_call_type_handler(h, cmd, param, result);
}

// Out of memory the keyboard works without it. Hidden until a target is shown.
void build_preview(gui_widget_obj* keyboard) {
    gui_widget_obj* preview = gui_container_create(GUI_KEYBOARD_PREVIEW, 0, 0, 1, 1, keyboard, preview_callback,
                                                   GUI_WIDGET_CREATE_NO_INVALIDATE);
    if (preview == nullptr) {
        return;
    }
    gui_widget_set_x_percent(preview, PREVIEW_X);
    gui_widget_set_width_percent(preview, PREVIEW_WIDTH);
    gui_widget_hide(preview);
    gui_widget_suppress_invalidate(preview, 0, 1);
}

// The field's height, at least one line of its font and at most the space above the keys; the
// preview stands on the keys so that a short field sits where the thumbs are.
void fit_preview(gui_widget_obj* keyboard, gui_widget_obj* target) {
    gui_widget_obj* preview = gui_widget_find_child_by_id(GUI_KEYBOARD_PREVIEW, keyboard, 0);
    if (preview == nullptr) {
        return;
    }
    if (target == nullptr) {
        gui_widget_hide(preview);
        return;
    }
    const float area = gui_widget_get_inner_height(keyboard);
    const int32_t bottom = static_cast<int32_t>(area * PREVIEW_BOTTOM / 100);
    const int32_t most = static_cast<int32_t>(area * PREVIEW_MAX_HEIGHT / 100);
    const gui_font* font = preview_font(target);
    int32_t height = target->abs_height;
    const int32_t least = (font != nullptr ? font->size : 0) + 2 * PREVIEW_INSET;
    if (height < least) {
        height = least;
    }
    if (height > most) {
        height = most;
    }
    gui_widget_set_height(preview, static_cast<gui_dim>(height));
    gui_widget_set_y(preview, static_cast<gui_dim>(bottom - height));
    gui_widget_show(preview);
    gui_widget_invalidate(preview);  // a new target, or the same one with a text changed meanwhile
}

// After every key: only the preview is redrawn, the keys stay as they are. Invalidating the
// preview reports back here when the application made it the target.
void refresh_preview(void) {
    if (kb.refreshing) {
        return;
    }
    gui_widget_obj* keyboard = live_keyboard();
    gui_widget_obj* preview =
        keyboard != nullptr ? gui_widget_find_child_by_id(GUI_KEYBOARD_PREVIEW, keyboard, 0) : nullptr;
    if (preview != nullptr) {
        kb.refreshing = 1;
        gui_widget_invalidate(preview);
        kb.refreshing = 0;
    }
}

// Drawn as the edit text draws itself (frame, background, the focus frame, the text showing its
// end or its last lines), with the caret after the character before the cursor. The text is read
// from the target at every draw: nothing is copied or allocated. A cursor behind a final line
// feed stands on a line of its own, so the box keeps room for that line at its bottom.
void draw_preview(gui_widget_obj* preview, const gui_display* disp) {
    gui_widget_obj* target = live_target();
    const field_look look = look_of(target);
    const gui_dim x = preview->abs_x, y = preview->abs_y, w = preview->abs_width, h = preview->abs_height;
    gui_draw_rect_3d(disp, x, y, w, h, GUI_DRAW_3D_PRESSED);
    gui_draw_fill_rect(disp, x + 2, y + 2, w - 4, h - 4, look.bg);
    gui_draw_rect(disp, x + 3, y + 3, w - 6, h - 6, look.border);
    const gui_font* font = target != nullptr ? preview_font(target) : nullptr;
    if (font == nullptr || font->size == 0) {
        return;
    }
    const gui_dim ix = x + PREVIEW_INSET, iy = y + PREVIEW_INSET;
    const gui_dim iw = w - 2 * PREVIEW_INSET, ih = h - 2 * PREVIEW_INSET;
    const gui_display inner = clip_to(disp, ix, iy, iw, ih);
    if (inner.x1 >= inner.x2 || inner.y1 >= inner.y2) {
        return;
    }
    const char* text = gui_widget_get_text(target);
    if (text == nullptr) {
        text = "";
    }
    const uint32_t length = gui_string_length_bytes(text);
    // A translated text has no cursor of its own: the caret goes to its end.
    const uint32_t cursor = text == target->text && target->text_cursor < length ? target->text_cursor : length;

    gui_text_params p;
    gui_widget_text_box(&p, ix, iy, iw - CARET_WIDTH, ih, look.align, look.fg);
    p.line_height = font->size;
    // SHOW_LAST_LINES keeps spaces as typed, so the caret moves on with every space.
    p.flags = GUI_TEXT_FLAG_SHOW_END | GUI_TEXT_FLAG_SHOW_LAST_LINES;
    if (look.multiline) {
        p.flags |= GUI_TEXT_FLAG_MULTILINE;
    }
    caret_spot c = locate_caret(font, text, text + cursor, &p);
    const int32_t lh = p.line_height;
    int64_t text_height = static_cast<int64_t>(look.multiline ? c.lines : 1) * lh;
    if (text_height > (int64_t{1} << 28)) {
        text_height = int64_t{1} << 28;  // as the renderer keeps it
    }
    if (!look.multiline) {
        c.line = 0;
    } else if (c.line == c.lines && p.height > lh) {
        p.height = static_cast<gui_dim>(p.height - lh);  // the caret's own line below the text
    }
    const int32_t top = text_top(&p, static_cast<int32_t>(text_height), look.multiline);
    int32_t caret_x = line_left(&p, c.width) + c.offset;
    // A text too wide for the box shows its end: the renderer keeps the tail that fits and places
    // it (moving a left-aligned box's x); the caret stands as far from that tail's end.
    int32_t text_width = 0;
    gui_text_measure(font, text, &p, &text_width, nullptr);
    const uint8_t shows_end = text_width > p.width;
    int32_t shown = 0;
    if (shows_end) {
        gui_text_end_tail(font, text, p.width, &shown);
    }
    if (*text != '\0') {
        gui_draw_text(&inner, font, text, &p);
    }
    if (shows_end) {
        caret_x = line_left(&p, shown) + shown - (c.width - c.offset);
    }
    if (caret_x > int32_t{ix} + iw - CARET_WIDTH) {
        caret_x = ix + iw - CARET_WIDTH;
    }
    if (caret_x < ix) {
        caret_x = ix;
    }
    const int64_t caret_y = top + static_cast<int64_t>(c.line) * lh;
    gui_draw_fill_rect(&inner, static_cast<gui_dim>(caret_x), gui_dim_clamp(caret_y), CARET_WIDTH,
                       static_cast<gui_dim>(lh), look.fg);
}

field_look look_of(gui_widget_obj* target) {
    if (target != nullptr && is_edittext(target)) {
        auto* e = static_cast<gui_edittext*>(target);
        return {gui_widget_get_color(e, GUI_EDITTEXT_COLOR_BG), gui_widget_get_color(e, GUI_EDITTEXT_COLOR_FG),
                gui_widget_get_color(e, GUI_EDITTEXT_COLOR_BORDER), static_cast<uint8_t>(e->halign | e->valign),
                static_cast<uint8_t>((e->edit_flags & GUI_EDITTEXT_FLAG_MULTILINE) != 0)};
    }
    return {0xFFFFFFFF, 0xFF000000, 0xFF000000, GUI_ALIGN_H_LEFT | GUI_ALIGN_V_CENTER, 0};
}

// The target's font; a target without one is shown in the labels' font.
const gui_font* preview_font(gui_widget_obj* target) {
    if (target->font != nullptr) {
        return target->font;
    }
    return kb.target_font != nullptr ? kb.target_font : kb.keyboard_font;
}

// Walks the lines with the renderer's own line layout, so the caret lands where the glyphs were
// painted. A cursor at a line break belongs to the next line; at the end of the text, to the
// last line unless that ended with a line feed (with spaces kept, only a line feed makes a line
// consume a character it does not draw).
caret_spot locate_caret(const gui_font* font, const char* text, const char* cursor, const gui_text_params* p) {
    const uint8_t multi = (p->flags & GUI_TEXT_FLAG_MULTILINE) ? 1 : 0;
    caret_spot c{-1, 0, 0, 0};
    const char* pos = text;
    while (*pos != '\0') {
        const gui_text_line line = gui_text_layout_line(font, p, &pos);
        if (line.consumed == 0) {
            break;  // a box too narrow for a character: the renderer stops there too
        }
        const uint8_t last = !multi || *line.next == '\0';
        if (c.line < 0 && (cursor < line.next || (last && line.consumed == line.drawn))) {
            c.line = c.lines;
            c.width = line.width;
            c.offset = advance_to(font, pos, cursor, line.drawn);
        }
        c.lines++;
        pos = line.next;
        if (!multi) {
            break;
        }
    }
    if (c.line < 0) {
        c.line = c.lines;  // on a line of its own, at its start
    }
    return c;
}

// Advance of the drawn characters from `from` up to the cursor, as the renderer steps them.
int32_t advance_to(const gui_font* font, const char* from, const char* cursor, uint32_t drawn) {
    gui_string s;
    gui_string_begin(&s, from);
    int32_t sum = 0;
    uint32_t ch;
    for (uint32_t i = 0; i < drawn && s.str != nullptr && s.str < cursor && gui_text_next_char(&s, &ch); i++) {
        sum += gui_text_advance(font, ch);  // a line feed or carriage return is drawn as a space
    }
    return sum;
}

// Left end of a line of this width, as the renderer aligns it.
int32_t line_left(const gui_text_params* p, int32_t width) {
    const uint8_t h = p->align & 0x03;
    if (h == GUI_ALIGN_H_CENTER) {
        return p->x + (p->width - width) / 2;
    }
    if (h == GUI_ALIGN_H_RIGHT) {
        return p->x + p->width - width;
    }
    return p->x;
}

// Top of the first line, as the renderer places a text of this height: aligned in the box but
// not above it, unless wrapped text taller than the box ends at its bottom.
int32_t text_top(const gui_text_params* p, int32_t height, uint8_t multiline) {
    int32_t top = p->y;
    const uint8_t v = p->align & 0x0C;
    if (v == GUI_ALIGN_V_CENTER) {
        top = p->y + (p->height - height) / 2;
    } else if (v == GUI_ALIGN_V_BOTTOM) {
        top = p->y + p->height - height;
    }
    if (top < p->y) {
        top = p->y;
    }
    if (multiline && height > p->height) {
        top = p->y + p->height - height;
    }
    return top;
}

// The clip narrowed to a rectangle.
gui_display clip_to(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height) {
    gui_display d = *disp;
    const int32_t x2 = int32_t{x} + width, y2 = int32_t{y} + height;
    if (d.x1 < x) {
        d.x1 = x;
    }
    if (d.y1 < y) {
        d.y1 = y;
    }
    if (d.x2 > x2) {
        d.x2 = static_cast<gui_dim>(x2);
    }
    if (d.y2 > y2) {
        d.y2 = static_cast<gui_dim>(y2);
    }
    return d;
}

uint8_t is_edittext(const gui_widget_obj* w) {
    return w->type->callback == gui_edittext_callback;
}

}  // namespace

// ---- State for tests ----------------------------------------------------------------------------

// As the module sees it: a keyboard or target that left the tree is forgotten first.
void gui_keyboard_debug_state(gui_debug_state* out) {
    out->keyboard = live_keyboard();
    out->keyboard_target = live_target();
    out->keyboard_shift = kb.shift;
}
