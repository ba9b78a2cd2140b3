// imgconv: a PNG to a C++ source of constant data that defines a gui_image for the image widget.
//
//   imgconv [--bpp 16|24|32] [--symbol NAME] [--out FILE] [--dither] [--background RRGGBB] INPUT.png
//
// The pixels are written in the layouts gui_image.h describes. 32 bpp keeps the PNG's alpha (the
// library composites it over what lies beneath); 16 and 24 bpp are opaque, so transparent parts are
// flattened over --background first. The output depends only on the arguments and the picture.
// Exit status: 0 written, 1 the input could not be read or the output not written, 2 a bad
// command line.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "imgconv_png.h"

namespace {

constexpr uint32_t max_side = 32767;  // gui_dim is a signed 16-bit coordinate

const char usage[] =
    "Usage: imgconv [options] INPUT.png\n"
    "Turns a PNG (palette, grey, RGB or RGBA, any bit depth, interlaced or not) into a C++ source\n"
    "that defines a constant gui_image for the image widget (gui_image_set_source).\n"
    "\n"
    "Options:\n"
    "  --bpp N             pixel layout: 32 (default; bytes B, G, R, A, drawn with its alpha),\n"
    "                      24 (bytes B, G, R, opaque) or 16 (RGB565 little-endian, opaque)\n"
    "  --symbol NAME       name of the gui_image (a C++ identifier); default: from the input's\n"
    "                      file name (logo.png gives logo)\n"
    "  --out FILE          write the source to FILE; default: standard output\n"
    "  --dither            16 bpp: ordered 4 x 4 dithering instead of rounding each pixel\n"
    "  --background RRGGBB 16 and 24 bpp: the colour transparent parts are flattened over\n"
    "                      (hexadecimal, default 000000)\n"
    "  --help              this text, then exit\n"
    "\n"
    "Declare the picture where it is used with: extern const gui_image NAME;\n"
    "Exit status: 0 written, 1 input unreadable or output not written, 2 bad command line.\n";

// Filled by parse, which leaves through bad_usage rather than return a bad set, so the later steps
// use the fields without checking them again.
struct options {
    int bpp = 32;
    // After parse, symbol and input are non-empty; an empty out means standard output.
    std::string symbol, out, input;
    bool dither = false;
    // Packed as 0xRRGGBB.
    uint32_t background = 0;
    std::string command;  // the command line as given, for the file's header
};

// Being noreturn, it lets parse and its value lambda go on after a call with no error path of
// their own.
[[noreturn]] void bad_usage(const std::string& why) {
    std::fprintf(stderr, "imgconv: %s\n\n%s", why.c_str(), usage);
    std::exit(2);
}

bool is_identifier(const std::string& s) {
    // The empty test comes first because s[0] is read next.
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char c : s)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// logo.png -> logo, my-icon@2x.png -> my_icon_2x, 3d.png -> image_3d.
std::string symbol_from_path(const std::string& path) {
    // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    std::string name = path.substr(path.find_last_of('/') + 1);
    // Cuts at the first dot, not the last: a.b.png gives a.
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
    // A name that starts with a dot is empty by now and becomes image_.
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) name = "image_" + name;
    return name;
}

options parse(int argc, char** argv) {
    options o;
    o.command = "imgconv";
    // Joined with plain spaces, no quoting. The text ends up in the generated header, so even a
    // different --out changes the output.
    for (int i = 1; i < argc; i++) o.command += std::string(" ") + argv[i];
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        // Steps the loop's own i past the value, so the value is not parsed as an option: --out
        // --dither writes to a file named --dither.
        const auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) bad_usage(std::string(name) + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            std::exit(0);
        } else if (a == "--bpp") {
            const std::string v = value("--bpp");
            // convert and layout_name treat whatever is neither 32 nor 24 as 16, so no other
            // number may get past here.
            if (v != "16" && v != "24" && v != "32") bad_usage("--bpp takes 16, 24 or 32, not '" + v + "'");
            o.bpp = std::atoi(v.c_str());
        } else if (a == "--symbol") {
            o.symbol = value("--symbol");
            if (!is_identifier(o.symbol)) bad_usage("--symbol '" + o.symbol + "' is not a C++ identifier");
        } else if (a == "--out") {
            o.out = value("--out");
        } else if (a == "--dither") {
            o.dither = true;
        } else if (a == "--background") {
            const std::string v = value("--background");
            char* end = nullptr;
            const unsigned long c = std::strtoul(v.c_str(), &end, 16);
            // Both tests are needed: FFF parses to its end but is too short, and 12345G has the
            // length but stops at G.
            if (v.size() != 6 || *end != '\0') bad_usage("--background takes six hexadecimal digits, not '" + v + "'");
            o.background = static_cast<uint32_t>(c);
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone - is not caught here and is taken as an input path.
            bad_usage("unknown option " + a);
        } else if (o.input.empty()) {
            o.input = a;
        } else {
            bad_usage("more than one input: " + o.input + " and " + a);
        }
    }
    if (o.input.empty()) bad_usage("no input PNG");
    // Tested after the loop so that --dither and --bpp may come in either order.
    if (o.dither && o.bpp != 16) bad_usage("--dither applies to --bpp 16 only");
    if (o.symbol.empty()) o.symbol = symbol_from_path(o.input);
    return o;
}

// round((c * a + b * (255 - a)) / 255), exactly.
uint32_t flatten(uint32_t c, uint32_t b, uint32_t a) {
    // Adding 128 and folding in x >> 8 replaces the division by 255. For c = 200, b = 0, a = 128:
    // x = 25728, plus 100 is 25828, and >> 8 gives 100 (exact value 100.39). Alpha 255 returns c,
    // alpha 0 returns b.
    const uint32_t x = c * a + b * (255 - a) + 128;
    return (x + (x >> 8)) >> 8;
}

// An 8-bit channel to `bits` bits: rounded, or with the 4 x 4 ordered threshold t (0..15) of its
// position, which puts the level between two steps in proportion over the pattern.
uint32_t quantise(uint32_t c, int bits, bool dither, uint32_t t) {
    const uint32_t top = (1u << bits) - 1;
    // For c = 128 and 5 bits: (3968 + 127) / 255 = 16, the exact level being 15.56.
    if (!dither) return (c * top + 127) / 255;
    // This is the floor of c * top / 255 + (2t + 1) / 32. For c = 128 and 5 bits, 15.56 reaches 16
    // from t = 7 up, so 9 of the 16 positions give 16 and 7 give 15, averaging 15.56. The offset
    // is at most 31/32, so exact levels such as 0 and 255 stay put.
    const uint32_t v = (c * top * 32 + (2 * t + 1) * 255) / (255 * 32);
    return v > top ? top : v;
}

// Rows follow each other top first with no padding, so width, height and bpp alone locate a pixel.
std::vector<uint8_t> convert(const rgba_picture& p, const options& o) {
    // Holds each threshold from 0 to 15 once, which the proportions in quantise depend on.
    static const uint8_t bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(p.width) * p.height * (o.bpp / 8));
    // In R, G, B order like px, so one index k serves both.
    const uint32_t bg[3] = {(o.background >> 16) & 0xFF, (o.background >> 8) & 0xFF, o.background & 0xFF};
    for (uint32_t y = 0; y < p.height; y++) {
        for (uint32_t x = 0; x < p.width; x++) {
            const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            if (o.bpp == 32) {
                // Colours go out as read, not multiplied by alpha.
                out.insert(out.end(), {px[2], px[1], px[0], px[3]});
                continue;
            }
            uint32_t c[3];
            for (int k = 0; k < 3; k++) c[k] = flatten(px[k], bg[k], px[3]);
            if (o.bpp == 24) {
                out.insert(out.end(), {static_cast<uint8_t>(c[2]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[0])});
                continue;
            }
            // The pattern repeats every four pixels both ways, and a pixel's three channels share
            // one threshold.
            const uint32_t t = bayer[y & 3][x & 3];
            // Undithered FF8000 gives levels 31, 32 and 0, so v = 0xFC00, stored below as 00 FC.
            const uint32_t v = quantise(c[0], 5, o.dither, t) << 11 | quantise(c[1], 6, o.dither, t) << 5 |
                               quantise(c[2], 5, o.dither, t);
            // Splitting by shifts puts the low byte first whatever the host's byte order.
            out.insert(out.end(), {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)});
        }
    }
    return out;
}

const char* layout_name(int bpp) {
    return bpp == 32 ? "bytes blue, green, red, alpha" : bpp == 24 ? "bytes blue, green, red" : "RGB565 little-endian";
}

std::string source_text(const rgba_picture& p, const options& o, const std::vector<uint8_t>& bytes) {
    std::string s;
    // Six characters per byte, as item below, plus room for the rest; only an estimate, since the
    // string can grow.
    s.reserve(bytes.size() * 6 + 1024);
    s += "// " + o.symbol + ": " + std::to_string(p.width) + " x " + std::to_string(p.height) + " pixels, " +
         std::to_string(o.bpp) + " bpp (" + layout_name(o.bpp) + "), " + std::to_string(bytes.size()) + " bytes.\n";
    s += "// Made with: " + o.command + "\n";
    // A const at namespace scope has internal linkage by default; the extern declaration ahead of
    // the definition makes the symbol visible to other source files. The pixel array stays private
    // to the generated one.
    s += "#include \"gui.h\"\n\nextern const gui_image " + o.symbol + ";\n\nnamespace {\n\nconst uint8_t " + o.symbol +
         "_pixels[] = {\n";
    static const char hex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < bytes.size(); i++) {
        // Three spaces, because each item brings its own leading one.
        if (i % 16 == 0) s += "   ";
        // Not null-terminated, hence the append with an explicit size.
        const char item[6] = {' ', '0', 'x', hex[bytes[i] >> 4], hex[bytes[i] & 15], ','};
        s.append(item, sizeof item);
        // The second test ends a short last line without doubling the break after a full one: 20
        // bytes give lines of 16 and 4.
        if (i % 16 == 15 || i + 1 == bytes.size()) s += '\n';
    }
    // The initialiser is positional, so its order must match the members of gui_image: width,
    // height, bits per pixel, pixels.
    s += "};\n\n}  // namespace\n\nconst gui_image " + o.symbol + " = {" + std::to_string(p.width) + ", " +
         std::to_string(p.height) + ", " + std::to_string(o.bpp) + ", " + o.symbol + "_pixels};\n";
    return s;
}

// The whole text in one write; a failed write or close removes what was written.
bool write_out(const options& o, const std::string& text) {
    // The flush brings out errors that buffering would otherwise hide until exit.
    if (o.out.empty()) return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    // Binary mode keeps line ends as \n on every platform.
    FILE* f = std::fopen(o.out.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "imgconv: cannot write %s: %s\n", o.out.c_str(), std::strerror(errno));
        return false;
    }
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so that the file is closed even after a failed write; it also flushes,
    // so a full disk may show only here.
    if (std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "imgconv: writing %s failed\n", o.out.c_str());
        std::remove(o.out.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Runs parse, read_png_rgba, convert, source_text and write_out in turn. The output is opened only
// once the whole text is in memory, so an unreadable picture leaves an existing output file
// untouched.
int main(int argc, char** argv) {
    const options o = parse(argc, argv);
    rgba_picture picture;
    std::string error;
    if (!read_png_rgba(o.input, max_side, picture, error)) {
        std::fprintf(stderr, "imgconv: %s\n", error.c_str());
        return 1;
    }
    // Stops here because an empty picture would produce a pixel array with no elements.
    if (picture.width == 0 || picture.height == 0) {
        std::fprintf(stderr, "imgconv: %s has no pixels\n", o.input.c_str());
        return 1;
    }
    return write_out(o, source_text(picture, o, convert(picture, o))) ? 0 : 1;
}
