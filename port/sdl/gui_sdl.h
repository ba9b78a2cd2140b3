// The PC Simulator's settings and its command line, for the program that starts it.
//
// The defaults are the plain simulator: a window of the display's size in the library's own 32-bit
// colours, the mouse's left button as touch, the PC keyboard ignored and a 4 MiB library heap. The program chooses the settings before gui_init; "SDL Thread"
// reads them from its start on.
//
//   gui_sdl_settings s;
//   char message[160];
//   switch (gui_sdl_parse_options(argc, argv, &s, message, sizeof message)) { ... }
//   gui_sdl_set_settings(s);
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "gui_panel_format.h"

// ---- Settings -----------------------------------------------------------------------------------
inline constexpr int GUI_SDL_ZOOM_MAX = 4;
inline constexpr int GUI_SDL_SIZE_MAX = 2048;  // largest display width and height
inline constexpr const char* GUI_SDL_SCREENSHOT_KEY_NAME = "F12";
inline constexpr uint32_t GUI_SDL_HEAP_SIZE = 4194304;        // the library's heap by default
inline constexpr uint32_t GUI_SDL_HEAP_MIN = 16384;           // the smallest heap taken (the
                                                              // demonstration needs about 22 KiB)
inline constexpr uint32_t GUI_SDL_HEAP_MAX = 1073741824;      // 1 GiB
inline constexpr uint32_t GUI_SDL_REDRAW_SHOW_MS = 300;       // how long --show-redraw outlines a rectangle
inline constexpr uint32_t GUI_SDL_REDRAW_COLOR = 0xFFFF00FF;  // its colour, magenta

struct gui_sdl_settings {
    int zoom = 1;                          // 1 .. GUI_SDL_ZOOM_MAX: each display pixel as zoom x zoom
    bool keys = false;                     // characters, Backspace and Enter become key presses
    const char* screenshot_dir = nullptr;  // the screenshot key writes here; null: the key is ignored
    int width = 800, height = 480;         // the display; the window is zoom times larger
    int band_rows = 0;                     // 0: full frames; N: band mode, one buffer of N rows
    // The panel's pixel format: the window shows the display's pixels converted into it and
    // widened back, as such a panel would show them. In band mode the driver converts each band it
    // is handed; with full frames the window's copy of the frame is converted.
    gui_panel_format format = GUI_PANEL_ARGB8888;
    bool show_redraw = false;              // each flushed rectangle outlined in the window for a moment
    uint32_t heap_bytes = GUI_SDL_HEAP_SIZE;  // the library's heap, GUI_SDL_HEAP_MIN .. GUI_SDL_HEAP_MAX
};

// Values out of range are clamped: zoom to 1 .. GUI_SDL_ZOOM_MAX, the size to 1 .. GUI_SDL_SIZE_MAX,
// band rows to 0 .. the height, the heap to GUI_SDL_HEAP_MIN .. GUI_SDL_HEAP_MAX; a value that is no
// panel format becomes GUI_PANEL_ARGB8888.
void gui_sdl_set_settings(const gui_sdl_settings& settings);
gui_sdl_settings gui_sdl_get_settings(void);

// ---- Command line -------------------------------------------------------------------------------
// pc_simulator [--size WxH] [--band ROWS] [--format F] [--show-redraw] [--heap BYTES] [--zoom N]
// [--keys] [--screenshots DIR] [--help]; each value may also follow an equals sign (--zoom=N).
// F is rgb565, rgb565-swapped, rgb888 or rgb666; BYTES a whole number, times 1024 with a K after
// it and times 1048576 with an M (192K, 4M).
inline constexpr uint8_t GUI_SDL_OPTIONS_RUN = 0;   // settings filled in: start the simulator
inline constexpr uint8_t GUI_SDL_OPTIONS_HELP = 1;  // --help: print the help, exit 0
inline constexpr uint8_t GUI_SDL_OPTIONS_BAD = 2;   // unknown option or bad value: message says which

// Starts from the default settings; the screenshot directory points into argv and must exist. On
// GUI_SDL_OPTIONS_BAD a one-line message (no newline) goes into message when it is not null.
uint8_t gui_sdl_parse_options(int argc, const char* const argv[], gui_sdl_settings* settings, char* message,
                              size_t message_size);
void gui_sdl_print_help(FILE* out);
