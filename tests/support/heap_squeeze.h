// Uses up the library's heap for as long as it lives, so that a chosen allocation fails: only a
// hole of `keep` bytes (0: none) is left free, then everything is given back.
#pragma once

#include <vector>

#include "gui_mem.h"

class heap_squeeze {
public:
    explicit heap_squeeze(uint32_t keep) {
        void* hole = keep ? gui_mem_alloc(keep) : nullptr;
        for (uint32_t size = 1u << 22; size > 0; size /= 2) {
            while (void* p = gui_mem_alloc(size)) blocks.push_back(p);
        }
        gui_mem_free(hole);
    }
    ~heap_squeeze() {
        for (void* p : blocks) gui_mem_free(p);
    }
    heap_squeeze(const heap_squeeze&) = delete;
    heap_squeeze& operator=(const heap_squeeze&) = delete;

private:
    std::vector<void*> blocks;
};
