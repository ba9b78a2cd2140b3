// Whole numbers and display sizes as a person types them ("24", "800x480"), for the ports that
// take settings as text: the simulator's command line and the web page's address.
#pragma once

// A whole number from 1 to max in plain digits (no sign, no leading zero) ending at the
// character end; *rest is the character after end (the end itself when end is the zero byte).
// 0 and nothing written when the text is anything else.
inline unsigned char gui_parse_whole(const char* text, char end, int max, const char** rest, int* value) {
    if (text == nullptr || text[0] < '1' || text[0] > '9') return 0;
    int v = 0;
    const char* p = text;
    for (; *p >= '0' && *p <= '9'; p++) {
        v = v * 10 + (*p - '0');
        if (v > max) return 0;
    }
    if (*p != end) return 0;
    *value = v;
    *rest = end == '\0' ? p : p + 1;
    return 1;
}

// WIDTHxHEIGHT, each a whole number from 1 to max. 0 and nothing written otherwise.
inline unsigned char gui_parse_size(const char* text, int max, int* width, int* height) {
    const char* rest = nullptr;
    int w = 0, h = 0;
    if (!gui_parse_whole(text, 'x', max, &rest, &w) || !gui_parse_whole(rest, '\0', max, &rest, &h)) return 0;
    *width = w;
    *height = h;
    return 1;
}
