// A harness test with one lively probe at (100, 100), 100 x 60, and the clicks it was sent: for
// the suites of the click recogniser.
#pragma once

#include <vector>

#include "gui_harness.h"
#include "probe_kind.h"

class click_test : public gui_harness_test {
protected:
    static constexpr gui_id PROBE = 10;

    void SetUp() override {
        gui_harness_test::SetUp();
        probe_reset();
        probe = probe_create(PROBE, 100, 100, 100, 60, nullptr);
        ASSERT_NE(probe, nullptr);
        pass();
        probe_log.clear();
    }
    // CLICK, LONG_CLICK and DOUBLE_CLICK in the order the probe got them.
    std::vector<gui_cmd> clicks() {
        std::vector<gui_cmd> out;
        for (const probe_entry& e : probe_filtered({GUI_CMD_CLICK, GUI_CMD_LONG_CLICK, GUI_CMD_DOUBLE_CLICK}))
            out.push_back(e.cmd);
        return out;
    }
    gui_widget_obj* probe = nullptr;
};
