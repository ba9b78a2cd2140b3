// The focus chain (the focused widget and every ancestor below the desktop carry
// GUI_WF_FOCUSED), the active widget that captures the current touch, and the key grab.
#include "gui_widget_internal.h"

GUI_MODULE("src/widget/gui_widget");

static gui_widget_obj* common_ancestor(gui_widget_obj* focused, gui_widget_obj* h, gui_widget_obj* desktop);
static void focus_in_up_to(gui_widget_obj* h, const gui_widget_obj* stop, uint32_t move);

// Counts focus moves. A FOCUS_OUT or FOCUS_IN handler may move the focus again (hide its window,
// close the keyboard, focus another widget); that inner move starts from a whole chain and
// finishes it, and the move it interrupted stops sending commands.
static uint32_t focus_moves;

uint8_t gui_widget_set_focus(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    gui_widget_focus_move_to(h);
    return 1;
}

// Only the widgets below the common ancestor of the old and the new end of the chain change:
// FOCUS_OUT from the old end upward, then FOCUS_IN from the new end upward. While each command
// runs the chain is whole: during a FOCUS_OUT the focus rests on the parent of the widget that
// loses it, during the FOCUS_INs it is on h with every new link marked.
void gui_widget_focus_move_to(gui_widget_obj* h) {
    gui_widget_obj* f = gui_core.focused_widget;
    if (h == nullptr || h == f) {
        return;
    }
    if (!gui_widget_is_valid(h)) {
        // Never let the chain end in a record that is not a widget.
        GUI_ASSERT_FAILED("handle is not a widget", nullptr);
        return;
    }
    const uint32_t move = ++focus_moves;
    gui_widget_obj* desktop = gui_desktop_get();
    gui_widget_obj* c = desktop;
    if (f == nullptr) {
        gui_core.focused_widget = h;
        if (desktop == nullptr) {
            return;
        }
    } else {
        if (!gui_widget_is_valid(f)) {
            GUI_ASSERT_FAILED("the focused record is not a widget", nullptr);
            gui_core.focused_widget = h;
            return;
        }
        c = common_ancestor(f, h, desktop);
        for (gui_widget_obj* w = f; w != nullptr && w != c; w = w->parent) {
            w->flags &= ~GUI_WF_FOCUSED;
            gui_core.focused_widget = w->parent;
            gui_widget_send_command(w, GUI_CMD_FOCUS_OUT, nullptr, nullptr);
            gui_widget_invalidate(w);
            if (move != focus_moves) {
                return;  // the handler moved the focus elsewhere, and that move is complete
            }
        }
        gui_core.focused_widget = h;
    }
    focus_in_up_to(h, c, move);
}

void gui_widget_focus_clear_all(void) {
    gui_widget_obj* f = gui_core.focused_widget;
    gui_widget_obj* desktop = gui_desktop_get();
    if (f == nullptr || f == desktop) {
        return;
    }
    for (gui_widget_obj* w = f; w != nullptr && w != desktop; w = w->parent) {
        gui_widget_send_command(w, GUI_CMD_FOCUS_OUT, nullptr, nullptr);
        w->flags &= ~GUI_WF_FOCUSED;
        gui_widget_invalidate(w);
    }
    gui_core.focused_widget = nullptr;
}

void gui_widget_deactivate(void) {
    gui_widget_obj* a = gui_core.active_widget;
    if (a == nullptr) {
        return;
    }
    gui_widget_send_command(a, GUI_CMD_ACTIVE_OUT, nullptr, nullptr);
    a->flags &= ~(GUI_WF_ACTIVE | GUI_WF_MOVE_HANDLED);
    gui_core.active_old = a;
    gui_core.active_widget = nullptr;
}

void gui_widget_activate(gui_widget_obj* h) {
    gui_widget_deactivate();
    gui_core.active_widget = h;
    if (h != nullptr) {
        h->flags |= GUI_WF_ACTIVE;
        gui_widget_send_command(h, GUI_CMD_ACTIVE_IN, nullptr, nullptr);
    }
}

void gui_widget_key_grab(gui_widget_obj* h) {
    if (h != nullptr && !gui_widget_is_valid(h)) {
        GUI_ASSERT_FAILED("handle is not a widget", nullptr);  // never store a record that is not a widget
        return;
    }
    gui_core.key_grab = h;
}

void gui_widget_key_release(gui_widget_obj* h) {
    if (gui_core.key_grab == h) {
        gui_core.key_grab = nullptr;
    }
}

// The first of focused, its parent, ... that is h or an ancestor of h; the desktop when none is.
static gui_widget_obj* common_ancestor(gui_widget_obj* focused, gui_widget_obj* h, gui_widget_obj* desktop) {
    for (gui_widget_obj* a = focused; a != nullptr; a = a->parent) {
        for (gui_widget_obj* b = h; b != nullptr; b = b->parent) {
            if (a == b) {
                return a;
            }
        }
    }
    return desktop;
}

// Every new link is repainted with its flag: a FOCUS_IN handler that moves the focus on (removes
// or hides its widget) ends the loop early, and an ancestor that kept the flag would keep its
// unfocused picture.
static void focus_in_up_to(gui_widget_obj* h, const gui_widget_obj* stop, uint32_t move) {
    for (gui_widget_obj* w = h; w != nullptr && w != stop; w = w->parent) {
        w->flags |= GUI_WF_FOCUSED;
        gui_widget_invalidate(w);
    }
    for (gui_widget_obj* w = h; w != nullptr && w != stop; w = w->parent) {
        gui_widget_send_command(w, GUI_CMD_FOCUS_IN, nullptr, nullptr);
        if (move != focus_moves) {
            return;
        }
    }
}
