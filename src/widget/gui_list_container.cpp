// The list container kind.
#include "gui_list_container.h"

#include "gui_draw.h"
#include "gui_pass.h"
#include "gui_touch.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_list_container");

namespace {

constexpr gui_color list_container_colors[] = {0x00000000};

constexpr gui_widget_type list_container_type = {
    .name = "LIST_CONTAINER",
    .size = sizeof(gui_list_container),
    .flags = GUI_TF_ALLOW_CHILDREN | GUI_TF_SEE_THROUGH,
    .callback = gui_list_container_callback,
    .colors = list_container_colors,
    .color_count = gui_color_count(list_container_colors),
};

void set_param(gui_list_container* l, const gui_widget_param* p, gui_cmd_result* result);
void draw(gui_list_container* l, const gui_display* disp);
void touch_move(gui_list_container* l, const gui_touch_state* t, gui_cmd_result* result);
void update_scroll_limits(gui_list_container* l);
int64_t child_offset(const gui_widget_obj* c, uint32_t percent_flag, float request, gui_dim parent_inner);
int64_t trunc_pinned(float f);
gui_dim clamp_scroll(int32_t value, gui_dim max);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_list_container_create(gui_id id, float x, float y, float width, float height,
                                          gui_widget_obj* parent, gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&list_container_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

uint8_t gui_list_container_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &list_container_type);
    const uint8_t stored = gui_widget_set_color(h, index, color);
    if (stored && index == GUI_LIST_CONTAINER_COLOR_BG) {
        gui_widget_set_see_through(h, color == 0);  // without a background the parent shows through
    }
    return stored;
}

uint8_t gui_list_container_set_mode(gui_widget_obj* h, uint32_t mode) {
    GUI_WIDGET_CHECK_KIND(h, &list_container_type);
    return gui_widget_set_param(h, GUI_LIST_CONTAINER_PARAM_MODE, &mode, 1, 0);
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_list_container_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_list_container, l, h, &list_container_type);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
        case GUI_CMD_CHILD_CREATED:
            return 1;
        case GUI_CMD_SET_PARAM:
            set_param(l, param->param, result);
            return 1;
        case GUI_CMD_DRAW:
            draw(l, param->display);
            return 1;
        case GUI_CMD_CHILD_CHANGED:
            update_scroll_limits(l);  // a scroll past the new range is pulled back, and repainted
            return 1;
        case GUI_CMD_TOUCH_START:
            result->i32 = GUI_TOUCH_STATUS_HANDLED;
            return 1;
        case GUI_CMD_TOUCH_MOVE:
            touch_move(l, param->touch, result);
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// A setting that comes without a value is ignored rather than read through null.
void set_param(gui_list_container* l, const gui_widget_param* p, gui_cmd_result* result) {
    if (p->kind == GUI_LIST_CONTAINER_PARAM_MODE && p->data != nullptr) {
        l->mode = *static_cast<const uint32_t*>(p->data);
    }
    result->u8 = 1;
}

// The limits first, so a child removed since the last draw pulls the scroll position back
// before the children are drawn at it; once a pass, not again in each of its bands.
void draw(gui_list_container* l, const gui_display* disp) {
    if (l->limits_pass != gui_redraw_serial) {
        l->limits_pass = gui_redraw_serial;
        update_scroll_limits(l);
    }
    gui_draw_fill_rect(disp, l->abs_x, l->abs_y, l->abs_width, l->abs_height,
                       gui_widget_get_color(l, GUI_LIST_CONTAINER_COLOR_BG));
}

// The content follows the finger within the limits; a move that changes nothing goes on to the
// parent (CONTINUE), so an enclosing scrolling area can take it.
void touch_move(gui_list_container* l, const gui_touch_state* t, gui_cmd_result* result) {
    const gui_dim old_x = l->scroll_x, old_y = l->scroll_y;
    const uint32_t mode = l->mode;
    if (mode == GUI_LIST_CONTAINER_MODE_VERTICAL || mode == GUI_LIST_CONTAINER_MODE_VERTICAL_HORIZONTAL) {
        gui_widget_set_scroll_y(l, clamp_scroll(old_y - t->y_diff[0], l->max_scroll_y));
    }
    if (mode == GUI_LIST_CONTAINER_MODE_HORIZONTAL || mode == GUI_LIST_CONTAINER_MODE_VERTICAL_HORIZONTAL) {
        gui_widget_set_scroll_x(l, clamp_scroll(old_x - t->x_diff[0], l->max_scroll_x));
    }
    update_scroll_limits(l);
    const uint8_t changed = l->scroll_x != old_x || l->scroll_y != old_y;
    result->i32 = changed ? GUI_TOUCH_STATUS_HANDLED : GUI_TOUCH_STATUS_CONTINUE;
}

// The range is how far the children (hidden ones included) reach past the inner area. Sums are
// wide and the result is pinned to the coordinate range, so far-off children cannot wrap it
// negative; an inner area made negative by padding counts as empty.
void update_scroll_limits(gui_list_container* l) {
    const gui_dim inner_w = gui_widget_get_inner_width(l);
    const gui_dim inner_h = gui_widget_get_inner_height(l);
    int64_t right = 0, bottom = 0;
    for (auto* c : gui_list_items<gui_widget_obj>(&l->children)) {
        const int64_t r = child_offset(c, GUI_WF_X_PERCENT, c->x, inner_w) + c->abs_width;
        const int64_t b = child_offset(c, GUI_WF_Y_PERCENT, c->y, inner_h) + c->abs_height;
        right = r > right ? r : right;
        bottom = b > bottom ? b : bottom;
    }
    const int64_t over_x = right - (inner_w > 0 ? inner_w : 0);
    const int64_t over_y = bottom - (inner_h > 0 ? inner_h : 0);
    l->max_scroll_x = static_cast<gui_dim>(over_x <= 0 ? 0 : (over_x > INT16_MAX ? INT16_MAX : over_x));
    l->max_scroll_y = static_cast<gui_dim>(over_y <= 0 ? 0 : (over_y > INT16_MAX ? INT16_MAX : over_y));
    if (l->scroll_x > l->max_scroll_x) {
        gui_widget_set_scroll_x(l, l->max_scroll_x);
    }
    if (l->scroll_y > l->max_scroll_y) {
        gui_widget_set_scroll_y(l, l->max_scroll_y);
    }
}

// A child's left (or top) edge within the container, as the core places it: 0 when expanded,
// a percent of the container's inner size (rounded like positions), else the pixel request.
int64_t child_offset(const gui_widget_obj* c, uint32_t percent_flag, float request, gui_dim parent_inner) {
    if (c->flags & GUI_WF_EXPANDED) {
        return 0;
    }
    if (c->flags & percent_flag) {
        return trunc_pinned((request * static_cast<float>(parent_inner) + 0.5f) / 100.0f);
    }
    return trunc_pinned(request);
}

// Truncation toward zero that stays defined for any float: NaN gives 0, and values beyond the
// 32-bit range are pinned to it.
int64_t trunc_pinned(float f) {
    if (!(f == f)) {
        return 0;
    }
    if (f >= 2147483647.0f) {
        return INT32_MAX;
    }
    if (f <= -2147483648.0f) {
        return INT32_MIN;
    }
    return static_cast<int64_t>(f);
}

gui_dim clamp_scroll(int32_t value, gui_dim max) {
    return static_cast<gui_dim>(value < 0 ? 0 : (value > max ? max : value));
}

}  // namespace
