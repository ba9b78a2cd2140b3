// Fills and copies of 32-bit words at the store limit of a Cortex-M core, for the library's layer
// preparation (the zeroing of temporary layers) and the RAM-backed display ports' fills and
// copies (port/common/gui_pixel32.h, which the catch-up copy goes through).
//
// A Cortex-M3, M4 or M7 (ARMv7-M, ARMv7E-M) stores or loads eight registers with one STM or LDM:
// a fill takes 6 instructions per 32 words here, a copy 6 per 16, where a word loop takes 3 or
// more per word and newlib's memset and memcpy about 1.75 and 2.1. The C library's routines are
// no help there, and a microcontroller has no vector unit that would turn a loop into wide
// stores. Only these cores define GUI_PIXEL_WORDS_STM as 1, and only there may the functions be
// called; every other processor keeps the callers' portable code (wmemset, memset, memmove).
//
//   gui_words_fill(dst, n, v);     // n words at dst (4-byte aligned) set to v
//   gui_words_copy(dst, src, n);   // n words from src to dst, ascending: dst at or below src, or
//                                  // not overlapping it
#pragma once

#include <cstdint>

#if defined(__ARM_ARCH_7EM__) || defined(__ARM_ARCH_7M__)
#define GUI_PIXEL_WORDS_STM 1
#else
#define GUI_PIXEL_WORDS_STM 0
#endif

#if GUI_PIXEL_WORDS_STM

// The eight data registers of a block, in ascending order as STM and LDM take them. r7 is left
// out: it is the frame pointer of Thumb code built without optimisation.
#define GUI_WORDS_LIST "{r4, r5, r6, r8, r9, r10, r11, r12}"

inline void gui_words_fill(uint32_t* dst, uint32_t n, uint32_t v) {
    if (n >= 8) {
        register uint32_t a asm("r4") = v, b asm("r5") = v, c asm("r6") = v, d asm("r8") = v;
        register uint32_t e asm("r9") = v, f asm("r10") = v, g asm("r11") = v, h asm("r12") = v;
        if (uint32_t blocks = n >> 5) {  // 32 words a turn
            __asm volatile(
                "1: stmia %[p]!, " GUI_WORDS_LIST
                "\n stmia %[p]!, " GUI_WORDS_LIST "\n stmia %[p]!, " GUI_WORDS_LIST "\n stmia %[p]!, " GUI_WORDS_LIST
                "\n subs %[k], %[k], #1\n bne 1b"
                : [p] "+r"(dst), [k] "+r"(blocks)
                : "r"(a), "r"(b), "r"(c), "r"(d), "r"(e), "r"(f), "r"(g), "r"(h)
                : "cc", "memory");
        }
        for (uint32_t left = (n >> 3) & 3; left > 0; left--)  // then 8 at a time
            __asm volatile("stmia %[p]!, " GUI_WORDS_LIST
                           : [p] "+r"(dst)
                           : "r"(a), "r"(b), "r"(c), "r"(d), "r"(e), "r"(f), "r"(g), "r"(h)
                           : "memory");
    }
    for (uint32_t left = n & 7; left > 0; left--) *dst++ = v;
}

inline void gui_words_copy(uint32_t* dst, const uint32_t* src, uint32_t n) {
    if (n >= 8) {
        register uint32_t a asm("r4"), b asm("r5"), c asm("r6"), d asm("r8");
        register uint32_t e asm("r9"), f asm("r10"), g asm("r11"), h asm("r12");
        if (uint32_t blocks = n >> 4) {  // 16 words a turn
            __asm volatile(
                "1: ldmia %[s]!, " GUI_WORDS_LIST "\n stmia %[p]!, " GUI_WORDS_LIST "\n ldmia %[s]!, " GUI_WORDS_LIST
                "\n stmia %[p]!, " GUI_WORDS_LIST "\n subs %[k], %[k], #1\n bne 1b"
                : [p] "+r"(dst), [s] "+r"(src), [k] "+r"(blocks), "=r"(a), "=r"(b), "=r"(c), "=r"(d), "=r"(e),
                  "=r"(f), "=r"(g), "=r"(h)
                :
                : "cc", "memory");
        }
        if (n & 8)
            __asm volatile("ldmia %[s]!, " GUI_WORDS_LIST "\n stmia %[p]!, " GUI_WORDS_LIST
                           : [p] "+r"(dst), [s] "+r"(src), "=r"(a), "=r"(b), "=r"(c), "=r"(d), "=r"(e), "=r"(f),
                             "=r"(g), "=r"(h)
                           :
                           : "memory");
    }
    for (uint32_t left = n & 7; left > 0; left--) *dst++ = *src++;
}

#undef GUI_WORDS_LIST

#endif
