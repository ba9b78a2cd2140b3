// A long day on the demonstration's screens: 100,000 seeded random touches and key presses
// (taps, drags, long presses, noise from the touch controller, typing, control keys) over every
// page and every kind on them, a pass after each, pages opened by the menu and by the application
// and closed by their close buttons. Throughout, no driver access leaves its layer, no write
// lands outside the frame buffers, and the tree, the focus chain and the core's widget pointers
// stay consistent, and the picture the passes built up step by step is the one a full redraw
// gives; after closing everything the heap is back where it was. The event count, the
// peak and final heap use and the run time are printed and recorded.
#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bounds_checking_driver.h"
#include "demo_fixture.h"
#include "gui_core.h"
#include "widget_invariants.h"

namespace {

constexpr int EVENTS = 100000;
constexpr uint32_t SEED = 20261222;

class soak_test : public demo_test {
protected:
    void SetUp() override {
        demo_test::SetUp();
        // Both frame buffers become copies framed by guard bands.
        for (uint32_t i = 0; i < gui_core.lcd.layer_count; i++) {
            gui_layer& l = gui_core.lcd.layers[i];
            frames.push_back(std::make_unique<guarded_layer>(l.width, l.height, 0, 0, 1024));
            memcpy(static_cast<void*>(frames.back()->layer.data), l.data,
                   static_cast<size_t>(l.width) * l.height * sizeof(uint32_t));
            l.data = frames.back()->layer.data;
        }
        bounds_checking_driver_install();
    }

    // Nothing drawn outside a layer, the trees consistent; "" when all holds.
    std::string problem() const {
        if (bounds_checking_violations() != 0) return "a driver access outside its layer";
        for (const auto& f : frames)
            if (!f->guard_damage().empty()) return f->guard_damage();
        return widget_tree_problem();
    }

    // The shown frame, settled, against a full redraw of every root widget: a region that the
    // invalidation or the deferred catch-up copy left stale shows up as a difference. "" when
    // they agree.
    std::string stale_region() {
        settle_screen();
        const gui_layer* shown = gui_core.lcd.active_layer;
        const auto* shown_px = static_cast<const uint32_t*>(shown->data);
        const std::vector<uint32_t> built(shown_px, shown_px + static_cast<size_t>(shown->width) * shown->height);
        for (auto* w : gui_list_items<gui_widget_obj>(&gui_core.root)) gui_widget_invalidate(w);
        pass();
        const auto* redrawn = static_cast<const uint32_t*>(gui_core.lcd.active_layer->data);
        int32_t x1 = INT32_MAX, y1 = INT32_MAX, x2 = -1, y2 = -1, count = 0;
        for (size_t i = 0; i < built.size(); i++) {
            if (built[i] == redrawn[i]) continue;
            const int32_t x = static_cast<int32_t>(i % shown->width), y = static_cast<int32_t>(i / shown->width);
            x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
            count++;
        }
        if (count == 0) return "";
        return std::to_string(count) + " stale pixels within (" + std::to_string(x1) + ", " + std::to_string(y1) +
               ") - (" + std::to_string(x2) + ", " + std::to_string(y2) + ")";
    }

    // Widgets a finger could land on: shown, with a visible area.
    static void touchable(const gui_list_root* list, std::vector<gui_widget_obj*>& out) {
        for (auto* w : gui_list_items<gui_widget_obj>(list)) {
            if (gui_widget_is_hidden(w)) continue;
            if (w->visible_x2 > w->visible_x1 && w->visible_y2 > w->visible_y1) out.push_back(w);
            touchable(&w->children, out);
        }
    }

    void close_pages() {
        for (int i = 0; i < DEMO_MENU_ROWS; i++) {
            while (gui_widget_obj* w = page_window(i)) ASSERT_EQ(gui_widget_remove(&w), 1);
        }
    }

    std::vector<std::unique_ptr<guarded_layer>> frames;
};

const char* const typed[] = {"a", "Z", "7", " ", "\xC3\xA9", "\xE2\x82\xAC", "?", "."};
const uint8_t control[] = {GUI_KEY_UP,        GUI_KEY_DOWN, GUI_KEY_LEFT, GUI_KEY_RIGHT,
                           GUI_KEY_BACKSPACE, GUI_KEY_TAB,  GUI_KEY_LF,   GUI_KEY_CR};

TEST_F(soak_test, a_hundred_thousand_random_touches_and_keys_leave_everything_consistent) {
    const auto started = std::chrono::steady_clock::now();
    // Every page once, opened and closed, so the run starts from a shell that has shown them all.
    for (int i = 0; i < DEMO_MENU_ROWS; i++) ASSERT_EQ(demo_open_page(&demo_menu[i].page, 1), 1);
    run_for(500);
    close_pages();
    run_for(100);
    const uint32_t baseline = heap_used();
    const uint32_t free_before = gui_mem_get_free();
    uint32_t peak = baseline;

    std::mt19937 rng(SEED);
    auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
    std::vector<gui_widget_obj*> targets;
    int events = 0, touches = 0, keys = 0, opened = 0;
    bool pressed = false;
    int16_t x = 0, y = 0;
    auto sample = [&](uint8_t count) {
        pressed = count != 0;
        count ? (void)(count == 2 ? press_two(x, y, static_cast<int16_t>(x + 30), y) : press(x, y)) : (void)release();
        events++, touches++;
    };

    while (events < EVENTS) {
        const uint32_t what = pick(100);
        if (what < 40) {  // a tap or a press on something shown
            targets.clear();
            touchable(&gui_core.root, targets);
            ASSERT_FALSE(targets.empty());
            const gui_widget_obj* w = targets[pick(static_cast<uint32_t>(targets.size()))];
            x = static_cast<int16_t>(w->visible_x1 + pick(static_cast<uint32_t>(w->visible_x2 - w->visible_x1)));
            y = static_cast<int16_t>(w->visible_y1 + pick(static_cast<uint32_t>(w->visible_y2 - w->visible_y1)));
            sample(1);
        } else if (what < 55) {  // the finger moves (a drag when it is down)
            x = static_cast<int16_t>(x + static_cast<int>(pick(61)) - 30);
            y = static_cast<int16_t>(y + static_cast<int>(pick(61)) - 30);
            sample(pressed ? 1 : 0);
        } else if (what < 72) {  // lift
            sample(0);
        } else if (what < 75) {  // noise: anywhere, even off the display, one or two fingers
            x = static_cast<int16_t>(static_cast<int>(pick(1000)) - 100);
            y = static_cast<int16_t>(static_cast<int>(pick(700)) - 100);
            sample(static_cast<uint8_t>(pick(3)));
        } else if (what < 95) {  // a key
            if (pick(3) == 0)
                key(control[pick(sizeof control)]);
            else
                key(typed[pick(sizeof typed / sizeof *typed)]);
            events++, keys++;
        } else if (what < 97) {  // a long press: time passes with the finger down
            advance(800 + pick(800));
        } else {  // the application opens a page
            ASSERT_EQ(demo_open_page(&demo_menu[pick(DEMO_MENU_ROWS)].page, 1), 1);
            opened++;
        }
        advance(1 + pick(40));
        pass();
        peak = std::max(peak, heap_used());
        if (events % 16 == 0 || what >= 97) {
            const std::string p = problem();
            ASSERT_EQ(p, "") << "after " << events << " events";
        }
        if (events % 64 == 0) {
            const std::string stale = stale_region();
            ASSERT_EQ(stale, "") << "after " << events << " events";
        }
    }

    // Close everything: the finger up, the keyboard down, every page window removed.
    release();
    pass();
    gui_keyboard_hide();
    close_pages();
    run_for(500);
    EXPECT_EQ(problem(), "");
    const uint32_t final_used = heap_used();
    EXPECT_EQ(gui_mem_get_free(), free_before) << "heap after closing everything, against the baseline";

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    printf(
        "soak: %d events (%d touch samples, %d keys), %d pages opened by the application; heap in use: "
        "baseline %u bytes, peak %u bytes, final %u bytes; %.1f s\n",
        events, touches, keys, opened, baseline, peak, final_used, seconds);
    RecordProperty("events", events);
    RecordProperty("peak_heap_bytes", static_cast<int>(peak));
    RecordProperty("final_heap_bytes", static_cast<int>(final_used));
}

}  // namespace
