// Panel formats: every converter (the public functions, the dispatch, the portable kernels a
// microcontroller runs) against a plain per-channel reference over all 2^24 colours, runs of every
// short length at every start, blocks with strides, in place, and the widening back.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "gui.h"
#include "gui_panel_format_kernels.h"

namespace {

// Checks panel conversion by comparing bytes: deterministic pixels go through a converter and
// through reference_run, and the two results must match. One parameterized suite repeats its
// checks for each row of the converters table, while the plain tests cover vector steps, blocks,
// refusals, sizes and widening. Tests that expect refusals count them with the hook
// panel_format_checks installs. The order of this array matters, since the size test pairs it by
// index with its own list.
constexpr gui_panel_format panel_formats[] = {GUI_PANEL_ARGB8888, GUI_PANEL_RGB565, GUI_PANEL_RGB565_SWAPPED,
                                              GUI_PANEL_RGB888, GUI_PANEL_RGB666};

const char* format_name(gui_panel_format format) {
    switch (format) {
        case GUI_PANEL_ARGB8888: return "argb8888";
        case GUI_PANEL_RGB565: return "rgb565";
        case GUI_PANEL_RGB565_SWAPPED: return "rgb565_swapped";
        case GUI_PANEL_RGB888: return "rgb888";
        case GUI_PANEL_RGB666: return "rgb666";
    }
    return "?";
}

// The reference: one pixel, channel by channel, from the table of formats in gui_panel_format.h.
void reference_pixel(gui_panel_format format, gui_color c, uint8_t* out) {
    const uint8_t a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    // The low bits of each channel are cut off, not rounded: 0xFF848284 gives 16, 32 and 16,
    // packed as 0x8410. That is stored as 10 84, or as 84 10 when swapped.
    const uint16_t v = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    switch (format) {
        // Blue first and alpha last is how a little-endian machine stores a 0xAARRGGBB word, so
        // there the bytes equal the source pixel.
        case GUI_PANEL_ARGB8888: out[0] = b, out[1] = g, out[2] = r, out[3] = a; break;
        case GUI_PANEL_RGB565: out[0] = v & 0xFF, out[1] = v >> 8; break;
        case GUI_PANEL_RGB565_SWAPPED: out[0] = v >> 8, out[1] = v & 0xFF; break;
        case GUI_PANEL_RGB888: out[0] = r, out[1] = g, out[2] = b; break;
        case GUI_PANEL_RGB666: out[0] = r & 0xFC, out[1] = g & 0xFC, out[2] = b & 0xFC; break;
    }
}

// Puts pixel i at i times the pixel size, without padding. A count of zero gives an empty vector
// whose data() may be null, so a caller that can pass zero has to keep it away from memcmp.
std::vector<uint8_t> reference_run(gui_panel_format format, const gui_color* src, size_t count) {
    const uint32_t bytes = gui_panel_bytes_per_pixel(format);
    std::vector<uint8_t> out(count * bytes);
    for (size_t i = 0; i < count; i++) reference_pixel(format, src[i], out.data() + i * bytes);
    return out;
}

// A converter under test: one of the ways a run of pixels reaches a format.
using run_fn = void (*)(uint8_t* dst, const gui_color* src, uint32_t count);
// One row of the test table. The name also becomes part of a GoogleTest test name, so it must be
// unique and hold nothing but letters, digits and underscores.
struct converter {
    const char* name;
    gui_panel_format format;
    run_fn run;
};

// Fixes the format at compile time, because run_fn has no parameter for it. Each call must also
// return 1, empty runs included.
template <gui_panel_format format>
void through_dispatch(uint8_t* dst, const gui_color* src, uint32_t count) {
    EXPECT_EQ(gui_panel_convert(format, dst, src, count), 1);
}

// Captureless lambdas turn into plain function pointers, which fits the public functions to
// run_fn. The portable kernels have rows of their own because the public functions may use vector
// kernels on this CPU.
const converter converters[] = {
    {"to_rgb565", GUI_PANEL_RGB565, [](uint8_t* d, const gui_color* s, uint32_t n) { gui_panel_to_rgb565(d, s, n); }},
    {"to_rgb565_swapped", GUI_PANEL_RGB565_SWAPPED,
     [](uint8_t* d, const gui_color* s, uint32_t n) { gui_panel_to_rgb565_swapped(d, s, n); }},
    {"to_rgb888", GUI_PANEL_RGB888, [](uint8_t* d, const gui_color* s, uint32_t n) { gui_panel_to_rgb888(d, s, n); }},
    {"to_rgb666", GUI_PANEL_RGB666, [](uint8_t* d, const gui_color* s, uint32_t n) { gui_panel_to_rgb666(d, s, n); }},
    {"convert_argb8888", GUI_PANEL_ARGB8888, through_dispatch<GUI_PANEL_ARGB8888>},
    {"convert_rgb565", GUI_PANEL_RGB565, through_dispatch<GUI_PANEL_RGB565>},
    {"convert_rgb565_swapped", GUI_PANEL_RGB565_SWAPPED, through_dispatch<GUI_PANEL_RGB565_SWAPPED>},
    {"convert_rgb888", GUI_PANEL_RGB888, through_dispatch<GUI_PANEL_RGB888>},
    {"convert_rgb666", GUI_PANEL_RGB666, through_dispatch<GUI_PANEL_RGB666>},
    {"portable_rgb565", GUI_PANEL_RGB565, gui_panel_portable_rgb565},
    {"portable_rgb565_swapped", GUI_PANEL_RGB565_SWAPPED, gui_panel_portable_rgb565_swapped},
    {"portable_rgb888", GUI_PANEL_RGB888, gui_panel_portable_rgb888},
    {"portable_rgb666", GUI_PANEL_RGB666, gui_panel_portable_rgb666},
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// converter. Without it a parameter would be printed as raw bytes.
void PrintTo(const converter& c, std::ostream* os) { *os << c.name; }

class panel_converter : public testing::TestWithParam<converter> {};

// Deterministic pixels with every bit pattern likely (alpha included).
std::vector<gui_color> noise(size_t count, uint32_t seed) {
    std::vector<gui_color> out(count);
    for (auto& p : out) {
        // A linear congruential step that wraps modulo 2^32, so a seed gives the same pixels on
        // each run. The lowest bit of such a sequence merely alternates, which is why the next
        // step folds higher bits into the low ones.
        seed = seed * 1664525u + 1013904223u;
        p = seed ^ (seed >> 13);
    }
    return out;
}

// Parameter checks fail the test unless it expects them: it counts them here.
int param_checks;
void count_param_check(const gui_debug_check*) { param_checks++; }

class panel_format_checks : public testing::Test {
protected:
    // The count is a global that outlives a test, so it starts again from zero before the hook
    // goes in.
    void SetUp() override {
        param_checks = 0;
        gui_debug_set_assert_hook(count_param_check);
    }
    // Takes the counter out again, so that a parameter check in a later test is not quietly
    // counted here.
    void TearDown() override { gui_debug_set_assert_hook(nullptr); }
};

}  // namespace

// ---- Exactness -------------------------------------------------------------------------------------

TEST_P(panel_converter, gives_the_reference_bytes_for_every_colour_under_any_alpha) {
    const converter& c = GetParam();
    const uint32_t bytes = gui_panel_bytes_per_pixel(c.format);
    // 256 chunks of 65536 pixels cover the 2^24 colours without holding them all in memory at
    // once.
    constexpr uint32_t chunk = 1u << 16;
    std::vector<gui_color> src(chunk);
    std::vector<uint8_t> got(chunk * bytes);
    // Opaque, transparent, a mixed pattern, and one alpha per pixel cycling through all four.
    const uint32_t alphas[] = {0xFF, 0x00, 0xA5, 0x5A};
    // Passes 0 to 3 use one alpha throughout. Pass 4 changes it from pixel to pixel, which shows
    // up a kernel that lets alpha leak into a neighbour.
    for (int pass = 0; pass < 5; pass++) {
        for (uint32_t base = 0; base < (1u << 24); base += chunk) {
            for (uint32_t i = 0; i < chunk; i++) {
                const uint32_t alpha = pass < 4 ? alphas[pass] : alphas[i % 4];
                // The sum stays below 2^24, at most 0xFF0000 + 0xFFFF = 0xFFFFFF, so it cannot run
                // into the alpha bits.
                src[i] = alpha << 24 | (base + i);
            }
            c.run(got.data(), src.data(), chunk);
            const std::vector<uint8_t> want = reference_run(c.format, src.data(), chunk);
            // One comparison settles a good chunk. The pixel loop runs after a mismatch, to name
            // the first wrong colour, and its ASSERT then ends the test.
            if (memcmp(got.data(), want.data(), want.size()) != 0) {
                for (uint32_t i = 0; i < chunk; i++) {
                    ASSERT_EQ(0, memcmp(got.data() + i * bytes, want.data() + i * bytes, bytes))
                        << c.name << ": pixel 0x" << std::hex << src[i] << " at index " << std::dec << i;
                }
            }
        }
    }
}

TEST_P(panel_converter, writes_exactly_its_pixels_for_every_short_run_at_every_start) {
    const converter& c = GetParam();
    const uint32_t bytes = gui_panel_bytes_per_pixel(c.format);
    // The furthest read is start 7 plus 40 pixels, which stays within these 64.
    const std::vector<gui_color> pixels = noise(64, 7);
    constexpr uint8_t canary = 0xC3;
    for (uint32_t start = 0; start < 8; start++) {           // source pixel: any 4-byte alignment mod 32
        for (uint32_t dst_offset = 0; dst_offset < 4; dst_offset++) {  // destination: any byte
            for (uint32_t count = 0; count <= 40; count++) {
                // The run begins at byte 4 to 7, so at least 4 canary bytes precede it. The
                // longest, 160 bytes from byte 7, ends before byte 167 and leaves 9 of the 176
                // bytes behind it.
                std::vector<uint8_t> out(8 + 40 * 4 + 8, canary);
                c.run(out.data() + 4 + dst_offset, pixels.data() + start, count);
                const std::vector<uint8_t> want = reference_run(c.format, pixels.data() + start, count);
                const uint8_t* got = out.data() + 4 + dst_offset;
                // With count 0 the reference is empty and its pointer may be null, which memcmp
                // must not be given even for zero bytes.
                ASSERT_TRUE(want.empty() || memcmp(got, want.data(), want.size()) == 0)
                    << c.name << " start " << start << " dst offset " << dst_offset << " count " << count;
                for (size_t i = 0; i < out.size(); i++) {
                    // For example, offset 2 and 3 pixels of RGB888 make bytes 6 to 14 the inside;
                    // the others must still hold the canary.
                    const bool inside = i >= 4 + dst_offset && i < 4 + dst_offset + size_t{count} * bytes;
                    if (!inside) {
                        ASSERT_EQ(out[i], canary) << c.name << " wrote byte " << i << " outside its run: start "
                                                  << start << " dst offset " << dst_offset << " count " << count;
                    }
                }
            }
        }
    }
}

TEST_P(panel_converter, converts_a_buffer_in_place) {
    const converter& c = GetParam();
    for (uint32_t count : {1u, 2u, 3u, 7u, 16u, 17u, 33u, 1000u, 1003u}) {
        std::vector<gui_color> buffer = noise(count, count);
        // Has to be computed before the run, which overwrites the source pixels.
        const std::vector<uint8_t> want = reference_run(c.format, buffer.data(), count);
        // In place works front to back because a panel pixel is at most as wide as a source pixel:
        // RGB888 pixel 5 goes to bytes 15 to 17, while its source lies at 20 to 23. A kernel that
        // writes ahead of what it has read would break this.
        c.run(reinterpret_cast<uint8_t*>(buffer.data()), buffer.data(), count);
        ASSERT_EQ(0, memcmp(buffer.data(), want.data(), want.size())) << c.name << " count " << count;
    }
}

// Covers each table row. The dispatch rows also check that an empty run reports success.
TEST_P(panel_converter, takes_an_empty_run_with_null_pointers) {
    GetParam().run(nullptr, nullptr, 0);
}

INSTANTIATE_TEST_SUITE_P(all, panel_converter, testing::ValuesIn(converters),
                         [](const testing::TestParamInfo<converter>& info) { return std::string(info.param.name); });

// The host's vector kernels are reached through the public functions above only where the CPU has
// them; here they must take their share of a run (a multiple of their step), not leave it all.
TEST(panel_vector_kernels, convert_the_leading_whole_steps_of_a_run) {
    if (!gui_panel_vector_available()) GTEST_SKIP() << "this CPU has no vector kernels";
    const std::vector<gui_color> src = noise(100, 3);
    std::vector<uint8_t> out(400);
    // A kernel returns how many leading pixels it converted, and the remainder is left to its
    // caller.
    struct step_case {
        uint32_t (*kernel)(uint8_t*, const gui_color*, uint32_t);
        uint32_t count, done;
    };
    // The results are the counts rounded down to whole steps: 47 pixels give 32 and leave 15, and
    // a run shorter than one step gives 0. Only the returned number is checked here, not the
    // bytes.
    const step_case cases[] = {
        {gui_panel_vector_rgb565, 15, 0},          {gui_panel_vector_rgb565, 16, 16},
        {gui_panel_vector_rgb565_swapped, 47, 32}, {gui_panel_vector_rgb888, 7, 0},
        {gui_panel_vector_rgb888, 17, 16},         {gui_panel_vector_rgb666, 100, 96},
    };
    for (const step_case& k : cases) EXPECT_EQ(k.kernel(out.data(), src.data(), k.count), k.done) << k.count;
}

// ---- Blocks ----------------------------------------------------------------------------------------

TEST(panel_block, converts_a_rectangle_of_a_layer_into_a_packed_buffer_or_a_wider_picture) {
    constexpr uint32_t layer_w = 37, layer_h = 11, x = 3, y = 2, w = 29, h = 7;
    const std::vector<gui_color> layer = noise(layer_w * layer_h, 11);
    // The rectangle starts at pixel 2 * 37 + 3 = 77. It ends at column 32 and row 9, inside the
    // layer, so reading with a wrong stride picks up other pixels.
    const gui_color* block = layer.data() + y * layer_w + x;
    for (gui_panel_format format : panel_formats) {
        const uint32_t bytes = gui_panel_bytes_per_pixel(format);
        // Strides count pixels, not bytes: 29 packs the rows, 33 leaves a gap of 4 pixels after
        // each.
        for (uint32_t dst_stride : {w, w + 4}) {
            std::vector<uint8_t> out(dst_stride * h * bytes, 0xC3);
            ASSERT_EQ(gui_panel_convert_block(format, out.data(), dst_stride, block, layer_w, w, h), 1);
            for (uint32_t row = 0; row < h; row++) {
                const std::vector<uint8_t> want = reference_run(format, block + row * layer_w, w);
                const uint8_t* got = out.data() + row * dst_stride * bytes;
                ASSERT_EQ(0, memcmp(got, want.data(), want.size())) << format_name(format) << " row " << row;
                // With the packed stride this loop has nothing to visit. The last row is left out,
                // so what follows it is not checked.
                for (uint32_t i = w * bytes; i < dst_stride * bytes && row + 1 < h; i++) {
                    ASSERT_EQ(got[i], 0xC3) << format_name(format) << ": the gap after row " << row << " was written";
                }
            }
        }
    }
}

TEST(panel_block, converts_rows_without_gaps_and_a_rectangle_in_place) {
    for (gui_panel_format format : panel_formats) {
        const uint32_t bytes = gui_panel_bytes_per_pixel(format);
        // Whole rows: one run.
        const std::vector<gui_color> rows = noise(13 * 5, 5);
        std::vector<uint8_t> out(13 * 5 * bytes);
        ASSERT_EQ(gui_panel_convert_block(format, out.data(), 13, rows.data(), 13, 13, 5), 1);
        EXPECT_EQ(out, reference_run(format, rows.data(), rows.size())) << format_name(format);
        // A band buffer 40 wide whose left 37 columns are converted into its own first bytes, packed.
        std::vector<gui_color> band = noise(40 * 6, 9);
        // Collected from the band before the conversion below destroys it.
        std::vector<uint8_t> want;
        for (uint32_t row = 0; row < 6; row++) {
            const std::vector<uint8_t> r = reference_run(format, band.data() + row * 40, 37);
            want.insert(want.end(), r.begin(), r.end());
        }
        // The packed rows never overtake the unread source: even at 4 bytes per pixel row 5 is
        // written from byte 740, while its source starts at byte 800. Rows must therefore be
        // converted from the top down.
        ASSERT_EQ(gui_panel_convert_block(format, band.data(), 37, band.data(), 40, 37, 6), 1);
        EXPECT_EQ(0, memcmp(band.data(), want.data(), want.size())) << format_name(format);
    }
}

TEST_F(panel_format_checks, block_refuses_a_stride_below_its_width_and_takes_an_empty_block) {
    const std::vector<gui_color> src = noise(64, 1);
    std::vector<uint8_t> out(64 * 4, 0xC3);
    // Each of these two calls has exactly one stride too small, first the destination's and then
    // the source's, so a count of 2 shows that both are checked.
    EXPECT_EQ(gui_panel_convert_block(GUI_PANEL_RGB565, out.data(), 7, src.data(), 8, 8, 2), 0);
    EXPECT_EQ(gui_panel_convert_block(GUI_PANEL_RGB565, out.data(), 8, src.data(), 7, 8, 2), 0);
    EXPECT_EQ(param_checks, 2);
    // An empty block succeeds with null pointers, whether the height or the width is zero; with
    // width 0, strides of 0 are valid too.
    EXPECT_EQ(gui_panel_convert_block(GUI_PANEL_RGB565, nullptr, 8, nullptr, 8, 8, 0), 1);
    EXPECT_EQ(gui_panel_convert_block(GUI_PANEL_RGB888, nullptr, 0, nullptr, 0, 0, 9), 1);
    EXPECT_EQ(param_checks, 2);
    EXPECT_EQ(out, std::vector<uint8_t>(64 * 4, 0xC3));
}

// ---- Formats and refusals --------------------------------------------------------------------------

TEST_F(panel_format_checks, a_value_that_is_no_format_or_a_missing_pointer_is_refused_and_writes_nothing) {
    const auto bad = static_cast<gui_panel_format>(5);
    EXPECT_EQ(gui_panel_bytes_per_pixel(bad), 0u);
    const std::vector<gui_color> src = noise(8, 2);
    std::vector<uint8_t> out(64, 0xC3);
    // Refused calls print a message, which is captured here so that its text can be checked.
    testing::internal::CaptureStdout();
    EXPECT_EQ(gui_panel_convert(bad, out.data(), src.data(), 8), 0);
    EXPECT_EQ(gui_panel_convert_block(bad, out.data(), 8, src.data(), 8, 8, 1), 0);
    EXPECT_EQ(gui_panel_convert(GUI_PANEL_RGB565, out.data(), nullptr, 8), 0);
    EXPECT_EQ(gui_panel_convert(GUI_PANEL_RGB888, nullptr, src.data(), 8), 0);
    gui_panel_to_rgb565_swapped(out.data(), nullptr, 8);
    gui_panel_to_rgb666(nullptr, src.data(), 1);
    EXPECT_EQ(gui_panel_widen(bad, out.data()), 0u);
    EXPECT_EQ(gui_panel_widen(GUI_PANEL_RGB565, nullptr), 0u);
    // A valid destination, so that the bad format is the one reason for widen_run to refuse.
    gui_color widened[8] = {};
    EXPECT_EQ(gui_panel_widen_run(bad, widened, out.data(), 8), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // One check for each of the nine refused calls above; asking for the pixel size of the bad
    // format adds none.
    EXPECT_EQ(param_checks, 9);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test of
    // the first message. The line number after it is left open.
    EXPECT_EQ(printed.rfind("Assert param failed in file src/gui/gui_panel_format and line ", 0), 0u) << printed;
    EXPECT_EQ(out, std::vector<uint8_t>(64, 0xC3));
    EXPECT_EQ(param_checks, 9);
    // Empty runs need no pointers and are no error.
    EXPECT_EQ(gui_panel_convert(GUI_PANEL_RGB666, nullptr, nullptr, 0), 1);
    EXPECT_EQ(gui_panel_widen_run(GUI_PANEL_RGB888, nullptr, nullptr, 0), 1);
    EXPECT_EQ(param_checks, 9);
}

TEST(panel_format, bytes_per_pixel_size_a_line_of_the_panel) {
    constexpr uint32_t line_bytes = 320 * gui_panel_bytes_per_pixel(GUI_PANEL_RGB565_SWAPPED);  // usable in constants
    static_assert(line_bytes == 640);
    // In the order of panel_formats.
    const uint32_t expected[] = {4, 2, 2, 3, 3};
    for (size_t i = 0; i < std::size(panel_formats); i++) {
        EXPECT_EQ(gui_panel_bytes_per_pixel(panel_formats[i]), expected[i]) << format_name(panel_formats[i]);
    }
}

// ---- Widening back ---------------------------------------------------------------------------------

TEST(panel_widen, gives_full_scale_channels_and_opaque_alpha) {
    struct widen_case {
        gui_panel_format format;
        // Bytes in memory order, with room for the widest format; entries a row leaves out are
        // zero.
        uint8_t bytes[4];
        gui_color widened;
    };
    const widen_case cases[] = {
        {GUI_PANEL_RGB565, {0x00, 0xF8}, 0xFFFF0000},          // red
        {GUI_PANEL_RGB565, {0xE0, 0x07}, 0xFF00FF00},          // green
        {GUI_PANEL_RGB565, {0x1F, 0x00}, 0xFF0000FF},          // blue
        {GUI_PANEL_RGB565, {0x10, 0x84}, 0xFF848284},          // half scale: 10000 -> 10000100, 100000 -> 10000010
        {GUI_PANEL_RGB565, {0x00, 0x00}, 0xFF000000},
        {GUI_PANEL_RGB565_SWAPPED, {0xF8, 0x00}, 0xFFFF0000},
        {GUI_PANEL_RGB565_SWAPPED, {0x07, 0xE0}, 0xFF00FF00},
        {GUI_PANEL_RGB565_SWAPPED, {0x84, 0x10}, 0xFF848284},
        {GUI_PANEL_RGB888, {0x12, 0x34, 0x56}, 0xFF123456},
        {GUI_PANEL_RGB666, {0xFC, 0x80, 0x04}, 0xFFFF8204},    // 6 bits repeated: 100000 -> 10000010
        {GUI_PANEL_RGB666, {0xFF, 0x83, 0x07}, 0xFFFF8204},    // the two low bits are not read
        {GUI_PANEL_ARGB8888, {0x56, 0x34, 0x12, 0x7F}, 0x7F123456},
    };
    for (const widen_case& c : cases) {
        EXPECT_EQ(gui_panel_widen(c.format, c.bytes), c.widened)
            << format_name(c.format) << std::hex << " 0x" << c.widened;
    }
}

// Every value a 16- or 18-bit panel can hold, and every 24-bit one, comes back from its widening.
TEST(panel_widen, converting_a_widened_pixel_gives_the_panel_pixel_back) {
    struct round_trip {
        gui_panel_format format;
        uint32_t values;  // distinct panel pixels
    };
    // ARGB8888 is left out because it carries its own alpha, while the loop below demands 0xFF for
    // each pixel.
    for (const round_trip& t : {round_trip{GUI_PANEL_RGB565, 1u << 16}, round_trip{GUI_PANEL_RGB565_SWAPPED, 1u << 16},
                                round_trip{GUI_PANEL_RGB666, 1u << 18}, round_trip{GUI_PANEL_RGB888, 1u << 24}}) {
        const uint32_t bytes = gui_panel_bytes_per_pixel(t.format);
        std::vector<uint8_t> panel(size_t{t.values} * bytes);
        for (uint32_t v = 0; v < t.values; v++) {
            uint8_t* p = panel.data() + size_t{v} * bytes;
            // The 18 bits of v are cut into three groups of six: 0x1041 gives 1, 1, 1 and so the
            // bytes 04 04 04. The two low bits stay zero, as the conversion back clears them and
            // the comparison would otherwise fail.
            if (t.format == GUI_PANEL_RGB666) {  // three 6-bit channels in the top of their bytes
                p[0] = static_cast<uint8_t>((v >> 12) << 2), p[1] = static_cast<uint8_t>(((v >> 6) & 0x3F) << 2);
                p[2] = static_cast<uint8_t>((v & 0x3F) << 2);
            } else {
                // Which byte comes first does not matter here, since v runs through each
                // combination of the bytes.
                for (uint32_t b = 0; b < bytes; b++) p[b] = static_cast<uint8_t>(v >> (8 * b));
            }
        }
        std::vector<gui_color> widened(t.values);
        ASSERT_EQ(gui_panel_widen_run(t.format, widened.data(), panel.data(), t.values), 1);
        for (uint32_t v = 0; v < t.values; v++) {
            ASSERT_EQ(widened[v] >> 24, 0xFFu) << format_name(t.format);
            // The run and the single-pixel function must agree, so an error in one of them cannot
            // hide behind the round trip.
            ASSERT_EQ(widened[v], gui_panel_widen(t.format, panel.data() + size_t{v} * bytes)) << format_name(t.format);
        }
        std::vector<uint8_t> back(panel.size());
        ASSERT_EQ(gui_panel_convert(t.format, back.data(), widened.data(), t.values), 1);
        EXPECT_EQ(back, panel) << format_name(t.format);
    }
}
