/*
 * Reports a failed parameter check by printing it, when messages are built in, and then calling
 * the one shared hook, and returns normally so that the check macro can leave the function.
 */
#include "gui_debug.h"

#include <cstdio>

#include "gui_config.h"

namespace {

gui_debug_assert_hook assert_hook;

void report(const gui_debug_check& check) {
    if constexpr (gui_config_messages) {
        printf("Assert param failed in file %s and line %d\r\n", check.module_path, check.line);
        if (gui_config_check_details == 2 && check.function != nullptr) {
            printf("%s: %s%s%s\r\n", check.function, check.reason, check.kind != nullptr ? " " : "",
                   check.kind != nullptr ? check.kind : "");
        }
    }
    if (assert_hook != nullptr) {
        // The record is a temporary of the caller, so a hook must copy what it wants to keep.
        assert_hook(&check);
    }
}

}  // namespace

void gui_debug_assert_failed(const gui_debug_check_site* site) {
    report({site->module_path, site->line, site->function, site->reason,
            site->kind_name != nullptr ? *site->kind_name : nullptr});
}

void gui_debug_assert_failed_at(const char* module_path, int line) {
    report({module_path, line, nullptr, nullptr, nullptr});
}

void gui_debug_set_assert_hook(gui_debug_assert_hook hook) {
    assert_hook = hook;
}
