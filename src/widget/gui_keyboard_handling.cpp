// The on-screen keyboard: a container, three page containers and flat buttons, each with a
// callback of this module that adds the keyboard's behaviour and hands the rest to its kind. This
// part holds the keyboard's state, shows and hides it and handles its keys.
#include "gui_keyboard_parts.h"

#include "gui_container.h"
#include "gui_core.h"
#include "gui_input.h"
#include "gui_string.h"
#include "gui_sys.h"
#include "gui_state_debug.h"
#include "gui_touch.h"

GUI_MODULE("src/widget/gui_keyboard");

namespace {

// How the fields reach the keyboard without knowing it (gui_widget_kind.h).
constexpr gui_text_entry keyboard_entry = {gui_keyboard_show, gui_keyboard_hide, gui_keyboard_target_text_changed,
                                           gui_keyboard_target_deleted};

}  // namespace

namespace gui_kb {

keyboard_state kb;

namespace {

uint8_t keyboard_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result);
void click(const key_def* key);
uint8_t double_click(const key_def* key);
void type(uint32_t code);
void send_key(gui_widget_obj* target, uint32_t code);
void deliver(gui_widget_obj* target, const gui_key_data* key);
void enter(void);
void key_input(const gui_key_data* key);
void show_page(gui_id id);
void set_shift(uint8_t shift);
uint8_t in_tree(const gui_list_root* list, uint8_t deep, const gui_widget_obj* w);
uint8_t still_there(const gui_list_root* list, uint8_t deep, const gui_widget_obj* w, const gui_widget_type* type,
                    gui_id id);

}  // namespace

}  // namespace gui_kb

using namespace gui_kb;

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_keyboard_create(void) {
    gui_text_entry_register(&keyboard_entry);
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

namespace gui_kb {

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

}  // namespace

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

}  // namespace gui_kb

// ---- Static helpers -----------------------------------------------------------------------------

namespace gui_kb {

namespace {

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
    if (target != nullptr && field_of(target).multiline) {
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
        if (!field_of(target).multiline) {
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

}  // namespace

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

namespace {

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

}  // namespace

// A widget that is no text field is shown as a single-line edit text in its default colours.
gui_text_field field_of(gui_widget_obj* target) {
    gui_text_field field{0xFFFFFFFF, 0xFF000000, 0xFF000000, GUI_ALIGN_H_LEFT | GUI_ALIGN_V_CENTER, 0};
    if (target == nullptr) {
        return field;
    }
    gui_text_field answer = field;
    gui_cmd_param param;
    param.field = &answer;
    return gui_widget_send_command(target, GUI_CMD_GET_FIELD, &param, nullptr) ? answer : field;
}

}  // namespace gui_kb

// ---- State for tests ----------------------------------------------------------------------------

// As the module sees it: a keyboard or target that left the tree is forgotten first.
void gui_keyboard_debug_state(gui_debug_state* out) {
    out->keyboard = live_keyboard();
    out->keyboard_target = live_target();
    out->keyboard_shift = kb.shift;
}
