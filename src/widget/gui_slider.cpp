// The slider kind.
#include "gui_slider.h"

#include "gui_draw.h"
#include "gui_range.h"
#include "gui_timer.h"
#include "gui_touch.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_slider");

namespace {

constexpr gui_color slider_colors[] = {0xFFFFFFFF, 0xFF5590B7, 0xFFD14752, 0xFF555555};

constexpr gui_widget_type slider_type = {
    .name = "SLIDER",
    .size = sizeof(gui_slider),
    .flags = GUI_TF_SEE_THROUGH,  // the track and knob leave the parent visible around them
    .callback = gui_slider_callback,
    .colors = slider_colors,
    .color_count = gui_color_count(slider_colors),
};

constexpr uint16_t ANIMATION_PERIOD_MS = 30;
constexpr uint8_t ANIMATION_STEPS = 4;

// Thickness m = min(w, h), its half, and the track length along the slider (the track runs from
// half to half + length, so the knob's centre never leaves the widget).
struct track {
    int32_t m, half, length;
};

void pre_init(gui_slider* s, gui_cmd_result* result);
void set_param(gui_slider* s, const gui_widget_param* p, gui_cmd_result* result);
void draw(gui_slider* s, const gui_display* disp);
void active_in(gui_slider* s);
void touch_start(gui_slider* s, const gui_touch_state* touch, gui_cmd_result* result);
void touch_move(gui_slider* s, const gui_touch_state* touch, gui_cmd_result* result);
void animate(gui_timer* t);
uint8_t set_value(gui_slider* s, int32_t v);
uint8_t value_from_touch(gui_slider* s, const gui_touch_state* touch);
track track_of(uint32_t mode, int32_t w, int32_t h);
uint8_t is_vertical(uint32_t mode);
uint8_t min_at_start(uint32_t mode);
int32_t knob_radius(const gui_slider* s, int32_t half);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_slider_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                  gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&slider_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

uint8_t gui_slider_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &slider_type);
    return gui_widget_set_color(h, index, color);
}

uint8_t gui_slider_set_mode(gui_widget_obj* h, uint32_t mode) {
    GUI_WIDGET_CHECK_KIND(h, &slider_type);
    return gui_widget_set_param(h, GUI_SLIDER_PARAM_MODE, &mode, 1, 0);
}

uint8_t gui_slider_set_value(gui_widget_obj* h, int32_t value) {
    GUI_WIDGET_CHECK_KIND(h, &slider_type);
    return gui_widget_set_param(h, GUI_SLIDER_PARAM_VALUE, &value, 1, 0);
}

uint8_t gui_slider_set_min(gui_widget_obj* h, int32_t min) {
    GUI_WIDGET_CHECK_KIND(h, &slider_type);
    return gui_widget_set_param(h, GUI_SLIDER_PARAM_MIN, &min, 1, 0);
}

uint8_t gui_slider_set_max(gui_widget_obj* h, int32_t max) {
    GUI_WIDGET_CHECK_KIND(h, &slider_type);
    return gui_widget_set_param(h, GUI_SLIDER_PARAM_MAX, &max, 1, 0);
}

int32_t gui_slider_get_value(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_slider, s, h, &slider_type);
    return s->value;
}

int32_t gui_slider_get_min(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_slider, s, h, &slider_type);
    return s->min;
}

int32_t gui_slider_get_max(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_slider, s, h, &slider_type);
    return s->max;
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_slider_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_slider, s, h, &slider_type);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            pre_init(s, result);
            return 1;
        case GUI_CMD_SET_PARAM:
            set_param(s, param->param, result);
            return 1;
        case GUI_CMD_DRAW:
            draw(s, param->display);
            return 1;
        case GUI_CMD_ACTIVE_IN:
            active_in(s);
            return 1;
        case GUI_CMD_ACTIVE_OUT:
            gui_widget_invalidate(s);
            return 1;
        case GUI_CMD_TOUCH_START:
            touch_start(s, param->touch, result);
            return 1;
        case GUI_CMD_TOUCH_MOVE:
            touch_move(s, param->touch, result);
            return 1;
        case GUI_CMD_TOUCH_END:
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// Defaults and the knob timer; without the timer the widget is not created.
void pre_init(gui_slider* s, gui_cmd_result* result) {
    s->min = 0;
    s->max = 100;
    s->value = 50;
    s->anim_steps = ANIMATION_STEPS;
    s->anim_step = 0;
    s->timer = gui_timer_create(ANIMATION_PERIOD_MS, animate, static_cast<gui_widget_obj*>(s));
    if (s->timer == nullptr) {
        result->u8 = 0;
    }
}

// A bound is taken only when it keeps min below max, and pulls the value inside with it.
void set_param(gui_slider* s, const gui_widget_param* p, gui_cmd_result* result) {
    result->u8 = 1;
    if (p->data == nullptr) {
        return;
    }
    switch (p->kind) {
        case GUI_SLIDER_PARAM_MODE: {
            const uint32_t mode = *static_cast<const uint32_t*>(p->data);
            if (mode <= GUI_SLIDER_MODE_TOP_BOTTOM) {
                s->mode = mode;
            }
            break;
        }
        case GUI_SLIDER_PARAM_VALUE:
            set_value(s, *static_cast<const int32_t*>(p->data));
            break;
        case GUI_SLIDER_PARAM_MIN: {
            const int32_t v = *static_cast<const int32_t*>(p->data);
            if (v < s->max) {
                s->min = v;
                if (s->value < v) set_value(s, v);
            }
            break;
        }
        case GUI_SLIDER_PARAM_MAX: {
            const int32_t v = *static_cast<const int32_t*>(p->data);
            if (v > s->min) {
                s->max = v;
                if (v < s->value) set_value(s, v);
            }
            break;
        }
        default:
            break;
    }
}

// The track in two colours split at the knob (the minimum side in FG), its outline, then the knob.
void draw(gui_slider* s, const gui_display* disp) {
    const gui_dim x = s->abs_x, y = s->abs_y;
    const track t = track_of(s->mode, s->abs_width, s->abs_height);
    gui_dim g = static_cast<gui_dim>(t.m >> 2), c = static_cast<gui_dim>(t.m >> 3);
    if (g == 0) {  // thinner than 4 pixels: a 1-pixel track with square ends
        g = 1;
        c = 0;
    }
    const uint8_t forward = min_at_start(s->mode);
    const gui_dim len = static_cast<gui_dim>(t.length);
    const gui_dim q = static_cast<gui_dim>(gui_range_to_length(s->value, s->min, s->max, t.length));
    const gui_dim p = forward ? q : static_cast<gui_dim>(len - q);
    const gui_color fg = gui_widget_get_color(s, GUI_SLIDER_COLOR_FG);
    const gui_color bg = gui_widget_get_color(s, GUI_SLIDER_COLOR_BG);
    const gui_color before = forward ? fg : bg, after = forward ? bg : fg;
    const gui_color border = gui_widget_get_color(s, GUI_SLIDER_COLOR_BORDER);
    const gui_dim across = static_cast<gui_dim>((t.m - g) / 2);
    const gui_dim half = static_cast<gui_dim>(t.half);
    gui_dim kx, ky;
    if (!is_vertical(s->mode)) {
        const gui_dim ty = y + across, sx = x + half;
        gui_draw_fill_rounded_rect(disp, sx, ty, p, g, c, before);
        gui_draw_fill_rounded_rect(disp, sx + p, ty, len - p, g, c, after);
        gui_draw_rounded_rect(disp, sx, ty, len, g, c, border);
        kx = sx + p;
        ky = y + half;
    } else {
        const gui_dim tx = x + across, sy = y + half;
        gui_draw_fill_rounded_rect(disp, tx, sy, g, p, c, before);
        gui_draw_fill_rounded_rect(disp, tx, sy + p, g, len - p, c, after);
        gui_draw_rounded_rect(disp, tx, sy, g, len, c, border);
        kx = x + half;
        ky = sy + p;
    }
    const gui_dim r = static_cast<gui_dim>(knob_radius(s, t.half));
    gui_draw_fill_circle(disp, kx, ky, r, gui_widget_get_color(s, GUI_SLIDER_COLOR_KNOB));
    gui_draw_circle(disp, kx, ky, r, border);
}

// The knob grows while touched; the timer runs until it has shrunk back after release.
void active_in(gui_slider* s) {
    if (s->timer != nullptr) {
        gui_timer_start_periodic(s->timer);
    }
}

// The slider takes every touch that starts on it.
void touch_start(gui_slider* s, const gui_touch_state* touch, gui_cmd_result* result) {
    value_from_touch(s, touch);
    result->i32 = GUI_TOUCH_STATUS_HANDLED;
}

// A move that leaves the value as it was is offered to the parent.
void touch_move(gui_slider* s, const gui_touch_state* touch, gui_cmd_result* result) {
    result->i32 = value_from_touch(s, touch) ? GUI_TOUCH_STATUS_HANDLED : GUI_TOUCH_STATUS_CONTINUE;
}

// One knob step per period: up while the slider is touched, down after, stopping at rest.
void animate(gui_timer* t) {
    auto* s = static_cast<gui_slider*>(static_cast<gui_widget_obj*>(t->param));
    if (s->flags & GUI_WF_ACTIVE) {
        if (s->anim_step < s->anim_steps) {
            s->anim_step++;
            gui_widget_invalidate(s);
        }
    } else if (s->anim_step == 0) {
        gui_timer_stop(t);
    } else {
        s->anim_step--;
        gui_widget_invalidate(s);
    }
}

// Clamps v into the range and stores it; 1 and a VALUE_CHANGED when it differs. No invalidation.
uint8_t set_value(gui_slider* s, int32_t v) {
    v = gui_range_clamp(v, s->min, s->max);
    if (v == s->value) {
        return 0;
    }
    s->value = v;
    gui_widget_notify(s, GUI_CMD_VALUE_CHANGED);
    return 1;
}

// The value under the finger, measured from the minimum end; the first half-thickness counts as
// the minimum. A slider without track length has no position to map, so its value stays.
uint8_t value_from_touch(gui_slider* s, const gui_touch_state* touch) {
    const int32_t w = touch->widget_width, h = touch->widget_height;
    const track t = track_of(s->mode, w, h);
    int32_t d;
    switch (s->mode) {
        case GUI_SLIDER_MODE_LEFT_RIGHT: d = touch->x_rel[0]; break;
        case GUI_SLIDER_MODE_RIGHT_LEFT: d = w - touch->x_rel[0]; break;
        case GUI_SLIDER_MODE_BOTTOM_TOP: d = h - touch->y_rel[0]; break;
        default: d = touch->y_rel[0]; break;
    }
    int32_t v;
    if (!gui_range_from_length(d - t.half, t.length, s->min, s->max, &v)) {
        return 0;
    }
    gui_widget_invalidate(s);
    return set_value(s, v);
}

// A negative size (a widget requested with one) counts as no thickness.
track track_of(uint32_t mode, int32_t w, int32_t h) {
    int32_t m = w < h ? w : h;
    if (m < 0) m = 0;
    return {m, m >> 1, (is_vertical(mode) ? h : w) - m};
}

uint8_t is_vertical(uint32_t mode) {
    return mode == GUI_SLIDER_MODE_BOTTOM_TOP || mode == GUI_SLIDER_MODE_TOP_BOTTOM;
}

// Modes whose minimum is at the left or top, where the track is drawn from.
uint8_t min_at_start(uint32_t mode) {
    return mode == GUI_SLIDER_MODE_LEFT_RIGHT || mode == GUI_SLIDER_MODE_TOP_BOTTOM;
}

// A quarter of the half-thickness at rest, the whole of it fully grown.
int32_t knob_radius(const gui_slider* s, int32_t half) {
    const int32_t rest = half >> 2;
    if (s->anim_steps == 0) {
        return rest;
    }
    return (half - rest) * s->anim_step / s->anim_steps + rest;
}

}  // namespace
