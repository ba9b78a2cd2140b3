// Byte ring buffer for one writer and one reader. The writer owns `in`, the reader owns `out`;
// each publishes its index with release after moving the bytes and reads the other's with
// acquire, so no lock is needed between them.
#include <cstring>

#include "gui_buffer.h"
#include "gui_debug.h"
#include "gui_mem.h"

GUI_MODULE("src/gui/gui_buffer");

static uint32_t used_bytes(uint32_t size, uint32_t in, uint32_t out);

// With null memory the block comes from the heap, zeroed, and gui_buffer_free gives it back; a
// block passed in stays the caller's and must hold size bytes. The index stores are relaxed, so
// this must finish before the writer or the reader starts.
uint8_t gui_buffer_init(gui_buffer* buf, uint32_t size, void* memory) {
    if (buf == nullptr) {
        GUI_ASSERT_FAILED("buf != nullptr", nullptr);
        return 1;
    }
    buf->in.store(0, std::memory_order_relaxed);
    buf->out.store(0, std::memory_order_relaxed);
    buf->flags = 0;
    buf->size = size;
    buf->buff = static_cast<uint8_t*>(memory);
    if (memory == nullptr) {
        buf->buff = static_cast<uint8_t*>(gui_mem_calloc(1, size));
        if (buf->buff == nullptr) {
            // With size 0 both get_free and get_full answer 0, so later writes and reads return
            // before they touch the null buff.
            buf->size = 0;
            return 1;
        }
        buf->flags |= GUI_BUFFER_FLAG_OWN_MEMORY;
    }
    buf->flags |= GUI_BUFFER_FLAG_READY;
    return 0;
}

// Neither side may still be using the buffer. The cleared flags keep a second call from releasing
// the block twice.
void gui_buffer_free(gui_buffer* buf) {
    GUI_ASSERT_PARAM_VOID(buf != nullptr);
    if (buf->flags & GUI_BUFFER_FLAG_OWN_MEMORY) gui_mem_free(buf->buff);
    buf->buff = nullptr;
    buf->flags = 0;
    buf->size = 0;
    buf->in.store(0, std::memory_order_relaxed);
    buf->out.store(0, std::memory_order_relaxed);
}

uint32_t gui_buffer_write(gui_buffer* buf, const void* data, uint32_t count) {
    GUI_ASSERT_PARAM(buf != nullptr && (data != nullptr || count == 0));
    if (count == 0) return 0;
    uint32_t in = buf->in.load(std::memory_order_relaxed);
    if (in >= buf->size) in = 0;
    // The reader can only add room after this load, so the count stays valid during the copy.
    const uint32_t free = gui_buffer_get_free(buf);
    if (free == 0) return 0;
    if (count > free) count = free;

    const uint8_t* src = static_cast<const uint8_t*>(data);
    // Splits the copy where the storage ends: size 8, in 6, count 4 puts 2 bytes at 6 and 7, then
    // 2 at 0 and 1, and in becomes 2.
    const uint32_t first = count < buf->size - in ? count : buf->size - in;
    memcpy(buf->buff + in, src, first);
    in += first;
    if (first < count) {
        memcpy(buf->buff, src + first, count - first);
        in = count - first;
    }
    if (in >= buf->size) in = 0;
    buf->in.store(in, std::memory_order_release);
    return count;
}

uint32_t gui_buffer_read(gui_buffer* buf, void* data, uint32_t count) {
    GUI_ASSERT_PARAM(buf != nullptr && (data != nullptr || count == 0));
    if (count == 0) return 0;
    uint32_t out = buf->out.load(std::memory_order_relaxed);
    if (out >= buf->size) out = 0;
    // The writer can only add bytes after this, so the bytes counted here stay in place until out
    // is published.
    const uint32_t full = gui_buffer_get_full(buf);
    if (full == 0) return 0;
    if (count > full) count = full;

    uint8_t* dst = static_cast<uint8_t*>(data);
    const uint32_t first = count < buf->size - out ? count : buf->size - out;
    memcpy(dst, buf->buff + out, first);
    out += first;
    if (first < count) {
        memcpy(dst + first, buf->buff, count - first);
        out = count - first;
    }
    // A copy that ends exactly at the last byte leaves out equal to size.
    if (out >= buf->size) out = 0;
    buf->out.store(out, std::memory_order_release);
    return count;
}

uint32_t gui_buffer_get_free(gui_buffer* buf) {
    GUI_ASSERT_PARAM(buf != nullptr);
    if (buf->size == 0) return 0;  // never initialised or freed: nothing can be stored
    // One byte stays unused, because a completely filled buffer would also have in == out and look
    // empty.
    return buf->size - 1 - gui_buffer_get_full(buf);
}

uint32_t gui_buffer_get_full(gui_buffer* buf) {
    GUI_ASSERT_PARAM(buf != nullptr);
    if (buf->size == 0) return 0;
    return used_bytes(buf->size, buf->in.load(std::memory_order_acquire), buf->out.load(std::memory_order_acquire));
}

// Stores both indexes although each belongs to a different side, so neither a write nor a read may
// be running.
void gui_buffer_reset(gui_buffer* buf) {
    GUI_ASSERT_PARAM_VOID(buf != nullptr);
    buf->in.store(0, std::memory_order_release);
    buf->out.store(0, std::memory_order_release);
}

// An index equal to size (before its wrap) counts as 0.
static uint32_t used_bytes(uint32_t size, uint32_t in, uint32_t out) {
    if (in >= size) in = 0;
    if (out >= size) out = 0;
    if (in == out) return 0;
    // When the data wraps, size 8 with in 2 and out 6 gives 8 + 2 - 6 = 4 bytes.
    return in > out ? in - out : size + in - out;
}
