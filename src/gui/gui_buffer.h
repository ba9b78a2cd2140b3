// Byte ring buffer: one writer moves `in`, one reader moves `out`, no lock needed between them.
// At most size - 1 bytes are stored; in == out means empty.
#pragma once

#include <atomic>

#include "gui_types.h"

inline constexpr uint8_t GUI_BUFFER_FLAG_READY = 0x01;       // initialised
inline constexpr uint8_t GUI_BUFFER_FLAG_OWN_MEMORY = 0x02;  // buff came from the library heap

struct gui_buffer {
    uint32_t size;
    std::atomic<uint32_t> in;   // next byte to write (published with release, read with acquire)
    std::atomic<uint32_t> out;  // next byte to read
    uint8_t* buff;
    uint8_t flags;
};

uint8_t gui_buffer_init(gui_buffer* buf, uint32_t size, void* memory);   // 0 ready, 1 failed (also for null buf)
void gui_buffer_free(gui_buffer* buf);
uint32_t gui_buffer_write(gui_buffer* buf, const void* data, uint32_t count);  // bytes written
uint32_t gui_buffer_read(gui_buffer* buf, void* data, uint32_t count);         // bytes read
uint32_t gui_buffer_get_free(gui_buffer* buf);
uint32_t gui_buffer_get_full(gui_buffer* buf);
void gui_buffer_reset(gui_buffer* buf);
