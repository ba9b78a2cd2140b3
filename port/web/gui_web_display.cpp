// The web port's display: one full-frame layer in RAM handed to the bare-metal display driver,
// and each frame it shows converted into the canvas's byte order.
#include <cstring>
#include <new>

#include "gui.h"
#include "gui_baremetal.h"
#include "gui_web.h"

namespace {

// One layer: the page copies what a frame changed at once (gui_web_dirty), so drawing the next
// frame into the shown buffer never shows a half-drawn picture, and a second buffer would only
// add a catch-up copy per frame.
gui_baremetal_display board;
gui_mem_region heap_region;
uint32_t* frame;         // width x height 0xAARRGGBB
uint8_t* rgba;           // the same pixels as R, G, B, A bytes
int32_t dirty[4];        // x1, y1, x2, y2 of what changed since the page last took it
uint8_t started;

void dirty_add(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 >= x2 || y1 >= y2) return;
    if (dirty[0] >= dirty[2]) {
        dirty[0] = x1, dirty[1] = y1, dirty[2] = x2, dirty[3] = y2;
        return;
    }
    if (x1 < dirty[0]) dirty[0] = x1;
    if (y1 < dirty[1]) dirty[1] = y1;
    if (x2 > dirty[2]) dirty[2] = x2;
    if (y2 > dirty[3]) dirty[3] = y2;
}

// 0xAARRGGBB to the bytes R, G, B, 255 for the area, cut to the display.
void convert(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > board.width) x2 = board.width;
    if (y2 > board.height) y2 = board.height;
    for (int32_t y = y1; y < y2; y++) {
        const uint32_t* src = frame + static_cast<size_t>(y) * board.width + x1;
        uint32_t* dst = reinterpret_cast<uint32_t*>(rgba) + static_cast<size_t>(y) * board.width + x1;
        for (int32_t x = x1; x < x2; x++) {
            const uint32_t c = *src++;
            // Little-endian words: the bytes R, G, B, A are the word 0xAABBGGRR.
            *dst++ = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
        }
    }
    dirty_add(x1, y1, x2, y2);
}

// The flip: the layer's x1..y2 are the area redrawn into it.
void show(const gui_layer* layer) {
    convert(layer->x1, layer->y1, layer->x2, layer->y2);
}

}  // namespace

uint8_t gui_web_setup(const gui_web_settings& settings) {
    if (frame != nullptr) return 1;
    if (settings.width < 1 || settings.height < 1 || settings.width > GUI_WEB_SIZE_MAX ||
        settings.height > GUI_WEB_SIZE_MAX)
        return 0;
    const size_t pixels = static_cast<size_t>(settings.width) * settings.height;
    uint32_t* f = new (std::nothrow) uint32_t[pixels];
    uint8_t* c = new (std::nothrow) uint8_t[pixels * 4];
    uint8_t* heap = new (std::align_val_t{16}, std::nothrow) uint8_t[GUI_WEB_HEAP_SIZE];
    if (f == nullptr || c == nullptr || heap == nullptr) {
        delete[] f;
        delete[] c;
        ::operator delete[](heap, std::align_val_t{16});
        return 0;
    }
    frame = f;
    rgba = c;
    heap_region = gui_mem_region{heap, GUI_WEB_HEAP_SIZE};
    board = gui_baremetal_display{};
    board.width = static_cast<gui_dim>(settings.width);
    board.height = static_cast<gui_dim>(settings.height);
    board.layer_count = 1;
    board.frames[0] = frame;
    board.heap = &heap_region;
    board.heap_count = 1;
    board.show = show;
    return gui_baremetal_display_set(&board);
}

void gui_web_set_started(void) {
    // gui_init filled the frame without a flip: the page starts from the whole picture.
    convert(0, 0, board.width, board.height);
    started = 1;
}

extern "C" {

int32_t gui_web_width(void) {
    return frame != nullptr ? board.width : 0;
}

int32_t gui_web_height(void) {
    return frame != nullptr ? board.height : 0;
}

uint8_t gui_web_started(void) {
    return started;
}

const uint8_t* gui_web_rgba(void) {
    return rgba;
}

const int32_t* gui_web_dirty(void) {
    return dirty;
}

void gui_web_dirty_clear(void) {
    memset(dirty, 0, sizeof dirty);
}

uint32_t gui_web_heap_size(void) {
    return heap_region.size;
}

uint32_t gui_web_heap_peak(void) {
    return frame != nullptr ? heap_region.size - gui_mem_get_min_free() : 0;
}

}  // extern "C"
