// The colours of the chosen panel (--format): the library's pixels converted into the panel's
// format and widened back, which is what the window shows.
#include <cstring>

#include "gui_lcd_sdl.h"
#include "gui_sys.h"

// A step at a time through a small buffer of panel pixels, so dst may be src itself.
void gui_sdl_panel_view(gui_panel_format format, uint32_t* dst, const uint32_t* src, size_t count) {
    if (format == GUI_PANEL_ARGB8888) {
        if (dst != src) memmove(dst, src, count * 4);
        return;
    }
    constexpr size_t STEP = 256;
    uint8_t panel[STEP * 4];
    for (size_t done = 0; done < count; done += STEP) {
        const uint32_t n = static_cast<uint32_t>(count - done < STEP ? count - done : STEP);
        gui_panel_convert(format, panel, src + done, n);
        gui_panel_widen_run(format, dst + done, panel, n);
    }
}

// Band mode's frame buffer holds what the flushes sent, already in the panel's colours; with full
// frames it is the library's drawing, converted here in the copy only.
void gui_sdl_copy_shown(uint32_t* dst) {
    const gui_sdl_settings settings = gui_sdl_get_settings();
    const size_t count = static_cast<size_t>(settings.width) * settings.height;
    gui_sys_core_lock();
    memcpy(dst, gui_sdl_frame_buffer, count * 4);
    gui_sys_core_unlock();
    if (settings.band_rows == 0) gui_sdl_panel_view(settings.format, dst, dst, count);
}
