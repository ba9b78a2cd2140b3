// Widget creation: allocate from a kind descriptor, choose the parent, size, place and link the
// widget, and tell the kind and the parent about it.
#include "gui_mem.h"
#include "gui_widget_internal.h"

GUI_MODULE("src/widget/gui_widget");

static gui_widget_obj* choose_parent(const gui_widget_type* type, gui_widget_obj* parent, uint16_t flags);

gui_widget_obj* gui_widget_create(const gui_widget_type* type, gui_id id, float x, float y, float width,
                                  float height, gui_widget_obj* parent, gui_widget_callback cb,
                                  uint16_t flags) {
    GUI_ASSERT_PARAM(type != nullptr && type->callback != nullptr && gui_core.initialized);
    if (type->size < sizeof(gui_widget_obj)) {
        return nullptr;
    }
    // The parent is chosen, and its handle checked, before the record exists: a stale handle may
    // point at the very memory the new record is about to take, and would then pass the check as
    // the new widget itself.
    gui_widget_obj* chosen = choose_parent(type, parent, flags);
    auto* h = static_cast<gui_widget_obj*>(gui_mem_calloc(1, type->size));
    if (h == nullptr) {
        return nullptr;
    }
    // Every walk up the tree (geometry, raising, focus) ends only if no widget is its own ancestor.
    for (const gui_widget_obj* a = chosen; a != nullptr; a = a->parent) {
        if (a == h) {
            gui_mem_free(h);
            GUI_ASSERT_FAILED("parent is a stale handle to the new record's memory", nullptr);
            return nullptr;
        }
    }
    h->alpha = 255;
    h->id = id;
    h->type = type;
    h->footprint = GUI_WIDGET_FOOTPRINT;
    h->callback = cb;
    h->parent = chosen;  // known before sizing so that the geometry resolves against it

    gui_cmd_result result;
    result.u8 = 1;
    gui_widget_send_command(h, GUI_CMD_PRE_INIT, nullptr, &result);
    if (result.u8 == 0) {
        // What the kind set up before the refusal (a callback may forward PRE_INIT and then
        // refuse) goes with the record, unannounced: the widget never existed.
        gui_widget_release_owned(h);
        h->footprint = 0;
        gui_mem_free(h);
        return nullptr;
    }

    h->flags |= GUI_WF_NEVER_INVALIDATED;
    h->font = gui_core.default_font;
    gui_widget_set_size(h, gui_dim_from_float(width), gui_dim_from_float(height));
    gui_widget_set_position(h, gui_dim_from_float(x), gui_dim_from_float(y));
    // The setters change nothing for a request equal to the zeroed record (0 x 0 at 0, 0): the
    // geometry is resolved here in any case, so the first invalidation marks where the widget is.
    gui_widget_update_geometry(h);
    gui_widget_invalidate(h);  // the first one, even for GUI_WIDGET_CREATE_NO_INVALIDATE
    if (flags & GUI_WIDGET_CREATE_NO_INVALIDATE) {
        h->flags |= GUI_WF_NO_INVALIDATE;
    } else {
        h->flags &= ~GUI_WF_NO_INVALIDATE;
    }

    result.u8 = 0;
    gui_widget_send_command(h, GUI_CMD_EXCLUDE_FROM_LIST, nullptr, &result);
    if (result.u8 == 0) {
        gui_widget_list_add(h->parent, h);
    }
    gui_widget_send_command(h, GUI_CMD_INIT, nullptr, nullptr);
    gui_widget_invalidate(h);
    if (h->parent != nullptr) {
        gui_cmd_param param;
        param.child = h;
        gui_widget_send_command(h->parent, GUI_CMD_CHILD_CREATED, &param, nullptr);
    }
    return h;
}

// First rule that applies: no parent asked; the desktop for on-top kinds or when asked; the given
// parent when it can hold children; else the active window (null makes a root widget).
static gui_widget_obj* choose_parent(const gui_widget_type* type, gui_widget_obj* parent, uint16_t flags) {
    if (flags & GUI_WIDGET_CREATE_NO_PARENT) {
        return nullptr;
    }
    if ((type->flags & GUI_TF_ON_TOP) || (flags & GUI_WIDGET_CREATE_PARENT_DESKTOP)) {
        return gui_desktop_get();
    }
    if (gui_widget_allows_children(parent)) {
        return parent;
    }
    return gui_core.active_window;
}

