// The window kind: the desktop and child windows with title bar, three buttons, dragging,
// arrow-key moves, minimise, maximise/restore and close.
#include "gui_window.h"

#include "gui_core.h"
#include "gui_draw.h"
#include "gui_state_debug.h"
#include "gui_text.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_window");

namespace {

constexpr gui_color window_colors[] = {0xFFC6C6C6, 0xFF000000, 0xFF5590B7, 0xFF5590B7};

constexpr gui_widget_type window_type = {
    .name = "WINDOW",
    .size = sizeof(gui_widget_obj),
    .flags = GUI_TF_ALLOW_CHILDREN,
    .callback = gui_window_callback,
    .colors = window_colors,
    .color_count = gui_color_count(window_colors),
};

constexpr uint8_t TITLE_HEIGHT = 30;  // top padding of a child window; the title bar's measures derive from it
constexpr uint8_t BORDER = 2;         // the other three paddings
constexpr gui_color BLACK = 0xFF000000;
constexpr gui_color WHITE = 0xFFFFFFFF;
constexpr gui_color BUTTON_FACE = 0xFF808080;
constexpr gui_color CLOSE_FACE = 0xFFD14752;

// One drag for all windows: the window whose title bar took the touch start, cleared by
// TOUCH_END, by any touch start that does not begin a drag and by that window's deletion (a
// window removed while dragged gets no TOUCH_END).
const gui_widget_obj* dragged;

void draw_window(gui_widget_obj* h, const gui_display* disp);
void draw_buttons(gui_widget_obj* h, const gui_display* disp);
void draw_title(gui_widget_obj* h, const gui_display* disp);
uint8_t touch_start(gui_widget_obj* h, const gui_touch_state* t, gui_cmd_result* result);
uint8_t touch_move(gui_widget_obj* h, const gui_touch_state* t, gui_cmd_result* result);
void click(gui_widget_obj* h, const gui_touch_state* t);
void key_press(gui_widget_obj* h, const gui_key_data* key, gui_cmd_result* result);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_window_create(gui_id id, float x, float y, float width, float height,
                                  gui_widget_obj* parent, gui_widget_callback cb, uint16_t flags) {
    gui_widget_obj* h = gui_widget_create(&window_type, id, x, y, width, height, parent, cb, flags);
    if (h != nullptr) {
        h->flags |= GUI_WF_CHILD_WINDOW;
        gui_widget_set_padding_top(h, TITLE_HEIGHT);
        gui_widget_set_padding_right(h, BORDER);
        gui_widget_set_padding_bottom(h, BORDER);
        gui_widget_set_padding_left(h, BORDER);
    }
    return h;
}

// The first window made here is the desktop for good (gui_desktop_get); a later call makes a
// plain full-screen window on it.
gui_widget_obj* gui_desktop_create(gui_id id, gui_widget_callback cb) {
    gui_widget_obj* h = gui_widget_create(&window_type, id, 0, 0, gui_lcd_get_width(), gui_lcd_get_height(),
                                          nullptr, cb, GUI_WIDGET_CREATE_PARENT_DESKTOP);
    if (h != nullptr && gui_core.desktop == nullptr) {
        gui_core.desktop = h;
    }
    return h;
}

// ---- Setters ------------------------------------------------------------------------------------

uint8_t gui_window_activate(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_KIND(h, &window_type);
    gui_core.active_window = h;
    gui_widget_raise_with_ancestors(h);
    gui_widget_focus_clear_all();
    gui_widget_deactivate();
    return 1;
}

uint8_t gui_window_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &window_type);
    return gui_widget_set_color(h, index, color);
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_window_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_KIND(h, &window_type);
    const uint8_t t = h->padding_top;
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            gui_window_activate(h);
            return 1;
        case GUI_CMD_DRAW:
            draw_window(h, param->display);
            return 1;
        case GUI_CMD_TOUCH_START:
            return touch_start(h, param->touch, result);
        case GUI_CMD_TOUCH_MOVE:
            return touch_move(h, param->touch, result);
        case GUI_CMD_TOUCH_END:
            dragged = nullptr;
            return 1;
        case GUI_CMD_DELETE:
            if (dragged == h) dragged = nullptr;
            return 1;
        case GUI_CMD_CLICK:
            click(h, param->touch);
            return 1;
        case GUI_CMD_DOUBLE_CLICK:
            // Only a child window has a title bar; the desktop's top padding is no title bar.
            if ((h->flags & GUI_WF_CHILD_WINDOW) && param->touch->y_rel[0] <= t) {
                gui_widget_toggle_expanded(h);
            }
            return 1;
        case GUI_CMD_KEY_PRESS:
            key_press(h, param->key, result);
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// Background; a child window adds the sunken frame, the title bar, the buttons and the title.
void draw_window(gui_widget_obj* h, const gui_display* disp) {
    const gui_dim x = h->abs_x, y = h->abs_y, w = h->abs_width, hh = h->abs_height;
    const gui_dim t = h->padding_top;
    gui_draw_fill_rect(disp, x, y, w, hh, gui_widget_get_color(h, GUI_WINDOW_COLOR_BG));
    if (!(h->flags & GUI_WF_CHILD_WINDOW)) {
        return;
    }
    gui_draw_rect_3d(disp, x, y, w, hh, GUI_DRAW_3D_PRESSED);
    const uint8_t bar = (h->flags & GUI_WF_FOCUSED) ? GUI_WINDOW_COLOR_TITLE_FOCUS : GUI_WINDOW_COLOR_TITLE_BG;
    gui_draw_fill_rect(disp, x + 3, y + 3, w - 6, t - 4, gui_widget_get_color(h, bar));
    draw_buttons(h, disp);
    draw_title(h, disp);
}

// Buttons k = 3 (minimise), 2 (maximise / restore), 1 (close), u = T - 4 apart from the right.
void draw_buttons(gui_widget_obj* h, const gui_display* disp) {
    const gui_dim x = h->abs_x, y = h->abs_y, w = h->abs_width;
    const gui_dim t = h->padding_top;
    const gui_dim u = t - 4;
    const gui_dim v = x + w - 2;
    for (gui_dim k = 3; k >= 1; k--) {
        const gui_dim b = v - k * u;
        gui_draw_rect_3d(disp, b, y + 4, t - 6, t - 6, GUI_DRAW_3D_RAISED);
        gui_draw_fill_rect(disp, b + 2, y + 6, t - 10, t - 10, k == 1 ? CLOSE_FACE : BUTTON_FACE);
    }

    gui_dim b = v - 3 * u;  // minimise: a bar at the bottom
    gui_draw_fill_rect(disp, b + 4, y + t - 8, (t - 10) / 2, 2, BLACK);

    b = v - 2 * u;
    if (!(h->flags & GUI_WF_EXPANDED)) {  // maximise: one window
        gui_draw_rect(disp, b + 4, y + 9, t - 14, t - 14, BLACK);
        gui_draw_hline(disp, b + 4, y + 10, t - 14, BLACK);
    } else {  // restore: two overlapping windows
        gui_draw_rect(disp, b + 4, y + 13, t - 18, t - 18, BLACK);
        gui_draw_hline(disp, b + 5, y + 14, t - 20, BLACK);
        gui_draw_fill_rect(disp, b + 8, y + 9, t - 19, 2, BLACK);
        gui_draw_vline(disp, b + 8, y + 11, 2, BLACK);
        gui_draw_vline(disp, b + t - 11, y + 9, t - 19, BLACK);
        gui_draw_hline(disp, b + t - 14, y + t - 10, 4, BLACK);
    }

    b = v - u;  // close: a thick white cross
    gui_draw_line(disp, b + 6, y + 10, b + t - 13, y + t - 9, WHITE);
    gui_draw_line(disp, b + 7, y + 10, b + t - 13, y + t - 10, WHITE);
    gui_draw_line(disp, b + 6, y + 11, b + t - 14, y + t - 9, WHITE);
    gui_draw_line(disp, b + 6, y + t - 9, b + t - 13, y + 10, WHITE);
    gui_draw_line(disp, b + 7, y + t - 9, b + t - 13, y + 11, WHITE);
    gui_draw_line(disp, b + 6, y + t - 10, b + t - 14, y + 10, WHITE);
}

// The title, centred in the title bar left of the buttons.
void draw_title(gui_widget_obj* h, const gui_display* disp) {
    if (!gui_widget_has_drawable_text(h)) {
        return;
    }
    const gui_dim x = h->abs_x, y = h->abs_y, w = h->abs_width;
    const gui_dim t = h->padding_top;
    gui_text_params p;
    gui_draw_text_init(&p);
    p.x = x + 5;
    p.y = y + 5;
    p.width = w - 3 * t + 3;
    p.height = t - 7;
    p.align = GUI_ALIGN_H_CENTER | GUI_ALIGN_V_CENTER;
    p.color1_width = w - 3 * t + 3;
    p.color1 = gui_widget_get_color(h, GUI_WINDOW_COLOR_TEXT);
    gui_draw_text(disp, gui_widget_get_font(h), gui_widget_get_text(h), &p);
}

// The desktop and a window body take the touch and the focus; the title bar left of the
// buttons starts a drag; other windows and two-finger touches take it without focus.
uint8_t touch_start(gui_widget_obj* h, const gui_touch_state* t, gui_cmd_result* result) {
    result->i32 = GUI_TOUCH_STATUS_HANDLED;
    dragged = nullptr;
    if (h == gui_desktop_get()) {
        return 1;  // the desktop itself: a parentless child window is dragged like any other
    }
    if (t->ts.count != 1 || !(h->flags & GUI_WF_CHILD_WINDOW)) {
        result->i32 = GUI_TOUCH_STATUS_HANDLED_NO_FOCUS;
        return 1;
    }
    if (t->y_rel[0] >= h->padding_top || t->x_rel[0] >= h->abs_width - h->padding_top) {
        return 1;
    }
    dragged = h;
    return 1;
}

// While dragging, the window follows the finger; an expanded window collapses at the new place.
uint8_t touch_move(gui_widget_obj* h, const gui_touch_state* t, gui_cmd_result* result) {
    if (dragged != h || !(h->flags & GUI_WF_CHILD_WINDOW)) {
        return 0;
    }
    // Pinned, so a window dragged past the 16-bit range stops there instead of wrapping around.
    gui_widget_set_position(h, gui_dim_clamp(gui_widget_get_relative_x(h) + t->x_diff[0]),
                            gui_dim_clamp(gui_widget_get_relative_y(h) + t->y_diff[0]));
    if (gui_widget_is_expanded(h)) {
        gui_widget_set_expanded(h, 0);
    }
    result->i32 = GUI_TOUCH_STATUS_HANDLED;
    return 1;
}

// A click on the title bar's buttons: minimise, maximise / restore, close. The desktop has no
// title bar (its top padding is only padding), so it is never hidden or closed from here.
void click(gui_widget_obj* h, const gui_touch_state* t) {
    const int32_t rx = t->x_rel[0], ry = t->y_rel[0];
    const int32_t w = h->abs_width;
    const int32_t u = h->padding_top - 4;
    if (!(h->flags & GUI_WF_CHILD_WINDOW) || ry > h->padding_top) {
        return;
    }
    if (rx > w - 3 * u && rx < w - 2 * u) {
        gui_widget_hide(h);
    } else if (rx > w - 2 * u && rx < w - u) {
        gui_widget_toggle_expanded(h);
    } else if (rx >= w - u) {
        gui_widget_obj* victim = h;  // the removal clears the handle it is given
        gui_widget_remove(&victim);
    }
}

// Arrow keys move the window by one pixel from its stored position, taken as pixels; a window
// beyond the 16-bit range is first pinned to it and stays at its edge.
// Arrow keys move a child window; the desktop covers the display and stays where it is.
void key_press(gui_widget_obj* h, const gui_key_data* key, gui_cmd_result* result) {
    if (!(h->flags & GUI_WF_CHILD_WINDOW)) return;
    int32_t x = gui_dim_from_float(h->x);
    int32_t y = gui_dim_from_float(h->y);
    switch (static_cast<uint8_t>(key->keys[0])) {
        case GUI_KEY_UP: y--; break;
        case GUI_KEY_DOWN: y++; break;
        case GUI_KEY_LEFT: x--; break;
        case GUI_KEY_RIGHT: x++; break;
        default: return;  // not consumed: the core's own handling (TAB) applies
    }
    gui_widget_set_position(h, gui_dim_clamp(x), gui_dim_clamp(y));
    result->i32 = 0;
}

}  // namespace

// ---- State for tests ----------------------------------------------------------------------------

void gui_window_debug_state(gui_debug_state* out) {
    out->window_drag = dragged;
}
