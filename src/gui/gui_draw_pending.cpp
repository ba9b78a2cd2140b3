// Deferred layer preparation: the catch-up copy and the zeroing of temporary layers, done only
// for the pixels that the pass reads or does not paint over (see gui_draw_pending.h).
//
// A job keeps its pending area as one rectangle. An overwrite that covers the area ends the job;
// one that covers a full-width or full-height band at an edge shrinks the area. Anything else
// that meets the area, an overwrite inside it or any access, finishes the job there and then.
// Drawing in the usual order, background first or frame before face, therefore prepares nothing
// that is painted over: a full-screen redraw begins with the desktop's fill, a bevelled button
// with the four sides of its frame, each a band at an edge of what is left.
#include <cstring>

#include "gui_core.h"
#include "gui_draw_pending.h"
#include "gui_pixel_words.h"

uint8_t gui_pending_active;

namespace {

gui_pending_job* jobs[2];

bool empty(const gui_pending_rect& r) {
    return r.x2 <= r.x1 || r.y2 <= r.y1;
}
int32_t max32(int32_t a, int32_t b) {
    return a > b ? a : b;
}
int32_t min32(int32_t a, int32_t b) {
    return a < b ? a : b;
}
gui_pending_rect meet(const gui_pending_rect& a, const gui_pending_rect& b) {
    return {max32(a.x1, b.x1), max32(a.y1, b.y1), min32(a.x2, b.x2), min32(a.y2, b.y2)};
}
bool inside(const gui_pending_rect& r, const gui_pending_rect& outer) {
    return r.x1 >= outer.x1 && r.y1 >= outer.y1 && r.x2 <= outer.x2 && r.y2 <= outer.y2;
}

bool overwrite(gui_pending_rect& a, const gui_pending_rect& r);
void prepare(const gui_pending_job& j, const gui_pending_rect& r);

}  // namespace

void gui_pending_begin(uint8_t slot, gui_pending_job* job, gui_layer* layer, const gui_layer* source,
                       gui_pending_rect area) {
    gui_pending_finish(slot);
    if (empty(area)) return;
    *job = gui_pending_job{layer, source, area};
    jobs[slot] = job;
    gui_pending_active |= static_cast<uint8_t>(1u << slot);
}

void gui_pending_finish(uint8_t slot) {
    if (!(gui_pending_active & (1u << slot))) return;
    gui_pending_active &= static_cast<uint8_t>(~(1u << slot));
    prepare(*jobs[slot], jobs[slot]->area);
}

void gui_pending_report(const gui_layer* layer, gui_pending_rect r, bool is_overwrite) {
    for (uint8_t slot = 0; slot < 2; slot++) {
        if (!(gui_pending_active & (1u << slot)) || jobs[slot]->layer != layer) continue;
        gui_pending_job& j = *jobs[slot];
        const int32_t ox = layer->x_offset, oy = layer->y_offset;
        const gui_pending_rect q{r.x1 - ox, r.y1 - oy, r.x2 - ox, r.y2 - oy};
        if (empty(meet(q, j.area))) continue;
        const bool ready = is_overwrite && overwrite(j.area, q);
        if (!ready)
            gui_pending_finish(slot);
        else if (empty(j.area))
            gui_pending_active &= static_cast<uint8_t>(~(1u << slot));  // all painted over
    }
}

namespace {

// Takes an overwrite of r off the area a when what is left stays a rectangle: r covers it, or
// covers a band across it at one of its edges. False otherwise.
bool overwrite(gui_pending_rect& a, const gui_pending_rect& r) {
    if (inside(a, r)) {
        a.x2 = a.x1;  // nothing left to prepare
        return true;
    }
    if (r.x1 <= a.x1 && r.x2 >= a.x2) {
        if (r.y1 <= a.y1) return a.y1 = r.y2, true;
        if (r.y2 >= a.y2) return a.y2 = r.y1, true;
    }
    if (r.y1 <= a.y1 && r.y2 >= a.y2) {
        if (r.x1 <= a.x1) return a.x1 = r.x2, true;
        if (r.x2 >= a.x2) return a.x2 = r.x1, true;
    }
    return false;
}

// One block: copied through the driver from the source layer (both frame buffers of the display)
// or zeroed in the temporary layer's memory, which the library allocated itself.
void prepare(const gui_pending_job& j, const gui_pending_rect& r) {
    gui_lcd& lcd = gui_core.lcd;
    const int32_t w = r.x2 - r.x1, h = r.y2 - r.y1;
    gui_layer* layer = j.layer;
    uint8_t* dst =
        static_cast<uint8_t*>(layer->data) +
        (static_cast<size_t>(layer->width) * static_cast<size_t>(r.y1) + static_cast<size_t>(r.x1)) * lcd.pixel_size;
    if (j.source == nullptr) {
        const size_t row = static_cast<size_t>(w) * lcd.pixel_size;
        const size_t stride = static_cast<size_t>(layer->width) * lcd.pixel_size;
#if GUI_PIXEL_WORDS_STM
        if (lcd.pixel_size == 4) {  // eight words a store (the layer's pixels follow its 4-byte aligned record)
            for (int32_t y = 0; y < h; y++)
                gui_words_fill(reinterpret_cast<uint32_t*>(dst + stride * static_cast<size_t>(y)), static_cast<uint32_t>(w), 0);
            return;
        }
#endif
        for (int32_t y = 0; y < h; y++) memset(dst + stride * static_cast<size_t>(y), 0, row);
        return;
    }
    const gui_layer* from = j.source;
    const uint8_t* src =
        static_cast<const uint8_t*>(from->data) +
        (static_cast<size_t>(from->width) * static_cast<size_t>(r.y1) + static_cast<size_t>(r.x1)) * lcd.pixel_size;
    lcd.driver.copy(&lcd, layer, dst, src, static_cast<gui_dim>(w), static_cast<gui_dim>(h),
                    static_cast<gui_dim>(layer->width - w), static_cast<gui_dim>(from->width - w));
}

}  // namespace
