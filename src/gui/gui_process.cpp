// One pass of "gui_thread", and the redraw-and-flip step that ends it.
#include <atomic>

#include "gui_band.h"
#include "gui_core.h"
#include "gui_pass.h"
#include "gui_draw_pending.h"
#include "gui_timer.h"
#include "gui_widget_list.h"

static uint32_t wait_timeout(void);
static void redraw_and_flip(void);
static void begin_catch_up(const gui_layer* shown, gui_layer* drawing, gui_pending_job* job);
static void reset_dirty_area(void);

void gui_process(void) {
    void* msg = nullptr;
    gui_sys_mbox_get(&gui_core.mbox, &msg, wait_timeout());  // a time-out is a normal wake-up

    gui_sys_core_lock();
    gui_timer_process();
    if (gui_core.flags & GUI_CORE_FLAG_REMOVE) {
        gui_widget_run_pending_removals();
        gui_core.flags &= ~GUI_CORE_FLAG_REMOVE;
    }
    gui_touch_process();
    gui_key_process();
    redraw_and_flip();
    gui_sys_core_unlock();  // posts nothing: a pass never wakes the next one
}

// 1 ms while a timer runs, else 20 ms. The timer list belongs to the core mutex, so it is read
// with the mutex held, then the wait happens without it.
static uint32_t wait_timeout(void) {
    gui_sys_core_lock();
    const uint32_t timeout = gui_timer_get_active_count() > 0 ? GUI_CORE_WAIT_TIMER_MS : GUI_CORE_WAIT_IDLE_MS;
    gui_sys_core_unlock();
    return timeout;
}

// Draws what was invalidated into the drawing layer and hands it to the driver. While the
// previous flip is unconfirmed nothing happens and the dirty area keeps growing. The flip flag
// is read atomically because the driver may confirm from its own context.
static void redraw_and_flip(void) {
    gui_lcd& lcd = gui_core.lcd;
    gui_redraw_serial++;
    gui_widget_cover_changed();  // the pass asks each cover test afresh
    if (lcd.mode == GUI_LCD_MODE_BANDS) {
        gui_band_redraw();
        return;
    }
    std::atomic_ref<uint32_t> lcd_flags(lcd.flags);
    if (lcd_flags.load(std::memory_order_acquire) & GUI_LCD_FLAG_FLIP_PENDING) return;
    if (!(gui_core.flags & GUI_CORE_FLAG_REDRAW)) return;
    gui_widget_complete_marks();  // may mark more for this pass, never beyond its dirty area
    gui_core.flags &= ~GUI_CORE_FLAG_REDRAW;

    gui_layer* shown = lcd.active_layer;
    gui_layer* drawing = lcd.drawing_layer;
    gui_pending_job catch_up;
    begin_catch_up(shown, drawing, &catch_up);
    gui_draw_widgets(nullptr, 0);
    if (gui_core.flags & GUI_CORE_FLAG_REDRAW) {
        gui_widget_renew_marks();  // a handler invalidated while drawing: for the next pass
    }
    gui_pending_finish(GUI_PENDING_CATCH_UP);

    // The layer carries this pass's area when it is handed over, so the driver knows what
    // changed (a panel with its own memory sends only that).
    drawing->x1 = gui_core.dirty_x1;
    drawing->y1 = gui_core.dirty_y1;
    drawing->x2 = gui_core.dirty_x2;
    drawing->y2 = gui_core.dirty_y2;
    drawing->pending = 1;
    lcd_flags.fetch_or(GUI_LCD_FLAG_FLIP_PENDING, std::memory_order_acq_rel);
    uint8_t result = 0;
    gui_lcd_driver_control(&lcd, GUI_LCD_CMD_SET_ACTIVE_LAYER, drawing, &result);

    lcd.drawing_layer = shown;
    lcd.active_layer = drawing;
    // A handler that invalidated while drawing (a list container pulling its scroll back) is
    // drawn by the next pass: its marks stand, so the dirty area that holds them stays too.
    if (!(gui_core.flags & GUI_CORE_FLAG_REDRAW)) {
        reset_dirty_area();
    }
}

// The drawing layer has to be brought up to date with the shown one: the area that was redrawn
// into the shown layer before its flip is copied over. The copy is deferred (gui_draw_pending.h),
// so that the part this pass paints over anyway is never copied: nothing at all for a redraw that
// covers the previous one. The area is clipped to the display so that a stored area reaching
// past an edge never copies outside the frame buffers; an empty area (also the all-zero area of a
// layer never shown) copies nothing.
static void begin_catch_up(const gui_layer* shown, gui_layer* drawing, gui_pending_job* job) {
    gui_lcd& lcd = gui_core.lcd;
    if (shown == drawing) return;  // one layer: nothing to bring up to date
    if (!(shown->x1 < lcd.width && shown->x2 >= 0 && shown->y1 < lcd.height && shown->y2 >= 0)) return;
    const int32_t x1 = shown->x1 < 0 ? 0 : shown->x1;
    const int32_t y1 = shown->y1 < 0 ? 0 : shown->y1;
    const int32_t x2 = shown->x2 > lcd.width ? lcd.width : shown->x2;
    const int32_t y2 = shown->y2 > lcd.height ? lcd.height : shown->y2;
    gui_pending_begin(GUI_PENDING_CATCH_UP, job, drawing, shown, gui_pending_rect{x1, y1, x2, y2});
}

static void reset_dirty_area(void) {
    gui_core.dirty_x1 = GUI_DIRTY_EMPTY_LOW;
    gui_core.dirty_y1 = GUI_DIRTY_EMPTY_LOW;
    gui_core.dirty_x2 = GUI_DIRTY_EMPTY_HIGH;
    gui_core.dirty_y2 = GUI_DIRTY_EMPTY_HIGH;
}
