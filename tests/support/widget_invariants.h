// Consistency of the widget tree and the core's widget pointers, for long random runs (fuzzing,
// soak): each check returns "" when everything holds, else what is broken first.
//
//   EXPECT_EQ(widget_tree_problem(), "");
#pragma once

#include <cstdio>
#include <string>

#include "gui.h"
#include "gui_core.h"
#include "gui_widget_kind.h"

namespace widget_invariants_detail {

inline std::string name_of(const gui_widget_obj* w) {
    char s[96];
    snprintf(s, sizeof s, "%s %u at %p", w->type != nullptr ? w->type->name : "?", static_cast<unsigned>(w->id),
             static_cast<const void*>(w));
    return s;
}

// Links of one sibling list and each child's parent; counts the widgets and the ACTIVE flags.
inline std::string check_list(const gui_list_root* list, gui_widget_obj* parent, int depth, int* widgets, int* active) {
    if (depth > 64) return "tree deeper than 64 levels (a cycle?)";
    const gui_list_entry* prev = nullptr;
    for (const gui_list_entry* e = list->first; e != nullptr; e = e->next) {
        auto* w = reinterpret_cast<gui_widget_obj*>(const_cast<gui_list_entry*>(e));
        if (!gui_widget_is_valid(w)) return "a listed record is not a live widget";
        if (e->prev != prev) return name_of(w) + ": prev link does not point at its predecessor";
        if (w->parent != parent) return name_of(w) + ": parent pointer does not match the list it is in";
        if (++*widgets > 100000) return "more than 100000 widgets (a cycle?)";
        *active += (w->flags & GUI_WF_ACTIVE) != 0;
        const std::string below = check_list(&w->children, w, depth + 1, widgets, active);
        if (!below.empty()) return below;
        prev = e;
    }
    if (list->last != prev) return "a list's last pointer is not its last entry";
    return "";
}

inline bool on_chain(const gui_widget_obj* w) {
    for (const gui_widget_obj* f = gui_core.focused_widget; f != nullptr; f = f->parent)
        if (f == w) return true;
    return false;
}

inline std::string check_focus(const gui_list_root* list) {
    for (auto* w : gui_list_items<gui_widget_obj>(list)) {
        if (w != gui_core.desktop && ((w->flags & GUI_WF_FOCUSED) != 0) != on_chain(w))
            return name_of(w) + ((w->flags & GUI_WF_FOCUSED) ? ": focused but off the focus chain"
                                                             : ": on the focus chain but not marked focused");
        const std::string below = check_focus(&w->children);
        if (!below.empty()) return below;
    }
    return "";
}

}  // namespace widget_invariants_detail

// The core's widget pointers are null or live widgets; the active widget, if any, is the one
// widget marked active.
inline std::string widget_core_pointer_problem() {
    const struct {
        const char* name;
        gui_widget_obj* w;
    } pointers[] = {
        {"desktop", gui_core.desktop},
        {"active_window", gui_core.active_window},
        {"focused_widget", gui_core.focused_widget},
        {"focused_widget_old", gui_core.focused_widget_old},
        {"active_widget", gui_core.active_widget},
        {"active_old", gui_core.active_old},
    };
    for (const auto& p : pointers)
        if (p.w != nullptr && !gui_widget_is_valid(p.w)) return std::string("gui_core.") + p.name + " is stale";
    if (gui_core.active_widget != nullptr && !(gui_core.active_widget->flags & GUI_WF_ACTIVE))
        return "the active widget is not marked active";
    return "";
}

// Everything: core pointers, list links, parent pointers, one active widget at most, and the
// focus chain (every widget from the focused one up to the desktop is marked focused, no other).
inline std::string widget_tree_problem() {
    std::string p = widget_core_pointer_problem();
    if (!p.empty()) return p;
    int widgets = 0, active = 0;
    p = widget_invariants_detail::check_list(&gui_core.root, nullptr, 0, &widgets, &active);
    if (!p.empty()) return p;
    if (active > 1) return std::to_string(active) + " widgets are marked active";
    if (active == 1 && gui_core.active_widget == nullptr) return "a widget is marked active but none is active";
    return widget_invariants_detail::check_focus(&gui_core.root);
}
