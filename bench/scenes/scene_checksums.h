// The checksum (scenes::frame_checksum) of the frame each scene of scenes.h shows after its
// refresh, recorded from the library before its hot paths were rewritten (scripts/bench_ir.sh
// prints them). The host's checksum test and the Cortex-M4 scenes firmware both compare with
// this table: every speed-up, portable or for one processor, must leave each pixel as it was.
#pragma once

#include <cstdint>
#include <cstring>

namespace scenes {

struct pinned_checksum {
    const char* name;
    uint64_t sum;
};

inline constexpr pinned_checksum pinned_checksums[] = {
    {"fill", 0xb9f1adb50c143325},
    {"text", 0xb013799a824c3e6d},
    {"alpha", 0xbb71da54e6cf0b05},
    {"button", 0x9b823013b876ce25},
    {"demo-window", 0x821cf7def60008c4},
    {"demo-buttons", 0xf3422481d6e4f212},
    {"demo-edit-text", 0x9fd1061306d15875},
    {"demo-graph", 0x749fa73237eaa661},
    {"demo-progress-bar", 0xdfcc2252ef444505},
    {"demo-led", 0x3285b48fee32a6a5},
    {"demo-listcontainer", 0x266627c2f09d1d1d},
    {"demo-text-view", 0xcc4318bb3e036c45},
    {"demo-slider", 0x645d0eec0c2e594e},
    {"demo-listbox", 0xbccc1529f189e0ea},
    {"demo-listview", 0x44d1ae37dd7c24c3},
    {"demo-debugbox", 0xb496f58353784795},
    {"demo-dropdown", 0x5fb637f566621b75},
    {"demo-checkbox", 0x43fe7686a3b16ec3},
    {"demo-radiobox", 0x62301d6f80f6948d},
};

// The pinned entry of the scene with that name, null when there is none.
inline const pinned_checksum* pinned_checksum_of(const char* name) {
    for (const pinned_checksum& p : pinned_checksums)
        if (strcmp(p.name, name) == 0) return &p;
    return nullptr;
}

}  // namespace scenes
