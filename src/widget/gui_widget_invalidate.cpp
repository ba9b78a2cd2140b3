// Invalidation: marks widgets for the next redraw pass and grows the dirty area, including the
// later siblings drawn over a changed widget and the ancestors that show through it. Nothing
// here draws or allocates, so handlers may invalidate freely.
#include "gui_widget_internal.h"

GUI_MODULE("src/widget/gui_widget");

static uint8_t mark(gui_widget_obj* w, uint8_t grow);
static void mark_over(gui_widget_obj* w, uint8_t parent_marked);
static uint8_t takes_marks(const gui_widget_obj* w);
static void renew_marks(const gui_list_root* list);
static uint8_t ancestor_not_shown(const gui_widget_obj* w);
static uint8_t is_translucent(const gui_widget_obj* w);
static uint8_t shows_beneath(const gui_widget_obj* w);
static uint8_t overlaps(const gui_widget_obj* p, const gui_widget_obj* q);
static uint8_t mark_beneath(gui_widget_obj* w);
static uint8_t covered_by_later_sibling(const gui_widget_obj* h);
static void complete_marks(gui_widget_obj* parent, const gui_list_root* list);

// Set when a widget that shows what lies beneath it was marked only for lying over a changed one
// (gui_widget_complete_marks).
static uint8_t beneath_unsure;

uint8_t gui_widget_invalidate(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    if (h->flags & GUI_WF_NO_INVALIDATE) {
        return 0;
    }
    uint8_t r = mark(h, 1);
    if (shows_beneath(h)) {
        mark_beneath(h);
    }
    gui_text_entry_changed(h);  // the on-screen keyboard's preview shows h too, while h is hidden
    return r;
}

uint8_t gui_widget_invalidate_with_parent(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    mark(h, 1);
    mark_beneath(h);
    gui_text_entry_changed(h);
    return 1;
}

// A widget that leaves the screen (hidden or deleted) while its invalidation is suppressed still
// has its area repainted, as a move does: otherwise its picture would stay where it was.
void gui_widget_invalidate_area_left(gui_widget_obj* h) {
    const uint32_t suppressed = h->flags & GUI_WF_NO_INVALIDATE;
    h->flags &= ~GUI_WF_NO_INVALIDATE;
    gui_widget_invalidate_with_parent(h);
    h->flags |= suppressed;
}

uint8_t gui_widget_suppress_invalidate(gui_widget_obj* h, uint8_t suppress, uint8_t invalidate_now) {
    GUI_WIDGET_CHECK(h);
    uint8_t r = 0;
    if (invalidate_now) {
        h->flags &= ~GUI_WF_NO_INVALIDATE;
        r = gui_widget_invalidate(h);
    }
    if (suppress) {
        h->flags |= GUI_WF_NO_INVALIDATE;
    } else {
        h->flags &= ~GUI_WF_NO_INVALIDATE;
    }
    return r;
}

// Marks that stand after the pass's drawing were made by a handler while it drew (a list
// container pulling its scroll back). The widgets over them that the pass drew afterwards have
// lost their own marks, so the next pass, repainting beneath them, would leave them out: they
// are marked again.
void gui_widget_renew_marks(void) {
    renew_marks(&gui_core.root);
}

// A widget marked for lying over a changed one is drawn over all of the dirty area it meets, which
// other changes may have grown beyond that one. Where it shows what lies beneath it (translucent
// or see-through) and no marked opaque widget before it repaints that part, what lies beneath is
// marked too: otherwise it would be blended over its own picture of the pass before.
void gui_widget_complete_marks(void) {
    if (!beneath_unsure) {
        return;
    }
    beneath_unsure = 0;
    complete_marks(nullptr, &gui_core.root);
}

uint8_t gui_widget_in_dirty_area(gui_widget_obj* h, uint8_t check_cover) {
    GUI_WIDGET_CHECK(h);
    return gui_widget_meets_dirty_area(h, check_cover);
}

uint8_t gui_widget_meets_dirty_area(const gui_widget_obj* h, uint8_t check_cover) {
    if (gui_core.dirty_x2 < h->visible_x1 || gui_core.dirty_y2 < h->visible_y1 || h->visible_x2 < gui_core.dirty_x1 ||
        h->visible_y2 < gui_core.dirty_y1) {
        return 0;
    }
    return !check_cover || !covered_by_later_sibling(h);
}

// Whether an opaque later sibling holds h's whole visible rectangle. The answer does not depend
// on the dirty area, and band mode asks it of every widget in every band: it is kept in the
// widget until gui_widget_cover_changed (a pass starting, a rectangle, the order, visibility or
// alpha changing, also from a handler in the middle of a pass).
static uint8_t covered_by_later_sibling(const gui_widget_obj* h) {
    if (h->cover_epoch == gui_widget_cover_epoch) {
        return h->covered;
    }
    uint8_t covered = 0;
    for (const gui_list_entry* e = h->list.next; e != nullptr; e = e->next) {
        auto* q = reinterpret_cast<const gui_widget_obj*>(e);
        if (gui_widget_covers(q) && q->visible_x1 <= h->visible_x1 && q->visible_x2 >= h->visible_x2 &&
            q->visible_y1 <= h->visible_y1 && q->visible_y2 >= h->visible_y2) {
            covered = 1;
            break;
        }
    }
    auto* cache = const_cast<gui_widget_obj*>(h);  // a cache, not the widget's state
    cache->covered = covered;
    cache->cover_epoch = gui_widget_cover_epoch;
    return covered;
}


// What lies beneath h needs no drawing where h is: shown, opaque, and neither it nor its kind
// see-through. A list container or slider (see-through by kind) leaves what is beneath visible,
// and a band, which has no previous picture, would otherwise keep what its buffer last held there.
uint8_t gui_widget_covers(const gui_widget_obj* h) {
    return !(h->flags & (GUI_WF_HIDDEN | GUI_WF_SEE_THROUGH)) && !(h->type->flags & GUI_TF_SEE_THROUGH) &&
           h->alpha == 255;
}

// The worker behind every invalidation: marks w, optionally adds its visible rectangle to the
// dirty area, and marks what must be drawn with it (siblings above, translucent ancestors).
static uint8_t mark(gui_widget_obj* w, uint8_t grow) {
    if (w->flags & GUI_WF_NO_INVALIDATE) {
        return 0;
    }
    if (!takes_marks(w)) {
        return 1;  // nothing of w can appear
    }
    w->flags = (w->flags & ~GUI_WF_NEVER_INVALIDATED) | GUI_WF_REDRAW;
    gui_core.flags |= GUI_CORE_FLAG_REDRAW;
    if (grow) {
        gui_dirty_add(w->visible_x1, w->visible_y1, w->visible_x2, w->visible_y2);
    }
    uint8_t parent_marked = 0;
    if (shows_beneath(w)) {
        // What lies beneath shows through: a see-through widget marked only as someone's parent
        // (a list container whose child was removed) needs its own parent drawn too.
        parent_marked = mark_beneath(w);
    }
    mark_over(w, parent_marked);
    return 1;
}

// Whether mark() marks w (and what goes with it): not suppressed, and shown or never marked yet.
static uint8_t takes_marks(const gui_widget_obj* w) {
    return !(w->flags & GUI_WF_NO_INVALIDATE) && ((w->flags & GUI_WF_NEVER_INVALIDATED) || !ancestor_not_shown(w));
}

// What is drawn over a marked widget is drawn again with it: later siblings over w, or over one
// of the siblings after it, what follows its parent, and a translucent ancestor. Once the parent
// is marked, its own marking reaches what follows it and the translucent ancestor: each mark
// climbs one level, so a deep tree is marked in steps of its depth, not of two to that power.
static void mark_over(gui_widget_obj* w, uint8_t parent_marked) {
    for (gui_list_entry* pe = &w->list; pe != nullptr; pe = pe->next) {
        auto* p = reinterpret_cast<gui_widget_obj*>(pe);
        for (gui_list_entry* qe = pe->next; qe != nullptr; qe = qe->next) {
            auto* q = reinterpret_cast<gui_widget_obj*>(qe);
            if (!(q->flags & GUI_WF_REDRAW) && overlaps(p, q)) {
                q->flags |= GUI_WF_REDRAW;
                if (!(q->flags & GUI_WF_HIDDEN) && shows_beneath(q)) beneath_unsure = 1;
            }
        }
    }
    if (parent_marked) {
        return;
    }
    if (w->parent != nullptr && w->parent->list.next != nullptr) {
        const uint8_t takes = takes_marks(w->parent);
        mark(w->parent, 0);
        if (takes) {
            return;
        }
    }
    for (gui_widget_obj* a = w->parent; a != nullptr; a = a->parent) {
        if (!(a->flags & GUI_WF_HIDDEN) && is_translucent(a)) {
            mark(a, 0);
            break;
        }
    }
}

// Below a marked widget everything is drawn again anyway: only unmarked parents are descended.
static void complete_marks(gui_widget_obj* parent, const gui_list_root* list) {
    for (auto* q : gui_list_items<gui_widget_obj>(list)) {
        if ((q->flags & GUI_WF_HIDDEN) || q->alpha == 0) {
            continue;
        }
        if (!(q->flags & GUI_WF_REDRAW)) {
            complete_marks(q, &q->children);
            continue;
        }
        if (!shows_beneath(q) || (parent != nullptr && (parent->flags & GUI_WF_REDRAW))) {
            continue;
        }
        // The part of the dirty area it is drawn over, and a marked opaque widget before it that holds it.
        const gui_dim x1 = q->visible_x1 > gui_core.dirty_x1 ? q->visible_x1 : gui_core.dirty_x1;
        const gui_dim y1 = q->visible_y1 > gui_core.dirty_y1 ? q->visible_y1 : gui_core.dirty_y1;
        const gui_dim x2 = q->visible_x2 < gui_core.dirty_x2 ? q->visible_x2 : gui_core.dirty_x2;
        const gui_dim y2 = q->visible_y2 < gui_core.dirty_y2 ? q->visible_y2 : gui_core.dirty_y2;
        if (x2 <= x1 || y2 <= y1) {
            continue;
        }
        uint8_t repainted = 0;
        for (auto* p : gui_list_items<gui_widget_obj>(list)) {
            if (p == q) {
                break;
            }
            if ((p->flags & GUI_WF_REDRAW) && gui_widget_covers(p) && p->visible_x1 <= x1 && p->visible_y1 <= y1 &&
                p->visible_x2 >= x2 && p->visible_y2 >= y2) {
                repainted = 1;
                break;
            }
        }
        if (!repainted) {
            mark_beneath(q);
        }
    }
}

static void renew_marks(const gui_list_root* list) {
    for (auto* w : gui_list_items<gui_widget_obj>(list)) {
        if (w->flags & GUI_WF_REDRAW) {
            mark_over(w, 0);
        }
        renew_marks(&w->children);
    }
}

static uint8_t ancestor_not_shown(const gui_widget_obj* w) {
    for (const gui_widget_obj* a = w->parent; a != nullptr; a = a->parent) {
        if ((a->flags & GUI_WF_HIDDEN) || a->alpha == 0) {
            return 1;
        }
    }
    return 0;
}

// What lies beneath w shows where w is: see-through, by itself or by kind, or shown translucent.
static uint8_t shows_beneath(const gui_widget_obj* w) {
    return (w->flags & GUI_WF_SEE_THROUGH) || (w->type->flags & GUI_TF_SEE_THROUGH) ||
           (!(w->flags & GUI_WF_HIDDEN) && is_translucent(w));
}

// Partly transparent: neither invisible nor opaque.
static uint8_t is_translucent(const gui_widget_obj* w) {
    return w->alpha != 0 && w->alpha != 255;
}

// What lies beneath w is drawn again (within the dirty area): its parent, or, for a root widget,
// which has none, the root widgets below it that it overlaps (the desktop under a root window)
// and, beneath those that show through, what they overlap. 1 when it marked the parent.
//
// The roots beneath are found in one walk, each marked once: a root below w is marked when it
// overlaps w or a root between them that shows through. That holds every root a climb from
// root to root would mark (a climb marks each root again on every way up to it: a stack of
// translucent windows would take two to the power of their number).
static uint8_t roots_found;  // set while the roots beneath one root are marked

static uint8_t mark_beneath(gui_widget_obj* w) {
    if (w->parent != nullptr) {
        const uint8_t takes = takes_marks(w->parent);
        mark(w->parent, 0);
        return takes;
    }
    if (roots_found) {
        return 0;  // the walk that marks this root marks what lies beneath it too
    }
    roots_found = 1;
    for (gui_list_entry* e = gui_core.root.first; e != nullptr && e != &w->list; e = e->next) {
        auto* r = reinterpret_cast<gui_widget_obj*>(e);
        uint8_t beneath = overlaps(r, w);
        for (gui_list_entry* f = e->next; !beneath && f != nullptr && f != &w->list; f = f->next) {
            auto* between = reinterpret_cast<gui_widget_obj*>(f);
            beneath = shows_beneath(between) && takes_marks(between) && overlaps(r, between);
        }
        if (beneath) {
            mark(r, 0);
        }
    }
    roots_found = 0;
    return 0;
}

// Edges that touch count as overlapping.
static uint8_t overlaps(const gui_widget_obj* p, const gui_widget_obj* q) {
    return q->visible_x2 >= p->visible_x1 && q->visible_y2 >= p->visible_y1 && p->visible_x2 >= q->visible_x1 &&
           p->visible_y2 >= q->visible_y1;
}
