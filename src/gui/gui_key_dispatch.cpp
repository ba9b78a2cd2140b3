// Key dispatch: every queued key goes to the focused widget; a TAB it leaves unconsumed moves
// the focus to the next visible sibling, wrapping to the first. A shown widget that holds the key
// grab takes every key instead, and the focus stays where it is.
#include "gui_dispatch.h"
#include "gui_input.h"
#include "gui_widget_internal.h"

namespace {

uint8_t is_focusable(const gui_widget_obj* w);
gui_widget_obj* tab_candidate(gui_widget_obj* focused);

}  // namespace

void gui_key_process(void) {
    gui_key_data key;
    while (gui_input_key_read(&key)) {
        gui_cmd_param param;
        gui_cmd_result result;
        param.key = &key;
        result.i32 = 1;
        gui_widget_obj* grab = gui_core.key_grab;
        if (grab != nullptr && !gui_widget_is_hidden(grab)) {
            gui_widget_send_command(grab, GUI_CMD_KEY_PRESS, &param, &result);
            continue;
        }
        if (gui_core.focused_widget == nullptr) {
            continue;  // nobody to type into: the key is dropped
        }
        gui_widget_send_command(gui_core.focused_widget, GUI_CMD_KEY_PRESS, &param, &result);
        // The handler may have moved the focus or hidden its widget: read the focus again.
        gui_widget_obj* focused = gui_core.focused_widget;
        if (result.i32 == 0 || static_cast<uint8_t>(key.keys[0]) != GUI_KEY_TAB || focused == nullptr) {
            continue;
        }
        gui_widget_obj* next = tab_candidate(focused);
        if (next != nullptr) {
            // Raised, it now covers what was above it: repainted like any raise.
            if (gui_widget_list_raise(next) > 0) {
                gui_widget_invalidate(next);
            }
            gui_widget_focus_move_to(next);
        }
    }
}

namespace {

uint8_t is_focusable(const gui_widget_obj* w) {
    return !(w->flags & GUI_WF_HIDDEN) && w->alpha != 0;
}

// The sibling drawn after the focused widget, else the first visible child of its list.
gui_widget_obj* tab_candidate(gui_widget_obj* focused) {
    gui_widget_obj* next = reinterpret_cast<gui_widget_obj*>(focused->list.next);
    if (next != nullptr && is_focusable(next)) {
        return next;
    }
    const gui_list_root* list = focused->parent != nullptr ? &focused->parent->children : &gui_core.root;
    for (auto* w : gui_list_items<gui_widget_obj>(list)) {
        if (is_focusable(w)) {
            return w;
        }
    }
    return nullptr;
}

}  // namespace
