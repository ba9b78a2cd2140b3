// Build-time settings of the library, in one place.
//
// Each setting is a macro with the default shown. A project changes one by defining it before
// this header is read, for every file of the library and of the application alike (some settings
// size records that both see):
//
//   - its own header, named by GUI_CONFIG_FILE: -DGUI_CONFIG_FILE='"board_gui_config.h"', or in
//     CMake -DGUI_CONFIG_FILE=/path/board_gui_config.h (the gui target then passes it on);
//   - compile definitions: -DGUI_CONFIG_CLICK_DOUBLE_MS=500, or in CMake
//     -DGUI_CONFIG_DEFINITIONS="GUI_CONFIG_CLICK_DOUBLE_MS=500;GUI_CONFIG_MESSAGES=0".
//
// The values are checked below at compile time; a setting out of range stops the build.
#pragma once

#include <cstdint>

#ifdef GUI_CONFIG_FILE
#include GUI_CONFIG_FILE
#endif

// ---- "gui_thread" -------------------------------------------------------------------------------
// Stack size in bytes and priority handed to gui_sys_thread_create; a port may ignore them
// (the POSIX port uses the platform's default stack, the bare-metal port has no thread).
#ifndef GUI_CONFIG_THREAD_STACK_SIZE
#define GUI_CONFIG_THREAD_STACK_SIZE 1024
#endif
#ifndef GUI_CONFIG_THREAD_PRIORITY
#define GUI_CONFIG_THREAD_PRIORITY 0
#endif

// ---- Queues -------------------------------------------------------------------------------------
// Touch samples and keys queued between the producers (an input thread or interrupt) and the
// pass; a sample that finds its queue full is dropped (gui_input_touch_add answers 0).
#ifndef GUI_CONFIG_TOUCH_QUEUE_RECORDS
#define GUI_CONFIG_TOUCH_QUEUE_RECORDS 10
#endif
#ifndef GUI_CONFIG_KEY_QUEUE_RECORDS
#define GUI_CONFIG_KEY_QUEUE_RECORDS 10
#endif
// Messages the core's message box holds (the wake-ups of "gui_thread").
#ifndef GUI_CONFIG_CORE_MBOX_CAPACITY
#define GUI_CONFIG_CORE_MBOX_CAPACITY 32
#endif

// ---- Click recogniser ---------------------------------------------------------------------------
// A press held longer than LONG_MS is a long click; a second press within DOUBLE_MS of the first
// release, no more than DOUBLE_DIST pixels away on either axis, makes a double click.
#ifndef GUI_CONFIG_CLICK_LONG_MS
#define GUI_CONFIG_CLICK_LONG_MS 1500
#endif
#ifndef GUI_CONFIG_CLICK_DOUBLE_MS
#define GUI_CONFIG_CLICK_DOUBLE_MS 300
#endif
#ifndef GUI_CONFIG_CLICK_DOUBLE_DIST
#define GUI_CONFIG_CLICK_DOUBLE_DIST 30
#endif

// ---- Memory -------------------------------------------------------------------------------------
// Heap bytes the alpha-glyph cache (drivers with draw_char_alpha) may keep; the oldest glyphs are
// given back to make room for a new one. 0: no limit, every glyph drawn stays converted.
#ifndef GUI_CONFIG_GLYPH_CACHE_BYTES
#define GUI_CONFIG_GLYPH_CACHE_BYTES 0
#endif
// Changed rectangles band mode keeps apart before it falls back to their bounding box.
#ifndef GUI_CONFIG_DIRTY_RECTS
#define GUI_CONFIG_DIRTY_RECTS 16
#endif

// ---- Messages -----------------------------------------------------------------------------------
// 1: the library prints its messages with printf (a failed parameter check, a display refused
// at start-up). 0: it prints nothing and links no printf for them; a failed check still refuses
// and still calls the assert hook (gui_debug.h).
#ifndef GUI_CONFIG_MESSAGES
#define GUI_CONFIG_MESSAGES 1
#endif
// 1: every parameter check keeps its function's name and its reason for the assert hook; about
// 11 KB of flash for the whole library on a Cortex-M4. 2: the same, and a second printed line
// shows them ("gui_slider_set_value: handle is not a SLIDER"). 0: the hook gets the module and
// the line only. The library's CMake sets 1 for hosted builds (GUI_CHECK_DETAILS).
#ifndef GUI_CONFIG_CHECK_DETAILS
#define GUI_CONFIG_CHECK_DETAILS 0
#endif

// ---- The settings as typed constants, checked ---------------------------------------------------
inline constexpr uint32_t gui_config_thread_stack_size = GUI_CONFIG_THREAD_STACK_SIZE;
inline constexpr int32_t gui_config_thread_priority = GUI_CONFIG_THREAD_PRIORITY;
inline constexpr uint32_t gui_config_touch_queue_records = GUI_CONFIG_TOUCH_QUEUE_RECORDS;
inline constexpr uint32_t gui_config_key_queue_records = GUI_CONFIG_KEY_QUEUE_RECORDS;
inline constexpr uint32_t gui_config_core_mbox_capacity = GUI_CONFIG_CORE_MBOX_CAPACITY;
inline constexpr uint32_t gui_config_click_long_ms = GUI_CONFIG_CLICK_LONG_MS;
inline constexpr uint32_t gui_config_click_double_ms = GUI_CONFIG_CLICK_DOUBLE_MS;
inline constexpr int16_t gui_config_click_double_dist = GUI_CONFIG_CLICK_DOUBLE_DIST;
inline constexpr uint32_t gui_config_glyph_cache_bytes = GUI_CONFIG_GLYPH_CACHE_BYTES;
inline constexpr uint8_t gui_config_dirty_rects = GUI_CONFIG_DIRTY_RECTS;
inline constexpr bool gui_config_messages = GUI_CONFIG_MESSAGES != 0;
inline constexpr uint8_t gui_config_check_details = GUI_CONFIG_CHECK_DETAILS;

static_assert(GUI_CONFIG_THREAD_STACK_SIZE > 0, "GUI_CONFIG_THREAD_STACK_SIZE: a thread needs a stack");
// A touch sample is 24 bytes: the byte ring buffer's size must stay within 32 bits.
static_assert(GUI_CONFIG_TOUCH_QUEUE_RECORDS >= 1 && GUI_CONFIG_TOUCH_QUEUE_RECORDS <= 65536,
              "GUI_CONFIG_TOUCH_QUEUE_RECORDS: 1 to 65536 samples");
static_assert(GUI_CONFIG_KEY_QUEUE_RECORDS >= 1 && GUI_CONFIG_KEY_QUEUE_RECORDS <= 65536,
              "GUI_CONFIG_KEY_QUEUE_RECORDS: 1 to 65536 keys");
// Every unlock posts one wake-up; a box of 0 could never wake "gui_thread".
static_assert(GUI_CONFIG_CORE_MBOX_CAPACITY >= 1 && GUI_CONFIG_CORE_MBOX_CAPACITY <= 65536,
              "GUI_CONFIG_CORE_MBOX_CAPACITY: 1 to 65536 messages");
static_assert(GUI_CONFIG_CLICK_LONG_MS > 0, "GUI_CONFIG_CLICK_LONG_MS: a long click takes some time");
static_assert(GUI_CONFIG_CLICK_DOUBLE_MS > 0, "GUI_CONFIG_CLICK_DOUBLE_MS: 0 would never see a double click");
static_assert(GUI_CONFIG_CLICK_DOUBLE_DIST >= 0 && GUI_CONFIG_CLICK_DOUBLE_DIST <= 32767,
              "GUI_CONFIG_CLICK_DOUBLE_DIST: 0 to 32767 pixels");
// The list's count is a byte; one rectangle is the bounding box alone.
static_assert(GUI_CONFIG_DIRTY_RECTS >= 1 && GUI_CONFIG_DIRTY_RECTS <= 255, "GUI_CONFIG_DIRTY_RECTS: 1 to 255 rectangles");
static_assert(GUI_CONFIG_MESSAGES == 0 || GUI_CONFIG_MESSAGES == 1, "GUI_CONFIG_MESSAGES: 0 or 1");
static_assert(GUI_CONFIG_CHECK_DETAILS >= 0 && GUI_CONFIG_CHECK_DETAILS <= 2, "GUI_CONFIG_CHECK_DETAILS: 0, 1 or 2");
