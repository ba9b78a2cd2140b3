// The widget tree as lists: sibling order is drawing order, kept by the z-order rules below.
//
// Top widgets (kind or widget flagged ON_TOP) rise above everything; containers stay above
// plain widgets and below top ones; among equals `zindex` decides, ties placing the newcomer
// above.
#include <cstdio>

#include "gui_core.h"
#include "gui_debug.h"
#include "gui_widget_list.h"
#include "gui_widget_types.h"

// Keeps sibling widgets in drawing order inside linked lists, one per parent plus the root list in
// gui_core. Adding a widget links it at the end, then settles it by swaps with its neighbours,
// which leave the other siblings in their relative order. Raise and lower share that stepping and
// differ in direction and stop rule. The walkers and the debug dump read the same lists, so
// h->parent must match the list that holds the widget.
GUI_MODULE("src/gui/gui_linkedlist");

namespace {

gui_list_root* list_of(gui_widget_obj* h) { return h->parent != nullptr ? &h->parent->children : &gui_core.root; }
// The cast works only while the list entry sits at the very start of the widget record. A null
// entry stays null, which is how walks end.
gui_widget_obj* widget_of(gui_list_entry* e) { return reinterpret_cast<gui_widget_obj*>(e); }
bool is_top(const gui_widget_obj* w) {
    return (w->type->flags & GUI_TF_ON_TOP) != 0 || (w->flags & GUI_WF_ON_TOP) != 0;
}
bool is_container(const gui_widget_obj* w) { return (w->type->flags & GUI_TF_ALLOW_CHILDREN) != 0; }

void print_level(gui_list_root* level);
void clear_cover_stamps(const gui_list_root* list);

}  // namespace

// ---- Cached cover tests ---------------------------------------------------------------------------

// Starts at 1: a new widget's stamp is 0. On wrapping every stamp in the tree is cleared, so that
// an old stamp can never match again.
uint16_t gui_widget_cover_epoch = 1;

void gui_widget_cover_changed(void) {
    if (++gui_widget_cover_epoch == 0) {
        clear_cover_stamps(&gui_core.root);
        gui_widget_cover_epoch = 1;
    }
}

// ---- Membership ---------------------------------------------------------------------------------

uint32_t gui_widget_list_add(gui_widget_obj* parent, gui_widget_obj* h) {
    h->parent = parent;  // the list the ordering works in follows from the parent
    gui_widget_cover_changed();
    gui_list_add(list_of(h), &h->list);
    gui_widget_list_lower(h);
    return gui_widget_list_raise(h);
}

void gui_widget_list_remove(gui_widget_obj* h) {
    gui_widget_cover_changed();
    gui_list_remove(list_of(h), &h->list);
}

// A null h starts the walk at the first child; otherwise parent is ignored.
gui_widget_obj* gui_widget_list_next(gui_widget_obj* parent, gui_widget_obj* h) {
    if (h != nullptr) {
        return widget_of(h->list.next);
    }
    return widget_of(parent != nullptr ? parent->children.first : gui_core.root.first);
}

gui_widget_obj* gui_widget_list_prev(gui_widget_obj* parent, gui_widget_obj* h) {
    if (h != nullptr) {
        return widget_of(h->list.prev);
    }
    return widget_of(parent != nullptr ? parent->children.last : gui_core.root.last);
}

// ---- Order --------------------------------------------------------------------------------------

uint8_t gui_widget_list_step_up(gui_widget_obj* h) {
    gui_widget_cover_changed();
    return gui_list_swap_next(list_of(h), &h->list);
}

uint8_t gui_widget_list_step_down(gui_widget_obj* h) {
    gui_widget_cover_changed();
    return gui_list_swap_prev(list_of(h), &h->list);
}

uint32_t gui_widget_list_raise(gui_widget_obj* h) {
    uint32_t moved = 0;
    while (h->list.next != nullptr) {
        gui_widget_obj* n = widget_of(h->list.next);
        bool step;
        if (is_top(h)) {
            // Top widgets pass every sibling, whatever its zindex.
            step = true;
        } else if (is_container(h)) {
            step = !is_top(n) && h->zindex >= n->zindex;
        } else {
            step = !is_container(n) && h->zindex >= n->zindex;
        }
        if (!step) {
            break;
        }
        gui_widget_list_step_up(h);
        moved++;
    }
    return moved;
}

uint32_t gui_widget_list_lower(gui_widget_obj* h) {
    uint32_t moved = 0;
    while (h->list.prev != nullptr) {
        gui_widget_obj* p = widget_of(h->list.prev);
        bool step;
        if (is_top(h)) {
            // Stops at the first sibling that is not top.
            step = is_top(p);
        } else if (is_container(h)) {
            step = is_container(p) && h->zindex <= p->zindex;
        } else {
            step = h->zindex <= p->zindex;
        }
        if (!step) {
            break;
        }
        gui_widget_list_step_down(h);
        moved++;
    }
    return moved;
}

// ---- Debug dump ---------------------------------------------------------------------------------

void gui_widget_list_print_tree(void) { print_level(&gui_core.root); }

namespace {

// Raised on entry and lowered on exit of each level, so it is back at 0 after a dump. It also sets
// the indent: width 2 at the root, 4 one level down.
uint8_t print_depth;  // 1 while printing the root level

void print_level(gui_list_root* level) {
    print_depth++;
    for (gui_widget_obj* w : gui_list_items<gui_widget_obj>(level)) {
        printf("%*d: W: %s; A: 0x%p, Hidden: %lu; Redraw: %lu; Remove: %lu\r\n", 2 * print_depth, print_depth,
               w->type->name, static_cast<void*>(w), static_cast<unsigned long>((w->flags & GUI_WF_HIDDEN) != 0),
               static_cast<unsigned long>((w->flags & GUI_WF_REDRAW) != 0),
               static_cast<unsigned long>((w->flags & GUI_WF_REMOVE_PENDING) != 0));
        if (is_container(w) && w->children.first != nullptr) {
            print_level(&w->children);
        }
    }
    print_depth--;
}

void clear_cover_stamps(const gui_list_root* list) {
    for (auto* w : gui_list_items<gui_widget_obj>(list)) {
        w->cover_epoch = 0;
        clear_cover_stamps(&w->children);
    }
}

}  // namespace
