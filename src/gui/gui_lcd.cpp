// The core's side of the display contract: the driver's flip confirmation and the display size.
#include <atomic>

#include "gui_core.h"

// May be called from the driver's own context (another thread or an interrupt), so the flip
// flag is changed atomically; only the caller that clears it posts the wake-up.
void gui_lcd_confirm_active_layer(uint8_t num) {
    gui_lcd& lcd = gui_core.lcd;
    std::atomic_ref<uint32_t> lcd_flags(lcd.flags);
    if (!(lcd_flags.load(std::memory_order_acquire) & GUI_LCD_FLAG_FLIP_PENDING)) return;
    if (num >= lcd.layer_count || lcd.layers == nullptr) return;  // no such layer: not a confirmation
    std::atomic_ref<uint8_t>(lcd.layers[num].pending).store(0, std::memory_order_relaxed);
    if (lcd_flags.fetch_and(~GUI_LCD_FLAG_FLIP_PENDING, std::memory_order_acq_rel) & GUI_LCD_FLAG_FLIP_PENDING)
        gui_core_wakeup();
}

gui_dim gui_lcd_get_width(void) { return gui_core.lcd.width; }

gui_dim gui_lcd_get_height(void) { return gui_core.lcd.height; }

gui_layer* gui_lcd_get_active_layer(void) { return gui_core.lcd.active_layer; }
