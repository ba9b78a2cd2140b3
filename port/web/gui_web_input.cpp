// The page's side of one pass: the browser's clock, pointer and key events as the library's
// input, and the pass itself.
#include <cmath>
#include <cstring>

#include "gui.h"
#include "gui_baremetal.h"
#include "gui_web.h"

namespace {

uint8_t clock_running;  // the first call only sets the starting point
uint32_t clock_last;    // browser time of the last call
uint8_t pressed;        // a mouse button or finger is down

// Moves the library's clock to the browser's time; a browser time before the last one (a page
// restored from the cache may restart it) moves nothing.
void clock_to(uint32_t now_ms) {
    if (!clock_running) {
        clock_running = 1;
    } else if (now_ms - clock_last < 0x80000000u) {
        gui_baremetal_clock_advance(now_ms - clock_last);
    }
    clock_last = now_ms;
}

// CSS pixels to display pixels, rounding down; a canvas without size maps everything to 0.
int16_t to_display(double v, double css_size, int32_t display_size) {
    if (!(css_size > 0) || !std::isfinite(v)) return 0;
    const double d = std::floor(v * display_size / css_size);
    if (d < -32768) return -32768;
    if (d > 32767) return 32767;
    return static_cast<int16_t>(d);
}

}  // namespace

extern "C" {

void gui_web_frame(uint32_t now_ms) {
    clock_to(now_ms);
    gui_process();
}

uint8_t gui_web_pointer(int32_t kind, double x, double y, double css_width, double css_height, uint32_t now_ms) {
    if (!gui_web_started()) return 0;
    if (kind == 2 && !pressed) return 0;
    clock_to(now_ms);
    gui_touch_data touch{};
    touch.count = kind != 0 ? 1 : 0;
    touch.status = touch.count;
    touch.x[0] = to_display(x, css_width, gui_web_width());
    touch.y[0] = to_display(y, css_height, gui_web_height());
    pressed = touch.count;
    return gui_input_touch_add(&touch);
}

uint8_t gui_web_key(uint32_t code, uint32_t now_ms) {
    if (!gui_web_started()) return 0;
    gui_key_data key{};
    if (code == GUI_KEY_BACKSPACE) {
        key.keys[0] = static_cast<char>(GUI_KEY_BACKSPACE);
    } else if (code == GUI_KEY_LF || code == GUI_KEY_CR) {
        key.keys[0] = static_cast<char>(GUI_KEY_LF);
    } else if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) || (code >= 0xD800 && code < 0xE000) ||
               gui_utf8_encode(code, key.keys) == 0) {
        return 0;  // control codes, halves of surrogate pairs, and what the library cannot encode
    }
    clock_to(now_ms);
    return gui_input_key_add(&key);
}

}  // extern "C"
