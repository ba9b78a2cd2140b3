// Internals of the PC Simulator's display driver, shared by its files (the program's settings
// are in gui_sdl.h).
//
// One frame buffer of 0xAARRGGBB pixels, of the display's size (800 x 480 unless --size says
// otherwise; rows packed), is what the window shows. In full-frame mode it backs both layers; in
// band mode (--band) it is the panel's own picture memory, which every band handed over is copied
// into (with --format converted into the panel's format and widened back). "gui_thread" writes it with the core mutex held; "SDL Thread" copies it under the same
// mutex into a private snapshot and shows the snapshot, so the window never reads pixels while
// they are being written.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "gui_lcd.h"
#include "gui_sdl.h"

inline constexpr int GUI_SDL_WIDTH = 800;   // the default display size
inline constexpr int GUI_SDL_HEIGHT = 480;
inline constexpr uint32_t GUI_SDL_FRAME_DELAY_MS = 30;  // the shortest time between two presents
inline constexpr int32_t GUI_SDL_IDLE_WAIT_MS = 1000;   // the longest event wait with nothing to show

// ---- Input and screenshots (gui_sdl_input.cpp) --------------------------------------------------
union SDL_Event;

// One window event as "SDL Thread" handles it, with the current settings: left-button touch
// (scaled back by the zoom), the keyboard with keys set, the screenshot key with a directory set.
void gui_sdl_handle_event(const SDL_Event& e);
// The display pixel under a window position: the window is zoom times larger.
void gui_sdl_window_to_display(int zoom, int window_x, int window_y, int16_t* x, int16_t* y);
// Queues each UTF-8 character of text as one key press; returns how many were queued.
uint32_t gui_sdl_type_text(const char* text);
// Copies the frame buffer as the window shows it (gui_sdl_copy_shown) and writes it as the first
// free <dir>/pc_simulator-<n>.png, n from 1; the file's name goes to path. 1 written; 0 also when
// the name would not fit path.
uint8_t gui_sdl_save_screenshot(const char* dir, char* path, size_t path_size);
// 8-bit RGB PNG of width x height pixels 0xAARRGGBB, rows top to bottom; 1 written.
uint8_t gui_sdl_write_png(FILE* f, const uint32_t* pixels, int width, int height);

// ---- The panel's colours (gui_lcd_sdl_panel.cpp) ------------------------------------------------
// count pixels converted into the format and widened back: what a panel of that format shows.
// dst may be src itself; GUI_PANEL_ARGB8888 copies.
void gui_sdl_panel_view(gui_panel_format format, uint32_t* dst, const uint32_t* src, size_t count);
// What the window shows: the frame buffer's width x height pixels copied under the core mutex,
// in the panel's colours (band mode's flushes wrote them so; full frames are converted here).
void gui_sdl_copy_shown(uint32_t* dst);

// ---- Redraw outlines (gui_lcd_sdl_redraw.cpp) ------------------------------------------------------
// A rectangle handed to the display (x2, y2 exclusive), outlined until until_ms (SDL_GetTicks).
struct gui_sdl_outline {
    int x1, y1, x2, y2;
    uint32_t until_ms;
};
// "gui_thread", at each flip with a non-empty area: the rectangle to outline.
void gui_sdl_redraw_note(int x1, int y1, int x2, int y2);
// "SDL Thread", at each wake-up: the rectangles noted since are outlined for GUI_SDL_REDRAW_SHOW_MS
// from now_ms, those whose time is up go. True when that changed what is outlined.
bool gui_sdl_redraw_update(uint32_t now_ms);
// "SDL Thread": milliseconds from now_ms until the first outline shown has had its time (0 when
// it is up already), -1 when none is shown.
int32_t gui_sdl_redraw_time_left(uint32_t now_ms);
// "SDL Thread": the rectangles outlined now, oldest first; valid until the next update.
const gui_sdl_outline* gui_sdl_redraw_outlines(size_t* count);

// ---- Pacing of the window (gui_lcd_sdl_pace.cpp) -----------------------------------------------
// What "SDL Thread" does next: present now, or wait up to wait_ms for events and look again.
struct gui_sdl_step {
    bool present;
    int32_t wait_ms;  // 0 .. GUI_SDL_IDLE_WAIT_MS; 0 when presenting
};
// show: something new is to be shown (a frame, or outlines that came or went); since_present_ms:
// time since the last present began; outline_left_ms: time until the next outline's end, -1 when
// none is shown. Presents are GUI_SDL_FRAME_DELAY_MS apart at least; a wait ends when the next
// present or outline end is due, and at GUI_SDL_IDLE_WAIT_MS, so SDL's own upkeep of the window
// goes on while nothing changes.
gui_sdl_step gui_sdl_next_step(bool show, uint32_t since_present_ms, int32_t outline_left_ms);
// "gui_thread", at each flip: a new frame is to be shown. Sets frame_ready and, when it was
// clear, wakes "SDL Thread" from its event wait with one event of the frame event's type (which
// the event handler ignores); while no type is set only the flag is set.
void gui_sdl_post_frame(void);
// "SDL Thread", once its window exists: the event type that gui_sdl_post_frame sends (registered
// with SDL_RegisterEvents); 0 sends none.
void gui_sdl_set_frame_event(uint32_t type);

// ---- Shared state -------------------------------------------------------------------------------
extern uint32_t gui_sdl_frame_buffer[GUI_SDL_SIZE_MAX * GUI_SDL_SIZE_MAX];  // width x height of it in use

extern std::atomic<uint8_t> gui_sdl_sdl_ready;    // the window exists
extern std::atomic<uint8_t> gui_sdl_frame_ready;  // a new frame is to be shown
extern std::atomic<uint8_t> gui_sdl_mouse_down;   // the left button is held

// ---- Callbacks (gui_lcd_sdl_draw.cpp, gui_lcd_sdl_thread.cpp) ---------------------------------
uint8_t gui_sdl_init(gui_lcd* lcd);      // starts "SDL Thread" and waits for its window
uint8_t gui_sdl_is_ready(gui_lcd* lcd);  // always 1
void gui_sdl_set_pixel(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_color color);
gui_color gui_sdl_get_pixel(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y);
void gui_sdl_fill(gui_lcd* lcd, gui_layer* layer, void* dst, gui_dim width, gui_dim height, gui_dim offline,
                  gui_color color);
void gui_sdl_copy(gui_lcd* lcd, gui_layer* layer, void* dst, const void* src, gui_dim width, gui_dim height,
                  gui_dim dst_offline, gui_dim src_offline);
void gui_sdl_draw_hline(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color);
void gui_sdl_draw_vline(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color);
void gui_sdl_fill_rect(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                       gui_color color);
// Images of 16, 24 and 32 bpp, as every RAM port draws them (gui_image_blocks.h: 32 bpp composited).
void gui_sdl_draw_image16(gui_lcd* lcd, gui_layer* layer, const gui_image* img, void* dst, const void* src,
                          gui_dim width, gui_dim height, gui_dim dst_offline, gui_dim src_offline);
void gui_sdl_draw_image24(gui_lcd* lcd, gui_layer* layer, const gui_image* img, void* dst, const void* src,
                          gui_dim width, gui_dim height, gui_dim dst_offline, gui_dim src_offline);
void gui_sdl_draw_image32(gui_lcd* lcd, gui_layer* layer, const gui_image* img, void* dst, const void* src,
                          gui_dim width, gui_dim height, gui_dim dst_offline, gui_dim src_offline);
