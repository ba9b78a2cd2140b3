// PNG export of a layer through libpng: 8-bit RGB, rows top to bottom.
#include <png.h>

#include <cstdio>
#include <vector>

#include "gui_headless.h"

// Converts a layer's 32-bit pixels to RGB one row at a time and streams them through libpng into a
// file. An existing file at path is overwritten, and a failure after opening can leave an
// incomplete one behind. Each exit past that point releases the libpng structures and closes the
// file.
uint8_t gui_headless_write_png(const gui_layer* layer, const char* path) {
    if (layer == nullptr || layer->data == nullptr || path == nullptr || layer->width <= 0 || layer->height <= 0)
        return 0;
    FILE* f = fopen(path, "wb");
    if (f == nullptr) return 0;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        fclose(f);
        return 0;
    }
    std::vector<png_byte> row(static_cast<size_t>(layer->width) * 3);
    // libpng reports errors by jumping back here. row is built before this point, so the jump does
    // not bypass its construction.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return 0;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, layer->width, layer->height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const uint32_t* pixels = static_cast<const uint32_t*>(layer->data);
    for (int y = 0; y < layer->height; y++) {
        for (int x = 0; x < layer->width; x++) {
            const uint32_t p = pixels[static_cast<size_t>(y) * layer->width + x];
            row[x * 3 + 0] = (p >> 16) & 0xFF;
            row[x * 3 + 1] = (p >> 8) & 0xFF;
            row[x * 3 + 2] = p & 0xFF;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only now, so a failed close counts as a failed write.
    const bool closed = fclose(f) == 0;
    return closed ? 1 : 0;
}
