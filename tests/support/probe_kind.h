// A scriptable test kind and a recording application callback for the dispatch, redraw and
// window tests.
//
// Every widget created with probe_record as its callback logs (id, command) and then hands the
// command to its kind's handler, so windows keep their own behaviour. The PROBE kind answers
// from a per-id script: which touch status it writes, whether it takes moves, what it does on a
// command (hide itself, remove itself, ...), and the colour it fills its rectangle with.
#pragma once

#include <cmath>
#include <functional>
#include <ostream>
#include <map>
#include <utility>
#include <vector>

#include "gui.h"
#include "gui_draw.h"
#include "gui_widget.h"

struct probe_script {
    int32_t start_status = GUI_TOUCH_STATUS_HANDLED;  // written on TOUCH_START
    bool take_moves = false;                          // TOUCH_MOVE: return 1 and write HANDLED
    bool handle_double = true;                        // DOUBLE_CLICK returns 1
    bool consume_keys = false;                        // KEY_PRESS writes 0
    gui_color color = 0xFF00FF00;                     // DRAW fills the rectangle with it
    std::function<void(gui_widget_obj*, gui_cmd)> on; // called first for every command
};

struct probe_entry {
    gui_id id;
    gui_cmd cmd;
    bool operator==(const probe_entry& o) const { return id == o.id && cmd == o.cmd; }
};

inline std::vector<probe_entry> probe_log;
inline std::map<gui_id, probe_script> probe_scripts;

inline uint8_t probe_handler(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    probe_script& s = probe_scripts[h->id];
    if (s.on) s.on(h, cmd);
    switch (cmd) {
        case GUI_CMD_DRAW:
            gui_draw_fill_rect(param->display, h->abs_x, h->abs_y, h->abs_width, h->abs_height, s.color);
            return 1;
        case GUI_CMD_TOUCH_START:
            result->i32 = s.start_status;
            return 1;
        case GUI_CMD_TOUCH_MOVE:
            if (!s.take_moves) return 0;
            result->i32 = GUI_TOUCH_STATUS_HANDLED;
            return 1;
        case GUI_CMD_TOUCH_END:
        case GUI_CMD_CLICK:
        case GUI_CMD_LONG_CLICK:
            return 1;
        case GUI_CMD_DOUBLE_CLICK:
            return s.handle_double ? 1 : 0;
        case GUI_CMD_KEY_PRESS:
            if (s.consume_keys) result->i32 = 0;
            return 1;
        default:
            return 0;
    }
}

inline const gui_widget_type probe_type = {"PROBE", sizeof(gui_widget_obj), 0, probe_handler, nullptr, 0};
inline const gui_widget_type probe_parent_type = {"PROBE_PARENT", sizeof(gui_widget_obj), GUI_TF_ALLOW_CHILDREN,
                                                  probe_handler, nullptr, 0};

inline uint8_t probe_record(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    probe_log.push_back({h->id, cmd});
    return gui_widget_call_type_handler(h, cmd, param, result);
}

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
}

// Readable failure messages: {id, command-number}.
inline void PrintTo(const probe_entry& e, std::ostream* os) { *os << "{" << e.id << ", " << int(e.cmd) << "}"; }
