// The redraw pass: walks the tree bottom to top and draws every invalidated widget, and all
// descendants of one, clipped to its visible rectangle within the dirty area. A widget with an
// alpha below 255 is drawn into a temporary layer that is then blended into the layer beneath.
#include <cstring>

#include "gui_band.h"
#include "gui_blend_two_lanes.h"
#include "gui_dispatch.h"
#include "gui_draw.h"
#include "gui_draw_pending.h"
#include "gui_mem.h"
#include "gui_widget_internal.h"

namespace {

uint32_t draw_widget(gui_widget_obj* w);
uint32_t draw_content(gui_widget_obj* w, gui_layer* temp);
gui_layer* temp_layer_create(void);
void send_draw(gui_widget_obj* w, gui_cmd cmd);
uint8_t overlap(const gui_layer* dst, const gui_layer* src, int32_t* dx, int32_t* dy, int32_t* w, int32_t* h);
uint8_t has_children(const gui_widget_obj* w);
void blend_direct32(gui_layer* dst, gui_layer* src, uint8_t alpha);
uint8_t clear_uncovered(void);

}  // namespace

// ---- Clip and walk ------------------------------------------------------------------------------

uint32_t gui_redraw_serial;

void gui_set_widget_clip(gui_widget_obj* w) {
    gui_display* d = &gui_core.display;
    d->x1 = gui_core.dirty_x1 == GUI_DIRTY_EMPTY_LOW || gui_core.dirty_x1 < w->visible_x1 ? w->visible_x1 : gui_core.dirty_x1;
    d->y1 = gui_core.dirty_y1 == GUI_DIRTY_EMPTY_LOW || gui_core.dirty_y1 < w->visible_y1 ? w->visible_y1 : gui_core.dirty_y1;
    d->x2 = gui_core.dirty_x2 == GUI_DIRTY_EMPTY_HIGH || gui_core.dirty_x2 > w->visible_x2 ? w->visible_x2 : gui_core.dirty_x2;
    d->y2 = gui_core.dirty_y2 == GUI_DIRTY_EMPTY_HIGH || gui_core.dirty_y2 > w->visible_y2 ? w->visible_y2 : gui_core.dirty_y2;
}

uint32_t gui_draw_widgets(gui_widget_obj* parent, uint8_t force) {
    const gui_list_root* list = parent != nullptr ? &parent->children : &gui_core.root;
    if (parent == nullptr && clear_uncovered()) {
        force = 1;  // what was cleared is drawn again by every root widget on it, marked or not
    }
    uint32_t count = 0;
    for (auto* w : gui_list_items<gui_widget_obj>(list)) {
        if ((w->flags & GUI_WF_HIDDEN) || w->alpha == 0) {
            w->flags &= ~GUI_WF_REDRAW;
            continue;
        }
        if (!gui_widget_meets_dirty_area(w, 1)) {
            continue;  // outside the dirty area or under an opaque sibling: keeps its flag
        }
        if (!force && !(w->flags & GUI_WF_REDRAW)) {
            if (has_children(w)) {
                count += gui_draw_widgets(w, 0);
            }
            continue;
        }
        count += draw_widget(w);
    }
    return count;
}

// ---- Blending -----------------------------------------------------------------------------------

void gui_redraw_blend(gui_layer* dst, gui_layer* src, uint8_t alpha) {
    gui_lcd* lcd = &gui_core.lcd;
    if (lcd->driver.blend == nullptr) {
        gui_redraw_blend_software(dst, src, alpha);
        return;
    }
    int32_t dx, dy, w, h;
    if (!overlap(dst, src, &dx, &dy, &w, &h)) {
        return;
    }
    const int32_t sx = dx < 0 ? -dx : 0;  // columns / rows of src outside dst
    const int32_t sy = dy < 0 ? -dy : 0;
    uint8_t* d = static_cast<uint8_t*>(dst->data) +
                 ((static_cast<int32_t>(dy + sy) * dst->width) + (dx + sx)) * lcd->pixel_size;
    const uint8_t* s = static_cast<const uint8_t*>(src->data) + ((sy * src->width) + sx) * lcd->pixel_size;
    // The layer handed over is the one being blended (src); dst points into the layer beneath.
    lcd->driver.blend(lcd, src, d, s, alpha, 255, static_cast<gui_dim>(w), static_cast<gui_dim>(h),
                      static_cast<gui_dim>(dst->width - w), static_cast<gui_dim>(src->width - w));
}

void gui_redraw_blend_software(gui_layer* dst, gui_layer* src, uint8_t alpha) {
    if (gui_core.lcd.pixel_size == 4) {
        blend_direct32(dst, src, alpha);
    } else {
        gui_redraw_blend_per_pixel(dst, src, alpha);
    }
}

void gui_redraw_blend_per_pixel(gui_layer* dst, gui_layer* src, uint8_t alpha) {
    gui_lcd* lcd = &gui_core.lcd;
    int32_t dx, dy, w, h;
    if (!overlap(dst, src, &dx, &dy, &w, &h)) {
        return;
    }
    const float a = alpha / 255.0f;
    const double fa = a;
    const double fb = 1.0 - fa;
    const int32_t x0 = dx < 0 ? -dx : 0;
    const int32_t y0 = dy < 0 ? -dy : 0;
    for (int32_t y = y0; y < y0 + h; y++) {
        for (int32_t x = x0; x < x0 + w; x++) {
            const gui_color s = lcd->driver.get_pixel(lcd, src, static_cast<gui_dim>(x), static_cast<gui_dim>(y));
            const gui_dim px = static_cast<gui_dim>(x + dx);
            const gui_dim py = static_cast<gui_dim>(y + dy);
            const gui_color d = lcd->driver.get_pixel(lcd, dst, px, py);
            const uint32_t r = static_cast<uint32_t>(((s >> 16) & 0xFF) * fa + ((d >> 16) & 0xFF) * fb);
            const uint32_t g = static_cast<uint32_t>(((s >> 8) & 0xFF) * fa + ((d >> 8) & 0xFF) * fb);
            const uint32_t b = static_cast<uint32_t>((s & 0xFF) * fa + (d & 0xFF) * fb);
            lcd->driver.set_pixel(lcd, dst, px, py, 0xFF000000u | r << 16 | g << 8 | b);
        }
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// Where no opaque root widget covers the dirty area (the desktop hidden while the keyboard or a
// translucent window shows), the area is first cleared to black: otherwise a translucent root
// would be blended over what the layer held before, its own previous picture included, and the
// screen would depend on its history instead of on the tree. Returns 1 when it cleared: every root
// widget in the area must then be drawn, also one that was not invalidated.
uint8_t clear_uncovered(void) {
    const gui_lcd& lcd = gui_core.lcd;
    gui_display area{gui_core.dirty_x1 < 0 ? static_cast<gui_dim>(0) : gui_core.dirty_x1,
                     gui_core.dirty_y1 < 0 ? static_cast<gui_dim>(0) : gui_core.dirty_y1,
                     gui_core.dirty_x2 > lcd.width ? lcd.width : gui_core.dirty_x2,
                     gui_core.dirty_y2 > lcd.height ? lcd.height : gui_core.dirty_y2};
    if (area.x2 <= area.x1 || area.y2 <= area.y1) {
        return 0;
    }
    for (auto* r : gui_list_items<gui_widget_obj>(&gui_core.root)) {
        if (gui_widget_covers(r) && r->visible_x1 <= area.x1 && r->visible_y1 <= area.y1 && r->visible_x2 >= area.x2 &&
            r->visible_y2 >= area.y2) {
            return 0;
        }
    }
    gui_draw_fill_rect(&area, area.x1, area.y1, static_cast<gui_dim>(area.x2 - area.x1),
                       static_cast<gui_dim>(area.y2 - area.y1), 0xFF000000);
    return 1;
}

// Draws w (DRAW, every descendant, DRAW_AFTER), through a temporary layer when it is translucent.
// In band mode a translucent widget whose part of the band is larger than a temporary layer may
// be (gui_band_temp_layer_pixels) is drawn in strips of rows, each through its own layer: the
// dirty area is narrowed to the strip, which every clip below it follows, so the pixels are
// those of one layer over the whole part while the heap holds at most one strip's layer.
uint32_t draw_widget(gui_widget_obj* w) {
    w->flags &= ~GUI_WF_REDRAW;
    gui_set_widget_clip(w);
    if (w->alpha == 255) {
        return draw_content(w, nullptr);
    }
    const gui_display clip = gui_core.display;
    const int32_t width = clip.x2 - clip.x1, height = clip.y2 - clip.y1;
    const uint32_t limit = gui_band_temp_layer_pixels();
    if (limit == 0 || width <= 0 || height <= 0 || static_cast<uint32_t>(width) * static_cast<uint32_t>(height) <= limit) {
        return draw_content(w, temp_layer_create());
    }
    const int32_t rows = static_cast<uint32_t>(width) < limit ? static_cast<int32_t>(limit / static_cast<uint32_t>(width)) : 1;
    const gui_dim dirty_y1 = gui_core.dirty_y1, dirty_y2 = gui_core.dirty_y2;
    uint32_t count = 0;
    for (int32_t y = clip.y1; y < clip.y2; y += rows) {
        gui_core.dirty_y1 = static_cast<gui_dim>(y);
        gui_core.dirty_y2 = static_cast<gui_dim>(clip.y2 - y < rows ? clip.y2 : y + rows);
        gui_set_widget_clip(w);
        count += draw_content(w, temp_layer_create());
    }
    gui_core.dirty_y1 = dirty_y1;
    gui_core.dirty_y2 = dirty_y2;
    gui_set_widget_clip(w);
    return count;
}

// DRAW, the descendants and DRAW_AFTER of w within the current clip, into temp when there is one
// (then blended into the drawing layer with w's alpha and freed; null: drawn opaque this frame).
uint32_t draw_content(gui_widget_obj* w, gui_layer* temp) {
    gui_layer* saved = gui_core.lcd.drawing_layer;
    if (temp != nullptr) {
        gui_core.lcd.drawing_layer = temp;
    }
    uint32_t count = 0;
    send_draw(w, GUI_CMD_DRAW);
    if (has_children(w)) {
        count += gui_draw_widgets(w, 1);
    }
    gui_set_widget_clip(w);
    send_draw(w, GUI_CMD_DRAW_AFTER);
    if (temp != nullptr) {
        gui_pending_finish(GUI_PENDING_TEMP);  // zero what the widget left unpainted
        gui_pending_access(saved, temp->x_offset, temp->y_offset, temp->x_offset + temp->width,
                           temp->y_offset + temp->height);
        gui_redraw_blend(saved, temp, w->alpha);
        gui_mem_free(temp);
        gui_core.lcd.drawing_layer = saved;
    }
    return count + 1;
}

// A layer covering the current clip: the record, its deferred zeroing job and its pixels in one
// heap block; null when the clip is empty or the heap cannot hold it. Its pixels count as zero:
// the zeroing is deferred (gui_draw_pending.h) and skipped where the widget paints, which an
// opaque face does all over.
struct temp_block {
    gui_layer layer;
    gui_pending_job zeroing;
};

gui_layer* temp_layer_create(void) {
    const gui_display* d = &gui_core.display;
    const int32_t w = d->x2 - d->x1;
    const int32_t h = d->y2 - d->y1;
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    const uint64_t bytes = sizeof(temp_block) + static_cast<uint64_t>(w) * h * gui_core.lcd.pixel_size;
    if (bytes > 0xFFFFFFFFu) {
        return nullptr;
    }
    auto* b = static_cast<temp_block*>(gui_mem_alloc(static_cast<uint32_t>(bytes)));
    if (b == nullptr) {
        return nullptr;
    }
    gui_layer* t = &b->layer;
    *t = gui_layer{};
    t->width = static_cast<int16_t>(w);
    t->height = static_cast<int16_t>(h);
    t->x_offset = d->x1;
    t->y_offset = d->y1;
    t->data = b + 1;
    gui_pending_begin(GUI_PENDING_TEMP, &b->zeroing, t, nullptr, gui_pending_rect{0, 0, w, h});
    return t;
}

// The pass's widgets come from the tree and are valid: the command goes straight to the callback,
// and the widget's own checks meanwhile pass at once (gui_widget_set_drawn).
void send_draw(gui_widget_obj* w, gui_cmd cmd) {
    gui_core.cmd_param.display = &gui_core.display;
    gui_widget_set_drawn(w);
    if (w->callback != nullptr) {
        w->callback(w, cmd, &gui_core.cmd_param, &gui_core.cmd_result);
    } else {
        gui_widget_call_type_handler(w, cmd, &gui_core.cmd_param, &gui_core.cmd_result);
    }
    gui_widget_set_drawn(nullptr);
}

// Where src lies in dst: offsets dx, dy of src's pixel (0, 0) in dst and the size w x h of the
// part of src inside dst. 0 when they do not overlap.
uint8_t overlap(const gui_layer* dst, const gui_layer* src, int32_t* dx, int32_t* dy, int32_t* w, int32_t* h) {
    *dx = src->x_offset - dst->x_offset;
    *dy = src->y_offset - dst->y_offset;
    const int32_t x1 = *dx > 0 ? *dx : 0;
    const int32_t y1 = *dy > 0 ? *dy : 0;
    const int32_t x2 = *dx + src->width < dst->width ? *dx + src->width : dst->width;
    const int32_t y2 = *dy + src->height < dst->height ? *dy + src->height : dst->height;
    *w = x2 - x1;
    *h = y2 - y1;
    return *w > 0 && *h > 0;
}

uint8_t has_children(const gui_widget_obj* w) {
    return (w->type->flags & GUI_TF_ALLOW_CHILDREN) && w->children.first != nullptr;
}

// Software blend straight on 0xAARRGGBB words, with exactly the channel values of the
// float/double arithmetic: s * a + d * (1 - a) truncated, a = alpha / 255 as a float, and the
// alpha byte set to 0xFF. alpha / 255 as a float is k / 2^32 for an integer k (its exponent is at
// least -8), so in double precision the value is exactly (s * k + d * (2^32 - k)) / 2^32.
//
// Where the processor has a vector unit the rows are blended one byte lane at a time in 16-bit
// arithmetic, which the compiler turns into vector code even at -O2. With n = s - d the value is
// d + floor(n * k / 2^32). k / 2^32 differs from alpha / 255 by less than 2^-25, so n * k / 2^32
// lies within 255 * 2^-25 of n * alpha / 255, a multiple of 1/255: its floor is
// floor(n * alpha / 255), except that it is one less where n * alpha / 255 is an integer and
// n * k / 2^32 falls just short of it, which happens for n > 0 when k / 2^32 < alpha / 255 and
// for n < 0 when k / 2^32 > alpha / 255. Each lane is therefore
// (s * alpha + d * (255 - alpha) - c) / 255, c being 1 for that sign of n (sign: 1 when
// k / 2^32 < alpha / 255, -1 when it is above, 0 when they are equal: alpha 0 and 255). The
// lanes do not depend on the channel order. A Cortex-M3, M4 or M7 has no vector unit but
// multiplies two 16-bit lanes of a word at once: it takes the two-lane form of
// gui_blend_two_lanes.h, which needs neither a division nor a correction per channel. Elsewhere
// each channel takes the 64-bit form; the forms not chosen are compiled but unused. The exhaustive
// test in blend_test checks every alpha against every pair of channel values, in every form.
#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__aarch64__)
inline constexpr bool blend_by_lanes = true;
#else
inline constexpr bool blend_by_lanes = false;
#endif
#if defined(__ARM_ARCH_7EM__) || defined(__ARM_ARCH_7M__)
inline constexpr bool blend_two_lanes = true;
#else
inline constexpr bool blend_two_lanes = false;
#endif

inline uint8_t blend_lane(int32_t s, int32_t d, int32_t alpha, int32_t beta, int32_t sign) {
    const int32_t c = static_cast<int16_t>(sign * (d - s)) >> 15;  // -1: one short
    return static_cast<uint8_t>(static_cast<uint16_t>(s * alpha + d * beta + c) / 255);
}

[[maybe_unused]] void blend_row_lanes(uint32_t* d, const uint32_t* s, int32_t w, int32_t alpha, int32_t sign) {
    const int32_t beta = 255 - alpha;
    uint8_t* __restrict db = reinterpret_cast<uint8_t*>(d);
    const uint8_t* __restrict sb = reinterpret_cast<const uint8_t*>(s);
    int32_t x = 0;
    for (; x + 4 <= w; x += 4) {  // four pixels: a block of fixed size, vectorised even at -O2
        uint8_t lanes[16];
        for (int i = 0; i < 16; i++) lanes[i] = blend_lane(sb[4 * x + i], db[4 * x + i], alpha, beta, sign);
        uint32_t px[4];
        memcpy(px, lanes, sizeof px);
        for (int i = 0; i < 4; i++) px[i] |= 0xFF000000u;
        memcpy(db + 4 * x, px, sizeof px);
    }
    for (; x < w; x++) {
        uint8_t lanes[4];
        for (int i = 0; i < 4; i++) lanes[i] = blend_lane(sb[4 * x + i], db[4 * x + i], alpha, beta, sign);
        uint32_t px;
        memcpy(&px, lanes, sizeof px);
        d[x] = px | 0xFF000000u;
    }
}

[[maybe_unused]] void blend_row_wide(uint32_t* d, const uint32_t* s, int32_t w, uint64_t k) {
    const uint64_t kb = (1ull << 32) - k;
    for (int32_t x = 0; x < w; x++) {
        const uint32_t sp = s[x];
        const uint32_t dp = d[x];
        const uint32_t r = static_cast<uint32_t>((((sp >> 16) & 0xFF) * k + ((dp >> 16) & 0xFF) * kb) >> 32);
        const uint32_t g = static_cast<uint32_t>((((sp >> 8) & 0xFF) * k + ((dp >> 8) & 0xFF) * kb) >> 32);
        const uint32_t b = static_cast<uint32_t>(((sp & 0xFF) * k + (dp & 0xFF) * kb) >> 32);
        d[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

void blend_direct32(gui_layer* dst, gui_layer* src, uint8_t alpha) {
    int32_t dx, dy, w, h;
    if (!overlap(dst, src, &dx, &dy, &w, &h)) {
        return;
    }
    const float a = alpha / 255.0f;
    const uint64_t k = static_cast<uint64_t>(static_cast<double>(a) * 4294967296.0);
    const uint64_t scaled = k * 255, exact = uint64_t{alpha} << 32;
    const int32_t sign = scaled < exact ? 1 : scaled > exact ? -1 : 0;
    [[maybe_unused]] const bool take_source = gui_blend_takes_source(alpha, sign < 0);
    const int32_t x0 = dx < 0 ? -dx : 0;
    const int32_t y0 = dy < 0 ? -dy : 0;
    for (int32_t y = y0; y < y0 + h; y++) {
        const uint32_t* s = static_cast<const uint32_t*>(src->data) + y * src->width + x0;
        uint32_t* d = static_cast<uint32_t*>(dst->data) + (y + dy) * dst->width + (x0 + dx);
        if constexpr (blend_by_lanes) blend_row_lanes(d, s, w, alpha, sign);
        else if constexpr (blend_two_lanes) {
            if (take_source) gui_blend_row_two_lanes<true>(d, s, w, alpha);
            else gui_blend_row_two_lanes<false>(d, s, w, alpha);
        } else blend_row_wide(d, s, w, k);
    }
}

}  // namespace
