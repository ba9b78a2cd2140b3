// Line layout: how many characters of a string fit on one line of the box, how many of them are
// painted, how wide they are, and where the next line starts; and the size of the whole text.
#include "gui_string.h"
#include "gui_text_internal.h"

namespace {

constexpr uint32_t char_lf = 10;
constexpr uint32_t char_cr = 13;
constexpr uint32_t char_space = 32;

// A run of consecutive spaces or word characters within the line being laid out.
struct text_run {
    uint32_t index;    // character index in the line where it starts
    uint32_t count;    // characters in it
    int32_t width;     // their advances
    const char* pos;   // string position of its first character
};

// The layout working state, shared by all text drawing (the renderer is not re-entrant).
struct layout_state {
    gui_string str;    // iterator over the line
    uint32_t ch;       // current character
    uint32_t prev;     // previous character (0: none yet)
    int32_t width;     // current line width
    uint32_t count;    // characters taken into the line
    int32_t bottom;    // lowest glyph row reached by them
    text_run spaces;   // latest run of spaces
    text_run word;     // latest word
    uint8_t lf_seen;
    uint8_t line_full;
};

layout_state st;

// Advance of a character taken into a line (x_size + x_margin, 0 without glyph); *bottom grows to
// the lowest row its glyph reaches.
int32_t take_advance(const gui_font* font, uint32_t code, int32_t* bottom) {
    const gui_font* owner;
    const gui_font_glyph* g = gui_text_find_glyph(font, code, &owner);
    if (g == nullptr) return 0;
    const int32_t b = int32_t{g->y_pos} + g->y_size + (owner != font ? gui_font_baseline_shift(font, owner) : 0);
    if (b > *bottom) *bottom = b;
    return g->x_size + g->x_margin;
}

gui_text_line layout_single(const gui_font* font, const gui_text_params* p, const char* pos);
gui_text_line layout_multi(const gui_font* font, const gui_text_params* p, const char** pos);
gui_text_line finish_multi(uint8_t keep_spaces, uint8_t at_end, const char* next);

}  // namespace

// ---- Lines and whole texts ----------------------------------------------------------------------

gui_text_line gui_text_layout_line(const gui_font* font, const gui_text_params* p, const char** pos) {
    if (p->flags & GUI_TEXT_FLAG_MULTILINE) return layout_multi(font, p, pos);
    return layout_single(font, p, *pos);
}

void gui_text_measure_all(const gui_font* font, const char* text, const gui_text_params* p, int32_t* width,
                          int32_t* height) {
    const char* pos = text;
    int64_t lines = 0;
    int32_t widest = 0;
    // A line that consumes nothing (a box too narrow for its first character) ends the text, as it
    // ends the drawing; without the stop such a text would never be measured to its end.
    while (*pos != '\0') {
        const gui_text_line line = gui_text_layout_line(font, p, &pos);
        if (line.consumed == 0) break;
        lines++;
        if (line.width > widest) widest = line.width;
        pos = line.next;
        if (!(p->flags & GUI_TEXT_FLAG_MULTILINE)) break;
    }
    if (!(p->flags & GUI_TEXT_FLAG_MULTILINE)) lines = 1;
    // Kept far inside 32 bits so that the vertical placement cannot overflow.
    int64_t h = lines * p->line_height;
    if (h > (int64_t{1} << 28)) h = int64_t{1} << 28;
    *width = widest;
    *height = static_cast<int32_t>(h);
}

int32_t gui_text_advance(const gui_font* font, uint32_t code) {
    const gui_font* owner;
    const gui_font_glyph* g = gui_text_find_glyph(font, code, &owner);
    return g != nullptr ? g->x_size + g->x_margin : 0;
}

namespace {

// ---- Single line ----------------------------------------------------------------------------------

// Takes characters while they fit (one ending exactly at the box edge fits); SHOW_END takes all.
gui_text_line layout_single(const gui_font* font, const gui_text_params* p, const char* pos) {
    gui_string s;
    gui_string_begin(&s, pos);
    int32_t w = 0, bottom = 0;
    uint32_t n = 0;
    const char* here = s.str;
    uint32_t ch;
    while (gui_text_next_char(&s, &ch)) {
        int32_t reach = bottom;
        const int32_t a = take_advance(font, ch, &reach);
        if (!(p->flags & GUI_TEXT_FLAG_SHOW_END) && w + a > p->width) break;
        if (ch != char_lf && ch != char_cr) w += a;
        bottom = reach;
        n++;
        here = s.str;
    }
    return gui_text_line{w, n, n, here, bottom};
}

// ---- Multi-line -------------------------------------------------------------------------------------

// Word-wraps: a character fits while the line stays strictly narrower than the box; a line feed
// ends the line; a word broken by the edge moves whole to the next line unless it fills the line
// from its start. Without SHOW_LAST_LINES leading spaces are skipped and trailing ones trimmed.
gui_text_line layout_multi(const gui_font* font, const gui_text_params* p, const char** pos) {
    const uint8_t keep_spaces = (p->flags & GUI_TEXT_FLAG_SHOW_LAST_LINES) ? 1 : 0;
    st = layout_state{};
    gui_string_begin(&st.str, *pos);
    st.spaces.pos = st.word.pos = *pos;

    for (;;) {
        const char* here = st.str.str;
        if (!gui_text_next_char(&st.str, &st.ch)) return finish_multi(keep_spaces, 1, here);

        uint8_t is_lf = 0;
        if (st.ch == char_cr) {
            st.ch = char_space;
        } else if (st.ch == char_lf) {
            st.lf_seen = 1;
            is_lf = 1;
            st.ch = char_space;
        }
        const uint8_t prev_space = st.prev == char_space;

        if (st.ch == char_space) {
            if (!prev_space) st.spaces = text_run{st.count, 0, 0, here};
            if (is_lf) {
                // The line feed belongs to this line and ends it (and may be painted, as a space).
                take_advance(font, st.ch, &st.bottom);
                st.line_full = 1;
                st.count++;
                st.spaces.count++;
                return finish_multi(keep_spaces, 0, st.str.str);
            }
            if (st.spaces.index == 0 && !keep_spaces) {
                // Leading space: not part of the line; the caller's position moves past it.
                st.prev = st.ch;
                *pos = st.str.str;
                st.spaces.pos = st.word.pos = *pos;
                continue;
            }
        } else if (prev_space) {
            st.word = text_run{st.count, 0, 0, here};
        }

        int32_t reach = st.bottom;
        const int32_t a = take_advance(font, st.ch, &reach);
        if (st.width + a >= p->width) {
            st.line_full = 1;
            return finish_multi(keep_spaces, 0, here);
        }
        st.bottom = reach;
        st.width += a;
        text_run& run = st.ch == char_space ? st.spaces : st.word;
        run.width += a;
        run.count++;
        st.count++;
        st.prev = st.ch;
    }
}

// Trims trailing spaces from the drawn part and moves a broken word to the next line.
gui_text_line finish_multi(uint8_t keep_spaces, uint8_t at_end, const char* next) {
    const uint32_t s = st.spaces.index, w = st.word.index;
    gui_text_line line{st.width, st.count, st.count, next, st.bottom};
    if (keep_spaces) {
        if (st.lf_seen && line.drawn > 0) line.drawn--;
        if (!at_end && w > s) {
            line.width -= st.word.width;
            line.consumed -= st.word.count;
            line.drawn -= st.word.count;
            line.next = st.word.pos;
        }
    } else if (s > w) {
        line.width -= st.spaces.width;
        line.drawn = line.consumed - st.spaces.count;
    } else if (!at_end && s < w) {
        line.next = st.word.pos;
        line.consumed -= st.word.count;
        line.drawn = line.consumed;
        line.width -= st.word.width;
        if (s + st.spaces.count == w) {
            line.width -= st.spaces.width;
            line.drawn -= st.spaces.count;
        }
    }
    return line;
}

}  // namespace
