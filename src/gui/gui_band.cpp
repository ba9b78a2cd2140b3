// Band mode: each changed rectangle of a frame is drawn band by band into a band buffer and
// handed to the driver, which sends it to the panel's own memory.
//
// A band has no previous picture, so everything that meets it is drawn again, bottom to top from
// the desktop (gui_draw_widgets with force), clipped to the band: there is no catch-up copy, and
// a translucent widget's temporary layer is at most a quarter of a band buffer (strips of its part
// of the band, gui_band_temp_layer_pixels). The buffer becomes a layer over the
// band (offset at its top left, as wide as the rectangle, rows packed), which every primitive
// already handles. Handing a band over is its flip: x1..y2 are its rectangle, the buffer is
// pending until gui_lcd_confirm_active_layer, and the core never writes a pending buffer. One
// band is with the driver at a time; with two buffers the next one is drawn meanwhile and waits,
// drawn, for the confirmation. A frame may so span several passes; what is invalidated meanwhile
// joins the list of the next frame.
#include "gui_band.h"

#include <atomic>
#include <cstdio>

#include "gui_core.h"
#include "gui_pass.h"
#include "gui_state_debug.h"
#include "gui_text_resume.h"

namespace {

struct band_frame {
    gui_dirty_list rects;  // the frame's changed rectangles
    uint8_t next_rect;     // the rectangle being drawn; rects.count when the frame is drawn
    gui_dim next_y;        // top of its next band
    gui_dim rows;          // its band height
    gui_layer* ready;      // a band drawn and not yet handed over
};

band_frame frame;
uint32_t capacity;  // pixels of the smallest band buffer

bool flip_pending(void) {
    return std::atomic_ref<uint32_t>(gui_core.lcd.flags).load(std::memory_order_acquire) & GUI_LCD_FLAG_FLIP_PENDING;
}

bool pending(gui_layer* layer) {
    return std::atomic_ref<uint8_t>(layer->pending).load(std::memory_order_acquire) != 0;
}

// Bands of a rectangle: as many rows as a buffer holds at its width, then evened out so the
// last band is not a sliver (n bands of ceil(h / n) rows).
void start_rect(void) {
    if (frame.next_rect >= frame.rects.count) return;
    const gui_dirty_rect& r = frame.rects.rect[frame.next_rect];
    const int32_t w = r.x2 - r.x1, h = r.y2 - r.y1;
    int32_t fit = static_cast<int32_t>(capacity / static_cast<uint32_t>(w));
    if (fit > h) fit = h;
    const int32_t n = (h + fit - 1) / fit;
    frame.rows = static_cast<gui_dim>((h + n - 1) / n);
    frame.next_y = r.y1;
}

// Takes the invalidated rectangles as the next frame; false when nothing was invalidated.
bool begin_frame(void) {
    if (!(gui_core.flags & GUI_CORE_FLAG_REDRAW)) return false;
    gui_core.flags &= ~GUI_CORE_FLAG_REDRAW;
    frame.rects = gui_core.dirty_rects;
    gui_core.dirty_rects.count = 0;
    gui_dirty_release();  // the dirty area starts empty again
    frame.next_rect = 0;
    start_rect();
    return frame.rects.count > 0;
}

// A buffer the driver does not own, the one not handed over last when both are free.
gui_layer* free_buffer(void) {
    gui_lcd& lcd = gui_core.lcd;
    const uint32_t last = static_cast<uint32_t>(lcd.active_layer - lcd.layers);
    for (uint32_t i = 1; i <= lcd.layer_count; i++) {
        gui_layer* b = &lcd.layers[(last + i) % lcd.layer_count];
        if (b != frame.ready && !pending(b)) return b;
    }
    return nullptr;
}

// Draws the frame's next band into b and moves on.
void draw_band(gui_layer* b) {
    const gui_dirty_rect& r = frame.rects.rect[frame.next_rect];
    const gui_dim y2 = r.y2 - frame.next_y < frame.rows ? r.y2 : static_cast<gui_dim>(frame.next_y + frame.rows);
    const gui_dirty_rect band{r.x1, frame.next_y, r.x2, y2};
    b->x_offset = b->x1 = band.x1;
    b->y_offset = b->y1 = band.y1;
    b->x2 = band.x2;
    b->y2 = band.y2;
    b->width = static_cast<int16_t>(band.x2 - band.x1);
    b->height = static_cast<int16_t>(band.y2 - band.y1);
    gui_core.lcd.drawing_layer = b;
    gui_dirty_hold(band);
    gui_draw_widgets(nullptr, 1);
    gui_dirty_release();
    frame.next_y = band.y2;
    if (frame.next_y >= r.y2) {
        frame.next_rect++;
        start_rect();
    }
}

void hand_over(gui_layer* b) {
    gui_lcd& lcd = gui_core.lcd;
    b->pending = 1;
    std::atomic_ref<uint32_t>(lcd.flags).fetch_or(GUI_LCD_FLAG_FLIP_PENDING, std::memory_order_acq_rel);
    lcd.active_layer = b;
    uint8_t result = 0;
    gui_lcd_driver_control(&lcd, GUI_LCD_CMD_SET_ACTIVE_LAYER, b, &result);
}

}  // namespace

int gui_band_init(void) {
    gui_lcd& lcd = gui_core.lcd;
    if (lcd.layer_count < 1 || lcd.layer_count > GUI_LCD_MAX_BANDS) {
        if constexpr (gui_config_messages) printf("Display refused: band mode takes 1 or 2 band buffers, the driver described %u\r\n",
               static_cast<unsigned>(lcd.layer_count));
        return 1;
    }
    capacity = 0;
    for (uint32_t i = 0; i < lcd.layer_count; i++) {
        const gui_layer& b = lcd.layers[i];
        if (b.data == nullptr) {
            if constexpr (gui_config_messages) printf("Display refused: band buffer %u has no memory\r\n", static_cast<unsigned>(i));
            return 1;
        }
        if (b.height < 1) {
            if constexpr (gui_config_messages) printf("Display refused: band buffer %u has no rows\r\n", static_cast<unsigned>(i));
            return 1;
        }
        if (b.width < lcd.width) {
            if constexpr (gui_config_messages) printf("Display refused: band buffer %u holds %d pixels a row, narrower than the display's %d\r\n",
                   static_cast<unsigned>(i), b.width, lcd.width);
            return 1;
        }
        const uint32_t pixels = static_cast<uint32_t>(b.width) * static_cast<uint32_t>(b.height);
        if (capacity == 0 || pixels < capacity) capacity = pixels;
    }
    for (uint32_t i = 0; i < lcd.layer_count; i++) lcd.layers[i].pending = 0;
    frame = band_frame{};
    // The first band goes to buffer 0: the buffer after the one "handed over last".
    lcd.active_layer = lcd.drawing_layer = &lcd.layers[lcd.layer_count - 1];
    return 0;
}

// Draws and hands over bands while buffers are free (gui_band_redraw).
static void redraw_bands(void) {
    bool started = false;  // one new frame per pass: a handler that invalidates while drawing waits
    for (;;) {
        if (frame.ready != nullptr) {
            if (flip_pending()) return;
            gui_layer* b = frame.ready;
            frame.ready = nullptr;
            hand_over(b);
            continue;
        }
        if (frame.next_rect >= frame.rects.count) {
            if (started || !begin_frame()) return;
            started = true;
        }
        gui_layer* b = free_buffer();
        if (b == nullptr) return;
        draw_band(b);
        frame.ready = b;
    }
}

// The bands of one pass share what their texts' layout found (gui_text_resume.h), on the stack.
void gui_band_redraw(void) {
    gui_text_resume_scope texts;
    gui_text_resume_open(&texts);
    redraw_bands();
    gui_text_resume_close();
}

uint32_t gui_band_temp_layer_pixels(void) {
    if (gui_core.lcd.mode != GUI_LCD_MODE_BANDS) return 0;
    return capacity / 4 > 0 ? capacity / 4 : 1;
}

// ---- State for tests ----------------------------------------------------------------------------

void gui_band_debug_state(gui_debug_state* out) {
    out->band_frame = frame.next_rect < frame.rects.count || frame.ready != nullptr;
}
