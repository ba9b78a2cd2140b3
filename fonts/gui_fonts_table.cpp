// The table of every built-in font, for font pickers and font sheets.
#include "gui_fonts.h"

const gui_font* const gui_fonts_builtin[GUI_FONTS_BUILTIN_COUNT] = {
    &gui_font_arial_bold_18,
    &gui_font_arial_narrow_italic_22,
    &gui_font_arial_narrow_italic_22_aa,
    &gui_font_calibri_bold_8,
    &gui_font_comic_sans_ms_regular_22,
    &gui_font_fontawesome_regular_30,
    &gui_font_roboto_italic_14,
};
