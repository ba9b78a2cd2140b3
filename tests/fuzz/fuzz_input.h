// Shared pieces of the fuzz targets: a reader that turns the fuzzer's bytes into choices, and a
// failure report that stops the run so libFuzzer saves the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui_types.h"

// Reads little-endian values off the input; past its end every read gives 0, so any input,
// the empty one included, is a complete program.
class fuzz_bytes {
public:
    fuzz_bytes(const uint8_t* data, size_t size) : p(data), end(data + size) {}

    bool empty() const { return p >= end; }
    size_t left() const { return static_cast<size_t>(end - p); }
    uint8_t u8() { return p < end ? *p++ : 0; }
    uint16_t u16() { return static_cast<uint16_t>(u8() | u8() << 8); }
    uint32_t u32() { return static_cast<uint32_t>(u16()) | static_cast<uint32_t>(u16()) << 16; }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    bool flag() { return (u8() & 1) != 0; }
    // One of n choices (n > 0).
    uint32_t pick(uint32_t n) { return u8() % n; }
    // A float request: mostly small pixel or percent values, sometimes the extremes and NaN.
    float number() {
        switch (u8() % 8) {
            case 0:
                return static_cast<float>(static_cast<int8_t>(u8()));
            case 1:
                return static_cast<float>(i16());
            case 2: {
                const uint32_t bits = u32();
                float f;
                memcpy(&f, &bits, sizeof f);
                return f;
            }
            case 3:
                return static_cast<float>(u8() % 101);  // a percentage
            default:
                return static_cast<float>(u8());
        }
    }
    // Up to max bytes as a zero-terminated string in out (max + 1 bytes); returns the length.
    size_t text(char* out, size_t max) {
        size_t n = u8();
        if (n > max) n = max;
        if (n > left()) n = left();
        memcpy(out, p, n);
        p += n;
        out[n] = 0;
        return n;
    }

private:
    const uint8_t* p;
    const uint8_t* end;
};

// A pixel coordinate: any 16-bit value, a small signed one, or (half the time) the caller's
// kind of plausible value, read by `plausible`.
template <typename Plausible>
gui_dim fuzz_coord(fuzz_bytes& in, Plausible plausible) {
    switch (in.pick(4)) {
        case 0:
            return in.i16();
        case 1:
            return static_cast<gui_dim>(static_cast<int8_t>(in.u8()));
        default:
            return static_cast<gui_dim>(plausible());
    }
}

// A broken invariant: say which and abort, so the fuzzer keeps the input as a crash.
#define FUZZ_CHECK(cond, ...)                                                               \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, #cond); \
            fprintf(stderr, "  " __VA_ARGS__);                                              \
            fprintf(stderr, "\n");                                                          \
            abort();                                                                        \
        }                                                                                   \
    } while (0)
