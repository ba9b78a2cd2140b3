// Widget text: an application-owned string shown through translation, or a zero-filled buffer
// owned by the widget that character input edits at the cursor. Every change is reported to the
// widget with GUI_CMD_TEXT_CHANGED.
#include <cstring>

#include "gui_mem.h"
#include "gui_string.h"
#include "gui_translate.h"
#include "gui_widget_internal.h"

GUI_MODULE("src/widget/gui_widget");

static void text_changed(gui_widget_obj* h);
static uint8_t char_before(const char* text, uint32_t pos, uint8_t* len);

uint8_t gui_widget_set_text(gui_widget_obj* h, const char* text) {
    GUI_WIDGET_CHECK(h);
    if (h->text_mem_size != 0) {
        // The copy keeps the last byte of the buffer as terminator; a long text is cut. The
        // source may be the buffer itself (a text read back from the widget), hence memmove.
        uint32_t room = h->text_mem_size - 1;
        uint32_t n = text != nullptr ? gui_string_length_bytes(text) : 0;
        n = n < room ? n : room;
        if (n > 0) {
            memmove(h->text, text, n);
        }
        memset(h->text + n, 0, h->text_mem_size - n);
    } else {
        h->text = const_cast<char*>(text);  // application-owned: never written through
    }
    h->text_cursor = h->text != nullptr ? gui_string_length_bytes(h->text) : 0;
    gui_widget_invalidate(h);
    text_changed(h);
    return 1;
}

const char* gui_widget_get_text(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    if (h->text == nullptr) {
        return nullptr;
    }
    if (h->flags & GUI_WF_DYNAMIC_TEXT) {
        return h->text;
    }
    return gui_translate_get(h->text);
}

const char* gui_widget_copy_text(gui_widget_obj* h, char* dst, uint32_t len) {
    GUI_ASSERT_PARAM(gui_widget_is_valid(h) && dst != nullptr);
    const char* text = gui_widget_get_text(h);
    gui_string_copy_n(dst, text != nullptr ? text : "", len);
    dst[len] = 0;
    return text;
}

uint32_t gui_widget_alloc_text_buffer(gui_widget_obj* h, uint32_t max_len) {
    GUI_ASSERT_PARAM(gui_widget_is_valid(h) && max_len > 1);
    if (h->flags & GUI_WF_DYNAMIC_TEXT) {
        gui_mem_free(h->text);
    }
    // max_len + 1 must not wrap to 0, which would leave an owned buffer of no size.
    char* buffer = max_len < UINT32_MAX ? static_cast<char*>(gui_mem_calloc(max_len + 1, 1)) : nullptr;
    if (buffer != nullptr) {
        h->text = buffer;
        h->text_mem_size = max_len + 1;
        h->flags |= GUI_WF_DYNAMIC_TEXT;
    } else {
        h->text = nullptr;
        h->text_mem_size = 0;
        h->flags &= ~GUI_WF_DYNAMIC_TEXT;
    }
    h->text_cursor = 0;  // the text is empty now
    gui_widget_invalidate(h);
    text_changed(h);
    return h->text_mem_size;
}

uint8_t gui_widget_free_text_buffer(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    if (!(h->flags & GUI_WF_DYNAMIC_TEXT)) {
        return 0;
    }
    gui_widget_drop_text_buffer(h);
    gui_widget_invalidate(h);
    text_changed(h);
    return 1;
}

void gui_widget_drop_text_buffer(gui_widget_obj* h) {
    if (!(h->flags & GUI_WF_DYNAMIC_TEXT)) {
        return;
    }
    gui_mem_free(h->text);
    h->flags &= ~GUI_WF_DYNAMIC_TEXT;
    h->text = nullptr;
    h->text_mem_size = 0;
    h->text_cursor = 0;
}

// Writing the pointer alone would lose an owned buffer, and leave its size behind for
// gui_widget_set_text and the key input to write through into the label.
void gui_widget_set_label(gui_widget_obj* h, const char* label) {
    gui_widget_drop_text_buffer(h);
    h->text = const_cast<char*>(label);  // never written through: no buffer size goes with it
}

// True at the first complete character: a widget asks this before every draw (in band mode once
// a band), so a long text is not counted through.
static bool has_a_character(const char* text) {
    gui_utf8_state state{};
    for (; *text != '\0'; text++) {
        if (gui_utf8_decode_byte(&state, static_cast<uint8_t>(*text)) == GUI_UTF8_DONE) return true;
    }
    return false;
}

uint8_t gui_widget_has_drawable_text(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return h->text != nullptr && h->font != nullptr && has_a_character(h->text);
}

uint8_t gui_widget_text_key_input(gui_widget_obj* h, const char* key) {
    GUI_ASSERT_PARAM(gui_widget_is_valid(h) && key != nullptr);
    if (!(h->flags & GUI_WF_DYNAMIC_TEXT) || h->text == nullptr || h->text_mem_size == 0) {
        return 0;
    }
    gui_string s;
    uint32_t c = 0;
    uint8_t n = 0;
    gui_string_begin(&s, key);
    // Only a whole character counts: a key cut short inside a character inserts nothing.
    if (!gui_string_get_char(&s, &c, &n) || n == 0 || s.utf8.left != 0 ||
        static_cast<uint32_t>(s.str - key) < n) {
        return 0;
    }
    char* text = h->text;
    uint32_t length = gui_string_length_bytes(text);
    if (h->text_cursor > length) {
        h->text_cursor = length;  // a cursor past the text would move bytes beyond the terminator
    }
    uint32_t cursor = h->text_cursor;
    if ((c > 31 || c == 10) && c != 127) {
        if (length + n >= h->text_mem_size) {
            return 0;  // the character and the terminator must fit
        }
        memmove(text + cursor + n, text + cursor, length - cursor);
        memcpy(text + cursor, s.str - n, n);  // the character's own bytes, after any skipped ones
        h->text_cursor = cursor + n;
        text[length + n] = 0;
    } else if (c == 8 || c == 127) {
        if (length == 0 || cursor == 0 || !char_before(text, cursor, &n)) {
            return 0;
        }
        memmove(text + cursor - n, text + cursor, length - cursor);
        h->text_cursor = cursor - n;
        text[length - n] = 0;
    } else {
        return 0;
    }
    gui_widget_invalidate(h);
    text_changed(h);
    return 1;
}

static void text_changed(gui_widget_obj* h) {
    gui_widget_send_command(h, GUI_CMD_TEXT_CHANGED, nullptr, nullptr);
}

// Byte length of the character that ends just before pos; 0 when the bytes there are not one.
static uint8_t char_before(const char* text, uint32_t pos, uint8_t* len) {
    gui_string s;
    gui_string_begin(&s, text);
    s.start = text;
    s.str = text + pos - 1;
    uint32_t c = 0;
    uint8_t n = 0;
    if (!gui_string_get_char_reverse(&s, &c, &n) || n == 0 || n > pos) {
        return 0;
    }
    *len = n;
    return 1;
}
