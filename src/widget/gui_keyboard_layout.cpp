// The keyboard's widgets: the root container, its three pages and their flat key buttons.
#include "gui_keyboard_parts.h"

#include "gui_button.h"
#include "gui_container.h"

namespace gui_kb {

namespace {

void build_page(gui_widget_obj* keyboard, const page_def* def);
void build_key(gui_widget_obj* page, const key_def* def, float y, uint8_t index);

}  // namespace

// The keyboard covers the display above every other root widget and starts hidden; the pages
// fill its lower half, all but the letters hidden.
void build(gui_widget_obj* keyboard) {
    gui_widget_suppress_invalidate(keyboard, 1, 0);
    gui_widget_set_size_percent(keyboard, 100, 100);
    gui_widget_set_position_percent(keyboard, 0, 0);
    gui_widget_set_zindex(keyboard, INT32_MAX);
    keyboard->flags |= GUI_WF_KEEPS_FOCUS;  // touching a key leaves the focus on the field
    gui_widget_hide(keyboard);
    gui_widget_suppress_invalidate(keyboard, 0, 1);
    kb.keyboard_font = keyboard->font;
    for (const page_def& def : pages) {
        build_page(keyboard, &def);
    }
    build_preview(keyboard);
}

namespace {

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

}  // namespace

// The label and its font follow the keyboard's state at every draw: the target's font (else the
// keyboard's) and, for a letter, its case. They are set without the setters because those would
// invalidate the key from inside its own draw and so redraw it in every pass.
void dress_key(gui_widget_obj* key) {
    const key_def* k = key_of(key);
    const char* label = k->type == GUI_KEY_TYPE_CHAR ? char_labels.text[code_of(k) - LABEL_FIRST] : fn_labels[k->type];
    key->font = kb.target_font != nullptr ? kb.target_font : kb.keyboard_font;
    gui_widget_set_label(key, label);
}

}  // namespace gui_kb
