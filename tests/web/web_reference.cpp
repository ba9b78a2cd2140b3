// The pictures the web page must show: the demonstration on the headless port, driven by the
// same taps and keys the browser test gives the page, in display pixels. Usage:
//
//   web_reference WIDTH HEIGHT FILE [STEP...]     STEP: tap:X,Y or key:CODE (a code point, 8
//                                                 Backspace, 10 Enter)
//
// It writes to FILE the picture after start-up and after each step, every one width x height
// R, G, B, A bytes (alpha 255) row by row, as a canvas holds them, and prints for each one line
// `text "<the text>"` of the "Edit text" page's one-line field (empty while no such page is open),
// so that the test knows what the taps typed. A tap is a press, a pass, a
// release, a pass, and then 400 ms of passes, so that no later tap makes a double click. Status 0
// when every step ran and the display settled after it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "demo.h"
#include "display_settle.h"
#include "gui.h"
#include "gui_headless.h"
#include "harness_sys.h"

namespace {

gui_dim width, height;
FILE* out;

void record() {
    for (gui_dim y = 0; y < height; y++) {
        for (gui_dim x = 0; x < width; x++) {
            const gui_color c = gui_headless_panel_pixel(x, y);
            const unsigned char rgba[4] = {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                           static_cast<unsigned char>(c), 255};
            fwrite(rgba, 1, sizeof rgba, out);
        }
    }
}

// The one-line field of the open "Edit text" page.
void print_field_text() {
    const gui_id page = demo_menu[2].page.window_id;
    const char* text = nullptr;
    for (auto* w : gui_list_items<gui_widget_obj>(&gui_desktop_get()->children)) {
        if (w->id != page || (w->flags & GUI_WF_REMOVE_PENDING)) continue;
        for (auto* field : gui_list_items<gui_widget_obj>(&w->children)) {
            if (gui_edittext_get_multiline(field) == 0) text = gui_widget_get_text(field);
        }
    }
    printf("text \"%s\"\n", text != nullptr ? text : "");
}

void touch(uint8_t count, int16_t x, int16_t y) {
    gui_touch_data t{};
    t.count = count;
    t.status = count;
    t.x[0] = x;
    t.y[0] = y;
    gui_input_touch_add(&t);
}

bool tap(int16_t x, int16_t y) {
    touch(1, x, y);
    if (!settle_display()) return false;
    touch(0, x, y);
    if (!settle_display()) return false;
    for (int t = 0; t < 40; t++) {
        harness_clock_advance(10);
        if (!settle_display()) return false;
    }
    return true;
}

bool key(uint32_t code) {
    gui_key_data k{};
    if (code == GUI_KEY_BACKSPACE || code == GUI_KEY_LF) {
        k.keys[0] = static_cast<char>(code);
    } else if (gui_utf8_encode(code, k.keys) == 0) {
        return false;
    }
    gui_input_key_add(&k);
    return settle_display();
}

// One step of the command line; false when it is no step or the display did not settle.
bool run_step(const char* step) {
    int x = 0, y = 0;
    unsigned code = 0;
    char end = 0;
    if (sscanf(step, "tap:%d,%d%c", &x, &y, &end) == 2) return tap(static_cast<int16_t>(x), static_cast<int16_t>(y));
    if (sscanf(step, "key:%u%c", &code, &end) == 1) return key(code);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: web_reference WIDTH HEIGHT FILE [tap:X,Y | key:CODE]...\n");
        return 2;
    }
    width = static_cast<gui_dim>(atoi(argv[1]));
    height = static_cast<gui_dim>(atoi(argv[2]));
    out = fopen(argv[3], "wb");
    if (out == nullptr) {
        fprintf(stderr, "web_reference: cannot write %s\n", argv[3]);
        return 1;
    }
    gui_headless.width = width;
    gui_headless.height = height;
    if (gui_init() != 0 || demo_build_shell() != 1 || !settle_display()) {
        fprintf(stderr, "web_reference: the demonstration did not start\n");
        return 1;
    }
    record();
    print_field_text();
    for (int i = 4; i < argc; i++) {
        if (!run_step(argv[i])) {
            fprintf(stderr, "web_reference: step \"%s\" failed\n", argv[i]);
            return 1;
        }
        record();
        print_field_text();
    }
    return fclose(out) == 0 ? 0 : 1;
}
