// Writing a widget kind: the handle checks, the focus and activation steps a kind may trigger,
// and the steps that kinds share (text in a box, notifying the application, a checked cast to
// the kind's record). The commands a kind receives are documented in gui_widget_cmd.h.
//
// A kind is a constant descriptor and one handler:
//
//   struct gui_led : gui_widget_obj { uint32_t type; uint8_t flags; };   // per-instance state
//   constexpr gui_color led_colors[] = {0xFF8080FF, 0xFF000080, 0xFF808080, 0xFF000000};
//   constexpr gui_widget_type led_type = {
//       .name = "LED", .size = sizeof(gui_led), .flags = 0, .callback = gui_led_callback,
//       .colors = led_colors, .color_count = gui_color_count(led_colors),
//   };
//
// Per-instance state lives in the derived record, never in file-level variables. The handler
// switches on the command, hands each case to a small function and returns 0 by default.
#pragma once

#include "gui_debug.h"
#include "gui_text.h"
#include "gui_touch.h"
#include "gui_widget.h"

// ---- Handle checks ------------------------------------------------------------------------------
// The one-line checks that open every public widget function (they return 0 / null on failure;
// the _OR forms return the value given). The reason the hook gets: "handle is not a widget",
// "handle is not a" with the kind's name, "handle is not a widget that holds children".
#define GUI_WIDGET_CHECK(h) GUI_ASSERT_PARAM_WHY(gui_widget_is_valid(h), "handle is not a widget", nullptr, {})
#define GUI_WIDGET_CHECK_KIND_OR(h, kind, fail) \
    GUI_ASSERT_PARAM_WHY(gui_widget_is_kind((h), (kind)), "handle is not a", &(kind)->name, fail)
#define GUI_WIDGET_CHECK_KIND(h, kind) GUI_WIDGET_CHECK_KIND_OR(h, kind, {})
#define GUI_WIDGET_CHECK_CHILDREN(h) \
    GUI_ASSERT_PARAM_WHY(gui_widget_allows_children(h), "handle is not a widget that holds children", nullptr, {})
// Declares `T* var` as h seen as the kind's record, after the kind check of h against kind.
#define GUI_WIDGET_CHECK_CAST(T, var, h, kind) GUI_WIDGET_CHECK_CAST_OR(T, var, h, kind, {})
#define GUI_WIDGET_CHECK_CAST_OR(T, var, h, kind, fail) \
    GUI_WIDGET_CHECK_KIND_OR(h, kind, fail);            \
    T* var = static_cast<T*>(h)

uint8_t gui_widget_is_valid(const gui_widget_obj* h);                          // non-null, footprint, library initialised
uint8_t gui_widget_is_kind(const gui_widget_obj* h, const gui_widget_type* t); // valid and of kind t (pointer equality)
uint8_t gui_widget_allows_children(const gui_widget_obj* h);                   // valid and kind has GUI_TF_ALLOW_CHILDREN

// ---- Pixel conversions ---------------------------------------------------------------------------
// Coordinates computed in wider types or from float requests, pinned to what gui_dim holds
// (a plain cast would wrap a far-off widget back onto the screen, or be undefined for a float).
constexpr gui_dim gui_dim_clamp(int64_t v) {
    return static_cast<gui_dim>(v < INT16_MIN ? INT16_MIN : (v > INT16_MAX ? INT16_MAX : v));
}
// Truncates toward zero; NaN gives 0.
constexpr gui_dim gui_dim_from_float(float v) {
    if (!(v == v)) {
        return 0;
    }
    return v <= -32768.0f ? INT16_MIN : (v >= 32767.0f ? INT16_MAX : static_cast<gui_dim>(v));
}

// Entries of a default colour table, for the descriptor's color_count.
template <unsigned N>
constexpr uint8_t gui_color_count(const gui_color (&)[N]) {
    static_assert(N <= 255, "a colour table holds at most 255 entries");
    return static_cast<uint8_t>(N);
}

// ---- Shared steps of the kinds ------------------------------------------------------------------
// Zeroed text parameters for the box (x, y, width, height) with the alignment (GUI_ALIGN_*) and
// one colour for the whole width (color1_width = width).
void gui_widget_text_box(gui_text_params* p, gui_dim x, gui_dim y, gui_dim width, gui_dim height, uint8_t align,
                         gui_color color);
// Draws the widget's text with its font in p's box when it has drawable text; 1 when drawn.
uint8_t gui_widget_draw_text(gui_widget_obj* h, const gui_display* disp, gui_text_params* p);
// Tells the application that the widget's state changed (SELECTION_CHANGED, VALUE_CHANGED):
// sent to the application callback when there is one, else to the kind's handler. No blocks.
void gui_widget_notify(gui_widget_obj* h, gui_cmd cmd);
// Sends GUI_CMD_CLICK from a key rather than a touch: to the application callback, else the
// kind's handler, with a touch block of the widget's size whose points are all 0 (a callback that
// reads the touch finds no null pointer) and a result block.
void gui_widget_click(gui_widget_obj* h);
// Gives h a label of the kind's own, a constant string never written through, without
// invalidating h or sending TEXT_CHANGED, so that a kind may relabel a widget while drawing it.
// A text buffer the application gave h is freed: the label takes the place of its text.
void gui_widget_set_label(gui_widget_obj* h, const char* label);

// ---- Focus and the active widget ----------------------------------------------------------------
// Called with valid widgets; no check.
void gui_widget_focus_move_to(gui_widget_obj* h);          // FOCUS_OUT / FOCUS_IN below the common ancestor
void gui_widget_focus_clear_all(void);                     // empty the chain
void gui_widget_activate(gui_widget_obj* h);               // deactivate, then make h active (ACTIVE_IN)
void gui_widget_deactivate(void);                          // ACTIVE_OUT, remember as active_old
uint8_t gui_widget_raise_with_ancestors(gui_widget_obj* h);// raise h and each ancestor; 1 when any moved

// ---- Text entry -------------------------------------------------------------------------------
// What types into text fields where there is no keyboard: the on-screen keyboard registers itself
// when it is built. A field kind opens the entry for itself on FOCUS_IN and closes it on
// FOCUS_OUT, reports its text changes and its deletion, and answers GUI_CMD_GET_FIELD; the widget
// core reports every invalidation. While nothing is registered every call answers 0.
struct gui_text_entry {
    uint8_t (*open)(gui_widget_obj* field);  // keys go to field (may be null); 0 when it cannot show
    uint8_t (*close)(void);                  // 0 when it cannot
    uint8_t (*changed)(gui_widget_obj* w);   // w's text or look changed: 1 when w is the entry's field
    uint8_t (*deleted)(gui_widget_obj* w);   // w goes: 1 when it was the entry's field, now forgotten
};
void gui_text_entry_register(const gui_text_entry* entry);  // replaces the one before; null: none
uint8_t gui_text_entry_open(gui_widget_obj* field);
uint8_t gui_text_entry_close(void);
uint8_t gui_text_entry_changed(gui_widget_obj* w);
uint8_t gui_text_entry_deleted(gui_widget_obj* w);

// ---- Key grab -----------------------------------------------------------------------------------
// For a widget that types on behalf of another, which may not be focused or even shown (the
// on-screen keyboard hides the field's window while it is up): while a shown widget holds the
// grab, the key dispatch sends it every queued key in place of the focused widget, and an
// unconsumed TAB moves no focus. A holder that cannot be seen (it or an ancestor hidden or of
// alpha 0) gets none: keys go to the focused widget then. The focus itself never changes.
// Deleting the holder ends the grab.
void gui_widget_key_grab(gui_widget_obj* h);               // h takes the keys; replaces an earlier holder
void gui_widget_key_release(gui_widget_obj* h);            // ends h's grab; nothing when another holds it
