// The graph kind and its data objects.
#include "gui_graph.h"

#include <cmath>

#include "gui_core.h"
#include "gui_draw.h"
#include "gui_mem.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_graph");

namespace {

constexpr gui_color graph_colors[] = {0xFF808080, 0xFF000000, 0xFF000000, 0xFF002F00};

constexpr gui_widget_type graph_type = {
    .name = "GRAPH",
    .size = sizeof(gui_graph),
    .flags = 0,
    .callback = gui_graph_callback,
    .colors = graph_colors,
    .color_count = gui_color_count(graph_colors),
};

// The plot area in absolute pixels: the widget less its borders.
struct plot_area {
    gui_dim left, top, width, height;
};

// Value to pixel: x = left + (vx - min_x) * sx, y = bottom - (vy - min_y) * sy.
struct plot_map {
    float left, bottom, min_x, min_y, sx, sy;
};

void init(gui_graph* g);
void set_param(gui_graph* g, const gui_widget_param* p, gui_cmd_result* result);
void draw(gui_graph* g, const gui_display* disp);
void touch_move(gui_graph* g, const gui_touch_state* t, gui_cmd_result* result);
void double_click(gui_graph* g);
void zoom_reset(gui_graph* g);
void zoom_step(gui_graph* g, float zoom, float x, float y);
void unlink_all_data(gui_graph* g);
void redraw_graphs(gui_graph_data* d);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_graph_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                 gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&graph_type, id, x, y, width, height, parent, cb, flags);
}

// The entry size follows the type: one value for YT, an (x, y) pair for any other type.
gui_graph_data* gui_graph_data_create(uint32_t id, uint32_t type, uint32_t length) {
    if (length == 0) {
        return nullptr;  // a ring of no entries would be written past its end
    }
    auto* d = static_cast<gui_graph_data*>(gui_mem_calloc(1, sizeof(gui_graph_data)));
    if (d == nullptr) {
        return nullptr;
    }
    const uint32_t values_per_entry = type == GUI_GRAPH_TYPE_YT ? 1 : 2;
    d->values = static_cast<int16_t*>(gui_mem_calloc(length, values_per_entry * sizeof(int16_t)));
    if (d->values == nullptr) {
        gui_mem_free(d);
        return nullptr;
    }
    d->id = id;
    d->length = length;
    d->type = type;
    return d;
}

// Unlinks the object from every graph first, so no graph keeps a pointer to freed memory.
uint8_t gui_graph_data_free(gui_graph_data** data) {
    GUI_ASSERT_PARAM(data != nullptr && *data != nullptr && gui_core.initialized);
    gui_graph_data* d = *data;
    while (d->graphs.first != nullptr) {
        auto* node = reinterpret_cast<gui_ptr_list_node*>(d->graphs.first);
        auto* w = static_cast<gui_widget_obj*>(node->element);
        gui_ptr_list_remove_element(&static_cast<gui_graph*>(w)->graph_data, d);
        gui_ptr_list_remove_element(&d->graphs, w);
        gui_widget_invalidate(w);
    }
    gui_mem_free(d->values);
    gui_mem_free(d);
    *data = nullptr;
    return 1;
}

// ---- Setters and getters ------------------------------------------------------------------------

uint8_t gui_graph_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &graph_type);
    return gui_widget_set_color(h, index, color);
}

uint8_t gui_graph_set_min_x(gui_widget_obj* h, float value) {
    GUI_WIDGET_CHECK_KIND(h, &graph_type);
    return gui_widget_set_param(h, GUI_GRAPH_PARAM_MIN_X, &value, 1, 0);
}

uint8_t gui_graph_set_max_x(gui_widget_obj* h, float value) {
    GUI_WIDGET_CHECK_KIND(h, &graph_type);
    return gui_widget_set_param(h, GUI_GRAPH_PARAM_MAX_X, &value, 1, 0);
}

uint8_t gui_graph_set_min_y(gui_widget_obj* h, float value) {
    GUI_WIDGET_CHECK_KIND(h, &graph_type);
    return gui_widget_set_param(h, GUI_GRAPH_PARAM_MIN_Y, &value, 1, 0);
}

uint8_t gui_graph_set_max_y(gui_widget_obj* h, float value) {
    GUI_WIDGET_CHECK_KIND(h, &graph_type);
    return gui_widget_set_param(h, GUI_GRAPH_PARAM_MAX_Y, &value, 1, 0);
}

uint8_t gui_graph_set_axes(gui_widget_obj* h, float min_x, float max_x, float min_y, float max_y) {
    GUI_WIDGET_CHECK_KIND(h, &graph_type);
    gui_widget_set_param(h, GUI_GRAPH_PARAM_MIN_X, &min_x, 0, 0);
    gui_widget_set_param(h, GUI_GRAPH_PARAM_MAX_X, &max_x, 0, 0);
    gui_widget_set_param(h, GUI_GRAPH_PARAM_MIN_Y, &min_y, 0, 0);
    return gui_widget_set_param(h, GUI_GRAPH_PARAM_MAX_Y, &max_y, 1, 0);
}

uint8_t gui_graph_zoom_reset(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_KIND(h, &graph_type);
    return gui_widget_set_param(h, GUI_GRAPH_PARAM_ZOOM_RESET, nullptr, 1, 0);
}

// A zoom of 0 or less (or not a number) would leave an infinite or inverted range.
uint8_t gui_graph_zoom(gui_widget_obj* h, float zoom, float x, float y) {
    GUI_WIDGET_CHECK_CAST(gui_graph, g, h, &graph_type);
    GUI_ASSERT_PARAM(zoom > 0 && std::isfinite(zoom));
    zoom_step(g, zoom, x, y);
    gui_widget_invalidate(g);
    return 1;
}

// Both nodes or neither: a one-sided link would dangle once either side is freed.
uint8_t gui_graph_attach_data(gui_widget_obj* h, gui_graph_data* data) {
    GUI_WIDGET_CHECK_CAST(gui_graph, g, h, &graph_type);
    GUI_ASSERT_PARAM(data != nullptr);
    gui_ptr_list_node* to_data = gui_ptr_list_add(&g->graph_data, data);
    if (to_data == nullptr) {
        return 0;
    }
    if (gui_ptr_list_add(&data->graphs, static_cast<gui_widget_obj*>(g)) == nullptr) {
        gui_list_remove_and_free(&g->graph_data, &to_data->list);
        return 0;
    }
    gui_widget_invalidate(g);
    return 1;
}

uint8_t gui_graph_detach_data(gui_widget_obj* h, gui_graph_data* data) {
    GUI_WIDGET_CHECK_CAST(gui_graph, g, h, &graph_type);
    GUI_ASSERT_PARAM(data != nullptr);
    const uint8_t removed = gui_ptr_list_remove_element(&g->graph_data, data);
    gui_ptr_list_remove_element(&data->graphs, static_cast<gui_widget_obj*>(g));
    if (removed) {
        gui_widget_invalidate(g);
    }
    return removed;
}

gui_graph_data* gui_graph_find_data(gui_widget_obj* h, uint32_t id) {
    GUI_WIDGET_CHECK_CAST(gui_graph, g, h, &graph_type);
    for (auto* node : gui_list_items<gui_ptr_list_node>(&g->graph_data)) {
        auto* d = static_cast<gui_graph_data*>(node->element);
        if (d->id == id) {
            return d;
        }
    }
    return nullptr;
}

uint8_t gui_graph_data_set_color(gui_graph_data* data, gui_color color) {
    GUI_ASSERT_PARAM(data != nullptr && gui_core.initialized);
    if (data->color != color) {
        data->color = color;
        redraw_graphs(data);
    }
    return 1;
}

// A write position beyond the buffer (the record is the application's to touch) is refused.
uint8_t gui_graph_data_add_value(gui_graph_data* data, int16_t x, int16_t y) {
    GUI_ASSERT_PARAM(data != nullptr && gui_core.initialized);
    if (data->ptr >= data->length) {
        return 0;
    }
    if (data->type == GUI_GRAPH_TYPE_YT) {
        data->values[data->ptr] = y;
    } else if (data->type == GUI_GRAPH_TYPE_XY) {
        data->values[2 * data->ptr] = x;
        data->values[2 * data->ptr + 1] = y;
    } else {
        return 0;
    }
    data->ptr = data->ptr + 1 == data->length ? 0 : data->ptr + 1;
    redraw_graphs(data);
    return 1;
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_graph_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_graph, g, h, &graph_type);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            init(g);
            return 1;
        case GUI_CMD_SET_PARAM:
            set_param(g, param->param, result);
            return 1;
        case GUI_CMD_DRAW:
            draw(g, param->display);
            return 1;
        case GUI_CMD_REMOVE:
            return 1;  // consents; a sibling may still refuse, so the links stay until DELETE
        case GUI_CMD_DELETE:
            unlink_all_data(g);
            return 1;
        case GUI_CMD_TOUCH_START:
            result->i32 = GUI_TOUCH_STATUS_HANDLED;
            return 1;
        case GUI_CMD_TOUCH_MOVE:
            touch_move(g, param->touch, result);
            return 1;
        case GUI_CMD_TOUCH_END:
            return 1;
        case GUI_CMD_DOUBLE_CLICK:
            double_click(g);
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

constexpr double far_limit = 16000;  // segment ends further out are pulled in along the segment

void init(gui_graph* g) {
    g->border_top = g->border_right = g->border_bottom = g->border_left = 5;
    g->grid_rows = 8;
    g->grid_columns = 10;
    g->min_x = g->min_y = -10;
    g->max_x = g->max_y = 10;
    zoom_reset(g);
}

// A range setting that comes without a value is ignored rather than read through null.
void set_param(gui_graph* g, const gui_widget_param* p, gui_cmd_result* result) {
    float* limit = nullptr;
    switch (p->kind) {
        case GUI_GRAPH_PARAM_MIN_X:
            limit = &g->min_x;
            break;
        case GUI_GRAPH_PARAM_MAX_X:
            limit = &g->max_x;
            break;
        case GUI_GRAPH_PARAM_MIN_Y:
            limit = &g->min_y;
            break;
        case GUI_GRAPH_PARAM_MAX_Y:
            limit = &g->max_y;
            break;
        case GUI_GRAPH_PARAM_ZOOM_RESET:
            zoom_reset(g);
            break;
        default:
            break;
    }
    if (limit != nullptr && p->data != nullptr) {
        *limit = *static_cast<const float*>(p->data);
    }
    result->u8 = 1;
}

plot_area plot_of(const gui_graph* g) {
    return {static_cast<gui_dim>(g->abs_x + g->border_left), static_cast<gui_dim>(g->abs_y + g->border_top),
            static_cast<gui_dim>(g->abs_width - g->border_left - g->border_right),
            static_cast<gui_dim>(g->abs_height - g->border_top - g->border_bottom)};
}

// Pixels per unit of a range shown over extent pixels; 0 when it cannot be used: no pixels, a
// range of zero width (an infinite scale) or one that is not a number.
float axis_scale(gui_dim extent, float lo, float hi) {
    if (extent <= 0) {
        return 0;
    }
    const float s = static_cast<float>(extent) / (hi - lo);
    return std::isfinite(s) && s != 0 ? s : 0;
}

float map_x(const plot_map& m, float vx) {
    return m.left + (vx - m.min_x) * m.sx;
}
float map_y(const plot_map& m, float vy) {
    return m.bottom - (vy - m.min_y) * m.sy;
}

// Truncated toward zero and pinned to +-far_limit; NaN gives 0.
gui_dim to_dim(double v) {
    if (!(v >= -far_limit && v <= far_limit)) {
        return v > 0 ? static_cast<gui_dim>(far_limit) : v < 0 ? static_cast<gui_dim>(-far_limit) : 0;
    }
    return static_cast<gui_dim>(v);
}

// Cuts the segment to the square of +-far_limit (Liang-Barsky); false when nothing of it lies inside.
bool fit_segment(double& x0, double& y0, double& x1, double& y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + far_limit, far_limit - x0, y0 + far_limit, far_limit - y0};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = t > t0 ? t : t0;
        } else {
            t1 = t < t1 ? t : t1;
        }
    }
    if (!(t0 <= t1)) {
        return false;
    }
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

// One line between two pixel positions. A value far off the visible range maps far off the
// screen; such an end is first moved along the segment (in double precision) so that it fits a
// gui_dim and the visible part keeps its slope. Ends that fit are cut to whole pixels as they are,
// without doubles (which a single-precision FPU computes in software). A line lies within the box
// of its two end points, so one whose box misses the clip is not handed on: a graph in band mode
// meets most of its segments outside the band.
void segment(const gui_display* clip, float ax, float ay, float bx, float by, gui_color color) {
    constexpr float limit = static_cast<float>(far_limit);
    gui_dim xa, ya, xb, yb;
    if (std::fabs(ax) <= limit && std::fabs(ay) <= limit && std::fabs(bx) <= limit && std::fabs(by) <= limit) {
        xa = static_cast<gui_dim>(ax), ya = static_cast<gui_dim>(ay);
        xb = static_cast<gui_dim>(bx), yb = static_cast<gui_dim>(by);
    } else {
        double x0 = ax, y0 = ay, x1 = bx, y1 = by;
        if (!fit_segment(x0, y0, x1, y1)) {
            return;
        }
        xa = to_dim(x0), ya = to_dim(y0), xb = to_dim(x1), yb = to_dim(y1);
    }
    if ((xa < clip->x1 && xb < clip->x1) || (xa >= clip->x2 && xb >= clip->x2) || (ya < clip->y1 && yb < clip->y1) ||
        (ya >= clip->y2 && yb >= clip->y2)) {
        return;
    }
    gui_draw_line(clip, xa, ya, xb, yb, color);
}

// The oldest entry; a write position past the buffer counts as 0.
uint32_t oldest(const gui_graph_data* d) {
    return d->ptr < d->length ? d->ptr : 0;
}
uint32_t after(const gui_graph_data* d, uint32_t i) {
    return i + 1 == d->length ? 0 : i + 1;
}

// True when a segment with these end rows lies wholly above or below the clip: both fit (so they
// become pixel rows by truncation, as segment() cuts them, and any point between them as well)
// and both rows are outside on the same side. A band of a few rows misses most segments.
bool rows_miss(const gui_display* clip, float ya, float yb) {
    constexpr float limit = static_cast<float>(far_limit);
    if (!(std::fabs(ya) <= limit && std::fabs(yb) <= limit)) {
        return false;
    }
    const gui_dim a = static_cast<gui_dim>(ya), b = static_cast<gui_dim>(yb);
    return (a < clip->y1 && b < clip->y1) || (a >= clip->y2 && b >= clip->y2);
}

// Entries in age order, the k-th at x = k. Segments wholly left of the clip, or above or below
// it, are skipped, and the walk ends at the first one that reaches past its right edge.
void draw_yt(const gui_graph_data* d, const gui_display* clip, const plot_map& m) {
    const float first = map_x(m, 0), last = map_x(m, static_cast<float>(d->length - 1));
    if (std::fmin(first, last) >= clip->x2 || std::fmax(first, last) < clip->x1) {
        return;
    }
    uint32_t i = oldest(d);
    float xa = first, ya = map_y(m, d->values[i]);
    for (uint32_t k = 1; k < d->length; k++) {
        i = after(d, i);
        const float xb = map_x(m, static_cast<float>(k)), yb = map_y(m, d->values[i]);
        // fmax(xa, xb) >= x1 && fmin(xa, xb) < x2, NaN ends included, without the calls.
        if ((xa >= clip->x1 || xb >= clip->x1) && (xa < clip->x2 || xb < clip->x2) && !rows_miss(clip, ya, yb)) {
            segment(clip, xa, ya, xb, yb, d->color);
        }
        if (m.sx > 0 && xb >= clip->x2) {
            return;
        }
        xa = xb;
        ya = yb;
    }
}

// Entries in age order, each joined to the next.
void draw_xy(const gui_graph_data* d, const gui_display* clip, const plot_map& m) {
    uint32_t i = oldest(d);
    float xa = map_x(m, d->values[2 * i]), ya = map_y(m, d->values[2 * i + 1]);
    for (uint32_t k = 1; k < d->length; k++) {
        i = after(d, i);
        const float xb = map_x(m, d->values[2 * i]), yb = map_y(m, d->values[2 * i + 1]);
        if (!rows_miss(clip, ya, yb)) {
            segment(clip, xa, ya, xb, yb, d->color);
        }
        xa = xb;
        ya = yb;
    }
}

void draw_grid(gui_graph* g, const gui_display* disp, const plot_area& a) {
    const gui_color grid = gui_widget_get_color(g, GUI_GRAPH_COLOR_GRID);
    if (g->grid_rows > 1) {
        const float step = static_cast<float>(a.height) / g->grid_rows;
        for (int i = 1; i < g->grid_rows; i++) {
            gui_draw_hline(disp, a.left, static_cast<gui_dim>(i * step + a.top), a.width, grid);
        }
    }
    if (g->grid_columns > 1) {
        const float step = static_cast<float>(a.width) / g->grid_columns;
        for (int i = 1; i < g->grid_columns; i++) {
            gui_draw_vline(disp, static_cast<gui_dim>(i * step + a.left), a.top, a.height, grid);
        }
    }
}

// The attached objects in order of attachment, clipped to the plot area. A visible range of zero
// width or height has no scale, so nothing is plotted then.
void draw_series(gui_graph* g, const gui_display* disp, const plot_area& a) {
    const plot_map m = {static_cast<float>(a.left),
                        static_cast<float>(a.top + a.height - 1),
                        g->visible_min_x,
                        g->visible_min_y,
                        axis_scale(a.width, g->visible_min_x, g->visible_max_x),
                        axis_scale(a.height, g->visible_min_y, g->visible_max_y)};
    if (m.sx == 0 || m.sy == 0) {
        return;
    }
    gui_display clip = *disp;
    clip.x1 = clip.x1 > a.left ? clip.x1 : a.left;
    clip.y1 = clip.y1 > a.top ? clip.y1 : a.top;
    clip.x2 = clip.x2 < a.left + a.width ? clip.x2 : static_cast<gui_dim>(a.left + a.width);
    clip.y2 = clip.y2 < a.top + a.height ? clip.y2 : static_cast<gui_dim>(a.top + a.height);
    if (clip.x1 >= clip.x2 || clip.y1 >= clip.y2) {
        return;
    }
    for (auto* node : gui_list_items<gui_ptr_list_node>(&g->graph_data)) {
        const auto* d = static_cast<const gui_graph_data*>(node->element);
        if (d->length < 2) {
            continue;
        }
        if (d->type == GUI_GRAPH_TYPE_YT) {
            draw_yt(d, &clip, m);
        } else if (d->type == GUI_GRAPH_TYPE_XY) {
            draw_xy(d, &clip, m);
        }
    }
}

// Grey border strips, plot area, outline, grid, then the series.
void draw(gui_graph* g, const gui_display* disp) {
    const gui_dim x = g->abs_x, y = g->abs_y, w = g->abs_width, h = g->abs_height;
    const plot_area a = plot_of(g);
    const gui_color bg = gui_widget_get_color(g, GUI_GRAPH_COLOR_BG);
    gui_draw_fill_rect(disp, x, y, g->border_left, h, bg);
    gui_draw_fill_rect(disp, a.left, y, a.width, g->border_top, bg);
    gui_draw_fill_rect(disp, a.left, y + h - g->border_bottom, a.width, g->border_bottom, bg);
    gui_draw_fill_rect(disp, x + w - g->border_right, y, g->border_right, h, bg);
    gui_draw_fill_rect(disp, a.left, a.top, a.width, a.height, gui_widget_get_color(g, GUI_GRAPH_COLOR_FG));
    gui_draw_rect(disp, x, y, w, h, gui_widget_get_color(g, GUI_GRAPH_COLOR_BORDER));
    draw_grid(g, disp, a);
    if (g->graph_data.first != nullptr) {
        draw_series(g, disp, a);
    }
}

// One finger: the range moves with it, so the plotted lines follow the finger. An axis without a
// usable scale stays where it is.
void pan(gui_graph* g, const gui_touch_state* t) {
    const plot_area a = plot_of(g);
    const float sx = axis_scale(a.width, g->visible_min_x, g->visible_max_x);
    const float sy = axis_scale(a.height, g->visible_min_y, g->visible_max_y);
    if (sx != 0) {
        const float shift = t->x_diff[0] / sx;
        g->visible_min_x -= shift;
        g->visible_max_x -= shift;
    }
    if (sy != 0) {
        const float shift = t->y_diff[0] / sy;
        g->visible_min_y += shift;
        g->visible_max_y += shift;
    }
}

float clamp_fraction(float f) {
    return f < 0 ? 0 : f > 1 ? 1 : f;
}

// Two fingers: zoom by the change of their distance about the value between them, so that value
// stays under the fingers. y counts from the bottom of the plot area, where the minimum is drawn.
void pinch(gui_graph* g, const gui_touch_state* t) {
    const float zoom = t->distance / t->distance_old;
    const plot_area a = plot_of(g);
    if (!(zoom > 0) || !std::isfinite(zoom) || a.width <= 0 || a.height <= 0) {
        return;
    }
    float mx, my;
    gui_math_center(t->x_rel[0], t->y_rel[0], t->x_rel[1], t->y_rel[1], &mx, &my);
    const float fx = (mx - g->border_left) / a.width;
    const float fy = (g->border_top + a.height - my) / a.height;
    zoom_step(g, zoom, clamp_fraction(fx), clamp_fraction(fy));
}

void touch_move(gui_graph* g, const gui_touch_state* t, gui_cmd_result* result) {
    if (t->ts.count == 2) {
        pinch(g, t);
    } else if (t->ts.count == 1) {
        pan(g, t);
    }
    gui_widget_invalidate(g);
    result->i32 = GUI_TOUCH_STATUS_HANDLED;
}

// Handled, so the recogniser sends no CLICK after it.
void double_click(gui_graph* g) {
    zoom_reset(g);
    gui_widget_invalidate(g);
}

void zoom_reset(gui_graph* g) {
    g->visible_min_x = g->min_x;
    g->visible_max_x = g->max_x;
    g->visible_min_y = g->min_y;
    g->visible_max_y = g->max_y;
}

// Scales one range by 1 / zoom about the point at fraction f of it (0.5 when f is outside 0..1):
// that point keeps its value and its place on the screen.
void zoom_axis(float& lo, float& hi, float zoom, float f) {
    if (!(f >= 0 && f <= 1)) {
        f = 0.5f;
    }
    const float p = lo + (hi - lo) * f;
    lo = p - (p - lo) / zoom;
    hi = p + (hi - p) / zoom;
}

void zoom_step(gui_graph* g, float zoom, float x, float y) {
    zoom_axis(g->visible_min_x, g->visible_max_x, zoom, x);
    zoom_axis(g->visible_min_y, g->visible_max_y, zoom, y);
}

// Drops every link between the graph and its data objects, freeing the nodes on both sides; the
// objects survive.
void unlink_all_data(gui_graph* g) {
    while (g->graph_data.first != nullptr) {
        auto* node = reinterpret_cast<gui_ptr_list_node*>(g->graph_data.first);
        auto* d = static_cast<gui_graph_data*>(node->element);
        gui_ptr_list_remove_element(&d->graphs, static_cast<gui_widget_obj*>(g));
        gui_ptr_list_remove_element(&g->graph_data, d);
    }
}

void redraw_graphs(gui_graph_data* d) {
    for (auto* node : gui_list_items<gui_ptr_list_node>(&d->graphs)) {
        gui_widget_invalidate(static_cast<gui_widget_obj*>(node->element));
    }
}

}  // namespace
