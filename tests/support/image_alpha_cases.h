// The table every port's 32-bit image block is checked against: source pixels of alpha 0, 1, 128,
// 254 and 255 over known backgrounds, with what source over must give, computed here in floating
// point (each channel rounded to nearest; the alpha byte as a channel whose source is 255).
#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

struct image_alpha_case {
    uint32_t src, dst, want;
};

inline uint32_t image_alpha_expected(uint32_t s, uint32_t d) {
    const double a = (s >> 24) / 255.0;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double sc = shift == 24 ? 255.0 : (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= static_cast<uint32_t>(std::lround(sc * a + dc * (1.0 - a))) << shift;
    }
    return out;
}

inline std::vector<image_alpha_case> image_alpha_cases() {
    const uint32_t colours[] = {0x00FF8040u, 0x00000000u, 0x00FFFFFFu, 0x00123456u};
    const uint32_t alphas[] = {0, 1, 128, 254, 255};
    const uint32_t backgrounds[] = {0xFFFFFFFFu, 0xFF000000u, 0xFF336699u, 0x80204060u, 0x00000000u};
    std::vector<image_alpha_case> cases;
    for (uint32_t c : colours)
        for (uint32_t a : alphas)
            for (uint32_t d : backgrounds) cases.push_back({a << 24 | c, d, image_alpha_expected(a << 24 | c, d)});
    return cases;
}

// A few worked values, so that the table's arithmetic is itself pinned.
inline constexpr image_alpha_case image_alpha_pinned[] = {
    {0x80FF8040u, 0xFFFFFFFFu, 0xFFFFBF9Fu},  // half orange over white
    {0x01FFFFFFu, 0xFF000000u, 0xFF010101u},  // alpha 1: 255 / 255 = 1
    {0xFEFFFFFFu, 0xFF000000u, 0xFFFEFEFEu},
    {0x00123456u, 0xFF336699u, 0xFF336699u},  // alpha 0 leaves the pixel
    {0xFF123456u, 0x80204060u, 0xFF123456u},  // alpha 255 replaces it, alpha byte included
    {0x80FFFFFFu, 0x00000000u, 0x80808080u},  // over nothing: alpha 128, half the colour
};

// Runs the table and the pinned values through block(dst, src bytes, width), one row of pixels
// over one row of backgrounds, the source in the image's byte order (blue, green, red, alpha).
// Returns the number of pixels that came out wrong, each reported through fail(case, got).
template <typename Block, typename Fail>
int image_alpha_run(Block block, Fail fail) {
    std::vector<image_alpha_case> cases = image_alpha_cases();
    cases.insert(cases.end(), std::begin(image_alpha_pinned), std::end(image_alpha_pinned));
    std::vector<uint8_t> src;
    std::vector<uint32_t> dst;
    for (const auto& c : cases) {
        for (int shift = 0; shift < 32; shift += 8) src.push_back(static_cast<uint8_t>(c.src >> shift));
        dst.push_back(c.dst);
    }
    block(dst.data(), src.data(), static_cast<int>(cases.size()));
    int wrong = 0;
    for (size_t i = 0; i < cases.size(); i++) {
        if (dst[i] != cases[i].want) {
            wrong++;
            fail(cases[i], dst[i]);
        }
    }
    return wrong;
}
