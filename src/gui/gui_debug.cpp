#include "gui_debug.h"

#include "gui_config.h"

#include <cstdio>

namespace {
gui_debug_assert_hook assert_hook;
}

void gui_debug_assert_failed(const char* module_path, int line) {
    if constexpr (gui_config_messages) printf("Assert param failed in file %s and line %d\r\n", module_path, line);
    if (assert_hook != nullptr) {
        assert_hook(module_path, line);
    }
}

void gui_debug_set_assert_hook(gui_debug_assert_hook hook) {
    assert_hook = hook;
}
