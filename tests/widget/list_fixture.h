// Shared fixture of the list-kind suites (list box, dropdown, debug box, list view): the kind
// fixture with "Arial Bold" 18 as the default font (item height 23), the list colours, an
// application callback that refuses removal, and fonts of other nominal sizes.
#pragma once

#include <string>

#include "kind_fixture.h"

class list_test : public kind_test {
protected:
    static constexpr gui_color WHITE = 0xFFFFFFFF;
    static constexpr gui_color BLACK = 0xFF000000;
    static constexpr gui_color BLUE = 0xFF0000FF;  // selected row, focused
    static constexpr gui_color GREY = 0xFF848484;  // selected row without focus; scroll-bar face
    static constexpr gui_dim IH = 23;              // item height of the 18-pixel default font

    void SetUp() override {
        kind_test::SetUp();
        gui_widget_set_default_font(&gui_font_arial_bold_18);
    }

    // Lets the click recogniser forget the previous tap (an idle pass after its double-click
    // time), so the next tap is a click of its own.
    void later() {
        advance(400);
        pass();
    }

    // The number of pixels of colour c in the rectangle: "is there text of that colour here".
    int count_of(gui_color c, int x, int y, int w, int h) const {
        int n = 0;
        for (int j = y; j < y + h; j++) {
            for (int i = x; i < x + w; i++) n += pixel(static_cast<gui_dim>(i), static_cast<gui_dim>(j)) == c;
        }
        return n;
    }
};

// An application callback that refuses every removal and hands all else to the kind (recorded).
inline uint8_t refuse_removal(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_REMOVE) {
        result->u8 = 0;
        return 1;
    }
    return probe_record(h, cmd, param, result);
}

// "Calibri Bold" 8 (one bit per pixel, so text pixels are exactly the text colour) under another
// nominal size: only the size decides the item height.
inline gui_font font_of_size(uint8_t size) {
    gui_font f = gui_font_calibri_bold_8;
    f.size = size;
    return f;
}
