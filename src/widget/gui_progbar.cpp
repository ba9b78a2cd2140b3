// The progress bar kind.
#include "gui_progbar.h"

#include <cstdio>

#include "gui_draw.h"
#include "gui_range.h"
#include "gui_timer.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_progbar");

namespace {

constexpr gui_color progbar_colors[] = {0xFF848484, 0xFF555555, 0xFF000000};

constexpr gui_widget_type progbar_type = {
    .name = "PROGBAR",
    .size = sizeof(gui_progbar),
    .flags = 0,
    .callback = gui_progbar_callback,
    .colors = progbar_colors,
    .color_count = gui_color_count(progbar_colors),
};

constexpr uint16_t ANIMATION_PERIOD_MS = 10;

void pre_init(gui_progbar* b);
void set_param(gui_progbar* b, const gui_widget_param* p, gui_cmd_result* result);
void draw(gui_progbar* b, const gui_display* disp);
void set_bound(gui_progbar* b, uint16_t kind, int32_t v);
void set_animation(gui_progbar* b, uint8_t enable);
void animate(gui_timer* t);
void set_value(gui_progbar* b, int32_t v);
void draw_label(gui_progbar* b, const gui_display* disp, gui_dim filled);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_progbar_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                   gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&progbar_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

uint8_t gui_progbar_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &progbar_type);
    return gui_widget_set_color(h, index, color);
}

uint8_t gui_progbar_set_value(gui_widget_obj* h, int32_t value) {
    GUI_WIDGET_CHECK_KIND(h, &progbar_type);
    return gui_widget_set_param(h, GUI_PROGBAR_PARAM_VALUE, &value, 1, 0);
}

uint8_t gui_progbar_set_min(gui_widget_obj* h, int32_t min) {
    GUI_WIDGET_CHECK_KIND(h, &progbar_type);
    return gui_widget_set_param(h, GUI_PROGBAR_PARAM_MIN, &min, 1, 0);
}

uint8_t gui_progbar_set_max(gui_widget_obj* h, int32_t max) {
    GUI_WIDGET_CHECK_KIND(h, &progbar_type);
    return gui_widget_set_param(h, GUI_PROGBAR_PARAM_MAX, &max, 1, 0);
}

uint8_t gui_progbar_set_percent_mode(gui_widget_obj* h, uint8_t enable) {
    GUI_WIDGET_CHECK_KIND(h, &progbar_type);
    return gui_widget_set_param(h, GUI_PROGBAR_PARAM_PERCENT, &enable, 1, 0);
}

uint8_t gui_progbar_set_animation(gui_widget_obj* h, uint8_t enable) {
    GUI_WIDGET_CHECK_KIND(h, &progbar_type);
    return gui_widget_set_param(h, GUI_PROGBAR_PARAM_ANIMATE, &enable, 1, 0);
}

int32_t gui_progbar_get_min(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_progbar, b, h, &progbar_type);
    return b->min;
}

int32_t gui_progbar_get_max(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_progbar, b, h, &progbar_type);
    return b->max;
}

int32_t gui_progbar_get_value(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_progbar, b, h, &progbar_type);
    return b->value;
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_progbar_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_progbar, b, h, &progbar_type);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            pre_init(b);
            return 1;
        case GUI_CMD_SET_PARAM:
            set_param(b, param->param, result);
            return 1;
        case GUI_CMD_DRAW:
            draw(b, param->display);
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// 50 of 0 .. 100, shown at once; the timer waits until the animation is first enabled.
void pre_init(gui_progbar* b) {
    b->current = 0;
    b->min = 0;
    b->max = 100;
    set_value(b, 50);
}

void set_param(gui_progbar* b, const gui_widget_param* p, gui_cmd_result* result) {
    result->u8 = 1;
    if (p->data == nullptr) {
        return;
    }
    switch (p->kind) {
        case GUI_PROGBAR_PARAM_VALUE:
            set_value(b, *static_cast<const int32_t*>(p->data));
            break;
        case GUI_PROGBAR_PARAM_MIN:
        case GUI_PROGBAR_PARAM_MAX:
            set_bound(b, p->kind, *static_cast<const int32_t*>(p->data));
            break;
        case GUI_PROGBAR_PARAM_PERCENT:
            if (*static_cast<const uint8_t*>(p->data)) {
                b->flags |= GUI_PROGBAR_FLAG_PERCENT;
            } else {
                b->flags &= static_cast<uint8_t>(~GUI_PROGBAR_FLAG_PERCENT);
            }
            break;
        case GUI_PROGBAR_PARAM_ANIMATE:
            set_animation(b, *static_cast<const uint8_t*>(p->data));
            break;
        default:
            break;
    }
}

// The empty part, the filled part from the left, a sunken frame, then the label.
void draw(gui_progbar* b, const gui_display* disp) {
    const gui_dim x = b->abs_x, y = b->abs_y, w = b->abs_width, h = b->abs_height;
    const gui_dim f = static_cast<gui_dim>(gui_range_to_length(b->current, b->min, b->max, w - 4));
    gui_draw_fill_rect(disp, x + 2 + f, y + 2, w - 4 - f, h - 4, gui_widget_get_color(b, GUI_PROGBAR_COLOR_BG));
    gui_draw_fill_rect(disp, x + 2, y + 2, f, h - 4, gui_widget_get_color(b, GUI_PROGBAR_COLOR_FG));
    gui_draw_rect_3d(disp, x, y, w, h, GUI_DRAW_3D_PRESSED);
    draw_label(b, disp, f);
}

// A bound is taken only when it keeps min below max; a value (set or shown) beyond it is pulled
// onto it. The shown value is pinned too when the set value already equals the new bound, which
// the value setter leaves alone.
void set_bound(gui_progbar* b, uint16_t kind, int32_t v) {
    if (kind == GUI_PROGBAR_PARAM_MIN) {
        if (v >= b->max) return;
        b->min = v;
        if (v > b->value || v > b->current) set_value(b, v);
    } else {
        if (v <= b->min) return;
        b->max = v;
        if (v < b->value || v < b->current) set_value(b, v);
    }
    b->current = gui_range_clamp(b->current, b->min, b->max);
}

// On: make the timer once (a failure leaves the animation off). Off: drop the timer and show the
// set value, so that an animation in progress ends there.
void set_animation(gui_progbar* b, uint8_t enable) {
    if (enable) {
        if (b->timer == nullptr) {
            b->timer = gui_timer_create(ANIMATION_PERIOD_MS, animate, static_cast<gui_widget_obj*>(b));
            if (b->timer == nullptr) return;
        }
        b->flags |= GUI_PROGBAR_FLAG_ANIMATE;
    } else {
        b->flags &= static_cast<uint8_t>(~GUI_PROGBAR_FLAG_ANIMATE);
        if (b->timer != nullptr) gui_timer_remove(&b->timer);
        b->current = b->value;
        gui_widget_invalidate(b);
    }
}

// One unit towards the set value per expiry; the one-shot timer is restarted until it arrives.
void animate(gui_timer* t) {
    auto* b = static_cast<gui_progbar*>(static_cast<gui_widget_obj*>(t->param));
    if (b->current == b->value) {
        return;
    }
    b->current += b->current < b->value ? 1 : -1;
    gui_widget_invalidate(b);
    gui_timer_start(t);
}

// Values outside [min, max] are ignored. The shown value follows at once, or walks there while
// the animation is on; either way the bar is redrawn and the application told.
void set_value(gui_progbar* b, int32_t v) {
    if (v == b->value || v < b->min || v > b->max) {
        return;
    }
    b->value = v;
    b->current = gui_range_clamp(b->current, b->min, b->max);
    if ((b->flags & GUI_PROGBAR_FLAG_ANIMATE) && b->timer != nullptr) {
        gui_timer_start(b->timer);
    } else {
        b->current = b->value;
    }
    gui_widget_invalidate(b);
    gui_widget_notify(b, GUI_CMD_VALUE_CHANGED);
}

// The percentage or the widget's text, centred; left of the fill's edge in the empty part's
// colour, right of it in the fill's, so it reads over both.
void draw_label(gui_progbar* b, const gui_display* disp, gui_dim filled) {
    const gui_font* font = gui_widget_get_font(b);
    if (font == nullptr) {
        return;
    }
    gui_text_params p;
    gui_widget_text_box(&p, b->abs_x + 2, b->abs_y + 2, b->abs_width - 4, b->abs_height - 4,
                        GUI_ALIGN_H_CENTER | GUI_ALIGN_V_CENTER, gui_widget_get_color(b, GUI_PROGBAR_COLOR_BG));
    p.color1_width = filled > 0 ? filled - 1 : 0;
    p.color2 = gui_widget_get_color(b, GUI_PROGBAR_COLOR_FG);
    if (b->flags & GUI_PROGBAR_FLAG_PERCENT) {
        char text[8];
        const int32_t percent = gui_range_to_length(b->current, b->min, b->max, 100);
        snprintf(text, sizeof text, "%lu%%", static_cast<unsigned long>(percent));
        gui_draw_text(disp, font, text, &p);
    } else {
        gui_widget_draw_text(b, disp, &p);
    }
}

}  // namespace
