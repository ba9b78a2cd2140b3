// The fifteen demonstration pages: what each one builds, that each one opens and draws on the
// headless display, and the behaviour each page exists to show. With GUI_DEMO_PNG_DIR=<dir> every
// page is also written there as page-<name>.png (docs/page-*.png are made this way):
//
//   GUI_DEMO_PNG_DIR=$PWD/docs ctest --test-dir build -R demo_page_test
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "gui_core.h"

namespace {

// Unit bits of a request: which of x, y, width, height are percent.
constexpr uint32_t PX = 0, XP = 1, YP = 2, WP = 4, HP = 8, ALLP = XP | YP | WP | HP;

// One widget as its page creates it: kind, request and text (null: none expected).
struct expected_widget {
    // Compared as a string with the widget's type name, so spelling and case must match exactly.
    const char* kind;
    float x, y, width, height;
    // Holds this table's own bits XP, YP, WP and HP. The test pairs each with its
    // GUI_WF_..._PERCENT flag, so a widget's flags value does not belong here.
    uint32_t percent;
    const char* text;
};

// A pixel of the page, relative to the page window, and the colour it must have.
struct probe {
    // Added to PAGE_X and PAGE_Y before the pixel is read, so 0, 0 is the window's top left
    // corner.
    gui_dim x, y;
    gui_color colour;
    const char* what;
};

// What one page must look like. Its position in pages() ties it to the menu: entry i describes the
// page of menu row i, so adding or moving a menu row needs the same change there.
struct expected_page {
    const char* name;  // of the screenshot
    // The page's direct children, matched by index and count. Widgets nested deeper, such as the
    // buttons inside the list containers, are not listed.
    std::vector<expected_widget> children;
    std::vector<probe> probes;
};

// Alpha is the top byte, 0xFF for opaque. Probes compare all 32 bits, so a colour written without
// its alpha would not match.
constexpr gui_color WHITE = 0xFFFFFFFF, BLACK = 0xFF000000, GREY = 0xFF404040, FACE = 0xFF808080;

// Builds a row of similar widgets by calling make with 0 to n - 1. The parameter is a plain
// function pointer, so a lambda passed here must not capture anything.
std::vector<expected_widget> repeat(int n, expected_widget (*make)(int)) {
    std::vector<expected_widget> v;
    for (int i = 0; i < n; i++) v.push_back(make(i));
    return v;
}

// Pages in menu order. Probe positions follow from the page's inner area of 544 x 470 pixels.
const std::vector<expected_page>& pages() {
    // Built at the first call and kept for the rest of the program, so the references handed out
    // stay valid. The first call may come while the tests are being named, before one of them
    // runs.
    static const std::vector<expected_page> p = {
        {"window",
         {{"WINDOW", 5, 5, 90, 90, ALLP, nullptr}},
         {{40, 35, 0xFF5590B7, "outer title bar"},
          {60, 80, 0xFF5590B7, "second title bar"},
          {200, 300, 0xFFC6C6C6, "innermost body"},
          {10, 10, GREY, "page around the windows"}}},
        {"buttons",
         {{"BUTTON", 0, 0, 100, 10, WP | HP, "Button with 100% width"},
          {"BUTTON", 10, 100, 300, 50, PX, "Default 3D button"},
          {"BUTTON", 10, 200, 300, 50, PX, "Default flat button"}},
         {{5, 5, FACE, "full-width button"},
          {543, 20, BLACK, "its right edge at the page's"},
          {11, 101, 0xFFAAAAAA, "3D button's light bevel"},
          {15, 105, FACE, "3D button's face"},
          {10, 200, BLACK, "flat button's outline"},
          {11, 201, FACE, "flat button's face reaches the outline"},
          {320, 120, GREY, "beside the buttons"}}},
        {"edit-text",
         {{"EDITTEXT", 1, 1, 98, 6, ALLP, nullptr}, {"EDITTEXT", 1, 8, 98, 91, ALLP, nullptr}},
         {{100, 15, WHITE, "one-line field"},
          {100, 300, WHITE, "multi-line field"},
          {100, 34, GREY, "between the fields"}}},
        {"graph",
         {{"GRAPH", 1, 10, 98, 98, ALLP, nullptr}, {"CHECKBOX", 10, 10, 300, 30, PX, "Expand graph"}},
         {{15, 25, WHITE, "check box"},
          {100, 100, BLACK, "plot area"},
          {7, 49, FACE, "graph border strip"},
          {5, 5, GREY, "page above the graph"}}},
        {"progress-bar",
         repeat(10,
                [](int i) {
                    // Bars start at 1, 10, 20 and so on to 90 percent. The first one is moved from
                    // 0 to 1 to keep a margin at the top; at 8.5 high it ends at 9.5, just before
                    // the second.
                    return expected_widget{"PROGBAR",
                                       1,
                                       i == 0 ? 1.0f : 10.0f * static_cast<float>(i),
                                       98,
                                       8.5f,
                                       ALLP,
                                       i == 0 ? "Progress bar" : nullptr};
                }),
         {{20, 20, 0xFF555555, "first bar filled"},
          {520, 20, 0xFF848484, "first bar empty beyond 56 %"},
          {20, 60, 0xFF555555, "second bar filled"},
          {520, 60, 0xFF848484, "second bar empty beyond 89 %"},
          {20, 440, 0xFF555555, "last bar filled"}}},
        {"led",
         {{"LED", 10, 10, 40, 40, PX, nullptr},
          {"LED", 60, 10, 40, 40, PX, nullptr},
          {"LED", 10, 60, 40, 40, PX, nullptr},
          {"LED", 60, 60, 40, 40, PX, nullptr}},
         {{30, 30, 0xFF800000, "custom rectangle, off"},
          {80, 30, 0xFFFF8080, "custom circle, on"},
          {30, 80, 0xFF000080, "default rectangle, off"},
          {80, 80, 0xFF8080FF, "default circle, on"},
          {61, 11, GREY, "page in the circle's corner"}}},
        {"list-container",
         {{"LIST_CONTAINER", 1, 1, 48, 98, ALLP, nullptr}, {"LIST_CONTAINER", 51, 1, 48, 98, ALLP, nullptr}},
         {{10, 10, 0xFF8080FF, "left list"},
          {100, 50, FACE, "left list's first button"},
          {285, 200, 0xFF80FF80, "inner list of the right one"},
          {400, 50, FACE, "inner list's first button"}}},
        {"text-view",
         repeat(9,
                [](int i) {
                    // A grid of three by three: i % 3 is the column and i / 3 the row. For i = 5
                    // that is column 2, row 1, so x = 67.5 and y = 35. A step of 32.5 with a size
                    // of 30 leaves 2.5 percent between the views and at each edge.
                    return expected_widget{"TEXTVIEW",
                                       32.5f * static_cast<float>(i % 3) + 2.5f,
                                       32.5f * static_cast<float>(i / 3) + 2.5f,
                                       30,
                                       30,
                                       ALLP,
                                       "THISISONE_LONGWORD_                  FOR_WHICH_WE_DONTKNOW "
                                       "_IF_IT_WILL_FIT_INTO_SI NGLE_LINE_WHAT_TO_DO_NOW?"};
                }),
         {{20, 100, 0xFF8080FF, "first view"}, {520, 440, 0xFF8080FF, "last view"}, {5, 5, GREY, "grid's margin"}}},
        {"slider",
         {{"SLIDER", 10, 10, 300, 30, PX, nullptr}, {"SLIDER", 10, 50, 50, 300, PX, nullptr}},
         {{40, 25, 0xFF5590B7, "horizontal, below 25"},
          {250, 25, WHITE, "horizontal, above 25"},
          {35, 80, 0xFF5590B7, "vertical, above 25 (minimum at the top)"},
          {35, 300, WHITE, "vertical, below 25"}}},
        {"listbox",
         {{"LISTBOX", 10, 10, 80, 80, ALLP, nullptr}},
         {{300, 300, WHITE, "list box"}, {20, 20, GREY, "page around it"}}},
        {"listview",
         {{"LISTVIEW", 2, 2, 96, 96, ALLP, nullptr}},
         {{480, 300, WHITE, "rows right of the text"}, {5, 5, GREY, "page around it"}}},
        {"debugbox",
         {{"DEBUGBOX", 1, 1, 98, 98, ALLP, nullptr}},
         {{300, 300, WHITE, "debug box"}, {2, 2, GREY, "page around it"}}},
        {"dropdown",
         {{"DROPDOWN", 1, 10, 48, 8, XP | WP | HP, nullptr}, {"DROPDOWN", 51, 300, 48, 8, XP | WP | HP, nullptr}},
         {{100, 25, WHITE, "first box"}, {400, 315, WHITE, "second box"}, {400, 200, GREY, "nothing open"}}},
        {"checkbox",
         {{"CHECKBOX", 10, 10, 300, 40, PX, "Default checkbox"},
          {"CHECKBOX", 10, 60, 300, 40, PX, "Default checkbox checked"},
          {"CHECKBOX", 10, 110, 300, 40, PX, "Default checkbox disabled"},
          {"CHECKBOX", 10, 160, 300, 40, PX, "Default checkbox checked disabled"}},
         {{14, 24, WHITE, "enabled box"},
          {14, 124, FACE, "disabled box"},
          {20, 80, 0xFF008000, "cross of the checked box in its colour"}}},
        {"radiobox",
         repeat(6,
                [](int i) {
                    // Two groups of three, 50 pixels apart within a group. The third option ends
                    // at 150 and the fourth starts at 200, which is why the probe at y = 170 finds
                    // the page's grey.
                    static constexpr float ys[] = {10, 60, 110, 200, 250, 300};
                    // The texts repeat for the second group: i = 4 gives 4 % 3 = 1, option 2. The
                    // trailing line break is part of the expected text, as the comparison is
                    // exact.
                    return expected_widget{"RADIOBOX",
                                       10,
                                       ys[i],
                                       300,
                                       40,
                                       PX,
                                       i % 3 == 0   ? "Radio box option 1\r\n"
                                       : i % 3 == 1 ? "Radio box option 2\r\n"
                                                    : "Radio box option 3\r\n"};
                }),
         {{20, 30, WHITE, "first option's disc"}, {20, 320, WHITE, "last option's disc"}, {20, 170, GREY, "gap"}}},
    };
    return p;
}

// Every widget of a subtree, depth first.
void collect(gui_widget_obj* parent, std::vector<gui_widget_obj*>* out) {
    // The parent itself is left out, and out is appended to without being cleared.
    for (auto* w : gui_list_items<gui_widget_obj>(&parent->children)) {
        out->push_back(w);
        // Descending right after the push puts a widget ahead of its own children and those ahead
        // of its next sibling.
        collect(w, out);
    }
}

// Reduces a flag to a bool, so that it can be compared with a table bit of a different value.
bool percent(const gui_widget_obj* w, uint32_t flag) {
    return (w->flags & flag) != 0;
}

// ---- Every page -----------------------------------------------------------------------------------

class demo_page_test : public demo_test, public testing::WithParamInterface<int> {
protected:
    // The test parameter serves as menu row and as index into pages() alike.
    int row() const { return GetParam(); }
    const expected_page& expected() const { return pages()[static_cast<size_t>(GetParam())]; }
    // Opens the page and lets it come to rest before anything is compared. The result can be null,
    // so each test asserts on it first.
    gui_widget_obj* open() {
        gui_widget_obj* w = open_page(row());
        run_for(1500);  // animations end (progress bars walk for 890 ms)
        return w;
    }
};

std::string page_name(const testing::TestParamInfo<int>& info) {
    std::string n = pages()[static_cast<size_t>(info.param)].name;
    // Test names may hold letters, digits and underscores but no hyphen, so "edit-text" becomes
    // "edit_text". The table keeps the hyphen for the screenshot's name.
    for (char& c : n) c = c == '-' ? '_' : c;
    return n;
}

}  // namespace

TEST_P(demo_page_test, builds_its_widgets_as_listed) {
    gui_widget_obj* page = open();
    ASSERT_NE(page, nullptr);
    std::vector<gui_widget_obj*> kids = children_of(page);
    // Has to stop the test on a mismatch, because the loop below indexes the expected list with
    // the positions of the real one.
    ASSERT_EQ(kids.size(), expected().children.size());
    for (size_t i = 0; i < kids.size(); i++) {
        const expected_widget& s = expected().children[i];
        gui_widget_obj* w = kids[i];
        SCOPED_TRACE(testing::Message() << s.kind << " #" << i);
        EXPECT_STREQ(w->type->name, s.kind);
        // These are the values as requested, in percent or pixels, not the absolute pixel
        // positions worked out from them.
        EXPECT_FLOAT_EQ(w->x, s.x);
        EXPECT_FLOAT_EQ(w->y, s.y);
        EXPECT_FLOAT_EQ(w->width, s.width);
        EXPECT_FLOAT_EQ(w->height, s.height);
        EXPECT_EQ(percent(w, GUI_WF_X_PERCENT), (s.percent & XP) != 0);
        EXPECT_EQ(percent(w, GUI_WF_Y_PERCENT), (s.percent & YP) != 0);
        EXPECT_EQ(percent(w, GUI_WF_WIDTH_PERCENT), (s.percent & WP) != 0);
        EXPECT_EQ(percent(w, GUI_WF_HEIGHT_PERCENT), (s.percent & HP) != 0);
        // A null text skips the check; it does not demand that the widget has no text.
        if (s.text != nullptr) {
            EXPECT_EQ(text_of(w), s.text);
        }
    }
    // Every widget of the page was released from the creation's suppression and has a callback,
    // except the list container page's buttons, which are created without one.
    std::vector<gui_widget_obj*> all;
    // Goes through all levels, unlike the comparison above, so the contents of nested containers
    // are checked too.
    collect(page, &all);
    for (gui_widget_obj* w : all) {
        SCOPED_TRACE(w->type->name);
        EXPECT_FALSE(w->flags & GUI_WF_NO_INVALIDATE);
        EXPECT_FALSE(w->flags & GUI_WF_HIDDEN);
        // Recognises a button by sharing its type object with the first menu button. The name is
        // wrapped in a string to compare characters instead of pointers.
        const bool plain_button = std::string(expected().name) == "list-container" && w->type == menu_button(0)->type;
        // Checks both directions: a plain button must have no callback, and every other widget
        // must have one.
        EXPECT_EQ(w->callback == nullptr, plain_button);
    }
    EXPECT_EQ(harness_core_lock_depth(), 0);
}

TEST_P(demo_page_test, opens_and_draws_on_the_headless_display) {
    gui_widget_obj* page = open();
    ASSERT_NE(page, nullptr);
    // The flag marks a redraw still due, so a cleared one shows that the page has been painted.
    EXPECT_FALSE(page->flags & GUI_WF_REDRAW) << "drawn";
    // A wrong pixel does not end the loop, so one run reports all the probes that differ.
    for (const probe& p : expected().probes) {
        const gui_color got = pixel(PAGE_X + p.x, PAGE_Y + p.y);
        EXPECT_EQ(got, p.colour) << p.what << " at " << p.x << "," << p.y << ": 0x" << std::hex << got
                                 << " instead of 0x" << p.colour;
    }
    // This point lies in the menu's padding, where no button covers the background.
    EXPECT_EQ(pixel(MENU_X + 2, MENU_Y + 2), SHELL_GREY) << "the menu stays";

    // Uses the hyphenated name, giving for example page-edit-text.png, and comes last so that the
    // settled page is what gets saved.
    save_png_if_asked((std::string("page-") + expected().name).c_str());
}

// Redrawing the page window, and the whole screen with the page open, paints the same picture
// again. The pixels each redraw writes (the catch-up copy between the layers not counted) are
// recorded as test properties and printed.
TEST_P(demo_page_test, full_redraw_reproduces_the_picture) {
    gui_widget_obj* page = open();
    ASSERT_NE(page, nullptr);
    auto frame = [] {
        // The active layer is looked up at each call, since a pass in between may have made
        // another one active.
        const uint32_t* shown = gui_headless_frame(gui_core.lcd.active_layer->num);
        // Copies the pixels, because a later pass draws into the layers again and a kept pointer
        // would show the new content.
        return std::vector<uint32_t>(shown, shown + GUI_HEADLESS_WIDTH * GUI_HEADLESS_HEIGHT);
    };
    // Pixels one pass writes after invalidating w, less what it copied of the shown layer.
    auto redraw = [this](gui_widget_obj* w) {
        // Reset directly before the invalidation, so the counters cover this one pass and nothing
        // from opening the page.
        gui_headless_reset_counters();
        gui_widget_invalidate(w);
        pass();
        // Copied pixels are also counted as written, so they are taken off to leave what was
        // really drawn.
        return gui_headless_count.pixels_written - gui_headless_count.pixels_copied;
    };
    // Taken after the animations have ended; a bar still moving would make the later frames differ
    // without any fault in the redraw.
    const std::vector<uint32_t> before = frame();
    const uint64_t page_pixels = redraw(page);
    // Compared inside EXPECT_TRUE so that a failure prints the message and not the pixel vectors.
    EXPECT_TRUE(frame() == before) << "page redraw changed the picture";
    // The desktop is the parent of both the menu and the page window, so invalidating it repaints
    // them all.
    const uint64_t screen_pixels = redraw(desktop);
    EXPECT_TRUE(frame() == before) << "screen redraw changed the picture";

    // A lower bound, because children painted over the background add to the count. An area of 544
    // x 470 alone makes 255680 pixels.
    EXPECT_GE(page_pixels, static_cast<uint64_t>(PAGE_W) * PAGE_H) << "at least the page's background";
    EXPECT_GE(screen_pixels, static_cast<uint64_t>(GUI_HEADLESS_WIDTH) * GUI_HEADLESS_HEIGHT) << "at least the desktop";
    RecordProperty("page_redraw_pixels", std::to_string(page_pixels));
    RecordProperty("screen_redraw_pixels", std::to_string(screen_pixels));
    // The casts match %llu on platforms where uint64_t is a different type.
    printf("page %-15s redraw of the page: %7llu pixels, of the screen: %7llu pixels\n", expected().name,
           static_cast<unsigned long long>(page_pixels), static_cast<unsigned long long>(screen_pixels));
}

// The upper end of the range is excluded, so the parameters run from 0 to DEMO_MENU_ROWS - 1.
// pages() needs an entry for each, since its index is not checked.
INSTANTIATE_TEST_SUITE_P(pages, demo_page_test, testing::Range(0, DEMO_MENU_ROWS), page_name);
