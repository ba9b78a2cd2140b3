// Fixture for the drawing tests: the headless display set up through its control entry (no
// gui_init), layer 0 as active and drawing layer, filled with a background colour, and a clip
// covering the whole display. Pixel sets are compared as sorted lists of (x, y).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "gui.h"
#include "gui_core.h"
#include "gui_headless.h"
#include "headless_display.h"

using pixel_list = std::vector<std::pair<int, int>>;

inline constexpr gui_color draw_bg = 0xFF123456;

inline pixel_list sorted(pixel_list p) {
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    return p;
}

// Pixels of the rectangle x .. x+w-1, y .. y+h-1.
inline pixel_list rect_pixels(int x, int y, int w, int h) {
    pixel_list out;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) out.emplace_back(i, j);
    return sorted(out);
}

inline pixel_list joined(std::initializer_list<pixel_list> parts) {
    pixel_list out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return sorted(out);
}

class draw_test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(gui_sys_init(), 1);  // the OS layer comes up before the display, as at start-up
        gui_headless_reset_settings();
        install_driver();
    }

    // (Re)initialises the display with the current gui_headless settings.
    void install_driver() {
        layer = headless_display_install(draw_bg);
        ASSERT_NE(layer, nullptr);
    }

    void clear() {
        uint32_t* p = static_cast<uint32_t*>(layer->data);
        std::fill(p, p + static_cast<size_t>(layer->width) * layer->height, draw_bg);
    }

    gui_color at(int x, int y) const {
        return static_cast<const uint32_t*>(layer->data)[static_cast<size_t>(y) * layer->width + x];
    }

    // Every pixel of the drawing layer that is no longer the background, in screen coordinates.
    pixel_list changed() const {
        const gui_layer* l = gui_core.lcd.drawing_layer;
        const uint32_t* p = static_cast<const uint32_t*>(l->data);
        pixel_list out;
        for (int y = 0; y < l->height; y++)
            for (int x = 0; x < l->width; x++)
                if (p[static_cast<size_t>(y) * l->width + x] != draw_bg) out.emplace_back(x + l->x_offset, y + l->y_offset);
        return sorted(out);
    }

    gui_layer* layer = nullptr;
    gui_display disp{0, 0, 800, 480};
};
