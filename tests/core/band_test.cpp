// Band mode's bookkeeping: the list of changed rectangles, what is flushed for them, when a band
// buffer may be written, temporary layers within the band, and the displays the library refuses.
// (That band mode shows the same pictures as full-frame mode is tests/demo/band_mode_test.)
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "display_settle.h"
#include "gui_core.h"
#include "gui_dirty.h"
#include "gui_harness.h"
#include "probe_kind.h"

namespace {

constexpr gui_color DESKTOP = 0xFFC6C6C6;

struct rect {
    gui_dim x, y, w, h;
    gui_dirty_rect edges() const {
        return {x, y, static_cast<gui_dim>(x + w), static_cast<gui_dim>(y + h)};
    }
};

int32_t area(const gui_dirty_rect& r) { return int32_t{r.x2 - r.x1} * (r.y2 - r.y1); }

bool overlap(const gui_dirty_rect& a, const gui_dirty_rect& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

std::vector<rect> diagonal(int n) {
    std::vector<rect> v;
    for (int i = 0; i < n; i++) v.push_back({static_cast<gui_dim>(i * 30), static_cast<gui_dim>(i * 20), 10, 10});
    return v;
}

// Sets of rectangles invalidated together, and the pixels band mode then draws and sends.
struct changed_case {
    const char* what;
    std::vector<rect> rects;
    uint8_t count;  // rectangles in the list afterwards
    int32_t pixels; // their area
};

const std::vector<changed_case>& changed_cases() {
    static const std::vector<changed_case> c = {
        {"two apart", {{10, 10, 100, 40}, {600, 400, 100, 40}}, 2, 8000},
        {"one inside another", {{200, 200, 200, 200}, {250, 250, 10, 10}}, 1, 40000},
        {"one around the first", {{250, 250, 10, 10}, {200, 200, 200, 200}}, 1, 40000},
        {"mostly overlapping: merged into their box", {{100, 100, 100, 100}, {110, 110, 100, 100}}, 1, 110 * 110},
        {"side by side: merged", {{0, 300, 50, 50}, {50, 300, 50, 50}}, 1, 5000},
        {"a cross: the second cut around the first", {{100, 200, 300, 20}, {240, 100, 20, 220}}, 3, 6000 + 4400 - 400},
        {"a gap filled: three merged in turn", {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}}, 1, 300},
        {"sixteen apart fit", diagonal(16), 16, 1600},
        // The seventeenth does not fit: the list becomes the box of all seventeen, and the last
        // three, beyond it, join it as rectangles of their own.
        {"twenty apart: the box, then three more", diagonal(20), 4, 490 * 330 + 300},
    };
    return c;
}

// ---- The list on its own -----------------------------------------------------------------------

TEST(band_rectangle_list, keeps_disjoint_rectangles_that_cover_everything_added) {
    for (const changed_case& c : changed_cases()) {
        SCOPED_TRACE(c.what);
        gui_dirty_list list{};
        for (const rect& r : c.rects) gui_dirty_list_add(&list, r.edges());
        EXPECT_EQ(list.count, c.count);
        int32_t total = 0;
        for (uint8_t i = 0; i < list.count; i++) {
            total += area(list.rect[i]);
            for (uint8_t j = 0; j < i; j++) EXPECT_FALSE(overlap(list.rect[i], list.rect[j])) << i << " and " << j;
        }
        EXPECT_EQ(total, c.pixels);
        for (const rect& r : c.rects) {
            for (gui_dim y = r.y; y < r.y + r.h; y++) {
                for (gui_dim x = r.x; x < r.x + r.w; x++) {
                    bool covered = false;
                    for (uint8_t i = 0; i < list.count; i++)
                        covered |= overlap(list.rect[i], {x, y, static_cast<gui_dim>(x + 1), static_cast<gui_dim>(y + 1)});
                    ASSERT_TRUE(covered) << x << "," << y;
                }
            }
        }
    }
}

// ---- The display in band mode ------------------------------------------------------------------

struct band_config {
    uint16_t rows;  // 0: full frames
    uint8_t buffers;
    uint8_t deferred;
};

// Every band handed over, with a check that the layer describes it.
std::vector<gui_dirty_rect> flushed;
void record_flush(const gui_layer* l) {
    flushed.push_back({l->x1, l->y1, l->x2, l->y2});
    EXPECT_EQ(l->x_offset, l->x1);
    EXPECT_EQ(l->y_offset, l->y1);
    EXPECT_EQ(l->width, l->x2 - l->x1) << "rows packed: the layer is as wide as the band";
    EXPECT_EQ(l->height, l->y2 - l->y1);
    EXPECT_EQ(l->pending, 1);
}

class band_display : public gui_harness_test {
protected:
    void SetUp() override {}  // each test starts the library with its own display

    void start(band_config c) {
        gui_headless.band_rows = c.rows;
        gui_headless.band_layers = c.buffers;
        gui_headless.defer_confirm = c.deferred;
        if (c.rows != 0) gui_headless.on_set_active_layer = record_flush;  // a flip in full frames is no band
        ASSERT_EQ(gui_init(), 0);
        ASSERT_EQ(gui_core.lcd.mode, c.rows != 0 ? GUI_LCD_MODE_BANDS : GUI_LCD_MODE_LAYERS);
        ASSERT_TRUE(settle_display());
        forget();
    }
    static void forget() {
        gui_headless_reset_counters();
        flushed.clear();
    }
    static gui_widget_obj* probe(gui_id id, const rect& r, gui_color color = 0xFF00FF00) {
        probe_scripts[id].color = color;
        return gui_widget_create(&probe_type, id, r.x, r.y, r.w, r.h, nullptr, nullptr, 0);
    }
    // How often each pixel of the display was flushed.
    static std::vector<int> flush_counts() {
        std::vector<int> n(800 * 480, 0);
        for (const gui_dirty_rect& r : flushed)
            for (gui_dim y = r.y1; y < r.y2; y++)
                for (gui_dim x = r.x1; x < r.x2; x++) n[y * 800 + x]++;
        return n;
    }
};

class band_heights : public band_display, public ::testing::WithParamInterface<uint16_t> {
protected:
    void SetUp() override {}
};

TEST_P(band_heights, two_buttons_at_opposite_corners_draw_and_send_their_own_pixels_only) {
    start({GetParam(), 1, 0});
    gui_widget_obj* a = gui_button_create(1, 0, 0, 100, 40, nullptr, nullptr, 0);
    gui_widget_obj* b = gui_button_create(2, 700, 440, 100, 40, nullptr, nullptr, 0);
    ASSERT_TRUE(settle_display());
    forget();
    gui_widget_invalidate(a);
    gui_widget_invalidate(b);
    pass();
    EXPECT_EQ(gui_headless_count.pixels_flushed, 8000u);
    EXPECT_LE(gui_headless_count.pixels_written, 2u * 8000u) << "rendered";
    const std::vector<int> n = flush_counts();
    for (gui_dim y = 0; y < 480; y++) {
        for (gui_dim x = 0; x < 800; x++) {
            const bool in = (x < 100 && y < 40) || (x >= 700 && y >= 440);
            ASSERT_EQ(n[y * 800 + x], in ? 1 : 0) << x << "," << y;
        }
    }
    // A narrow rectangle takes as many rows as a buffer holds at its width, evened out.
    const uint32_t fit = std::min<uint32_t>(40, 800u * GetParam() / 100);
    const uint32_t bands = (40 + fit - 1) / fit;
    EXPECT_EQ(gui_headless_count.bands_flushed, 2 * bands);
    printf("band height %u: %u pixels rendered, %u flushed in %u bands\n", GetParam(),
           static_cast<unsigned>(gui_headless_count.pixels_written),
           static_cast<unsigned>(gui_headless_count.pixels_flushed), gui_headless_count.bands_flushed);
}

INSTANTIATE_TEST_SUITE_P(rows, band_heights, ::testing::Values<uint16_t>(1, 7, 24, 48, 480));

TEST_F(band_display, every_changed_pixel_is_flushed_once_and_only_the_list_is_sent) {
    start({24, 1, 0});
    gui_id id = 10;
    for (const changed_case& c : changed_cases()) {
        SCOPED_TRACE(c.what);
        std::vector<gui_widget_obj*> widgets;
        for (const rect& r : c.rects) widgets.push_back(probe(id++, r));
        ASSERT_TRUE(settle_display());
        forget();
        for (gui_widget_obj* w : widgets) gui_widget_invalidate(w);
        pass();
        const std::vector<int> n = flush_counts();
        for (int i = 0; i < 800 * 480; i++) ASSERT_LE(n[i], 1) << "flushed twice: " << i % 800 << "," << i / 800;
        for (const rect& r : c.rects)
            for (gui_dim y = r.y; y < r.y + r.h; y++)
                for (gui_dim x = r.x; x < r.x + r.w; x++) ASSERT_EQ(n[y * 800 + x], 1) << x << "," << y;
        EXPECT_EQ(gui_headless_count.pixels_flushed, static_cast<uint64_t>(c.pixels));
        for (gui_widget_obj* w : widgets) gui_widget_remove(&w);
        ASSERT_TRUE(settle_display());
    }
}

// A probe across the screen, 100 rows high: a buffer of 24 rows holds 24 of its rows, so it goes
// in five bands of 20.
constexpr rect STRIP{0, 100, 800, 100};
constexpr gui_dim STRIP_BAND = 20;

TEST_F(band_display, one_buffer_waits_for_each_confirmation_and_draws_nothing_meanwhile) {
    start({24, 1, 1});
    gui_widget_obj* strip = probe(1, STRIP);
    ASSERT_TRUE(settle_display());
    forget();
    gui_widget_invalidate(strip);
    for (gui_dim band = 0; band < 5; band++) {
        SCOPED_TRACE(band);
        pass();
        ASSERT_EQ(flushed.size(), static_cast<size_t>(band + 1));
        const gui_dim top = static_cast<gui_dim>(STRIP.y + band * STRIP_BAND);
        EXPECT_EQ(flushed.back().y1, top);
        EXPECT_EQ(flushed.back().y2, top + STRIP_BAND);
        const uint64_t written = gui_headless_count.pixels_written;
        pass();  // not confirmed: the one buffer stays the driver's
        EXPECT_EQ(gui_headless_count.pixels_written, written);
        EXPECT_EQ(flushed.size(), static_cast<size_t>(band + 1));
        ASSERT_EQ(gui_headless_confirm(), 1);
    }
    pass();
    EXPECT_EQ(flushed.size(), 5u);
    EXPECT_EQ(gui_headless_count.flush_mismatches, 0u);
    EXPECT_EQ(pixel(400, 150), 0xFF00FF00u);
}

TEST_F(band_display, two_buffers_draw_the_next_band_while_the_previous_one_is_sent) {
    start({24, 2, 1});
    gui_widget_obj* strip = probe(1, STRIP);
    ASSERT_TRUE(settle_display());
    forget();
    gui_widget_invalidate(strip);
    pass();
    ASSERT_EQ(flushed.size(), 1u);
    const gui_layer* sent = gui_core.lcd.active_layer;
    const gui_layer* other = &gui_core.lcd.layers[sent == &gui_core.lcd.layers[0] ? 1 : 0];
    EXPECT_EQ(other->y_offset, STRIP.y + STRIP_BAND) << "the second band is drawn already";
    EXPECT_EQ(other->pending, 0) << "and waits for the driver";
    pass();
    EXPECT_EQ(flushed.size(), 1u) << "one band with the driver at a time";
    for (size_t band = 1; band < 5; band++) {
        ASSERT_EQ(gui_headless_confirm(), 1);
        pass();
        ASSERT_EQ(flushed.size(), band + 1);
        EXPECT_EQ(flushed.back().y1, STRIP.y + static_cast<gui_dim>(band) * STRIP_BAND);
        EXPECT_NE(gui_core.lcd.active_layer, sent) << "the buffers take turns";
        sent = gui_core.lcd.active_layer;
    }
    ASSERT_EQ(gui_headless_confirm(), 1);
    EXPECT_EQ(gui_headless_count.flush_mismatches, 0u);
    EXPECT_EQ(pixel(400, 199), 0xFF00FF00u);
}

TEST_F(band_display, a_buffer_changed_before_its_confirmation_is_counted) {
    start({24, 1, 1});
    gui_widget_obj* strip = probe(1, STRIP);
    pass();
    ASSERT_EQ(gui_headless_pending_layer(), 0);
    static_cast<uint32_t*>(gui_core.lcd.layers[0].data)[5] ^= 1;  // what a fault in the core would do
    ASSERT_EQ(gui_headless_confirm(), 1);
    EXPECT_EQ(gui_headless_count.flush_mismatches, 1u);
    (void)strip;
}

TEST_F(band_display, what_changes_while_a_frame_is_being_sent_is_shown_when_the_next_one_ends) {
    start({24, 1, 1});
    gui_widget_obj* strip = probe(1, STRIP, 0xFF0000FF);
    ASSERT_TRUE(settle_display());
    probe_scripts[1].color = 0xFF00FF00;
    gui_widget_invalidate(strip);
    pass();  // the first band of the green strip is out
    ASSERT_EQ(gui_headless_confirm(), 1);
    pass();
    probe_scripts[1].color = 0xFFFF0000;  // turns red before the frame ends
    gui_widget_invalidate(strip);
    ASSERT_TRUE(settle_display());
    for (gui_dim y = STRIP.y; y < STRIP.y + STRIP.h; y++) ASSERT_EQ(pixel(400, y), 0xFFFF0000u) << y;
    EXPECT_EQ(pixel(400, STRIP.y - 1), DESKTOP);
}

// Each band asks whether a later sibling covers a widget, an answer kept for the pass. A handler
// that changes the covering widget in the middle of a frame must make the bands after it draw
// what is now uncovered: B (red) covers C (blue) over rows 100..199; the trigger T, drawn in the
// band of rows 144..167 after both, changes B there, and the bands below show C at once.
struct uncover_case {
    const char* what;
    std::function<void(gui_widget_obj* b, gui_widget_obj* c)> change;
};

class uncovered_in_a_frame : public band_display, public ::testing::WithParamInterface<uncover_case> {
protected:
    void SetUp() override {}
};

TEST_P(uncovered_in_a_frame, the_bands_after_the_change_draw_the_widget_beneath) {
    start({24, 1, 0});
    constexpr rect AREA{100, 100, 100, 100};
    gui_widget_obj* c = probe(1, AREA, 0xFF0000FF);
    gui_widget_obj* b = probe(2, AREA, 0xFFFF0000);
    probe(3, {300, 150, 20, 10}, 0xFF00FF00);
    ASSERT_TRUE(settle_display());
    bool changed = false;
    probe_scripts[3].on = [&](gui_widget_obj*, gui_cmd cmd) {
        if (cmd != GUI_CMD_DRAW || changed) return;
        changed = true;
        GetParam().change(b, c);
    };
    gui_widget_invalidate(gui_desktop_get());
    pass();  // one frame, all of it: the buffer is confirmed at once
    ASSERT_TRUE(changed);
    EXPECT_EQ(pixel(150, 120), 0xFFFF0000u) << "a band before the change";
    for (gui_dim y = 168; y < 200; y++) ASSERT_EQ(pixel(150, y), 0xFF0000FFu) << "row " << y;
    probe_scripts[3].on = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    changes, uncovered_in_a_frame,
    ::testing::Values(uncover_case{"hidden", [](gui_widget_obj* b, gui_widget_obj*) { gui_widget_hide(b); }},
                      uncover_case{"moved_away", [](gui_widget_obj* b, gui_widget_obj*) { gui_widget_set_position(b, 500, 300); }},
                      uncover_case{"shrunk", [](gui_widget_obj* b, gui_widget_obj*) { gui_widget_set_size(b, 100, 60); }},
                      uncover_case{"lowered", [](gui_widget_obj* b, gui_widget_obj*) { gui_widget_set_zindex(b, -1); }},
                      uncover_case{"the_one_beneath_raised", [](gui_widget_obj*, gui_widget_obj* c) { gui_widget_set_zindex(c, 1); }}),
    [](const auto& info) { return std::string(info.param.what); });

// Every temporary layer blended: it must lie within the band being drawn (the dirty area then).
uint32_t temp_layers, temp_layers_outside, temp_layer_most;
void record_blend(gui_lcd*, gui_layer* temp, void*, const void*, uint8_t, uint8_t, gui_dim, gui_dim, gui_dim, gui_dim) {
    temp_layers++;
    const gui_core_obj& c = gui_core;
    if (temp->x_offset < c.dirty_x1 || temp->y_offset < c.dirty_y1 || temp->x_offset + temp->width > c.dirty_x2 ||
        temp->y_offset + temp->height > c.dirty_y2)
        temp_layers_outside++;
    temp_layer_most = std::max(temp_layer_most, static_cast<uint32_t>(temp->width) * static_cast<uint32_t>(temp->height));
}

// A 400 x 200 window takes bands of 40 rows of the 800 x 24 buffer; its temporary layers are
// strips of those bands, a quarter of the buffer's pixels each (400 x 12).
TEST_F(band_display, a_translucent_windows_temporary_layer_is_a_strip_of_the_bands_part_of_it) {
    gui_headless.override.blend = record_blend;
    start({24, 1, 0});
    const uint32_t free_before = gui_mem_get_free();
    gui_widget_obj* glass = gui_window_create(1, 200, 100, 400, 200, nullptr, nullptr, 0);
    gui_widget_set_alpha(glass, 128);
    temp_layers = temp_layers_outside = temp_layer_most = 0;
    ASSERT_TRUE(settle_display());
    const uint32_t quarter = 800u * 24u / 4u;
    EXPECT_EQ(temp_layers, 5u * 4u) << "four strips for each band the window meets";
    EXPECT_EQ(temp_layers_outside, 0u);
    EXPECT_EQ(temp_layer_most, quarter);
    // The window's own record aside, the heap held at most one strip's pixels at a time.
    EXPECT_LE(free_before - gui_mem_get_min_free(), quarter * 4u + 2048u);
}

// ---- What lies beneath a widget that is see-through by its kind --------------------------------

// A list container without background (or another kind that is see-through as such) paints
// nothing, so it must not count as covering what lies beneath it: that is drawn, in full frames
// and in every band alike. A band has no previous picture: a widget skipped as covered would
// leave whatever its buffer last held there.
struct beneath_case {
    const char* name;
    band_config display;
    bool list;      // a list container (else a probe of a see-through kind that draws nothing)
    bool root;      // a root widget above the desktop (else a sibling above the probe on the desktop)
    bool expanded;  // made to fill its parent after the first picture (else placed over the probe)
};

void PrintTo(const beneath_case& c, std::ostream* os) { *os << c.name; }

const beneath_case beneath_cases[] = {
    {"list_over_a_sibling_full_frames", {0, 1, 0}, true, false, false},
    {"list_over_a_sibling_7_rows_2_buffers", {7, 2, 1}, true, false, false},
    {"expanded_root_list_full_frames", {0, 1, 0}, true, true, true},
    {"expanded_root_list_7_rows_2_buffers", {7, 2, 1}, true, true, true},
    {"expanded_root_list_24_rows_1_buffer", {24, 1, 0}, true, true, true},
    {"expanded_list_on_the_desktop_1_row_1_buffer", {1, 1, 1}, true, false, true},
    {"see_through_kind_over_a_sibling_7_rows_1_buffer", {7, 1, 0}, false, false, false},
    {"expanded_root_see_through_kind_7_rows_2_buffers", {7, 2, 1}, false, true, true},
};

// A see-through kind that holds children, so that as a root widget it is stacked above the desktop.
constexpr gui_widget_type see_through_parent_type = {
    .name = "SEE_THROUGH_PARENT",
    .size = sizeof(gui_widget_obj),
    .flags = GUI_TF_ALLOW_CHILDREN | GUI_TF_SEE_THROUGH,
    .callback = probe_handler,
    .colors = nullptr,
    .color_count = 0,
};

class beneath_see_through_kind : public band_display, public ::testing::WithParamInterface<beneath_case> {
protected:
    void SetUp() override {}
    static gui_list_entry* desktop_last() { return gui_desktop_get()->children.last; }
    // The whole display: the desktop, and the probe's rectangle in its colour.
    static void expect_picture(const rect& r, gui_color color, const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(settle_display());
        uint32_t differing = 0;
        gui_dim fx = -1, fy = -1;
        for (gui_dim y = 0; y < gui_core.lcd.height; y++) {
            for (gui_dim x = 0; x < gui_core.lcd.width; x++) {
                const bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                if (gui_headless_panel_pixel(x, y) == (in ? color : DESKTOP)) continue;
                if (differing++ == 0) fx = x, fy = y;
            }
        }
        EXPECT_EQ(differing, 0u) << "first at (" << fx << ", " << fy << "): " << std::hex
                                 << gui_headless_panel_pixel(fx, fy);
    }
};

TEST_P(beneath_see_through_kind, the_widget_beneath_is_drawn_and_repainted) {
    const beneath_case& c = GetParam();
    start(c.display);
    constexpr rect BENEATH{40, 110, 60, 30};
    gui_widget_obj* beneath = probe(1, BENEATH, 0xFF0000FF);
    gui_widget_obj* parent = c.root ? nullptr : gui_desktop_get();
    const uint16_t flags = c.root ? GUI_WIDGET_CREATE_NO_PARENT : 0;
    const rect over = c.expanded ? rect{0, 94, 94, 94} : rect{20, 100, 120, 60};
    probe_scripts[2].draws = false;
    gui_widget_obj* cover =
        c.list ? gui_list_container_create(2, over.x, over.y, over.w, over.h, parent, nullptr, flags)
               : gui_widget_create(&see_through_parent_type, 2, over.x, over.y, over.w, over.h, parent, nullptr, flags);
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(c.root ? gui_core.root.last : desktop_last(), &cover->list) << "stacked above what it covers";
    expect_picture(BENEATH, 0xFF0000FF, "created");
    if (c.expanded) {
        gui_widget_set_expanded(cover, 1);
        expect_picture(BENEATH, 0xFF0000FF, "expanded");
    }
    probe_scripts[1].color = 0xFFFF0000;
    gui_widget_invalidate(beneath);
    expect_picture(BENEATH, 0xFFFF0000, "repainted beneath");
    EXPECT_EQ(gui_headless_count.flush_mismatches, 0u);
}

INSTANTIATE_TEST_SUITE_P(cases, beneath_see_through_kind, ::testing::ValuesIn(beneath_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The panel's pixel formats -------------------------------------------------------------------

// A probe of one colour in the bottom right corner of the desktop, flushed into a panel of each
// format: the panel memory holds that format's bytes (written out here by hand) in packed rows,
// and the display reads them widened back.
constexpr gui_color PROBE_COLOR = 0xFF12B4E7;
constexpr rect CORNER{700, 400, 100, 80};

struct format_case {
    const char* name;
    uint8_t format;
    std::vector<uint8_t> probe_bytes;  // the probe's pixel in the panel memory
    gui_color probe_shown, desktop_shown;
};

void PrintTo(const format_case& c, std::ostream* os) { *os << c.name; }

const format_case format_cases[] = {
    {"argb8888", GUI_HEADLESS_PANEL_ARGB8888, {0xE7, 0xB4, 0x12, 0xFF}, 0xFF12B4E7, 0xFFC6C6C6},
    {"rgb565", GUI_HEADLESS_PANEL_RGB565, {0xBC, 0x15}, 0xFF10B6E7, 0xFFC6C7C6},
    {"rgb565_swapped", GUI_HEADLESS_PANEL_RGB565_SWAPPED, {0x15, 0xBC}, 0xFF10B6E7, 0xFFC6C7C6},
    {"rgb888", GUI_HEADLESS_PANEL_RGB888, {0x12, 0xB4, 0xE7}, 0xFF12B4E7, 0xFFC6C6C6},
    {"rgb666", GUI_HEADLESS_PANEL_RGB666, {0x10, 0xB4, 0xE4}, 0xFF10B6E7, 0xFFC7C7C7},
};

class panel_formats : public band_display, public ::testing::WithParamInterface<format_case> {
protected:
    void SetUp() override {}
};

TEST_P(panel_formats, the_panel_memory_holds_the_formats_bytes_and_shows_them_widened) {
    const format_case& c = GetParam();
    gui_headless.panel_format = c.format;
    start({24, 1, 0});
    gui_widget_obj* corner = probe(1, CORNER, PROBE_COLOR);
    const auto shows_the_probe = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(settle_display());
        const size_t bytes = c.probe_bytes.size();
        const uint8_t* memory = gui_headless_panel_memory();
        ASSERT_NE(memory, nullptr);
        for (auto [x, y] : {std::pair<gui_dim, gui_dim>{700, 400}, {799, 479}, {750, 440}}) {
            const uint8_t* p = memory + (static_cast<size_t>(y) * 800 + x) * bytes;
            EXPECT_EQ(std::vector<uint8_t>(p, p + bytes), c.probe_bytes) << x << "," << y;
            EXPECT_EQ(pixel(x, y), c.probe_shown) << x << "," << y;
        }
        EXPECT_EQ(pixel(699, 479), c.desktop_shown);
        EXPECT_EQ(pixel(0, 0), c.desktop_shown);
    };
    shows_the_probe("written at the hand-over");

    // Deferred: the panel is written at the confirmation.
    gui_headless.defer_confirm = 1;
    probe_scripts[1].color = 0xFF000000;
    gui_widget_invalidate(corner);
    ASSERT_TRUE(settle_display());
    EXPECT_EQ(pixel(750, 440), 0xFF000000u);
    probe_scripts[1].color = PROBE_COLOR;
    gui_widget_invalidate(corner);
    shows_the_probe("written at the confirmation");
    EXPECT_EQ(gui_headless_count.flush_mismatches, 0u);
}

INSTANTIATE_TEST_SUITE_P(formats, panel_formats, ::testing::ValuesIn(format_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(band_display, full_frame_mode_shows_its_layer_whatever_the_panel_format) {
    gui_headless.panel_format = GUI_HEADLESS_PANEL_RGB565;
    ASSERT_EQ(gui_init(), 0);
    ASSERT_EQ(gui_core.lcd.mode, GUI_LCD_MODE_LAYERS);
    probe(1, CORNER, PROBE_COLOR);
    ASSERT_TRUE(settle_display());
    EXPECT_EQ(gui_headless_panel_memory(), nullptr);
    EXPECT_EQ(pixel(750, 440), PROBE_COLOR);
    EXPECT_EQ(pixel(0, 0), DESKTOP);
}

// ---- Displays the library refuses, and the extremes it takes ------------------------------------

struct display_case {
    const char* name;
    std::function<void()> configure;
    const char* message;  // printed by the refusal ("Display refused: ..." from the library); null: accepted
};

void PrintTo(const display_case& c, std::ostream* os) { *os << c.name; }

const display_case display_cases[] = {
    {"wider_than_2048", [] { gui_headless.width = 2049; }, "Display refused: 2049 x 480 pixels is outside 1 x 1 .. 2048 x 2048"},
    {"taller_than_2048", [] { gui_headless.height = 2049; gui_headless.band_rows = 10; }, "Display refused: 800 x 2049 pixels"},
    {"three_band_buffers", [] { gui_headless.band_rows = 10; gui_headless.band_layers = 3; },
     "Display refused: band mode takes 1 or 2 band buffers, the driver described 3"},
    {"a_band_buffer_without_rows",
     [] {
         gui_headless.band_rows = 10;
         gui_headless.band_layers = 2;
         gui_headless.on_init = [](gui_lcd* lcd) { lcd->layers[1].height = 0; };
     },
     "Display refused: band buffer 1 has no rows"},
    {"a_band_buffer_without_memory",
     [] {
         gui_headless.band_rows = 10;
         gui_headless.on_init = [](gui_lcd* lcd) { lcd->layers[0].data = nullptr; };
     },
     "Display refused: band buffer 0 has no memory"},
    {"a_band_wider_than_its_buffer",
     [] {
         gui_headless.band_rows = 10;
         gui_headless.on_init = [](gui_lcd* lcd) { lcd->layers[0].width = 799; };
     },
     "Display refused: band buffer 0 holds 799 pixels a row, narrower than the display's 800"},
    {"a_panel_format_the_port_does_not_have", [] { gui_headless.band_rows = 10; gui_headless.panel_format = 99; },
     "Headless display: panel format 99 is not supported"},
    {"a_panel_format_the_port_does_not_have_in_full_frames", [] { gui_headless.panel_format = 5; },
     "Headless display: panel format 5 is not supported"},
    {"one_pixel_full_frame", [] { gui_headless.width = gui_headless.height = 1; }, nullptr},
    {"one_pixel_one_band_row", [] { gui_headless.width = gui_headless.height = 1; gui_headless.band_rows = 1; }, nullptr},
    {"largest_in_bands", [] { gui_headless.width = gui_headless.height = 2048; gui_headless.band_rows = 16; }, nullptr},
    {"largest_full_frame", [] { gui_headless.width = gui_headless.height = 2048; }, nullptr},
};

class display_description : public ::testing::TestWithParam<display_case> {};

TEST_P(display_description, is_refused_with_its_reason_or_shows_the_desktop) {
    const display_case& c = GetParam();
    c.configure();
    testing::internal::CaptureStdout();
    const int started = gui_init();
    const std::string printed = testing::internal::GetCapturedStdout();
    if (c.message != nullptr) {
        EXPECT_EQ(started, 1);
        EXPECT_EQ(gui_core.initialized, 0) << "uninitialised, as for a display without layers";
        EXPECT_EQ(gui_desktop_get(), nullptr);
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        return;
    }
    ASSERT_EQ(started, 0) << printed;
    EXPECT_EQ(printed, "");
    ASSERT_TRUE(settle_display());
    const gui_dim w = gui_core.lcd.width, h = gui_core.lcd.height;
    for (auto [x, y] : {std::pair<gui_dim, gui_dim>{0, 0}, {w - 1, h - 1}, {w / 2, h / 3}})
        EXPECT_EQ(gui_headless_panel_pixel(x, y), DESKTOP) << x << "," << y;
    EXPECT_EQ(gui_headless_panel_pixel(w, 0), 0u) << "outside the display";
}

INSTANTIATE_TEST_SUITE_P(displays, display_description, ::testing::ValuesIn(display_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
