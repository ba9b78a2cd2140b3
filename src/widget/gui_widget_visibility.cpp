// Hiding, showing and opacity. Hiding takes the focus and the touch capture away from the hidden
// subtree so that the core never dispatches to a widget that cannot be seen.
#include "gui_widget_internal.h"

GUI_MODULE("src/widget/gui_widget");

static uint8_t is_self_or_inside(const gui_widget_obj* w, const gui_widget_obj* h);

uint8_t gui_widget_hide(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    if (h->flags & GUI_WF_HIDDEN) {
        return 1;
    }
    gui_widget_obj* focused = gui_core.focused_widget;
    if (is_self_or_inside(focused, h)) {
        gui_widget_focus_move_to(focused->parent);
    }
    if (is_self_or_inside(gui_core.active_widget, h)) {
        gui_widget_deactivate();
    }
    gui_widget_invalidate_area_left(h);
    h->flags |= GUI_WF_HIDDEN;
    gui_widget_cover_changed();
    return 1;
}

uint8_t gui_widget_show(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    if (h->flags & GUI_WF_HIDDEN) {
        h->flags &= ~GUI_WF_HIDDEN;
        gui_widget_cover_changed();
        gui_widget_invalidate_with_parent(h);
    }
    return 1;
}

uint8_t gui_widget_hide_children(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CHILDREN(h);
    for (auto* c : gui_list_items<gui_widget_obj>(&h->children)) {
        gui_widget_hide(c);
    }
    return 1;
}

uint8_t gui_widget_is_hidden(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    for (const gui_widget_obj* w = h; w != nullptr; w = w->parent) {
        if ((w->flags & GUI_WF_HIDDEN) || w->alpha == 0) {
            return 1;
        }
    }
    return 0;
}

uint8_t gui_widget_set_alpha(gui_widget_obj* h, uint8_t alpha) {
    GUI_WIDGET_CHECK(h);
    if (h->alpha == alpha) {
        return 0;
    }
    h->alpha = alpha;
    gui_widget_update_geometry(h);
    if (alpha == 0) {
        // A widget that vanishes is not drawn at all, so what lies beneath must repaint its area.
        gui_widget_invalidate_with_parent(h);
    } else {
        gui_widget_invalidate(h);
    }
    return 1;
}

uint8_t gui_widget_get_alpha(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return h->alpha;
}

uint8_t gui_widget_set_see_through(gui_widget_obj* h, uint8_t see_through) {
    GUI_WIDGET_CHECK(h);
    if (see_through) {
        h->flags |= GUI_WF_SEE_THROUGH;
    } else {
        h->flags &= ~GUI_WF_SEE_THROUGH;
    }
    gui_widget_cover_changed();
    return 1;
}

static uint8_t is_self_or_inside(const gui_widget_obj* w, const gui_widget_obj* h) {
    for (; w != nullptr; w = w->parent) {
        if (w == h) {
            return 1;
        }
    }
    return 0;
}
