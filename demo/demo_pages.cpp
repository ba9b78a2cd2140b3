// The demonstration's pages: one builder per widget kind, each filling an empty page window with
// examples of its kind. Every builder has the same shape:
//
//   gui_core_lock(protect);
//   w = gui_<kind>_create(..., window, callback, GUI_WIDGET_CREATE_NO_INVALIDATE);
//   ... position, size, texts, settings ...
//   gui_widget_suppress_invalidate(w, 0, 1);   // set up: draw it from now on
//   return gui_core_unlock(protect);
//
// Creation arguments are pixels; positions and sizes given in percent are of the parent's inner
// area and replace them. Texts and fonts given to widgets are static: a widget keeps the pointer.
// Each page has its own widget callback; most only hand every command to the kind, which is
// where an application would add its reactions.
#include <cstdio>

#include "demo.h"
#include "gui_debugbox.h"
#include "gui_dropdown.h"
#include "gui_listbox.h"
#include "gui_listview.h"

namespace {

constexpr uint16_t NO_INVALIDATE = GUI_WIDGET_CREATE_NO_INVALIDATE;

// Lifts the creation's suppression and draws the finished widget.
void release(gui_widget_obj* w) {
    if (w != nullptr) gui_widget_suppress_invalidate(w, 0, 1);
}

}  // namespace

// ---- Window -----------------------------------------------------------------------------------------
// Four child windows, each inside the previous one at 5 % with 90 % of its size.
static uint8_t window_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

uint8_t demo_page_window(gui_widget_obj* window, uint8_t protect) {
    gui_core_lock(protect);
    gui_widget_obj* parent = window;
    for (int i = 0; i < 4 && parent != nullptr; i++) {
        gui_widget_obj* w = gui_window_create(0, 1, 1, 1, 1, parent, window_page_callback, NO_INVALIDATE);
        if (w == nullptr) break;
        gui_widget_set_position_percent(w, 5, 5);
        gui_widget_set_size_percent(w, 90, 90);
        gui_widget_set_alpha(w, 255);
        release(w);
        parent = w;
    }
    return gui_core_unlock(protect);
}

// ---- Buttons ----------------------------------------------------------------------------------------
// A button as wide as the page, one in the 3D look and one flat.
static uint8_t buttons_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

uint8_t demo_page_buttons(gui_widget_obj* window, uint8_t protect) {
    gui_core_lock(protect);
    if (gui_widget_obj* b = gui_button_create(0, 10, 10, 100, 40, window, buttons_page_callback, NO_INVALIDATE)) {
        gui_widget_set_position(b, 0, 0);
        gui_widget_set_size_percent(b, 100, 10);
        gui_widget_set_text(b, "Button with 100% width");
        release(b);
    }
    if (gui_widget_obj* b = gui_button_create(0, 10, 100, 100, 40, window, buttons_page_callback, NO_INVALIDATE)) {
        gui_widget_set_size(b, 300, 50);
        gui_widget_set_position(b, 10, 100);
        gui_button_set_3d(b, 1);
        gui_widget_set_text(b, "Default 3D button");
        release(b);
    }
    if (gui_widget_obj* b = gui_button_create(0, 10, 300, 100, 40, window, buttons_page_callback, NO_INVALIDATE)) {
        gui_widget_set_size(b, 300, 50);
        gui_widget_set_position(b, 10, 200);
        gui_button_set_3d(b, 0);
        gui_widget_set_text(b, "Default flat button");
        release(b);
    }
    return gui_core_unlock(protect);
}

// ---- Edit text --------------------------------------------------------------------------------------
// A one-line field and a multi-line one below it; touching either opens the on-screen keyboard.
// The text buffer is what makes a field editable: 255 bytes each.
static uint8_t edittext_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

uint8_t demo_page_edittext(gui_widget_obj* window, uint8_t protect) {
    struct field {
        float y, height;
        uint8_t multiline;
    };
    static constexpr field fields[] = {{1, 6, 0}, {8, 91, 1}};
    gui_core_lock(protect);
    for (const field& f : fields) {
        gui_widget_obj* e = gui_edittext_create(0, 10, 10, 300, 50, window, edittext_page_callback, NO_INVALIDATE);
        if (e == nullptr) break;
        gui_widget_alloc_text_buffer(e, 255);
        gui_widget_set_position_percent(e, 1, f.y);
        gui_widget_set_size_percent(e, 98, f.height);
        if (f.multiline) gui_edittext_set_multiline(e, 1);
        release(e);
    }
    return gui_core_unlock(protect);
}

// ---- Graph ------------------------------------------------------------------------------------------
// A graph of one y-over-time series, and a check box above it that expands the graph over the
// whole page and back.
//
// The series is the application's, not the graph's: a graph only refers to its data objects. Each
// page makes its own and frees it with its graph, on the graph's last command (DELETE), which
// reaches this callback while the graph still holds the series; the kind then drops its links.
static uint8_t graph_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    if (c == GUI_CMD_DELETE) {
        if (gui_graph_data* series = gui_graph_find_data(h, DEMO_GRAPH_SERIES_ID)) gui_graph_data_free(&series);
    }
    return gui_widget_call_type_handler(h, c, p, r);
}

// The check box toggles itself first (type handler), then the graph follows its new state.
static uint8_t graph_expand_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    uint8_t handled = gui_widget_call_type_handler(h, c, p, r);
    if (c == GUI_CMD_CLICK) {
        // The graph of this page, not another page's one that may be on its way out.
        if (gui_widget_obj* graph = gui_widget_find_child_by_id(DEMO_GRAPH_ID, gui_widget_get_parent(h), 0)) {
            gui_widget_set_expanded(graph, gui_checkbox_is_checked(h));
        }
    }
    return handled;
}

uint8_t demo_page_graph(gui_widget_obj* window, uint8_t protect) {
    static constexpr int16_t pattern[] = {100, 1, 4, 0, 3, 0, 40, 0};
    static constexpr uint32_t SERIES_LENGTH = 200;
    gui_core_lock(protect);
    gui_widget_obj* graph =
        gui_graph_create(DEMO_GRAPH_ID, 10, 10, 400, 300, window, graph_page_callback, NO_INVALIDATE);
    if (graph != nullptr) {
        gui_widget_set_position_percent(graph, 1, 10);
        gui_widget_set_size_percent(graph, 98, 98);
        gui_widget_set_zindex(graph, 0);
        gui_graph_set_axes(graph, 0, 200, -50, 200);
        gui_graph_zoom_reset(graph);

        gui_graph_data* series = gui_graph_data_create(DEMO_GRAPH_SERIES_ID, GUI_GRAPH_TYPE_YT, SERIES_LENGTH);
        if (series != nullptr) {
            gui_graph_data_set_color(series, 0xFF00FF00);
            // 25 rounds of 8 fill the 200 entries exactly.
            for (uint32_t i = 0; i < SERIES_LENGTH; i++) {
                gui_graph_data_add_value(series, 0, pattern[i % (sizeof pattern / sizeof pattern[0])]);
            }
            if (!gui_graph_attach_data(graph, series)) gui_graph_data_free(&series);  // out of memory
        }
        release(graph);
    }
    if (gui_widget_obj* c = gui_checkbox_create(0, 10, 10, 300, 30, window, graph_expand_callback, NO_INVALIDATE)) {
        gui_widget_set_text(c, "Expand graph");
        gui_widget_set_zindex(c, 1);  // above the graph, also when that covers the page
        gui_checkbox_set_color(c, GUI_CHECKBOX_COLOR_TEXT, 0xFFFF8080);
        release(c);
    }
    return gui_core_unlock(protect);
}

// ---- Progress bar -----------------------------------------------------------------------------------
// One bar with a text at 56 %, then nine that show their percentage and animate from 0 to 89.
static uint8_t progbar_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

uint8_t demo_page_progbar(gui_widget_obj* window, uint8_t protect) {
    gui_core_lock(protect);
    for (int i = 0; i < 10; i++) {
        gui_widget_obj* b = gui_progbar_create(0, 0, 0, 0, 0, window, progbar_page_callback, NO_INVALIDATE);
        if (b == nullptr) break;
        gui_widget_set_size_percent(b, 98, 8.5f);
        gui_widget_set_position_percent(b, 1, i == 0 ? 1.0f : 10.0f * static_cast<float>(i));
        gui_progbar_set_min(b, 0);
        gui_progbar_set_max(b, 100);
        if (i == 0) {
            gui_progbar_set_value(b, 56);
            gui_widget_set_text(b, "Progress bar");
        } else {
            gui_progbar_set_value(b, 0);
            gui_progbar_set_animation(b, 1);
            gui_progbar_set_percent_mode(b, 1);
            gui_progbar_set_value(b, 89);  // walks there from 0
        }
        release(b);
    }
    return gui_core_unlock(protect);
}

// ---- LED --------------------------------------------------------------------------------------------
// Two LEDs in custom colours above two in the default ones, a rectangle and a circle each; the
// circles start lit. A click on any of them switches it.
static uint8_t led_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    uint8_t handled = gui_widget_call_type_handler(h, c, p, r);
    if (c == GUI_CMD_CLICK) gui_led_toggle(h);
    return handled;
}

uint8_t demo_page_led(gui_widget_obj* window, uint8_t protect) {
    struct lamp {
        gui_dim x, y;
        uint32_t type;
        uint8_t custom_colours, on;
    };
    static constexpr lamp lamps[] = {
        {10, 10, GUI_LED_TYPE_RECT, 1, 0},
        {60, 10, GUI_LED_TYPE_CIRCLE, 1, 1},
        {10, 60, GUI_LED_TYPE_RECT, 0, 0},
        {60, 60, GUI_LED_TYPE_CIRCLE, 0, 1},
    };
    gui_core_lock(protect);
    for (const lamp& l : lamps) {
        gui_widget_obj* led = gui_led_create(0, l.x, l.y, 40, 40, window, led_page_callback, NO_INVALIDATE);
        if (led == nullptr) break;
        gui_led_set_type(led, l.type);
        if (l.custom_colours) {
            gui_led_set_color(led, GUI_LED_COLOR_ON, 0xFFFF8080);
            gui_led_set_color(led, GUI_LED_COLOR_ON_BORDER, 0xFFD3D3D3);
            gui_led_set_color(led, GUI_LED_COLOR_OFF, 0xFF800000);
            gui_led_set_color(led, GUI_LED_COLOR_OFF_BORDER, 0xFF404040);
        }
        if (l.on) gui_led_set(led, 1);
        release(led);
    }
    return gui_core_unlock(protect);
}

// ---- List container ---------------------------------------------------------------------------------
// Twelve buttons in a scrolling list on the left. On the right a list container holds another
// one twice its height, which holds twelve buttons: dragging scrolls the inner list first and,
// once that reaches its end, the outer one.
static uint8_t list_container_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

static gui_widget_obj* make_list(gui_widget_obj* parent, float x, float y, float width, float height,
                                 gui_color colour) {
    gui_widget_obj* l =
        gui_list_container_create(0, 10, 10, 300, 50, parent, list_container_page_callback, NO_INVALIDATE);
    if (l == nullptr) return nullptr;
    gui_widget_set_position_percent(l, x, y);
    gui_widget_set_size_percent(l, width, height);
    gui_list_container_set_color(l, GUI_LIST_CONTAINER_COLOR_BG, colour);
    release(l);
    return l;
}

static void fill_list(gui_widget_obj* list, float first_y) {
    static const char* const labels[12] = {"Btn 1", "Btn 2", "Btn 3", "Btn 4",  "Btn 5",  "Btn 6",
                                           "Btn 7", "Btn 8", "Btn 9", "Btn 10", "Btn 11", "Btn 12"};
    for (int i = 0; i < 12 && list != nullptr; i++) {
        gui_widget_obj* b = gui_button_create(0, 10, 10, 10, 10, list, nullptr, NO_INVALIDATE);
        if (b == nullptr) break;
        gui_widget_set_size_percent(b, 90, 17);
        gui_widget_set_position_percent(b, 5, 20.0f * static_cast<float>(i) + first_y);
        gui_widget_set_text(b, labels[i]);
        release(b);
    }
}

uint8_t demo_page_list_container(gui_widget_obj* window, uint8_t protect) {
    gui_core_lock(protect);
    gui_widget_obj* left = make_list(window, 1, 1, 48, 98, 0xFF8080FF);
    gui_widget_obj* right = make_list(window, 51, 1, 48, 98, 0xFFFFA500);
    gui_widget_obj* inner = right != nullptr ? make_list(right, 0, 0, 100, 200, 0xFF80FF80) : nullptr;
    fill_list(left, 5);
    fill_list(inner, 0);
    return gui_core_unlock(protect);
}

// ---- Text view --------------------------------------------------------------------------------------
// One long text in a 3 x 3 grid of views: columns aligned left, centre, right; rows top, centre,
// bottom. The text has words too long for a line and a run of spaces, to show the wrapping.
static uint8_t textview_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

uint8_t demo_page_textview(gui_widget_obj* window, uint8_t protect) {
    static const char text[] =
        "THISISONE_LONGWORD_                  FOR_WHICH_WE_DONTKNOW _IF_IT_WILL_FIT_INTO_SI NGLE_LINE_WHAT_TO_DO_NOW?";
    static constexpr uint32_t halign[3] = {GUI_ALIGN_H_LEFT, GUI_ALIGN_H_CENTER, GUI_ALIGN_H_RIGHT};
    static constexpr uint32_t valign[3] = {GUI_ALIGN_V_TOP, GUI_ALIGN_V_CENTER, GUI_ALIGN_V_BOTTOM};
    gui_core_lock(protect);
    for (int i = 0; i < 9; i++) {
        const int column = i % 3, row = i / 3;
        gui_widget_obj* t = gui_textview_create(0, 0, 0, 1, 1, window, textview_page_callback, NO_INVALIDATE);
        if (t == nullptr) break;
        gui_widget_set_size_percent(t, 30, 30);
        gui_widget_set_position_percent(t, 32.5f * static_cast<float>(column) + 2.5f,
                                        32.5f * static_cast<float>(row) + 2.5f);
        gui_widget_set_text(t, text);
        gui_widget_set_font(t, &gui_font_calibri_bold_8);
        gui_textview_set_color(t, GUI_TEXTVIEW_COLOR_BG, 0xFF8080FF);
        gui_textview_set_halign(t, halign[column]);
        gui_textview_set_valign(t, valign[row]);
        release(t);
    }
    return gui_core_unlock(protect);
}

// ---- Slider -----------------------------------------------------------------------------------------
// A horizontal slider and a vertical one whose minimum is at the top, both at 25 of 0 .. 100.
static uint8_t slider_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

uint8_t demo_page_slider(gui_widget_obj* window, uint8_t protect) {
    struct track {
        float x, y, width, height;
        uint32_t mode;
    };
    static constexpr track tracks[] = {{10, 10, 300, 30, GUI_SLIDER_MODE_LEFT_RIGHT},
                                       {10, 50, 50, 300, GUI_SLIDER_MODE_TOP_BOTTOM}};
    gui_core_lock(protect);
    for (const track& t : tracks) {
        gui_widget_obj* s =
            gui_slider_create(0, t.x, t.y, t.width, t.height, window, slider_page_callback, NO_INVALIDATE);
        if (s == nullptr) break;
        if (t.mode != GUI_SLIDER_MODE_LEFT_RIGHT) gui_slider_set_mode(s, t.mode);
        gui_slider_set_min(s, 0);
        gui_slider_set_max(s, 100);
        gui_slider_set_value(s, 25);
        release(s);
    }
    return gui_core_unlock(protect);
}

// ---- List box ---------------------------------------------------------------------------------------
static uint8_t listbox_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

uint8_t demo_page_listbox(gui_widget_obj* window, uint8_t protect) {
    static const char* const strings[] = {"String 1", "String 2", "String 3", "String 4"};
    gui_core_lock(protect);
    if (gui_widget_obj* l = gui_listbox_create(0, 0, 0, 200, 300, window, listbox_page_callback, NO_INVALIDATE)) {
        gui_widget_set_position_percent(l, 10, 10);
        gui_widget_set_size_percent(l, 80, 80);
        for (const char* s : strings) gui_listbox_add_string(l, s);
        release(l);
    }
    return gui_core_unlock(protect);
}

// ---- List view --------------------------------------------------------------------------------------
// Three columns and 32 rows, filled in turn from four sample people.
static uint8_t listview_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

uint8_t demo_page_listview(gui_widget_obj* window, uint8_t protect) {
    struct person {
        const char *first, *last, *email;
    };
    static constexpr person people[4] = {
        {"Anna", "Berger", "anna.berger@example.com"},
        {"Jonas", "Keller", "jonas.keller@example.com"},
        {"Maria", "Lopez", "maria.lopez@example.com"},
        {"Tom", "Novak", "tom.novak@example.com"},
    };
    gui_core_lock(protect);
    if (gui_widget_obj* v = gui_listview_create(0, 0, 0, 1, 1, window, listview_page_callback, NO_INVALIDATE)) {
        gui_widget_set_position_percent(v, 2, 2);
        gui_widget_set_size_percent(v, 96, 96);
        gui_listview_add_column(v, "FName", 120);
        gui_listview_add_column(v, "LName", 120);
        gui_listview_add_column(v, "Email", 300);
        for (int i = 0; i < 32; i++) {
            gui_listview_row* row = gui_listview_add_row(v);
            if (row == nullptr) break;
            const person& p = people[i % 4];
            gui_listview_set_item_string(v, row, 0, p.first);
            gui_listview_set_item_string(v, row, 1, p.last);
            gui_listview_set_item_string(v, row, 2, p.email);
        }
        release(v);
    }
    return gui_core_unlock(protect);
}

// ---- Debug box --------------------------------------------------------------------------------------
static uint8_t debugbox_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

uint8_t demo_page_debugbox(gui_widget_obj* window, uint8_t protect) {
    gui_core_lock(protect);
    if (gui_widget_obj* d = gui_debugbox_create(0, 0, 0, 1, 1, window, debugbox_page_callback, NO_INVALIDATE)) {
        gui_widget_set_position_percent(d, 1, 1);
        gui_widget_set_size_percent(d, 98, 98);
        char line[16];
        for (int i = 1; i <= 10; i++) {  // "Debug item 1" ... "Debug item 9", then "Debug item 0"
            snprintf(line, sizeof line, "Debug item %d", i % 10);
            gui_debugbox_add_string(d, line);  // the box keeps a copy
        }
        release(d);
    }
    return gui_core_unlock(protect);
}

// ---- Dropdown ---------------------------------------------------------------------------------------
// Two dropdowns of six items: the left one opens downward, the lower right one upward.
static uint8_t dropdown_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

uint8_t demo_page_dropdown(gui_widget_obj* window, uint8_t protect) {
    static const char* const items[] = {"Item 1", "Item 2", "Item 3", "Item 4", "Item 5", "Item 6"};
    struct box {
        float x_percent;
        gui_dim y;
        uint32_t opendir;
    };
    static constexpr box boxes[] = {{1, 10, GUI_DROPDOWN_OPENDIR_DOWN}, {51, 300, GUI_DROPDOWN_OPENDIR_UP}};
    gui_core_lock(protect);
    for (const box& b : boxes) {
        gui_widget_obj* d = gui_dropdown_create(0, 10, 10, 10, 10, window, dropdown_page_callback, NO_INVALIDATE);
        if (d == nullptr) break;
        gui_widget_set_size_percent(d, 48, 8);
        gui_widget_set_x_percent(d, b.x_percent);
        gui_widget_set_y(d, b.y);
        for (const char* s : items) gui_dropdown_add_string(d, s);
        if (b.opendir != GUI_DROPDOWN_OPENDIR_DOWN) gui_dropdown_set_opendir(d, b.opendir);
        release(d);
    }
    return gui_core_unlock(protect);
}

// ---- Checkbox ---------------------------------------------------------------------------------------
// The four states of a check box, each in its own colours.
static uint8_t checkbox_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

uint8_t demo_page_checkbox(gui_widget_obj* window, uint8_t protect) {
    struct option {
        gui_dim y;
        const char* text;
        gui_color fg, text_colour;
        uint8_t checked, disabled;
    };
    static constexpr option options[] = {
        {10, "Default checkbox", 0xFF800000, 0xFFFF8080, 0, 0},
        {60, "Default checkbox checked", 0xFF008000, 0xFF80FFFF, 1, 0},
        {110, "Default checkbox disabled", 0xFF000080, 0xFF8080FF, 0, 1},
        {160, "Default checkbox checked disabled", 0xFF008080, 0xFF80FFFF, 1, 1},
    };
    gui_core_lock(protect);
    for (const option& o : options) {
        gui_widget_obj* c = gui_checkbox_create(0, 10, o.y, 300, 40, window, checkbox_page_callback, NO_INVALIDATE);
        if (c == nullptr) break;
        gui_widget_set_text(c, o.text);
        gui_checkbox_set_color(c, GUI_CHECKBOX_COLOR_FG, o.fg);
        gui_checkbox_set_color(c, GUI_CHECKBOX_COLOR_TEXT, o.text_colour);
        if (o.checked) gui_checkbox_set_checked(c, 1);
        if (o.disabled) gui_checkbox_set_disabled(c, 1);
        release(c);
    }
    return gui_core_unlock(protect);
}

// ---- Radio box --------------------------------------------------------------------------------------
// Two groups of three options; each group keeps at most one selected.
static uint8_t radio_page_callback(gui_widget_obj* h, gui_cmd c, gui_cmd_param* p, gui_cmd_result* r) {
    return gui_widget_call_type_handler(h, c, p, r);
}

uint8_t demo_page_radio(gui_widget_obj* window, uint8_t protect) {
    struct option {
        gui_dim y;
        const char* text;
        uint8_t group;
        uint32_t value;
    };
    static constexpr option options[] = {
        {10, "Radio box option 1\r\n", 1, 1},  {60, "Radio box option 2\r\n", 1, 2},
        {110, "Radio box option 3\r\n", 1, 3}, {200, "Radio box option 1\r\n", 2, 1},
        {250, "Radio box option 2\r\n", 2, 2}, {300, "Radio box option 3\r\n", 2, 3},
    };
    gui_core_lock(protect);
    for (const option& o : options) {
        gui_widget_obj* r = gui_radio_create(0, 10, o.y, 300, 40, window, radio_page_callback, NO_INVALIDATE);
        if (r == nullptr) break;
        gui_widget_set_text(r, o.text);
        gui_radio_set_group(r, o.group);
        gui_radio_set_value(r, o.value);
        release(r);
    }
    return gui_core_unlock(protect);
}
