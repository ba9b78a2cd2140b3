// Glyphs through the driver's draw_char_alpha: conversion into cached alpha maps, clipping of the
// block handed over, the colour split at color1_width, and the software fallback.
#include "gui_core.h"
#include "text_fixture.h"

namespace {

// One recorded draw_char_alpha call, with the block's coverage bytes copied out.
struct alpha_call {
    // x and y count from the start of the layer's data. The two offline values are the pixels
    // skipped between the end of one block row and the start of the next, in the layer and in the
    // coverage map.
    int x, y, width, height, dst_offline, src_offline;
    gui_color color;
    std::vector<uint8_t> rows;  // width x height bytes, row by row
};

std::vector<alpha_call> calls;

// Records the call and paints nothing, so a set_pixel count of 0 in a case means the glyph was not
// painted in software as well.
void record_char_alpha(gui_lcd* lcd, gui_layer* layer, void* dst, const uint8_t* src, gui_dim width, gui_dim height,
                       gui_dim dst_offline, gui_dim src_offline, gui_color color) {
    // The position arrives only as a pointer into the layer, so it is worked back from the pixel
    // index: 16010 on a layer 800 wide is row 20, column 10.
    const ptrdiff_t at = (static_cast<uint8_t*>(dst) - static_cast<uint8_t*>(layer->data)) / lcd->pixel_size;
    alpha_call c{static_cast<int>(at % layer->width), static_cast<int>(at / layer->width), width, height,
                 dst_offline, src_offline, color, {}};
    // src has to step over src_offline too: a clipped or split block is a window into a wider map,
    // and rows keeps only the window's own bytes.
    for (int r = 0; r < height; r++, src += width + src_offline)
        for (int i = 0; i < width; i++) c.rows.push_back(src[i]);
    calls.push_back(c);
}

// Walks the whole list; text_test::SetUp empties it, so the count starts at 0 in each case.
uint32_t cache_entries() {
    uint32_t n = 0;
    for (auto* e : gui_list_items<gui_text_glyph_cache_entry>(&gui_core.glyph_cache)) n += e != nullptr;
    return n;
}

class text_alpha_test : public text_test {
protected:
    void SetUp() override {
        text_test::SetUp();
        calls.clear();
        // This has to follow the base SetUp, which resets the headless settings, and needs a
        // second install_driver, because the display takes up the settings only when it is
        // installed.
        gui_headless.override.draw_char_alpha = record_char_alpha;
        install_driver();
    }
};

// ---- Conversion and cache ---------------------------------------------------------------------------

TEST_F(text_alpha_test, a_two_bit_glyph_becomes_coverage_bytes_of_a_third_each) {
    auto p = box(10, 20, 100, 20);
    draw(fonts().aa, "a", p);
    ASSERT_EQ(calls.size(), 1u);
    const alpha_call& c = calls[0];
    EXPECT_EQ(c.x, 10);
    EXPECT_EQ(c.y, 20);
    EXPECT_EQ(c.width, 4);
    EXPECT_EQ(c.height, 2);
    EXPECT_EQ(c.dst_offline, 800 - 4);
    EXPECT_EQ(c.src_offline, 0);
    EXPECT_EQ(c.color, black);
    // The top row 0x1B holds the 2-bit values 0, 1, 2, 3, and each step is worth 0x55: 2 becomes
    // 0xAA and 3 becomes 0xFF. The second row is all 3.
    EXPECT_EQ(c.rows, (std::vector<uint8_t>{0x00, 0x55, 0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(gui_headless_count.set_pixel, 0u);
}

TEST_F(text_alpha_test, a_one_bit_glyph_becomes_full_or_no_coverage_without_its_padding) {
    auto p = box(0, 0, 100, 20);
    draw(fonts().mono, "|a", p);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rows, std::vector<uint8_t>(20, 0xFF));  // 10 x 2, padding bits dropped
    const std::vector<uint8_t> a_top(calls[1].rows.begin(), calls[1].rows.begin() + 8);
    // 0x61 is 0110 0001 in binary, so columns 1, 2 and 7 are covered; the block is 8 wide, which
    // makes the first 8 bytes its top row.
    EXPECT_EQ(a_top, (std::vector<uint8_t>{0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF}));  // 'a' = 0x61
}

TEST_F(text_alpha_test, each_font_and_glyph_pair_is_converted_once_and_kept) {
    auto p = box(0, 0, 200, 20);
    draw(fonts().aa, "abab", p);
    EXPECT_EQ(cache_entries(), 2u);
    const uint32_t free_after_first = gui_mem_get_free();
    draw(fonts().aa, "ba", p);
    EXPECT_EQ(cache_entries(), 2u);
    // Unchanged free memory shows that the second text kept no new block, which the entry count
    // alone would not prove.
    EXPECT_EQ(gui_mem_get_free(), free_after_first);
    draw(fonts().mono, "a", p);  // same code point, other font: a new entry
    EXPECT_EQ(cache_entries(), 3u);
    // Cached glyphs are still handed over on every draw: 4 calls for "abab", 2 for "ba" and 1 for
    // the mono "a".
    EXPECT_EQ(calls.size(), 7u);
}

TEST_F(text_alpha_test, glyphs_without_pixels_are_cached_empty_and_not_handed_over) {
    auto p = box(0, 0, 200, 20);
    draw(fonts().mono, " ~", p);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(gui_headless_count.set_pixel, 0u);
}

// ---- Clipping and colour ------------------------------------------------------------------------------

TEST_F(text_alpha_test, the_block_is_clipped_to_the_clip_and_the_box_bottom) {
    disp = gui_display{12, 21, 800, 480};
    auto p = box(10, 20, 100, 20);
    draw(fonts().aa, "a", p);  // 4 x 2 at (10, 20): only column 12..13 of row 21 is visible
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].x, 12);
    EXPECT_EQ(calls[0].y, 21);
    EXPECT_EQ(calls[0].width, 2);
    EXPECT_EQ(calls[0].height, 1);
    EXPECT_EQ(calls[0].dst_offline, 798);
    EXPECT_EQ(calls[0].src_offline, 2);
    // The map must be entered at row 1, column 2, where the values are all 3. Starting at its
    // first byte instead would give 0x00, 0x55.
    EXPECT_EQ(calls[0].rows, (std::vector<uint8_t>{0xFF, 0xFF}));

    calls.clear();
    disp = gui_display{0, 0, 800, 480};
    // With the clip wide open again, only the box can cut the glyph: it ends at row 21, so the
    // second glyph row is dropped.
    p = box(10, 20, 100, 1);
    draw(fonts().aa, "a", p);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].height, 1);
}

TEST_F(text_alpha_test, a_colour_boundary_inside_the_glyph_splits_it_into_two_calls) {
    const struct {
        int color1_width;
        std::vector<std::pair<int, gui_color>> parts;  // (width, colour) of each call
    } cases[] = {
        {2, {{2, black}, {2, red}}},
        {0, {{4, red}}},    // boundary on the first column: all color2
        {4, {{4, black}}},  // boundary right after the glyph: all color1
        {1, {{1, black}, {3, red}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color1_width);
        calls.clear();
        auto p = box(10, 20, 100, 20);
        // The boundary is counted from the box's x: a width of 1 puts it at column 11, giving one
        // black column and three red ones.
        p.color1_width = static_cast<gui_dim>(c.color1_width);
        draw(fonts().aa, "a", p);
        ASSERT_EQ(calls.size(), c.parts.size());
        int x = 10;
        for (size_t i = 0; i < calls.size(); i++) {
            EXPECT_EQ(calls[i].x, x);
            EXPECT_EQ(calls[i].width, c.parts[i].first);
            EXPECT_EQ(calls[i].color, c.parts[i].second);
            // Both parts read the same map, 4 wide, so each skips the columns that belong to the
            // other: parts of 1 and 3 skip 3 and 1.
            EXPECT_EQ(calls[i].src_offline, 4 - c.parts[i].first);
            x += c.parts[i].first;
        }
    }
}

// ---- Fallback and agreement with software --------------------------------------------------------------

TEST_F(text_alpha_test, without_memory_for_the_map_the_glyph_is_painted_in_software) {
    // Take every block the heap can still serve.
    std::vector<void*> taken;
    // Each size is requested until it fails before it is halved, so at the end not even 4 bytes
    // can be had and the map's allocation must fail.
    for (uint32_t size = 1u << 22; size >= 4; size /= 2)
        for (void* b; (b = gui_mem_alloc(size)) != nullptr;) taken.push_back(b);
    auto p = box(0, 0, 100, 20);
    draw(fonts().mono, "ab", p);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(cache_entries(), 0u);
    EXPECT_EQ(read_line(0, 0), "ab");
    // The checks above are EXPECT and not ASSERT, so a failed one still gets here and later cases
    // in the same process find a usable heap.
    for (void* b : taken) gui_mem_free(b);
}

TEST_F(text_alpha_test, the_headless_alpha_operation_paints_what_software_paints) {
    const char* text = "Anti-aliased: The quick brown fox";
    std::vector<uint32_t> frames[2];
    for (int with_alpha = 0; with_alpha < 2; with_alpha++) {
        // Drops the recording function set by SetUp, which paints nothing, so that the second pass
        // runs the headless driver's own alpha operation.
        gui_headless_reset_settings();
        gui_headless.optional = with_alpha ? GUI_HEADLESS_OPT_CHAR_ALPHA : 0;
        install_driver();
        clear(0xFF204060);
        auto p = box(20, 30, 500, 60, GUI_TEXT_FLAG_MULTILINE);
        p.color1 = 0xFFFFCC00;
        draw(gui_font_arial_bold_18, text, p);
        frames[with_alpha] = frame();
        EXPECT_EQ(gui_headless_count.draw_char_alpha > 0, with_alpha == 1);
    }
    EXPECT_TRUE(frames[0] == frames[1]);
}

}  // namespace
