// Library start-up: gui_init in its fixed order.
#include <atomic>
#include <cstdio>

#include "gui_band.h"
#include "gui_config.h"
#include "gui_core.h"
#include "gui_input.h"
#include "gui_pass.h"

inline constexpr gui_color GUI_INIT_BACKGROUND = 0xFFD3D3D3;

static int init_layers(void);

// Start-up runs once per process; a second call is refused before it touches anything, since
// the heap, the message box and the running "gui_thread" cannot be set up twice.
int gui_init(void) {
    static std::atomic<bool> called{false};
    if (called.exchange(true)) return 1;

    gui_core = gui_core_obj{};
    if (!gui_sys_init()) return 1;  // no core mutex: nothing can be guarded
    if (!gui_sys_mbox_create(&gui_core.mbox, GUI_CORE_MBOX_CAPACITY)) return 1;

    uint8_t result = 0;
    gui_lcd_driver_control(&gui_core.lcd, GUI_LCD_CMD_INIT, &gui_core.lcd.driver, &result);
    if (gui_core.lcd.driver.init != nullptr) gui_core.lcd.driver.init(&gui_core.lcd);

    // The display port's thread may already read the frame buffer (under the core mutex), so
    // the rest of start-up writes the shared state with the mutex held.
    gui_sys_core_lock();
    if (init_layers() != 0) {
        gui_sys_core_unlock();
        return 1;
    }
    gui_input_init();
    std::atomic_ref<uint8_t>(gui_core.initialized).store(1, std::memory_order_release);
    gui_desktop_create(0, nullptr);
    gui_sys_core_unlock();

    uint8_t started = 0;
    if (gui_sys_thread_create(&gui_core.thread, "gui_thread", gui_thread_entry, &started, gui_config_thread_stack_size,
                              gui_config_thread_priority)) {
        while (!std::atomic_ref<uint8_t>(started).load(std::memory_order_acquire)) gui_delay(1);
    }
    return 0;
}

void gui_thread_entry(void* arg) {
    if (arg != nullptr) std::atomic_ref<uint8_t>(*static_cast<uint8_t*>(arg)).store(1, std::memory_order_release);
    for (;;) gui_process();
}

// Full-screen layers, the first one shown and filled with the background; drawing goes to the
// second one when there is one. In band mode the band buffers instead. 1 when the display has no
// layers, or a size or band buffers the library cannot use (the reason printed).
static int init_layers(void) {
    gui_lcd& lcd = gui_core.lcd;
    if (lcd.layer_count == 0 || lcd.layers == nullptr) return 1;
    if (lcd.width < 1 || lcd.height < 1 || lcd.width > GUI_LCD_MAX_SIZE || lcd.height > GUI_LCD_MAX_SIZE) {
        if constexpr (gui_config_messages) printf("Display refused: %d x %d pixels is outside 1 x 1 .. %d x %d\r\n", lcd.width, lcd.height,
               GUI_LCD_MAX_SIZE, GUI_LCD_MAX_SIZE);
        return 1;
    }
    if (lcd.mode == GUI_LCD_MODE_BANDS) return gui_band_init();
    for (uint32_t i = 0; i < lcd.layer_count; i++) {
        gui_layer& layer = lcd.layers[i];
        layer.x_offset = 0;
        layer.y_offset = 0;
        layer.width = lcd.width;
        layer.height = lcd.height;
    }
    lcd.active_layer = lcd.drawing_layer = &lcd.layers[0];
    lcd.driver.fill(&lcd, lcd.active_layer, lcd.active_layer->data, lcd.width, lcd.height, 0, GUI_INIT_BACKGROUND);
    if (lcd.layer_count > 1) lcd.drawing_layer = &lcd.layers[1];
    return 0;
}
