// Text translation by table lookup: the index of a text in the source table selects the text
// shown from the active table.
#include "gui_core.h"
#include "gui_string.h"
#include "gui_translate.h"

uint8_t gui_translate_set_source_language(const gui_translate_language* lang) {
    gui_core.lang_source = lang;
    return 1;
}

uint8_t gui_translate_set_active_language(const gui_translate_language* lang) {
    gui_core.lang_active = lang;
    return 1;
}

// Texts not in the source table, or found beyond the end of the active table, stay as they are.
const char* gui_translate_get(const char* text) {
    const gui_translate_language* src = gui_core.lang_source;
    const gui_translate_language* dst = gui_core.lang_active;
    if (text == nullptr || src == nullptr || dst == nullptr || src->entries == nullptr || src->count == 0) return text;
    for (uint32_t i = 0; i < src->count; i++) {
        if (src->entries[i] == nullptr || gui_string_compare(src->entries[i], text) != 0) continue;
        if (i < dst->count && dst->entries != nullptr && dst->entries[i] != nullptr) return dst->entries[i];
        return text;
    }
    return text;
}
