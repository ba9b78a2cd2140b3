// The window's events as the library's input: the left mouse button as touch, the PC keyboard as
// key presses (with the keys setting), and the screenshot key (with a screenshot directory),
// which the library never sees.
#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "gui_input.h"
#include "gui_lcd_sdl.h"

static void send_touch(uint8_t count, int x, int y, uint32_t status);
static void key_down(const SDL_KeyboardEvent& e, const gui_sdl_settings& settings);
static void take_screenshot(const char* dir);
static void send_control_key(uint8_t code);
static uint8_t char_length(const char* text);

// Reused for every mouse event; only "SDL Thread" touches it.
static gui_touch_data touch;

// Left button press, drag and release become touch samples; other buttons, motion without the
// button and the window's close request are ignored. Keys are only read with the keys setting,
// the screenshot key with a screenshot directory.
void gui_sdl_handle_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return;
            send_touch(1, e.button.x, e.button.y, 1);
            gui_sdl_mouse_down.store(1);
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return;
            send_touch(0, e.button.x, e.button.y, 0);
            gui_sdl_mouse_down.store(0);
            return;
        case SDL_MOUSEMOTION:
            if (gui_sdl_mouse_down.load()) send_touch(1, e.motion.x, e.motion.y, 1);
            return;
        case SDL_KEYDOWN:
            key_down(e.key, gui_sdl_get_settings());
            return;
        case SDL_TEXTINPUT:
            if (gui_sdl_get_settings().keys) gui_sdl_type_text(e.text.text);
            return;
        default:
            return;
    }
}

// Rounds down, so every window pixel of a zoomed display pixel gives that pixel, also left of
// and above the window (a drag that leaves it).
void gui_sdl_window_to_display(int zoom, int window_x, int window_y, int16_t* x, int16_t* y) {
    if (zoom < 1) zoom = 1;
    const auto down = [zoom](int v) { return v >= 0 ? v / zoom : -((-v + zoom - 1) / zoom); };
    *x = static_cast<int16_t>(down(window_x));
    *y = static_cast<int16_t>(down(window_y));
}

// Control bytes are not characters: Backspace and Enter come as key events. A byte that does not
// start a whole UTF-8 character is skipped.
uint32_t gui_sdl_type_text(const char* text) {
    uint32_t queued = 0;
    while (*text != '\0') {
        const uint8_t n = char_length(text);
        const uint8_t lead = static_cast<uint8_t>(*text);
        if (n == 0 || lead < 0x20 || lead == 0x7F) {
            text++;
            continue;
        }
        gui_key_data key{};
        memcpy(key.keys, text, n);
        queued += gui_input_key_add(&key);
        text += n;
    }
    return queued;
}

// The copy is taken between two passes ("gui_thread" holds the core mutex for a whole pass), so
// it is a whole frame, in the panel's colours as the window shows it (the outlines of --show-redraw
// are the window's only).
uint8_t gui_sdl_save_screenshot(const char* dir, char* path, size_t path_size) {
    const gui_sdl_settings settings = gui_sdl_get_settings();
    std::vector<uint32_t> pixels(static_cast<size_t>(settings.width) * settings.height);
    gui_sdl_copy_shown(pixels.data());
    for (unsigned n = 1; n < 100000; n++) {
        const int length = snprintf(path, path_size, "%s/pc_simulator-%u.png", dir, n);
        if (length < 0 || static_cast<size_t>(length) >= path_size) {
            errno = ENAMETOOLONG;
            return 0;
        }
        FILE* f = fopen(path, "wbx");  // never overwrites an earlier screenshot
        if (f == nullptr) {
            if (errno == EEXIST) continue;
            return 0;
        }
        const uint8_t written = gui_sdl_write_png(f, pixels.data(), settings.width, settings.height);
        const bool closed = fclose(f) == 0;
        if (written && closed) return 1;
        remove(path);
        return 0;
    }
    return 0;
}

uint8_t gui_sdl_write_png(FILE* f, const uint32_t* pixels, int width, int height) {
    if (f == nullptr || pixels == nullptr || width <= 0 || height <= 0) return 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return 0;
    }
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);  // before setjmp: a long jump keeps it
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; y++) {
        const uint32_t* p = pixels + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; x++) {
            row[x * 3 + 0] = static_cast<png_byte>(p[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(p[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(p[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 1;
}

static void send_touch(uint8_t count, int x, int y, uint32_t status) {
    touch.count = count;
    gui_sdl_window_to_display(gui_sdl_get_settings().zoom, x, y, &touch.x[0], &touch.y[0]);
    touch.status = status;
    gui_input_touch_add(&touch);
}

// Backspace and Enter repeat while held, as they do in any text field; the screenshot does not.
// An edit text takes a line feed as a new line and refuses a carriage return, so Enter is a
// line feed.
static void key_down(const SDL_KeyboardEvent& e, const gui_sdl_settings& settings) {
    if (e.keysym.sym == SDLK_F12 && settings.screenshot_dir != nullptr) {
        if (!e.repeat) take_screenshot(settings.screenshot_dir);
        return;
    }
    if (!settings.keys) return;
    switch (e.keysym.sym) {
        case SDLK_BACKSPACE:
            send_control_key(GUI_KEY_BACKSPACE);
            return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            send_control_key(GUI_KEY_LF);
            return;
        default:
            return;  // characters come as text input
    }
}

static void take_screenshot(const char* dir) {
    char path[4096];
    if (gui_sdl_save_screenshot(dir, path, sizeof path)) {
        printf("Screenshot saved as %s\r\n", path);
    } else {
        printf("Screenshot not saved in %s: %s\r\n", dir, strerror(errno));
    }
    fflush(stdout);
}

static void send_control_key(uint8_t code) {
    gui_key_data key{};
    key.keys[0] = static_cast<char>(code);
    gui_input_key_add(&key);
}

// Bytes of the UTF-8 character at text, 0 when none starts there.
static uint8_t char_length(const char* text) {
    const uint8_t lead = static_cast<uint8_t>(text[0]);
    uint8_t n = 0;
    if (lead < 0x80) {
        n = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
    } else {
        return 0;
    }
    for (uint8_t i = 1; i < n; i++) {
        if ((static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) return 0;  // also stops at the zero
    }
    return n;
}
