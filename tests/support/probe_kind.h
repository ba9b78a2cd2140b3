// The probe: a scriptable test kind and a recording application callback, shared by every suite.
//
// Every widget created with probe_record as its callback logs (id, command) and then hands the
// command to its kind's handler, so windows and the kinds under test keep their own behaviour.
// The probe kinds answer from a per-id script (probe_scripts), in force from a widget's very
// first command (PRE_INIT): which touch status it writes, whether it takes moves, whether it
// refuses creation or removal, the colour it fills its rectangle with, a hook run first for
// every command, ...
//
// Where a script says nothing, the kind's manner decides. The dispatch, redraw, window and kind
// suites build on lively probes (probe_type, probe_parent_type): they draw, take touches and
// answer clicks and keys, and only probe_record logs. The widget-core suites build on quiet
// probes (probe_quiet_*): they answer no input and draw nothing, so the core's own defaults
// show, and their handler logs every command as well, so a test sees what reached the kind.
#pragma once

#include <cmath>  // kept for the suites that came to rely on it through this header
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "gui.h"
#include "gui_draw.h"
#include "gui_widget.h"

// ---- Kinds and their manners --------------------------------------------------------------------

// What a probe kind does where a widget's script is silent.
struct probe_manner {
    bool draws;          // DRAW fills the rectangle green
    bool takes_touch;    // TOUCH_START writes HANDLED and TOUCH_END reports handled
    bool handles_input;  // CLICK, LONG_CLICK, DOUBLE_CLICK and KEY_PRESS report handled
    bool takes_settings; // SET_PARAM reports handled; SET_SELECTION writes 1 and reports handled
    bool logs_handler;   // the kind's handler logs every command too (not only probe_record)
};

inline constexpr probe_manner probe_lively = {
    .draws = true, .takes_touch = true, .handles_input = true, .takes_settings = false, .logs_handler = false};
inline constexpr probe_manner probe_quiet = {
    .draws = false, .takes_touch = false, .handles_input = false, .takes_settings = true, .logs_handler = true};

inline constexpr gui_color probe_default_fill = 0xFF00FF00;  // a lively probe's DRAW colour

inline uint8_t probe_handler(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result);

// Lively kinds.
inline constexpr gui_widget_type probe_type = {"PROBE", sizeof(gui_widget_obj), 0, probe_handler, nullptr, 0};
inline constexpr gui_widget_type probe_parent_type = {"PROBE_PARENT", sizeof(gui_widget_obj), GUI_TF_ALLOW_CHILDREN,
                                                      probe_handler, nullptr, 0};

// Quiet kinds: one with a colour table, one without, and one per kind flag.
inline constexpr gui_color probe_quiet_colors[] = {0xFF111111, 0xFF222222, 0xFF333333};
inline constexpr gui_widget_type probe_quiet_type = {"PROBE_QUIET", sizeof(gui_widget_obj), 0, probe_handler,
                                                     probe_quiet_colors, 3};
inline constexpr gui_widget_type probe_quiet_plain_type = {"PROBE_QUIET_PLAIN", sizeof(gui_widget_obj), 0,
                                                           probe_handler, nullptr, 0};
inline constexpr gui_widget_type probe_quiet_parent_type = {"PROBE_QUIET_PARENT", sizeof(gui_widget_obj),
                                                            GUI_TF_ALLOW_CHILDREN, probe_handler, nullptr, 0};
inline constexpr gui_widget_type probe_quiet_see_through_type = {"PROBE_QUIET_SEE_THROUGH", sizeof(gui_widget_obj),
                                                                 GUI_TF_SEE_THROUGH, probe_handler, nullptr, 0};
inline constexpr gui_widget_type probe_quiet_on_top_type = {"PROBE_QUIET_ON_TOP", sizeof(gui_widget_obj),
                                                            GUI_TF_ON_TOP, probe_handler, nullptr, 0};

// The manner of a kind. A kind a test declares itself with probe_handler is lively.
inline const probe_manner& probe_manner_of(const gui_widget_type* type) {
    for (const gui_widget_type* quiet : {&probe_quiet_type, &probe_quiet_plain_type, &probe_quiet_parent_type,
                                         &probe_quiet_see_through_type, &probe_quiet_on_top_type}) {
        if (type == quiet) return probe_quiet;
    }
    return probe_lively;
}

// ---- Scripts --------------------------------------------------------------------------------------

enum class probe_remove_answer : uint8_t {
    consent,          // REMOVE unanswered: the removal goes ahead
    veto,             // writes 0 and reports it handled: the whole removal is refused
    unreported_veto,  // writes 0 but reports it unhandled, which is no refusal
};

// A widget's answers. Unset optional answers are the kind's manner.
struct probe_script {
    // Creation and removal.
    bool refuse_pre_init = false;    // PRE_INIT writes 0: the creation is refused
    bool exclude_from_list = false;  // EXCLUDE_FROM_LIST writes 1
    probe_remove_answer remove = probe_remove_answer::consent;
    // Input.
    std::optional<int32_t> start_status;  // written on TOUCH_START; then TOUCH_START and TOUCH_END report handled
    bool take_moves = false;              // TOUCH_MOVE writes HANDLED and reports handled
    std::optional<bool> handle_double;    // DOUBLE_CLICK reports handled (else a CLICK follows)
    bool consume_keys = false;            // KEY_PRESS writes 0 and reports handled
    // Drawing.
    bool draws = true;               // false: DRAW paints nothing, whatever the colour
    std::optional<gui_color> color;  // DRAW fills the rectangle with it (a quiet probe too)
    // Called first for every command the kind's handler receives (after it was logged).
    std::function<void(gui_widget_obj*, gui_cmd)> on;
};

inline std::map<gui_id, probe_script> probe_scripts;

// ---- Log ------------------------------------------------------------------------------------------

struct probe_entry {
    gui_id id;
    gui_cmd cmd;
    bool from_app = true;  // logged by the application callback (else by the kind's handler)
    uint32_t flags = 0;    // the widget's flags when the command arrived
    // Entries compare by widget and command, so expectations can be written as {id, cmd}.
    bool operator==(const probe_entry& o) const { return id == o.id && cmd == o.cmd; }
};

inline std::vector<probe_entry> probe_log;
inline gui_widget_param probe_last_param{};  // the last SET_PARAM block a probe received
inline int16_t probe_last_step = 0;          // the last SET_SELECTION step a probe received

// ---- Handler and callback -------------------------------------------------------------------------

inline uint8_t probe_handler(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    const probe_manner& m = probe_manner_of(h->type);
    if (m.logs_handler) probe_log.push_back({h->id, cmd, false, h->flags});
    probe_script& s = probe_scripts[h->id];  // map entries stay put while the hook creates widgets
    if (s.on) s.on(h, cmd);
    const bool takes_touch = s.start_status.has_value() || m.takes_touch;
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            if (!s.refuse_pre_init) return 0;
            result->u8 = 0;
            return 1;
        case GUI_CMD_EXCLUDE_FROM_LIST:
            if (!s.exclude_from_list) return 0;
            result->u8 = 1;
            return 1;
        case GUI_CMD_REMOVE:
            if (s.remove == probe_remove_answer::consent) return 0;
            result->u8 = 0;
            return s.remove == probe_remove_answer::veto ? 1 : 0;
        case GUI_CMD_SET_PARAM:
            probe_last_param = *param->param;
            return m.takes_settings ? 1 : 0;
        case GUI_CMD_SET_SELECTION:
            probe_last_step = param->step;
            if (!m.takes_settings) return 0;
            result->i32 = 1;
            return 1;
        case GUI_CMD_DRAW:
            if (!s.draws || !(s.color.has_value() || m.draws)) return 0;
            gui_draw_fill_rect(param->display, h->abs_x, h->abs_y, h->abs_width, h->abs_height,
                               s.color.value_or(probe_default_fill));
            return 1;
        case GUI_CMD_TOUCH_START:
            if (!takes_touch) return 0;
            result->i32 = s.start_status.value_or(GUI_TOUCH_STATUS_HANDLED);
            return 1;
        case GUI_CMD_TOUCH_MOVE:
            if (!s.take_moves) return 0;
            result->i32 = GUI_TOUCH_STATUS_HANDLED;
            return 1;
        case GUI_CMD_TOUCH_END:
            return takes_touch ? 1 : 0;
        case GUI_CMD_CLICK:
        case GUI_CMD_LONG_CLICK:
            return m.handles_input ? 1 : 0;
        case GUI_CMD_DOUBLE_CLICK:
            return s.handle_double.value_or(m.handles_input) ? 1 : 0;
        case GUI_CMD_KEY_PRESS:
            if (s.consume_keys) {
                result->i32 = 0;
                return 1;
            }
            return m.handles_input ? 1 : 0;
        default:
            return 0;
    }
}

inline uint8_t probe_record(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    probe_log.push_back({h->id, cmd, true, h->flags});
    return gui_widget_call_type_handler(h, cmd, param, result);
}

// A lively probe recorded by probe_record; one that holds children when asked.
inline gui_widget_obj* probe_create(gui_id id, float x, float y, float w, float h, gui_widget_obj* parent,
                                    bool allow_children = false) {
    return gui_widget_create(allow_children ? &probe_parent_type : &probe_type, id, x, y, w, h, parent,
                             probe_record, 0);
}

// The logged commands of the given kinds, in order (all kinds when the list is empty).
inline std::vector<probe_entry> probe_filtered(std::initializer_list<gui_cmd> cmds) {
    std::vector<probe_entry> out;
    for (const probe_entry& e : probe_log) {
        bool keep = cmds.size() == 0;
        for (gui_cmd c : cmds) keep = keep || c == e.cmd;
        if (keep) out.push_back(e);
    }
    return out;
}

inline void probe_reset() {
    probe_log.clear();
    probe_scripts.clear();
    probe_last_param = gui_widget_param{};
    probe_last_step = 0;
}

// Readable failure messages: {id, command-number}, marked when the kind's handler logged it.
inline void PrintTo(const probe_entry& e, std::ostream* os) {
    *os << "{" << e.id << ", " << int(e.cmd) << (e.from_app ? "" : ", kind") << "}";
}
