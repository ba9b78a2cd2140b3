// fontconv: renders a TrueType / OpenType font with FreeType into the library's bitmap font format
// and writes it as a C++ source of constant data (bitmaps, glyph table, font record).
//
//   fontconv --font FILE --size PX --first CP --last CP [--aa] --name "NAME" --symbol IDENT --out FILE.cpp
//
// --size is the font's nominal height: its line height and the `size` field of the record.
// --aa gives 2 bits per pixel (anti-aliased), otherwise 1 bit per pixel. Every code point of
// first..last gets a glyph record; one the source lacks gets an empty glyph (no bitmap, no advance).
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
// gives byte-identical files.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct options {
    std::string font, name, symbol, out;
    int size = 0;
    long first = -1, last = -1;
    bool aa = false;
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

void usage() {
    fprintf(stderr,
            "usage: fontconv --font FILE --size PX --first CP --last CP [--aa] --name NAME --symbol IDENT "
            "--out FILE.cpp\n");
    exit(2);
}

options parse(int argc, char** argv) {
    options o;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (a == "--font") o.font = value();
        else if (a == "--size") o.size = atoi(value().c_str());
        else if (a == "--first") o.first = strtol(value().c_str(), nullptr, 0);
        else if (a == "--last") o.last = strtol(value().c_str(), nullptr, 0);
        else if (a == "--aa") o.aa = true;
        else if (a == "--name") o.name = value();
        else if (a == "--symbol") o.symbol = value();
        else if (a == "--out") o.out = value();
        else usage();
    }
    if (o.font.empty() || o.name.empty() || o.symbol.empty() || o.out.empty()) usage();
    if (o.size <= 0 || o.size > 255) fail("--size must be 1..255");
    if (o.first < 0 || o.last < o.first || o.last > 0xFFFF) fail("--first/--last must be 0 <= first <= last <= 0xFFFF");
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

void write_source(const options& o, const std::vector<glyph>& glyphs, int baseline, double em) {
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

    FILE* f = fopen(o.out.c_str(), "wb");
    if (f == nullptr) fail("cannot write", o.out);
    fprintf(f, "// %s: %d px, %s, code points 0x%04lX-0x%04lX.\n", c_literal(o.name).c_str(), o.size,
            o.aa ? "2 bits per pixel" : "1 bit per pixel", o.first, o.last);
    fprintf(f, "// Generated by tools/fontconv from %s (em %.2f px, baseline at row %d).\n",
            basename_of(o.font).c_str(), em, baseline);
    fprintf(f, "// A bitmap used by several glyphs is stored once; its comment names them all.\n");
    fprintf(f, "// Do not edit: regenerate with scripts/gen_fonts.sh.\n");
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

    fprintf(f, "// x_size, y_size, x_pos, y_pos, x_margin, reserved, data\n");
    fprintf(f, "const gui_font_glyph glyphs[] = {\n");
    for (size_t i = 0; i < glyphs.size(); i++) {
        const glyph& g = glyphs[i];
        char data[48];
        if (g.bits.empty()) snprintf(data, sizeof data, "nullptr");
        else snprintf(data, sizeof data, "bitmaps + %zu", offset[i]);
        std::string note = label(g.code);
        if (owner[i] != i) note += ", bitmap of " + label(glyphs[owner[i]].code);
        fprintf(f, "    {%d, %d, 0, %d, %d, {0, 0, 0}, %s},  // %s\n", g.x_size, g.y_size, g.y_pos, g.x_margin, data,
                note.c_str());
    }
    fprintf(f, "};\n\n}  // namespace\n\n");
    fprintf(f, "extern const gui_font %s;\n", o.symbol.c_str());
    fprintf(f, "const gui_font %s = {%s, %d, 0, 0x%04lX, 0x%04lX, %s, 0, glyphs};\n", o.symbol.c_str(),
            c_literal(o.name).c_str(), o.size, o.first, o.last, o.aa ? "GUI_FONT_FLAG_AA" : "0");
    if (fclose(f) != 0) fail("cannot write", o.out);
    printf("%s: %zu glyphs, %zu distinct bitmaps (%zu glyphs reuse one), %zu bitmap bytes, em %.2f px, baseline %d\n",
           o.out.c_str(), glyphs.size(), stored, shared, total, em, baseline);
}

}  // namespace

int main(int argc, char** argv) {
    const options o = parse(argc, argv);
    FT_Library lib;
    if (FT_Init_FreeType(&lib) != 0) fail("cannot start FreeType");
    FT_Face face;
    if (FT_New_Face(lib, o.font.c_str(), 0, &face) != 0) fail("cannot open font", o.font);
    if (!FT_IS_SCALABLE(face)) fail("not a scalable font", o.font);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);

    const double asc = face->ascender, desc = face->descender;  // font units, descender negative
    if (asc - desc <= 0) fail("font has no usable ascender / descender", o.font);
    const double em = o.size * face->units_per_EM / (asc - desc);
    const int baseline = static_cast<int>(std::lround(o.size * asc / (asc - desc)));
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64.0)), 72, 72) != 0)
        fail("cannot set the size", o.font);

    std::vector<glyph> glyphs;
    for (long code = o.first; code <= o.last; code++) glyphs.push_back(convert(face, static_cast<uint32_t>(code), o, baseline));
    write_source(o, glyphs, baseline, em);

    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return 0;
}
