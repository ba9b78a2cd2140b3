// Two-phase removal: a request asks the subtree for consent and marks it; the deletion pass of
// "gui_thread" then frees every marked widget, children before their parent, and repoints the
// core's widget pointers so that none of them is left dangling.
#include "gui_mem.h"
#include "gui_timer.h"
#include "gui_widget_internal.h"

GUI_MODULE("src/widget/gui_widget");

// Nesting of the deletion walk; only the outermost walk wakes "gui_thread" when it is done.
static int32_t removal_depth;
// The widget whose kind is still to receive DELETE, while its DELETE is being sent.
static gui_widget_obj* kind_delete_due;

static uint8_t consent(gui_widget_obj* h);
static void delete_walk(gui_list_root* list);
static void delete_children(gui_widget_obj* h);
static void delete_widget(gui_widget_obj* p);
static void send_delete(gui_widget_obj* p);
static void forget(gui_widget_obj* p);
static gui_list_root* child_list(gui_widget_obj* h);

uint8_t gui_widget_remove(gui_widget_obj** h) {
    GUI_ASSERT_PARAM(h != nullptr && gui_widget_is_valid(*h));
    gui_widget_obj* w = *h;
    if (!consent(w)) {
        return 0;
    }
    w->flags |= GUI_WF_REMOVE_PENDING;
    gui_core.flags |= GUI_CORE_FLAG_REMOVE;
    if (w->flags & GUI_WF_FOCUSED) {
        gui_widget_focus_move_to(w->parent);
    }
    *h = nullptr;
    gui_core_wakeup();
    return 1;
}

uint8_t gui_widget_remove_children(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CHILDREN(h);
    for (auto* c : gui_list_items<gui_widget_obj>(&h->children)) {
        if (!consent(c)) {
            return 0;
        }
        c->flags |= GUI_WF_REMOVE_PENDING;
        // Set per child: children marked before a refusal stay marked and must still be deleted.
        gui_core.flags |= GUI_CORE_FLAG_REMOVE;
    }
    gui_core.flags |= GUI_CORE_FLAG_REMOVE;
    return 1;
}

uint8_t gui_widget_run_pending_removals(void) {
    if (!(gui_core.flags & GUI_CORE_FLAG_REMOVE)) {
        return 0;
    }
    gui_widget_set_drawn(nullptr);  // no widget about to be freed passes its checks unasked
    // Callbacks of dying widgets may ask for more removals, also of widgets the walk has already
    // passed; they are carried out by another walk before the pass goes on.
    do {
        gui_core.flags &= ~GUI_CORE_FLAG_REMOVE;
        delete_walk(&gui_core.root);
    } while (gui_core.flags & GUI_CORE_FLAG_REMOVE);
    return 1;
}

uint8_t gui_widget_take_kind_delete(gui_widget_obj* h) {
    if (h == nullptr || h != kind_delete_due) {
        return 0;
    }
    kind_delete_due = nullptr;
    return 1;
}

void gui_widget_release_owned(gui_widget_obj* h) {
    gui_widget_drop_text_buffer(h);
    if (h->timer != nullptr) {
        gui_timer_remove(&h->timer);
    }
    gui_mem_free(h->colors);
    h->colors = nullptr;
}

// Asks h and then its children in list order; the first refusal refuses the whole subtree. The
// desktop always refuses. A receiver vetoes only by returning 1 with a result of 0.
static uint8_t consent(gui_widget_obj* h) {
    if (h == gui_desktop_get()) {
        return 0;
    }
    gui_cmd_result result;
    result.u8 = 1;
    if (gui_widget_send_command(h, GUI_CMD_REMOVE, nullptr, &result) && result.u8 == 0) {
        return 0;
    }
    if (h->type->flags & GUI_TF_ALLOW_CHILDREN) {
        for (auto* c : gui_list_items<gui_widget_obj>(&h->children)) {
            if (!consent(c)) {
                return 0;
            }
        }
    }
    return 1;
}

// Deletes the marked widgets of one list. Unmarked containers are searched too, since marked
// widgets may sit deep in the tree; a marked widget takes its whole subtree with it.
static void delete_walk(gui_list_root* list) {
    ++removal_depth;
    gui_list_entry* e = list->first;
    while (e != nullptr) {
        auto* w = reinterpret_cast<gui_widget_obj*>(e);
        gui_list_entry* next = e->next;  // w may be freed below
        gui_list_root* children = child_list(w);
        if (!(w->flags & GUI_WF_REMOVE_PENDING)) {
            if (children != nullptr) {
                delete_walk(children);
            }
        } else {
            delete_children(w);
            delete_widget(w);
        }
        e = next;
    }
    if (--removal_depth == 0) {
        gui_core_wakeup();
    }
}

// Marks and deletes every child of h, again while callbacks of the dying widgets keep creating
// children of h.
static void delete_children(gui_widget_obj* h) {
    while (gui_list_root* children = child_list(h)) {
        for (auto* c : gui_list_items<gui_widget_obj>(children)) {
            c->flags |= GUI_WF_REMOVE_PENDING;
        }
        delete_walk(children);
    }
}

// The commands of a widget's last moments (TEXT_CHANGED when its buffer goes, DELETE) run
// application and kind code that may give it a new buffer, timer, colour table or child, or point
// the core at it again. So after the last one the children are deleted again, the core is
// repointed again and what it owns is released once more, without a command; nothing of it
// outlives the record.
static void delete_widget(gui_widget_obj* p) {
    if (p->footprint != GUI_WIDGET_FOOTPRINT) {
        GUI_ASSERT_FAILED("record marked for removal is not a widget", nullptr);
        return;
    }
    forget(p);
    gui_widget_invalidate_area_left(p);
    gui_widget_free_text_buffer(p);
    gui_widget_release_owned(p);
    delete_children(p);
    send_delete(p);
    delete_children(p);
    gui_widget_release_owned(p);
    forget(p);
    gui_widget_obj* const parent = p->parent;
    gui_widget_list_remove(p);
    p->footprint = 0;  // a stale handle now fails the check instead of passing it
    gui_mem_free(p);
    gui_widget_child_changed(parent);
}

// The last command of the widget's life, to its application callback while the kind's records
// are still whole (so the application can let go of what it attached), then to the kind, which
// releases its own records (items, rows): once, whether the callback handed DELETE on or not.
static void send_delete(gui_widget_obj* p) {
    gui_widget_obj* const outer = kind_delete_due;
    kind_delete_due = p;
    gui_widget_send_command(p, GUI_CMD_DELETE, nullptr, nullptr);
    if (kind_delete_due == p) {
        gui_widget_call_type_handler(p, GUI_CMD_DELETE, nullptr, nullptr);
    }
    kind_delete_due = outer;
}

// Repoints every widget pointer of the core that refers to p.
static void forget(gui_widget_obj* p) {
    if (gui_core.focused_widget == p) {
        if (p->parent != nullptr) {
            gui_core.focused_widget = p->parent;
        } else {
            // A root widget ends the chain by itself; it is going away, so it gets no FOCUS_OUT.
            p->flags &= ~GUI_WF_FOCUSED;
            gui_core.focused_widget = nullptr;
        }
    }
    if (gui_core.focused_widget_old == p) {
        gui_core.focused_widget_old = nullptr;
    }
    if (gui_core.key_grab == p) {
        gui_core.key_grab = nullptr;
    }
    if (gui_core.active_widget == p) {
        gui_core.active_widget = nullptr;
    }
    if (gui_core.active_old == p) {
        gui_core.active_old = p->parent;
    }
    if (gui_core.active_window == p) {
        gui_core.active_window = p->parent;
    }
}

// The child list of h when its kind holds children and it has any, else null.
static gui_list_root* child_list(gui_widget_obj* h) {
    if ((h->type->flags & GUI_TF_ALLOW_CHILDREN) && h->children.first != nullptr) {
        return &h->children;
    }
    return nullptr;
}
