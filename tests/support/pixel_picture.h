// Pictures of screen regions as text, so a drawing test states what it expects as a small
// drawing and a failure shows both pictures:
//
//   EXPECT_EQ(shown_picture(10, 10, 4, 3, {{BLACK, '#'}, {WHITE, '.'}}),
//             "####\n"
//             "#..#\n"
//             "####\n");
//
// Every pixel becomes the character its colour has in the legend, '?' for any other colour.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gui.h"
#include "gui_core.h"
#include "gui_headless.h"

using picture_legend = std::vector<std::pair<gui_color, char>>;

// Region (x, y, w, h) of a layer as rows of characters, one row per line.
inline std::string layer_picture(const gui_layer* layer, int x, int y, int w, int h, const picture_legend& legend) {
    std::string out;
    for (int j = y; j < y + h; j++) {
        for (int i = x; i < x + w; i++) {
            const gui_color c = gui_headless_pixel(layer, static_cast<gui_dim>(i), static_cast<gui_dim>(j));
            char ch = '?';
            for (const auto& [color, symbol] : legend) {
                if (color == c) {
                    ch = symbol;
                    break;
                }
            }
            out += ch;
        }
        out += '\n';
    }
    return out;
}

// The same for the layer that is shown (the one last handed to the display driver).
inline std::string shown_picture(int x, int y, int w, int h, const picture_legend& legend) {
    return layer_picture(gui_core.lcd.active_layer, x, y, w, h, legend);
}
