// --show-redraw: the rectangles handed to the display, kept for a moment to be outlined in the
// window. "gui_thread" notes them at each flip; "SDL Thread" takes them over, stamps them and
// lets them go when their time is up. A lock of its own, so neither waits for a whole pass.
#include <mutex>

#include "gui_lcd_sdl.h"

namespace {

constexpr size_t CAPACITY = 1024;  // per list; beyond it a rectangle joins the last one's box

struct outline_list {
    gui_sdl_outline item[CAPACITY];
    size_t count = 0;

    void add(const gui_sdl_outline& o) {
        if (count < CAPACITY) {
            item[count++] = o;
            return;
        }
        gui_sdl_outline& last = item[count - 1];
        last.x1 = o.x1 < last.x1 ? o.x1 : last.x1;
        last.y1 = o.y1 < last.y1 ? o.y1 : last.y1;
        last.x2 = o.x2 > last.x2 ? o.x2 : last.x2;
        last.y2 = o.y2 > last.y2 ? o.y2 : last.y2;
        last.until_ms = o.until_ms;
    }
};

std::mutex noted_lock;
outline_list noted;  // under noted_lock: flushed since "SDL Thread" last looked
outline_list shown;  // "SDL Thread" only

}  // namespace

void gui_sdl_redraw_note(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    std::lock_guard<std::mutex> hold(noted_lock);
    noted.add({x1, y1, x2, y2, 0});
}

// Wrap-around safe: an outline is due while now is before its end.
bool gui_sdl_redraw_update(uint32_t now_ms) {
    bool changed = false;
    size_t kept = 0;
    for (size_t i = 0; i < shown.count; i++) {
        if (static_cast<int32_t>(shown.item[i].until_ms - now_ms) > 0) {
            shown.item[kept++] = shown.item[i];
        } else {
            changed = true;
        }
    }
    shown.count = kept;
    std::lock_guard<std::mutex> hold(noted_lock);
    for (size_t i = 0; i < noted.count; i++) {
        gui_sdl_outline o = noted.item[i];
        o.until_ms = now_ms + GUI_SDL_REDRAW_SHOW_MS;
        shown.add(o);
        changed = true;
    }
    noted.count = 0;
    return changed;
}

int32_t gui_sdl_redraw_time_left(uint32_t now_ms) {
    int32_t left = -1;
    for (size_t i = 0; i < shown.count; i++) {
        int32_t t = static_cast<int32_t>(shown.item[i].until_ms - now_ms);
        if (t < 0) t = 0;
        if (left < 0 || t < left) left = t;
    }
    return left;
}

const gui_sdl_outline* gui_sdl_redraw_outlines(size_t* count) {
    *count = shown.count;
    return shown.item;
}
