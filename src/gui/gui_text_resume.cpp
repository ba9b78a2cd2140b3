// The texts remembered from one band to the next (gui_text_resume.h).
#include "gui_text_resume.h"

namespace {

// Borrowed, not owned: the scope must outlive its use here, until the close. Scopes do not nest,
// as a second open replaces the first.
gui_text_resume_scope* open_scope;  // null outside a scope

// The address alone would miss a buffer rewritten in place, so length and checksum must match too.
bool same_text(const gui_text_resume_entry& e, const gui_font* font, const char* text, const gui_text_params* p,
               uint32_t length, uint32_t checksum) {
    return e.font == font && e.text == text && e.x == p->x && e.y == p->y && e.width == p->width &&
           e.height == p->height && e.scroll_y == p->scroll_y && e.line_height == p->line_height &&
           e.align == p->align && e.flags == p->flags && e.length == length && e.checksum == checksum;
}

}  // namespace

void gui_text_resume_open(gui_text_resume_scope* scope) {
    *scope = gui_text_resume_scope{};
    open_scope = scope;
}

void gui_text_resume_close(void) { open_scope = nullptr; }

gui_text_resume_entry* gui_text_resume_find(const gui_font* font, const char* text, const gui_text_params* p) {
    gui_text_resume_scope* s = open_scope;
    if (s == nullptr) return nullptr;
    // 32-bit FNV-1a; the cast keeps bytes above 0x7F from being sign-extended into the hash.
    uint32_t length = 0, checksum = 2166136261u;
    for (const char* c = text; *c != '\0'; c++, length++) checksum = (checksum ^ static_cast<uint8_t>(*c)) * 16777619u;
    for (gui_text_resume_entry& e : s->entry) {
        if (same_text(e, font, text, p, length, checksum)) return &e;
    }
    // A miss takes the slots in turn, and hits do not move next. A pointer returned earlier may
    // therefore come to describe another text once its slot is reused.
    gui_text_resume_entry& e = s->entry[s->next];
    s->next = static_cast<uint8_t>((s->next + 1) % GUI_TEXT_RESUME_ENTRIES);
    e = gui_text_resume_entry{font, text, p->x, p->y, p->width, p->height, p->scroll_y, p->line_height,
                              p->align, p->flags, length, checksum, 0, GUI_TEXT_RESUME_NONE, 0, 0, 0, 0};
    return &e;
}
