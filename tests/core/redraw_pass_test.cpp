// The redraw pass: which widgets receive DRAW and DRAW_AFTER, in which order and with which
// clip, and how translucent widgets are blended (driver blend, software blend).
#include <vector>

#include "gui_core.h"
#include "probe_kind.h"
#include "gui_blend_two_lanes.h"
#include "gui_dispatch.h"
#include "gui_harness.h"

namespace {

using cmds = std::vector<probe_entry>;

// A window with two children that do not overlap: a spans columns 10 to 69 and b starts at column
// 100, both inside the window. The first pass and its log entries are done with before a test
// starts, so the log shows what the test caused.
class redraw_test : public gui_harness_test {
protected:
    void SetUp() override {
        gui_harness_test::SetUp();
        probe_reset();
        window = gui_window_create(1, 100, 100, 400, 300, nullptr, probe_record, 0);
        a = probe_create(11, 10, 10, 60, 30, window);
        b = probe_create(12, 100, 10, 60, 30, window);
        pass();
        probe_log.clear();
    }
    // The probes log other commands too, so the order checks look at the two drawing commands
    // alone.
    static cmds draws() { return probe_filtered({GUI_CMD_DRAW, GUI_CMD_DRAW_AFTER}); }
    gui_widget_obj* window = nullptr;
    gui_widget_obj* a = nullptr;
    gui_widget_obj* b = nullptr;
};

TEST_F(redraw_test, only_the_invalidated_button_is_drawn_inside_an_untouched_window) {
    gui_display clip{};
    probe_scripts[11].on = [&clip](gui_widget_obj*, gui_cmd c) {
        // The clip is copied during DRAW, because gui_core.display is shared and set anew for
        // other widgets; after the pass it need not be the clip of a.
        if (c == GUI_CMD_DRAW) clip = gui_core.display;
    };
    gui_widget_invalidate(a);
    pass();
    // Neither the window nor b appears: an opaque button that fills its own area needs no redraw
    // of what lies beneath it.
    EXPECT_EQ(draws(), (cmds{{11, GUI_CMD_DRAW}, {11, GUI_CMD_DRAW_AFTER}}));
    EXPECT_EQ(clip.x1, a->visible_x1);
    EXPECT_EQ(clip.y1, a->visible_y1);
    EXPECT_EQ(clip.x2, a->visible_x2);
    EXPECT_EQ(clip.y2, a->visible_y2);
    EXPECT_FALSE(a->flags & GUI_WF_REDRAW);
}

TEST_F(redraw_test, an_invalidated_window_draws_itself_then_every_child_in_order_then_draw_after) {
    gui_widget_obj* inner = probe_create(13, 200, 10, 100, 100, window, true);
    probe_create(14, 5, 5, 20, 20, inner);
    pass();
    probe_log.clear();
    // Marking the window alone is enough to bring in all its descendants. DRAW and DRAW_AFTER nest
    // like brackets: the pair of 14 sits inside that of 13, and the window's DRAW_AFTER comes
    // last.
    gui_widget_invalidate(window);
    pass();
    EXPECT_EQ(draws(), (cmds{{1, GUI_CMD_DRAW},
                             {11, GUI_CMD_DRAW},
                             {11, GUI_CMD_DRAW_AFTER},
                             {12, GUI_CMD_DRAW},
                             {12, GUI_CMD_DRAW_AFTER},
                             {13, GUI_CMD_DRAW},
                             {14, GUI_CMD_DRAW},
                             {14, GUI_CMD_DRAW_AFTER},
                             {13, GUI_CMD_DRAW_AFTER},
                             {1, GUI_CMD_DRAW_AFTER}}));
    EXPECT_EQ(gui_draw_widgets(nullptr, 0), 0u);  // nothing marked any more
}

TEST_F(redraw_test, the_clip_is_the_visible_rectangle_narrowed_to_the_dirty_area) {
    // The dirty edges are written by hand and gui_set_widget_clip is called without a pass. Each
    // edge is decided on its own: the left one moves in by 5 and the bottom one by 3, while a
    // right edge 50 beyond the widget falls back to the widget's own.
    gui_core.dirty_x1 = a->visible_x1 + 5;
    gui_core.dirty_y1 = GUI_DIRTY_EMPTY_LOW;  // an empty edge gives the widget's own edge
    gui_core.dirty_x2 = a->visible_x2 + 50;
    gui_core.dirty_y2 = a->visible_y2 - 3;
    gui_set_widget_clip(a);
    EXPECT_EQ(gui_core.display.x1, a->visible_x1 + 5);
    EXPECT_EQ(gui_core.display.y1, a->visible_y1);
    EXPECT_EQ(gui_core.display.x2, a->visible_x2);
    EXPECT_EQ(gui_core.display.y2, a->visible_y2 - 3);
    gui_core.dirty_x2 = GUI_DIRTY_EMPTY_HIGH;
    gui_set_widget_clip(a);
    EXPECT_EQ(gui_core.display.x2, a->visible_x2);
}

TEST_F(redraw_test, a_hidden_widget_is_not_drawn_and_loses_its_redraw_flag) {
    gui_widget_hide(a);
    // Hiding marks the widget itself for redraw. The pass must drop that mark without sending
    // DRAW, while the area it uncovers is painted by the window.
    ASSERT_TRUE(a->flags & GUI_WF_REDRAW);
    pass();
    EXPECT_FALSE(a->flags & GUI_WF_REDRAW);
    for (const probe_entry& e : draws()) EXPECT_NE(e.id, 11u);
    EXPECT_EQ(pixel(a->abs_x + 5, a->abs_y + 5), 0xFFC6C6C6u);  // the window's background shows again
}

TEST_F(redraw_test, a_widget_covered_by_an_opaque_sibling_is_not_drawn_and_keeps_its_flag) {
    gui_widget_obj* cover = probe_create(15, 5, 5, 80, 50, window);  // covers a (10, 10, 60 x 30)
    probe_scripts[15].color = 0xFF0000FF;
    pass();
    probe_log.clear();
    // The invalidated area belongs to a, but the cover lies over all of it, so the cover is what
    // gets drawn. The flag on a stays set because its own redraw is still owed.
    gui_widget_invalidate(a);
    pass();
    EXPECT_EQ(draws(), (cmds{{15, GUI_CMD_DRAW}, {15, GUI_CMD_DRAW_AFTER}}));
    EXPECT_TRUE(a->flags & GUI_WF_REDRAW);
    EXPECT_EQ(pixel(a->abs_x + 1, a->abs_y + 1), 0xFF0000FFu);

    probe_log.clear();
    // A see-through cover no longer hides what is below, so both are drawn, the lower sibling
    // first and the cover over it.
    gui_widget_set_see_through(cover, 1);
    gui_widget_invalidate(a);
    pass();
    EXPECT_EQ(draws(), (cmds{{11, GUI_CMD_DRAW}, {11, GUI_CMD_DRAW_AFTER}, {15, GUI_CMD_DRAW}, {15, GUI_CMD_DRAW_AFTER}}));
}

// ---- Translucency ---------------------------------------------------------------------------------

// s * a + d * (1 - a) per channel with a = alpha / 255 as a float, in double, truncated; opaque.
gui_color expected_blend(gui_color s, gui_color d, uint8_t alpha) {
    // The division is done in float and then widened, and this decides the last digit. For alpha
    // 128 the float is slightly above 128 / 255, so 255 * (1 - a) is just under 127 and truncates
    // to 126, or 0x7E. Dividing in double could give other results than the code under test.
    const double a = alpha / 255.0f;
    gui_color out = 0xFF000000u;
    // Visits blue, green and red. The alpha bytes of both inputs are ignored and the result is
    // opaque.
    for (int shift = 0; shift <= 16; shift += 8) {
        const double v = ((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (1.0 - a);
        out |= static_cast<gui_color>(v) << shift;
    }
    return out;
}

class blend_test : public gui_harness_test {
protected:
    // A separate step and not part of SetUp, because some tests have to install a driver blend or
    // read the free heap before the widgets exist. It resets the probes first, then sets their
    // colours, and ends with one drawn frame.
    void build(gui_color base_color) {
        probe_reset();
        base = probe_create(1, 100, 100, 200, 100, nullptr, true);
        top = probe_create(2, 20, 20, 50, 40, base);
        probe_scripts[1].color = base_color;
        probe_scripts[2].color = 0xFFFF0000;
        gui_widget_set_alpha(top, 128);
        pass();
    }
    gui_widget_obj* base = nullptr;
    gui_widget_obj* top = nullptr;
};

TEST_F(blend_test, software_blend_of_red_at_128_over_white_gives_ff7e7e_and_frees_the_layer) {
    const uint32_t free_before = gui_mem_get_free();
    build(0xFFFFFFFF);
    const uint32_t free_built = gui_mem_get_free();
    EXPECT_EQ(pixel(125, 125), 0xFFFF7E7Eu);
    // The top widget covers 120, 120 to 170, 160 with the end excluded, so 169, 159 is its last
    // pixel and column 170 the first one outside.
    EXPECT_EQ(pixel(169, 159), 0xFFFF7E7Eu);
    EXPECT_EQ(pixel(170, 125), 0xFFFFFFFFu);
    // During the blend the widget is drawn into a temporary layer. Afterwards drawing_layer must
    // point into the display's own layers again and not at freed memory.
    EXPECT_EQ(gui_core.lcd.drawing_layer, &gui_core.lcd.layers[gui_core.lcd.drawing_layer->num]);
    gui_widget_invalidate(top);
    pass();
    // Blending red over the earlier result would lower green and blue from 0x7E to 0x3E, since 126
    // * (1 - a) is about 62.7.
    EXPECT_EQ(pixel(125, 125), 0xFFFF7E7Eu);  // the parent was redrawn beneath, not blended twice
    // Another blended pass leaves the free heap as it was, so the temporary layer has been given
    // back.
    EXPECT_EQ(gui_mem_get_free(), free_built);
    EXPECT_LT(free_built, free_before);
}

// A driver blend that records its arguments and blends with the reference arithmetic.
struct blend_call {
    const void* layer_data;   // the layer handed over, read during the call (it is freed after)
    gui_dim layer_x, layer_y, layer_width;
    void* dst;
    const void* src;
    uint8_t alpha, alpha2;
    gui_dim width, height, dst_offline, src_offline;
};
std::vector<blend_call> blend_calls;

void recording_blend(gui_lcd*, gui_layer* layer, void* dst, const void* src, uint8_t alpha, uint8_t alpha2,
                     gui_dim width, gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    // The layer's fields are copied here because the layer is gone once the pass has returned. The
    // pixels are then blended with expected_blend, so the driver path must show the same colours
    // as the software path.
    blend_calls.push_back({layer->data, layer->x_offset, layer->y_offset, layer->width, dst, src, alpha, alpha2, width,
                           height, dst_offline, src_offline});
    auto* d = static_cast<uint32_t*>(dst);
    auto* s = static_cast<const uint32_t*>(src);
    for (gui_dim y = 0; y < height; y++, d += width + dst_offline, s += width + src_offline)
        for (gui_dim x = 0; x < width; x++) d[x] = expected_blend(s[x], d[x], alpha);
}

TEST_F(blend_test, driver_blend_gets_the_clipped_block_once_and_no_pixel_calls) {
    blend_calls.clear();
    // Installed and applied before build(), so that the first frame already goes through it and
    // exactly one call is recorded.
    gui_headless.override.blend = recording_blend;
    gui_headless_apply_settings(&gui_core.lcd);
    build(0xFFFFFFFF);
    const gui_layer* shown = gui_core.lcd.active_layer;
    ASSERT_EQ(blend_calls.size(), 1u);
    const blend_call& c = blend_calls[0];
    // Pointer arithmetic on uint32_t counts pixels: 120 * 800 + 120 = 96120 pixels from the start
    // of the layer that the pass has just flipped to the front.
    EXPECT_EQ(c.dst, static_cast<uint32_t*>(shown->data) + top->abs_y * 800 + top->abs_x);
    EXPECT_EQ(c.alpha, 128);
    EXPECT_EQ(c.alpha2, 255);
    EXPECT_EQ(c.width, 50);
    EXPECT_EQ(c.height, 40);
    EXPECT_EQ(c.dst_offline, 800 - 50);
    // The temporary layer is exactly as wide as the block, so its rows follow each other without a
    // gap.
    EXPECT_EQ(c.src_offline, 0);
    // The layer argument is the temporary layer being blended, whose pixels are the source.
    EXPECT_EQ(c.layer_data, c.src);
    EXPECT_EQ(c.layer_x, top->abs_x);
    EXPECT_EQ(c.layer_y, top->abs_y);
    EXPECT_EQ(c.layer_width, 50);
    EXPECT_EQ(pixel(125, 125), 0xFFFF7E7Eu);
    EXPECT_EQ(pixel(170, 125), 0xFFFFFFFFu);

    gui_headless_reset_counters();
    gui_widget_invalidate(top);
    pass();
    EXPECT_EQ(gui_headless_count.get_pixel, 0u);  // no software blend ran
    EXPECT_EQ(pixel(125, 125), 0xFFFF7E7Eu);
}

TEST_F(blend_test, a_translucent_widget_inside_a_translucent_one_blends_into_the_parent_layer) {
    build(0xFF0000FF);
    gui_widget_set_alpha(base, 128);
    pass();
    // top is blended into base's zeroed temporary layer, which is then blended over the desktop.
    const gui_color desktop = pixel(50, 50);
    // Truncation happens at each level, so the two blends must be computed in this nested order.
    // Red at 128 over blue gives 0xFF80007E here, and that colour is then blended over the
    // desktop. The point 110, 110 lies in base but outside top, so it goes through one blend.
    const gui_color in_base = expected_blend(0xFFFF0000, 0xFF0000FF, 128);
    EXPECT_EQ(pixel(125, 125), expected_blend(in_base, desktop, 128));
    EXPECT_EQ(pixel(110, 110), expected_blend(0xFF0000FF, desktop, 128));
}

TEST_F(blend_test, without_heap_for_the_layer_the_widget_is_drawn_opaque) {
    build(0xFFFFFFFF);
    std::vector<void*> hog;
    // Takes blocks of 64 KiB until none is left, then halves the size down to 16 bytes. What
    // remains cannot hold the 50 * 40 * 4 = 8000 bytes of the temporary layer.
    for (uint32_t size = 1u << 16; size >= 16; size /= 2)
        while (void* p = gui_mem_alloc(size)) hog.push_back(p);
    gui_widget_invalidate(top);
    pass();
    EXPECT_EQ(pixel(125, 125), 0xFFFF0000u);
    // With the heap back, the next redraw must blend again: the opaque drawing was a fallback for
    // that frame and not a lasting change to the widget.
    for (void* p : hog) gui_mem_free(p);
    gui_widget_invalidate(top);
    pass();
    EXPECT_EQ(pixel(125, 125), 0xFFFF7E7Eu);
}

// The direct 32-bit path and the per-pixel path agree with the double arithmetic for every alpha
// and every pair of channel values.
TEST_F(blend_test, direct_and_per_pixel_software_blend_match_the_arithmetic_exhaustively) {
    std::vector<uint32_t> src(256 * 256), dst0(256 * 256);
    for (uint32_t y = 0; y < 256; y++)
        for (uint32_t x = 0; x < 256; x++) {
            // Over the 65536 pixels each colour channel meets every pair of source and destination
            // values. Red pairs x with y, green y with x, and blue x ^ y with 255 - x, where x ^ y
            // runs through all 256 values for each x.
            src[y * 256 + x] = 0xFF000000u | x << 16 | y << 8 | (x ^ y);
            dst0[y * 256 + x] = 0xFF000000u | y << 16 | x << 8 | (255 - x);
        }
    gui_layer s{};
    s.data = src.data();
    s.width = s.height = 256;
    for (int alpha = 0; alpha <= 255; alpha++) {
        // Both paths start from the same untouched destination, because a blend overwrites it.
        std::vector<uint32_t> direct = dst0, slow = dst0;
        gui_layer d1{}, d2{};
        d1.data = direct.data();
        d2.data = slow.data();
        d1.width = d1.height = d2.width = d2.height = 256;
        gui_redraw_blend_software(&d1, &s, static_cast<uint8_t>(alpha));
        gui_redraw_blend_per_pixel(&d2, &s, static_cast<uint8_t>(alpha));
        for (uint32_t i = 0; i < direct.size(); i++) {
            const gui_color want = expected_blend(src[i], dst0[i], static_cast<uint8_t>(alpha));
            ASSERT_EQ(direct[i], want) << "alpha " << alpha << " pixel " << i;
            ASSERT_EQ(slow[i], want) << "alpha " << alpha << " pixel " << i;
        }
    }
}

// The two-lane form that a Cortex-M takes (gui_blend_two_lanes.h), compiled here in portable
// code: every alpha against every pair of channel values, each pair repeated in runs of 1 to 5
// pixels that start at even and odd columns, so that the blended first pixel of a run and the
// pixels that take its result are all compared.
TEST(blend_two_lanes, matches_the_arithmetic_for_every_alpha_pair_and_run) {
    std::vector<uint32_t> src, dst0;
    for (uint32_t y = 0; y < 256; y++)
        for (uint32_t x = 0; x < 256; x++) {
            const uint32_t run = 1 + (x + y) % 5;
            for (uint32_t i = 0; i < run; i++) {
                // The alpha bytes are filled with varying values to show that they do not reach
                // the result. The unsigned shift keeps the low 8 bits: for x = 7, 7 * 37 = 259
                // leaves 3.
                src.push_back((x * 37u) << 24 | x << 16 | y << 8 | (x ^ y));
                dst0.push_back((y * 11u) << 24 | y << 16 | x << 8 | (255 - x));
            }
        }
    const int32_t n = static_cast<int32_t>(src.size());
    for (int alpha = 0; alpha <= 255; alpha++) {
        const float a = alpha / 255.0f;
        // The float alpha as a fraction of 2 to the power 32. It needs 64 bits because alpha 255
        // gives exactly that power.
        const uint64_t k = static_cast<uint64_t>(static_cast<double>(a) * 4294967296.0);
        // True when rounding to float went above alpha / 255, as it does for 128; for 0 and 255
        // both sides are equal. The comparison is multiplied out to stay in whole numbers.
        const bool k_above = k * 255 > uint64_t(alpha) << 32;
        std::vector<uint32_t> d = dst0;
        if (gui_blend_takes_source(static_cast<uint8_t>(alpha), k_above))
            gui_blend_row_two_lanes<true>(d.data(), src.data(), n, static_cast<uint32_t>(alpha));
        else
            gui_blend_row_two_lanes<false>(d.data(), src.data(), n, static_cast<uint32_t>(alpha));
        for (int32_t i = 0; i < n; i++)
            ASSERT_EQ(d[i], expected_blend(src[i], dst0[i], static_cast<uint8_t>(alpha))) << "alpha " << alpha << " pixel " << i;
    }
}

TEST_F(blend_test, a_source_reaching_beyond_the_destination_is_clipped_to_it) {
    std::vector<uint32_t> dst(4 * 4, 0xFFFFFFFFu), src(4 * 4, 0xFFFF0000u);
    gui_layer d{}, s{};
    d.data = dst.data();
    d.width = d.height = 4;
    d.x_offset = d.y_offset = 10;
    s.data = src.data();
    s.width = s.height = 4;
    s.x_offset = s.y_offset = 12;  // only its top-left 2 x 2 pixels lie inside dst
    for (auto blend : {gui_redraw_blend_software, gui_redraw_blend_per_pixel}) {
        // The first blend function has changed the destination, so it is refilled before the
        // second one runs.
        std::fill(dst.begin(), dst.end(), 0xFFFFFFFFu);
        blend(&d, &s, 128);
        // The source starts at 12 and the destination at 10, so the overlap begins at 12 - 10 = 2.
        // The source ends at 16, two beyond the destination, and those pixels must be dropped.
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                EXPECT_EQ(dst[y * 4 + x], x >= 2 && y >= 2 ? 0xFFFF7E7Eu : 0xFFFFFFFFu) << x << "," << y;
    }
}

}  // namespace
