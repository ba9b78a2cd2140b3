// The Cortex-M kernels on the target, which no host test can run: the STM / LDM fills and copies
// of gui_pixel_words.h (and the RAM ports' block operations over them) against plain loops at
// every length up to a few blocks, every start and with their neighbours untouched; the copy of
// a layer onto itself towards lower addresses; and the software blend of the redraw pass, as
// built for this core (two lanes per multiply, UXTB16), for every alpha and every pair of channel values against the 64-bit form
// of the same arithmetic. Then the blend's instructions per pixel on varied and on flat pixels.
#include "kernel_checks.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "gui_dispatch.h"
#include "gui_pixel32.h"
#include "gui_pixel_words.h"

namespace {

int failures;

void check(const char* name, bool ok) {
    printf("target check %s %s\n", name, ok ? "ok" : "FAILED");
    if (!ok) failures++;
}

constexpr uint32_t GUARD = 0xDEADBEEFu;
constexpr uint32_t MAX_WORDS = 100;  // three 32-word blocks and a bit

// A word that tells its position and round apart from any other.
uint32_t word_at(uint32_t i, uint32_t round) {
    return (i + 1) * 0x9E3779B1u ^ round;
}

bool fills_match(uint32_t* buf, uint32_t words) {
    for (uint32_t start = 0; start < 4; start++) {
        for (uint32_t n = 0; n <= MAX_WORDS; n++) {
            for (uint32_t i = 0; i < words; i++) buf[i] = GUARD;
            const uint32_t v = word_at(n, start);
            gui_words_fill(buf + 1 + start, n, v);
            for (uint32_t i = 0; i < words; i++) {
                const bool inside = i >= 1 + start && i < 1 + start + n;
                if (buf[i] != (inside ? v : GUARD)) return false;
            }
        }
    }
    return true;
}

bool copies_match(uint32_t* dst, uint32_t* src, uint32_t words) {
    for (uint32_t start = 0; start < 4; start++) {
        for (uint32_t n = 0; n <= MAX_WORDS; n++) {
            for (uint32_t i = 0; i < words; i++) dst[i] = GUARD, src[i] = word_at(i, n);
            gui_words_copy(dst + 1 + start, src + 3, n);
            for (uint32_t i = 0; i < words; i++) {
                const bool inside = i >= 1 + start && i < 1 + start + n;
                if (dst[i] != (inside ? src[i - 1 - start + 3] : GUARD)) return false;
            }
        }
    }
    return true;
}

// Overlapping, towards lower addresses by 1 to 40 words, as memmove would.
constexpr uint32_t MAX_SHIFT = 40;
bool overlapping_copies_match(uint32_t* buf, uint32_t* want) {
    constexpr uint32_t words = 1 + MAX_SHIFT + MAX_WORDS + 1;
    for (uint32_t shift = 1; shift <= MAX_SHIFT; shift++) {
        for (uint32_t n = 0; n <= MAX_WORDS; n += 7) {
            for (uint32_t i = 0; i < words; i++) buf[i] = want[i] = word_at(i, shift);
            memmove(want + 1, want + 1 + shift, n * 4);
            gui_words_copy(buf + 1, buf + 1 + shift, n);
            if (memcmp(buf, want, words * 4) != 0) {
                printf("target copy of %lu words %lu lower differs\n", static_cast<unsigned long>(n),
                       static_cast<unsigned long>(shift));
                return false;
            }
        }
    }
    return true;
}

// The port's block operations: a fill with a stride, and a layer's block moved onto itself one
// row up and to the left (the case that takes the word copy) and one row down (memmove).
bool blocks_match(uint32_t* buf, uint32_t* want) {
    constexpr int32_t W = 37, H = 9, STRIDE = 53;
    for (int32_t i = 0; i < STRIDE * (H + 2); i++) buf[i] = want[i] = word_at(static_cast<uint32_t>(i), 7);
    gui_pixel32_fill(buf + STRIDE + 3, W, H, STRIDE, 0x12345678u);
    for (int32_t r = 0; r < H; r++)
        for (int32_t c = 0; c < W; c++) want[STRIDE + 3 + r * STRIDE + c] = 0x12345678u;
    if (memcmp(buf, want, STRIDE * (H + 2) * 4) != 0) return false;

    for (int32_t step : {-(STRIDE + 2), STRIDE}) {
        for (int32_t i = 0; i < STRIDE * (H + 4); i++) buf[i] = want[i] = word_at(static_cast<uint32_t>(i), 9);
        uint32_t* src = buf + 2 * STRIDE + 5;
        uint32_t* want_src = want + 2 * STRIDE + 5;
        gui_pixel32_copy(src + step, src, W, H - 1, STRIDE, STRIDE);
        for (int32_t r = 0; r < H - 1; r++)
            memmove(want_src + step + r * STRIDE, want_src + r * STRIDE, W * 4);
        if (memcmp(buf, want, STRIDE * (H + 4) * 4) != 0) return false;
    }
    return true;
}

// The 64-bit form: channel = (s * k + d * (2^32 - k)) >> 32, k = alpha / 255 as a float times 2^32.
uint32_t reference_blend(uint32_t s, uint32_t d, uint64_t k) {
    const uint64_t kb = (1ull << 32) - k;
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint64_t c = (((s >> shift) & 0xFF) * k + ((d >> shift) & 0xFF) * kb) >> 32;
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

// Source and destination channels in every pair: red (x, y), green (y, x), blue (x ^ y, 255 - x).
uint32_t pair_source(uint32_t x, uint32_t y) {
    return (x * 37u) << 24 | x << 16 | y << 8 | (x ^ y);
}
uint32_t pair_destination(uint32_t x, uint32_t y) {
    return (y * 11u) << 24 | y << 16 | x << 8 | (255 - x);
}
void fill_pairs(uint32_t* src, uint32_t* dst) {
    for (uint32_t y = 0; y < 256; y++)
        for (uint32_t x = 0; x < 256; x++) src[y * 256 + x] = pair_source(x, y), dst[y * 256 + x] = pair_destination(x, y);
}

gui_layer layer_of(uint32_t* pixels) {
    gui_layer l{};
    l.data = pixels;
    l.width = l.height = 256;
    return l;
}

bool blend_exact(uint32_t* src, uint32_t* dst) {
    gui_layer s = layer_of(src), d = layer_of(dst);
    for (uint32_t alpha = 0; alpha <= 255; alpha++) {
        fill_pairs(src, dst);
        gui_redraw_blend_software(&d, &s, static_cast<uint8_t>(alpha));
        const float a = static_cast<float>(alpha) / 255.0f;
        const uint64_t k = static_cast<uint64_t>(static_cast<double>(a) * 4294967296.0);
        for (uint32_t y = 0; y < 256; y++)
            for (uint32_t x = 0; x < 256; x++) {
                const uint32_t s_px = pair_source(x, y), d_px = pair_destination(x, y), got = dst[y * 256 + x];
                if (got != reference_blend(s_px, d_px, k)) {
                    printf("target blend of 0x%08lx over 0x%08lx at alpha %lu gives 0x%08lx\n",
                           static_cast<unsigned long>(s_px), static_cast<unsigned long>(d_px),
                           static_cast<unsigned long>(alpha), static_cast<unsigned long>(got));
                    return false;
                }
            }
    }
    return true;
}

uint32_t counted_blend(const kernel_checks_board& b, uint32_t* src, uint32_t* dst) {
    gui_layer s = layer_of(src), d = layer_of(dst);
    const uint64_t c0 = b.cycles();
    gui_redraw_blend_software(&d, &s, 128);
    const uint64_t c1 = b.cycles();
    return static_cast<uint32_t>((c1 - c0) * b.instructions_per_cycle);
}

}  // namespace

int firmware_kernel_checks(const kernel_checks_board& b) {
    failures = 0;
    constexpr uint32_t words = MAX_WORDS + 8;
    check("word fill at every length and start", fills_match(b.scratch_a, words));
    check("word copy at every length and start", copies_match(b.scratch_a, b.scratch_b, words));
    check("word copy onto itself towards lower addresses", overlapping_copies_match(b.scratch_a, b.scratch_b));
    check("block fill and copy of the RAM ports", blocks_match(b.scratch_a, b.scratch_b));
    check("software blend exact for every alpha and pair", blend_exact(b.scratch_a, b.scratch_b));

    // Instructions per pixel: the pairs above (no two neighbours alike), then a flat block.
    fill_pairs(b.scratch_a, b.scratch_b);
    const uint32_t varied = counted_blend(b, b.scratch_a, b.scratch_b);
    for (uint32_t i = 0; i < 65536; i++) b.scratch_a[i] = 0xFF3366CCu, b.scratch_b[i] = 0xFFFFFFFFu;
    const uint32_t flat = counted_blend(b, b.scratch_a, b.scratch_b);
    printf("measure blend of 256 x 256 pixels at alpha 128: varied %lu instructions (%lu.%02lu a pixel), flat %lu "
           "(%lu.%02lu)\n",
           static_cast<unsigned long>(varied), static_cast<unsigned long>(varied / 65536),
           static_cast<unsigned long>(varied % 65536 * 100 / 65536), static_cast<unsigned long>(flat),
           static_cast<unsigned long>(flat / 65536), static_cast<unsigned long>(flat % 65536 * 100 / 65536));
    return failures;
}
