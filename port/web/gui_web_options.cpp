// The page's options: the address's query (?size=320x240) handed over as a command line.
#include <cstdio>
#include <cstring>

#include "gui_size_text.h"
#include "gui_web.h"

// Options collect in a local copy that starts from the defaults, and *settings is written only
// once every word was accepted; after a 0 it is unchanged.
uint8_t gui_web_parse_options(int argc, const char* const argv[], gui_web_settings* settings, char* message,
                              uint32_t message_size) {
    message[0] = '\0';
    gui_web_settings s;
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        const char* size = nullptr;
        if (strcmp(arg, "--size") == 0) {
            // A missing value becomes "", so it goes through gui_parse_size like any other text.
            size = i + 1 < argc ? argv[++i] : "";
        } else if (strncmp(arg, "--size=", 7) == 0) {
            size = arg + 7;
        } else {
            snprintf(message, message_size, "unknown option \"%s\"", arg);
            return 0;
        }
        // When --size is repeated, the last one wins.
        if (!gui_parse_size(size, GUI_WEB_SIZE_MAX, &s.width, &s.height)) {
            snprintf(message, message_size, "the size is WIDTHxHEIGHT, each from 1 to %d, not \"%s\"",
                     GUI_WEB_SIZE_MAX, size);
            return 0;
        }
    }
    *settings = s;
    return 1;
}
