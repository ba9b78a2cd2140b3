// libpng's simplified reading would do too, but its error texts are poorer and it applies gamma;
// the classic interface keeps the stored values and says what went wrong.
#include "imgconv_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cerrno>
#include <cstring>

namespace {

struct reader {
    std::string message;
    std::vector<png_bytep> rows;  // here, not a local: locals changed after setjmp are lost by the jump
};

void on_error(png_structp png, png_const_charp msg) {
    auto* r = static_cast<reader*>(png_get_error_ptr(png));
    r->message = msg;
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

}  // namespace

bool read_png_rgba(const std::string& path, uint32_t max_side, rgba_picture& out, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    unsigned char sig[8] = {};
    const size_t got = std::fread(sig, 1, sizeof sig, f);
    if (got != sizeof sig || png_sig_cmp(sig, 0, sizeof sig) != 0) {
        std::fclose(f);
        error = path + " is not a PNG file";
        return false;
    }
    reader r;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, on_error, on_warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        error = path + ": " + (r.message.empty() ? "damaged PNG" : r.message);
        return false;
    }
    png_init_io(png, f);
    png_set_sig_bytes(png, sizeof sig);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int color = png_get_color_type(png, info);
    if (w > max_side || h > max_side) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        error = path + " is " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels, more than the library's coordinates reach (" + std::to_string(max_side) + " a side)";
        return false;
    }
    // Everything to 8-bit RGBA: palettes and small grey depths expanded, tRNS to an alpha channel,
    // grey copied into R, G and B, an opaque alpha added where there is none.
    png_set_expand(png);
    png_set_scale_16(png);
    if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected pixel layout");
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    r.rows.resize(h);
    for (png_uint_32 y = 0; y < h; y++) r.rows[y] = out.rgba.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, r.rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}
