// The simulator's settings and the command line that chooses them.
#include <sys/stat.h>

#include <cstring>

#include "gui_lcd_sdl.h"
#include "gui_size_text.h"

// Written by the program's main thread before gui_init starts "SDL Thread", read afterwards only.
static gui_sdl_settings settings_now;

// Each of these turns one option's text into a value. The three parse functions return 1 after
// writing their result, or 0 with the output left as it was, so a refused value never half-changes
// the settings.
static const char* value_of(const char* name, int argc, const char* const argv[], int* i);
static uint8_t parse_zoom(const char* text, int* zoom);
static uint8_t parse_format(const char* text, gui_panel_format* format);
static uint8_t parse_bytes(const char* text, uint32_t* bytes);
static uint8_t is_directory(const char* path);

// Tests low first, so a value under the range gives low and one above it gives high: clamp(0, 1,
// 8) is 1.
static int clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

// Stores a copy and then forces each number into its range, so settings that did not come through
// gui_sdl_parse_options get the same limits. It reports nothing: a value out of range is replaced
// silently.
void gui_sdl_set_settings(const gui_sdl_settings& settings) {
    settings_now = settings;
    settings_now.zoom = clamp(settings_now.zoom, 1, GUI_SDL_ZOOM_MAX);
    settings_now.width = clamp(settings_now.width, 1, GUI_SDL_SIZE_MAX);
    settings_now.height = clamp(settings_now.height, 1, GUI_SDL_SIZE_MAX);
    // Must follow the height's clamp, because the height is the upper limit here: 600 rows on a
    // display 480 high become 480. Zero is kept and stands for no band buffer.
    settings_now.band_rows = clamp(settings_now.band_rows, 0, settings_now.height);
    // A format without a pixel size falls back to the library's own 32-bit pixels.
    if (gui_panel_bytes_per_pixel(settings_now.format) == 0) settings_now.format = GUI_PANEL_ARGB8888;
    if (settings_now.heap_bytes < GUI_SDL_HEAP_MIN) settings_now.heap_bytes = GUI_SDL_HEAP_MIN;
    if (settings_now.heap_bytes > GUI_SDL_HEAP_MAX) settings_now.heap_bytes = GUI_SDL_HEAP_MAX;
}

gui_sdl_settings gui_sdl_get_settings(void) {
    return settings_now;
}

// Resets *settings to the defaults, then walks the words from left to right; the first word that
// decides the outcome ends the walk. A wrong option before --help is therefore reported as wrong,
// while one after it is never looked at. On a refusal *settings keeps what the earlier words set.
// The message is written only together with GUI_SDL_OPTIONS_BAD.
uint8_t gui_sdl_parse_options(int argc, const char* const argv[], gui_sdl_settings* settings, char* message,
                              size_t message_size) {
    char ignored[1];
    if (message == nullptr || message_size == 0) {
        message = ignored;
        message_size = sizeof ignored;
    }
    *settings = gui_sdl_settings{};
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) return GUI_SDL_OPTIONS_HELP;
        if (strcmp(arg, "--keys") == 0) {
            settings->keys = true;
            continue;
        }
        if (strcmp(arg, "--show-redraw") == 0) {
            settings->show_redraw = true;
            continue;
        }
        // value_of moves i when the value is a word of its own, so the loop's i++ lands on the
        // next option. With "--zoom 2 --keys" i goes from 1 to 2 here and to 3 in the loop.
        if (const char* zoom = value_of("--zoom", argc, argv, &i)) {
            if (parse_zoom(zoom, &settings->zoom)) continue;
            snprintf(message, message_size, "--zoom takes a whole number from 1 to %d, not \"%s\"", GUI_SDL_ZOOM_MAX,
                     zoom);
            return GUI_SDL_OPTIONS_BAD;
        }
        if (const char* size = value_of("--size", argc, argv, &i)) {
            if (gui_parse_size(size, GUI_SDL_SIZE_MAX, &settings->width, &settings->height)) continue;
            snprintf(message, message_size, "--size takes WIDTHxHEIGHT, each from 1 to %d, not \"%s\"",
                     GUI_SDL_SIZE_MAX, size);
            return GUI_SDL_OPTIONS_BAD;
        }
        if (const char* rows = value_of("--band", argc, argv, &i)) {
            const char* rest = nullptr;
            // The limit is the largest display, not the chosen height, because --size may still
            // follow. gui_sdl_set_settings cuts the rows to the final height.
            if (gui_parse_whole(rows, '\0', GUI_SDL_SIZE_MAX, &rest, &settings->band_rows)) continue;
            snprintf(message, message_size, "--band takes a number of rows from 1 to %d, not \"%s\"",
                     GUI_SDL_SIZE_MAX, rows);
            return GUI_SDL_OPTIONS_BAD;
        }
        if (const char* format = value_of("--format", argc, argv, &i)) {
            if (parse_format(format, &settings->format)) continue;
            snprintf(message, message_size, "--format takes rgb565, rgb565-swapped, rgb888 or rgb666, not \"%s\"",
                     format);
            return GUI_SDL_OPTIONS_BAD;
        }
        if (const char* bytes = value_of("--heap", argc, argv, &i)) {
            // Range and suffix are both checked in parse_bytes, so one message covers bad text and
            // a heap of the wrong size.
            if (parse_bytes(bytes, &settings->heap_bytes)) continue;
            snprintf(message, message_size,
                     "--heap takes a number of bytes from %u (%uK) to %u (%uM), not \"%s\"",
                     static_cast<unsigned>(GUI_SDL_HEAP_MIN), static_cast<unsigned>(GUI_SDL_HEAP_MIN / 1024),
                     static_cast<unsigned>(GUI_SDL_HEAP_MAX), static_cast<unsigned>(GUI_SDL_HEAP_MAX >> 20), bytes);
            return GUI_SDL_OPTIONS_BAD;
        }
        if (const char* dir = value_of("--screenshots", argc, argv, &i)) {
            if (is_directory(dir)) {
                settings->screenshot_dir = dir;
                continue;
            }
            snprintf(message, message_size, "--screenshots takes an existing directory, not \"%s\"", dir);
            return GUI_SDL_OPTIONS_BAD;
        }
        // Also reached by a stray word and by a switch given a value, such as "--keys=1", since
        // the switches are compared whole.
        snprintf(message, message_size, "unknown option \"%s\"", arg);
        return GUI_SDL_OPTIONS_BAD;
    }
    return GUI_SDL_OPTIONS_RUN;
}

// The arguments after the text must keep the order of its conversions: largest size, default width
// and height, outline time, smallest, largest and default heap, largest zoom, key name.
void gui_sdl_print_help(FILE* out) {
    fprintf(out,
            "Usage: pc_simulator [--size WxH] [--band ROWS] [--format F] [--show-redraw] [--heap BYTES]\n"
            "                    [--zoom N] [--keys] [--screenshots DIR] [--help]\n"
            "\n"
            "The PC Simulator: the library's display in a window, the demonstration on it.\n"
            "The left mouse button is the touch screen; without options the PC keyboard is ignored.\n"
            "\n"
            "  --size WxH         the display's size in pixels, each from 1 to %d (default %dx%d);\n"
            "                     the window and the touch mapping follow\n"
            "  --band ROWS        drive the display as a panel with its own picture memory: the\n"
            "                     library draws into one band buffer of ROWS display rows and sends\n"
            "                     each changed area band by band (default: two full frame buffers)\n"
            "  --format F         show the colours of a panel that takes F pixels: rgb565,\n"
            "                     rgb565-swapped (its bytes high first, as SPI panels take it),\n"
            "                     rgb888 or rgb666 (default: the library's own 32-bit pixels)\n"
            "  --show-redraw      outline each rectangle sent to the display for %u ms, in the\n"
            "                     window only (with --band: each band)\n"
            "  --heap BYTES       the library's heap, from %uK to %uM bytes (default %uM); K and M\n"
            "                     multiply by 1024 and 1048576 (--heap 192K), to try a board's budget\n"
            "  --zoom N           show the display N times larger (N = 1 to %d, default 1), for\n"
            "                     high-density screens; touches are scaled back to display pixels\n"
            "  --keys             type on the PC keyboard: characters, Backspace and Enter go to the\n"
            "                     focused widget (or to the field the on-screen keyboard types into)\n"
            "  --screenshots DIR  the %s key saves the display's pixels, whatever the zoom,\n"
            "                     as DIR/pc_simulator-<n>.png (the first n from 1 that is free)\n"
            "                     and prints the file's name\n"
            "  --help             print this help and exit\n",
            GUI_SDL_SIZE_MAX, GUI_SDL_WIDTH, GUI_SDL_HEIGHT, static_cast<unsigned>(GUI_SDL_REDRAW_SHOW_MS),
            static_cast<unsigned>(GUI_SDL_HEAP_MIN / 1024), static_cast<unsigned>(GUI_SDL_HEAP_MAX >> 20),
            static_cast<unsigned>(GUI_SDL_HEAP_SIZE >> 20), GUI_SDL_ZOOM_MAX, GUI_SDL_SCREENSHOT_KEY_NAME);
}

// The value of option name at argv[*i]: the next word (which *i then skips; "" at the end) or
// what follows "name=". Null when argv[*i] is another option.
static const char* value_of(const char* name, int argc, const char* const argv[], int* i) {
    const char* arg = argv[*i];
    const size_t n = strlen(name);
    // A matching prefix is not enough; the character after it decides. For "--zoom", "--zoom=3"
    // gives "3", "--zoom" alone takes the next word, and "--zoomed" is another option.
    if (strncmp(arg, name, n) != 0) return nullptr;
    if (arg[n] == '=') return arg + n + 1;
    if (arg[n] != '\0') return nullptr;
    // An empty string rather than null makes the caller complain about the missing value instead
    // of calling the option unknown.
    if (*i + 1 >= argc) return "";
    // The next word is taken whatever it looks like: in "--zoom --keys" the value is "--keys",
    // which parse_zoom refuses.
    return argv[++*i];
}

// One digit from 1 to the maximum, nothing else.
static uint8_t parse_zoom(const char* text, int* zoom) {
    // Comparing one character works only while GUI_SDL_ZOOM_MAX is at most 9. An empty text fails
    // the first test, so text[1] is read only when there is a first character.
    if (text[0] < '1' || text[0] > '0' + GUI_SDL_ZOOM_MAX || text[1] != '\0') return 0;
    *zoom = text[0] - '0';
    return 1;
}

// The match is exact, including case, so "RGB565" is refused. The default 32-bit format has no
// name here; it is chosen by leaving the option out.
static uint8_t parse_format(const char* text, gui_panel_format* format) {
    static const struct {
        const char* name;
        gui_panel_format format;
    } names[] = {{"rgb565", GUI_PANEL_RGB565},
                 {"rgb565-swapped", GUI_PANEL_RGB565_SWAPPED},
                 {"rgb888", GUI_PANEL_RGB888},
                 {"rgb666", GUI_PANEL_RGB666}};
    for (const auto& n : names) {
        if (strcmp(text, n.name) == 0) {
            *format = n.format;
            return 1;
        }
    }
    return 0;
}

// Plain digits (no sign, no leading zero), then nothing, K or M; from GUI_SDL_HEAP_MIN to
// GUI_SDL_HEAP_MAX bytes.
static uint8_t parse_bytes(const char* text, uint32_t* bytes) {
    // Refuses an empty text, a sign, a leading zero and a lone suffix at once.
    if (text[0] < '1' || text[0] > '9') return 0;
    uint64_t v = 0;
    const char* p = text;
    for (; *p >= '0' && *p <= '9'; p++) {
        v = v * 10 + static_cast<uint64_t>(*p - '0');
        // Stopping inside the loop keeps a long row of digits from overflowing v, and leaves room
        // for the multiplication below.
        if (v > GUI_SDL_HEAP_MAX) return 0;
    }
    // The suffix must be the last character, so "4MB" is refused. "192K" becomes 192 * 1024 =
    // 196608.
    if ((*p == 'K' || *p == 'k') && p[1] == '\0') {
        v *= 1024;
    } else if ((*p == 'M' || *p == 'm') && p[1] == '\0') {
        v *= 1048576;
    } else if (*p != '\0') {
        return 0;
    }
    // The upper limit is tested again because the suffix may have carried v past it; the lower one
    // can be judged only now that the number is complete.
    if (v < GUI_SDL_HEAP_MIN || v > GUI_SDL_HEAP_MAX) return 0;
    *bytes = static_cast<uint32_t>(v);
    return 1;
}

static uint8_t is_directory(const char* path) {
    struct stat st;
    // The order matters: st is filled only when stat succeeds. stat follows symbolic links, so a
    // link to a directory is accepted.
    return path[0] != '\0' && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}
