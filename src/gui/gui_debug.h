// Parameter checks of public functions.
//
// A source file names its module once with GUI_MODULE("src/gui/gui_input"); a public function
// then opens with GUI_ASSERT_PARAM(condition). A failed check prints
// "Assert param failed in file %s and line %d\r\n" with that path and the line of the check
// (with GUI_CONFIG_MESSAGES 1), calls the assert hook with what failed, and returns 0 / null
// from the function; nothing else changes.
//
// With GUI_CONFIG_CHECK_DETAILS 1 each check also keeps its function's name and its reason for
// the hook; with 2 a second line shows them: "gui_slider_set_value: handle is not a SLIDER\r\n".
// That costs a record and the names per check (about 11 KB of flash for the whole library on a
// Cortex-M4); with 0 the hook gets the module and the line only.
#pragma once

#include "gui_config.h"

// One failed check, as the hook sees it.
struct gui_debug_check {
    const char* module_path;  // "src/widget/gui_slider"
    int line;                 // line of the check in the module's source
    const char* function;     // "gui_slider_set_value"; null without GUI_CONFIG_CHECK_DETAILS
    const char* reason;       // "handle is not a widget", "handle is not a" (kind follows), or the
                              // failed condition as written: "t != nullptr && gui_core.initialized";
                              // null without GUI_CONFIG_CHECK_DETAILS
    const char* kind;         // a kind check: the kind's name ("SLIDER"); otherwise null
};

// What a check site keeps: the same, with the kind reached through its descriptor's name (the
// kinds' descriptors are not visible here). One constant record per site, handed over by address.
struct gui_debug_check_site {
    const char* module_path;
    const char* function;
    const char* reason;
    const char* const* kind_name;  // &kind->name for a kind check, else null
    int line;
};

// Print the messages, then call the hook when one is set. Kept out of line so each check costs
// one call: with the site's record, or (without details) with the module and the line.
void gui_debug_assert_failed(const gui_debug_check_site* site);
void gui_debug_assert_failed_at(const char* module_path, int line);

// Called after every failed parameter check, for a breakpoint, a log or an error counter (tests
// fail on unexpected checks with it). To stop in a debugger on a Cortex-M: a hook that runs
// __asm volatile("bkpt #0"); on a host: __builtin_trap(). Null removes it.
using gui_debug_assert_hook = void (*)(const gui_debug_check* check);
void gui_debug_set_assert_hook(gui_debug_assert_hook hook);

#define GUI_MODULE(path) [[maybe_unused]] static constexpr const char gui_module_path[] = path

// Reports a failed check at this line of the enclosing function, for code that returns on its own.
#if GUI_CONFIG_CHECK_DETAILS
#define GUI_ASSERT_FAILED(reason_text, kind_name_ptr)                                                       \
    do {                                                                                                    \
        static constexpr gui_debug_check_site gui_check_site = {gui_module_path, __func__, reason_text,    \
                                                                kind_name_ptr, __LINE__};                  \
        gui_debug_assert_failed(&gui_check_site);                                                           \
    } while (0)
#else
#define GUI_ASSERT_FAILED(reason_text, kind_name_ptr) gui_debug_assert_failed_at(gui_module_path, __LINE__)
#endif

// The check with a reason of its own and the value returned on failure.
#define GUI_ASSERT_PARAM_WHY(cond, reason_text, kind_name_ptr, ...) \
    do {                                                            \
        if (!(cond)) {                                              \
            GUI_ASSERT_FAILED(reason_text, kind_name_ptr);          \
            return __VA_ARGS__;                                     \
        }                                                           \
    } while (0)

#define GUI_ASSERT_PARAM(cond) GUI_ASSERT_PARAM_WHY(cond, #cond, nullptr, {})
// The same for functions that return nothing.
#define GUI_ASSERT_PARAM_VOID(cond) GUI_ASSERT_PARAM_WHY(cond, #cond, nullptr)
