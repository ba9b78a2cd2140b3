// A creation refused at PRE_INIT after the kind set itself up: nothing the kind allocated outlives
// the refused record.
#include "gui_core.h"
#include "gui_mem.h"
#include "kind_fixture.h"

namespace {

// Hands PRE_INIT to the kind (which creates its timer, say), gives itself a colour table and a text
// buffer, then refuses the creation.
uint8_t set_up_then_refuse(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd != GUI_CMD_PRE_INIT) return gui_widget_call_type_handler(h, cmd, param, result);
    gui_widget_call_type_handler(h, cmd, param, result);
    gui_widget_set_color(h, 0, 0xFF123456);
    gui_widget_alloc_text_buffer(h, 20);
    result->u8 = 0;
    return 1;
}

TEST_F(kind_test, a_creation_refused_after_the_kind_set_up_frees_its_timer_colours_and_text) {
    const gui_kind_create kinds[] = {gui_slider_create, gui_progbar_create, gui_button_create};
    for (gui_kind_create make : kinds) {
        const uint32_t before = gui_mem_get_free();
        const uint32_t timers = gui_timer_get_active_count();
        EXPECT_EQ(make(1, 10, 10, 100, 20, desktop, set_up_then_refuse, 0), nullptr);
        EXPECT_EQ(gui_mem_get_free(), before);
        EXPECT_EQ(gui_timer_get_active_count(), timers);
        EXPECT_EQ(gui_core.timers.first, nullptr);  // no timer left pointing at the freed record
    }
}

}  // namespace
