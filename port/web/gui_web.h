// Web port: the library in a browser page, compiled to WebAssembly. It runs on one thread like
// the bare-metal port, whose OS layer and display driver it uses: there is no "gui_thread", and
// the page's animation frame runs the passes. Nothing here blocks, so the page never stalls.
//
//     gui_web_setup(settings);                  // frame buffer, heap, display size
//     gui_init();                               // no thread: the page runs the passes
//     build_screens();                          // under gui_core_lock(1) ... gui_core_unlock(1)
//     // from then on the page's script (gui_web.js) calls, once per animation frame,
//     gui_web_frame(performance_now_ms);        // the browser's clock moves, one pass runs
//     // and copies the rectangle gui_web_dirty() names from gui_web_rgba() to its canvas.
//
// The display is a frame buffer of 32-bit 0xAARRGGBB pixels in one full-frame layer. Each frame
// the library hands over is converted, its changed area only, into a second buffer of R, G, B, A
// bytes (alpha always 255: a display shows no alpha), the layout a canvas takes without copying.
//
// Input comes from the page's event handlers between two frames: mouse buttons and fingers as
// touch samples (gui_web_pointer), keys of the PC keyboard as key presses (gui_web_key). The
// functions below marked "page" are exported to the script with C names.
#pragma once

#include <cstdint>

// ---- Settings -------------------------------------------------------------------------------------
inline constexpr int GUI_WEB_WIDTH = 800;                    // display size when the page names none
inline constexpr int GUI_WEB_HEIGHT = 480;
inline constexpr int GUI_WEB_SIZE_MAX = 2048;                // largest width and height (the library's)
inline constexpr uint32_t GUI_WEB_HEAP_SIZE = 4194304;       // the library's heap, 4 MiB as in the simulator

struct gui_web_settings {
    int width = GUI_WEB_WIDTH, height = GUI_WEB_HEIGHT;
};

// The page's options as a command line: [--size WxH] (also --size=WxH), each from 1 to
// GUI_WEB_SIZE_MAX. 1 with the settings filled in (message empty); 0 for anything else, with a
// one-line message (no newline) in message, which holds message_size bytes (at least 1).
uint8_t gui_web_parse_options(int argc, const char* const argv[], gui_web_settings* settings, char* message,
                              uint32_t message_size);

// Takes the frame buffers and the heap (once; a second call keeps the first display) and hands the
// bare-metal display driver the display. Call before gui_init. 0 when the size is out of range or
// memory is short.
uint8_t gui_web_setup(const gui_web_settings& settings);

// ---- Page ---------------------------------------------------------------------------------------------
extern "C" {
int32_t gui_web_width(void);   // display size, 0 before gui_web_setup
int32_t gui_web_height(void);
uint8_t gui_web_started(void);  // 1 once the program has set up the display and started the library

// The library's clock follows the browser's (milliseconds, performance.now()): it moves forward by
// the time since the last call; a clock that goes back moves it by nothing. Then one gui_process.
void gui_web_frame(uint32_t now_ms);

// A mouse button or finger at (x, y) in CSS pixels from the canvas's top left, the canvas being
// css_width x css_height CSS pixels on the page: kind 1 pressed, 2 moved, 0 released (or
// cancelled). Coordinates are mapped to display pixels rounding down, outside the canvas too (a
// drag that leaves it). A move while nothing is pressed is ignored. Returns 1 when a sample was
// queued.
uint8_t gui_web_pointer(int32_t kind, double x, double y, double css_width, double css_height, uint32_t now_ms);

// A key of the PC keyboard, as the simulator's --keys takes them: a character (its code point,
// up to U+FFFF) becomes one key press of its UTF-8 bytes; 8 is Backspace and 10 or 13 Enter,
// sent as a line feed (an edit text takes it as a new line, the on-screen keyboard closes on it
// for a one-line field). Other control codes are ignored. Keys go to the focused widget, and
// while the on-screen keyboard is shown to the field it types into. Returns 1 when queued.
uint8_t gui_web_key(uint32_t code, uint32_t now_ms);

// The picture as canvas pixels: width x height R, G, B, A bytes, rows packed.
const uint8_t* gui_web_rgba(void);
// The area changed since the last gui_web_dirty_clear, {x1, y1, x2, y2} with x2, y2 exclusive;
// empty (x1 >= x2) when nothing changed. The whole display right after start-up.
const int32_t* gui_web_dirty(void);
void gui_web_dirty_clear(void);

// The library's heap: its size and the most of it ever taken.
uint32_t gui_web_heap_size(void);
uint32_t gui_web_heap_peak(void);
}

// ---- For the program ------------------------------------------------------------------------------
void gui_web_set_started(void);  // the program's start-up is done: the page may run the passes
