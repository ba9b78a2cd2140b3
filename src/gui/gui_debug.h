// Parameter checks of public functions.
//
// A source file names its module once with GUI_MODULE("src/gui/gui_input"); a public function
// then opens with GUI_ASSERT_PARAM(condition). A failed check prints
// "Assert param failed in file %s and line %d\r\n" with that path and the line of the check,
// and returns 0 / null from the function; nothing else changes.
#pragma once

// Prints the parameter-check message, then calls the hook when one is set. Kept out of line so
// each check costs one call.
void gui_debug_assert_failed(const char* module_path, int line);

// A function called after every failed parameter check with the module's path and the line, for
// a breakpoint, a log or an error counter (tests fail on unexpected checks with it). Null removes it.
using gui_debug_assert_hook = void (*)(const char* module_path, int line);
void gui_debug_set_assert_hook(gui_debug_assert_hook hook);

#define GUI_MODULE(path) [[maybe_unused]] static constexpr const char gui_module_path[] = path

#define GUI_ASSERT_PARAM(cond)                                    \
    do {                                                          \
        if (!(cond)) {                                            \
            gui_debug_assert_failed(gui_module_path, __LINE__);   \
            return {};                                            \
        }                                                         \
    } while (0)

// The same for functions that return nothing.
#define GUI_ASSERT_PARAM_VOID(cond)                               \
    do {                                                          \
        if (!(cond)) {                                            \
            gui_debug_assert_failed(gui_module_path, __LINE__);   \
            return;                                               \
        }                                                         \
    } while (0)
