// fontconv: renders a TrueType / OpenType font with FreeType into the library's bitmap font format
// and writes it as a C++ source of constant data (bitmaps, glyph tables, font records).
//
//   fontconv --font FILE (--size PX | --em PX) --range FIRST-LAST [--range ...] [--aa]
//            [--name "NAME"] --symbol IDENT [--out FILE.cpp]
//
// --size is the line height in pixels: the `size` field of the record, which the library takes as
// the default line height; the font's ascent and descent fill it (below). --em gives the size of
// the font's em square in pixels instead (what a word processor calls the point size at 72 dpi);
// the line height is then em * (ascender - descender) / units_per_em, rounded. --aa gives 2 bits
// per pixel (anti-aliased), otherwise 1 bit per pixel. Each --range (or --first / --last) becomes
// one font record; several are chained through the record's fallback, lowest range first, after
// overlapping and adjacent ranges are merged, so 0x20-0x17F plus 0x20AC costs what those glyphs
// need. Every code point of a range gets a glyph record; one the source lacks gets an empty glyph
// (no bitmap, no advance), which the library looks up in the rest of the chain.
// Exit status: 0 written, 1 the font could not be read or the output not written, 2 a bad command
// line.
//
// Vertical placement. The font's ascender and descender (FreeType's face metrics, which come from
// the hhea / OS/2 tables) are scaled so that ascender - descender spans exactly `size` pixels:
//     em (pixels)  = size * units_per_em / (ascender - descender)
//     baseline row = round(size * ascender / (ascender - descender)), counted from the line top
// so the line box of every font holds its whole ascent and descent, and fonts of one size put
// their baselines in the same proportion of the line. A glyph's y_pos is baseline - bitmap top;
// rows above the line top or at or below row `size` are cut off (only marks that reach beyond
// the font's own ascender / descender lose rows).
//
// Horizontal placement. The bitmap starts at the pen position (x_pos is not read by the
// renderer), so the left side bearing becomes blank leading columns; ink left of the pen (a
// negative bearing, seen in italics) is moved right to start at the pen. The advance is the
// hinted advance rounded to whole pixels: x_margin = advance - x_size, or 0 when the ink reaches
// beyond the advance (the ink is never cut; the pen then moves by x_size).
//
// Rendering: 1 bit per pixel uses FreeType's monochrome hinted rendering; 2 bits per pixel uses
// light hinting with 8-bit coverage quantised to 0..3 as round(coverage * 3 / 255).
// Bitmaps that are byte-identical (look-alike Latin, Greek and Cyrillic letters, repeated icons)
// are stored once, in order of the first code point using them; every glyph keeps its own record
// and points at the shared bytes. A comment above each stored bitmap names all its code points.
// The output depends only on the arguments, the font file and the FreeType version: re-running
// gives byte-identical files. Its header records the command line (the output named by its file
// name alone, so the file is the same wherever it is written).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct options {
    std::string font, name, symbol, out;
    int size = 0;   // line height; 0 until known (from --em, once the font is open)
    double em = 0;  // --em, 0 when --size was given
    long first = -1, last = -1;
    std::vector<std::pair<long, long>> ranges;  // merged, ascending
    bool aa = false;
    std::string command;  // the command line, for the file's header
};

// One converted glyph: its record fields and packed bitmap rows.
struct glyph {
    uint32_t code = 0;
    int x_size = 0, y_size = 0, y_pos = 0, x_margin = 0;
    std::vector<uint8_t> bits;
};

// An 8-bit coverage image of one rendered glyph (1-bit renderings hold 0 or 255).
struct coverage {
    int width = 0, rows = 0, left = 0, top = 0;
    std::vector<uint8_t> px;
    uint8_t at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};

[[noreturn]] void fail(const char* what, const std::string& detail = "") {
    fprintf(stderr, "fontconv: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    exit(1);
}

const char usage_text[] =
    "Usage: fontconv --font FILE (--size PX | --em PX) --range FIRST-LAST [--range ...] [options]\n"
    "Renders a TrueType or OpenType font into the library's bitmap font format and writes a C++\n"
    "source that defines a constant gui_font (gui_widget_set_font, gui_draw_text).\n"
    "\n"
    "Options:\n"
    "  --font FILE         the font file (.ttf, .otf; any format FreeType reads)\n"
    "  --size PX           line height in pixels, 1 to 255: the font's ascent and descent fill it\n"
    "  --em PX             instead of --size: the em square in pixels (the point size at 72 dpi);\n"
    "                      the line height follows from the font's ascent and descent\n"
    "  --range FIRST-LAST  code points to convert (0x20-0x7E, 32-126, or one code point: 0x20AC),\n"
    "                      up to 0xFFFF; give it several times for several ranges, which are chained\n"
    "                      in one font and cost only the glyphs they hold\n"
    "  --first CP --last CP  one range, the older form of --range\n"
    "  --aa                2 bits per pixel (anti-aliased); default 1 bit per pixel\n"
    "  --name NAME         the font's display name; default: the font's family and style\n"
    "  --symbol IDENT      name of the gui_font (a C++ identifier)\n"
    "  --out FILE          write the source to FILE; default: standard output\n"
    "  --help              this text, then exit\n"
    "\n"
    "Declare the font where it is used with: extern const gui_font IDENT;\n"
    "Exit status: 0 written, 1 font unreadable or output not written, 2 bad command line.\n";

[[noreturn]] void bad_usage(const std::string& why) {
    fprintf(stderr, "fontconv: %s\n\n%s", why.c_str(), usage_text);
    exit(2);
}

bool is_identifier(const std::string& s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char c : s)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// A code point: decimal or 0x hexadecimal, 0..0xFFFF (the record's range is 16-bit).
long code_point(const std::string& text, const std::string& option) {
    char* end = nullptr;
    const long v = strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || v < 0) bad_usage(option + ": '" + text + "' is not a code point");
    if (v > 0xFFFF) bad_usage(option + ": " + text + " is beyond 0xFFFF");
    return v;
}

// Sorted, with overlapping and adjacent ranges joined.
std::vector<std::pair<long, long>> merged(std::vector<std::pair<long, long>> r) {
    std::sort(r.begin(), r.end());
    std::vector<std::pair<long, long>> out;
    for (const auto& x : r) {
        if (!out.empty() && x.first <= out.back().second + 1) out.back().second = std::max(out.back().second, x.second);
        else out.push_back(x);
    }
    return out;
}

options parse(int argc, char** argv) {
    options o;
    o.command = "fontconv";
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (i > 1 && std::string(argv[i - 1]) == "--out") a = a.substr(a.find_last_of('/') + 1);
        const bool plain = a.find_first_of(" \"'\\$") == std::string::npos && !a.empty();
        o.command += " " + (plain ? a : "'" + a + "'");
    }
    std::vector<std::pair<long, long>> ranges;
    bool size_given = false;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) bad_usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            fputs(usage_text, stdout);
            exit(0);
        } else if (a == "--font") {
            o.font = value();
        } else if (a == "--size" || a == "--em") {
            const std::string v = value();
            char* end = nullptr;
            const double px = strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(px >= 1 && px <= 255) || (a == "--size" && px != std::floor(px)))
                bad_usage(a + " takes " + (a == "--size" ? "a whole number of pixels" : "pixels") + " from 1 to 255, not '" + v + "'");
            if (size_given) bad_usage("give --size or --em once");
            size_given = true;
            if (a == "--size") o.size = static_cast<int>(px);
            else o.em = px;
        } else if (a == "--range") {
            const std::string v = value();
            const size_t dash = v.find('-');
            const long first = code_point(v.substr(0, dash), "--range");
            const long last = dash == std::string::npos ? first : code_point(v.substr(dash + 1), "--range");
            if (last < first) bad_usage("--range " + v + " is empty (its last code point is below its first)");
            ranges.emplace_back(first, last);
        } else if (a == "--first") {
            o.first = code_point(value(), "--first");
        } else if (a == "--last") {
            o.last = code_point(value(), "--last");
        } else if (a == "--aa") {
            o.aa = true;
        } else if (a == "--name") {
            o.name = value();
        } else if (a == "--symbol") {
            o.symbol = value();
            if (!is_identifier(o.symbol)) bad_usage("--symbol '" + o.symbol + "' is not a C++ identifier");
        } else if (a == "--out") {
            o.out = value();
        } else {
            bad_usage("unknown argument " + a);
        }
    }
    if (o.first >= 0 || o.last >= 0) {
        if (o.first < 0 || o.last < 0) bad_usage("--first and --last go together");
        if (o.last < o.first) bad_usage("--first " + std::to_string(o.first) + " --last " + std::to_string(o.last) + " is an empty range");
        ranges.emplace_back(o.first, o.last);
    }
    if (o.font.empty()) bad_usage("no --font");
    if (!size_given) bad_usage("no --size or --em");
    if (ranges.empty()) bad_usage("no --range");
    if (o.symbol.empty()) bad_usage("no --symbol");
    o.ranges = merged(ranges);
    return o;
}

// Renders one glyph into 8-bit coverage.
coverage render(FT_Face face, FT_UInt index, bool aa) {
    const FT_Int32 flags = FT_LOAD_RENDER | (aa ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
    if (FT_Load_Glyph(face, index, flags) != 0) fail("cannot render glyph", std::to_string(index));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    coverage c;
    c.width = static_cast<int>(bm.width);
    c.rows = static_cast<int>(bm.rows);
    c.left = slot->bitmap_left;
    c.top = slot->bitmap_top;
    c.px.assign(static_cast<size_t>(c.width) * c.rows, 0);
    for (int y = 0; y < c.rows; y++) {
        const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < c.width; x++) {
            uint8_t v;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) v = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0;
            else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) v = row[x];
            else fail("unexpected bitmap pixel mode");
            c.px[static_cast<size_t>(y) * c.width + x] = v;
        }
    }
    return c;
}

// Coverage value of the target format: 0/1 for one bit, 0..3 for two bits.
int level(uint8_t v, bool aa) { return aa ? (v * 3 + 127) / 255 : (v >= 128 ? 1 : 0); }

glyph convert(FT_Face face, uint32_t code, const options& o, int baseline) {
    glyph g;
    g.code = code;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) return g;  // the source lacks it: empty glyph
    const coverage c = render(face, index, o.aa);
    const int advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);

    // Ink box inside the line band: rows 0..size-1 of the line, any column.
    int x0 = c.width, x1 = -1, y0 = o.size, y1 = -1;
    for (int y = 0; y < c.rows; y++) {
        const int line_row = baseline - c.top + y;
        if (line_row < 0 || line_row >= o.size) continue;
        for (int x = 0; x < c.width; x++) {
            if (level(c.at(x, y), o.aa) == 0) continue;
            if (x < x0) x0 = x;
            if (x > x1) x1 = x;
            if (line_row < y0) y0 = line_row;
            if (line_row > y1) y1 = line_row;
        }
    }
    if (x1 < 0) {  // no ink (space and the like): only an advance
        g.x_margin = advance < 0 ? 0 : advance;
        return g;
    }
    const int ink_left = c.left + x0;
    const int lead = ink_left > 0 ? ink_left : 0;  // blank columns from the pen to the ink
    const int ink_w = x1 - x0 + 1;
    g.x_size = lead + ink_w;
    g.y_size = y1 - y0 + 1;
    g.y_pos = y0;
    g.x_margin = advance > g.x_size ? advance - g.x_size : 0;
    if (g.x_size > 255 || g.y_size > 255 || g.x_margin > 255) fail("glyph too large for the format");

    const int per_byte = o.aa ? 4 : 8;
    const int bits = o.aa ? 2 : 1;
    const int stride = (g.x_size + per_byte - 1) / per_byte;
    g.bits.assign(static_cast<size_t>(stride) * g.y_size, 0);
    for (int r = 0; r < g.y_size; r++) {
        const int src_y = y0 + r - (baseline - c.top);
        for (int col = lead; col < g.x_size; col++) {
            const int v = level(c.at(x0 + col - lead, src_y), o.aa);
            if (v == 0) continue;
            const int shift = 8 - bits * (col % per_byte + 1);
            g.bits[static_cast<size_t>(r) * stride + col / per_byte] |= static_cast<uint8_t>(v << shift);
        }
    }
    return g;
}

std::string basename_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// C string literal of the name (quotes and backslashes escaped).
std::string c_literal(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

// A label for the glyph comments: the character itself when it is plain printable ASCII.
std::string label(uint32_t code) {
    char buf[32];
    if (code > 0x20 && code < 0x7F && code != '\\') snprintf(buf, sizeof buf, "0x%04X '%c'", code, code);
    else snprintf(buf, sizeof buf, "0x%04X", code);
    return buf;
}

// Comment lines naming the code points that share one bitmap, wrapped to about 100 columns.
void write_users_comment(FILE* f, const std::vector<glyph>& glyphs, const std::vector<size_t>& users) {
    std::string line = "    // " + label(glyphs[users[0]].code);
    for (size_t u = 1; u < users.size(); u++) {
        const std::string item = label(glyphs[users[u]].code);
        line += u == 1 ? ", shared with" : ",";
        if (line.size() + 1 + item.size() > 100) {
            fprintf(f, "%s\n", line.c_str());
            line = "    //";
        }
        line += " " + item;
    }
    fprintf(f, "%s\n", line.c_str());
}

std::string range_list(const options& o) {
    std::string out;
    char buf[32];
    for (const auto& r : o.ranges) {
        if (!out.empty()) out += ", ";
        if (r.first == r.second) snprintf(buf, sizeof buf, "0x%04lX", r.first);
        else snprintf(buf, sizeof buf, "0x%04lX-0x%04lX", r.first, r.second);
        out += buf;
    }
    return out;
}

// glyphs holds every range's glyphs in order; range k's records are a table of their own.
// Returns the one-line summary printed once the file is written.
std::string write_source(FILE* f, const options& o, const std::vector<glyph>& glyphs, int baseline, double em) {
    // owner[i]: the first glyph whose bitmap bytes equal glyph i's; only owners store a bitmap.
    std::vector<size_t> owner(glyphs.size());
    std::vector<std::vector<size_t>> users(glyphs.size());
    std::map<std::vector<uint8_t>, size_t> first_with;
    for (size_t i = 0; i < glyphs.size(); i++) {
        owner[i] = i;
        if (glyphs[i].bits.empty()) continue;
        owner[i] = first_with.emplace(glyphs[i].bits, i).first->second;
        users[owner[i]].push_back(i);
    }

    const bool chained = o.ranges.size() > 1;
    fprintf(f, "// %s: %d px line height, %s, code points %s.\n", c_literal(o.name).c_str(), o.size,
            o.aa ? "2 bits per pixel" : "1 bit per pixel", range_list(o).c_str());
    fprintf(f, "// From %s (em %.2f px, baseline at row %d) by fontconv.\n", basename_of(o.font).c_str(), em, baseline);
    if (chained) fprintf(f, "// One font record per range, chained through their fallbacks.\n");
    fprintf(f, "// A bitmap used by several glyphs is stored once; its comment names them all.\n");
    fprintf(f, "// Made with: %s\n", o.command.c_str());
    fprintf(f, "#include \"gui_font.h\"\n\nnamespace {\n\n");

    std::vector<size_t> offset(glyphs.size(), 0);
    fprintf(f, "const uint8_t bitmaps[] = {\n");
    size_t total = 0, stored = 0, shared = 0;
    for (size_t i = 0; i < glyphs.size(); i++) {
        const glyph& g = glyphs[i];
        if (g.bits.empty()) continue;
        if (owner[i] != i) {  // owners come first, so the shared offset is known
            offset[i] = offset[owner[i]];
            shared++;
            continue;
        }
        offset[i] = total;
        write_users_comment(f, glyphs, users[i]);
        const int stride = static_cast<int>(g.bits.size()) / g.y_size;
        for (int r = 0; r < g.y_size; r++) {
            fprintf(f, "   ");
            for (int b = 0; b < stride; b++) fprintf(f, " 0x%02X,", g.bits[static_cast<size_t>(r) * stride + b]);
            fprintf(f, "\n");
        }
        total += g.bits.size();
        stored++;
    }
    if (total == 0) fprintf(f, "    0x00,\n");
    fprintf(f, "};\n\n");

    const auto table = [&](size_t k) { return chained ? "glyphs_" + std::to_string(k) : std::string("glyphs"); };
    size_t i = 0;
    for (size_t k = 0; k < o.ranges.size(); k++) {
        fprintf(f, "%s", k == 0 ? "// x_size, y_size, x_pos, y_pos, x_margin, reserved, data\n" : "\n");
        fprintf(f, "const gui_font_glyph %s[] = {\n", table(k).c_str());
        for (long code = o.ranges[k].first; code <= o.ranges[k].second; code++, i++) {
            const glyph& g = glyphs[i];
            char data[48];
            if (g.bits.empty()) snprintf(data, sizeof data, "nullptr");
            else snprintf(data, sizeof data, "bitmaps + %zu", offset[i]);
            std::string note = label(g.code);
            if (owner[i] != i) note += ", bitmap of " + label(glyphs[owner[i]].code);
            fprintf(f, "    {%d, %d, 0, %d, %d, {0, 0, 0}, %s},  // %s\n", g.x_size, g.y_size, g.y_pos, g.x_margin,
                    data, note.c_str());
        }
        fprintf(f, "};\n");
    }
    const auto record = [&](size_t k) {
        char head[160];
        snprintf(head, sizeof head, "%d, %d, 0x%04lX, 0x%04lX, %s, 0, %s", o.size, baseline, o.ranges[k].first,
                 o.ranges[k].second, o.aa ? "GUI_FONT_FLAG_AA" : "0", table(k).c_str());
        std::string r = "{" + c_literal(o.name) + ", " + head;
        if (k + 1 < o.ranges.size()) r += ", &range_" + std::to_string(k + 1);
        return r + "}";
    };
    // The fallbacks are defined before the records that name them, last range first.
    if (chained) fprintf(f, "\n");
    for (size_t k = o.ranges.size() - 1; k >= 1; k--)
        fprintf(f, "const gui_font range_%zu = %s;\n", k, record(k).c_str());
    fprintf(f, "\n}  // namespace\n\n");
    fprintf(f, "extern const gui_font %s;\n", o.symbol.c_str());
    fprintf(f, "const gui_font %s = %s;\n", o.symbol.c_str(), record(0).c_str());

    char summary[512];
    snprintf(summary, sizeof summary,
             "%s: %zu glyphs in %zu range%s, %zu distinct bitmaps (%zu glyphs reuse one), %zu bitmap bytes, em %.2f px, "
             "line height %d, baseline %d\n",
             o.out.empty() ? o.symbol.c_str() : o.out.c_str(), glyphs.size(), o.ranges.size(), chained ? "s" : "",
             stored, shared, total, em, o.size, baseline);
    return summary;
}

}  // namespace

int main(int argc, char** argv) {
    options o = parse(argc, argv);
    FT_Library lib;
    if (FT_Init_FreeType(&lib) != 0) fail("cannot start FreeType");
    FT_Face face;
    FILE* probe = fopen(o.font.c_str(), "rb");
    if (probe == nullptr) fail("cannot open font", o.font + ": " + strerror(errno));
    fclose(probe);
    if (FT_New_Face(lib, o.font.c_str(), 0, &face) != 0) fail("not a font FreeType reads", o.font);
    if (!FT_IS_SCALABLE(face)) fail("not a scalable font", o.font);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);

    const double asc = face->ascender, desc = face->descender;  // font units, descender negative
    if (asc - desc <= 0) fail("font has no usable ascender / descender", o.font);
    if (o.em > 0) {
        const long line = std::lround(o.em * (asc - desc) / face->units_per_EM);
        if (line < 1 || line > 255) {
            fprintf(stderr, "fontconv: --em %g gives a line height of %ld pixels, outside 1 to 255\n", o.em, line);
            exit(2);
        }
        o.size = static_cast<int>(line);
    }
    if (o.name.empty()) {
        o.name = face->family_name != nullptr ? face->family_name : "font";
        if (face->style_name != nullptr && strcmp(face->style_name, "Regular") != 0) o.name += std::string(" ") + face->style_name;
    }
    const double em = o.size * face->units_per_EM / (asc - desc);
    const int baseline = static_cast<int>(std::lround(o.size * asc / (asc - desc)));
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64.0)), 72, 72) != 0)
        fail("cannot set the size", o.font);

    std::vector<glyph> glyphs;
    for (const auto& r : o.ranges)
        for (long code = r.first; code <= r.second; code++)
            glyphs.push_back(convert(face, static_cast<uint32_t>(code), o, baseline));

    // The whole text first, then one write: a failed output leaves no partial file behind.
    char* text = nullptr;
    size_t length = 0;
    FILE* mem = open_memstream(&text, &length);
    if (mem == nullptr) fail("out of memory");
    const std::string summary = write_source(mem, o, glyphs, baseline, em);
    fclose(mem);
    bool written;
    if (o.out.empty()) {
        written = fwrite(text, 1, length, stdout) == length && fflush(stdout) == 0;
    } else {
        FILE* f = fopen(o.out.c_str(), "wb");
        if (f == nullptr) fail("cannot write", o.out + ": " + strerror(errno));
        written = fwrite(text, 1, length, f) == length;
        written = fclose(f) == 0 && written;
        if (!written) remove(o.out.c_str());
    }
    free(text);
    if (!written) fail("writing failed", o.out.empty() ? "standard output" : o.out);
    fputs(summary.c_str(), o.out.empty() ? stderr : stdout);

    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return 0;
}
