/*
 * Puts a check in front of the LCD driver's drawing callbacks and supplies a layer with guard
 * words on both sides of its pixels. Installing saves the current callbacks and swaps in wrappers;
 * each one tests its rectangle or block against the layer and then either forwards the call or
 * counts a violation and drops it. The guard words show writes that went outside the pixels in
 * spite of that. Installation has to follow a fresh driver setup: done twice in a row, it would
 * save the wrappers themselves, which would then call each other without end.
 */
#include "bounds_checking_driver.h"
#include "gui_core.h"

#include <cstring>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace {

gui_lcd_driver forward;  // the callbacks that were installed before the checking ones
// Counts every refused call, including those past the tenth, which are no longer reported.
// Installing sets it back to 0.
int violations;

// Declared here because the wrappers come first; the definitions are in the second unnamed
// namespace below, which is the same one within this source file.
bool check(bool ok, const char* what, const gui_layer* l, int x, int y, int w, int h);
bool inside(const gui_layer* l, int x, int y, int w, int h);
bool block_ok(const char* what, const gui_layer* l, const void* dst, gui_dim w, gui_dim h, gui_dim dst_off,
              bool src_ok);

void set_pixel(gui_lcd* lcd, gui_layer* l, gui_dim x, gui_dim y, gui_color c) {
    if (check(inside(l, x, y, 1, 1), "set_pixel", l, x, y, 1, 1)) forward.set_pixel(lcd, l, x, y, c);
}
// A refused read gives colour 0 and does not touch the layer's memory.
gui_color get_pixel(gui_lcd* lcd, gui_layer* l, gui_dim x, gui_dim y) {
    return check(inside(l, x, y, 1, 1), "get_pixel", l, x, y, 1, 1) ? forward.get_pixel(lcd, l, x, y) : 0;
}
void fill(gui_lcd* lcd, gui_layer* l, void* dst, gui_dim w, gui_dim h, gui_dim off, gui_color c) {
    // The call brings only an address, so block_ok works out the position from it. There is no
    // source to check, hence true.
    if (block_ok("fill", l, dst, w, h, off, true)) forward.fill(lcd, l, dst, w, h, off, c);
}
void draw_hline(gui_lcd* lcd, gui_layer* l, gui_dim x, gui_dim y, gui_dim n, gui_color c) {
    // A length of 0 or less is refused as well, since inside() wants a positive size.
    if (check(inside(l, x, y, n, 1), "draw_hline", l, x, y, n, 1)) forward.draw_hline(lcd, l, x, y, n, c);
}
void draw_vline(gui_lcd* lcd, gui_layer* l, gui_dim x, gui_dim y, gui_dim n, gui_color c) {
    if (check(inside(l, x, y, 1, n), "draw_vline", l, x, y, 1, n)) forward.draw_vline(lcd, l, x, y, n, c);
}
void fill_rect(gui_lcd* lcd, gui_layer* l, gui_dim x, gui_dim y, gui_dim w, gui_dim h, gui_color c) {
    if (check(inside(l, x, y, w, h), "fill_rect", l, x, y, w, h)) forward.fill_rect(lcd, l, x, y, w, h, c);
}
// Image rows are read x_size pixels apart.
void draw_image16(gui_lcd* lcd, gui_layer* l, const gui_image* img, void* dst, const void* src, gui_dim w,
                  gui_dim h, gui_dim dst_off, gui_dim src_off) {
    // For an image 10 pixels wide of which 4 are drawn, the source offset has to be 6; anything
    // else would slant the picture.
    if (block_ok("draw_image16", l, dst, w, h, dst_off, src_off == img->x_size - w))
        forward.draw_image16(lcd, l, img, dst, src, w, h, dst_off, src_off);
}
void draw_image24(gui_lcd* lcd, gui_layer* l, const gui_image* img, void* dst, const void* src, gui_dim w,
                  gui_dim h, gui_dim dst_off, gui_dim src_off) {
    if (block_ok("draw_image24", l, dst, w, h, dst_off, src_off == img->x_size - w))
        forward.draw_image24(lcd, l, img, dst, src, w, h, dst_off, src_off);
}
void draw_image32(gui_lcd* lcd, gui_layer* l, const gui_image* img, void* dst, const void* src, gui_dim w,
                  gui_dim h, gui_dim dst_off, gui_dim src_off) {
    if (block_ok("draw_image32", l, dst, w, h, dst_off, src_off == img->x_size - w))
        forward.draw_image32(lcd, l, img, dst, src, w, h, dst_off, src_off);
}
void draw_char_alpha(gui_lcd* lcd, gui_layer* l, void* dst, const uint8_t* src, gui_dim w, gui_dim h, gui_dim dst_off,
                     gui_dim src_off, gui_color c) {
    // The width of the glyph's source rows is not passed in, so all that can be checked is that
    // the offset does not step backwards.
    if (block_ok("draw_char_alpha", l, dst, w, h, dst_off, src_off >= 0))
        forward.draw_char_alpha(lcd, l, dst, src, w, h, dst_off, src_off, c);
}

}  // namespace

// ---- Bounds-checking driver -----------------------------------------------------------------------

void bounds_checking_driver_install(void) {
    // A reference to the live driver, so the assignments below take effect at once.
    gui_lcd_driver& d = gui_core.lcd.driver;
    forward = d;
    violations = 0;
    // A callback that is not set stays unset. A wrapper in its place would forward to a null
    // pointer.
    if (d.set_pixel) d.set_pixel = set_pixel;
    if (d.get_pixel) d.get_pixel = get_pixel;
    if (d.fill) d.fill = fill;
    if (d.draw_hline) d.draw_hline = draw_hline;
    if (d.draw_vline) d.draw_vline = draw_vline;
    if (d.fill_rect) d.fill_rect = fill_rect;
    if (d.draw_image16) d.draw_image16 = draw_image16;
    if (d.draw_image24) d.draw_image24 = draw_image24;
    if (d.draw_image32) d.draw_image32 = draw_image32;
    if (d.draw_char_alpha) d.draw_char_alpha = draw_char_alpha;
}

int bounds_checking_violations(void) { return violations; }

// ---- Guarded layer ----------------------------------------------------------------------------------

guarded_layer::guarded_layer(gui_dim width, gui_dim height, gui_dim x_offset, gui_dim y_offset, int guard_words)
    : guard(guard_words), memory(static_cast<size_t>(guard_words) * 2 + static_cast<size_t>(width) * height, canary) {
    // The pixels start behind the first guard: with 64 guard words, at word 64 of the vector. The
    // layer keeps this pointer, so the vector must not be resized.
    layer.data = memory.data() + guard;
    layer.width = width;
    layer.height = height;
    layer.x_offset = x_offset;
    layer.y_offset = y_offset;
}

// Writes the canary everywhere and then the fill value over the pixels between the guards, which
// also wipes out any earlier damage.
void guarded_layer::reset(uint32_t fill) {
    std::fill(memory.begin(), memory.end(), canary);
    std::fill(memory.begin() + guard, memory.end() - guard, fill);
}

const uint32_t* guarded_layer::pixels() const { return memory.data() + guard; }

std::string guarded_layer::guard_damage() const {
    // Index of the first guard word behind the pixels.
    const size_t after = memory.size() - static_cast<size_t>(guard);
    // Whole bands compared first: the fuzz targets check after every pass, and a word-by-word
    // loop under coverage instrumentation cost them a third of their time.
    static std::vector<uint32_t> intact;
    // Shared by all guarded layers and only ever enlarged; the comparison uses just as many bytes
    // as this layer's guard has.
    if (intact.size() < static_cast<size_t>(guard)) intact.assign(static_cast<size_t>(guard), canary);
    const size_t bytes = static_cast<size_t>(guard) * sizeof(uint32_t);
    if (memcmp(memory.data(), intact.data(), bytes) == 0 && memcmp(memory.data() + after, intact.data(), bytes) == 0)
        return "";
    // Reached only when something is damaged. Both guards are walked together, so word 2 after the
    // layer is reported before word 5 in front of it.
    for (int i = 0; i < guard; i++) {
        if (memory[static_cast<size_t>(i)] != canary) return "guard before the layer, word " + std::to_string(i);
        if (memory[after + static_cast<size_t>(i)] != canary) return "guard after the layer, word " + std::to_string(i);
    }
    return "";
}

// ---- Checks -----------------------------------------------------------------------------------------

namespace {

// Counts a refused access; the first few are reported, which is enough to find the fault.
bool check(bool ok, const char* what, const gui_layer* l, int x, int y, int w, int h) {
    // The count goes up only when ok is false, as && stops there otherwise. Reporting does not end
    // the test, so the caller still needs the result to drop the access.
    if (!ok && ++violations <= 10)
        ADD_FAILURE() << what << " at " << x << "," << y << " size " << w << " x " << h << " outside the "
                      << l->width << " x " << l->height << " layer";
    return ok;
}

bool inside(const gui_layer* l, int x, int y, int w, int h) {
    // The far edges may touch the layer's: on a layer 800 wide, x 790 with w 10 fits and w 11 does
    // not.
    return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= l->width && y + h <= l->height;
}

// A block starting at dst, w x h pixels whose rows are dst_off pixels apart beyond the block:
// inside the layer and stepping exactly one layer row per row.
bool block_ok(const char* what, const gui_layer* l, const void* dst, gui_dim w, gui_dim h, gui_dim dst_off,
              bool src_ok) {
    // The distance is in pixels, as both addresses are taken as 32-bit words.
    const ptrdiff_t at = static_cast<const uint32_t*>(dst) - static_cast<const uint32_t*>(l->data);
    const bool rows = at >= 0 && l->width > 0;
    // On a layer 800 wide, pixel 1605 is x 5, y 2. An address before the layer, or a layer without
    // width, gives -1, which inside() refuses, and the division by zero is avoided.
    const int x = rows ? static_cast<int>(at % l->width) : -1, y = rows ? static_cast<int>(at / l->width) : -1;
    if (!check(inside(l, x, y, w, h), what, l, x, y, w, h)) return false;
    // A block 100 wide on a layer 800 wide must skip 700 pixels after each row. This is required
    // even of a block with a single row.
    const bool ok = dst_off == l->width - w && src_ok;
    if (!ok && ++violations <= 10)
        ADD_FAILURE() << what << " at " << x << "," << y << " size " << w << " x " << h << ": offline " << dst_off
                      << (src_ok ? "" : " or the source's") << " does not step one row of the " << l->width
                      << "-wide layer";
    return ok;
}

}  // namespace
