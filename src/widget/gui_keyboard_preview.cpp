// The keyboard's preview: the field's text and caret above the keys, drawn as the edit text draws.
#include "gui_keyboard_parts.h"

#include "gui_container.h"
#include "gui_draw.h"
#include "gui_string.h"
#include "gui_text_internal.h"  // the renderer's line layout, so the caret agrees with the glyphs

namespace gui_kb {

namespace {

// As wide as the key rows, standing on the keys one row gap above them, as high as the field
// within the upper half. Percent of the keyboard's width and height.
constexpr float PREVIEW_X = 0.5f, PREVIEW_WIDTH = 99;
constexpr float PREVIEW_BOTTOM = 49.5f, PREVIEW_MAX_HEIGHT = 49;
constexpr gui_dim PREVIEW_INSET = 5;  // frame to text, as in an edit text
constexpr gui_dim CARET_WIDTH = 2;    // kept free right of the text, so a line that fills the box still shows it

// Where the cursor falls in the laid-out text: its line (from 0), that line's width and the
// advance from the line's start to the cursor; lines is the number of lines the text takes.
struct caret_spot {
    int32_t line, width, offset, lines;
};

void draw_preview(gui_widget_obj* preview, const gui_display* disp);
const gui_font* preview_font(gui_widget_obj* target);
caret_spot locate_caret(const gui_font* font, const char* text, const char* cursor, const gui_text_params* p);
int32_t advance_to(const gui_font* font, const char* from, const char* cursor, uint32_t drawn);
int32_t line_left(const gui_text_params* p, int32_t width);
int32_t text_top(const gui_text_params* p, int32_t height, uint8_t multiline);
gui_display clip_to(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height);

// A plain container drawn as the field; touches on it are touches on the keyboard's background.
uint8_t preview_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_DRAW) {
        draw_preview(h, param->display);
        return 1;
    }
    return gui_widget_call_type_handler(h, cmd, param, result);
}

}  // namespace

// Out of memory the keyboard works without it. Hidden until a target is shown.
void build_preview(gui_widget_obj* keyboard) {
    gui_widget_obj* preview = gui_container_create(GUI_KEYBOARD_PREVIEW, 0, 0, 1, 1, keyboard, preview_callback,
                                                   GUI_WIDGET_CREATE_NO_INVALIDATE);
    if (preview == nullptr) {
        return;
    }
    gui_widget_set_x_percent(preview, PREVIEW_X);
    gui_widget_set_width_percent(preview, PREVIEW_WIDTH);
    gui_widget_hide(preview);
    gui_widget_suppress_invalidate(preview, 0, 1);
}

// The field's height, at least one line of its font and at most the space above the keys; the
// preview stands on the keys so that a short field sits where the thumbs are.
void fit_preview(gui_widget_obj* keyboard, gui_widget_obj* target) {
    gui_widget_obj* preview = gui_widget_find_child_by_id(GUI_KEYBOARD_PREVIEW, keyboard, 0);
    if (preview == nullptr) {
        return;
    }
    if (target == nullptr) {
        gui_widget_hide(preview);
        return;
    }
    const float area = gui_widget_get_inner_height(keyboard);
    const int32_t bottom = static_cast<int32_t>(area * PREVIEW_BOTTOM / 100);
    const int32_t most = static_cast<int32_t>(area * PREVIEW_MAX_HEIGHT / 100);
    const gui_font* font = preview_font(target);
    int32_t height = target->abs_height;
    const int32_t least = (font != nullptr ? font->size : 0) + 2 * PREVIEW_INSET;
    if (height < least) {
        height = least;
    }
    if (height > most) {
        height = most;
    }
    gui_widget_set_height(preview, static_cast<gui_dim>(height));
    gui_widget_set_y(preview, static_cast<gui_dim>(bottom - height));
    gui_widget_show(preview);
    gui_widget_invalidate(preview);  // a new target, or the same one with a text changed meanwhile
}

// After every key: only the preview is redrawn, the keys stay as they are. Invalidating the
// preview reports back here when the application made it the target.
void refresh_preview(void) {
    if (kb.refreshing) {
        return;
    }
    gui_widget_obj* keyboard = live_keyboard();
    gui_widget_obj* preview =
        keyboard != nullptr ? gui_widget_find_child_by_id(GUI_KEYBOARD_PREVIEW, keyboard, 0) : nullptr;
    if (preview != nullptr) {
        kb.refreshing = 1;
        gui_widget_invalidate(preview);
        kb.refreshing = 0;
    }
}

namespace {

// Drawn as the edit text draws itself (frame, background, the focus frame, the text showing its
// end or its last lines), with the caret after the character before the cursor. The text is read
// from the target at every draw: nothing is copied or allocated. A cursor behind a final line
// feed stands on a line of its own, so the box keeps room for that line at its bottom.
void draw_preview(gui_widget_obj* preview, const gui_display* disp) {
    gui_widget_obj* target = live_target();
    const gui_text_field look = field_of(target);
    const gui_dim x = preview->abs_x, y = preview->abs_y, w = preview->abs_width, h = preview->abs_height;
    gui_draw_rect_3d(disp, x, y, w, h, GUI_DRAW_3D_PRESSED);
    gui_draw_fill_rect(disp, x + 2, y + 2, w - 4, h - 4, look.bg);
    gui_draw_rect(disp, x + 3, y + 3, w - 6, h - 6, look.border);
    const gui_font* font = target != nullptr ? preview_font(target) : nullptr;
    if (font == nullptr || font->size == 0) {
        return;
    }
    const gui_dim ix = x + PREVIEW_INSET, iy = y + PREVIEW_INSET;
    const gui_dim iw = w - 2 * PREVIEW_INSET, ih = h - 2 * PREVIEW_INSET;
    const gui_display inner = clip_to(disp, ix, iy, iw, ih);
    if (inner.x1 >= inner.x2 || inner.y1 >= inner.y2) {
        return;
    }
    const char* text = gui_widget_get_text(target);
    if (text == nullptr) {
        text = "";
    }
    const uint32_t length = gui_string_length_bytes(text);
    // A translated text has no cursor of its own: the caret goes to its end.
    const uint32_t cursor = text == target->text && target->text_cursor < length ? target->text_cursor : length;

    gui_text_params p;
    gui_widget_text_box(&p, ix, iy, iw - CARET_WIDTH, ih, look.align, look.fg);
    p.line_height = font->size;
    // SHOW_LAST_LINES keeps spaces as typed, so the caret moves on with every space.
    p.flags = GUI_TEXT_FLAG_SHOW_END | GUI_TEXT_FLAG_SHOW_LAST_LINES;
    if (look.multiline) {
        p.flags |= GUI_TEXT_FLAG_MULTILINE;
    }
    caret_spot c = locate_caret(font, text, text + cursor, &p);
    const int32_t lh = p.line_height;
    int64_t text_height = static_cast<int64_t>(look.multiline ? c.lines : 1) * lh;
    if (text_height > (int64_t{1} << 28)) {
        text_height = int64_t{1} << 28;  // as the renderer keeps it
    }
    if (!look.multiline) {
        c.line = 0;
    } else if (c.line == c.lines && p.height > lh) {
        p.height = static_cast<gui_dim>(p.height - lh);  // the caret's own line below the text
    }
    const int32_t top = text_top(&p, static_cast<int32_t>(text_height), look.multiline);
    int32_t caret_x = line_left(&p, c.width) + c.offset;
    // A text too wide for the box shows its end: the renderer keeps the tail that fits and places
    // it (moving a left-aligned box's x); the caret stands as far from that tail's end.
    int32_t text_width = 0;
    gui_text_measure(font, text, &p, &text_width, nullptr);
    const uint8_t shows_end = text_width > p.width;
    int32_t shown = 0;
    if (shows_end) {
        gui_text_end_tail(font, text, p.width, &shown);
    }
    if (*text != '\0') {
        gui_draw_text(&inner, font, text, &p);
    }
    if (shows_end) {
        caret_x = line_left(&p, shown) + shown - (c.width - c.offset);
    }
    if (caret_x > int32_t{ix} + iw - CARET_WIDTH) {
        caret_x = ix + iw - CARET_WIDTH;
    }
    if (caret_x < ix) {
        caret_x = ix;
    }
    const int64_t caret_y = top + static_cast<int64_t>(c.line) * lh;
    gui_draw_fill_rect(&inner, static_cast<gui_dim>(caret_x), gui_dim_clamp(caret_y), CARET_WIDTH,
                       static_cast<gui_dim>(lh), look.fg);
}

// The target's font; a target without one is shown in the labels' font.
const gui_font* preview_font(gui_widget_obj* target) {
    if (target->font != nullptr) {
        return target->font;
    }
    return kb.target_font != nullptr ? kb.target_font : kb.keyboard_font;
}

// Walks the lines with the renderer's own line layout, so the caret lands where the glyphs were
// painted. A cursor at a line break belongs to the next line; at the end of the text, to the
// last line unless that ended with a line feed (with spaces kept, only a line feed makes a line
// consume a character it does not draw).
caret_spot locate_caret(const gui_font* font, const char* text, const char* cursor, const gui_text_params* p) {
    const uint8_t multi = (p->flags & GUI_TEXT_FLAG_MULTILINE) ? 1 : 0;
    caret_spot c{-1, 0, 0, 0};
    const char* pos = text;
    while (*pos != '\0') {
        const gui_text_line line = gui_text_layout_line(font, p, &pos);
        if (line.consumed == 0) {
            break;  // a box too narrow for a character: the renderer stops there too
        }
        const uint8_t last = !multi || *line.next == '\0';
        if (c.line < 0 && (cursor < line.next || (last && line.consumed == line.drawn))) {
            c.line = c.lines;
            c.width = line.width;
            c.offset = advance_to(font, pos, cursor, line.drawn);
        }
        c.lines++;
        pos = line.next;
        if (!multi) {
            break;
        }
    }
    if (c.line < 0) {
        c.line = c.lines;  // on a line of its own, at its start
    }
    return c;
}

// Advance of the drawn characters from `from` up to the cursor, as the renderer steps them.
int32_t advance_to(const gui_font* font, const char* from, const char* cursor, uint32_t drawn) {
    gui_string s;
    gui_string_begin(&s, from);
    int32_t sum = 0;
    uint32_t ch;
    for (uint32_t i = 0; i < drawn && s.str != nullptr && s.str < cursor && gui_text_next_char(&s, &ch); i++) {
        sum += gui_text_advance(font, ch);  // a line feed or carriage return is drawn as a space
    }
    return sum;
}

// Left end of a line of this width, as the renderer aligns it.
int32_t line_left(const gui_text_params* p, int32_t width) {
    const uint8_t h = p->align & 0x03;
    if (h == GUI_ALIGN_H_CENTER) {
        return p->x + (p->width - width) / 2;
    }
    if (h == GUI_ALIGN_H_RIGHT) {
        return p->x + p->width - width;
    }
    return p->x;
}

// Top of the first line, as the renderer places a text of this height: aligned in the box but
// not above it, unless wrapped text taller than the box ends at its bottom.
int32_t text_top(const gui_text_params* p, int32_t height, uint8_t multiline) {
    int32_t top = p->y;
    const uint8_t v = p->align & 0x0C;
    if (v == GUI_ALIGN_V_CENTER) {
        top = p->y + (p->height - height) / 2;
    } else if (v == GUI_ALIGN_V_BOTTOM) {
        top = p->y + p->height - height;
    }
    if (top < p->y) {
        top = p->y;
    }
    if (multiline && height > p->height) {
        top = p->y + p->height - height;
    }
    return top;
}

// The clip narrowed to a rectangle.
gui_display clip_to(const gui_display* disp, gui_dim x, gui_dim y, gui_dim width, gui_dim height) {
    gui_display d = *disp;
    const int32_t x2 = int32_t{x} + width, y2 = int32_t{y} + height;
    if (d.x1 < x) {
        d.x1 = x;
    }
    if (d.y1 < y) {
        d.y1 = y;
    }
    if (d.x2 > x2) {
        d.x2 = static_cast<gui_dim>(x2);
    }
    if (d.y2 > y2) {
        d.y2 = static_cast<gui_dim>(y2);
    }
    return d;
}

}  // namespace

}  // namespace gui_kb
