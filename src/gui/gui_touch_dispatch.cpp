// Touch dispatch: the hit test of a new press, the active widget that captures the following
// moves and the release, moves climbing to a parent that wants them, and the click recogniser.
//
// Handlers called from here may hide, remove or create widgets. Nothing here keeps a widget
// pointer across a send: gui_core.active_widget is read again after each one, and a widget
// that a handler hid or marked for removal is never made active or focused afterwards.
#include <cmath>
#include <cstdlib>

#include "gui_dispatch.h"
#include "gui_input.h"
#include "gui_state_debug.h"
#include "gui_widget_internal.h"

namespace {

// Click record of the recogniser: first and second press of the current sequence, relative to
// the active widget, how many presses were completed, and the time of the last press/release.
struct gui_click_record {
    int16_t click_x[2];
    int16_t click_y[2];
    uint8_t click_count;
    uint32_t click_time;
};

gui_click_record click;
uint8_t hit_depth;      // nesting depth of the hit test, 0 for the root list
uint8_t hit_keyboard;   // 1 while a widget with GUI_WF_KEEPS_FOCUS (the on-screen keyboard) or something inside it is examined

uint8_t send_touch(gui_widget_obj* w, gui_cmd cmd, int32_t* status);
void send_click(gui_cmd cmd);
void move_propagate(void);
uint8_t is_gone(const gui_widget_obj* w);
uint8_t is_on_top(const gui_widget_obj* w);
uint8_t point_inside(const gui_widget_obj* w);
void click_press(void);
void click_advance(uint8_t new_sample, gui_cmd* cmd);

}  // namespace

// ---- Pass step ----------------------------------------------------------------------------------

void gui_touch_process(void) {
    gui_touch_state* t = &gui_core.touch;
    if (!gui_input_touch_available()) {
        gui_cmd cmd;
        gui_click_step(0, &cmd);
        if (cmd != 0 && gui_core.active_widget != nullptr) {
            send_click(cmd);
        }
        return;
    }
    gui_touch_data sample;
    while (gui_input_touch_read(&sample)) {
        t->ts = sample;
        const uint8_t pressed = t->ts.status != 0;
        const uint8_t was_pressed = gui_core.touch_old.status != 0;

        if (gui_core.active_widget != nullptr && pressed) {
            gui_touch_set_relative(gui_core.active_widget);
        }
        if (pressed && !was_pressed) {
            gui_touch_find_target(nullptr);
            if (gui_core.active_widget != gui_core.active_old) {
                gui_core.click_state = GUI_CLICK_IDLE;  // a press on another widget starts a new sequence
            }
        }
        if (pressed && was_pressed && gui_core.active_widget != nullptr) {
            if (t->ts.count != gui_core.touch_old.count) {
                int32_t status;
                send_touch(gui_core.active_widget, GUI_CMD_TOUCH_START, &status);
            } else {
                move_propagate();
            }
        }
        if (gui_core.active_widget != nullptr) {
            gui_cmd cmd;
            gui_click_step(1, &cmd);
            if (cmd != 0) {
                send_click(cmd);
            }
        }
        if (!pressed && was_pressed && gui_core.active_widget != nullptr) {
            int32_t status;
            send_touch(gui_core.active_widget, GUI_CMD_TOUCH_END, &status);
            gui_widget_deactivate();
        }
        gui_core.touch_old = t->ts;
    }
}

// ---- Relative coordinates -----------------------------------------------------------------------

void gui_touch_set_relative(gui_widget_obj* w) {
    gui_touch_state* t = &gui_core.touch;
    if (w != nullptr) {
        t->widget_x = w->abs_x;
        t->widget_y = w->abs_y;
        t->widget_width = w->abs_width;
        t->widget_height = w->abs_height;
    } else {
        t->widget_x = 0;
        t->widget_y = 0;
        t->widget_width = gui_core.lcd.width;
        t->widget_height = gui_core.lcd.height;
    }
    const uint8_t count = t->ts.count < 2 ? t->ts.count : 2;
    for (uint8_t i = 0; i < count; i++) {
        t->x_old[i] = gui_core.touch_old.x[i];
        t->y_old[i] = gui_core.touch_old.y[i];
        t->x_rel[i] = static_cast<int16_t>(t->ts.x[i] - t->widget_x);
        t->y_rel[i] = static_cast<int16_t>(t->ts.y[i] - t->widget_y);
        t->x_diff[i] = static_cast<int16_t>(t->ts.x[i] - gui_core.touch_old.x[i]);
        t->y_diff[i] = static_cast<int16_t>(t->ts.y[i] - gui_core.touch_old.y[i]);
    }
    if (t->ts.count == 2) {
        const float dx = static_cast<float>(t->x_rel[0] - t->x_rel[1]);
        const float dy = static_cast<float>(t->y_rel[0] - t->y_rel[1]);
        t->distance_old = t->distance;
        t->distance = std::sqrt(dx * dx + dy * dy);
    }
}

// ---- Hit test -----------------------------------------------------------------------------------

uint8_t gui_touch_find_target(gui_widget_obj* parent) {
    const gui_list_root* list = parent != nullptr ? &parent->children : &gui_core.root;
    uint8_t on_top_seen = 0;
    for (gui_list_entry* e = list->last; e != nullptr; e = e->prev) {
        gui_widget_obj* w = reinterpret_cast<gui_widget_obj*>(e);
        if ((w->flags & GUI_WF_HIDDEN) || w->alpha == 0) {
            continue;
        }
        if (hit_depth == 1) {
            if (is_on_top(w)) {
                on_top_seen = 1;
            } else if (on_top_seen) {
                return GUI_TOUCH_STATUS_CONTINUE;  // windows below an on-top one cannot be touched
            }
        }
        const uint8_t is_keyboard = (w->flags & GUI_WF_KEEPS_FOCUS) != 0;
        if (is_keyboard) {
            hit_keyboard = 1;
        }
        if ((w->type->flags & GUI_TF_ALLOW_CHILDREN) && w->children.first != nullptr) {
            hit_depth++;
            const uint8_t r = gui_touch_find_target(w);
            hit_depth--;
            if (r != GUI_TOUCH_STATUS_CONTINUE) {
                if (is_keyboard) {
                    hit_keyboard = 0;
                }
                return r;
            }
        }
        if (!point_inside(w)) {
            if (is_keyboard) {
                hit_keyboard = 0;
            }
            continue;
        }

        gui_touch_set_relative(w);
        int32_t status;
        send_touch(w, GUI_CMD_TOUCH_START, &status);
        gui_widget_raise_with_ancestors(w);
        uint8_t r;
        if (is_gone(w)) {
            // The handler hid or removed its own widget: the press is used up, nothing stays active.
            r = GUI_TOUCH_STATUS_HANDLED_NO_FOCUS;
        } else if (status == GUI_TOUCH_STATUS_HANDLED_NO_FOCUS) {
            if (!hit_keyboard) {
                gui_widget_focus_clear_all();
            }
            gui_widget_deactivate();
            r = GUI_TOUCH_STATUS_HANDLED_NO_FOCUS;
        } else {
            if (!hit_keyboard) {
                gui_widget_focus_move_to(w);
            }
            gui_widget_activate(w);
            r = GUI_TOUCH_STATUS_HANDLED;
        }
        if (is_keyboard) {
            hit_keyboard = 0;
        }
        return r;
    }
    return GUI_TOUCH_STATUS_CONTINUE;
}

// ---- Click recogniser ---------------------------------------------------------------------------

void gui_click_step(uint8_t new_sample, gui_cmd* cmd) {
    const gui_touch_state* t = &gui_core.touch;
    const uint8_t pressed = new_sample && t->ts.status != 0;
    const uint8_t released = new_sample && t->ts.status == 0;
    *cmd = static_cast<gui_cmd>(0);

    // Each case that ends in a state change falls into the next state with the same input.
    switch (gui_core.click_state) {
        default:
        case GUI_CLICK_IDLE:
            click.click_x[0] = click.click_x[1] = 0;
            click.click_y[0] = click.click_y[1] = 0;
            click.click_count = 0;
            gui_core.click_state = GUI_CLICK_WAIT_PRESS;
            [[fallthrough]];
        case GUI_CLICK_WAIT_PRESS:
            if (pressed && gui_core.touch_old.status == 0 && t->ts.count == 1) {
                click_press();
            }
            return;
        case GUI_CLICK_PRESSED:
            gui_core.click_state = GUI_CLICK_HELD;
            [[fallthrough]];
        case GUI_CLICK_HELD:
            if (pressed) {
                const gui_widget_obj* a = gui_core.active_widget;
                if (a != nullptr && (a->flags & GUI_WF_MOVE_HANDLED)) {
                    click_advance(new_sample, cmd);
                } else {
                    click_press();  // a resting or moving finger restarts the long-click time
                }
            } else if (released) {
                if (click.click_count > 0 && (std::abs(click.click_x[0] - click.click_x[1]) > GUI_CLICK_DOUBLE_DIST ||
                                              std::abs(click.click_y[0] - click.click_y[1]) > GUI_CLICK_DOUBLE_DIST)) {
                    click.click_count = 0;
                }
                uint8_t inside = 1;
                for (int i = 0; i < 2; i++) {
                    inside &= click.click_x[i] >= 0 && click.click_x[i] <= t->widget_width &&
                              click.click_y[i] >= 0 && click.click_y[i] <= t->widget_height;
                }
                if (!inside) {
                    gui_core.click_state = GUI_CLICK_IDLE;
                } else if (click.click_count > 0) {
                    *cmd = GUI_CMD_DOUBLE_CLICK;
                    gui_core.click_state = GUI_CLICK_IDLE;
                } else {
                    *cmd = GUI_CMD_CLICK;
                    click.click_time = t->ts.time;
                    gui_core.click_state = GUI_CLICK_RELEASED;
                }
            } else if (static_cast<uint32_t>(gui_sys_time_ms() - click.click_time) > GUI_CLICK_LONG_MS) {
                if (click.click_count == 0) {
                    *cmd = GUI_CMD_LONG_CLICK;
                }
                gui_core.click_state = GUI_CLICK_IDLE;
            }
            return;
        case GUI_CLICK_RELEASED:
            gui_core.click_state = GUI_CLICK_WAIT_SECOND;
            [[fallthrough]];
        case GUI_CLICK_WAIT_SECOND: {
            const uint32_t now = new_sample ? t->ts.time : gui_sys_time_ms();
            const uint8_t late = static_cast<uint32_t>(now - click.click_time) > GUI_CLICK_DOUBLE_MS;
            if (pressed) {
                if (late) {
                    // Too late for a double click: the press starts a new sequence, as it does
                    // after an idle step, however the samples fell into passes.
                    gui_core.click_state = GUI_CLICK_IDLE;
                    gui_click_step(new_sample, cmd);
                } else {
                    click_advance(new_sample, cmd);
                }
            } else if (late) {
                gui_core.click_state = GUI_CLICK_IDLE;
            }
            return;
        }
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// Sends a touch command with the status preset to CONTINUE; returns the handler's return value.
uint8_t send_touch(gui_widget_obj* w, gui_cmd cmd, int32_t* status) {
    gui_core.cmd_param.touch = &gui_core.touch;
    gui_core.cmd_result.i32 = GUI_TOUCH_STATUS_CONTINUE;
    const uint8_t r = gui_widget_send_command(w, cmd, &gui_core.cmd_param, &gui_core.cmd_result);
    *status = gui_core.cmd_result.i32;
    return r;
}

// Sends a recognised click to the active widget; a DOUBLE_CLICK left unhandled also sends CLICK.
void send_click(gui_cmd cmd) {
    gui_cmd_param param;
    param.touch = &gui_core.touch;
    gui_cmd_result result;
    result.i32 = GUI_TOUCH_STATUS_CONTINUE;  // a receiver may write it as it does for touches
    const uint8_t r = gui_widget_send_command(gui_core.active_widget, cmd, &param, &result);
    if (cmd == GUI_CMD_DOUBLE_CLICK && r == 0 && gui_core.active_widget != nullptr) {
        param.touch = &gui_core.touch;
        result.i32 = GUI_TOUCH_STATUS_CONTINUE;
        gui_widget_send_command(gui_core.active_widget, GUI_CMD_CLICK, &param, &result);
    }
}

// Offers a move to the active widget, then to each ancestor until one takes it.
void move_propagate(void) {
    gui_widget_obj* node = gui_core.active_widget;
    while (node != nullptr) {
        int32_t status;
        if (send_touch(node, GUI_CMD_TOUCH_MOVE, &status)) {
            node->flags |= GUI_WF_MOVE_HANDLED;
        } else {
            node->flags &= ~GUI_WF_MOVE_HANDLED;
        }
        if (is_gone(node)) {
            break;  // hidden or removed by its own handler: it cannot take the touch
        }
        if (status != GUI_TOUCH_STATUS_CONTINUE) {
            if (node != gui_core.active_widget) {
                gui_widget_activate(node);
            }
            return;
        }
        node = node->parent;
        if (node == nullptr) {
            break;
        }
        gui_touch_set_relative(node);
        if (node != gui_core.active_widget) {
            send_touch(node, GUI_CMD_TOUCH_START, &status);
            if (is_gone(node)) {
                break;
            }
        }
    }
    // Nobody took the move: keep the coordinates relative to the widget that still captures the
    // touch, so the click recogniser judges the press position against that widget.
    if (gui_core.active_widget != nullptr) {
        gui_touch_set_relative(gui_core.active_widget);
    }
}

// 1 when w or an ancestor is hidden or transparent, or w or an ancestor is marked for removal.
uint8_t is_gone(const gui_widget_obj* w) {
    for (; w != nullptr; w = w->parent) {
        if ((w->flags & (GUI_WF_HIDDEN | GUI_WF_REMOVE_PENDING)) || w->alpha == 0) {
            return 1;
        }
    }
    return 0;
}

uint8_t is_on_top(const gui_widget_obj* w) {
    return (w->flags & GUI_WF_ON_TOP) || (w->type->flags & GUI_TF_ON_TOP);
}

// The first point within w's visible rectangle, right and bottom edge included.
uint8_t point_inside(const gui_widget_obj* w) {
    const int16_t x = gui_core.touch.ts.x[0];
    const int16_t y = gui_core.touch.ts.y[0];
    return w->visible_x1 <= x && x <= w->visible_x2 && w->visible_y1 <= y && y <= w->visible_y2;
}

// Records the current sample as the current press of the sequence.
void click_press(void) {
    const uint8_t i = click.click_count < 2 ? click.click_count : 1;
    click.click_time = gui_core.touch.ts.time;
    click.click_x[i] = gui_core.touch.x_rel[0];
    click.click_y[i] = gui_core.touch.y_rel[0];
    gui_core.click_state = GUI_CLICK_PRESSED;
}

// One more press completed: the first waits for a second press, a second ends the sequence.
void click_advance(uint8_t new_sample, gui_cmd* cmd) {
    click.click_count++;
    if (click.click_count <= 1) {
        gui_core.click_state = GUI_CLICK_WAIT_PRESS;
        gui_click_step(new_sample, cmd);
    } else {
        gui_core.click_state = GUI_CLICK_IDLE;
    }
}

}  // namespace

// ---- State for tests ----------------------------------------------------------------------------

void gui_touch_debug_state(gui_debug_state* out) {
    out->click_count = click.click_count;
    out->hit_depth = hit_depth;
    out->hit_keyboard = hit_keyboard;
}
