#include "gui_debug.h"

#include <cstdio>

void gui_debug_assert_failed(const char* module_path, int line) {
    printf("Assert param failed in file %s and line %d\r\n", module_path, line);
}
