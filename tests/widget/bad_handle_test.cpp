// Every public function that takes a widget handle, called with the handles a mistaken
// application passes: null, a widget that was removed and deleted, memory of the library's heap
// that is no widget, a live widget of the wrong kind, a copy of a widget outside the heap and an
// address that cannot be read at all. Each is refused with the parameter-check message of the
// function's module (or silently where the header says "no message"), returns 0 / null, changes
// nothing, and never reads a handle outside the heap.
#include <sys/mman.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gui_core.h"
#include "kind_fixture.h"

namespace {

using H = gui_widget_obj*;

// The kinds, by the module their functions report.
enum kind_index {
    // The values index kinds[], live[] and deleted[], so the order here must be the order of the
    // rows in kinds[]. CORE stands for the functions that work on widgets of more than one kind.
    CORE,
    WINDOW,
    BUTTON,
    CHECKBOX,
    CONTAINER,
    DEBUGBOX,
    DROPDOWN,
    EDITTEXT,
    GRAPH,
    IMAGE,
    LED,
    LIST_CONTAINER,
    LISTBOX,
    LISTVIEW,
    PROGBAR,
    RADIO,
    SLIDER,
    TEXTVIEW,
    // KEYBOARD and DIALOG come after TEXTVIEW because the creation test runs from WINDOW to
    // TEXTVIEW: these two have no create function of their own in kinds[].
    KEYBOARD,
    DIALOG,
    // Not a kind but the length of the arrays. It must stay last.
    KIND_COUNT
};

struct kind_info {
    // The exact text a parameter check is expected to report for the functions of this module; the
    // test compares the whole string.
    const char* module;
    gui_kind_create create;  // a widget of the kind (for the core: any widget)
};

// One row for each kind_index, in the same order. The array has a fixed length, so a kind added to
// the enum without a row here would compile and leave a null create function. Three rows borrow a
// create function: the core a button, the keyboard an edit text, the dialog a window.
const kind_info kinds[KIND_COUNT] = {
    {"src/widget/gui_widget", gui_button_create},
    {"src/widget/gui_window", gui_window_create},
    {"src/widget/gui_button", gui_button_create},
    {"src/widget/gui_checkbox", gui_checkbox_create},
    {"src/widget/gui_container", gui_container_create},
    {"src/widget/gui_debugbox", gui_debugbox_create},
    {"src/widget/gui_dropdown", gui_dropdown_create},
    {"src/widget/gui_edittext", gui_edittext_create},
    {"src/widget/gui_graph", gui_graph_create},
    {"src/widget/gui_image", gui_image_create},
    {"src/widget/gui_led", gui_led_create},
    {"src/widget/gui_list_container", gui_list_container_create},
    {"src/widget/gui_listbox", gui_listbox_create},
    {"src/widget/gui_listview", gui_listview_create},
    {"src/widget/gui_progbar", gui_progbar_create},
    {"src/widget/gui_radio", gui_radio_create},
    {"src/widget/gui_slider", gui_slider_create},
    {"src/widget/gui_textview", gui_textview_create},
    {"src/widget/gui_keyboard", gui_edittext_create},
    {"src/widget/gui_dialog", gui_window_create},
};

// How a function treats the handle cases beyond the plain rule.
enum row_flags : unsigned {
    // The flags are single bits and can be combined. The dialog row has SILENT | NULL_MESSAGE |
    // ANY_WIDGET: null gives the message, the other bad handles are refused silently, and there is
    // no wrong-kind case.
    NONE = 0,
    SILENT = 1,         // refuses without the message (the header says "no message")
    // The null case is left out for such a row, since null is not a bad handle there.
    NULL_OK = 2,        // null is a valid argument with a meaning of its own
    // Looked at for CORE rows only: it gives them a wrong kind to be called with, the live button.
    // A CORE row without it has no wrong-kind case.
    CHILDREN = 4,       // also refuses a live widget whose kind cannot hold children
    ANY_WIDGET = 8,     // takes any live widget (no wrong kind)
    NULL_MESSAGE = 16,  // SILENT, except that null gives the message
    MINUS_ONE = 32,     // answers -1 (a selection getter: "none"), not 0
};

struct row {
    // The text of the call itself, made by the macro R from its arguments; it names the row in the
    // trace of a failure.
    const char* name;
    kind_index kind;
    unsigned flags;
    // Makes the call with h as the handle under test and returns the answer as a word, whatever
    // the function's own return type is.
    std::function<uintptr_t(H h, H live)> call;  // live: a live widget of the right kind, for two-handle calls
};

// Turns the different return types into one integer, so that a single comparison serves the whole
// table. Null and 0 become 0. A floating-point value becomes 1 or 0, because a plain conversion
// would cut 0.4 to 0 and pass it off as a refusal. A negative integer fills the word: -1 has all
// bits set.
template <typename T>
uintptr_t word(T v) {
    // The choice must be made at compile time: a branch that was not discarded would have to
    // compile for each type, and a static_cast from a pointer to an integer does not.
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<uintptr_t>(v);
    else if constexpr (std::is_floating_point_v<T>)
        return v != 0 ? 1 : 0;
    else
        return static_cast<uintptr_t>(v);
}

// The expression may hold commas of its own (a lambda), hence the variadic form.
// clang-format off
#define R(kind, flags, ...) \
    {#__VA_ARGS__, kind, flags, [](H h, [[maybe_unused]] H live) { return word(__VA_ARGS__); }}
// clang-format on

gui_cmd_param set_param_block() {
    // The block that is returned points to p, and p points to value. Both are static because
    // locals would be gone by the time the handler reads them.
    static int32_t value = 7;
    static gui_widget_param p{1, &value};
    gui_cmd_param param;
    param.param = &p;
    return param;
}

// Calls a kind's command handler directly, not through gui_widget_send_command, so that the
// handler's own check of the handle is what is tested. The command and its parameter are well
// formed, which leaves the handle as the only thing to refuse.
uintptr_t handler(gui_widget_callback cb, H h) {
    gui_cmd_param param = set_param_block();
    gui_cmd_result result;
    // The refusal is judged by the callback's return value; the result block is only handed in,
    // with a defined value.
    result.u8 = 0;
    return cb(h, GUI_CMD_SET_PARAM, &param, &result);
}

// These objects are at namespace scope because the lambdas made by R capture nothing: a row can
// use its two parameters and objects of static storage, but no member of the fixture.
uint8_t pct;
char dst[16];
int32_t data_value = 3;
// Set by SetUp for each test. The rows read it when they are called, not when the table is built,
// so the table can be built once and still see the current row.
gui_listview_row* live_row;   // a row of the live list view
gui_graph_data* live_series;  // a series attached to the live graph

// The table is built on the first call and kept. A refused call must change nothing, so the rows
// do not depend on one another and a new one can go into the section of its module. Functions with
// two widget handles have a row for each position: gui_widget_is_child_of is called once with h as
// the child and once with h as the parent.
const std::vector<row>& rows() {
    static const std::vector<row> table = {
        // ---- widget core: command protocol, removal, tree --------------------------------------
        R(CORE, NONE, gui_widget_send_command(h, GUI_CMD_VALUE_CHANGED, nullptr, nullptr)),
        R(CORE, NONE,
          handler([](H w, gui_cmd c, gui_cmd_param* p,
                     gui_cmd_result* r) { return gui_widget_call_type_handler(w, c, p, r); },
                  h)),
        R(CORE, NONE, gui_widget_set_param(h, 1, &data_value, 1, 1)),
        R(CORE, NONE, gui_widget_step_selection(h, 1)),
        R(CORE, NONE,
          [&] {
              // gui_widget_remove takes the address of a handle, so it gets a local copy, and what
              // it writes there does not reach the row's own h.
              H v = h;
              return gui_widget_remove(&v);
          }()),
        R(CORE, NONE, gui_widget_remove_children(h)),
        R(CORE, NULL_OK, gui_widget_find_child_by_id(1, h, 1)),
        R(CORE, NONE, gui_widget_get_parent(h)),
        R(CORE, NONE, gui_widget_get_id(h)),
        R(CORE, NONE, gui_widget_is_child_of(h, gui_desktop_get())),
        R(CORE, NONE, gui_widget_is_child_of(live, h)),
        R(CORE, NONE, gui_widget_set_zindex(h, 5)),
        R(CORE, NONE, gui_widget_get_zindex(h)),
        R(CORE, NONE, gui_widget_bring_to_front(h, 1)),
        // ---- position and size ----------------------------------------------------------------
        R(CORE, NONE, gui_widget_set_position(h, 3, 4)),
        R(CORE, NONE, gui_widget_set_position_percent(h, 3, 4)),
        R(CORE, NONE, gui_widget_set_position_value(h, 3, 4)),
        R(CORE, NONE, gui_widget_set_x(h, 3)),
        R(CORE, NONE, gui_widget_set_y(h, 3)),
        R(CORE, NONE, gui_widget_set_x_percent(h, 3)),
        R(CORE, NONE, gui_widget_set_y_percent(h, 3)),
        R(CORE, NONE, gui_widget_set_x_value(h, 3)),
        R(CORE, NONE, gui_widget_set_y_value(h, 3)),
        R(CORE, NONE, gui_widget_set_size(h, 30, 40)),
        R(CORE, NONE, gui_widget_set_size_percent(h, 30, 40)),
        R(CORE, NONE, gui_widget_set_size_value(h, 30, 40)),
        R(CORE, NONE, gui_widget_set_width(h, 30)),
        R(CORE, NONE, gui_widget_set_height(h, 30)),
        R(CORE, NONE, gui_widget_set_width_percent(h, 30)),
        R(CORE, NONE, gui_widget_set_height_percent(h, 30)),
        R(CORE, NONE, gui_widget_set_width_value(h, 30)),
        R(CORE, NONE, gui_widget_set_height_value(h, 30)),
        // ---- resolved geometry ------------------------------------------------------------------
        R(CORE, SILENT, gui_widget_get_absolute_x(h)),
        R(CORE, SILENT, gui_widget_get_absolute_y(h)),
        R(CORE, NONE, gui_widget_get_width(h)),
        R(CORE, NONE, gui_widget_get_height(h)),
        R(CORE, NONE, gui_widget_get_inner_width(h)),
        R(CORE, NONE, gui_widget_get_inner_height(h)),
        R(CORE, NONE, gui_widget_get_width_percent(h)),
        R(CORE, NONE, gui_widget_get_height_percent(h)),
        R(CORE, NONE, gui_widget_get_relative_x(h)),
        R(CORE, NONE, gui_widget_get_relative_y(h)),
        R(CORE, SILENT, gui_widget_get_x_value(h, &pct) + pct),
        R(CORE, SILENT, gui_widget_get_y_value(h, &pct) + pct),
        R(CORE, SILENT, gui_widget_get_width_value(h, &pct) + pct),
        R(CORE, SILENT, gui_widget_get_height_value(h, &pct) + pct),
        // ---- padding, expansion, scrolling ------------------------------------------------------
        R(CORE, NONE, gui_widget_set_padding(h, 2)),
        R(CORE, NONE, gui_widget_set_padding_top(h, 2)),
        R(CORE, NONE, gui_widget_set_padding_right(h, 2)),
        R(CORE, NONE, gui_widget_set_padding_bottom(h, 2)),
        R(CORE, NONE, gui_widget_set_padding_left(h, 2)),
        R(CORE, NONE, gui_widget_set_padding_top_bottom(h, 2)),
        R(CORE, NONE, gui_widget_set_padding_left_right(h, 2)),
        R(CORE, NONE, gui_widget_get_padding_top(h)),
        R(CORE, NONE, gui_widget_get_padding_right(h)),
        R(CORE, NONE, gui_widget_get_padding_bottom(h)),
        R(CORE, NONE, gui_widget_get_padding_left(h)),
        R(CORE, NONE, gui_widget_set_expanded(h, 1)),
        R(CORE, NONE, gui_widget_toggle_expanded(h)),
        R(CORE, NONE, gui_widget_is_expanded(h)),
        R(CORE, CHILDREN, gui_widget_set_scroll_x(h, 5)),
        R(CORE, CHILDREN, gui_widget_set_scroll_y(h, 5)),
        R(CORE, CHILDREN, gui_widget_inc_scroll_x(h, 5)),
        R(CORE, CHILDREN, gui_widget_inc_scroll_y(h, 5)),
        R(CORE, CHILDREN, gui_widget_get_scroll_x(h)),
        R(CORE, CHILDREN, gui_widget_get_scroll_y(h)),
        // ---- visibility, invalidation -----------------------------------------------------------
        R(CORE, NONE, gui_widget_hide(h)),
        R(CORE, NONE, gui_widget_show(h)),
        R(CORE, CHILDREN, gui_widget_hide_children(h)),
        R(CORE, NONE, gui_widget_is_hidden(h)),
        R(CORE, NONE, gui_widget_set_alpha(h, 9)),
        R(CORE, NONE, gui_widget_get_alpha(h)),
        R(CORE, NONE, gui_widget_set_see_through(h, 1)),
        R(CORE, NONE, gui_widget_invalidate(h)),
        R(CORE, NONE, gui_widget_invalidate_with_parent(h)),
        R(CORE, NONE, gui_widget_suppress_invalidate(h, 1, 1)),
        // ---- text, font, colours, user data, callback, focus ------------------------------------
        R(CORE, NONE, gui_widget_set_text(h, "text")),
        R(CORE, NONE, gui_widget_get_text(h)),
        R(CORE, NONE, gui_widget_copy_text(h, dst, sizeof dst - 1)),
        R(CORE, NONE, gui_widget_alloc_text_buffer(h, 20)),
        R(CORE, NONE, gui_widget_free_text_buffer(h)),
        R(CORE, NONE, gui_widget_has_drawable_text(h)),
        R(CORE, NONE, gui_widget_text_key_input(h, "a")),
        R(CORE, NONE, gui_widget_set_font(h, &gui_font_calibri_bold_8)),
        R(CORE, NONE, gui_widget_get_font(h)),
        R(CORE, NONE, gui_widget_set_color(h, 0, 0xFF123456)),
        R(CORE, NONE, gui_widget_get_color(h, 0)),
        R(CORE, NONE, gui_widget_set_user_data(h, &data_value)),
        R(CORE, NONE, gui_widget_get_user_data(h)),
        R(CORE, NONE, gui_widget_set_callback(h, probe_record)),
        R(CORE, NONE, gui_widget_set_focus(h)),
        // ---- windows ------------------------------------------------------------------------------
        R(WINDOW, NONE, gui_window_activate(h)),
        R(WINDOW, NONE, gui_window_set_color(h, 0, 0xFF123456)),
        R(WINDOW, NONE, handler(gui_window_callback, h)),
        // ---- kinds --------------------------------------------------------------------------------
        R(BUTTON, NONE, gui_button_set_color(h, 0, 0xFF123456)),
        R(BUTTON, NONE, gui_button_set_border_radius(h, 4)),
        R(BUTTON, NONE, gui_button_set_3d(h, 0)),
        R(BUTTON, NONE, handler(gui_button_callback, h)),
        R(CHECKBOX, NONE, gui_checkbox_set_color(h, 0, 0xFF123456)),
        R(CHECKBOX, NONE, gui_checkbox_set_checked(h, 1)),
        R(CHECKBOX, NONE, gui_checkbox_set_disabled(h, 1)),
        R(CHECKBOX, NONE, gui_checkbox_is_checked(h)),
        R(CHECKBOX, NONE, gui_checkbox_is_disabled(h)),
        R(CHECKBOX, NONE, handler(gui_checkbox_callback, h)),
        R(CONTAINER, NONE, gui_container_set_color(h, 0, 0xFF123456)),
        R(CONTAINER, NONE, handler(gui_container_callback, h)),
        R(DEBUGBOX, NONE, gui_debugbox_set_color(h, 0, 0xFF123456)),
        R(DEBUGBOX, NONE, gui_debugbox_add_string(h, "line")),
        R(DEBUGBOX, NONE, gui_debugbox_set_slider_auto(h, 0)),
        R(DEBUGBOX, NONE, gui_debugbox_set_slider_visibility(h, 1)),
        R(DEBUGBOX, NONE, gui_debugbox_scroll(h, 1)),
        R(DEBUGBOX, NONE, gui_debugbox_set_max_items(h, 3)),
        R(DEBUGBOX, NONE, handler(gui_debugbox_callback, h)),
        R(DROPDOWN, NONE, gui_dropdown_set_color(h, 0, 0xFF123456)),
        R(DROPDOWN, NONE, gui_dropdown_add_string(h, "item")),
        R(DROPDOWN, NONE, gui_dropdown_set_string(h, 0, "item")),
        R(DROPDOWN, NONE, gui_dropdown_delete_first_string(h)),
        R(DROPDOWN, NONE, gui_dropdown_delete_last_string(h)),
        R(DROPDOWN, NONE, gui_dropdown_delete_string(h, 0)),
        R(DROPDOWN, NONE, gui_dropdown_set_opendir(h, GUI_DROPDOWN_OPENDIR_UP)),
        R(DROPDOWN, NONE, gui_dropdown_set_slider_auto(h, 0)),
        R(DROPDOWN, NONE, gui_dropdown_set_slider_visibility(h, 1)),
        R(DROPDOWN, NONE, gui_dropdown_scroll(h, 1)),
        R(DROPDOWN, NONE, gui_dropdown_set_selection(h, 0)),
        R(DROPDOWN, MINUS_ONE, gui_dropdown_get_selection(h)),
        R(DROPDOWN, NONE, handler(gui_dropdown_callback, h)),
        R(EDITTEXT, NONE, gui_edittext_set_color(h, 0, 0xFF123456)),
        R(EDITTEXT, NONE, gui_edittext_set_multiline(h, 1)),
        R(EDITTEXT, NONE, gui_edittext_get_multiline(h)),
        R(EDITTEXT, NONE, gui_edittext_set_valign(h, GUI_ALIGN_V_BOTTOM)),
        R(EDITTEXT, NONE, gui_edittext_set_halign(h, GUI_ALIGN_H_RIGHT)),
        R(EDITTEXT, NONE, handler(gui_edittext_callback, h)),
        R(GRAPH, NONE, gui_graph_set_color(h, 0, 0xFF123456)),
        R(GRAPH, NONE, gui_graph_set_min_x(h, -5)),
        R(GRAPH, NONE, gui_graph_set_max_x(h, 5)),
        R(GRAPH, NONE, gui_graph_set_min_y(h, -5)),
        R(GRAPH, NONE, gui_graph_set_max_y(h, 5)),
        R(GRAPH, NONE, gui_graph_set_axes(h, -1, 1, -1, 1)),
        R(GRAPH, NONE, gui_graph_zoom_reset(h)),
        R(GRAPH, NONE, gui_graph_zoom(h, 2, 0.5f, 0.5f)),
        R(GRAPH, NONE, gui_graph_attach_data(h, live_series)),
        R(GRAPH, NONE, gui_graph_detach_data(h, live_series)),
        R(GRAPH, NONE, gui_graph_find_data(h, 1)),
        R(GRAPH, NONE, handler(gui_graph_callback, h)),
        R(IMAGE, NONE,
          [&] {
              // Static, so that the picture and its four pixels (2 x 2) are still valid after the
              // call has returned.
              static const uint32_t px[4] = {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF};
              static const gui_image img{2, 2, 32, px};
              return gui_image_set_source(h, &img);
          }()),
        R(IMAGE, NONE, handler(gui_image_callback, h)),
        R(LED, NONE, gui_led_set_color(h, 0, 0xFF123456)),
        R(LED, NONE, gui_led_set(h, 1)),
        R(LED, NONE, gui_led_toggle(h)),
        R(LED, NONE, gui_led_set_type(h, GUI_LED_TYPE_CIRCLE)),
        R(LED, NONE, gui_led_is_on(h)),
        R(LED, NONE, handler(gui_led_callback, h)),
        R(LIST_CONTAINER, NONE, gui_list_container_set_color(h, 0, 0xFF123456)),
        R(LIST_CONTAINER, NONE, gui_list_container_set_mode(h, GUI_LIST_CONTAINER_MODE_HORIZONTAL)),
        R(LIST_CONTAINER, NONE, handler(gui_list_container_callback, h)),
        R(LISTBOX, NONE, gui_listbox_set_color(h, 0, 0xFF123456)),
        R(LISTBOX, NONE, gui_listbox_add_string(h, "item")),
        R(LISTBOX, NONE, gui_listbox_set_string(h, 0, "item")),
        R(LISTBOX, NONE, gui_listbox_delete_first_string(h)),
        R(LISTBOX, NONE, gui_listbox_delete_last_string(h)),
        R(LISTBOX, NONE, gui_listbox_delete_string(h, 0)),
        R(LISTBOX, NONE, gui_listbox_set_slider_auto(h, 0)),
        R(LISTBOX, NONE, gui_listbox_set_slider_visibility(h, 1)),
        R(LISTBOX, NONE, gui_listbox_scroll(h, 1)),
        R(LISTBOX, NONE, gui_listbox_set_selection(h, 0)),
        R(LISTBOX, MINUS_ONE, gui_listbox_get_selection(h)),
        R(LISTBOX, NONE, handler(gui_listbox_callback, h)),
        R(LISTVIEW, NONE, gui_listview_set_color(h, 0, 0xFF123456)),
        R(LISTVIEW, NONE, gui_listview_add_column(h, "column", 50)),
        R(LISTVIEW, NONE, gui_listview_set_column_width(h, 0, 50)),
        R(LISTVIEW, NONE, gui_listview_add_row(h)),
        R(LISTVIEW, NONE, gui_listview_remove_row(h, live_row)),
        R(LISTVIEW, NONE, gui_listview_remove_rows(h)),
        R(LISTVIEW, NONE, gui_listview_set_item_string(h, live_row, 0, "cell")),
        R(LISTVIEW, NONE, gui_listview_get_item_string(h, 0, 0, dst, sizeof dst)),
        R(LISTVIEW, NONE, gui_listview_set_slider_auto(h, 0)),
        R(LISTVIEW, NONE, gui_listview_set_slider_visibility(h, 1)),
        R(LISTVIEW, NONE, gui_listview_scroll(h, 1)),
        R(LISTVIEW, NONE, gui_listview_set_selection(h, 0)),
        R(LISTVIEW, MINUS_ONE, gui_listview_get_selection(h)),
        R(LISTVIEW, NONE, handler(gui_listview_callback, h)),
        R(PROGBAR, NONE, gui_progbar_set_color(h, 0, 0xFF123456)),
        R(PROGBAR, NONE, gui_progbar_set_value(h, 40)),
        R(PROGBAR, NONE, gui_progbar_set_min(h, -10)),
        R(PROGBAR, NONE, gui_progbar_set_max(h, 500)),
        R(PROGBAR, NONE, gui_progbar_set_percent_mode(h, 1)),
        R(PROGBAR, NONE, gui_progbar_set_animation(h, 1)),
        R(PROGBAR, NONE, gui_progbar_get_min(h)),
        R(PROGBAR, NONE, gui_progbar_get_max(h)),
        R(PROGBAR, NONE, gui_progbar_get_value(h)),
        R(PROGBAR, NONE, handler(gui_progbar_callback, h)),
        R(RADIO, NONE, gui_radio_set_color(h, 0, 0xFF123456)),
        R(RADIO, NONE, gui_radio_set_group(h, 3)),
        R(RADIO, NONE, gui_radio_get_group(h)),
        R(RADIO, NONE, gui_radio_set_value(h, 3)),
        R(RADIO, NONE, gui_radio_get_value(h)),
        R(RADIO, NONE, gui_radio_get_selected_value(h)),
        R(RADIO, NONE, gui_radio_set_selected(h)),
        R(RADIO, NONE, gui_radio_set_disabled(h, 1)),
        R(RADIO, NONE, gui_radio_is_disabled(h)),
        R(RADIO, NONE, handler(gui_radio_callback, h)),
        R(SLIDER, NONE, gui_slider_set_color(h, 0, 0xFF123456)),
        R(SLIDER, NONE, gui_slider_set_mode(h, GUI_SLIDER_MODE_TOP_BOTTOM)),
        R(SLIDER, NONE, gui_slider_set_value(h, 40)),
        R(SLIDER, NONE, gui_slider_set_min(h, -10)),
        R(SLIDER, NONE, gui_slider_set_max(h, 500)),
        R(SLIDER, NONE, gui_slider_get_value(h)),
        R(SLIDER, NONE, gui_slider_get_min(h)),
        R(SLIDER, NONE, gui_slider_get_max(h)),
        R(SLIDER, NONE, handler(gui_slider_callback, h)),
        R(TEXTVIEW, NONE, gui_textview_set_color(h, 0, 0xFF123456)),
        R(TEXTVIEW, NONE, gui_textview_set_valign(h, GUI_ALIGN_V_BOTTOM)),
        R(TEXTVIEW, NONE, gui_textview_set_halign(h, GUI_ALIGN_H_RIGHT)),
        R(TEXTVIEW, NONE, handler(gui_textview_callback, h)),
        // The keyboard takes any widget as its target, null included (keys then go nowhere).
        R(KEYBOARD, NULL_OK | ANY_WIDGET, gui_keyboard_show(h)),
        // Dismissing a widget that is no open dialog finds nothing: 0, silently.
        R(DIALOG, SILENT | NULL_MESSAGE | ANY_WIDGET, gui_dialog_dismiss(h, 5)),
    };
    return table;
}

#undef R

// ---- The handle cases ---------------------------------------------------------------------------

class bad_handle_test : public kind_test {
protected:
    // Builds the handles of the cases in an order that matters: first the memory that stays, then
    // a live and a doomed widget of each kind, then the partners for the two-handle calls, and
    // only then the pass that frees the doomed records. An allocation after that pass could take
    // over a freed record's address, and the "deleted" case would then pass in memory that is in
    // use.
    void SetUp() override {
        kind_test::SetUp();
        // Created first, so that the row for gui_keyboard_show has a keyboard and its memory is
        // taken before the doomed records are freed.
        ASSERT_NE(gui_keyboard_create(), nullptr);
        pass();
        // The memory every case must leave alone, taken before any record is freed so that the
        // deleted records' memory stays free.
        not_a_widget = static_cast<uint8_t*>(gui_mem_alloc(NOT_A_WIDGET_SIZE));
        ASSERT_NE(not_a_widget, nullptr);
        // With this fill a field read from the block is not zero, so a check that only looked for
        // null or zero fields would not refuse it. The fill is also known, so that a write into
        // the block shows in the snapshot.
        memset(not_a_widget, 0xA5, NOT_A_WIDGET_SIZE);
        for (int k = 0; k < KIND_COUNT; k++) {
            // The live widgets get the ids 10 to 29 and the doomed ones 100 to 119, so no two
            // share an id.
            live[k] = make(static_cast<kind_index>(k), 10 + k);
            ASSERT_NE(live[k], nullptr) << kinds[k].module;
            gui_widget_obj* doomed = make(static_cast<kind_index>(k), 100 + k);
            // The address is saved before the removal, because gui_widget_remove is given the
            // address of doomed and can overwrite it.
            deleted[k] = doomed;
            ASSERT_EQ(gui_widget_remove(&doomed), 1);
        }
        // Valid partners for the calls that take a row or a series besides the widget. With them
        // in place, the widget handle is the only bad argument.
        live_row = gui_listview_add_row(live[LISTVIEW]);
        live_series = gui_graph_data_create(1, GUI_GRAPH_TYPE_YT, 4);
        ASSERT_NE(live_row, nullptr);
        ASSERT_EQ(gui_graph_attach_data(live[GRAPH], live_series), 1);
        pass();  // deletes them
        // The case is worth something only if the record has really gone back to the heap. A
        // record still allocated, or an address handed out again, stops the test here.
        for (gui_widget_obj* d : deleted) ASSERT_FALSE(gui_mem_is_allocated(d, 0)) << "record still allocated";
        // A page without read or write permission: touching it through a handle ends the test
        // program with a memory fault. A function that looks into a handle before it has checked
        // the address therefore cannot go unnoticed.
        unreadable = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(unreadable, MAP_FAILED);
        settle();
    }
    // The page comes from mmap and not from the library's heap, so the base class does not know of
    // it and it is given back here.
    void TearDown() override {
        munmap(unreadable, 4096);
        kind_test::TearDown();
    }

    gui_widget_obj* make(kind_index k, gui_id id) {
        // Places widgets on a grid of 60 pixels, 8 columns by 5 rows; at 50 x 40 they do not reach
        // into the next cell. Id 12 goes to x = 10 + 4 * 60 = 250 and y = 10 + 2 * 60 = 130. A
        // cell repeats only after 40 ids, so the twenty live widgets all have cells of their own.
        return create(kinds[k].create, 10.0f + id % 8 * 60, 10.0f + id % 5 * 60, 50, 40, nullptr, id);
    }

    // A live widget of another kind than k's (one that cannot hold children for core rows).
    gui_widget_obj* other_kind(kind_index k) const { return live[k == BUTTON ? CHECKBOX : BUTTON]; }

    // What a refused call must leave as it was: the heap, the core's state, every live record
    // byte for byte, and the heap block that is no widget.
    struct snapshot {
        // heap is the number of free bytes, so memory that was allocated and kept, or freed, by a
        // refused call shows as a difference.
        uint32_t heap, core_flags;
        gui_widget_obj *focused, *active, *window;
        // The length of probe_log: one more entry means that the call got as far as a recording
        // callback.
        size_t commands;
        std::vector<uint8_t> bytes;
        // Compares the members one by one, so a member added to the struct is compared without
        // further code, provided take() fills it.
        bool operator==(const snapshot&) const = default;
    };
    // The members are initialised by position, so the order here must follow the declaration. The
    // bytes start empty and are appended below.
    snapshot take() const {
        snapshot s{gui_mem_get_free(),
                   gui_core.flags,
                   gui_core.focused_widget,
                   gui_core.active_widget,
                   gui_core.active_window,
                   probe_log.size(),
                   {}};
        for (const gui_widget_obj* w : live) {
            const auto* b = reinterpret_cast<const uint8_t*>(w);
            // The size comes from the widget's type and not from sizeof(gui_widget_obj), so that
            // the fields a kind adds after the common part are compared as well. Memory that a
            // record merely points to is not in the copy.
            s.bytes.insert(s.bytes.end(), b, b + w->type->size);
        }
        s.bytes.insert(s.bytes.end(), not_a_widget, not_a_widget + NOT_A_WIDGET_SIZE);
        return s;
    }

    static constexpr uint32_t NOT_A_WIDGET_SIZE = 512;
    // Both arrays are indexed by kind_index. live[CORE] and live[BUTTON] are two different
    // buttons.
    gui_widget_obj* live[KIND_COUNT] = {};
    // Addresses of freed records. They may be passed as handles, but the test itself must not read
    // through them.
    gui_widget_obj* deleted[KIND_COUNT] = {};
    uint8_t* not_a_widget = nullptr;
    void* unreadable = nullptr;
};

// Calls each row with each case that applies to it and compares three things: the messages of the
// parameter check, the answer, and a snapshot taken just before the call. A plain row of a kind
// gets all seven cases and a plain CORE row six, as it has no wrong kind. The keyboard row gets
// five, without null and without the wrong kind.
TEST_F(bad_handle_test, every_public_function_refuses_every_bad_handle_and_changes_nothing) {
    gui_widget_obj copy;
    // The content is that of a real widget and only the address on the stack is wrong, so a check
    // that trusts the content would accept it. sizeof copy covers the common part alone, whatever
    // the size of the button's record.
    memcpy(static_cast<void*>(&copy), live[BUTTON], sizeof copy);  // carries the footprint, outside the heap

    struct handle_case {
        const char* name;
        // A function of the row, because some handles depend on the row's kind. Outside the case
        // "null", a null answer means that the case does not apply to the row.
        std::function<gui_widget_obj*(const row&)> handle;
    };
    const handle_case cases[] = {
        {"null", [](const row&) -> gui_widget_obj* { return nullptr; }},
        {"removed and deleted widget of the kind", [&](const row& r) { return deleted[r.kind]; }},
        {"heap memory that is no widget", [&](const row&) { return reinterpret_cast<gui_widget_obj*>(not_a_widget); }},
        {"the middle of a live widget's record",
         [&](const row& r) {
             // The address lies inside an allocated block but not at its start. Asking only
             // whether it belongs to the heap would let it pass.
             return reinterpret_cast<gui_widget_obj*>(reinterpret_cast<uint8_t*>(live[r.kind]) + 16);
         }},
        {"live widget of the wrong kind",
         [&](const row& r) -> gui_widget_obj* {
             // The order of these questions decides the handle. A row that takes any widget has no
             // wrong kind; a CORE row has one only with CHILDREN; the other rows get the live
             // button, or the live checkbox if the row is the button's own.
             if (r.flags & ANY_WIDGET) return nullptr;
             if (r.kind == CORE) return (r.flags & CHILDREN) ? live[BUTTON] : nullptr;
             return other_kind(r.kind);
         }},
        {"copy of a widget outside the heap", [&](const row&) { return &copy; }},
        {"address that cannot be read",
         [&](const row&) { return reinterpret_cast<gui_widget_obj*>(static_cast<uint8_t*>(unreadable) + 64); }},
    };

    int calls = 0;
    for (const row& r : rows()) {
        for (const handle_case& c : cases) {
            gui_widget_obj* h = c.handle(r);
            // Skips the pairs without a bad handle: a null that means "does not apply", and the
            // real null case where null is a valid argument. The name is compared as a std::string
            // because comparing two char pointers would compare their addresses.
            if (h == nullptr && (c.name != std::string("null") || (r.flags & NULL_OK))) continue;
            SCOPED_TRACE(std::string(r.name) + " with " + c.name);
            const snapshot before = take();
            // Starts at 1, which is neither expected answer, so a call that did not happen cannot
            // pass for a refusal.
            uintptr_t result = 1;
            // Collects the messages reported while the call runs. The live widget of the row's
            // kind goes along for the calls that need a second, valid handle.
            const std::vector<std::string> checks = param_checks_of([&] { result = r.call(h, live[r.kind]); });
            calls++;
            // NULL_MESSAGE cancels SILENT for null only. gui_dialog_dismiss with null must give
            // the message, and with a deleted window it must give none.
            const bool silent = (r.flags & SILENT) && !(h == nullptr && (r.flags & NULL_MESSAGE));
            if (silent)
                EXPECT_TRUE(checks.empty()) << checks.size() << " messages";
            else
                EXPECT_EQ(checks, std::vector<std::string>{kinds[r.kind].module});
            // The expected -1 goes through word() like the row's answer, so both are widened to a
            // word with all bits set.
            EXPECT_EQ(result, (r.flags & MINUS_ONE) ? word(int16_t{-1}) : 0u);
            EXPECT_TRUE(take() == before) << "something changed";
            // Runs after the comparison, so that its own effects are not counted as the call's,
            // and before the next snapshot.
            settle();
        }
    }
    // The first number counts the rows of the table, the second the calls that were made after the
    // skipped pairs.
    printf("bad-handle table: %zu functions, %d calls\n", rows().size(), calls);
    // Puts the two numbers into the test report as well, where a run that lost rows or cases can
    // be told from a full one.
    RecordProperty("functions", static_cast<int>(rows().size()));
    RecordProperty("calls", calls);
}

// A kind's create function with a parent that cannot be one puts the widget on the active window
// (the desktop here), without a message: the parent is only a wish.
TEST_F(bad_handle_test, creation_with_a_bad_parent_lands_on_the_active_window) {
    gui_widget_obj copy;
    // Here the copy is of a window, a kind that can hold children, so that only its address speaks
    // against it as a parent.
    memcpy(static_cast<void*>(&copy), live[WINDOW], sizeof copy);
    const struct {
        const char* name;
        gui_widget_obj* parent;
    } parents[] = {
        {"removed and deleted window", deleted[WINDOW]},
        {"heap memory that is no widget", reinterpret_cast<gui_widget_obj*>(not_a_widget)},
        {"a kind that holds no children", live[BUTTON]},
        {"copy of a window outside the heap", &copy},
        {"address that cannot be read", reinterpret_cast<gui_widget_obj*>(static_cast<uint8_t*>(unreadable) + 64)},
    };
    // Taken before the first creation. After the loop the same number must come back, which shows
    // that the widgets created here left nothing behind.
    const uint32_t heap = gui_mem_get_free();
    // From WINDOW to TEXTVIEW each create function comes up once: CORE, KEYBOARD and DIALOG would
    // only repeat the button, the edit text and the window. That makes 17 kinds with 5 parents
    // each, 85 creations.
    for (int k = WINDOW; k <= TEXTVIEW; k++) {
        for (const auto& p : parents) {
            SCOPED_TRACE(std::string(kinds[k].module) + " on " + p.name);
            gui_widget_obj* w = nullptr;
            gui_widget_obj* const fallback = gui_core.active_window;  // a new window becomes the active one
            // The list of messages must be empty: a parent that cannot be used is passed over
            // silently, unlike a bad handle in the table above.
            EXPECT_TRUE(param_checks_of([&] { w = kinds[k].create(900, 5, 5, 20, 20, p.parent, nullptr, 0); }).empty());
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->parent, fallback);
            ASSERT_EQ(gui_widget_remove(&w), 1);
            // The removal only marks the widget, and the pass deletes it. Without a pass each
            // time, the removed widgets would pile up while the next ones are created.
            pass();
        }
    }
    settle();
    EXPECT_EQ(gui_mem_get_free(), heap);
}

// The graph's data series are handles too; null is refused with the message.
TEST_F(bad_handle_test, graph_data_functions_refuse_a_null_series) {
    // gui_graph_data_free takes the address of a handle, so there are two ways to give it null: no
    // address at all, and the address of this null handle. Both must be refused.
    gui_graph_data* none = nullptr;
    const struct {
        const char* name;
        // A std::function because some of the calls capture the fixture or the null handle and
        // others capture nothing, so their lambdas have different types.
        std::function<uintptr_t()> call;
    } calls[] = {
        {"data_free(null)", [] { return word(gui_graph_data_free(nullptr)); }},
        {"data_free(&null)", [&] { return word(gui_graph_data_free(&none)); }},
        {"data_set_color", [] { return word(gui_graph_data_set_color(nullptr, 0xFF00FF00)); }},
        {"data_add_value", [] { return word(gui_graph_data_add_value(nullptr, 1, 2)); }},
        {"attach_data", [&] { return word(gui_graph_attach_data(live[GRAPH], nullptr)); }},
        {"detach_data", [&] { return word(gui_graph_detach_data(live[GRAPH], nullptr)); }},
    };
    // In the attach and detach calls the graph is the live one, so the message can only come from
    // the series.
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        const uint32_t heap = gui_mem_get_free();
        // Starts at 1, so that the 0 checked below must come from the call.
        uintptr_t r = 1;
        // Exactly one message is allowed, and it names the graph's module: the series have no
        // module of their own in these checks.
        EXPECT_EQ(param_checks_of([&] { r = c.call(); }), std::vector<std::string>{"src/widget/gui_graph"});
        EXPECT_EQ(r, 0u);
        EXPECT_EQ(gui_mem_get_free(), heap);
    }
}

}  // namespace
