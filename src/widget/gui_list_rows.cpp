// Steps shared by the list-like kinds: rows, scroll limits, selection, the scroll bar's zones.
#include "gui_list_rows.h"

#include <bit>
#include <cstdint>

#include "gui_draw.h"
#include "gui_input.h"
#include "gui_mem.h"

namespace {

// Keeps a list's item count, first visible row, selection and scroll bar flag in step with each
// other, and draws its rows, for whichever widget kind passes in a gui_list_rows view. State is
// changed through the view's pointers, so what one step writes the next one sees at once, while
// the item height and the number of rows that fit are copies taken when the view was built. Adding
// and deleting first change the items and the count, then call gui_list_rows_fix to restore the
// limits, then invalidate the widget. Drags, bar clicks and keys are reduced to single steps. The
// drawing steps read this state without changing it.
int32_t clamp(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Highest index the first row may show: the last rows are filled when the items do not all fit.
int32_t top_limit(const gui_list_rows* r) {
    // With 12 items and 5 rows the limit is 7, so items 7 to 11 fill the view; with 3 items the
    // difference is -2 and the limit becomes 0.
    const int32_t limit = int32_t{*r->count} - r->vis;
    return limit > 0 ? limit : 0;
}

uint8_t bar_shown(const gui_list_rows* r) {
    return (*r->flags & r->bar_on) != 0;
}

void free_one(gui_list_rows_free free_item, gui_list_entry* e) {
    // Without a function of its own, a kind promises that an item is a single gui_mem block owning
    // nothing else.
    if (free_item != nullptr) {
        free_item(e);
    } else {
        gui_mem_free(e);
    }
}

}  // namespace

// ---- Measures -----------------------------------------------------------------------------------

gui_dim gui_list_rows_item_height(const gui_font* font) {
    if (font == nullptr) {
        return 0;
    }
    // The factor is the single-precision 1.3, but the product is formed in double precision:
    // in single precision 10 x 1.3f rounds up to 13, where rows of 12 are meant.
    constexpr float factor = std::bit_cast<float>(uint32_t{0x3FA66666});
    // Ties the bit pattern to the decimal value, so a mistyped digit stops the build.
    static_assert(factor == 1.3f);
    // The cast drops the fraction: size 20 gives 25.999999 and therefore rows of 25.
    return static_cast<gui_dim>(static_cast<double>(factor) * font->size);
}

int16_t gui_list_rows_fit(int32_t height, gui_dim ih) {
    // A list without a font has item height 0, which must not reach the division below.
    if (ih <= 0 || height <= 0) {
        return 0;
    }
    // A partly visible row does not count: height 110 with rows of 20 gives 5.
    return static_cast<int16_t>(height / ih);
}

// ---- Items by index -----------------------------------------------------------------------------

gui_list_entry* gui_list_rows_nth(const gui_list_rows* r, uint16_t index) {
    if (index >= *r->count) {
        return nullptr;
    }
    if (index == 0) {
        return r->items->first;
    }
    // Both ends are taken straight from the root, so reaching the last item needs no walk through
    // the list.
    if (index == *r->count - 1) {
        return r->items->last;
    }
    return gui_list_get_nth(r->items, index);
}

int32_t gui_list_rows_index_of(const gui_list_rows* r, const gui_list_entry* item) {
    int32_t i = 0;
    for (auto* e : gui_list_items<gui_list_entry>(r->items)) {
        // Items are matched by address, not by content, so two rows with equal content stay
        // distinct.
        if (e == item) {
            return i;
        }
        ++i;
    }
    return -1;
}

uint8_t gui_list_rows_full(const gui_list_rows* r) {
    // To be asked before gui_list_rows_add, which does not check: at 32767 items one more would no
    // longer fit the int16_t count.
    return *r->count == INT16_MAX;
}

uint8_t gui_list_rows_add(const gui_list_rows* r, gui_list_entry* item) {
    gui_list_add(r->items, item);
    ++*r->count;
    // Runs after the count has grown, because the automatic scroll bar depends on it: with 5 rows
    // that fit, the sixth item turns the bar on.
    gui_list_rows_fix(r);
    gui_widget_invalidate(r->h);
    return 1;
}

uint8_t gui_list_rows_delete(const gui_list_rows* r, uint16_t index, gui_list_rows_free free_item) {
    gui_list_entry* e = gui_list_rows_nth(r, index);
    if (e == nullptr) {
        return 0;
    }
    // Unlinked before it is freed, since unlinking needs the entry and its neighbours intact.
    gui_list_remove(r->items, e);
    free_one(free_item, e);
    --*r->count;
    // By now the item is gone and the count is lowered, so a handler told of the cleared selection
    // finds the list already without it.
    if (r->selected != nullptr && *r->selected == index) {
        gui_list_rows_select(r, -1);
    }
    // Pulls the first row back when the list got shorter: 12 items, 5 rows and first row 7 become
    // 11 items and first row 6.
    gui_list_rows_fix(r);
    gui_widget_invalidate(r->h);
    return 1;
}

void gui_list_rows_free_all(const gui_list_rows* r, gui_list_rows_free free_item) {
    // Each entry is freed while the loop stands on it, so the iteration has to fetch the next link
    // beforehand.
    for (auto* e : gui_list_items<gui_list_entry>(r->items)) {
        free_one(free_item, e);
    }
    // The root would otherwise still point at freed items. Selection and first row keep their
    // values, as this serves a list that is going away.
    r->items->first = r->items->last = nullptr;
    *r->count = 0;
}

// ---- Selection and scrolling --------------------------------------------------------------------

void gui_list_rows_fix(const gui_list_rows* r) {
    // With no items left, count - 1 is -1, which is the cleared selection. A selection of -1 is
    // below any count and passes untouched.
    if (r->selected != nullptr && *r->selected >= *r->count) {
        gui_list_rows_select(r, *r->count - 1);
    }
    int16_t* top = r->visible_start;
    // The first row goes to 0 when everything fits; otherwise it may not exceed count - vis, the
    // same limit that top_limit gives.
    if (*top < 0 || r->vis >= *r->count) {
        *top = 0;
    } else if (*top + r->vis >= *r->count) {
        *top = static_cast<int16_t>(*r->count - r->vis);
    }
    // Only in automatic mode is the bar bit derived from the items; otherwise it stays as
    // gui_list_rows_set_bar left it.
    if (*r->flags & r->bar_auto) {
        *r->flags = r->vis < *r->count ? (*r->flags | r->bar_on) : (*r->flags & ~r->bar_on);
    }
}

void gui_list_rows_select(const gui_list_rows* r, int32_t index) {
    // Reads through selected without a null test, so only kinds with a selection may come here. An
    // unchanged index sends no notification.
    if (index == *r->selected) {
        return;
    }
    *r->selected = static_cast<int16_t>(index);
    gui_widget_notify(r->h, GUI_CMD_SELECTION_CHANGED);
}

// An index past the end selects the last item and any negative one clears the selection, so the
// application is never told of a selection that names no item.
uint8_t gui_list_rows_set_selection(const gui_list_rows* r, int32_t index) {
    gui_list_rows_select(r, index < 0 ? -1 : (index < *r->count ? index : *r->count - 1));
    gui_list_rows_fix(r);
    gui_widget_invalidate(r->h);
    return 1;
}

// Without items there is nothing to select: the selection stays cleared.
void gui_list_rows_step_selection(const gui_list_rows* r, int32_t step) {
    if (step == 0 || *r->count == 0) {
        return;
    }
    const int32_t next = int32_t{*r->selected} + step;
    // From no selection (-1) a step of 1 gives item 0, and a step of -1 gives -2, which is raised
    // to 0 as well.
    gui_list_rows_select(r, step < 0 ? (next > 0 ? next : 0) : (next < *r->count ? next : *r->count - 1));
    gui_widget_invalidate(r->h);
}

uint8_t gui_list_rows_scroll(const gui_list_rows* r, int32_t step) {
    // The sum is pinned to the int16_t range before it is stored, so a large step cannot wrap to
    // the other end; gui_list_rows_fix then brings it within the real limits. The old value
    // decides whether anything moved.
    const int16_t before = *r->visible_start;
    *r->visible_start = static_cast<int16_t>(clamp(int32_t{before} + step, INT16_MIN, INT16_MAX));
    gui_list_rows_fix(r);
    if (*r->visible_start == before) {
        return 0;
    }
    gui_widget_invalidate(r->h);
    return 1;
}

void gui_list_rows_scroll_step(const gui_list_rows* r, int32_t step) {
    if (step == 0) {
        return;
    }
    const int32_t next = int32_t{*r->visible_start} + step;
    if (step < 0) {
        *r->visible_start = static_cast<int16_t>(next > 0 ? next : 0);
    } else {
        // Only the upper limit matters when moving down, and only 0 when moving up, so each
        // direction checks one end.
        const int32_t limit = top_limit(r);
        *r->visible_start = static_cast<int16_t>(next < limit ? next : limit);
    }
    gui_widget_invalidate(r->h);
}

uint8_t gui_list_rows_set_auto(const gui_list_rows* r, uint8_t on) {
    // Turning automatic mode off leaves the bar bit alone, so the bar stays as it last was.
    const uint8_t flags = on ? (*r->flags | r->bar_auto) : (*r->flags & ~r->bar_auto);
    if (flags != *r->flags) {
        *r->flags = flags;
        gui_widget_invalidate(r->h);
    }
    return 1;
}

uint8_t gui_list_rows_set_bar(const gui_list_rows* r, uint8_t visible) {
    // In automatic mode the next gui_list_rows_fix would overwrite the bit, so the request is
    // refused.
    if (*r->flags & r->bar_auto) {
        return 0;
    }
    const uint8_t flags = visible ? (*r->flags | r->bar_on) : (*r->flags & ~r->bar_on);
    if (flags == *r->flags) {
        return 0;
    }
    *r->flags = flags;
    gui_widget_invalidate(r->h);
    return 1;
}

// ---- Touch and keys -----------------------------------------------------------------------------

// A finger moving up (y falling) shows later items; at most one row per move.
void gui_list_rows_drag(const gui_list_rows* r, int16_t* touch_y, int16_t y) {
    if (r->ih == 0) {
        return;
    }
    // With rows of 20 and a start at 100, y = 80 does nothing yet and y = 79 scrolls one row on;
    // the reference then becomes 79, so the next row needs another 21 pixels.
    const int32_t d = int32_t{*touch_y} - y;
    if (d > r->ih || d < -r->ih) {
        gui_list_rows_scroll_step(r, d > 0 ? 1 : -1);
        *touch_y = y;
    }
}

uint8_t gui_list_rows_bar_click(const gui_list_rows* r, int16_t x, int16_t y) {
    // Coordinates are relative to the widget: at width 200 and bar width 30, x from 171 on belongs
    // to the bar.
    if (!bar_shown(r) || x <= r->h->abs_width - r->slider_width) {
        return 0;
    }
    if (y < r->slider_width) {
        gui_list_rows_scroll_step(r, -1);
    } else if (y > r->h->abs_height - r->slider_width) {
        gui_list_rows_scroll_step(r, 1);
    }
    // A click between the two end zones scrolls nothing but still counts as taken, so the caller
    // does not select the row beneath the bar.
    return 1;
}

void gui_list_rows_click_row(const gui_list_rows* r, int32_t row) {
    const int32_t index = int32_t{*r->visible_start} + row;
    // A click below the last item, such as row 3 with first row 10 and 12 items, leaves the
    // selection alone.
    if (row >= 0 && index < *r->count) {
        gui_list_rows_select(r, index);
        gui_widget_invalidate(r->h);
    }
}

uint8_t gui_list_rows_key(const gui_list_rows* r, const gui_key_data* key) {
    const uint8_t code = static_cast<uint8_t>(key->keys[0]);
    if (code != GUI_KEY_DOWN && code != GUI_KEY_UP) {
        return 0;
    }
    gui_list_rows_step_selection(r, code == GUI_KEY_DOWN ? 1 : -1);
    return 1;
}

// ---- Drawing ------------------------------------------------------------------------------------

gui_dim gui_list_rows_draw_bar(const gui_list_rows* r, const gui_display* disp, gui_dim x, gui_dim y, gui_dim w,
                               gui_dim h) {
    if (!bar_shown(r)) {
        // One pixel is kept back at the right edge, as it is beside a visible bar.
        return static_cast<gui_dim>(w - 1);
    }
    gui_draw_scrollbar_desc sb;
    gui_draw_scrollbar_init(&sb);
    // At width 200 and bar width 30 the bar covers x + 169 to x + 198, leaving the outermost pixel
    // free.
    sb.x = static_cast<gui_dim>(x + w - r->slider_width - 1);
    sb.y = static_cast<gui_dim>(y + 1);
    sb.width = r->slider_width;
    sb.height = static_cast<gui_dim>(h - 2);
    sb.entries_total = static_cast<uint32_t>(*r->count);
    sb.entries_visible = static_cast<uint32_t>(r->vis);
    // A negative first row would turn into a huge number as unsigned.
    sb.entries_top = static_cast<uint32_t>(*r->visible_start > 0 ? *r->visible_start : 0);
    gui_draw_scrollbar(disp, &sb);
    return static_cast<gui_dim>(w - r->slider_width);
}

void gui_list_rows_draw(const gui_list_rows* r, const gui_display* disp, const gui_list_rows_layout* l,
                        gui_list_rows_paint paint) {
    if (r->ih == 0 || r->items->first == nullptr) {
        return;
    }
    // Works on a copy, so the caller's display keeps its clip; the bottom is only ever tightened,
    // never widened.
    gui_display clip = *disp;
    if (clip.y2 > l->bottom) {
        clip.y2 = static_cast<gui_dim>(l->bottom);
    }
    const uint8_t focused = (r->h->flags & GUI_WF_FOCUSED) != 0;
    int32_t top = l->top;
    int32_t i = 0;
    for (auto* e : gui_list_items<gui_list_entry>(r->items)) {
        if (top > clip.y2) {
            break;
        }
        // Skipped items do not advance top, so the item at visible_start lands on the layout's
        // first row. The counter has already moved on, hence i - 1 as the current index below.
        if (i++ < *r->visible_start) {
            continue;
        }
        uint8_t text = GUI_LIST_COLOR_TEXT;
        if (r->selected != nullptr && i - 1 == *r->selected) {
            const uint8_t bg = focused ? GUI_LIST_COLOR_SEL_FOC_BG : GUI_LIST_COLOR_SEL_NOFOC_BG;
            gui_draw_fill_rect(&clip, static_cast<gui_dim>(l->sel_x), static_cast<gui_dim>(top),
                               static_cast<gui_dim>(l->sel_width), r->ih, gui_widget_get_color(r->h, bg));
            text = focused ? GUI_LIST_COLOR_SEL_FOC : GUI_LIST_COLOR_SEL_NOFOC;
        }
        gui_text_params p;
        gui_widget_text_box(&p, static_cast<gui_dim>(l->text_x), static_cast<gui_dim>(top),
                            static_cast<gui_dim>(l->text_width), r->ih, GUI_ALIGN_H_LEFT | GUI_ALIGN_V_CENTER,
                            gui_widget_get_color(r->h, text));
        // Gets the narrowed clip, not the caller's display, so a last row that only partly fits is
        // cut off at the bottom.
        paint(r->h, &clip, e, &p);
        top += r->ih;
    }
}
