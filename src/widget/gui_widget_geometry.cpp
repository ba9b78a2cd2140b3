// Geometry: position and size requests in pixels or percent, padding, expansion and scrolling,
// resolved into absolute coordinates and a visible rectangle for a widget and its subtree.
#include <cmath>

#include "gui_widget_internal.h"

GUI_MODULE("src/widget/gui_widget");

static uint8_t set_position(gui_widget_obj* h, uint8_t xp, uint8_t yp, float x, float y);
static uint8_t set_size(gui_widget_obj* h, uint8_t wp, uint8_t hp, float width, float height);
static uint8_t has(const gui_widget_obj* h, uint32_t flag);
static int32_t trunc_float(float f);
static int32_t inner_width_of(const gui_widget_obj* p);
static int32_t inner_height_of(const gui_widget_obj* p);
static int32_t offset_x(const gui_widget_obj* w);
static int32_t offset_y(const gui_widget_obj* w);
static int32_t size_width(const gui_widget_obj* w);
static int32_t size_height(const gui_widget_obj* w);
static gui_dim extent(gui_dim origin, int32_t size);
static uint8_t set_scroll(gui_widget_obj* h, gui_dim* field, int32_t value);
static uint8_t set_padding(gui_widget_obj* h, uint8_t* side, uint8_t* opposite, uint8_t padding);
static void tell_parent(gui_widget_obj* h);

// ---- Position ---------------------------------------------------------------------------------

uint8_t gui_widget_set_position(gui_widget_obj* h, gui_dim x, gui_dim y) {
    GUI_WIDGET_CHECK(h);
    // The four position setters with a `gui_dim` argument can pass it on as a float because each
    // 16-bit integer has an exact float value, so the unchanged test in `set_position` compares
    // without rounding error.
    return set_position(h, 0, 0, x, y);
}

uint8_t gui_widget_set_position_percent(gui_widget_obj* h, float x, float y) {
    GUI_WIDGET_CHECK(h);
    return set_position(h, 1, 1, x, y);
}

uint8_t gui_widget_set_position_value(gui_widget_obj* h, float x, float y) {
    GUI_WIDGET_CHECK(h);
    // The numbers keep whatever unit each axis has now. With `GUI_WF_X_PERCENT` set, an x of 50
    // means half of the parent's inner width; with the flag clear it means 50 pixels.
    return set_position(h, has(h, GUI_WF_X_PERCENT), has(h, GUI_WF_Y_PERCENT), x, y);
}

uint8_t gui_widget_set_x(gui_widget_obj* h, gui_dim x) {
    GUI_WIDGET_CHECK(h);
    // Changing one axis hands the other axis back with its stored request and its present unit.
    // Passing 0 for the y unit here would turn a y of 50 percent into 50 pixels.
    return set_position(h, 0, has(h, GUI_WF_Y_PERCENT), x, h->y);
}

uint8_t gui_widget_set_y(gui_widget_obj* h, gui_dim y) {
    GUI_WIDGET_CHECK(h);
    return set_position(h, has(h, GUI_WF_X_PERCENT), 0, h->x, y);
}

uint8_t gui_widget_set_x_percent(gui_widget_obj* h, float x) {
    GUI_WIDGET_CHECK(h);
    return set_position(h, 1, has(h, GUI_WF_Y_PERCENT), x, h->y);
}

uint8_t gui_widget_set_y_percent(gui_widget_obj* h, float y) {
    GUI_WIDGET_CHECK(h);
    return set_position(h, has(h, GUI_WF_X_PERCENT), 1, h->x, y);
}

uint8_t gui_widget_set_x_value(gui_widget_obj* h, float x) {
    GUI_WIDGET_CHECK(h);
    return set_position(h, has(h, GUI_WF_X_PERCENT), has(h, GUI_WF_Y_PERCENT), x, h->y);
}

uint8_t gui_widget_set_y_value(gui_widget_obj* h, float y) {
    GUI_WIDGET_CHECK(h);
    return set_position(h, has(h, GUI_WF_X_PERCENT), has(h, GUI_WF_Y_PERCENT), h->x, y);
}

// ---- Size -------------------------------------------------------------------------------------

uint8_t gui_widget_set_size(gui_widget_obj* h, gui_dim width, gui_dim height) {
    GUI_WIDGET_CHECK(h);
    // Both units are forced to pixels, so this also ends an earlier percent sizing. The request is
    // stored as given, and `size_width` and `size_height` turn it into pixels.
    return set_size(h, 0, 0, width, height);
}

uint8_t gui_widget_set_size_percent(gui_widget_obj* h, float width, float height) {
    GUI_WIDGET_CHECK(h);
    return set_size(h, 1, 1, width, height);
}

uint8_t gui_widget_set_size_value(gui_widget_obj* h, float width, float height) {
    GUI_WIDGET_CHECK(h);
    return set_size(h, has(h, GUI_WF_WIDTH_PERCENT), has(h, GUI_WF_HEIGHT_PERCENT), width, height);
}

uint8_t gui_widget_set_width(gui_widget_obj* h, gui_dim width) {
    GUI_WIDGET_CHECK(h);
    // As with the single-axis position setters, the untouched height goes back as its raw request
    // `h->height`, not as the resolved `abs_height`; otherwise a percent height would be replaced
    // by its current pixel count.
    return set_size(h, 0, has(h, GUI_WF_HEIGHT_PERCENT), width, h->height);
}

uint8_t gui_widget_set_height(gui_widget_obj* h, gui_dim height) {
    GUI_WIDGET_CHECK(h);
    return set_size(h, has(h, GUI_WF_WIDTH_PERCENT), 0, h->width, height);
}

uint8_t gui_widget_set_width_percent(gui_widget_obj* h, float width) {
    GUI_WIDGET_CHECK(h);
    return set_size(h, 1, has(h, GUI_WF_HEIGHT_PERCENT), width, h->height);
}

uint8_t gui_widget_set_height_percent(gui_widget_obj* h, float height) {
    GUI_WIDGET_CHECK(h);
    return set_size(h, has(h, GUI_WF_WIDTH_PERCENT), 1, h->width, height);
}

uint8_t gui_widget_set_width_value(gui_widget_obj* h, float width) {
    GUI_WIDGET_CHECK(h);
    return set_size(h, has(h, GUI_WF_WIDTH_PERCENT), has(h, GUI_WF_HEIGHT_PERCENT), width, h->height);
}

uint8_t gui_widget_set_height_value(gui_widget_obj* h, float height) {
    GUI_WIDGET_CHECK(h);
    return set_size(h, has(h, GUI_WF_WIDTH_PERCENT), has(h, GUI_WF_HEIGHT_PERCENT), h->width, height);
}

// ---- Resolved geometry ------------------------------------------------------------------------

// These getters and the stored-request ones below refuse a bad handle without the message.
gui_dim gui_widget_get_absolute_x(gui_widget_obj* h) {
    return gui_widget_is_valid(h) ? h->abs_x : 0;
}

gui_dim gui_widget_get_absolute_y(gui_widget_obj* h) {
    return gui_widget_is_valid(h) ? h->abs_y : 0;
}

gui_dim gui_widget_get_width(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    // This is the size in pixels after resolving, not the request. A widget asked to be 50 percent
    // wide in a parent with an inner width of 180 gives 90 here, while
    // `gui_widget_get_width_value` gives 50 and reports the percent unit.
    return h->abs_width;
}

gui_dim gui_widget_get_height(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return h->abs_height;
}

gui_dim gui_widget_get_inner_width(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return gui_dim_clamp(h->abs_width - h->padding_left - h->padding_right);
}

gui_dim gui_widget_get_inner_height(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return gui_dim_clamp(h->abs_height - h->padding_top - h->padding_bottom);
}

float gui_widget_get_width_percent(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    // The share is taken of the parent's whole width, padding included, while `size_width`
    // resolves a percent request against the inner width. In a parent 200 wide with 10 of padding
    // on each side, a request of 50 percent resolves to 90 pixels and is reported here as 45. A
    // root widget is measured against the display.
    int32_t full = h->parent != nullptr ? h->parent->abs_width : gui_core.lcd.width;
    // A parent of width 0 would give infinity; no share of nothing is reported as 0.
    return full != 0 ? static_cast<float>(h->abs_width) * 100.0f / static_cast<float>(full) : 0.0f;
}

float gui_widget_get_height_percent(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    int32_t full = h->parent != nullptr ? h->parent->abs_height : gui_core.lcd.height;
    return full != 0 ? static_cast<float>(h->abs_height) * 100.0f / static_cast<float>(full) : 0.0f;
}

gui_dim gui_widget_get_relative_x(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    // The origin is the parent's inner corner, without its scroll. A child requested at x 30 in a
    // parent scrolled by 10 therefore reports 20, its place as displayed rather than as requested.
    int32_t origin = h->parent != nullptr ? h->parent->abs_x + h->parent->padding_left : 0;
    return gui_dim_clamp(h->abs_x - origin);
}

gui_dim gui_widget_get_relative_y(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    int32_t origin = h->parent != nullptr ? h->parent->abs_y + h->parent->padding_top : 0;
    return gui_dim_clamp(h->abs_y - origin);
}

float gui_widget_get_x_value(gui_widget_obj* h, uint8_t* is_percent) {
    // Validity is worked out once, before any field of `h` is read, because a bad handle must
    // still give defined results: the unit is written as 0 and the value is 0. `is_percent` may be
    // null when the caller does not need the unit. The value is the stored request, which stays
    // unchanged while the widget is expanded.
    const uint8_t valid = gui_widget_is_valid(h);
    if (is_percent != nullptr) {
        *is_percent = valid ? has(h, GUI_WF_X_PERCENT) : 0;
    }
    return valid ? h->x : 0.0f;
}

float gui_widget_get_y_value(gui_widget_obj* h, uint8_t* is_percent) {
    const uint8_t valid = gui_widget_is_valid(h);
    if (is_percent != nullptr) {
        *is_percent = valid ? has(h, GUI_WF_Y_PERCENT) : 0;
    }
    return valid ? h->y : 0.0f;
}

float gui_widget_get_width_value(gui_widget_obj* h, uint8_t* is_percent) {
    const uint8_t valid = gui_widget_is_valid(h);
    if (is_percent != nullptr) {
        *is_percent = valid ? has(h, GUI_WF_WIDTH_PERCENT) : 0;
    }
    return valid ? h->width : 0.0f;
}

float gui_widget_get_height_value(gui_widget_obj* h, uint8_t* is_percent) {
    const uint8_t valid = gui_widget_is_valid(h);
    if (is_percent != nullptr) {
        *is_percent = valid ? has(h, GUI_WF_HEIGHT_PERCENT) : 0;
    }
    return valid ? h->height : 0.0f;
}

// Each term is pinned to 32 bits and the sums are 64-bit, so no request overflows; the results
// are pinned to the 16-bit range rather than wrapped, which would put a widget requested far off
// the screen back onto it. The size is pinned so that the far edge stays in that range too:
// drawing computes x + width in 16 bits, and a wrapped edge draws nothing, so a huge widget would
// leave the pictures beneath it standing. The visible rectangle is cut from the stored (pinned)
// rectangle.
void gui_widget_update_geometry(gui_widget_obj* h) {
    gui_widget_cover_changed();
    int64_t ax = offset_x(h);
    int64_t ay = offset_y(h);
    for (const gui_widget_obj* a = h->parent; a != nullptr; a = a->parent) {
        ax += static_cast<int64_t>(offset_x(a)) + a->padding_left - a->scroll_x;
        ay += static_cast<int64_t>(offset_y(a)) + a->padding_top - a->scroll_y;
    }
    h->abs_x = gui_dim_clamp(ax);
    h->abs_y = gui_dim_clamp(ay);
    h->abs_width = extent(h->abs_x, size_width(h));
    h->abs_height = extent(h->abs_y, size_height(h));

    // Clip by the inner area of every ancestor, and by the display at the top.
    int32_t x1 = h->abs_x, y1 = h->abs_y;
    int32_t x2 = x1 + h->abs_width, y2 = y1 + h->abs_height;
    for (const gui_widget_obj* v = h; v != nullptr; v = v->parent) {
        const gui_widget_obj* p = v->parent;
        int32_t ox = p != nullptr ? p->abs_x + p->padding_left : 0;
        int32_t oy = p != nullptr ? p->abs_y + p->padding_top : 0;
        int32_t sx = ox + inner_width_of(p), sy = oy + inner_height_of(p);
        x1 = x1 > ox ? x1 : ox;
        y1 = y1 > oy ? y1 : oy;
        x2 = x2 < sx ? x2 : sx;
        y2 = y2 < sy ? y2 : sy;
    }
    h->visible_x1 = gui_dim_clamp(x1);
    h->visible_y1 = gui_dim_clamp(y1);
    h->visible_x2 = gui_dim_clamp(x2);
    h->visible_y2 = gui_dim_clamp(y2);

    if (h->type->flags & GUI_TF_ALLOW_CHILDREN) {
        for (auto* c : gui_list_items<gui_widget_obj>(&h->children)) {
            gui_widget_update_geometry(c);
        }
    }
}

// ---- Padding ----------------------------------------------------------------------------------

uint8_t gui_widget_set_padding(gui_widget_obj* h, uint8_t padding) {
    GUI_WIDGET_CHECK(h);
    // All four sides are stored before the single update, so the subtree is resolved once and
    // never against a half-changed inner area. The rectangle of `h` itself does not depend on its
    // own padding.
    h->padding_top = h->padding_right = h->padding_bottom = h->padding_left = padding;
    gui_widget_update_geometry(h);
    return 1;
}

uint8_t gui_widget_set_padding_top(gui_widget_obj* h, uint8_t padding) {
    GUI_WIDGET_CHECK(h);
    return set_padding(h, &h->padding_top, nullptr, padding);
}

uint8_t gui_widget_set_padding_right(gui_widget_obj* h, uint8_t padding) {
    GUI_WIDGET_CHECK(h);
    return set_padding(h, &h->padding_right, nullptr, padding);
}

uint8_t gui_widget_set_padding_bottom(gui_widget_obj* h, uint8_t padding) {
    GUI_WIDGET_CHECK(h);
    return set_padding(h, &h->padding_bottom, nullptr, padding);
}

uint8_t gui_widget_set_padding_left(gui_widget_obj* h, uint8_t padding) {
    GUI_WIDGET_CHECK(h);
    return set_padding(h, &h->padding_left, nullptr, padding);
}

uint8_t gui_widget_set_padding_top_bottom(gui_widget_obj* h, uint8_t padding) {
    GUI_WIDGET_CHECK(h);
    return set_padding(h, &h->padding_top, &h->padding_bottom, padding);
}

uint8_t gui_widget_set_padding_left_right(gui_widget_obj* h, uint8_t padding) {
    GUI_WIDGET_CHECK(h);
    return set_padding(h, &h->padding_left, &h->padding_right, padding);
}

uint8_t gui_widget_get_padding_top(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return h->padding_top;
}

uint8_t gui_widget_get_padding_right(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return h->padding_right;
}

uint8_t gui_widget_get_padding_bottom(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return h->padding_bottom;
}

uint8_t gui_widget_get_padding_left(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return h->padding_left;
}

// ---- Expansion --------------------------------------------------------------------------------

uint8_t gui_widget_set_expanded(gui_widget_obj* h, uint8_t expanded) {
    GUI_WIDGET_CHECK(h);
    if (has(h, GUI_WF_EXPANDED) == (expanded != 0)) {
        return 1;
    }
    // Neither area need hold the other: the parent's inner area is shifted by its scroll, and a
    // widget's own rectangle may reach outside that area. Both are repainted, the one left even
    // while suppressed.
    gui_widget_invalidate_area_left(h);
    if (expanded) {
        h->flags |= GUI_WF_EXPANDED;
    } else {
        h->flags &= ~GUI_WF_EXPANDED;
    }
    gui_widget_update_geometry(h);
    gui_widget_invalidate(h);
    tell_parent(h);
    return 1;
}

uint8_t gui_widget_toggle_expanded(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return gui_widget_set_expanded(h, !has(h, GUI_WF_EXPANDED));
}

uint8_t gui_widget_is_expanded(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return has(h, GUI_WF_EXPANDED);
}

// ---- Scrolling --------------------------------------------------------------------------------

uint8_t gui_widget_set_scroll_x(gui_widget_obj* h, gui_dim scroll) {
    GUI_WIDGET_CHECK_CHILDREN(h);
    // Unlike the position and size setters, the scroll functions return 0 when the value is
    // already in place, so a caller can tell whether anything moved.
    return set_scroll(h, &h->scroll_x, scroll);
}

uint8_t gui_widget_set_scroll_y(gui_widget_obj* h, gui_dim scroll) {
    GUI_WIDGET_CHECK_CHILDREN(h);
    return set_scroll(h, &h->scroll_y, scroll);
}

uint8_t gui_widget_inc_scroll_x(gui_widget_obj* h, gui_dim delta) {
    GUI_WIDGET_CHECK_CHILDREN(h);
    // A delta of 0 gives the same result as an unchanged value in `set_scroll`: 0 and no repaint.
    return delta != 0 ? set_scroll(h, &h->scroll_x, h->scroll_x + delta) : 0;
}

uint8_t gui_widget_inc_scroll_y(gui_widget_obj* h, gui_dim delta) {
    GUI_WIDGET_CHECK_CHILDREN(h);
    return delta != 0 ? set_scroll(h, &h->scroll_y, h->scroll_y + delta) : 0;
}

gui_dim gui_widget_get_scroll_x(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CHILDREN(h);
    return h->scroll_x;
}

gui_dim gui_widget_get_scroll_y(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CHILDREN(h);
    return h->scroll_y;
}

// ---- Helpers ----------------------------------------------------------------------------------

// Both setters refuse a request that is not a finite number (it has no pixel to resolve to), do
// nothing for an unchanged request, and always repaint while they run, even for a widget whose
// invalidation is suppressed: a move must not leave its old image behind.
static uint8_t set_position(gui_widget_obj* h, uint8_t xp, uint8_t yp, float x, float y) {
    GUI_ASSERT_PARAM(std::isfinite(x) && std::isfinite(y));
    if (h->x == x && h->y == y && has(h, GUI_WF_X_PERCENT) == xp && has(h, GUI_WF_Y_PERCENT) == yp) {
        return 1;
    }
    uint32_t suppressed = h->flags & GUI_WF_NO_INVALIDATE;
    h->flags &= ~GUI_WF_NO_INVALIDATE;
    uint8_t repaint = !has(h, GUI_WF_EXPANDED) && !has(h, GUI_WF_NEVER_INVALIDATED);
    if (repaint) {
        gui_widget_invalidate_with_parent(h);
    }
    h->flags = (h->flags & ~(GUI_WF_X_PERCENT | GUI_WF_Y_PERCENT)) | (xp ? GUI_WF_X_PERCENT : 0) |
               (yp ? GUI_WF_Y_PERCENT : 0);
    h->x = x;
    h->y = y;
    gui_widget_update_geometry(h);
    if (repaint) {
        gui_widget_invalidate_with_parent(h);
    }
    h->flags |= suppressed;
    tell_parent(h);
    return 1;
}

static uint8_t set_size(gui_widget_obj* h, uint8_t wp, uint8_t hp, float width, float height) {
    GUI_ASSERT_PARAM(std::isfinite(width) && std::isfinite(height));
    if (h->width == width && h->height == height && has(h, GUI_WF_WIDTH_PERCENT) == wp &&
        has(h, GUI_WF_HEIGHT_PERCENT) == hp) {
        return 1;
    }
    uint32_t suppressed = h->flags & GUI_WF_NO_INVALIDATE;
    h->flags &= ~GUI_WF_NO_INVALIDATE;
    uint8_t repaint = !has(h, GUI_WF_EXPANDED) && !has(h, GUI_WF_NEVER_INVALIDATED);
    if (repaint) {
        gui_widget_invalidate_with_parent(h);
    }
    gui_dim old_width = h->abs_width, old_height = h->abs_height;
    h->flags = (h->flags & ~(GUI_WF_WIDTH_PERCENT | GUI_WF_HEIGHT_PERCENT)) | (wp ? GUI_WF_WIDTH_PERCENT : 0) |
               (hp ? GUI_WF_HEIGHT_PERCENT : 0);
    h->width = width;
    h->height = height;
    gui_widget_update_geometry(h);
    if (repaint && (h->abs_width > old_width || h->abs_height > old_height)) {
        gui_widget_invalidate(h);
    }
    h->flags |= suppressed;
    tell_parent(h);
    return 1;
}

static uint8_t set_scroll(gui_widget_obj* h, gui_dim* field, int32_t value) {
    gui_dim v = static_cast<gui_dim>(value);
    if (*field == v) {
        return 0;
    }
    *field = v;
    // The rectangle of `h` stays as it is; the update is for the descendants, whose positions
    // subtract this scroll.
    gui_widget_update_geometry(h);
    gui_widget_invalidate(h);
    return 1;
}

// Stores one side (and the opposite one when given); the subtree moves with the inner area.
static uint8_t set_padding(gui_widget_obj* h, uint8_t* side, uint8_t* opposite, uint8_t padding) {
    *side = padding;
    if (opposite != nullptr) {
        *opposite = padding;
    }
    // Resolving from `h` is enough, because padding affects only the inner area that its
    // descendants are placed in, sized by and clipped to.
    gui_widget_update_geometry(h);
    return 1;
}

static uint8_t has(const gui_widget_obj* h, uint32_t flag) {
    return (h->flags & flag) != 0;
}

// Truncation toward zero; values beyond the 32-bit range (and NaN) are pinned instead of being
// undefined. The sums of update_geometry stay exact with terms of this size.
static int32_t trunc_float(float f) {
    // Only NaN differs from itself. It has to be caught first, because it would fail both range
    // tests below and reach the cast, which is undefined for it.
    if (!(f == f)) {
        return 0;
    }
    // 2147483520 is the largest float below 2 to the power 31; the next one is that power itself,
    // which no longer fits `int32_t`. Infinity, which a huge percent request can reach in the
    // multiplication, is caught here as well.
    if (f >= 2147483520.0f) {
        return INT32_MAX;
    }
    if (f <= -2147483648.0f) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(f);
}

static int32_t inner_width_of(const gui_widget_obj* p) {
    // A null parent stands for the display. The result can be negative: a parent 10 wide with 8 of
    // padding on each side gives -6, and clipping by it leaves an empty visible rectangle.
    return p != nullptr ? p->abs_width - p->padding_left - p->padding_right : gui_core.lcd.width;
}

static int32_t inner_height_of(const gui_widget_obj* p) {
    return p != nullptr ? p->abs_height - p->padding_top - p->padding_bottom : gui_core.lcd.height;
}

// A position rounds after the division by 100 only; a size rounds to nearest.
static int32_t offset_x(const gui_widget_obj* w) {
    if (has(w, GUI_WF_EXPANDED)) {
        return 0;
    }
    if (has(w, GUI_WF_X_PERCENT)) {
        // The 0.5 is added before the division, so it is worth only 0.005 of a pixel, and the
        // fraction is then cut off. For 50 percent of 101 this gives 5050.5 / 100 = 50.505, thus
        // 50, while `size_width` gives 50.5 + 0.5 = 51 for the same numbers.
        return trunc_float((w->x * static_cast<float>(inner_width_of(w->parent)) + 0.5f) / 100.0f);
    }
    return trunc_float(w->x);
}

static int32_t offset_y(const gui_widget_obj* w) {
    if (has(w, GUI_WF_EXPANDED)) {
        return 0;
    }
    if (has(w, GUI_WF_Y_PERCENT)) {
        return trunc_float((w->y * static_cast<float>(inner_height_of(w->parent)) + 0.5f) / 100.0f);
    }
    return trunc_float(w->y);
}

static int32_t size_width(const gui_widget_obj* w) {
    if (has(w, GUI_WF_EXPANDED)) {
        // Expansion is tested before the percent flag, so it overrides either kind of request.
        // Together with the offset of 0 from `offset_x`, it fills the parent's inner area, or the
        // display for a root widget.
        return inner_width_of(w->parent);
    }
    if (has(w, GUI_WF_WIDTH_PERCENT)) {
        return trunc_float(w->width * static_cast<float>(inner_width_of(w->parent)) / 100.0f + 0.5f);
    }
    return trunc_float(w->width);
}

static int32_t size_height(const gui_widget_obj* w) {
    if (has(w, GUI_WF_EXPANDED)) {
        return inner_height_of(w->parent);
    }
    if (has(w, GUI_WF_HEIGHT_PERCENT)) {
        return trunc_float(w->height * static_cast<float>(inner_height_of(w->parent)) / 100.0f + 0.5f);
    }
    return trunc_float(w->height);
}

// A size from origin, pinned so that origin + size fits a gui_dim.
static gui_dim extent(gui_dim origin, int32_t size) {
    const int64_t room = int64_t{INT16_MAX} - origin;
    return gui_dim_clamp(size < room ? size : room);
}

// A child in its parent's list tells the parent that it moved or changed size. During creation
// the widget is sized before it joins the list; the parent hears CHILD_CREATED then.
static void tell_parent(gui_widget_obj* h) {
    if (h->parent != nullptr && (h->list.next != nullptr || h->parent->children.last == &h->list)) {
        gui_widget_child_changed(h->parent);
    }
}
