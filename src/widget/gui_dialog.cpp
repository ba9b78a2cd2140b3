// Dialogs: on-top widgets of the desktop that end with a status, and the application thread that
// may wait for it.
//
// Each open dialog has an entry in the module's list. A dismissal unlinks the entry at once, so
// a second or nested dismissal finds nothing, and then frees it, or for a blocking dialog hands
// it to the waiting thread, which frees it. The widget core tells nobody when it deletes a
// widget, so a dialog whose widget went away without a dismissal is recognised by the widget no
// longer being in the tree: the next dialog call drops its entry, and a waiting thread looks
// every POLL_MS and returns GUI_DIALOG_STATUS_NONE instead of waiting forever.
#include "gui_dialog.h"

#include "gui_core.h"
#include "gui_mem.h"
#include "gui_state_debug.h"
#include "gui_widget_kind.h"
#include "gui_widget_list.h"

GUI_MODULE("src/widget/gui_dialog");

namespace {

// How often a waiting thread checks that its dialog still exists.
constexpr uint32_t POLL_MS = 100;

// The open dialogs, oldest first; guarded by the core lock like the widget tree.
gui_list_root dialogs;

gui_dialog_entry* find(gui_widget_obj* h);
void drop_gone(void);
void finish(gui_dialog_entry* e);
int32_t wait_for_end(gui_dialog_entry* e);
uint8_t is_open(const gui_dialog_entry* e);
uint8_t in_tree(const gui_list_root* list, const gui_widget_obj* h);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_dialog_create(gui_id id, float x, float y, float width, float height, gui_dialog_create_fn create_fn,
                                  gui_widget_callback cb, uint16_t flags) {
    GUI_ASSERT_PARAM(create_fn != nullptr && gui_core.initialized);
    drop_gone();  // before the new widget can take the address of a deleted one
    // A root widget would escape the on-top rule, which holds among the desktop's children only.
    const uint16_t on_desktop = (flags & ~GUI_WIDGET_CREATE_NO_PARENT) | GUI_WIDGET_CREATE_PARENT_DESKTOP;
    gui_widget_obj* h = create_fn(id, x, y, width, height, nullptr, cb, on_desktop);
    if (h == nullptr) {
        return nullptr;
    }
    h->flags |= GUI_WF_ON_TOP;
    gui_widget_list_raise(h);
    auto* e = static_cast<gui_dialog_entry*>(gui_mem_calloc(1, sizeof(gui_dialog_entry)));
    if (e == nullptr) {
        return h;  // shown and on top, but it cannot report a status
    }
    e->widget = h;
    e->id = h->id;
    gui_list_add(&dialogs, &e->list);
    return h;
}

// Takes the core mutex directly, so its releases post no wake-up: "gui_thread" draws the new dialog
// at its next idle wake-up.
int32_t gui_dialog_create_blocking(gui_id id, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                                   gui_dialog_create_fn create_fn, gui_widget_callback cb, uint16_t flags) {
    if (!gui_core.initialized) {  // before start-up there may be no core mutex to take
        GUI_ASSERT_FAILED("the library is not initialised", nullptr);
        return GUI_DIALOG_STATUS_NONE;
    }
    gui_sys_core_lock();
    gui_widget_obj* h = gui_dialog_create(id, x, y, width, height, create_fn, cb, flags);
    if (h == nullptr) {
        gui_sys_core_unlock();
        return GUI_DIALOG_STATUS_NONE;
    }
    gui_dialog_entry* e = find(h);
    if (e == nullptr || !gui_sys_sem_create(&e->sem, 0)) {
        if (e != nullptr) {
            gui_list_remove_and_free(&dialogs, &e->list);
        }
        gui_widget_remove(&h);
        gui_sys_core_unlock();
        return GUI_DIALOG_STATUS_NONE;
    }
    e->blocking = 1;
    return wait_for_end(e);
}

// ---- Dismissal ----------------------------------------------------------------------------------

uint8_t gui_dialog_dismiss(gui_widget_obj* h, int32_t status) {
    GUI_ASSERT_PARAM(h != nullptr && gui_core.initialized);
    drop_gone();
    gui_dialog_entry* e = find(h);
    if (e == nullptr) {
        return 0;
    }
    gui_list_remove(&dialogs, &e->list);  // unlinked first: a dismissal from the command below finds nothing
    e->status = status;
    gui_cmd_param param;
    param.status = status;
    gui_widget_send_command(h, GUI_CMD_DIALOG_DISMISSED, &param, nullptr);
    finish(e);
    gui_widget_remove(&h);
    return 0;
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// The open dialog of h, the newest when an old entry points at a widget that now has its address.
// h is compared before it is read, so a stale handle is never dereferenced.
gui_dialog_entry* find(gui_widget_obj* h) {
    gui_dialog_entry* found = nullptr;
    for (auto* e : gui_list_items<gui_dialog_entry>(&dialogs)) {
        if (e->widget == h && is_open(e)) {
            found = e;
        }
    }
    return found;
}

// Ends every dialog whose widget is gone: its entry would otherwise leak, and a new widget at the
// same address with the same id would be taken for it.
void drop_gone(void) {
    for (auto* e : gui_list_items<gui_dialog_entry>(&dialogs)) {
        if (!is_open(e)) {
            gui_list_remove(&dialogs, &e->list);
            e->status = GUI_DIALOG_STATUS_NONE;
            finish(e);
        }
    }
}

// The entry's status is final: wake the waiting thread, which frees the entry, or free it here.
void finish(gui_dialog_entry* e) {
    e->ended = 1;
    if (e->blocking) {
        gui_sys_sem_release(&e->sem);
    } else {
        gui_mem_free(e);
    }
}

// Called with the core mutex held once; returns with it released and e freed. The semaphore is
// released under the core mutex and deleted here under it, so no release can touch it afterwards.
int32_t wait_for_end(gui_dialog_entry* e) {
    gui_sys_sem sem = e->sem;
    while (!e->ended) {
        gui_sys_core_unlock();
        gui_sys_sem_wait(&sem, POLL_MS);
        gui_sys_core_lock();
        if (!e->ended && !is_open(e)) {  // removed without a dismissal
            gui_list_remove(&dialogs, &e->list);
            e->status = GUI_DIALOG_STATUS_NONE;
            e->ended = 1;
        }
    }
    const int32_t status = e->status;
    gui_sys_sem_delete(&sem);
    gui_mem_free(e);
    gui_sys_core_unlock();
    return status;
}

// The dialog's widget is still in the tree under the id it was opened with.
uint8_t is_open(const gui_dialog_entry* e) {
    return in_tree(&gui_core.root, e->widget) && e->widget->id == e->id;
}

// Compares pointers only, so it may be asked about a widget that was freed.
uint8_t in_tree(const gui_list_root* list, const gui_widget_obj* h) {
    for (auto* w : gui_list_items<gui_widget_obj>(list)) {
        if (w == h || in_tree(&w->children, h)) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

// ---- State for tests ----------------------------------------------------------------------------

void gui_dialog_debug_state(gui_debug_state* out) {
    out->dialog_entries = 0;
    for (gui_list_entry* e = dialogs.first; e != nullptr; e = e->next) out->dialog_entries++;
}
