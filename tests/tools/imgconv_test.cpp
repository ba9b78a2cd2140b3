// imgconv on pictures the test writes itself with libpng: every colour type and bit depth gives
// the expected pixels in each layout, and broken or refused inputs and outputs end with a clear
// message and status.
#include "tool_fixture.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

class imgconv_test : public tool_test {
protected:
    imgconv_test() : tool_test(GUI_IMGCONV_PATH) {}
};

// ---- Writing test pictures ------------------------------------------------------------------------

// A picture as the PNG stores it: samples per pixel at the given depth, plus a palette.
struct png_case {
    // Label that SCOPED_TRACE prints when a check of this case fails.
    const char* what;
    // For a palette picture the depth is the width of the index, not of the colours, which have 8
    // bits per channel at every depth.
    int color_type, depth;
    uint32_t width, height;
    bool interlaced = false;
    bool trns = false;  // palette: alpha per entry; grey / RGB: one transparent colour
};

// Sample k of pixel (x, y) at the given depth: a pattern that reaches 0 and the maximum.
uint32_t sample(uint32_t x, uint32_t y, int k, int depth) {
    // Largest value a sample can hold: 1 at depth 1, 255 at depth 8, 65535 at depth 16.
    const uint32_t top = (1u << depth) - 1;
    // The product wraps modulo 2^32, which is well defined for uint32_t, and the remainder keeps
    // the low depth bits. At depth 8, pixel (0, 0) gives 0 for k = 0 and 192 for k = 1. The value
    // depends on the arguments alone, so write_png and expected_rgba compute the same picture
    // without sharing a buffer.
    return ((x * 7 + y * 13 + static_cast<uint32_t>(k) * 5) * 2654435761u >> 7) % (top + 1);
}

// Samples stored per pixel. A palette pixel is a single index, and the default stands for RGB with
// alpha.
int channels(int color_type) {
    switch (color_type) {
        case PNG_COLOR_TYPE_GRAY: case PNG_COLOR_TYPE_PALETTE: return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        default: return 4;
    }
}

// The casts keep the low 8 bits, so larger indices wrap: entry 7 is red 259 - 256 = 3, green 178,
// blue 35. The three factors differ, so swapped channels show up as wrong pixels.
png_color palette_entry(uint32_t i) {
    return png_color{static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11), static_cast<png_byte>(i * 5)};
}
// Entry 0 gets alpha 3 and entry 5 gets 308 - 256 = 52, so a converter that ignored the alpha
// table would be caught.
uint8_t palette_alpha(uint32_t i) { return static_cast<uint8_t>(i * 61 + 3); }

// The 8-bit RGBA the converter must read from the picture (libpng's rules: small depths widened
// by bit replication, 16 bits scaled with rounding, the tRNS colour transparent).
std::vector<uint8_t> expected_rgba(const png_case& s) {
    // For depths up to 8 the division is exact, because 1, 3, 15 and 255 all divide 255: a 2-bit 2
    // becomes 170, the bits 10 repeated four times. At 16 bits, adding 32767 rounds to nearest,
    // and the largest product, 65535 * 255, still fits in 32 bits.
    const auto to8 = [&](uint32_t v) -> uint8_t {
        if (s.depth == 16) return static_cast<uint8_t>((v * 255 + 32767) / 65535);
        return static_cast<uint8_t>(v * 255 / ((1u << s.depth) - 1));
    };
    std::vector<uint8_t> out;
    for (uint32_t y = 0; y < s.height; y++) {
        for (uint32_t x = 0; x < s.width; x++) {
            uint32_t v[4];
            // All four samples are computed for every colour type; each case below reads just the
            // ones its type stores.
            for (int k = 0; k < 4; k++) v[k] = sample(x, y, k, s.depth);
            uint8_t px[4];
            switch (s.color_type) {
                case PNG_COLOR_TYPE_PALETTE: {
                    // The sample is an index here, so it goes to the palette as it is and is not
                    // widened by to8.
                    const png_color c = palette_entry(v[0]);
                    px[0] = c.red, px[1] = c.green, px[2] = c.blue, px[3] = s.trns ? palette_alpha(v[0]) : 255;
                    break;
                }
                case PNG_COLOR_TYPE_GRAY:
                    // The transparent grey is compared as the raw sample, before widening, and
                    // must stay the same value 1 that write_png puts in the tRNS chunk.
                    px[0] = px[1] = px[2] = to8(v[0]), px[3] = s.trns && v[0] == 1 ? 0 : 255;
                    break;
                case PNG_COLOR_TYPE_GRAY_ALPHA: px[0] = px[1] = px[2] = to8(v[0]), px[3] = to8(v[1]); break;
                case PNG_COLOR_TYPE_RGB:
                    px[0] = to8(v[0]), px[1] = to8(v[1]), px[2] = to8(v[2]);
                    // A colour is transparent only when all three raw samples match the tRNS
                    // colour; one or two matches leave it opaque.
                    px[3] = s.trns && v[0] == 1 && v[1] == 1 && v[2] == 1 ? 0 : 255;
                    break;
                default: px[0] = to8(v[0]), px[1] = to8(v[1]), px[2] = to8(v[2]), px[3] = to8(v[3]); break;
            }
            out.insert(out.end(), px, px + 4);
        }
    }
    return out;
}

// Writes the picture that expected_rgba describes, replacing a file already at that path. Size,
// palette and transparency go to libpng first, then the header chunks are written, then the
// samples packed into rows. The return type has to stay void, because ASSERT_* leaves the function
// with a plain return.
void write_png(const fs::path& path, const png_case& s) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns nonzero and
    // the assertion fails. It has to come before the calls that write.
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, f);
    png_set_IHDR(png, info, s.width, s.height, s.depth, s.color_type,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (s.color_type == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> pal;
        std::vector<png_byte> alpha;
        // The palette has an entry for every value the depth can hold, 16 at 4 bits, so no sample
        // can index past its end.
        for (uint32_t i = 0; i < (1u << s.depth); i++) pal.push_back(palette_entry(i)), alpha.push_back(palette_alpha(i));
        png_set_PLTE(png, info, pal.data(), static_cast<int>(pal.size()));
        if (s.trns) png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
    } else if (s.trns) {
        // libpng reads gray for a grey picture and red, green and blue for an RGB one, so setting
        // all four serves both. The value is in the picture's own depth, not scaled to 8 bits.
        png_color_16 c{};
        c.gray = c.red = c.green = c.blue = 1;
        png_set_tRNS(png, info, nullptr, 0, &c);
    }
    // This writes the header, palette and transparency chunks, so all of them must be set by now.
    png_write_info(png, info);
    const int n = channels(s.color_type);
    // Rows are padded to whole bytes: 13 grey pixels of 1 bit take (13 + 7) / 8 = 2 bytes.
    const size_t row_bytes = (static_cast<size_t>(s.width) * n * s.depth + 7) / 8;
    // The rows must start at zero, because samples of 8 bits or fewer are ORed into their byte.
    std::vector<std::vector<png_byte>> rows(s.height, std::vector<png_byte>(row_bytes, 0));
    for (uint32_t y = 0; y < s.height; y++) {
        for (uint32_t x = 0; x < s.width; x++) {
            for (int k = 0; k < n; k++) {
                const uint32_t v = sample(x, y, k, s.depth);
                const size_t bit = (static_cast<size_t>(x) * n + k) * s.depth;
                // PNG stores 16-bit samples with the high byte first.
                if (s.depth == 16) {
                    rows[y][bit / 8] = static_cast<png_byte>(v >> 8);
                    rows[y][bit / 8 + 1] = static_cast<png_byte>(v);
                } else {
                    // Smaller samples fill a byte from its top bit down. At depth 2, pixel 1 of a
                    // grey row starts at bit 2 and is shifted left by 8 - 2 - 2 = 4; at depth 8
                    // the shift is 0.
                    rows[y][bit / 8] |= static_cast<png_byte>(v << (8 - s.depth - bit % 8));
                }
            }
        }
    }
    // png_write_image wants one pointer per row and picks the pixels of each Adam7 pass from them
    // itself, so an interlaced picture needs no other layout here. The rows must not be resized
    // while these pointers are in use.
    std::vector<png_bytep> ptrs;
    for (auto& r : rows) ptrs.push_back(r.data());
    png_write_image(png, ptrs.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// The bytes of the generated pixel array, and the gui_image initialiser's numbers.
std::vector<uint8_t> pixel_bytes(const std::string& source) {
    std::vector<uint8_t> out;
    // With no array in the source the result is empty, which fails the caller's comparison instead
    // of throwing.
    const size_t start = source.find("_pixels[] = {"), end = source.find("};", start);
    if (start == std::string::npos || end == std::string::npos) return out;
    // Each byte is expected as 0x and two digits; the step of 4 moves past one such token. After
    // the last token, find returns either a match beyond the array or npos, and both end the loop.
    for (size_t p = source.find("0x", start); p < end; p = source.find("0x", p + 4))
        out.push_back(static_cast<uint8_t>(std::stoul(source.substr(p + 2, 2), nullptr, 16)));
    return out;
}

// ---- Colour types and depths ----------------------------------------------------------------------

TEST_F(imgconv_test, every_colour_type_and_depth_gives_its_pixels_as_32_bit_bgra) {
    // Several widths end a row inside a byte, such as 13 pixels of 1 bit or 9 pixels of 4 bits (36
    // bits), so a reader that ignored the row padding would shift the following rows.
    const png_case cases[] = {
        {"grey 1 bit", PNG_COLOR_TYPE_GRAY, 1, 13, 3},
        {"grey 2 bits", PNG_COLOR_TYPE_GRAY, 2, 7, 5},
        {"grey 4 bits", PNG_COLOR_TYPE_GRAY, 4, 9, 4},
        {"grey 8 bits with a transparent grey", PNG_COLOR_TYPE_GRAY, 8, 16, 16, false, true},
        {"grey 16 bits", PNG_COLOR_TYPE_GRAY, 16, 5, 6},
        {"grey and alpha 8 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 6, 6},
        {"grey and alpha 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16, 6, 3},
        {"RGB 8 bits", PNG_COLOR_TYPE_RGB, 8, 10, 7},
        {"RGB 8 bits with a transparent colour", PNG_COLOR_TYPE_RGB, 8, 3, 40, false, true},
        {"RGB 16 bits", PNG_COLOR_TYPE_RGB, 16, 4, 4},
        {"RGBA 8 bits", PNG_COLOR_TYPE_RGB_ALPHA, 8, 11, 9},
        {"RGBA 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, 8, 2},
        {"RGBA 8 bits interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, 17, 11, true},
        {"palette 1 bit", PNG_COLOR_TYPE_PALETTE, 1, 9, 2},
        {"palette 2 bits with alpha", PNG_COLOR_TYPE_PALETTE, 2, 5, 5, false, true},
        {"palette 4 bits with alpha", PNG_COLOR_TYPE_PALETTE, 4, 12, 3, false, true},
        {"palette 8 bits", PNG_COLOR_TYPE_PALETTE, 8, 20, 20},
        {"1 x 1", PNG_COLOR_TYPE_RGB_ALPHA, 8, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path png = dir / "in.png";
        write_png(png, c);
        // No --bpp and no --out: this covers the default 32-bit layout and the output on stdout.
        // The symbol also names the array, pic_pixels.
        const run_result r = run("--symbol pic '" + png.string() + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<uint8_t> rgba = expected_rgba(c);
        std::vector<uint8_t> bgra;
        // The expectation is in R, G, B, A order; the generated array stores blue first and alpha
        // last.
        for (size_t i = 0; i < rgba.size(); i += 4) bgra.insert(bgra.end(), {rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
        EXPECT_EQ(pixel_bytes(r.out), bgra);
        EXPECT_NE(r.out.find("const gui_image pic = {" + std::to_string(c.width) + ", " + std::to_string(c.height) +
                             ", 32, pic_pixels};"),
                  std::string::npos);
    }
}

// Opaque layouts: 24 bits as B, G, R and 16 bits as rounded RGB565, transparent parts flattened over
// the background; dithering spreads a level between two steps over the pattern.
TEST_F(imgconv_test, opaque_layouts_flatten_alpha_and_round_or_dither) {
    const png_case picture{"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, 4, 4};
    write_png(dir / "in.png", picture);
    const std::vector<uint8_t> rgba = expected_rgba(picture);
    // Blends colour c over background b with alpha a, rounded to nearest: doubling the sum and
    // adding 255 before dividing by 510 adds one half. c = 200, b = 32, a = 128 gives 29664 / 255
    // = 116.3, so 116. Alpha 255 returns c and alpha 0 returns b.
    const auto flat = [](uint32_t c, uint32_t b, uint32_t a) { return (2 * (c * a + b * (255 - a)) + 255) / 510; };
    // The channels of the --background value 2040F0 in R, G, B order; the two must change
    // together.
    const uint32_t bg[3] = {0x20, 0x40, 0xF0};
    struct {
        const char* args;
        int bpp;
    } cases[] = {{"--bpp 24 --background 2040F0", 24}, {"--bpp 16 --background 2040F0", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const run_result r = run(std::string(c.args) + " '" + (dir / "in.png").string() + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<uint8_t> want;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            uint32_t ch[3];
            // Alpha is flattened at full 8-bit precision first and only then reduced to the
            // layout's depth; the other order would round differently.
            for (int k = 0; k < 3; k++) ch[k] = flat(rgba[i + k], bg[k], rgba[i + 3]);
            if (c.bpp == 24) {
                want.insert(want.end(), {uint8_t(ch[2]), uint8_t(ch[1]), uint8_t(ch[0])});
            } else {
                // Each channel is rounded to its nearest step, with red in the top 5 bits. A fully
                // transparent pixel shows the background 20 40 F0, which gives steps 4, 16 and 29,
                // the value 0x221D, stored low byte first as 1D 22.
                const uint32_t v = ((ch[0] * 31 + 127) / 255) << 11 | ((ch[1] * 63 + 127) / 255) << 5 | ((ch[2] * 31 + 127) / 255);
                want.insert(want.end(), {uint8_t(v), uint8_t(v >> 8)});
            }
        }
        EXPECT_EQ(pixel_bytes(r.out), want);
    }

    // A flat grey a third of the way between two RGB565 red steps: rounding gives one step
    // everywhere, the dither about a third of the pattern's pixels the step above.
    const fs::path gpath = dir / "grey.png";
    {
        FILE* f = std::fopen(gpath.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, f);
        png_set_IHDR(png, info, 16, 16, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(16, 90);  // 90 * 31 / 255 = 10.94: red step 10 + 0.94
        // Every row is the same, so one buffer is written 16 times.
        for (int y = 0; y < 16; y++) png_write_row(png, row.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
    }
    // Converts the grey picture and counts its pixels by red step. The low byte comes first, so
    // red is the top 5 bits of each pair's second byte. The lambda returns a value, which rules
    // out ASSERT_EQ; after a failed run with no output all counts are 0 and the checks below fail
    // as well.
    const auto reds = [&](const std::string& args) {
        const run_result r = run(args + " '" + gpath.string() + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        const std::vector<uint8_t> b = pixel_bytes(r.out);
        std::vector<int> count(32, 0);
        for (size_t i = 0; i + 1 < b.size(); i += 2) count[(b[i + 1] >> 3) & 31]++;
        return count;
    };
    const std::vector<int> rounded = reds("--bpp 16"), dithered = reds("--bpp 16 --dither");
    // (90 * 31 + 127) / 255 = 11, the same for all 16 x 16 = 256 pixels.
    EXPECT_EQ(rounded[11], 256);
    // Dithering may use only the two steps on either side of 10.94; a pixel at any other step
    // would make the sum fall short.
    EXPECT_EQ(dithered[10] + dithered[11], 256);
    // About 241 pixels should take step 11 and the others step 10, so that the average stays near
    // the original grey.
    EXPECT_NEAR(dithered[11], 256 * 0.94, 16);
}

// ---- Output ------------------------------------------------------------------------------------------

TEST_F(imgconv_test, output_is_reproducible_and_tells_how_it_was_made) {
    // The name has characters an identifier cannot hold. With no --symbol given, the tool must
    // derive my_icon_2x from it, turning - and @ into underscores and dropping the extension.
    write_png(dir / "my-icon@2x.png", png_case{"RGB", PNG_COLOR_TYPE_RGB, 8, 3, 2});
    const std::string in = "'" + (dir / "my-icon@2x.png").string() + "'";
    const run_result a = run("--bpp 24 --out '" + (dir / "a.cpp").string() + "' " + in);
    const run_result b = run("--bpp 24 --out '" + (dir / "b.cpp").string() + "' " + in);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    const std::string sa = slurp(dir / "a.cpp"), sb = slurp(dir / "b.cpp");
    EXPECT_EQ(sa.substr(sa.find("#include")), sb.substr(sb.find("#include")));  // the command lines differ in --out only
    EXPECT_NE(sa.find("// my_icon_2x: 3 x 2 pixels, 24 bpp"), std::string::npos) << sa;
    EXPECT_NE(sa.find("// Made with: imgconv --bpp 24 --out"), std::string::npos) << sa;
    // A const object at namespace scope has internal linkage in C++, so without this extern
    // declaration other source files could not link to the image.
    EXPECT_NE(sa.find("extern const gui_image my_icon_2x;"), std::string::npos);
    // The two command lines are equal here, so the whole output must match, header comments
    // included.
    EXPECT_EQ(run("--bpp 24 " + in).out, run("--bpp 24 " + in).out);
}

// ---- Errors ------------------------------------------------------------------------------------------

TEST_F(imgconv_test, broken_inputs_refused_outputs_and_bad_options_end_with_a_message_and_status) {
    write_png(dir / "good.png", png_case{"RGB", PNG_COLOR_TYPE_RGB, 8, 30, 30});
    const std::string good = slurp(dir / "good.png");
    // Half of the file keeps the PNG signature intact, so the tool accepts it as a PNG and must
    // fail later, while reading the picture.
    std::ofstream(dir / "truncated.png", std::ios::binary) << good.substr(0, good.size() / 2);
    std::ofstream(dir / "text.png") << "this is not a picture\n";
    // Opening the stream is enough to create a file of zero length.
    std::ofstream(dir / "empty.png");
    // One pixel past the widest accepted side, next to a picture exactly at it. At 1 bit per pixel
    // and one row high, both files stay tiny.
    write_png(dir / "wide.png", png_case{"too wide", PNG_COLOR_TYPE_GRAY, 1, 32768, 1});
    write_png(dir / "edge.png", png_case{"widest", PNG_COLOR_TYPE_GRAY, 1, 32767, 1});
    const std::string d = dir.string();
    struct {
        std::string args;
        // 1 for a file that cannot be read, used or written, 2 for a mistake in the command line.
        int status;
        const char* message;
    } cases[] = {
        {"'" + d + "/missing.png'", 1, "cannot open"},
        {"'" + d + "/text.png'", 1, "is not a PNG file"},
        {"'" + d + "/empty.png'", 1, "is not a PNG file"},
        {"'" + d + "/truncated.png'", 1, "truncated.png: "},
        {"'" + d + "/wide.png'", 1, "32768 x 1 pixels, more than the library's coordinates reach (32767 a side)"},
        {"--out '" + d + "/no/such/dir/x.cpp' '" + d + "/good.png'", 1, "cannot write"},
        {"--bpp 8 '" + d + "/good.png'", 2, "--bpp takes 16, 24 or 32"},
        {"--symbol 3d '" + d + "/good.png'", 2, "not a C++ identifier"},
        {"--dither '" + d + "/good.png'", 2, "--dither applies to --bpp 16 only"},
        {"--background 12345 '" + d + "/good.png'", 2, "six hexadecimal digits"},
        {"--frobnicate '" + d + "/good.png'", 2, "unknown option --frobnicate"},
        {"", 2, "no input PNG"},
        {"--out", 2, "--out needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const run_result r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // The failed --out into no/such/dir must not have created any of the missing directories.
    EXPECT_FALSE(fs::exists(dir / "no"));
    EXPECT_EQ(run("'" + d + "/edge.png'").status, 0) << "32767 pixels wide is still drawable";
}

TEST_F(imgconv_test, help_lists_every_option_and_exits_0) {
    const run_result r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--bpp", "--symbol", "--out", "--dither", "--background", "--help"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
