// Widget operation sequences: every kind created on the desktop or on each other, removed, raised,
// moved and resized in pixels and percent, hidden, made translucent, given texts, fonts, colours
// and kind settings, fed keys and touches (noise included), with passes and time in between, by
// an application whose callbacks misbehave (removing, hiding or re-texting their widget, creating
// others). Handles that went stale stay in use, as a careless application keeps them.
//
// After every pass: no driver access outside its layer, both frame buffers' guard bands intact,
// the tree and the core's widget pointers consistent. At the end of each input the screen must
// equal a full redraw; then everything is removed, and the screen, the heap and every piece of
// state the library keeps must be back where they started (see "The known start" below).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "bounds_checking_driver.h"
#include "fuzz_input.h"
#include "gui.h"
#include "gui_core.h"
#include "gui_fonts.h"
#include "gui_headless.h"
#include "gui_mem_debug.h"
#include "gui_state_debug.h"
#include "harness_sys.h"
#include "widget_invariants.h"

// Built a second time as fuzz_widget_band with GUI_FUZZ_BAND_ROWS set: a 320 x 240 display in band
// mode with two band buffers of that many rows, each band confirmed only after the pass that sent
// it (as a DMA completes later), the screen read back from the panel memory.
#ifndef GUI_FUZZ_BAND_ROWS
#define GUI_FUZZ_BAND_ROWS 0
#endif

namespace {

constexpr bool band_mode = GUI_FUZZ_BAND_ROWS != 0;

using create_fn = gui_widget_obj* (*)(gui_id, float, float, float, float, gui_widget_obj*, gui_widget_callback,
                                      uint16_t);

const create_fn kinds[] = {
    gui_window_create,         gui_button_create,   gui_checkbox_create, gui_container_create, gui_debugbox_create,
    gui_dropdown_create,       gui_edittext_create, gui_graph_create,    gui_image_create,     gui_led_create,
    gui_list_container_create, gui_listbox_create,  gui_listview_create, gui_progbar_create,   gui_radio_create,
    gui_slider_create,         gui_textview_create,
};
constexpr uint32_t KIND_COUNT = sizeof kinds / sizeof *kinds;

// No font, or one of the built-in ones.
const gui_font* pick_font(fuzz_bytes& in) {
    const uint32_t i = in.pick(GUI_FONTS_BUILTIN_COUNT + 1);
    return i == 0 ? nullptr : gui_fonts_builtin[i - 1];
}

// Small pictures at every depth the library draws, and two it must ignore.
const uint8_t pixels16[7 * 5 * 2] = {0x1F, 0xF8, 0xE0, 0x07, 0xFF, 0xFF};
const uint8_t pixels24[7 * 5 * 3] = {0x10, 0x20, 0x30, 0x40};
const uint32_t pixels32[7 * 5] = {0x80FF0000, 0xFF00FF00, 0x000000FF, 0x40404040};
const gui_image images[] = {
    {7, 5, 16, pixels16}, {7, 5, 24, pixels24}, {7, 5, 32, pixels32},
    {7, 5, 8, pixels24},  {7, 5, 32, nullptr},  {0, 5, 32, pixels32},
};

// Each kind's own colour setter (what an application calls), beside the general one.
using color_fn = uint8_t (*)(gui_widget_obj*, uint8_t, gui_color);
const color_fn color_setters[] = {
    gui_button_set_color,   gui_checkbox_set_color, gui_container_set_color,      gui_debugbox_set_color,
    gui_dropdown_set_color, gui_edittext_set_color, gui_graph_set_color,          gui_led_set_color,
    gui_list_container_set_color, gui_listbox_set_color, gui_listview_set_color, gui_progbar_set_color,
    gui_radio_set_color,    gui_slider_set_color,   gui_textview_set_color,       gui_window_set_color,
};

const char* const fixed_texts[] = {
    "",
    "OK",
    "Cancel",
    "A longer caption that wraps over several lines of a small widget",
    "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC 100",
    "\xEF\x80\x81\xEF\x80\x82",
    "line one\nline two\r\nline three",
    "\xC3",
    "\xFF\xFE\x80 stray",
    "   spaces   ",
};

const char control_keys[] = {GUI_KEY_UP,        GUI_KEY_DOWN, GUI_KEY_LEFT, GUI_KEY_RIGHT,
                             GUI_KEY_BACKSPACE, GUI_KEY_TAB,  GUI_KEY_LF,   GUI_KEY_CR};

// What the application callback does besides passing every command to the kind's handler.
enum mischief : uintptr_t {
    FORWARD,          // nothing else
    REMOVE_ON_CLICK,  // removes its widget when clicked
    HIDE_ON_TOUCH,    // hides its widget in TOUCH_START
    TEXT_ON_CHANGE,   // sets a new text on every value or selection change
    CHILD_ON_CLICK,   // creates a button on its widget (or the parent) when clicked
    REMOVE_ON_FOCUS,  // removes its widget as it gains the focus
    MISCHIEF_COUNT,
};

struct tracked {
    gui_widget_obj* h;
    gui_id id;
};

std::vector<tracked> handles;         // every widget the input created, live or not
std::vector<gui_listview_row*> rows;  // rows handed out, some of them deleted since
std::vector<gui_graph_data*> series;  // data series, freed at the end of the input
std::deque<std::string> strings;      // texts the widgets may keep pointers to, for the input
gui_id next_id;
uint32_t heap_at_start;
const gui_font* default_font;  // the library's, restored after each input
guarded_layer* frames[GUI_HEADLESS_LAYERS];  // the frame buffers, or the band buffers
gui_lcd_driver checked;  // the bounds-checking callbacks, to switch optional ones off

// GUI_FUZZ_TRACE=1 prints each operation as it runs, to read what a finding does.
const bool tracing = getenv("GUI_FUZZ_TRACE") != nullptr;
#define TRACE(...) (tracing ? (void)fprintf(stderr, __VA_ARGS__) : (void)0)

const char* name_of(const gui_widget_obj* w) {
    return w == nullptr ? "null" : gui_widget_is_valid(w) ? w->type->name : "a stale handle";
}

gui_id fresh_id() {
    return 0x70000000u + next_id++;
}

uint8_t app_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result);

gui_widget_obj* create(fuzz_bytes& in, gui_widget_obj* parent) {
    const uint32_t kind = in.pick(KIND_COUNT + 3);
    const float x = in.number(), y = in.number(), w = in.number(), h = in.number();
    const uint16_t flags = static_cast<uint16_t>(in.pick(8));
    const uintptr_t behaviour = in.pick(MISCHIEF_COUNT + 1);
    gui_widget_callback cb = behaviour == MISCHIEF_COUNT ? nullptr : app_callback;
    const gui_id id = fresh_id();
    gui_widget_obj* made;
    if (kind < KIND_COUNT)
        made = kinds[kind](id, x, y, w, h, parent, cb, flags);
    else if (kind == KIND_COUNT)
        made = gui_dialog_create(id, x, y, w, h, in.flag() ? gui_window_create : gui_container_create, cb, flags);
    else if (kind == KIND_COUNT + 1)
        made = gui_keyboard_create();
    else
        made = gui_desktop_create(id, cb);
    TRACE("  create kind %u at (%g, %g) %g x %g on %s, flags %u, behaviour %u: %p\n", kind, x, y, w, h,
          name_of(parent), flags, static_cast<unsigned>(behaviour), static_cast<void*>(made));
    // gui_desktop_create hands out the one desktop: it stays out of the handles like the desktop.
    if (made == nullptr || made == gui_core.desktop) return nullptr;
    if (made->id == id) gui_widget_set_user_data(made, reinterpret_cast<void*>(behaviour));
    handles.push_back({made, made->id});
    return made;
}

uint8_t app_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    const uint8_t r = gui_widget_call_type_handler(h, cmd, param, result);
    switch (reinterpret_cast<uintptr_t>(h->user_data)) {
        case REMOVE_ON_CLICK:
            if (cmd == GUI_CMD_CLICK) {
                gui_widget_obj* self = h;
                gui_widget_remove(&self);
            }
            break;
        case HIDE_ON_TOUCH:
            if (cmd == GUI_CMD_TOUCH_START) gui_widget_hide(h);
            break;
        case TEXT_ON_CHANGE:
            if (cmd == GUI_CMD_VALUE_CHANGED || cmd == GUI_CMD_SELECTION_CHANGED)
                gui_widget_set_text(h, fixed_texts[(h->id + cmd) % (sizeof fixed_texts / sizeof *fixed_texts)]);
            break;
        case CHILD_ON_CLICK:
            if (cmd == GUI_CMD_CLICK) {
                gui_widget_obj* child = gui_button_create(fresh_id(), 2, 2, 20, 10, h, nullptr, 0);
                if (child != nullptr) handles.push_back({child, child->id});
            }
            break;
        case REMOVE_ON_FOCUS:
            if (cmd == GUI_CMD_FOCUS_IN) {
                gui_widget_obj* self = h;
                gui_widget_remove(&self);
            }
            break;
        default:
            break;
    }
    return r;
}

// A handle as a careless application holds them: mostly widgets it made (some of them deleted
// since), sometimes null, a pointer into a record or a heap block that is no widget. The desktop
// only as a parent: changed, it would carry one input's state into the next.
gui_widget_obj* pick_handle(fuzz_bytes& in) {
    const uint32_t k = in.u8();
    if (k < 224 && !handles.empty()) return handles[k % handles.size()].h;
    switch (k % 4) {
        case 1:
            if (!handles.empty())
                return reinterpret_cast<gui_widget_obj*>(reinterpret_cast<char*>(handles.back().h) + 8);
            return nullptr;
        case 2:
            for (const tracked& t : handles)
                if (gui_widget_is_valid(t.h) && t.h->text != nullptr && (t.h->flags & GUI_WF_DYNAMIC_TEXT))
                    return reinterpret_cast<gui_widget_obj*>(t.h->text);
            return nullptr;
        default:
            return nullptr;
    }
}

gui_widget_obj* pick_parent(fuzz_bytes& in) {
    return in.pick(3) == 0 ? pick_handle(in) : gui_core.desktop;
}

// A live widget the input made, or null.
gui_widget_obj* pick_live(fuzz_bytes& in) {
    if (handles.empty()) return nullptr;
    const tracked& t = handles[in.u8() % handles.size()];
    return gui_widget_is_valid(t.h) && t.h->id == t.id ? t.h : nullptr;
}

const char* pick_text(fuzz_bytes& in) {
    const uint32_t k = in.pick(16);
    if (k < sizeof fixed_texts / sizeof *fixed_texts) return fixed_texts[k];
    if (k == 15) return nullptr;
    char buf[65];
    in.text(buf, 64);
    strings.emplace_back(buf);
    return strings.back().c_str();
}

gui_dim coord(fuzz_bytes& in) {
    return fuzz_coord(in, [&] { return in.u16() % 820 - 10; });
}

// ---- Input ------------------------------------------------------------------------------------

int16_t touch_x, touch_y;

void touch(fuzz_bytes& in) {
    gui_touch_data t{};
    const uint32_t how = in.pick(6);
    if (how < 3) {  // at a widget, near its middle
        if (gui_widget_obj* w = pick_live(in)) {
            touch_x = static_cast<int16_t>(w->abs_x + w->abs_width / 2 + static_cast<int8_t>(in.u8()) / 8);
            touch_y = static_cast<int16_t>(w->abs_y + w->abs_height / 2 + static_cast<int8_t>(in.u8()) / 8);
        }
        t.count = 1;
    } else if (how == 3) {  // a drag step
        touch_x = static_cast<int16_t>(touch_x + static_cast<int8_t>(in.u8()));
        touch_y = static_cast<int16_t>(touch_y + static_cast<int8_t>(in.u8()));
        t.count = 1;
    } else if (how == 4) {  // noise: anything the controller might report
        touch_x = in.i16(), touch_y = in.i16();
        t.count = in.u8();
        t.x[1] = in.i16(), t.y[1] = in.i16();
    }  // else a release
    t.x[0] = touch_x, t.y[0] = touch_y;
    t.status = t.count != 0;
    if (how == 4 && in.flag()) t.status = in.u32();
    TRACE("  touch %u at (%d, %d), count %u, status %u\n", how, t.x[0], t.y[0], t.count, t.status);
    gui_input_touch_add(&t);
}

void key(fuzz_bytes& in) {
    gui_key_data k{};
    switch (in.pick(4)) {
        case 0:
            k.keys[0] = control_keys[in.pick(sizeof control_keys)];
            break;
        case 1:
            k.keys[0] = static_cast<char>(0x20 + in.pick(95));
            break;
        case 2: {
            const char* t = fixed_texts[4];  // a few multi-byte characters
            const uint32_t at = in.pick(3);
            memcpy(k.keys, t + (at == 0 ? 0 : at == 1 ? 5 : 6), 3);
            break;
        }
        default:
            for (char& c : k.keys) c = static_cast<char>(in.u8());  // not even terminated
            break;
    }
    TRACE("  key %02x %02x %02x\n", static_cast<uint8_t>(k.keys[0]), static_cast<uint8_t>(k.keys[1]),
          static_cast<uint8_t>(k.keys[2]));
    gui_input_key_add(&k);
}

void process();

// ---- Checks -----------------------------------------------------------------------------------

void check_frames(const char* when) {
    FUZZ_CHECK(bounds_checking_violations() == 0, "driver access outside a layer %s", when);
    for (guarded_layer* f : frames)
        if (f != nullptr) FUZZ_CHECK(f->guard_damage().empty(), "%s %s", f->guard_damage().c_str(), when);
    const std::string problem = widget_tree_problem();
    FUZZ_CHECK(problem.empty(), "%s %s", problem.c_str(), when);
}

// Double buffering's invariant: after a pass the two frame buffers differ only inside the area
// that pass drew, which the next pass copies over before it draws.
void check_buffers_agree() {
    const gui_lcd& lcd = gui_core.lcd;
    if (lcd.layer_count < 2 || (lcd.flags & GUI_LCD_FLAG_FLIP_PENDING)) return;
    const gui_layer* shown = lcd.active_layer;
    const auto* a = static_cast<const uint32_t*>(shown->data);
    const auto* b = static_cast<const uint32_t*>(lcd.drawing_layer->data);
    const int32_t w = shown->width;
    const int32_t x1 = std::clamp<int32_t>(shown->x1, 0, w), x2 = std::clamp<int32_t>(shown->x2, x1, w);
    for (int32_t y = 0; y < shown->height; y++) {
        const size_t row = static_cast<size_t>(y) * w;
        const bool in_area = y >= shown->y1 && y < shown->y2;
        // Row by row with memcmp (whole rows outside the area, the parts left and right of it inside).
        const bool same =
            in_area ? memcmp(a + row, b + row, x1 * 4u) == 0 && memcmp(a + row + x2, b + row + x2, (w - x2) * 4u) == 0
                    : memcmp(a + row, b + row, w * 4u) == 0;
        if (same) continue;
        for (int32_t x = 0; x < w; x++) {
            const bool skip = in_area && x >= x1 && x < x2;
            FUZZ_CHECK(skip || a[row + x] == b[row + x],
                       "frame buffers differ at (%d, %d) outside the area drawn, (%d, %d) - (%d, %d)", x, y, shown->x1,
                       shown->y1, shown->x2, shown->y2);
        }
    }
}

// The tree as a pass leaves it, for the trace: each widget's kind, rectangle, visible part and flags.
void trace_tree(const gui_list_root* children, int depth) {
    for (auto* w : gui_list_items<gui_widget_obj>(children)) {
        TRACE("    %*s%s %p at (%d, %d) %d x %d, visible (%d, %d) - (%d, %d), flags %08x, scroll %d, %d\n", depth * 2, "",
              name_of(w), static_cast<void*>(w), w->abs_x, w->abs_y, w->abs_width, w->abs_height, w->visible_x1,
              w->visible_y1, w->visible_x2, w->visible_y2, static_cast<unsigned>(w->flags), w->scroll_x, w->scroll_y);
        trace_tree(&w->children, depth + 1);
    }
}

void pass(fuzz_bytes& in) {
    const uint32_t ms = in.pick(4) == 0 ? in.u16() % 2000 : in.pick(40);
    TRACE("  pass after %u ms\n", ms);
    harness_clock_advance(ms);
    process();
    if (tracing) trace_tree(&gui_core.root, 0);
    check_frames("after a pass");
}

// ---- Operations -------------------------------------------------------------------------------

void widget_op(fuzz_bytes& in) {
    gui_widget_obj* h = pick_handle(in);
    const uint32_t op = in.pick(40);
    TRACE("  widget op %u on %s %p\n", op, name_of(h), static_cast<void*>(h));
    switch (op) {
        case 0: {
            gui_widget_obj* v = h;
            gui_widget_remove(&v);
            break;
        }
        case 1:
            gui_widget_remove_children(h);
            break;
        case 2:
            gui_widget_bring_to_front(h, in.u8());
            break;
        case 3:
            // A new z-index repaints nothing by itself; the application repaints the siblings.
            if (gui_widget_set_zindex(h, static_cast<int32_t>(in.u32())) && gui_widget_is_valid(h)) {
                if (h->parent != nullptr) {
                    gui_widget_invalidate(h->parent);
                } else {
                    for (auto* r : gui_list_items<gui_widget_obj>(&gui_core.root)) gui_widget_invalidate(r);
                }
            }
            break;
        case 4:
            gui_widget_set_position(h, coord(in), coord(in));
            break;
        case 5:
            gui_widget_set_position_percent(h, in.number(), in.number());
            break;
        case 6:
            gui_widget_set_position_value(h, in.number(), in.number());
            break;
        case 7:
            gui_widget_set_x_percent(h, in.number());
            break;
        case 8:
            gui_widget_set_y(h, coord(in));
            break;
        case 9:
            gui_widget_set_size(h, coord(in), coord(in));
            break;
        case 10:
            gui_widget_set_size_percent(h, in.number(), in.number());
            break;
        case 11:
            gui_widget_set_width_percent(h, in.number());
            break;
        case 12:
            gui_widget_set_height(h, coord(in));
            break;
        case 13:
            gui_widget_set_size_value(h, in.number(), in.number());
            break;
        case 14:
            gui_widget_hide(h);
            break;
        case 15:
            gui_widget_show(h);
            break;
        case 16:
            gui_widget_hide_children(h);
            break;
        case 17:
            gui_widget_set_alpha(h, in.pick(3) == 0 ? 0 : in.u8());
            break;
        case 18:
            gui_widget_set_text(h, pick_text(in));
            break;
        case 19:
            gui_widget_alloc_text_buffer(h, in.pick(4) == 0 ? in.u16() : in.u8());
            break;
        case 20:
            gui_widget_free_text_buffer(h);
            break;
        case 21: {
            char k[9] = {};
            in.text(k, in.pick(9));
            gui_widget_text_key_input(h, k);
            break;
        }
        case 22: {
            const uint32_t len = in.u8();
            std::vector<char> dst(len + 1u);
            gui_widget_copy_text(h, dst.data(), len);
            break;
        }
        case 23:
            gui_widget_set_font(h, pick_font(in));
            break;
        case 24:
            // A new colour or padding repaints nothing by itself either; the application repaints.
            if (gui_widget_set_color(h, in.u8() % 12, 0xFF000000u | in.u32())) gui_widget_invalidate(h);
            break;
        case 25:
            gui_widget_set_focus(h);
            break;
        case 26:
            if (gui_widget_set_padding(h, in.u8())) gui_widget_invalidate(h);
            break;
        case 27:
            if (gui_widget_set_padding_left_right(h, in.u8())) gui_widget_invalidate(h);
            break;
        case 28:
            gui_widget_set_expanded(h, in.u8());
            break;
        case 29:
            gui_widget_toggle_expanded(h);
            break;
        case 30:
            gui_widget_set_scroll_x(h, coord(in));
            break;
        case 31:
            gui_widget_inc_scroll_y(h, coord(in));
            break;
        case 32:
            gui_widget_set_see_through(h, in.u8());
            break;
        case 33:
            gui_widget_invalidate(h);
            break;
        case 34: {
            // Lifted without a repaint, a suppression loses the invalidations it ignored (children
            // removed meanwhile, a new text), by design; the application repaints the widget then.
            const uint8_t suppress = in.u8(), now = in.u8();
            gui_widget_suppress_invalidate(h, suppress, now);
            if (!suppress && !now && gui_widget_is_valid(h)) gui_widget_invalidate(h);
            break;
        }
        case 35:
            gui_widget_step_selection(h, static_cast<int16_t>(in.i16() % 5));
            break;
        case 36: {
            // The keyboard's behaviour is its callback (hardware keys, the desktop given back when it
            // goes): replaced, it leaves a plain container, so the keyboard's callback stays.
            const gui_widget_callback cb = in.flag() ? app_callback : nullptr;
            if (!gui_widget_is_valid(h) || h->id != GUI_KEYBOARD_ID) gui_widget_set_callback(h, cb);
            break;
        }
        case 37: {
            alignas(8) uint8_t data[8];
            for (uint8_t& b : data) b = in.u8();
            gui_widget_set_param(h, static_cast<uint16_t>(in.pick(8)), in.flag() ? data : nullptr, in.u8(), in.u8());
            break;
        }
        case 38:
            gui_widget_find_child_by_id(in.flag() ? in.u32() : (handles.empty() ? 0 : handles.back().id), h, in.u8());
            break;
        default: {
            // Getters: they must answer for any handle without changing anything.
            uint8_t pct;
            (void)gui_widget_get_text(h), (void)gui_widget_get_width(h), (void)gui_widget_get_inner_height(h);
            (void)gui_widget_get_relative_x(h), (void)gui_widget_get_x_value(h, &pct), (void)gui_widget_is_hidden(h);
            (void)gui_widget_get_width_percent(h), (void)gui_widget_get_color(h, in.u8());
            (void)gui_widget_has_drawable_text(h), (void)gui_widget_is_child_of(h, pick_handle(in));
            break;
        }
    }
}

void kind_op(fuzz_bytes& in) {
    gui_widget_obj* h = pick_handle(in);
    const int16_t n = static_cast<int16_t>(in.pick(3) == 0 ? in.i16() : in.pick(12) - 2);
    const int32_t v = in.pick(3) == 0 ? static_cast<int32_t>(in.u32()) : static_cast<int32_t>(in.pick(200)) - 50;
    const uint32_t op = in.pick(48);
    TRACE("  kind op %u on %s %p, n %d, v %d\n", op, name_of(h), static_cast<void*>(h), n, v);
    switch (op) {
        case 0:
            gui_button_set_border_radius(h, coord(in));
            break;
        case 1:
            gui_button_set_3d(h, in.u8());
            break;
        case 2:
            gui_checkbox_set_checked(h, in.u8());
            break;
        case 3:
            gui_checkbox_set_disabled(h, in.u8());
            break;
        case 4:
            gui_debugbox_add_string(h, pick_text(in));
            break;
        case 5:
            gui_debugbox_set_max_items(h, n);
            break;
        case 6:
            gui_debugbox_scroll(h, n);
            break;
        case 7:
            gui_debugbox_set_slider_auto(h, in.u8()), gui_debugbox_set_slider_visibility(h, in.u8());
            break;
        case 8:
            gui_dropdown_add_string(h, pick_text(in));
            break;
        case 9:
            gui_dropdown_set_string(h, static_cast<uint16_t>(n), pick_text(in));
            break;
        case 10:
            gui_dropdown_delete_string(h, static_cast<uint16_t>(n));
            break;
        case 11:
            gui_dropdown_delete_first_string(h), gui_dropdown_delete_last_string(h);
            break;
        case 12:
            gui_dropdown_set_opendir(h, in.pick(3));
            break;
        case 13:
            gui_dropdown_set_selection(h, n), gui_dropdown_scroll(h, n);
            break;
        case 14:
            gui_dropdown_set_slider_auto(h, in.u8()), gui_dropdown_set_slider_visibility(h, in.u8());
            break;
        case 15:
            gui_edittext_set_multiline(h, in.u8());
            break;
        case 16:
            gui_edittext_set_valign(h, in.u32() % 16), gui_edittext_set_halign(h, in.u32() % 4);
            break;
        case 17:
            gui_graph_set_axes(h, in.number(), in.number(), in.number(), in.number());
            break;
        case 18:
            gui_graph_zoom(h, in.number(), in.number(), in.number());
            break;
        case 19:
            gui_graph_zoom_reset(h), gui_graph_set_min_x(h, in.number());
            break;
        case 20: {
            const uint32_t length = in.pick(4) == 0 ? in.u16() % 2000 : in.pick(40);
            if (gui_graph_data* d = gui_graph_data_create(in.u8(), in.pick(3), length)) series.push_back(d);
            break;
        }
        case 21:
            if (!series.empty()) {
                gui_graph_data* d = series[in.u8() % series.size()];
                for (int i = in.pick(40); i > 0; i--) gui_graph_data_add_value(d, in.i16(), in.i16());
                gui_graph_data_set_color(d, 0xFF000000u | in.u32());
            }
            break;
        case 22:
            if (!series.empty()) gui_graph_attach_data(h, series[in.u8() % series.size()]);
            break;
        case 23:
            if (!series.empty()) gui_graph_detach_data(h, series[in.u8() % series.size()]);
            break;
        case 24:
            if (!series.empty()) {
                const size_t i = in.u8() % series.size();
                gui_graph_data_free(&series[i]);
                series.erase(series.begin() + static_cast<long>(i));
            }
            break;
        case 25:
            gui_image_set_source(h, in.pick(5) == 0 ? nullptr : &images[in.pick(6)]);
            break;
        case 26:
            gui_led_set(h, in.u8()), gui_led_toggle(h);
            break;
        case 27:
            gui_led_set_type(h, in.pick(3));
            break;
        case 28:
            gui_list_container_set_mode(h, in.pick(4));
            break;
        case 29:
            gui_listbox_add_string(h, pick_text(in));
            break;
        case 30:
            gui_listbox_set_string(h, static_cast<uint16_t>(n), pick_text(in));
            break;
        case 31:
            gui_listbox_delete_string(h, static_cast<uint16_t>(n)), gui_listbox_delete_first_string(h);
            break;
        case 32:
            gui_listbox_set_selection(h, n), gui_listbox_scroll(h, n);
            break;
        case 33:
            gui_listview_add_column(h, pick_text(in), n);
            break;
        case 34:
            gui_listview_set_column_width(h, static_cast<uint16_t>(in.pick(6)), n);
            break;
        case 35:
            if (gui_listview_row* r = gui_listview_add_row(h)) rows.push_back(r);
            break;
        case 36:
            if (!rows.empty()) gui_listview_set_item_string(h, rows[in.u8() % rows.size()], in.pick(6), pick_text(in));
            break;
        case 37:
            if (!rows.empty())
                gui_listview_remove_row(h, rows[in.u8() % rows.size()]);
            else
                gui_listview_remove_rows(h);
            break;
        case 38: {
            const uint32_t len = in.u8();
            std::vector<char> dst(len + 1u);
            gui_listview_get_item_string(h, static_cast<uint16_t>(in.pick(8)), in.pick(6), dst.data(), len);
            gui_listview_set_selection(h, n), gui_listview_scroll(h, n);
            break;
        }
        case 39:
            gui_progbar_set_value(h, v), gui_progbar_set_animation(h, in.u8());
            break;
        case 40:
            gui_progbar_set_min(h, v), gui_progbar_set_max(h, in.flag() ? v : static_cast<int32_t>(in.u32()));
            break;
        case 41:
            gui_progbar_set_percent_mode(h, in.u8());
            break;
        case 42:
            gui_radio_set_group(h, in.pick(4)), gui_radio_set_value(h, in.pick(6));
            break;
        case 43:
            gui_radio_set_selected(h), gui_radio_set_disabled(h, in.pick(4) == 0);
            break;
        case 44:
            gui_slider_set_mode(h, in.pick(5)), gui_slider_set_value(h, v);
            break;
        case 45:
            gui_slider_set_min(h, v), gui_slider_set_max(h, in.flag() ? v : static_cast<int32_t>(in.u32()));
            break;
        case 46:
            gui_textview_set_valign(h, in.u32() % 16), gui_textview_set_halign(h, in.u32() % 4);
            break;
        default:
            switch (in.pick(11)) {
                case 5:
                    // A new colour repaints nothing by itself; the application repaints.
                    if (color_setters[in.pick(sizeof color_setters / sizeof *color_setters)](h, in.u8() % 12,
                                                                                          0xFF000000u | in.u32()))
                        gui_widget_invalidate(h);
                    break;
                case 6:
                    gui_graph_set_max_x(h, in.number()), gui_graph_set_min_y(h, in.number());
                    gui_graph_set_max_y(h, in.number()), (void)gui_graph_find_data(h, in.u8());
                    break;
                case 7:
                    gui_listbox_delete_last_string(h);
                    gui_listbox_set_slider_auto(h, in.u8()), gui_listbox_set_slider_visibility(h, in.u8());
                    gui_listview_set_slider_auto(h, in.u8()), gui_listview_set_slider_visibility(h, in.u8());
                    break;
                case 8: {
                    // Lists with many items: scroll ranges, sliders and selections far from the top.
                    const uint32_t count = in.pick(4) == 0 ? 200 + in.pick(300) : in.pick(60);
                    const uint32_t how = in.pick(5);
                    const char* text = pick_text(in);
                    for (uint32_t i = 0; i < count; i++) {
                        if (how == 0) gui_listbox_add_string(h, text);
                        else if (how == 1) gui_dropdown_add_string(h, text);
                        else if (how == 2) gui_debugbox_add_string(h, text);
                        else if (gui_listview_row* r = gui_listview_add_row(h)) {
                            rows.push_back(r);
                            gui_listview_set_item_string(h, r, i % 3, text);
                        }
                    }
                    break;
                }
                case 9: {
                    // The keyboard shown over a field, as an application opens it on a tap.
                    gui_widget_obj* field = gui_edittext_create(fresh_id(), in.number(), in.number(), in.number(),
                                                                in.number(), pick_parent(in), app_callback, 0);
                    if (field != nullptr) handles.push_back({field, field->id});
                    if (gui_widget_obj* k = gui_keyboard_create()) {
                        handles.push_back({k, k->id});
                        gui_keyboard_show(field);
                    }
                    break;
                }
                case 10: {
                    // A dialog over whatever is open, with children of its own.
                    gui_widget_obj* d = gui_dialog_create(fresh_id(), in.number(), in.number(), in.number(),
                                                          in.number(), in.flag() ? gui_window_create : gui_container_create,
                                                          app_callback, 0);
                    if (d != nullptr) {
                        handles.push_back({d, d->id});
                        for (int i = in.pick(4); i > 0; i--) create(in, d);
                    }
                    break;
                }
                case 0:
                    gui_keyboard_show(in.flag() ? h : nullptr);
                    break;
                case 1:
                    gui_keyboard_hide();
                    break;
                case 2:
                    gui_dialog_dismiss(h, static_cast<int32_t>(in.u32()));
                    break;
                case 3:
                    gui_window_activate(h);
                    break;
                default:
                    gui_widget_set_default_font(pick_font(in));
                    break;
            }
            break;
    }
}

// ---- Start and end of an input ------------------------------------------------------------------

bool anything_pending() {
    if (gui_core.flags & (GUI_CORE_FLAG_REDRAW | GUI_CORE_FLAG_REMOVE)) return true;
    gui_debug_state st;
    gui_debug_state_read(&st);
    return st.band_frame != 0;  // band mode: a frame still being drawn or sent
}

// One pass as the settling loops run it: in band mode the driver confirms what it was sent.
void process() {
    gui_process();
    while (band_mode && gui_headless_confirm()) {
    }
}

// What the display shows: the shown frame buffer, or in band mode the panel memory.
void read_screen(std::vector<uint32_t>& out) {
    const gui_lcd& lcd = gui_core.lcd;
    const size_t n = static_cast<size_t>(lcd.width) * lcd.height;
    if (!band_mode) {
        const auto* px = static_cast<const uint32_t*>(lcd.active_layer->data);
        out.assign(px, px + n);
        return;
    }
    out.resize(n);
    for (gui_dim y = 0; y < lcd.height; y++)
        for (gui_dim x = 0; x < lcd.width; x++) out[static_cast<size_t>(y) * lcd.width + x] = gui_headless_panel_pixel(x, y);
}

bool any_suppressed(const gui_list_root* list) {
    for (auto* w : gui_list_items<gui_widget_obj>(list))
        if ((w->flags & GUI_WF_NO_INVALIDATE) || any_suppressed(&w->children)) return true;
    return false;
}

// The screen the passes built step by step, settled without time passing, against a full
// redraw of every root widget: a region an invalidation missed, or a catch-up copy skipped
// wrongly, differs. Not while a widget's invalidation is suppressed: the application then asked
// for its changes not to be shown yet.
void settle() {
    // In band mode a frame spans passes: a band or two each, until the driver confirms.
    const int most = 40 + (band_mode ? 4 * gui_core.lcd.height : 0);
    for (int i = 0; i < most && anything_pending(); i++) process();
    process();
    FUZZ_CHECK(!anything_pending(), "the passes do not settle");
    if (!band_mode) check_buffers_agree();
}

void check_redraw_is_complete() {
    settle();
    if (any_suppressed(&gui_core.root)) return;
    static std::vector<uint32_t> built, redrawn;  // kept between inputs: fresh blocks each time cost page faults
    read_screen(built);
    for (auto* w : gui_list_items<gui_widget_obj>(&gui_core.root)) gui_widget_invalidate(w);
    settle();
    read_screen(redrawn);
    if (built == redrawn) return;
    const gui_dim width = gui_core.lcd.width;
    for (size_t i = 0; i < built.size(); i++) {
        FUZZ_CHECK(built[i] == redrawn[i], "stale pixel at (%d, %d): %08x on the screen, %08x after a full redraw",
                   static_cast<int>(i % width), static_cast<int>(i / width), built[i], redrawn[i]);
    }
    check_frames("after a full redraw");
}

// Removes every widget but the desktop, lets the passes delete them and frees what the
// application kept, so that the next input starts from the same heap.
void remove_everything() {
    gui_touch_data up{};
    gui_input_touch_add(&up);
    gui_keyboard_hide();
    for (int round = 0; round < 4; round++) {
        gui_widget_remove_children(gui_core.desktop);
        for (auto* w : gui_list_items<gui_widget_obj>(&gui_core.root)) {
            if (w == gui_core.desktop) continue;
            gui_widget_obj* v = w;
            gui_widget_remove(&v);
        }
        for (int i = 0; i < 20 && (i == 0 || anything_pending()); i++) {
            harness_clock_advance(50);
            process();
        }
        check_frames("while removing everything");
    }
    // A dialog removed without a dismissal keeps its entry until the next dialog call; this one
    // finds no dialog of the desktop's and drops such entries.
    gui_dialog_dismiss(gui_core.desktop, GUI_DIALOG_STATUS_NONE);
    for (gui_graph_data*& d : series) gui_graph_data_free(&d);
    series.clear();
    rows.clear();
    handles.clear();
    strings.clear();
    // The library starts without a default font, which gui_widget_set_default_font cannot set
    // again (it refuses null): the record is put back directly.
    gui_core.default_font = default_font;
    gui_window_activate(gui_core.desktop);  // a removed root window leaves no active window
    gui_widget_set_focus(gui_core.desktop);
    // The finger has been up long enough for the recogniser to give up a press or a click; a
    // sequence that waits for its second press without a time limit (after a drag) ends as a press
    // on another widget would end it. The next idle step starts a new one.
    harness_clock_advance(GUI_CLICK_LONG_MS + GUI_CLICK_DOUBLE_MS);
    process();
    gui_core.click_state = GUI_CLICK_IDLE;
    process();
    while (gui_list_entry* e = gui_core.glyph_cache.first) {  // alpha maps are kept for good; forget them
        gui_list_remove(&gui_core.glyph_cache, e);
        gui_mem_free(e);
    }
}

void check_heap_is_back() {
    if (gui_mem_get_free() == heap_at_start) return;
    fprintf(stderr, "heap: %u bytes free after removing everything, %u at the start\n", gui_mem_get_free(),
            heap_at_start);
    for (auto* w : gui_list_items<gui_widget_obj>(&gui_core.root))
        fprintf(stderr, "  root widget %s %u, %s\n", w->type->name, w->id,
                w == gui_core.desktop ? "the desktop" : "still there");
    for (auto* w : gui_list_items<gui_widget_obj>(&gui_core.desktop->children))
        fprintf(stderr, "  desktop child %s %u still there\n", w->type->name, w->id);
    // The blocks still held: gaps of the free list that were free at the start.
    uintptr_t last_end = 0;
    gui_mem_debug_walk_free(
        [](const void* b, uint32_t size, void* ctx) {
            uintptr_t& end = *static_cast<uintptr_t*>(ctx);
            const uintptr_t at = reinterpret_cast<uintptr_t>(b);
            if (end != 0 && at > end && at - end < 4096) {
                fprintf(stderr, "  held: %zu bytes at %p:", static_cast<size_t>(at - end),
                        reinterpret_cast<void*>(end));
                for (uintptr_t p = end; p < at && p < end + 96; p += 8)
                    fprintf(stderr, " %016llx", static_cast<unsigned long long>(*reinterpret_cast<const uint64_t*>(p)));
                fprintf(stderr, "\n");
            }
            end = at + size;
        },
        &last_end);
    FUZZ_CHECK(false, "the heap did not return to its start");
}


// ---- The known start --------------------------------------------------------------------------
// Each input starts from the state a fresh process has after LLVMFuzzerInitialize, so a finding
// fails alone as it failed inside a long run. What the library keeps is recorded once at the
// start; after each input the target brings it back (scratch records and the clock are restored,
// everything else must have returned by itself) and the next input checks that it has.

struct start_state {
    gui_core_obj core;                  // the whole record, for the fields compared below
    gui_layer layers[GUI_HEADLESS_LAYERS];
    gui_debug_state modules;
    gui_headless_settings headless;
    gui_widget_obj desktop;             // the desktop's record
    std::vector<std::pair<uintptr_t, uint32_t>> free_blocks;  // the heap's free list
    std::vector<uint32_t> pixels[GUI_HEADLESS_LAYERS];  // each frame (or band) buffer's content
    std::vector<uint32_t> screen;                        // what the display showed: the desktop
};
start_state start;

std::vector<std::pair<uintptr_t, uint32_t>> free_list() {
    std::vector<std::pair<uintptr_t, uint32_t>> blocks;
    gui_mem_debug_walk_free(
        [](const void* b, uint32_t size, void* ctx) {
            static_cast<std::vector<std::pair<uintptr_t, uint32_t>>*>(ctx)->emplace_back(
                reinterpret_cast<uintptr_t>(b), size);
        },
        &blocks);
    return blocks;
}

const uint32_t* layer_pixels(uint32_t i) {
    return static_cast<const uint32_t*>(gui_core.lcd.layers[i].data);
}
size_t layer_size(uint32_t i) {
    return static_cast<size_t>(gui_core.lcd.layers[i].width) * gui_core.lcd.layers[i].height;
}

void record_start() {
    gui_headless_reset_counters();
    memcpy(&start.core, &gui_core, sizeof gui_core);
    for (uint32_t i = 0; i < gui_core.lcd.layer_count; i++) {
        start.layers[i] = gui_core.lcd.layers[i];
        start.pixels[i].assign(layer_pixels(i), layer_pixels(i) + layer_size(i));
    }
    read_screen(start.screen);
    FUZZ_CHECK(band_mode || start.pixels[0] == start.pixels[1], "the frame buffers differ at the start");
    gui_debug_state_read(&start.modules);
    memcpy(&start.headless, &gui_headless, sizeof gui_headless);
    memcpy(&start.desktop, gui_core.desktop, sizeof start.desktop);  // padding included, for memcmp
    start.free_blocks = free_list();
}

// What carries nothing from one input to the next by design goes back to its start: the clock
// and the timers' reference to it, the scratch blocks of the pass, the last touch sample once the
// finger is up, the counters of the headless driver, and the driver's optional callbacks (each
// input chooses its own).
void restore_scratch() {
    harness_clock_set(0);
    gui_core.timer_last_time = start.core.timer_last_time;
    gui_core.cmd_param = start.core.cmd_param;
    gui_core.cmd_result = start.core.cmd_result;
    gui_core.display = start.core.display;
    if (gui_core.touch_old.status == 0 && gui_core.touch.ts.status == 0) {
        gui_core.touch_old = start.core.touch_old;
        gui_core.touch = start.core.touch;
    }
    // Which widget the last sequence was on matters only to a sequence in progress; once the
    // recogniser waits for a first press again, it is history.
    gui_debug_state modules;
    gui_debug_state_read(&modules);
    if (gui_core.click_state == GUI_CLICK_WAIT_PRESS && modules.click_count == 0) gui_core.active_old = nullptr;
    // An invalidation that found nothing visible can leave the desktop marked with an empty dirty
    // area: the mark draws nothing until a later invalidation reaches the desktop's area anyway,
    // but it would make that pass draw the desktop where a fresh process would not.
    if (!(gui_core.flags & GUI_CORE_FLAG_REDRAW) && gui_core.dirty_x2 <= gui_core.dirty_x1)
        gui_core.desktop->flags &= ~GUI_WF_REDRAW;
    if (gui_core.dirty_rects.count == 0) gui_core.dirty_rects = start.core.dirty_rects;  // what the list held once
    gui_core.lcd.driver = start.core.lcd.driver;
    gui_headless_reset_counters();
    touch_x = touch_y = 0;
}

// The screen and both frame buffers as at the start. The input has just shown that the screen
// equals a full redraw and that the buffers agree outside the last pass's area; with every widget
// gone the shown picture must be the start's desktop again. What the last passes left in the other
// buffer, and which of the two shows, are put back.
void restore_frames() {
    FUZZ_CHECK(!(gui_core.lcd.flags & GUI_LCD_FLAG_FLIP_PENDING), "a flip is pending at the end of an input");
    // With only the desktop left, as at the start, this is the full-redraw comparison.
    static std::vector<uint32_t> now;
    read_screen(now);
    if (now != start.screen) {
        for (size_t i = 0; i < now.size(); i++) {
            FUZZ_CHECK(now[i] == start.screen[i], "stale pixel at (%d, %d) after everything was removed: %08x, the desktop %08x",
                       static_cast<int>(i % gui_core.lcd.width), static_cast<int>(i / gui_core.lcd.width), now[i],
                       start.screen[i]);
        }
    }
    if (band_mode) {  // the band buffers and where they lay: a few rows, put back whole
        for (uint32_t i = 0; i < gui_core.lcd.layer_count; i++) {
            gui_core.lcd.layers[i] = start.layers[i];
            memcpy(gui_core.lcd.layers[i].data, start.pixels[i].data(), layer_size(i) * 4);
        }
        gui_core.lcd.active_layer = start.core.lcd.active_layer;
        gui_core.lcd.drawing_layer = start.core.lcd.drawing_layer;
        return;
    }
    const uint32_t shown = gui_core.lcd.active_layer->num;
    const std::vector<uint32_t>& desktop = start.screen;
    // The other buffer differs from the shown one only inside the last pass's area (checked by
    // check_buffers_agree), and at the start both held the desktop: that area is all to put back.
    const uint32_t other = shown ^ 1u;
    const gui_layer& area = *gui_core.lcd.active_layer;
    const int32_t w = gui_core.lcd.width, h = gui_core.lcd.height;
    const int32_t x1 = std::clamp<int32_t>(area.x1, 0, w), x2 = std::clamp<int32_t>(area.x2, x1, w);
    const int32_t y1 = std::clamp<int32_t>(area.y1, 0, h), y2 = std::clamp<int32_t>(area.y2, y1, h);
    auto* dst = static_cast<uint32_t*>(gui_core.lcd.layers[other].data);
    for (int32_t y = y1; y < y2; y++)
        memcpy(dst + static_cast<size_t>(y) * w + x1, desktop.data() + static_cast<size_t>(y) * w + x1, (x2 - x1) * 4u);
    for (uint32_t i = 0; i < GUI_HEADLESS_LAYERS; i++) gui_core.lcd.layers[i] = start.layers[i];
    gui_core.lcd.active_layer = start.core.lcd.active_layer;
    gui_core.lcd.drawing_layer = start.core.lcd.drawing_layer;
}

const char* who(const gui_widget_obj* w) {
    return w == nullptr ? "null" : w == gui_core.desktop ? "the desktop" : "another widget";
}
#define START_WIDGET(field) FUZZ_CHECK(gui_core.field == start.core.field, "gui_core." #field " is %s, at the start %s", \
                                       who(gui_core.field), who(start.core.field))
#define START_FIELD(field) FUZZ_CHECK(memcmp(&gui_core.field, &start.core.field, sizeof gui_core.field) == 0, \
                                      "gui_core." #field " differs from the start")
#define START_MODULE(field) FUZZ_CHECK(memcmp(&now.field, &start.modules.field, sizeof now.field) == 0, \
                                       "module state " #field " differs from the start")

// Fails when anything an input can change is not as it was at the start.
void check_known_start() {
    START_FIELD(flags);
    START_FIELD(dirty_x1);
    START_FIELD(dirty_y1);
    START_FIELD(dirty_x2);
    START_FIELD(dirty_y2);
    START_WIDGET(active_window);
    START_WIDGET(focused_widget);
    START_WIDGET(focused_widget_old);
    START_WIDGET(key_grab);
    START_FIELD(root);
    START_FIELD(desktop);
    START_FIELD(default_font);
    START_FIELD(timers);
    START_FIELD(fonts);
    START_FIELD(glyph_cache);
    FUZZ_CHECK(gui_core.click_state == start.core.click_state, "click state %d, at the start %d", gui_core.click_state, start.core.click_state);
    START_FIELD(touch_old);
    START_FIELD(touch);
    START_FIELD(click_state);
    START_WIDGET(active_widget);
    START_WIDGET(active_old);
    START_FIELD(lang_source);
    START_FIELD(lang_active);
    START_FIELD(lcd.active_layer);
    START_FIELD(lcd.drawing_layer);
    START_FIELD(lcd.flags);
    START_FIELD(lcd.driver);
    START_FIELD(cmd_param);
    START_FIELD(cmd_result);
    START_FIELD(display);
    START_FIELD(timer_last_time);
    FUZZ_CHECK(gui_core.desktop->children.first == nullptr, "the desktop has children at the start");
    const gui_widget_obj& d = *gui_core.desktop;
    gui_widget_obj sd;
    memcpy(&sd, &start.desktop, sizeof sd);  // padding included, for memcmp
    sd.covered = d.covered;  // the cached cover test is no state of the desktop
    sd.cover_epoch = d.cover_epoch;
    FUZZ_CHECK(memcmp(&d, &sd, sizeof sd) == 0, "the desktop's record changed: at (%d, %d) size %d x %d flags %08x, at the start (%d, %d) size %d x %d flags %08x",
               d.abs_x, d.abs_y, d.abs_width, d.abs_height, d.flags, sd.abs_x, sd.abs_y, sd.abs_width, sd.abs_height, sd.flags);
    for (uint32_t i = 0; i < gui_core.lcd.layer_count; i++) {
        const gui_layer &l = gui_core.lcd.layers[i], &s = start.layers[i];
        FUZZ_CHECK(memcmp(&l, &s, sizeof s) == 0,
                   "layer %u's record differs from the start: pending %u, area (%d, %d) - (%d, %d), at the start "
                   "pending %u, area (%d, %d) - (%d, %d)",
                   i, l.pending, l.x1, l.y1, l.x2, l.y2, s.pending, s.x1, s.y1, s.x2, s.y2);
    }
    gui_debug_state now;
    gui_debug_state_read(&now);
    START_MODULE(click_count);
    START_MODULE(hit_depth);
    START_MODULE(hit_keyboard);
    START_MODULE(window_drag);
    START_MODULE(keyboard);
    START_MODULE(keyboard_target);
    START_MODULE(keyboard_shift);
    START_MODULE(dialog_entries);
    START_MODULE(band_frame);
    FUZZ_CHECK(gui_core.dirty_rects.count == start.core.dirty_rects.count, "changed rectangles left: %u",
               gui_core.dirty_rects.count);
    START_MODULE(pending_jobs);
    START_MODULE(touch_queued);
    START_MODULE(key_queued);
    FUZZ_CHECK(memcmp(&gui_headless, &start.headless, sizeof gui_headless) == 0, "headless settings changed");
    gui_headless_counters zero{};
    FUZZ_CHECK(memcmp(&gui_headless_count, &zero, sizeof zero) == 0, "headless counters not reset");
    FUZZ_CHECK(bounds_checking_violations() == 0, "driver accesses outside a layer left over");
    FUZZ_CHECK(free_list() == start.free_blocks, "the heap's free list differs from the start");
    FUZZ_CHECK(gui_sys_time_ms() == 0, "the clock is not at the start");
    FUZZ_CHECK(handles.empty() && rows.empty() && series.empty() && strings.empty() && next_id == 0 &&
                   touch_x == 0 && touch_y == 0,
               "the target's own records are not empty");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gui_headless.optional = GUI_HEADLESS_OPT_ALL;
    if (band_mode) {
        gui_headless.width = 320;
        gui_headless.height = 240;
        gui_headless.band_rows = GUI_FUZZ_BAND_ROWS;
        gui_headless.band_layers = 2;
        gui_headless.defer_confirm = 1;
    }
    if (gui_init() != 0) abort();
    // Both frame buffers (or band buffers) become guarded copies, so a write past either end is caught.
    for (uint32_t i = 0; i < gui_core.lcd.layer_count; i++) {
        gui_layer& l = gui_core.lcd.layers[i];
        frames[i] = new guarded_layer(l.width, l.height, 0, 0, 1024);
        frames[i]->reset(0xFFD3D3D3);
        l.data = frames[i]->layer.data;
    }
    bounds_checking_driver_install();
    checked = gui_core.lcd.driver;
    default_font = gui_core.default_font;
    settle();
    for (int i = 0; i < 2; i++) {  // the desktop drawn whole into both frame buffers (and the panel)
        gui_widget_invalidate(gui_core.desktop);
        settle();
    }
    gui_widget_set_focus(gui_core.desktop);  // where the focus returns when its widget goes
    heap_at_start = gui_mem_get_free();
    record_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check_known_start();
    fuzz_bytes in(data, size);
    // The optional callbacks on or off: blending and glyphs in software or by the driver.
    const uint8_t opt = in.u8();
    gui_lcd_driver& d = gui_core.lcd.driver;
    d.blend = opt & 1 ? checked.blend : nullptr;
    d.draw_char_alpha = opt & 2 ? checked.draw_char_alpha : nullptr;
    d.draw_image16 = opt & 4 ? checked.draw_image16 : nullptr;
    d.draw_image24 = opt & 4 ? checked.draw_image24 : nullptr;
    d.draw_image32 = opt & 4 ? checked.draw_image32 : nullptr;

    for (int step = 0; step < 250 && !in.empty(); step++) {
        switch (in.pick(16)) {
            case 0:
            case 1:
                create(in, pick_parent(in));
                break;
            case 2:
            case 3:
            case 4:
                widget_op(in);
                break;
            case 5:
            case 6:
                kind_op(in);
                break;
            case 7:
            case 8:
            case 9:
                touch(in);
                break;
            case 10:
                key(in);
                break;
            default:
                pass(in);
                break;
        }
    }
    pass(in);
    check_redraw_is_complete();
    remove_everything();
    settle();  // what the removals uncovered; restore_frames compares it with the start's desktop
    check_heap_is_back();
    restore_frames();
    restore_scratch();
    next_id = 0;
    check_known_start();  // here, so that the input that left something behind is the one that fails
    return 0;
}
