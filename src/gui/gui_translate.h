// Text translation: a static widget text equal to an entry of the source table is shown as the
// entry with the same index of the active table. The setters neither check nor invalidate.
#pragma once

#include "gui_types.h"

struct gui_translate_language {
    const char* lang;        // language name for the application; the lookup never reads it
    const char* const* entries;
    uint32_t count;
};

uint8_t gui_translate_set_source_language(const gui_translate_language* lang);
uint8_t gui_translate_set_active_language(const gui_translate_language* lang);
const char* gui_translate_get(const char* text);
