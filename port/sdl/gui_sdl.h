// The PC Simulator's settings and its command line, for the program that starts it.
//
// The defaults are the plain simulator: a window of the display's size, the mouse's left button as
// touch and the PC keyboard ignored. The program chooses the settings before gui_init; "SDL Thread"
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

// ---- Settings -----------------------------------------------------------------------------------
inline constexpr int GUI_SDL_ZOOM_MAX = 4;
inline constexpr int GUI_SDL_SIZE_MAX = 2048;  // largest display width and height
inline constexpr const char* GUI_SDL_SCREENSHOT_KEY_NAME = "F12";

struct gui_sdl_settings {
    int zoom = 1;                          // 1 .. GUI_SDL_ZOOM_MAX: each display pixel as zoom x zoom
    bool keys = false;                     // characters, Backspace and Enter become key presses
    const char* screenshot_dir = nullptr;  // the screenshot key writes here; null: the key is ignored
    int width = 800, height = 480;         // the display; the window is zoom times larger
    int band_rows = 0;                     // 0: full frames; N: band mode, one buffer of N rows
};

// Values out of range are clamped: zoom to 1 .. GUI_SDL_ZOOM_MAX, the size to 1 .. GUI_SDL_SIZE_MAX,
// band rows to 0 .. the height.
void gui_sdl_set_settings(const gui_sdl_settings& settings);
gui_sdl_settings gui_sdl_get_settings(void);

// ---- Command line -------------------------------------------------------------------------------
// pc_simulator [--size WxH] [--band ROWS] [--zoom N] [--keys] [--screenshots DIR] [--help]; each
// value may also follow an equals sign (--zoom=N).
inline constexpr uint8_t GUI_SDL_OPTIONS_RUN = 0;   // settings filled in: start the simulator
inline constexpr uint8_t GUI_SDL_OPTIONS_HELP = 1;  // --help: print the help, exit 0
inline constexpr uint8_t GUI_SDL_OPTIONS_BAD = 2;   // unknown option or bad value: message says which

// Starts from the default settings; the screenshot directory points into argv and must exist. On
// GUI_SDL_OPTIONS_BAD a one-line message (no newline) goes into message when it is not null.
uint8_t gui_sdl_parse_options(int argc, const char* const argv[], gui_sdl_settings* settings, char* message,
                              size_t message_size);
void gui_sdl_print_help(FILE* out);
