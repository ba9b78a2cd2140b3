// UTF-8 iteration, text measurement and text drawing with arbitrary bytes. The iterators are
// compared with a reference decoder written from the rules (forward: invalid bytes skipped, a cut
// character gives its partial value; backward: never a byte before the string). The text is then
// measured and drawn with arbitrary boxes, flags, alignments, line heights, clips, fonts (the
// built-in ones and one made from the input) and both painting routes, into a layer of any size
// anywhere on the display framed by guard bands, through a driver that checks every access.
// Nothing outside the clip, the layer or the box's bottom edge may change.
#include <vector>

#include "bounds_checking_driver.h"
#include "fuzz_input.h"
#include "gui.h"
#include "gui_core.h"
#include "gui_text_internal.h"
#include "headless_display.h"

namespace {

constexpr gui_color BACKGROUND = 0x12345678;  // a fill no text colour below produces
uint32_t heap_at_start;
decltype(gui_lcd_driver::draw_char_alpha) checked_char_alpha;

// ---- UTF-8 ------------------------------------------------------------------------------------

// Forward iteration as the rules state it, one call.
struct ref_forward {
    const uint8_t* p;
    gui_utf8_state st{};
    bool next(uint32_t* ch, uint8_t* len) {
        if (*p == 0) return false;
        while (*p != 0)
            if (gui_utf8_decode_byte(&st, *p++) == GUI_UTF8_DONE) break;
        *ch = st.code;
        *len = st.total;
        return true;
    }
};

bool cont(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// One backward step at index i (the last byte of a character); bytes before 0 are absent.
// Returns the length taken, 0 when the rules return false.
uint8_t ref_backward(const uint8_t* s, long i, uint32_t* ch) {
    const uint8_t b = s[i];
    if (b < 0x80) return *ch = b, 1;
    if (!cont(b)) return *ch = 0, 0;
    if (i >= 1 && (s[i - 1] & 0xE0) == 0xC0) return *ch = (s[i - 1] & 0x1Fu) << 6 | (b & 0x3F), 2;
    if (i >= 2 && cont(s[i - 1]) && (s[i - 2] & 0xF0) == 0xE0)
        return *ch = (s[i - 2] & 0x0Fu) << 12 | (s[i - 1] & 0x3Fu) << 6 | (b & 0x3F), 3;
    if (i >= 3 && cont(s[i - 1]) && cont(s[i - 2]) && (s[i - 3] & 0xF8) == 0xF0)
        return *ch = (s[i - 3] & 0x07u) << 18 | (s[i - 2] & 0x3Fu) << 12 | (s[i - 1] & 0x3Fu) << 6 | (b & 0x3F), 4;
    return *ch = 0, 0;
}

void check_utf8(const char* text, size_t n) {
    gui_string s;
    gui_string_begin(&s, text);
    ref_forward ref{reinterpret_cast<const uint8_t*>(text)};
    std::vector<uint32_t> codes;
    for (;;) {
        uint32_t ch = 0, want_ch = 0;
        uint8_t len = 0, want_len = 0;
        const bool got = gui_string_get_char(&s, &ch, &len);
        const bool want = ref.next(&want_ch, &want_len);
        FUZZ_CHECK(got == want, "forward iteration ended %s", got ? "late" : "early");
        if (!got) break;
        FUZZ_CHECK(ch == want_ch && len == want_len, "forward gave %x/%u, expected %x/%u", ch, len, want_ch, want_len);
        FUZZ_CHECK(s.str == reinterpret_cast<const char*>(ref.p), "forward iterator at the wrong byte");
        FUZZ_CHECK(s.str >= text && s.str <= text + n, "forward iterator left the string");
        codes.push_back(ch);
        FUZZ_CHECK(codes.size() <= n, "more characters than bytes");
    }
    FUZZ_CHECK(s.str == text + n, "forward iteration stopped before the zero");

    // The count of complete characters, by a fresh decoder.
    gui_utf8_state st{};
    uint32_t done = 0;
    for (size_t i = 0; i < n; i++) done += gui_utf8_decode_byte(&st, static_cast<uint8_t>(text[i])) == GUI_UTF8_DONE;
    FUZZ_CHECK(gui_string_length(text) == done, "length %u, expected %u", gui_string_length(text), done);
    FUZZ_CHECK(gui_string_length_bytes(text) == n, "byte length wrong");

    gui_string_begin(&s, text);
    gui_string_go_to_end(&s);
    long i = static_cast<long>(n) - 1;
    FUZZ_CHECK(n == 0 ? s.str == nullptr : s.str == text + i, "go_to_end at the wrong byte");
    while (s.str != nullptr) {
        uint32_t ch = 0, want_ch = 0;
        uint8_t len = 0;
        const uint8_t want_len = ref_backward(reinterpret_cast<const uint8_t*>(text), i, &want_ch);
        const bool got = gui_string_get_char_reverse(&s, &ch, &len);
        FUZZ_CHECK(got == (want_len != 0), "backward step at %ld gave %d", i, got);
        FUZZ_CHECK(ch == want_ch, "backward gave %x, expected %x", ch, want_ch);
        if (!got) {
            FUZZ_CHECK(s.str == text + i, "a refused backward step moved the iterator");
            break;
        }
        FUZZ_CHECK(len == want_len, "backward length %u, expected %u", len, want_len);
        i -= want_len;
        FUZZ_CHECK(i >= 0 ? s.str == text + i : s.str == nullptr, "backward iterator at the wrong byte");
    }

    // Encoding round trip for every code point the iterator produced.
    char out[4] = {};
    for (uint32_t code : codes) {
        const uint8_t w = gui_utf8_encode(code, out);
        if (code > 0xFFFF) {
            FUZZ_CHECK(w == 0, "encoded %x above 0xFFFF", code);
            continue;
        }
        gui_utf8_state d{};
        uint8_t r = GUI_UTF8_PARTIAL;
        for (uint8_t k = 0; k < w; k++) r = gui_utf8_decode_byte(&d, static_cast<uint8_t>(out[k]));
        FUZZ_CHECK(w >= 1 && w <= 3 && r == GUI_UTF8_DONE && d.code == code, "encode of %x does not decode back", code);
    }
}

// ---- A font made from the input ---------------------------------------------------------------

struct fuzz_font {
    gui_font font{};
    gui_font_glyph glyphs[16]{};
    std::vector<uint8_t> bitmaps[16];

    void build(fuzz_bytes& in) {
        const uint8_t flags = in.flag() ? GUI_FONT_FLAG_AA : 0;
        const uint8_t count = static_cast<uint8_t>(1 + in.pick(16));
        const uint16_t first = in.pick(4) == 0 ? in.u16() : static_cast<uint16_t>(0x20 + in.pick(96));
        const uint32_t last = first + count - 1u;
        for (int i = 0; i < count; i++) {
            gui_font_glyph& g = glyphs[i];
            g = gui_font_glyph{};
            g.x_size = static_cast<uint8_t>(in.pick(41));
            g.y_size = static_cast<uint8_t>(in.pick(41));
            g.y_pos = in.pick(2) ? static_cast<uint8_t>(in.pick(24)) : in.u8();
            g.x_margin = static_cast<uint8_t>(in.pick(2) ? in.pick(8) : in.u8());
            const size_t stride = flags ? (g.x_size + 3u) / 4 : (g.x_size + 7u) / 8;
            bitmaps[i].assign(stride * g.y_size, 0);  // exactly the bitmap: over-reads are reported
            for (uint8_t& b : bitmaps[i]) b = in.u8();
            g.data = bitmaps[i].empty() ? nullptr : bitmaps[i].data();
        }
        font = gui_font{"fuzz",
                        static_cast<uint8_t>(in.u8()),
                        0,
                        first,
                        static_cast<uint16_t>(last > 0xFFFF ? 0xFFFF : last),
                        flags,
                        0,
                        glyphs};
    }
};
fuzz_font made;

// Alpha maps are kept per glyph record; the made font's records change from input to input.
void forget_alpha_maps() {
    while (gui_list_entry* e = gui_core.glyph_cache.first) {
        gui_list_remove(&gui_core.glyph_cache, e);
        gui_mem_free(e);
    }
}

gui_dim coord(fuzz_bytes& in, int near) {
    return fuzz_coord(in, [&] { return near - 40 + in.u8(); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (gui_sys_init() != 1) abort();
    gui_headless.optional = GUI_HEADLESS_OPT_CHAR_ALPHA;
    if (headless_display_install(0xFFFFFFFF) == nullptr) abort();
    bounds_checking_driver_install();
    checked_char_alpha = gui_core.lcd.driver.draw_char_alpha;
    heap_at_start = gui_mem_get_free();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_bytes in(data, size);

    const uint32_t font_pick = in.pick(GUI_FONTS_BUILTIN_COUNT + 2);
    const gui_font* font = font_pick < GUI_FONTS_BUILTIN_COUNT ? gui_fonts_builtin[font_pick] : &made.font;
    if (font == &made.font) made.build(in);

    const gui_dim lw = static_cast<gui_dim>(1 + in.pick(96)), lh = static_cast<gui_dim>(1 + in.pick(64));
    const gui_dim lx = coord(in, 300), ly = coord(in, 200);
    guarded_layer band(lw, lh, lx, ly, 64);
    band.reset(BACKGROUND);
    gui_core.lcd.drawing_layer = &band.layer;

    gui_text_params p;
    gui_draw_text_init(&p);
    p.x = coord(in, lx), p.y = coord(in, ly);
    p.width = coord(in, lw), p.height = coord(in, lh);
    p.align = in.u8();
    p.line_height = in.pick(3) == 0 ? 0 : (in.flag() ? in.u16() : in.pick(48));
    p.flags = in.u8();
    p.color1_width = coord(in, lw / 2);
    p.color1 = 0xFF000000u | in.u8();
    p.color2 = 0xFF000000u | static_cast<uint32_t>(in.u8()) << 8;
    p.scroll_y = in.pick(3) == 0 ? coord(in, 0) : 0;
    gui_display clip{0, 0, 800, 480};
    if (in.flag()) clip = gui_display{coord(in, lx), coord(in, ly), coord(in, lx + lw), coord(in, ly + lh)};
    gui_core.lcd.driver.draw_char_alpha = in.flag() ? checked_char_alpha : nullptr;
    gui_text_set_paint_route(in.flag() ? GUI_TEXT_PAINT_DIRECT : GUI_TEXT_PAINT_PIXEL);

    // The rest is the text, in a buffer of exactly its length and the zero.
    std::vector<char> text(in.left() > 512 ? 512 : in.left());
    for (char& c : text) c = static_cast<char>(in.u8());
    text.push_back(0);
    const size_t n = strlen(text.data());
    std::vector<char> exact(text.data(), text.data() + n + 1);
    check_utf8(exact.data(), n);

    int32_t mw = -1, mh = -1;
    gui_text_measure(font, exact.data(), &p, &mw, &mh);
    FUZZ_CHECK(mw >= 0 && mh >= 0, "measured %d x %d", mw, mh);

    const gui_text_params before = p;
    gui_draw_text(&clip, font, exact.data(), &p);
    FUZZ_CHECK(bounds_checking_violations() == 0, "driver access outside the layer");
    FUZZ_CHECK(band.guard_damage().empty(), "%s", band.guard_damage().c_str());
    FUZZ_CHECK(p.y == before.y && p.width == before.width && p.height == before.height, "box changed");

    const int32_t bottom = int32_t{before.y} + before.height;
    const uint32_t* px = band.pixels();
    for (int y = 0; y < lh; y++)
        for (int x = 0; x < lw; x++) {
            if (px[y * lw + x] == BACKGROUND) continue;
            const int32_t sx = int32_t{lx} + x, sy = int32_t{ly} + y;
            FUZZ_CHECK(sx >= clip.x1 && sx < clip.x2 && sy >= clip.y1 && sy < clip.y2,
                       "pixel at %d,%d outside the clip %d,%d-%d,%d", sx, sy, clip.x1, clip.y1, clip.x2, clip.y2);
            FUZZ_CHECK(sy < bottom, "pixel at %d,%d below the box bottom %d", sx, sy, bottom);
        }

    forget_alpha_maps();
    FUZZ_CHECK(gui_mem_get_free() == heap_at_start, "text drawing kept %u heap bytes",
               heap_at_start - gui_mem_get_free());
    gui_core.lcd.drawing_layer = &gui_core.lcd.layers[0];
    return 0;
}
