// The vertical scroll bar: a raised button at each end, a grey track between them and a raised
// thumb whose height and position follow the entries shown.
#include "gui_debug.h"
#include "gui_draw_clip.h"

GUI_MODULE("src/gui/gui_draw");

namespace {
constexpr gui_color scrollbar_grey = 0xFF848484;
constexpr uint32_t thumb_min = 6;  // a thumb of 5 pixels or less is raised to this
}  // namespace

void gui_draw_scrollbar_init(gui_draw_scrollbar_desc* sb) {
    GUI_ASSERT_PARAM_VOID(sb != nullptr);
    *sb = gui_draw_scrollbar_desc{};
}

void gui_draw_scrollbar(const gui_display* disp, const gui_draw_scrollbar_desc* sb) {
    GUI_ASSERT_PARAM_VOID(disp != nullptr && gui_core.lcd.drawing_layer != nullptr && sb != nullptr);
    const gui_draw_ctx c = gui_draw_ctx_make(disp);
    const gui_dim x = sb->x, y = sb->y, w = sb->width, h = sb->height;
    const gui_dim b = gui_draw_wrap(2 * w / 3);  // button height
    const gui_dim face_x = gui_draw_wrap(x + 2), face_w = gui_draw_wrap(w - 4), face_h = gui_draw_wrap(b - 4);
    const gui_dim bottom = gui_draw_wrap(y + h - b);

    gui_draw_rect_3d_in(c, x, y, w, b, GUI_DRAW_3D_RAISED);
    gui_draw_fill_rect_in(c, face_x, gui_draw_wrap(y + 2), face_w, face_h, scrollbar_grey);
    gui_draw_rect_3d_in(c, x, bottom, w, b, GUI_DRAW_3D_RAISED);
    gui_draw_fill_rect_in(c, face_x, gui_draw_wrap(bottom + 2), face_w, face_h, scrollbar_grey);

    const gui_dim track = gui_draw_wrap(h - 2 * b);
    gui_draw_fill_rect_in(c, x, gui_draw_wrap(y + b), w, track, scrollbar_grey);

    // A track squeezed out by the buttons counts as empty; 64-bit products keep large entry counts
    // from overflowing.
    const uint64_t span = track > 0 ? static_cast<uint64_t>(track) : 0;
    uint64_t size = span, pos = 0;
    if (sb->entries_visible < sb->entries_total) {
        size = span * sb->entries_visible / sb->entries_total;
        if (size < thumb_min) size = thumb_min;
        const uint64_t room = span > size ? span - size : 0;
        pos = room * sb->entries_top / (sb->entries_total - sb->entries_visible);
    }
    gui_draw_rect_3d_in(c, x, gui_draw_wrap(static_cast<int32_t>(y + b + static_cast<int64_t>(pos))), w,
                        gui_draw_wrap(static_cast<int32_t>(size)), GUI_DRAW_3D_RAISED);
}
