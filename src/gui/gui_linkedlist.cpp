// Generic intrusive lists and pointer lists.
#include "gui_linkedlist.h"

#include "gui_core.h"
#include "gui_debug.h"
#include "gui_mem.h"

// Doubly linked lists whose links live inside the entries, so linking and unlinking allocate
// nothing. The root holds both ends, and each change keeps first, last and the neighbours' links
// in step. Pointer lists build on this: each element is wrapped in a heap node whose embedded
// entry goes through the same functions, so the elements themselves need no links.
GUI_MODULE("src/gui/gui_linkedlist");

// ---- Generic lists ------------------------------------------------------------------------------

void gui_list_add(gui_list_root* root, gui_list_entry* entry) {
    entry->next = nullptr;
    // The old links are overwritten unread, so an entry must be out of its previous list before it
    // is added.
    entry->prev = root->last;
    if (root->last != nullptr) {
        root->last->next = entry;
    } else {
        root->first = entry;
    }
    root->last = entry;
}

// The entry must belong to root: its neighbours are relinked in any case, but first and last are
// corrected only in the root given.
gui_list_entry* gui_list_remove(gui_list_root* root, gui_list_entry* entry) {
    if (entry == nullptr) {
        return nullptr;
    }
    if (entry->prev != nullptr) {
        entry->prev->next = entry->next;
    }
    if (entry->next != nullptr) {
        entry->next->prev = entry->prev;
    }
    if (root->first == entry) {
        root->first = entry->next;
    }
    if (root->last == entry) {
        root->last = entry->prev;
    }
    entry->prev = nullptr;
    entry->next = nullptr;
    return entry;
}

// A null entry starts the walk at the first one. The last entry also yields null, so a loop that
// passes the result back in must stop there or it begins again.
gui_list_entry* gui_list_next(gui_list_root* root, gui_list_entry* entry) {
    if (entry != nullptr) {
        return entry->next;
    }
    return root != nullptr ? root->first : nullptr;
}

gui_list_entry* gui_list_prev(gui_list_root* root, gui_list_entry* entry) {
    if (entry != nullptr) {
        return entry->prev;
    }
    return root != nullptr ? root->last : nullptr;
}

gui_list_entry* gui_list_get_nth(gui_list_root* root, uint16_t n) {
    if (root == nullptr) {
        return nullptr;
    }
    gui_list_entry* e = root->first;
    // Counting is from zero: in a list of three, n = 2 gives the last entry and n = 3 runs off the
    // end to null.
    for (; e != nullptr && n > 0; n--) {
        e = e->next;
    }
    return e;
}

// p, entry, n, nn  ->  p, n, entry, nn
uint8_t gui_list_swap_next(gui_list_root* root, gui_list_entry* entry) {
    if (entry == nullptr || entry->next == nullptr) {
        return 0;
    }
    gui_list_entry* p = entry->prev;
    gui_list_entry* n = entry->next;
    gui_list_entry* nn = n->next;
    n->prev = p;
    n->next = entry;
    entry->prev = n;
    entry->next = nn;
    if (nn != nullptr) {
        nn->prev = entry;
    } else {
        root->last = entry;
    }
    if (p != nullptr) {
        p->next = n;
    } else {
        root->first = n;
    }
    return 1;
}

// pp, p, entry, n  ->  pp, entry, p, n
uint8_t gui_list_swap_prev(gui_list_root* root, gui_list_entry* entry) {
    if (entry == nullptr || entry->prev == nullptr) {
        return 0;
    }
    gui_list_entry* n = entry->next;
    gui_list_entry* p = entry->prev;
    gui_list_entry* pp = p->prev;
    p->next = n;
    p->prev = entry;
    entry->next = p;
    entry->prev = pp;
    if (pp != nullptr) {
        pp->next = entry;
    } else {
        root->first = entry;
    }
    if (n != nullptr) {
        n->prev = p;
    } else {
        root->last = p;
    }
    return 1;
}

// The entry's own address is freed, so it has to be the start of a gui_mem allocation.
uint8_t gui_list_remove_and_free(gui_list_root* root, gui_list_entry* entry) {
    if (entry == nullptr) {
        return 0;
    }
    gui_list_remove(root, entry);
    gui_mem_free(entry);
    return 1;
}

// ---- Pointer lists ------------------------------------------------------------------------------

gui_ptr_list_node* gui_ptr_list_add(gui_list_root* root, void* element) {
    auto* node = static_cast<gui_ptr_list_node*>(gui_mem_calloc(1, sizeof(gui_ptr_list_node)));
    if (node == nullptr) {
        return nullptr;
    }
    node->element = element;
    gui_list_add(root, &node->list);
    return node;
}

// Removes every node that holds the element, duplicates included. Only the nodes are freed; the
// element stays with the caller.
uint8_t gui_ptr_list_remove_element(gui_list_root* root, const void* element) {
    GUI_ASSERT_PARAM(root != nullptr && gui_core.initialized);
    uint8_t removed = 0;
    // The iterator has read the successor already, so freeing the current node is safe.
    for (gui_ptr_list_node* node : gui_list_items<gui_ptr_list_node>(root)) {
        if (node->element == element) {
            gui_list_remove_and_free(root, &node->list);
            removed = 1;
        }
    }
    return removed;
}

gui_ptr_list_node* gui_ptr_list_next(gui_list_root* root, gui_ptr_list_node* node) {
    // The cast back relies on the list entry being at the very start of the node.
    return reinterpret_cast<gui_ptr_list_node*>(gui_list_next(root, node != nullptr ? &node->list : nullptr));
}

gui_ptr_list_node* gui_ptr_list_prev(gui_list_root* root, gui_ptr_list_node* node) {
    return reinterpret_cast<gui_ptr_list_node*>(gui_list_prev(root, node != nullptr ? &node->list : nullptr));
}
