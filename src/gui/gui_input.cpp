// Touch and key queues between the input producers and "gui_thread". Records are stored as
// their raw bytes and always written and read whole.
#include <atomic>

#include "gui_buffer.h"
#include "gui_core.h"
#include "gui_debug.h"
#include "gui_input.h"
#include "gui_state_debug.h"

GUI_MODULE("src/gui/gui_input");

static uint8_t touch_memory[GUI_INPUT_TOUCH_QUEUE_RECORDS * sizeof(gui_touch_data) + 1];
static uint8_t key_memory[GUI_INPUT_KEY_QUEUE_RECORDS * sizeof(gui_key_data) + 1];
static gui_buffer touch_queue;
static gui_buffer key_queue;

static uint8_t initialized(void);
static uint8_t add_record(gui_buffer* queue, const void* record, uint32_t size);
static uint8_t read_record(gui_buffer* queue, void* record, uint32_t size);

uint8_t gui_input_init(void) {
    gui_buffer_init(&touch_queue, sizeof touch_memory, touch_memory);
    gui_buffer_init(&key_queue, sizeof key_memory, key_memory);
    return 1;
}

uint8_t gui_input_touch_add(gui_touch_data* ts) {
    GUI_ASSERT_PARAM(ts != nullptr && initialized());
    ts->time = gui_sys_time_ms();
    return add_record(&touch_queue, ts, sizeof *ts);
}

uint8_t gui_input_key_add(gui_key_data* kb) {
    GUI_ASSERT_PARAM(kb != nullptr && initialized());
    kb->time = gui_sys_time_ms();
    return add_record(&key_queue, kb, sizeof *kb);
}

uint8_t gui_input_touch_available(void) { return gui_buffer_get_full(&touch_queue) > 0 ? 1 : 0; }

uint8_t gui_input_touch_read(gui_touch_data* ts) {
    GUI_ASSERT_PARAM(ts != nullptr);
    return read_record(&touch_queue, ts, sizeof *ts);
}

uint8_t gui_input_key_read(gui_key_data* kb) {
    GUI_ASSERT_PARAM(kb != nullptr);
    return read_record(&key_queue, kb, sizeof *kb);
}

// Producers run on other threads than start-up, so the flag is read atomically.
static uint8_t initialized(void) {
    return std::atomic_ref<uint8_t>(gui_core.initialized).load(std::memory_order_acquire);
}

// A record that does not fit entirely is dropped rather than written in part, so the reader
// never meets half a record. The wake-up goes out either way.
static uint8_t add_record(gui_buffer* queue, const void* record, uint32_t size) {
    uint8_t written = 0;
    if (gui_buffer_get_free(queue) >= size) written = gui_buffer_write(queue, record, size) == size ? 1 : 0;
    gui_core_wakeup();
    return written;
}

static uint8_t read_record(gui_buffer* queue, void* record, uint32_t size) {
    if (gui_buffer_get_full(queue) < size) return 0;
    return gui_buffer_read(queue, record, size) == size ? 1 : 0;
}

// ---- State for tests ----------------------------------------------------------------------------

void gui_input_debug_state(gui_debug_state* out) {
    out->touch_queued = gui_buffer_get_full(&touch_queue);
    out->key_queued = gui_buffer_get_full(&key_queue);
}
