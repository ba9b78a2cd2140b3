// The command protocol: handle checks, dispatch to the application callback or the kind's
// handler, and the two generic commands every kind may answer (SET_PARAM, SET_SELECTION).
#include "gui_mem.h"
#include "gui_widget_internal.h"

GUI_MODULE("src/widget/gui_widget");

// A live widget is a block of the library's heap that carries the footprint. The allocator
// answers for the block from its header alone, so a pointer outside the heap, into the middle of
// a block or to a freed record is refused without its contents being read.
//
// The widget the redraw pass is sending DRAW or DRAW_AFTER to passes at once: the pass took it
// from the tree, and widgets are freed only after the pass (deferred removal), so the checks of
// its handler and getters need not ask the allocator again, once for every band it meets.
namespace {
const gui_widget_obj* drawn;
}

void gui_widget_set_drawn(const gui_widget_obj* h) {
    drawn = h;
}

uint8_t gui_widget_is_valid(const gui_widget_obj* h) {
    if (h == drawn && h != nullptr && gui_core.initialized) return 1;
    return gui_core.initialized && gui_mem_is_allocated(h, sizeof(gui_widget_obj)) &&
           h->footprint == GUI_WIDGET_FOOTPRINT;
}

uint8_t gui_widget_is_kind(const gui_widget_obj* h, const gui_widget_type* t) {
    return gui_widget_is_valid(h) && h->type == t;
}

uint8_t gui_widget_allows_children(const gui_widget_obj* h) {
    return gui_widget_is_valid(h) && h->type != nullptr && (h->type->flags & GUI_TF_ALLOW_CHILDREN) != 0;
}

uint8_t gui_widget_send_command(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK(h);
    if (h->callback != nullptr) {
        return h->callback(h, cmd, param, result);
    }
    return gui_widget_call_type_handler(h, cmd, param, result);
}

void gui_widget_child_changed(gui_widget_obj* parent) {
    if (parent == nullptr || (parent->flags & GUI_WF_REMOVE_PENDING)) {
        return;
    }
    gui_cmd_param param{};
    gui_cmd_result result{};
    gui_widget_send_command(parent, GUI_CMD_CHILD_CHANGED, &param, &result);
}

// DELETE reaches the kind once, from the deletion of its widget: a callback that hands it on
// twice, or hands on another widget's, frees nothing twice or early.
uint8_t gui_widget_call_type_handler(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                                     gui_cmd_result* result) {
    GUI_WIDGET_CHECK(h);  // creation refuses descriptors without a handler, so a valid widget has one
    if (cmd == GUI_CMD_DELETE && !gui_widget_take_kind_delete(h)) {
        return 0;
    }
    return h->type->callback(h, cmd, param, result);
}

uint8_t gui_widget_set_param(gui_widget_obj* h, uint16_t kind, void* data, uint8_t invalidate,
                             uint8_t invalidate_parent) {
    GUI_WIDGET_CHECK(h);
    gui_widget_param p = {kind, data};
    gui_cmd_param param;
    param.param = &p;
    gui_cmd_result result;
    result.u8 = 1;
    gui_widget_send_command(h, GUI_CMD_SET_PARAM, &param, &result);
    if (invalidate_parent) {
        gui_widget_invalidate_with_parent(h);
    } else if (invalidate) {
        gui_widget_invalidate(h);
    }
    return 1;
}

uint8_t gui_widget_step_selection(gui_widget_obj* h, int16_t step) {
    GUI_WIDGET_CHECK(h);
    gui_cmd_param param;
    param.step = step;
    gui_cmd_result result;
    result.i32 = 0;
    return gui_widget_send_command(h, GUI_CMD_SET_SELECTION, &param, &result);
}
