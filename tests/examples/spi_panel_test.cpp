// The example SPI panel driver (examples/spi_panel) runs the library in band mode at 320 x 240
// against a fake board (fake_spi_bus.h) whose DMA completes only when the test lets it: the
// commands of every band (address window = the band's rectangle, a memory write of exactly its
// pixels), the picture the panel assembles against the headless port's full-frame picture
// converted to the panel's format, and no buffer touched while the DMA sends from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fake_spi_bus.h"
#include "gui.h"
#include "gui_core.h"
#include "gui_debug.h"
#include "gui_widget_internal.h"
#include "spi_panel.h"
#include "spi_panel_bus.h"
#include "spi_panel_scene.h"

namespace {

constexpr gui_dim W = 320, H = 240;
constexpr uint8_t MADCTL_LANDSCAPE = 0x28;  // row/column exchange, BGR order

struct panel_setup {
    const char* name;
    gui_panel_format format;
    uint32_t buffers;
    uint16_t rows;
    uint32_t dma_max;  // 0: one transfer a band
    bool blocking;     // the board sends within dma_start and reports completion before returning
};

// The board's memory: band buffers and the library heap.
alignas(8) uint8_t heap[128 * 1024];
const gui_mem_region heap_regions[] = {{heap, sizeof heap}};
std::vector<uint32_t> band_memory;
spi_panel_config config;
int param_checks;

void count_param_check(const gui_debug_check*) { param_checks++; }

// Starts the library on the driver; false when gui_init refused.
bool start(const panel_setup& s) {
    fake_board.reset(W, H, gui_panel_bytes_per_pixel(s.format), s.dma_max);
    fake_board.complete_at_once = s.blocking;
    const size_t band_pixels = static_cast<size_t>(W) * s.rows;
    band_memory.assign(band_pixels * s.buffers, 0);
    config = spi_panel_config{W, H, s.format, MADCTL_LANDSCAPE, s.rows, s.buffers, {}, heap_regions, 1, s.dma_max};
    for (uint32_t i = 0; i < s.buffers; i++) {
        config.bands[i] = band_memory.data() + band_pixels * i;
        fake_board.watch(config.bands[i], static_cast<uint32_t>(band_pixels * 4));
    }
    gui_debug_set_assert_hook(count_param_check);
    return spi_panel_set_config(&config) == 1 && gui_init() == 0;
}

// Passes until the panel shows everything. While a transfer is in flight one more pass runs
// before the DMA completes, so a buffer drawn or sent before its confirmation is caught.
bool settle() {
    for (int i = 0; i < 100000; i++) {
        const size_t transfers = fake_board.transfer_sizes.size();
        gui_process();
        if (fake_board.in_flight()) {
            gui_process();
            fake_board.finish();
            continue;
        }
        if (transfers == fake_board.transfer_sizes.size() &&
            !(gui_core.flags & (GUI_CORE_FLAG_REDRAW | GUI_CORE_FLAG_REMOVE)))
            return true;
    }
    return false;
}

// A pixel in the panel's format, from the plain definition: RGB565 high byte first, or RGB666
// as the top six bits of each channel in a byte of its own.
void panel_bytes(gui_panel_format format, gui_color c, uint8_t* out) {
    const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    if (format == GUI_PANEL_RGB666) {
        out[0] = static_cast<uint8_t>(r & 0xFC);
        out[1] = static_cast<uint8_t>(g & 0xFC);
        out[2] = static_cast<uint8_t>(b & 0xFC);
        return;
    }
    const uint32_t v = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    out[0] = static_cast<uint8_t>(v >> 8);
    out[1] = static_cast<uint8_t>(v & 0xFF);
}

struct step_picture {
    std::string name;
    std::vector<uint8_t> pixels;  // the panel's bytes, or the reference's 0xAARRGGBB words
};

// The session on the headless port in full-frame mode, run by spi_panel_reference.
std::vector<step_picture> reference_pictures(std::string* error) {
    const std::string path = ::testing::TempDir() + "spi_panel_reference_" + std::to_string(getpid()) + ".bin";
    const std::string command =
        std::string("'") + SPI_PANEL_REFERENCE + "' " + std::to_string(W) + " " + std::to_string(H) + " '" + path + "'";
    std::vector<step_picture> steps;
    if (std::system(command.c_str()) != 0) {
        *error = "the reference run failed: " + command;
        return steps;
    }
    FILE* f = fopen(path.c_str(), "rb");
    const size_t picture = static_cast<size_t>(W) * H * 4;
    char name[48];
    while (f != nullptr && fread(name, 1, sizeof name, f) == sizeof name) {
        step_picture s{std::string(name, strnlen(name, sizeof name)), std::vector<uint8_t>(picture)};
        if (fread(s.pixels.data(), 1, picture, f) != picture) {
            *error = "the reference's last picture is cut short";
            break;
        }
        steps.push_back(std::move(s));
    }
    if (f != nullptr) fclose(f);
    std::remove(path.c_str());
    if (steps.empty() && error->empty()) *error = "the reference wrote no picture";
    return steps;
}

std::vector<step_picture> recorded;

void record_panel(const char* step) { recorded.push_back(step_picture{step, fake_board.memory}); }

// Every memory write sets the window to the band being handed over and carries its pixels.
void expect_writes_are_bands(const panel_setup& s) {
    for (size_t i = 0; i < fake_board.writes.size(); i++) {
        const fake_spi_write& w = fake_board.writes[i];
        EXPECT_TRUE(w.x1 == w.band_x1 && w.y1 == w.band_y1 && w.x2 == w.band_x2 && w.y2 == w.band_y2)
            << "write " << i << ": window " << w.x1 << "," << w.y1 << ".." << w.x2 << "," << w.y2 << " for band "
            << w.band_x1 << "," << w.band_y1 << ".." << w.band_x2 << "," << w.band_y2;
        const uint32_t bytes = static_cast<uint32_t>((w.x2 - w.x1) * (w.y2 - w.y1)) * fake_board.bpp;
        EXPECT_EQ(w.bytes, bytes) << "write " << i;
        const uint32_t parts = s.dma_max == 0 ? 1 : (bytes + s.dma_max - 1) / s.dma_max;
        EXPECT_EQ(w.transfers, parts) << "write " << i;
    }
}

std::string faults() {
    std::string all;
    for (const std::string& f : fake_board.faults) all += "\n  " + f;
    return all;
}

// ---- The picture ---------------------------------------------------------------------------------------
const panel_setup setups[] = {
    {"rgb565_one_buffer_24_rows", GUI_PANEL_RGB565_SWAPPED, 1, 24, 0, false},
    {"rgb565_two_buffers_24_rows", GUI_PANEL_RGB565_SWAPPED, 2, 24, 0, false},
    {"rgb565_two_buffers_dma_parts_of_4096_bytes", GUI_PANEL_RGB565_SWAPPED, 2, 24, 4096, false},
    {"rgb565_one_row", GUI_PANEL_RGB565_SWAPPED, 1, 1, 0, false},
    {"rgb565_blocking_bus_parts_of_999_bytes", GUI_PANEL_RGB565_SWAPPED, 1, 24, 999, true},
    {"rgb666_two_buffers_24_rows", GUI_PANEL_RGB666, 2, 24, 0, false},
    {"rgb666_one_buffer_dma_parts_of_1000_bytes", GUI_PANEL_RGB666, 1, 24, 1000, false},
};

void PrintTo(const panel_setup& s, std::ostream* os) { *os << s.name; }

class spi_panel_pictures : public ::testing::TestWithParam<panel_setup> {};

TEST_P(spi_panel_pictures, panel_shows_the_full_frame_picture_in_its_format_after_every_step) {
    const panel_setup& s = GetParam();
    std::string error;
    const std::vector<step_picture> want = reference_pictures(&error);
    ASSERT_TRUE(error.empty()) << error;

    ASSERT_TRUE(start(s));
    const char* failure = spi_scene_run(spi_scene_hooks{settle, record_panel}, W, H);
    ASSERT_EQ(failure, nullptr) << failure;
    EXPECT_EQ(param_checks, 0);
    EXPECT_TRUE(fake_board.faults.empty()) << faults();
    expect_writes_are_bands(s);

    ASSERT_EQ(recorded.size(), want.size());
    const uint32_t bpp = fake_board.bpp;
    for (size_t step = 0; step < want.size(); step++) {
        ASSERT_EQ(recorded[step].name, want[step].name);
        const auto* words = reinterpret_cast<const gui_color*>(want[step].pixels.data());
        uint32_t differing = 0;
        int first = -1;
        for (int i = 0; i < W * H; i++) {
            uint8_t expected[4];
            panel_bytes(s.format, words[i], expected);
            if (memcmp(expected, recorded[step].pixels.data() + static_cast<size_t>(i) * bpp, bpp) != 0) {
                differing++;
                if (first < 0) first = i;
            }
        }
        EXPECT_EQ(differing, 0u) << "after \"" << want[step].name << "\": first at (" << first % W << ", "
                                 << first / W << ") of 0x" << std::hex << words[first < 0 ? 0 : first];
    }
}

INSTANTIATE_TEST_SUITE_P(setups, spi_panel_pictures, ::testing::ValuesIn(setups),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The commands ---------------------------------------------------------------------------------------
struct sequence_case {
    const char* name;
    panel_setup setup;
    std::vector<uint32_t> parts;  // DMA transfers of one full-width band
};

const sequence_case sequences[] = {
    {"one_buffer_24_rows", {"", GUI_PANEL_RGB565_SWAPPED, 1, 24, 0, false}, {15360}},
    {"two_buffers_48_rows_parts_of_4096", {"", GUI_PANEL_RGB565_SWAPPED, 2, 48, 4096, false},
     {4096, 4096, 4096, 4096, 4096, 4096, 4096, 2048}},
    {"rgb666_one_buffer_24_rows", {"", GUI_PANEL_RGB666, 1, 24, 0, false}, {23040}},
};

void PrintTo(const sequence_case& c, std::ostream* os) { *os << c.name; }

class spi_panel_sequence : public ::testing::TestWithParam<sequence_case> {};

// Start-up, then the first frame: the whole screen in bands of the buffer's rows, each an address
// window of full columns and the band's pages, a memory write, and its pixels in DMA parts.
TEST_P(spi_panel_sequence, start_up_then_each_band_of_the_first_frame) {
    const sequence_case& c = GetParam();
    const panel_setup& s = c.setup;
    ASSERT_TRUE(start(s));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(fake_board.faults.empty()) << faults();

    const uint8_t pixel_format = s.format == GUI_PANEL_RGB666 ? 0x66 : 0x55;
    std::vector<fake_spi_command> want = {
        {0x01, {}}, {0x11, {}}, {0x3A, {pixel_format}}, {0x36, {MADCTL_LANDSCAPE}}, {0x29, {}}};
    std::vector<uint32_t> want_parts;
    for (int y = 0; y < H; y += s.rows) {
        const int last = y + s.rows - 1;
        want.push_back({0x2A, {0x00, 0x00, 0x01, 0x3F}});  // columns 0 .. 319
        want.push_back({0x2B, {static_cast<uint8_t>(y >> 8), static_cast<uint8_t>(y & 0xFF),
                               static_cast<uint8_t>(last >> 8), static_cast<uint8_t>(last & 0xFF)}});
        want.push_back({0x2C, {}});
        want_parts.insert(want_parts.end(), c.parts.begin(), c.parts.end());
    }
    ASSERT_EQ(fake_board.commands.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(fake_board.commands[i].command, want[i].command) << "command " << i;
        EXPECT_EQ(fake_board.commands[i].params, want[i].params) << "command " << i;
    }
    EXPECT_EQ(fake_board.transfer_sizes, want_parts);
    EXPECT_EQ(fake_board.delay_ms, 240u);  // reset and sleep-out
    expect_writes_are_bands(s);
}

INSTANTIATE_TEST_SUITE_P(cases, spi_panel_sequence, ::testing::ValuesIn(sequences),
                         [](const auto& info) { return std::string(info.param.name); });

// Two small areas at opposite corners are two windows of their own, their colours high byte first.
TEST(spi_panel_driver, two_corner_changes_are_two_windows_with_their_pixels) {
    const panel_setup s{"", GUI_PANEL_RGB565_SWAPPED, 2, 24, 0, false};
    ASSERT_TRUE(start(s));
    gui_widget_obj* a = gui_container_create(1, 0, 0, 40, 20, gui_desktop_get(), nullptr, 0);
    gui_widget_obj* b = gui_container_create(2, W - 40, H - 20, 40, 20, gui_desktop_get(), nullptr, 0);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(settle());
    fake_board.clear_log();

    gui_container_set_color(a, GUI_CONTAINER_COLOR_BG, 0xFFFF0000);  // RGB565 0xF800
    gui_container_set_color(b, GUI_CONTAINER_COLOR_BG, 0xFF123456);  // RGB565 0x11AA
    gui_widget_invalidate(a);
    gui_widget_invalidate(b);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(fake_board.faults.empty()) << faults();
    ASSERT_EQ(fake_board.writes.size(), 2u);
    const fake_spi_write& top = fake_board.writes[0];
    const fake_spi_write& bottom = fake_board.writes[1];
    EXPECT_EQ((std::vector<int>{top.x1, top.y1, top.x2, top.y2}), (std::vector<int>{0, 0, 40, 20}));
    EXPECT_EQ((std::vector<int>{bottom.x1, bottom.y1, bottom.x2, bottom.y2}), (std::vector<int>{280, 220, 320, 240}));
    expect_writes_are_bands(s);

    const auto panel_at = [](int x, int y) {
        const uint8_t* p = fake_board.memory.data() + (static_cast<size_t>(y) * W + x) * 2;
        return std::vector<uint8_t>{p[0], p[1]};
    };
    EXPECT_EQ(panel_at(0, 0), (std::vector<uint8_t>{0xF8, 0x00}));
    EXPECT_EQ(panel_at(39, 19), (std::vector<uint8_t>{0xF8, 0x00}));
    EXPECT_EQ(panel_at(280, 220), (std::vector<uint8_t>{0x11, 0xAA}));
    EXPECT_EQ(panel_at(319, 239), (std::vector<uint8_t>{0x11, 0xAA}));
}

// The board's checks are what the other tests rely on: a buffer written while the DMA sends from
// it is caught, and so is a command sent meanwhile.
TEST(spi_panel_driver, fake_board_catches_a_buffer_written_or_a_command_sent_during_a_transfer) {
    const panel_setup s{"", GUI_PANEL_RGB565_SWAPPED, 1, 24, 0, false};
    ASSERT_TRUE(start(s));
    gui_process();  // the first band is handed over
    ASSERT_TRUE(fake_board.in_flight());
    EXPECT_TRUE(spi_panel_busy());
    band_memory.back() ^= 1;  // the last pixel, beyond the converted bytes: the buffer is still the driver's
    spi_panel_bus_command(0x00, nullptr, 0);
    ASSERT_TRUE(fake_board.finish());
    EXPECT_FALSE(spi_panel_busy());
    const auto caught = [](const std::string& fault) {
        for (const std::string& f : fake_board.faults)
            if (f == fault) return true;
        return false;
    };
    EXPECT_TRUE(caught("command 0x00 while a transfer is in flight")) << faults();
    EXPECT_TRUE(caught("a band buffer changed while the DMA sent from it")) << faults();
}

// A band stays the driver's until its last DMA part is out: no pass draws another band into a
// single buffer meanwhile, and the confirmation comes from the completion of the last part.
TEST(spi_panel_driver, band_is_confirmed_by_the_last_part_only) {
    const panel_setup s{"", GUI_PANEL_RGB565_SWAPPED, 1, 24, 4096, false};
    ASSERT_TRUE(start(s));
    gui_process();
    for (int part = 0; part < 3; part++) {
        ASSERT_TRUE(fake_board.in_flight());
        fake_board.finish();  // starts the next part from the interrupt
        EXPECT_TRUE(spi_panel_busy()) << "part " << part;
        EXPECT_TRUE(gui_core.lcd.flags & GUI_LCD_FLAG_FLIP_PENDING) << "part " << part;
        gui_process();
        EXPECT_EQ(fake_board.writes.size(), 1u) << "a band handed over before the last part of the first";
    }
    ASSERT_TRUE(fake_board.finish());  // the last part
    EXPECT_FALSE(spi_panel_busy());
    EXPECT_FALSE(gui_core.lcd.flags & GUI_LCD_FLAG_FLIP_PENDING);
    gui_process();
    EXPECT_EQ(fake_board.writes.size(), 2u);
    EXPECT_TRUE(fake_board.faults.empty()) << faults();
}

// ---- Refusals ---------------------------------------------------------------------------------------------
TEST(spi_panel_driver, records_that_cannot_describe_a_panel_are_refused) {
    alignas(4) static uint32_t buffer[W * 2];
    const spi_panel_config good{W, H, GUI_PANEL_RGB565_SWAPPED, 0, 2, 1, {buffer}, heap_regions, 1, 0};
    ASSERT_EQ(spi_panel_set_config(&good), 1);
    struct bad_case {
        const char* what;
        void (*spoil)(spi_panel_config&);
    };
    const bad_case cases[] = {
        {"no width", [](spi_panel_config& c) { c.width = 0; }},
        {"negative height", [](spi_panel_config& c) { c.height = -1; }},
        {"plain RGB565 (not what the bus sends)", [](spi_panel_config& c) { c.format = GUI_PANEL_RGB565; }},
        {"ARGB8888", [](spi_panel_config& c) { c.format = GUI_PANEL_ARGB8888; }},
        {"no rows", [](spi_panel_config& c) { c.band_rows = 0; }},
        {"no buffers", [](spi_panel_config& c) { c.band_count = 0; }},
        {"three buffers", [](spi_panel_config& c) { c.band_count = 3; }},
        {"second buffer missing", [](spi_panel_config& c) { c.band_count = 2; }},
        {"misaligned buffer",
         [](spi_panel_config& c) { c.bands[0] = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(buffer) + 2); }},
    };
    for (const bad_case& bc : cases) {
        spi_panel_config c = good;
        bc.spoil(c);
        EXPECT_EQ(spi_panel_set_config(&c), 0) << bc.what;
    }
    EXPECT_EQ(spi_panel_set_config(nullptr), 0);
}

TEST(spi_panel_driver, library_does_not_start_on_a_refused_record) {
    spi_panel_config c{W, H, GUI_PANEL_RGB565, 0, 24, 1, {nullptr}, heap_regions, 1, 0};
    fake_board.reset(W, H, 2, 0);
    EXPECT_EQ(spi_panel_set_config(&c), 0);
    EXPECT_EQ(gui_init(), 1);
    EXPECT_EQ(gui_core.initialized, 0);
    EXPECT_TRUE(fake_board.commands.empty()) << "the panel was started without a usable record";
}

}  // namespace
