// Deferred layer preparation (the catch-up copy and the zeroing of a temporary layer): whatever
// the drawing does, the layer ends, and every read returns, exactly what the eager preparation
// followed by the same drawing gives; and what is painted over whole is never prepared.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "draw_fixture.h"
#include "gui_core.h"
#include "gui_draw_pending.h"
#include "gui_fonts.h"

namespace {

using drawing = std::function<void(const gui_display*, std::vector<gui_color>* reads)>;

struct outcome {
    std::vector<uint32_t> frame;
    std::vector<gui_color> reads;
    uint64_t copied = 0;
};

// check() plays one drawing twice through run(), eager then deferred, and compares the outcomes.
// Both runs start from the same repainted layers, so a difference can only come from the deferral.
class draw_pending_test : public draw_test {
protected:
    // Layer 0 (drawn into) holds an old picture, layer 1 (the shown one) a newer one.
    void paint_layers() {
        auto* old = static_cast<uint32_t*>(layer->data);
        auto* shown = static_cast<uint32_t*>(gui_core.lcd.layers[1].data);
        for (size_t i = 0; i < pixels(); i++) {
            // The shift binds before the OR, so the upper 24 bits of the 32-bit product become the
            // colour under an opaque alpha. The layers get different patterns, so a pixel left
            // uncopied shows: pixel 0 is 0xFF000000 here and 0xFF003039 in layer 1.
            old[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u) >> 8;
            shown[i] = 0xFF000000u | static_cast<uint32_t>(i * 40503u + 12345u);
        }
    }
    size_t pixels() const { return static_cast<size_t>(layer->width) * layer->height; }

    // The catch-up copy of `area` from layer 1, done first (eager) or deferred, then `draw`.
    outcome run(gui_pending_rect area, const drawing& draw, bool deferred) {
        paint_layers();
        const gui_layer* shown = &gui_core.lcd.layers[1];
        if (!deferred) {
            const auto* src = static_cast<const uint32_t*>(shown->data);
            auto* dst = static_cast<uint32_t*>(layer->data);
            for (int32_t y = area.y1; y < area.y2; y++)
                for (int32_t x = area.x1; x < area.x2; x++) dst[y * layer->width + x] = src[y * layer->width + x];
        }
        // Reset after the eager copy, so the count covers only the drawing and the pending work.
        gui_headless_reset_counters();
        // gui_pending_begin takes the job's address, so the work has to be finished before this
        // local goes out of scope. The eager run calls the finish too, with nothing begun.
        gui_pending_job job;
        if (deferred) gui_pending_begin(GUI_PENDING_CATCH_UP, &job, layer, shown, area);
        outcome o;
        draw(&disp, &o.reads);
        gui_pending_finish(GUI_PENDING_CATCH_UP);
        EXPECT_EQ(gui_pending_active, 0);
        o.copied = gui_headless_count.pixels_copied;
        const auto* p = static_cast<const uint32_t*>(layer->data);
        // Taken as a copy, because the next run repaints the layer.
        o.frame.assign(p, p + pixels());
        return o;
    }

    // Deferred and eager agree; returns the pixels the deferred run copied.
    uint64_t check(gui_pending_rect area, const drawing& draw) {
        const outcome eager = run(area, draw, false);
        const outcome deferred = run(area, draw, true);
        EXPECT_TRUE(deferred.frame == eager.frame) << "the layers differ";
        EXPECT_EQ(deferred.reads, eager.reads);
        return deferred.copied;
    }
};

constexpr gui_pending_rect area{100, 50, 300, 150};  // 200 x 100
constexpr uint64_t area_pixels = 200 * 100;

struct pending_case {
    const char* what;
    drawing draw;
    uint64_t copied;  // pixels the deferred copy still has to copy
};

TEST_F(draw_pending_test, deferred_catch_up_gives_the_eager_result_and_skips_what_is_painted_over) {
    const gui_color ink = 0xFF20A040;
    const std::vector<pending_case> cases = {
        {"nothing drawn: all copied at the end", [](const gui_display*, std::vector<gui_color>*) {}, area_pixels},
        {"a fill covering the area: nothing copied",
         [&](const gui_display* d, std::vector<gui_color>* r) {
             // Spans 90 .. 309 by 40 .. 159, past the area on every side, so none of the copied
             // pixels would survive and the copy can be dropped.
             gui_draw_fill_rect(d, 90, 40, 220, 120, ink);
             r->push_back(gui_draw_get_pixel(d, 150, 100));
         },
         0},
        {"bands from every edge, then the face: nothing copied",
         [&](const gui_display* d, std::vector<gui_color>*) {
             // The frame's bands take two pixels on each side and the face the remaining 196 x 96;
             // neither covers the area alone.
             gui_draw_rect_3d(d, 100, 50, 200, 100, GUI_DRAW_3D_RAISED);
             gui_draw_fill_rect(d, 102, 52, 196, 96, ink);
         },
         0},
        {"a read before any write: copied first, the read sees the shown layer",
         [&](const gui_display* d, std::vector<gui_color>* r) {
             // The read needs the real pixel, so the whole area is copied although the fill then
             // paints over all of it.
             r->push_back(gui_draw_get_pixel(d, 120, 60));
             gui_draw_fill_rect(d, 100, 50, 200, 100, ink);
         },
         area_pixels},
        {"a band then a read: only what the band left is copied",
         [&](const gui_display* d, std::vector<gui_color>* r) {
             gui_draw_fill_rect(d, 0, 0, 800, 70, ink);  // rows 50..69 of the area
             // Row 60 lies in the band and reads ink; row 140 reads the shown layer's pixel. 20 of
             // the 100 rows are painted, leaving 200 * 80 = 16000 pixels to copy.
             r->push_back(gui_draw_get_pixel(d, 120, 60));
             r->push_back(gui_draw_get_pixel(d, 120, 140));
         },
         200 * 80},
        {"a face inside the area, then lines and a pixel",
         [&](const gui_display* d, std::vector<gui_color>* r) {
             // Touches no edge of the area, so unlike a band it saves nothing: the expected count
             // stays at all 20000.
             gui_draw_fill_rect(d, 150, 80, 50, 30, ink);
             gui_draw_line(d, 90, 45, 310, 160, 0xFFFF0000);
             gui_draw_pixel(d, 299, 149, 0xFF0000FF);
             r->push_back(gui_draw_get_pixel(d, 299, 149));
         },
         area_pixels},
        {"anti-aliased text over the old picture blends over the copied pixels",
         [&](const gui_display* d, std::vector<gui_color>* r) {
             gui_text_params p;
             gui_draw_text_init(&p);
             p.x = 110;
             p.y = 60;
             p.width = 180;
             p.height = 80;
             p.flags = GUI_TEXT_FLAG_MULTILINE;
             p.color1 = p.color2 = 0xFF000000;
             // Blended glyph edges depend on the pixels beneath, so the copy must be in place
             // before the text is drawn.
             gui_draw_text(d, &gui_font_arial_bold_18, "Deferred copy", &p);
             r->push_back(gui_draw_get_pixel(d, 115, 70));
         },
         area_pixels},
        {"drawing outside the area leaves the copy for the end",
         [&](const gui_display* d, std::vector<gui_color>* r) {
             gui_draw_fill_rect(d, 400, 200, 100, 100, ink);
             gui_draw_line(d, 0, 400, 700, 470, ink);
             // This read lies outside the area as well, so it gives no reason to copy before the
             // finish.
             r->push_back(gui_draw_get_pixel(d, 450, 250));
         },
         area_pixels},
    };
    for (const pending_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(check(area, c.draw), c.copied);
    }
}

// Random rectangles, runs, pixels, lines and reads, some clipped: the deferred copy never shows.
TEST_F(draw_pending_test, random_drawing_over_a_deferred_copy_matches_the_eager_copy) {
    // The fixed seed repeats the same rounds every time, so a failing round can be replayed.
    std::mt19937 rng(20261222);
    for (int round = 0; round < 40; round++) {
        SCOPED_TRACE(round);
        std::vector<uint32_t> ops(12);
        for (uint32_t& op : ops) op = rng();
        // x1 is 0 .. 399 and x2 400 .. 799, y1 0 .. 239 and y2 240 .. 479, so the area is never
        // empty or inverted and stays on the display.
        const gui_pending_rect a{static_cast<int32_t>(rng() % 400), static_cast<int32_t>(rng() % 240),
                                 static_cast<int32_t>(400 + rng() % 400), static_cast<int32_t>(240 + rng() % 240)};
        check(a, [&ops](const gui_display* d, std::vector<gui_color>* reads) {
            std::mt19937 r(ops[0]);  // the same drawing in both runs
            for (uint32_t op : ops) {
                // Starts run from -10 to 809 and from -10 to 489, so some lie off each edge of the
                // display; widths and heights may be 0.
                const auto x = static_cast<gui_dim>(r() % 820) - 10, y = static_cast<gui_dim>(r() % 500) - 10;
                const auto w = static_cast<gui_dim>(r() % 500), h = static_cast<gui_dim>(r() % 300);
                const gui_color color = 0xFF000000u | r();
                switch (op % 6) {
                    case 0:
                        gui_draw_fill_rect(d, x, y, w, h, color);
                        break;
                    case 1:
                        gui_draw_hline(d, x, y, w, color);
                        break;
                    case 2:
                        gui_draw_vline(d, x, y, h, color);
                        break;
                    case 3:
                        gui_draw_pixel(d, x, y, color);
                        break;
                    case 4:
                        // w - 250 is -250 .. 249, so lines lean either way, but they never go up.
                        gui_draw_line(d, x, y, static_cast<gui_dim>(x + w - 250), static_cast<gui_dim>(y + h), color);
                        break;
                    default:
                        reads->push_back(gui_draw_get_pixel(d, x, y));
                        break;
                }
            }
        });
    }
}

}  // namespace
