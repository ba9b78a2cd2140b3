// The panel converters on the target. The host tests check every kernel, but not the Cortex-M4's
// own instructions (REV16, PKHTB) that the 16-bit formats use here: every colour goes through
// RGB565 and RGB565 high byte first and is compared with a plain per-channel conversion. Then the
// instructions of one frame and of one 1/10-screen band of a 320 x 240 panel converted in place,
// as a flush would. The typed functions are called, not gui_panel_convert, so that the image links
// only these two kernels, as a driver for one panel would.
#include <cstdio>
#include <cstring>

#include "gui.h"
#include "panel_formats.h"

namespace {

constexpr uint32_t CHUNK = 4096;  // pixels compared at a time

void reference_pixel(gui_panel_format format, gui_color c, uint8_t* out) {
    const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    const uint16_t v = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    switch (format) {
        case GUI_PANEL_RGB565: out[0] = v & 0xFF, out[1] = v >> 8; break;
        default: out[0] = v >> 8, out[1] = v & 0xFF; break;
    }
}

using converter = void (*)(void* dst, const gui_color* src, uint32_t count);

// Every colour, each with an alpha that changes from pixel to pixel; true when every converted
// pixel equals the reference.
bool exact(gui_panel_format format, converter convert, gui_color* src, uint8_t* dst) {
    for (uint32_t first = 0; first < (1u << 24); first += CHUNK) {
        for (uint32_t i = 0; i < CHUNK; i++) src[i] = ((first + i) * 0x9Du) << 24 | (first + i);
        // An odd start, length and destination byte, so that the word steps meet their tails too.
        convert(dst + 1, src + 1, CHUNK - 1);
        for (uint32_t i = 1; i < CHUNK; i++) {
            uint8_t want[2];
            reference_pixel(format, src[i], want);
            if (memcmp(dst + 1 + (i - 1) * 2, want, 2) != 0) {
                printf("target pixel 0x%08lx converts wrongly\n", static_cast<unsigned long>(src[i]));
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int firmware_panel_formats(const panel_formats_board& board) {
    int failures = 0;
    auto check = [&failures](const char* name, bool ok) {
        printf("target check %s %s\n", name, ok ? "ok" : "FAILED");
        if (!ok) failures++;
    };
    auto* bytes = reinterpret_cast<uint8_t*>(board.scratch_b);
    check("rgb565 converts every colour exactly", exact(GUI_PANEL_RGB565, gui_panel_to_rgb565, board.scratch_a, bytes));
    check("rgb565 high byte first converts every colour exactly",
          exact(GUI_PANEL_RGB565_SWAPPED, gui_panel_to_rgb565_swapped, board.scratch_a, bytes));

    if (board.cycles == nullptr) return failures;
    uint32_t seed = 1;
    for (uint32_t i = 0; i < board.frame_pixels; i++) board.scratch_a[i] = seed = seed * 1664525u + 1013904223u;
    const uint64_t c0 = board.cycles();
    gui_panel_to_rgb565_swapped(board.scratch_b, board.scratch_a, board.frame_pixels);
    const uint64_t c1 = board.cycles();
    constexpr uint32_t band_pixels = 320 * 24;
    gui_panel_to_rgb565_swapped(board.scratch_a, board.scratch_a, band_pixels);  // in place
    const uint64_t c2 = board.cycles();
    const unsigned long frame = static_cast<unsigned long>((c1 - c0) * board.instructions_per_cycle);
    const unsigned long band = static_cast<unsigned long>((c2 - c1) * board.instructions_per_cycle);
    printf("measure rgb565 high byte first, %lu-pixel frame: %lu instructions, %lu.%02lu per pixel\n",
           static_cast<unsigned long>(board.frame_pixels), frame, frame / board.frame_pixels,
           frame * 100 / board.frame_pixels % 100);
    printf("measure rgb565 high byte first, 320 x 24 band in place: %lu instructions, %lu.%02lu per pixel\n", band,
           band / band_pixels, band * 100 / band_pixels % 100);
    return failures;
}
