// Intrusive doubly linked lists, pointer lists and a debug dump of the widget tree.
//
// Every listed record begins with a gui_list_entry, so a pointer to the record is a pointer to
// its entry. List order is drawing order for widgets: first = bottom, last = top.
#pragma once

#include "gui_types.h"

struct gui_list_entry {
    gui_list_entry* prev;
    gui_list_entry* next;
};

struct gui_list_root {
    gui_list_entry* first;
    gui_list_entry* last;
};

// A node of a pointer list: refers to a record kept elsewhere (one record may be in many lists).
struct gui_ptr_list_node {
    gui_list_entry list;
    void* element;
};

// ---- Generic lists (no parameter check) -------------------------------------------------------
void gui_list_add(gui_list_root* root, gui_list_entry* entry);                       // append at the end
gui_list_entry* gui_list_remove(gui_list_root* root, gui_list_entry* entry);         // unlink, clear links; returns entry
gui_list_entry* gui_list_next(gui_list_root* root, gui_list_entry* entry);           // entry->next; null entry: root->first
gui_list_entry* gui_list_prev(gui_list_root* root, gui_list_entry* entry);           // entry->prev; null entry: root->last
gui_list_entry* gui_list_get_nth(gui_list_root* root, uint16_t n);                   // n steps after first, or null
uint8_t gui_list_swap_next(gui_list_root* root, gui_list_entry* entry);              // 1 after moving one place toward the end
uint8_t gui_list_swap_prev(gui_list_root* root, gui_list_entry* entry);              // 1 after moving one place toward the start
uint8_t gui_list_remove_and_free(gui_list_root* root, gui_list_entry* entry);        // unlink + gui_mem_free; 0 for null

// Iterate a list of records of type T (T begins with a gui_list_entry):
//     for (auto* t : gui_list_items<gui_timer>(&gui_core.timers)) { ... }
// The successor is read before the body runs, so the body may unlink or free the current record.
template <typename T>
struct gui_list_items {
    struct iterator {
        gui_list_entry* cur;
        gui_list_entry* nxt;
        explicit iterator(gui_list_entry* e) : cur(e), nxt(e ? e->next : nullptr) {}
        T* operator*() const { return reinterpret_cast<T*>(cur); }
        iterator& operator++() {
            cur = nxt;
            nxt = cur ? cur->next : nullptr;
            return *this;
        }
        bool operator!=(const iterator& o) const { return cur != o.cur; }
    };
    const gui_list_root* root;
    explicit gui_list_items(const gui_list_root* r) : root(r) {}
    iterator begin() const { return iterator(root ? root->first : nullptr); }
    iterator end() const { return iterator(nullptr); }
};

// ---- Pointer lists ----------------------------------------------------------------------------
gui_ptr_list_node* gui_ptr_list_add(gui_list_root* root, void* element);             // null when out of memory
uint8_t gui_ptr_list_remove_element(gui_list_root* root, const void* element);       // removes every node of element
gui_ptr_list_node* gui_ptr_list_next(gui_list_root* root, gui_ptr_list_node* node);
gui_ptr_list_node* gui_ptr_list_prev(gui_list_root* root, gui_ptr_list_node* node);

// ---- Widget tree --------------------------------------------------------------------------------
// The ordering operations are internal (gui_widget_list.h); the dump is for debugging.
void gui_widget_list_print_tree(void);                                               // debug dump of the whole tree
