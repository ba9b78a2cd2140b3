// Attributes common to every kind: font, colour table, user data and application callback.
#include <cstring>

#include "gui_mem.h"
#include "gui_widget_internal.h"

// Stores per-widget attributes in the widget record and reads them back. Colours are
// copy-on-write: a widget reads its kind's shared table until the first colour is set, then owns a
// private copy that wins on every later read. Only a font change repaints here; after a colour
// change the caller invalidates.
GUI_MODULE("src/widget/gui_widget");

// Colour of an index with neither an own nor a default table.
inline constexpr gui_color GUI_WIDGET_COLOR_FALLBACK = 0xFF000000;

uint8_t gui_widget_set_font(gui_widget_obj* h, const gui_font* font) {
    GUI_WIDGET_CHECK(h);
    // Compares pointers, not contents, so setting the same font again costs no redraw.
    if (h->font != font) {
        h->font = font;
        gui_widget_invalidate_with_parent(h);
    }
    return 1;
}

const gui_font* gui_widget_get_font(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return h->font;
}

uint8_t gui_widget_set_default_font(const gui_font* font) {
    GUI_ASSERT_PARAM(font != nullptr && gui_core.initialized);
    gui_core.default_font = font;
    return 1;
}

uint8_t gui_widget_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK(h);
    uint8_t count = h->type->color_count;
    if (h->colors == nullptr) {
        // A kind without colours is refused before a zero-sized table is requested.
        if (count == 0) {
            return 0;
        }
        h->colors = static_cast<gui_color*>(gui_mem_calloc(count, sizeof(gui_color)));
        if (h->colors == nullptr) {
            return 0;  // the kind's defaults stay in force
        }
        // Copying every default first keeps the other indexes unchanged: on a text view, setting
        // index 0 leaves index 1 at 0xFF000000.
        if (h->type->colors != nullptr) {
            memcpy(h->colors, h->type->colors, count * sizeof(gui_color));
        }
    }
    if (index >= count) {
        return 0;
    }
    h->colors[index] = color;
    return 1;
}

gui_color gui_widget_get_color(gui_widget_obj* h, uint8_t index) {
    GUI_WIDGET_CHECK(h);
    if (index >= h->type->color_count) {
        return GUI_WIDGET_COLOR_FALLBACK;  // both tables hold color_count entries; never read past them
    }
    if (h->colors != nullptr) {
        return h->colors[index];
    }
    if (h->type->colors != nullptr) {
        return h->type->colors[index];
    }
    return GUI_WIDGET_COLOR_FALLBACK;
}

uint8_t gui_widget_set_user_data(gui_widget_obj* h, void* data) {
    GUI_WIDGET_CHECK(h);
    // Only the pointer is kept; the data is neither copied nor freed here.
    h->user_data = data;
    return 1;
}

void* gui_widget_get_user_data(gui_widget_obj* h) {
    GUI_WIDGET_CHECK(h);
    return h->user_data;
}

uint8_t gui_widget_set_callback(gui_widget_obj* h, gui_widget_callback cb) {
    GUI_WIDGET_CHECK(h);
    h->callback = cb;
    return 1;
}
