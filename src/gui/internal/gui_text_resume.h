// Internal to the core: what a text's layout found, remembered from one band to the next.
//
// In band mode every band draws the whole tree again, clipped to the band, so a text that crosses
// several bands would be measured and laid out from its first line in each of them. While a
// resume scope is open (gui_band_redraw opens one on its stack for the bands of a pass),
// gui_draw_text keeps, for the last few texts it drew that are multi-line or measured to be
// placed (vertical centring, bottom alignment), their measured height and the first line that may
// still reach below the clip it drew in. A later clip that starts at or below that clip's end
// goes on from that line: every line before it ends above the clip and would only be stepped
// over. A text is found again only with the same font, string pointer, box and layout settings,
// and the same bytes (length and checksum, taken at each call), so whatever changes in between is
// laid out afresh. Outside a scope (full frames) nothing is kept.
#pragma once

#include <cstdint>

#include "gui_text.h"

inline constexpr uint32_t GUI_TEXT_RESUME_ENTRIES = 8;

// What is known of one text.
struct gui_text_resume_entry {
    // The text: font, string, and what its layout and line positions depend on.
    const gui_font* font;
    const char* text;
    gui_dim x, y, width, height, scroll_y;
    uint16_t line_height;
    uint8_t align, flags;
    uint32_t length, checksum;  // bytes before the terminating zero, FNV-1a over them

    uint8_t measured;           // th holds its measured height
    uint8_t state;              // GUI_TEXT_RESUME_*
    int32_t th;
    uint32_t offset;            // RESUME_AT: the line's first byte
    int32_t top;                // RESUME_AT: its top
    int32_t from;               // clips whose first row is at or below this may resume
};

inline constexpr uint8_t GUI_TEXT_RESUME_NONE = 0;
inline constexpr uint8_t GUI_TEXT_RESUME_AT = 1;     // go on at offset, top
inline constexpr uint8_t GUI_TEXT_RESUME_ENDED = 2;  // nothing of the text reaches such a clip

struct gui_text_resume_scope {
    gui_text_resume_entry entry[GUI_TEXT_RESUME_ENTRIES];
    uint8_t next;  // the entry a new text takes
};

void gui_text_resume_open(gui_text_resume_scope* scope);  // clears it; gui_draw_text uses it until closed
void gui_text_resume_close(void);

// The entry of this text: the one kept for it, or one taken for it (state NONE, not measured).
// Null outside a scope.
gui_text_resume_entry* gui_text_resume_find(const gui_font* font, const char* text, const gui_text_params* p);
