// The picture the SPI panel driver must give: the session of spi_panel_scene.h on the headless
// port in full-frame mode. Usage: spi_panel_reference WIDTH HEIGHT FILE. For every step it writes
// to FILE the step's name in 48 bytes (zero-padded) and then the shown picture, row by row, as
// 32-bit 0xAARRGGBB words in the host's byte order. Status 0 when the whole session ran.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display_settle.h"
#include "gui_headless.h"
#include "spi_panel_scene.h"

namespace {

gui_dim width, height;
FILE* out;

bool settle() { return settle_display(); }

void record(const char* step) {
    char name[48] = {};
    strncpy(name, step, sizeof name - 1);
    fwrite(name, 1, sizeof name, out);
    for (gui_dim y = 0; y < height; y++) {
        for (gui_dim x = 0; x < width; x++) {
            const gui_color c = gui_headless_panel_pixel(x, y);
            fwrite(&c, sizeof c, 1, out);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: spi_panel_reference WIDTH HEIGHT FILE\n");
        return 2;
    }
    out = fopen(argv[3], "wb");
    if (out == nullptr) {
        fprintf(stderr, "spi_panel_reference: cannot write %s\n", argv[3]);
        return 1;
    }
    width = static_cast<gui_dim>(atoi(argv[1]));
    height = static_cast<gui_dim>(atoi(argv[2]));
    gui_headless.width = width;
    gui_headless.height = height;
    if (gui_init() != 0) {
        fprintf(stderr, "spi_panel_reference: the library did not start\n");
        return 1;
    }
    const char* failure = spi_scene_run(spi_scene_hooks{settle, record}, width, height);
    if (failure != nullptr) {
        fprintf(stderr, "spi_panel_reference: %s\n", failure);
        return 1;
    }
    return fclose(out) == 0 ? 0 : 1;
}
