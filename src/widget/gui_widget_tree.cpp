// The widget tree: lookup by id, ancestry, and moving widgets in the z-order among siblings.
#include "gui_widget_internal.h"

GUI_MODULE("src/widget/gui_widget");

// The desktop is known by identity, not by its place in the root list: other root widgets (the
// on-screen keyboard, parentless windows) sort before or after it by the ordering rule and by
// touches, and none of them may stand in for it.
gui_widget_obj* gui_desktop_get(void) {
    return gui_core.desktop;
}

gui_widget_obj* gui_widget_find_by_id(gui_id id) {
    return gui_widget_find_child_by_id(id, nullptr, 1);
}

gui_widget_obj* gui_widget_find_child_by_id(gui_id id, gui_widget_obj* parent, uint8_t deep) {
    GUI_ASSERT_PARAM(parent == nullptr || gui_widget_is_valid(parent));
    const gui_list_root* list = parent != nullptr ? &parent->children : &gui_core.root;
    for (auto* w : gui_list_items<gui_widget_obj>(list)) {
        if (w->id == id) {
            return w;
        }
        // A subtree is searched right after its root, before the next sibling.
        if (deep && (w->type->flags & GUI_TF_ALLOW_CHILDREN) && w->children.first != nullptr) {
            if (gui_widget_obj* found = gui_widget_find_child_by_id(id, w, 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

gui_widget_obj* gui_widget_get_parent(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return h->parent;
}

gui_id gui_widget_get_id(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return h->id;
}

uint8_t gui_widget_is_child_of(gui_widget_obj* h, gui_widget_obj* parent) {
    GUI_WIDGET_CHECK(h);
    GUI_WIDGET_CHECK(parent);
    for (gui_widget_obj* a = h->parent; a != nullptr; a = a->parent) {
        if (a == parent) {
            return 1;
        }
    }
    return 0;
}

uint8_t gui_widget_set_zindex(gui_widget_obj* h, int32_t z) {
    GUI_WIDGET_CHECK(h);
    if (z == h->zindex) {
        return 1;
    }
    int32_t old = h->zindex;
    h->zindex = z;
    if (z < old) {
        gui_widget_list_lower(h);
    } else {
        gui_widget_list_raise(h);
    }
    return 1;
}

int32_t gui_widget_get_zindex(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return h->zindex;
}

uint8_t gui_widget_bring_to_front(gui_widget_obj* h, uint8_t focus) {
    GUI_WIDGET_CHECK(h);
    gui_widget_raise_with_ancestors(h);
    if (focus) {
        gui_widget_focus_move_to(h);
    }
    return 1;
}

uint8_t gui_widget_raise_with_ancestors(gui_widget_obj* h) {
    uint8_t moved = 0;
    for (gui_widget_obj* w = h; w != nullptr; w = w->parent) {
        if (gui_widget_list_raise(w) > 0) {
            gui_widget_invalidate(w);
            moved = 1;
        }
    }
    return moved;
}
