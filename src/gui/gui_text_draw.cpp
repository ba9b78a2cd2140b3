// gui_draw_text: measures the text, places it in the box, lays it out line by line and hands each
// glyph to the painter (the driver's alpha operation when it has one, else software).
#include <cstring>

#include "gui_core.h"
#include "gui_debug.h"
#include "gui_string.h"
#include "gui_text_internal.h"
#include "gui_text_resume.h"

GUI_MODULE("src/gui/gui_text");

namespace {

constexpr uint32_t char_lf = 10;
constexpr uint32_t char_cr = 13;
constexpr uint32_t char_space = 32;

int32_t first_line_top(const gui_text_params* p, int32_t text_height);
int32_t line_left(const gui_text_params* p, int32_t line_width);
const char* draw_line(const gui_text_paint_ctx& c, const gui_font* font, const char* pos, const gui_text_line& line,
                      int32_t top);
const char* skip_line(const char* pos, const gui_text_line& line);

}  // namespace

// ---- Public API -------------------------------------------------------------------------------------

void gui_draw_text_init(gui_text_params* params) {
    GUI_ASSERT_PARAM_VOID(params != nullptr);
    memset(params, 0, sizeof *params);
}

void gui_draw_text(const gui_display* disp, const gui_font* font, const char* text, gui_text_params* params) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && font != nullptr && text != nullptr && params != nullptr);
    GUI_ASSERT_PARAM_VOID(gui_core.lcd.drawing_layer != nullptr);
    gui_text_params* p = params;
    if (p->line_height == 0) p->line_height = font->size;
    if (*text == '\0') return;
    // No glyph row is painted at or below the box bottom: a box that ends above the clip (a band
    // below it) shows nothing. SHOW_END still places the text, which moves p->x for the caller.
    if (int32_t{p->y} + p->height <= disp->y1 && !(p->flags & GUI_TEXT_FLAG_SHOW_END)) return;

    // The whole text is measured only when its size places it: vertical centring or bottom
    // alignment of a multi-line text, SHOW_END, or a multi-line SHOW_LAST_LINES text. Otherwise it
    // is laid out once. A single line is one line high whatever it holds: placing it vertically
    // needs no measuring.
    const uint8_t multi = (p->flags & GUI_TEXT_FLAG_MULTILINE) ? 1 : 0;
    int32_t tw = 0, th = multi ? 0 : p->line_height;
    const uint8_t v_align = p->align & 0x0C;
    const uint8_t last_lines = GUI_TEXT_FLAG_MULTILINE | GUI_TEXT_FLAG_SHOW_LAST_LINES;
    const bool measured = (multi && (v_align == GUI_ALIGN_V_CENTER || v_align == GUI_ALIGN_V_BOTTOM)) ||
                          (p->flags & GUI_TEXT_FLAG_SHOW_END) || (p->flags & last_lines) == last_lines;
    // In band mode a text crossing several bands keeps its size, and a multi-line one goes on where
    // the band above left it (gui_text_resume.h). SHOW_END moves p->x, so it is placed afresh.
    gui_text_resume_entry* kept = (multi || measured) && !(p->flags & GUI_TEXT_FLAG_SHOW_END)
                                      ? gui_text_resume_find(font, text, p)
                                      : nullptr;
    if (measured) {
        if (kept != nullptr && kept->measured) {
            th = kept->th;  // tw places only SHOW_END texts, which are not kept
        } else {
            gui_text_measure_all(font, text, p, &tw, &th);
            if (kept != nullptr) kept->measured = 1, kept->th = th;
        }
    }
    const char* pos = text;
    if (tw > p->width && (p->flags & GUI_TEXT_FLAG_SHOW_END)) {
        int32_t kept = 0;
        pos = gui_text_end_tail(font, text, p->width, &kept);
        const uint8_t h = p->align & 0x03;
        if (h != GUI_ALIGN_H_CENTER && h != GUI_ALIGN_H_RIGHT) p->x = static_cast<gui_dim>(p->x + p->width - kept);
    }

    const gui_text_paint_ctx c{gui_draw_ctx_make(disp), disp, p, int32_t{p->y} + p->height,
                               int32_t{p->x} + p->color1_width};
    // Glyphs read the layer and write some of its pixels anywhere in the clip.
    gui_pending_access(c.area.layer, c.area.x1, c.area.y1, c.area.x2, c.area.y2);
    int32_t top = first_line_top(p, th);
    if (kept != nullptr && kept->state != GUI_TEXT_RESUME_NONE && disp->y1 >= kept->from) {
        if (kept->state == GUI_TEXT_RESUME_ENDED) return;
        pos = text + kept->offset;
        top = kept->top;
    }
    if (top > disp->y2) return;  // every glyph starts below the clip: not even the first line is laid out

    // What a clip starting at or below this one's end may skip: the lines before the first one
    // that reaches that far (each of them ends above such a clip).
    bool noted = kept == nullptr;
    auto note = [&](uint8_t state, const char* at, int32_t at_top) {
        if (noted) return;
        noted = true;
        kept->state = state;
        kept->offset = static_cast<uint32_t>(at - text);
        kept->top = at_top;
        kept->from = disp->y2;
    };
    for (;;) {
        const char* line_start = pos;
        const gui_text_line line = gui_text_layout_line(font, p, &pos);
        if (line.consumed == 0) return note(GUI_TEXT_RESUME_ENDED, text, 0);
        if (top + line.bottom >= disp->y2) note(GUI_TEXT_RESUME_AT, line_start, top);
        // A line whose glyphs all end above the clip paints nothing (a band below it, a scrolled
        // text): its characters are only stepped over, and a single line ends there.
        if (top + line.bottom < disp->y1 && !multi) return note(GUI_TEXT_RESUME_ENDED, text, 0);
        pos = top + line.bottom < disp->y1 ? skip_line(pos, line) : draw_line(c, font, pos, line, top);
        if (!multi || *pos == '\0') return note(GUI_TEXT_RESUME_ENDED, text, 0);
        top += p->line_height;
        if (top > disp->y2) return note(GUI_TEXT_RESUME_AT, pos, top);
    }
}

uint8_t gui_text_measure(const gui_font* font, const char* text, const gui_text_params* params, int32_t* width,
                         int32_t* height) {
    GUI_ASSERT_PARAM(font != nullptr && text != nullptr && params != nullptr);
    gui_text_params p = *params;
    if (p.line_height == 0) p.line_height = font->size;
    int32_t w = 0, h = 0;
    if (*text != '\0') gui_text_measure_all(font, text, &p, &w, &h);
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    return 1;
}

// ---- SHOW_END ---------------------------------------------------------------------------------------

// Walks back from the end while the kept advances stay narrower than the box. An invalid byte
// met on the way back is stepped over, as the forward reader skips it.
const char* gui_text_end_tail(const gui_font* font, const char* text, int32_t box_width, int32_t* width) {
    gui_string s;
    gui_string_begin(&s, text);
    gui_string_go_to_end(&s);
    const char* kept = text + strlen(text);
    int32_t sum = 0;
    while (s.str != nullptr) {
        const char* last_byte = s.str;
        uint32_t ch;
        uint8_t len;
        if (!gui_string_get_char_reverse(&s, &ch, &len)) {
            if (s.str == text) break;
            s.str--;
            continue;
        }
        const int32_t a = gui_text_advance(font, ch);
        if (sum + a >= box_width) break;
        sum += a;
        kept = last_byte - len + 1;
    }
    *width = sum;
    return kept;
}

namespace {

// ---- Placement ----------------------------------------------------------------------------------------

// Top of the first line: aligned in the box but never above it, moved up by scroll_y; a tall
// multi-line SHOW_LAST_LINES text ends at the box bottom instead.
int32_t first_line_top(const gui_text_params* p, int32_t text_height) {
    int32_t top = p->y;
    const uint8_t v = p->align & 0x0C;
    if (v == GUI_ALIGN_V_CENTER) top = p->y + (p->height - text_height) / 2;
    else if (v == GUI_ALIGN_V_BOTTOM) top = p->y + p->height - text_height;
    if (top < p->y) top = p->y;
    top -= p->scroll_y;
    const uint8_t last_lines = GUI_TEXT_FLAG_MULTILINE | GUI_TEXT_FLAG_SHOW_LAST_LINES;
    if ((p->flags & last_lines) == last_lines && text_height > p->height) top = p->y + p->height - text_height;
    return top;
}

int32_t line_left(const gui_text_params* p, int32_t line_width) {
    const uint8_t h = p->align & 0x03;
    if (h == GUI_ALIGN_H_CENTER) return p->x + (p->width - line_width) / 2;
    if (h == GUI_ALIGN_H_RIGHT) return p->x + p->width - line_width;
    return p->x;
}

// ---- One line ---------------------------------------------------------------------------------------

// Reads the line's consumed characters from pos and paints the drawn ones; returns the position
// after the last consumed character.
const char* draw_line(const gui_text_paint_ctx& c, const gui_font* font, const char* pos, const gui_text_line& line,
                      int32_t top) {
    gui_lcd* lcd = &gui_core.lcd;
    gui_string s;
    gui_string_begin(&s, pos);
    int32_t x = line_left(c.p, line.width);
    for (uint32_t i = 0; i < line.consumed; i++) {
        uint32_t ch;
        if (!gui_text_next_char(&s, &ch)) break;
        if (i >= line.drawn || x > c.disp->x2) continue;
        if (ch == char_lf || ch == char_cr) ch = char_space;
        const gui_font* owner;
        const gui_font_glyph* g = gui_text_find_glyph(font, ch, &owner);
        if (g == nullptr) continue;
        if (lcd->driver.is_ready != nullptr) {
            while (!lcd->driver.is_ready(lcd)) {
            }
        }
        // A glyph of a fallback record is painted in its own bit depth on the first font's baseline.
        const int32_t gtop = top + g->y_pos + (owner != font ? gui_font_baseline_shift(font, owner) : 0);
        const bool outside = x + g->x_size < c.disp->x1 || gtop + g->y_size < c.disp->y1 || gtop > c.disp->y2;
        if (!outside) {
            if (lcd->driver.draw_char_alpha == nullptr || !gui_text_paint_glyph_alpha(c, owner, g, x, gtop))
                gui_text_paint_glyph(c, owner, g, x, gtop);
        }
        x += g->x_size + g->x_margin;
    }
    return s.str;
}

// Where draw_line would end: after the line's consumed characters.
const char* skip_line(const char* pos, const gui_text_line& line) {
    gui_string s;
    gui_string_begin(&s, pos);
    uint32_t ch;
    for (uint32_t i = 0; i < line.consumed && gui_text_next_char(&s, &ch); i++) {
    }
    return s.str;
}

}  // namespace
