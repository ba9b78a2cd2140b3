// The text entry fields type through: one registered table, so that a field kind and the entry
// (the on-screen keyboard) need not know each other.
#include "gui_widget_kind.h"

namespace {

const gui_text_entry* entry;  // kept across gui_init, as the entry's own state is

}  // namespace

void gui_text_entry_register(const gui_text_entry* e) {
    entry = e;
}

uint8_t gui_text_entry_open(gui_widget_obj* field) {
    return entry != nullptr ? entry->open(field) : 0;
}

uint8_t gui_text_entry_close(void) {
    return entry != nullptr ? entry->close() : 0;
}

uint8_t gui_text_entry_changed(gui_widget_obj* w) {
    return entry != nullptr ? entry->changed(w) : 0;
}

uint8_t gui_text_entry_deleted(gui_widget_obj* w) {
    return entry != nullptr ? entry->deleted(w) : 0;
}
