// Touch and key input queues. Adding needs no core lock: any thread may add (one producer per
// queue), "gui_thread" reads. Each add time-stamps the record and wakes "gui_thread".
#pragma once

#include "gui_config.h"
#include "gui_types.h"

struct gui_touch_data {
    uint8_t count;     // pressed points: 0 released, 1 or 2 pressed
    int16_t x[2];      // display x of each point
    int16_t y[2];      // display y of each point
    uint32_t status;   // 1 pressed, 0 released
    uint32_t time;     // ms, set by gui_input_touch_add
};

struct gui_key_data {
    char keys[8];      // UTF-8 of one character and a zero byte, or one control key byte
    uint32_t time;     // ms, set by gui_input_key_add
};

// Control key codes (first byte of gui_key_data::keys).
inline constexpr uint8_t GUI_KEY_UP = 0x01;         // previous item
inline constexpr uint8_t GUI_KEY_DOWN = 0x02;       // next item
inline constexpr uint8_t GUI_KEY_LEFT = 0x03;
inline constexpr uint8_t GUI_KEY_RIGHT = 0x04;
inline constexpr uint8_t GUI_KEY_BACKSPACE = 0x08;
inline constexpr uint8_t GUI_KEY_TAB = 0x09;
inline constexpr uint8_t GUI_KEY_LF = 0x0A;
inline constexpr uint8_t GUI_KEY_CR = 0x0D;

// Queue lengths in records (gui_config.h).
inline constexpr uint32_t GUI_INPUT_TOUCH_QUEUE_RECORDS = gui_config_touch_queue_records;
inline constexpr uint32_t GUI_INPUT_KEY_QUEUE_RECORDS = gui_config_key_queue_records;

uint8_t gui_input_init(void);                          // both queues on their static storage
uint8_t gui_input_touch_add(gui_touch_data* ts);       // 1 queued, 0 full (the sample is dropped)
uint8_t gui_input_key_add(gui_key_data* kb);           // 1 queued, 0 full
uint8_t gui_input_touch_available(void);               // 1 while any bytes are queued
uint8_t gui_input_touch_read(gui_touch_data* ts);      // 1 when a whole record was read
uint8_t gui_input_key_read(gui_key_data* kb);
