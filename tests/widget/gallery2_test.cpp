// Screens of the list, text-entry and plotting kinds, brought into their states as a user would
// (taps, drags, a pinch, typing on the on-screen keyboard), rendered headless. The checks are a
// few characteristic pixels per kind; with GUI_GALLERY_PNG_DIR=<dir> the cases also write their
// screens there as widgets-2.png and keyboard.png (docs/ is made this way).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "gui_core.h"
#include "gui_debugbox.h"
#include "gui_dropdown.h"
#include "gui_edittext.h"
#include "gui_graph.h"
#include "gui_keyboard.h"
#include "gui_listbox.h"
#include "gui_listview.h"
#include "gui_textview.h"
#include "gui_window.h"
#include "kind_fixture.h"

namespace {

constexpr gui_color WHITE = 0xFFFFFFFF;
constexpr gui_color SEL_FOCUSED = 0xFF0000FF, SEL_UNFOCUSED = 0xFF848484;  // selected list rows
constexpr gui_color KEYBOARD_BG = 0xFF5590B7, WINDOW_BG = 0xFFC6C6C6;
constexpr gui_color HEADER_LINE = 0xFF555555, HEADER_BG = 0xFFC6C6C6;  // list view title cells
constexpr gui_color YT_COLOR = 0xFFFFD700, XY_COLOR = 0xFF00E0FF;

// Path of a picture in the directory named by GUI_GALLERY_PNG_DIR; empty when it is not set.
std::string png_path(const char* name) {
    const char* dir = std::getenv("GUI_GALLERY_PNG_DIR");
    return dir != nullptr && *dir != '\0' ? std::string(dir) + "/" + name : std::string();
}

class gallery2_test : public kind_test {
protected:
    void SetUp() override {
        kind_test::SetUp();
        gui_widget_set_default_font(&gui_font_arial_bold_18);
    }

    // Lets the click recogniser forget the previous tap, so the next one is a click of its own.
    void later() {
        advance(400);
        pass();
    }
    void tap_middle(gui_widget_obj* w) {
        tap(static_cast<int16_t>(w->abs_x + w->abs_width / 2), static_cast<int16_t>(w->abs_y + w->abs_height / 2));
        later();
    }
    // Both layers hold the whole screen, whichever is shown.
    void settle_screen() {
        pass();
        pass();
    }
    // First and last row of the rectangle with a pixel that is neither white nor the window
    // colour (text ink, antialiased); -1, -1 when there is none.
    std::pair<int, int> ink_rows(int x, int y, int w, int h) const {
        int first = -1, last = -1;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++) {
                const gui_color c = pixel(static_cast<gui_dim>(i), static_cast<gui_dim>(j));
                if (c != WHITE && c != WINDOW_BG) {
                    if (first < 0) first = j;
                    last = j;
                }
            }
        return {first, last};
    }
    // Pixels of colour c in the rectangle.
    int count_of(gui_color c, int x, int y, int w, int h) const {
        int n = 0;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++) n += pixel(static_cast<gui_dim>(i), static_cast<gui_dim>(j)) == c;
        return n;
    }
};

// ---- One screen of the list, entry and plotting kinds -------------------------------------------

class screen_test : public gallery2_test {
protected:
    void SetUp() override {
        gallery2_test::SetUp();
        build();
        pass();
        use();
        settle_screen();
    }

    void build() {
        window = gui_window_create(1, 5, 5, 790, 470, desktop, nullptr, 0);
        gui_widget_set_text(window, "More widgets");

        // Edit texts: one line longer than the field, and wrapped text taller than its field.
        line = gui_edittext_create(10, 10, 10, 230, 40, window, nullptr, 0);
        gui_widget_set_text(line, "A long line keeps its end in view...");
        notes = gui_edittext_create(11, 10, 60, 230, 118, window, nullptr, 0);
        gui_edittext_set_multiline(notes, 1);
        gui_widget_set_text(notes,
                            "Notes:\nlong notes wrap at the right edge, and their older lines scroll out at the top "
                            "of the field; the newest stay in view, and typing goes on in the last one");

        // Dropdowns: one opening downward, one upward into the space between them.
        down = gui_dropdown_create(20, 10, 190, 230, 32, window, nullptr, 0);
        for (const char* c : colours) gui_dropdown_add_string(down, c);
        up = gui_dropdown_create(21, 10, 396, 230, 32, window, nullptr, 0);
        gui_dropdown_set_opendir(up, GUI_DROPDOWN_OPENDIR_UP);
        for (const char* s : sizes) gui_dropdown_add_string(up, s);

        // A list box with more items than fit, so it shows its scroll bar.
        list = gui_listbox_create(30, 255, 10, 250, 165, window, nullptr, 0);
        for (const char* m : months) gui_listbox_add_string(list, m);

        // A list view of three columns.
        table = gui_listview_create(40, 520, 10, 256, 165, window, nullptr, 0);
        gui_listview_add_column(table, "File", 90);
        gui_listview_add_column(table, "Size", 70);
        gui_listview_add_column(table, "Type", 70);
        for (const auto& f : files) {
            gui_listview_row* row = gui_listview_add_row(table);
            gui_listview_set_item_string(table, row, 0, f[0]);
            gui_listview_set_item_string(table, row, 1, f[1]);
            gui_listview_set_item_string(table, row, 2, f[2]);
        }

        // A debug box with more lines than it keeps.
        log = gui_debugbox_create(50, 255, 190, 250, 238, window, nullptr, 0);
        char buf[40];
        for (int i = 1; i <= 20; i++) {
            snprintf(buf, sizeof buf, "%02d:%02d sensor %d: %d C", 12, i, i % 3 + 1, 18 + (i * 7) % 9);
            gui_debugbox_add_string(log, buf);
        }

        // A graph with a sine over time and a Lissajous figure in x-y pairs.
        graph = gui_graph_create(60, 520, 190, 256, 238, window, nullptr, 0);
        gui_graph_set_axes(graph, 0, 100, -100, 100);
        gui_graph_zoom_reset(graph);
        wave = gui_graph_data_create(1, GUI_GRAPH_TYPE_YT, 101);
        gui_graph_data_set_color(wave, YT_COLOR);
        for (int i = 0; i <= 100; i++)
            gui_graph_data_add_value(wave, 0, static_cast<int16_t>(std::lround(70 * std::sin(i * 0.19))));
        figure = gui_graph_data_create(2, GUI_GRAPH_TYPE_XY, 121);
        gui_graph_data_set_color(figure, XY_COLOR);
        for (int i = 0; i <= 120; i++) {
            const double t = i * 2 * 3.14159265358979 / 120;
            gui_graph_data_add_value(figure, static_cast<int16_t>(std::lround(50 + 30 * std::cos(t))),
                                     static_cast<int16_t>(std::lround(60 * std::sin(2 * t))));
        }
        gui_graph_attach_data(graph, wave);
        gui_graph_attach_data(graph, figure);
    }

    // What a user does: pick a row, widen a column, pinch the graph, choose in both dropdowns and
    // open the first one again.
    void use() {
        tap(static_cast<int16_t>(list->abs_x + 60), static_cast<int16_t>(list->abs_y + 2 + 2 * 23 + 11));
        later();

        // Press 4 pixels left of the first column's right edge, in the header, and pull it right.
        const int16_t edge = static_cast<int16_t>(table->abs_x + 1 + 90), hy = static_cast<int16_t>(table->abs_y + 10);
        press(static_cast<int16_t>(edge - 4), hy);
        pass();
        move(static_cast<int16_t>(edge + 6), hy);
        pass();
        move(static_cast<int16_t>(edge + 16), hy);
        pass();
        release();
        pass();
        later();

        // Two fingers about the plot area's centre, spread from 60 to 90 pixels apart.
        const int16_t cx = static_cast<int16_t>(graph->abs_x + graph->abs_width / 2),
                      cy = static_cast<int16_t>(graph->abs_y + graph->abs_height / 2);
        press_two(cx - 30, cy, cx + 30, cy);
        pass();
        press_two(cx - 45, cy, cx + 45, cy);
        pass();
        release();
        pass();
        later();

        // The upward one: open, choose "Large" (its list's third row from the top).
        tap_middle(up);
        const int16_t up_row = static_cast<int16_t>(up->abs_y + 2 + 2 * 23 + 11);
        tap(static_cast<int16_t>(up->abs_x + 50), up_row);
        later();
        // The downward one: open, choose "Blue", open again.
        tap_middle(down);
        tap(static_cast<int16_t>(down->abs_x + 50), static_cast<int16_t>(down->abs_y + 32 + 2 + 2 * 23 + 11));
        later();
        tap_middle(down);
    }

    void TearDown() override {
        gui_graph_data_free(&wave);
        gui_graph_data_free(&figure);
        gallery2_test::TearDown();
    }

    gui_widget_obj *window = nullptr, *line = nullptr, *notes = nullptr, *down = nullptr, *up = nullptr;
    gui_widget_obj *list = nullptr, *table = nullptr, *log = nullptr, *graph = nullptr;
    gui_graph_data *wave = nullptr, *figure = nullptr;

    static constexpr const char* colours[] = {"Red", "Green", "Blue", "Yellow", "Cyan", "Magenta", "Black", "White"};
    static constexpr const char* sizes[] = {"Small", "Medium", "Large", "Huge"};
    static constexpr const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
    static constexpr const char* files[][3] = {{"boot.bin", "16 kB", "Image"},  {"config.ini", "2 kB", "Text"},
                                               {"logo.png", "9 kB", "Picture"}, {"font.bin", "48 kB", "Font"},
                                               {"notes.txt", "1 kB", "Text"},   {"data.csv", "5 kB", "Table"}};
};

TEST_F(screen_test, list_entry_and_plotting_kinds_in_their_states) {
    const std::string png = png_path("widgets-2.png");
    if (!png.empty()) {
        ASSERT_TRUE(write_png(png.c_str()));
    }

    // The single line shows its end: the right end of its text box holds only the low dots of
    // "...", where the start of the line would put letters.
    {
        const int bx = line->abs_x + 5, by = line->abs_y + 5, bw = line->abs_width - 10, bh = line->abs_height - 10;
        const auto [top, bottom] = ink_rows(bx, by, bw, bh);
        const auto [end_top, end_bottom] = ink_rows(bx + bw - 12, by, 12, bh);
        ASSERT_GE(top, 0);
        ASSERT_GE(end_top, 0);
        EXPECT_LE(end_bottom - end_top, 3);
        EXPECT_GT(end_top, (top + bottom) / 2);
    }
    // The wrapped text shows its last lines: a full line at the top (not the short "Notes:" it
    // starts with) and the last word alone at the bottom.
    {
        const int bx = notes->abs_x + 5, by = notes->abs_y + 5, bw = notes->abs_width - 10, bh = notes->abs_height - 10;
        EXPECT_GT(ink_rows(bx + bw / 2, by, bw / 2, 18).first, -1);
        EXPECT_EQ(ink_rows(bx + bw / 2, by + bh - 18, bw / 2, 18).first, -1);
        EXPECT_GT(ink_rows(bx, by + bh - 18, bw / 2, 18).first, -1);
        EXPECT_FALSE(notes->flags & GUI_WF_FOCUSED);
    }
    // The downward dropdown is open four times its height with the box in place and its choice
    // highlighted as focused in the first row; the upward one is closed, showing its choice.
    EXPECT_EQ(down->abs_height, 4 * 32);
    EXPECT_EQ(gui_widget_get_relative_y(down), 190);
    EXPECT_EQ(gui_dropdown_get_selection(down), 2);
    EXPECT_EQ(pixel(down->abs_x + 6, down->abs_y + 32 + 4), SEL_FOCUSED);
    EXPECT_EQ(pixel(down->abs_x + 6, down->abs_y + 4), WHITE);  // the box above the list
    EXPECT_EQ(up->abs_height, 32);
    EXPECT_EQ(gui_widget_get_relative_y(up), 396);
    EXPECT_EQ(gui_dropdown_get_selection(up), 2);
    EXPECT_GT(ink_rows(up->abs_x + 3, up->abs_y + 3, 60, 26).first, -1);
    // The list box: "March" selected without the focus, and the scroll bar's top button.
    EXPECT_EQ(gui_listbox_get_selection(list), 2);
    EXPECT_EQ(pixel(list->abs_x + 4, list->abs_y + 2 + 2 * 23 + 2), SEL_UNFOCUSED);
    EXPECT_EQ(pixel(list->abs_x + 4, list->abs_y + 2 + 1 * 23 + 2), WHITE);
    EXPECT_EQ(pixel(list->abs_x + list->abs_width - 26, list->abs_y + 6), 0xFF848484u);
    // The list view: the first column pulled from 90 to 110 pixels; its outline moved along.
    auto* t = static_cast<gui_listview*>(table);
    EXPECT_EQ(t->columns[0]->width, 110);
    EXPECT_EQ(t->columns[1]->width, 70);
    EXPECT_EQ(gui_listview_get_selection(table), -1);  // the resize was no click
    EXPECT_EQ(pixel(table->abs_x + 2 + 110 - 1, table->abs_y + 12), HEADER_LINE);
    EXPECT_EQ(pixel(table->abs_x + 2 + 90 - 1, table->abs_y + 12), HEADER_BG);
    // The graph, spread by half again about its centre: two thirds of each range remain, and the
    // figure's leftmost point (x 20) sits 12 of 246 pixels into the plot area, where the full
    // range would put it 49 pixels in.
    auto* g = static_cast<gui_graph*>(graph);
    EXPECT_NEAR(g->visible_min_x, 100 / 6.0f, 0.01f);
    EXPECT_NEAR(g->visible_max_x, 500 / 6.0f, 0.01f);
    EXPECT_NEAR(g->visible_min_y, -200 / 3.0f, 0.01f);
    EXPECT_NEAR(g->visible_max_y, 200 / 3.0f, 0.01f);
    const int pl = graph->abs_x + 5, pt = graph->abs_y + 5, pw = graph->abs_width - 10, ph = graph->abs_height - 10;
    const int mid_y = pt + ph / 2;
    EXPECT_GT(count_of(XY_COLOR, pl + 12 - 2, mid_y - 2, 5, 5), 0);
    EXPECT_EQ(count_of(XY_COLOR, pl + 49 - 2, mid_y - 2, 5, 5), 0);
    EXPECT_GT(count_of(YT_COLOR, pl, pt, pw, ph), 100);
    // The debug box keeps its newest 15 lines and shows the last ten of them.
    auto* d = static_cast<gui_debugbox*>(log);
    EXPECT_EQ(d->count, 15);
    EXPECT_EQ(d->visible_start, 5);
    EXPECT_GT(ink_rows(log->abs_x + 4, log->abs_y + 2 + 9 * 23, 150, 23).first, -1);
}

// ---- The on-screen keyboard's states, as one picture -----------------------------------------

class keyboard_screens_test : public gallery2_test {
protected:
    using frame = std::vector<uint32_t>;

    void SetUp() override {
        gallery2_test::SetUp();
        window = gui_window_create(1, 150, 60, 500, 130, desktop, nullptr, 0);
        gui_widget_set_text(window, "Keyboard");
        field = gui_edittext_create(10, 20, 24, 456, 50, window, nullptr, 0);
        gui_widget_alloc_text_buffer(field, 64);
        keyboard = gui_keyboard_create();
        ASSERT_NE(keyboard, nullptr);
        pass();
    }

    // The key of the shown page with this label, or null.
    gui_widget_obj* key(const char* label) const {
        for (auto* page : gui_list_items<gui_widget_obj>(&keyboard->children)) {
            if (page->flags & GUI_WF_HIDDEN) continue;
            for (auto* k : gui_list_items<gui_widget_obj>(&page->children))
                if (k->text != nullptr && std::string(k->text) == label) return k;
        }
        return nullptr;
    }
    // Taps the middle of a key, as a finger would.
    void tap_key(const char* label) {
        gui_widget_obj* k = key(label);
        ASSERT_NE(k, nullptr) << label;
        tap(static_cast<int16_t>(k->abs_x + k->abs_width / 2), static_cast<int16_t>(k->abs_y + k->abs_height / 2));
    }
    // Each character of text tapped in turn; the keys are found by their labels as shown.
    void type(const std::string& text) {
        for (char c : text) tap_key(std::string(1, c).c_str());
    }
    bool page_shown(gui_id id) const {
        gui_widget_obj* page = gui_widget_find_child_by_id(id, keyboard, 0);
        return page != nullptr && !(page->flags & GUI_WF_HIDDEN);
    }
    // The shown screen, complete on both layers.
    frame capture() {
        settle_screen();
        const gui_layer* shown = gui_core.lcd.active_layer;
        const auto* p = static_cast<const uint32_t*>(shown->data);
        return frame(p, p + static_cast<size_t>(shown->width) * shown->height);
    }
    static gui_color at(const frame& f, int x, int y) { return f[static_cast<size_t>(y) * GUI_HEADLESS_WIDTH + x]; }
    // Whether two frames agree inside the rectangle of a widget.
    static bool same_in(const frame& a, const frame& b, const gui_widget_obj* w) {
        for (int y = w->abs_y; y < w->abs_y + w->abs_height; y++)
            for (int x = w->abs_x; x < w->abs_x + w->abs_width; x++)
                if (at(a, x, y) != at(b, x, y)) return false;
        return true;
    }

    // Each caption rendered by a text view at the foot of the screen (clear of the window), as
    // a strip of CAPTION x CAPTION_HEIGHT pixels.
    std::vector<frame> render_captions(const std::vector<std::string>& texts) {
        gui_widget_obj* tv = gui_textview_create(90, 0, 400, CAPTION, CAPTION_HEIGHT, desktop, nullptr, 0);
        gui_textview_set_color(tv, GUI_TEXTVIEW_COLOR_BG, BACKDROP);
        gui_textview_set_color(tv, GUI_TEXTVIEW_COLOR_TEXT, WHITE);
        gui_textview_set_halign(tv, GUI_ALIGN_H_CENTER);
        gui_textview_set_valign(tv, GUI_ALIGN_V_CENTER);
        std::vector<frame> strips;
        for (const std::string& t : texts) {
            gui_widget_set_text(tv, t.c_str());
            const frame screen = capture();
            frame strip;
            for (int y = 400; y < 400 + CAPTION_HEIGHT; y++)
                for (int x = 0; x < CAPTION; x++) strip.push_back(at(screen, x, y));
            strips.push_back(strip);
        }
        return strips;
    }

    // Three cells a row on a dark backdrop, each a caption over its frame at half size (every
    // pixel the mean of a 2 x 2 block); written as one PNG.
    static bool write_composite(const std::vector<frame>& frames, const std::vector<frame>& captions,
                                const std::string& path) {
        constexpr int fw = GUI_HEADLESS_WIDTH / 2, fh = GUI_HEADLESS_HEIGHT / 2, gap = 8, per_row = 3;
        constexpr int cell_h = CAPTION_HEIGHT + fh;
        const int rows = static_cast<int>((frames.size() + per_row - 1) / per_row);
        const int width = per_row * fw + (per_row + 1) * gap, height = rows * cell_h + (rows + 1) * gap;
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, BACKDROP);
        for (size_t n = 0; n < frames.size(); n++) {
            const int ox = gap + static_cast<int>(n % per_row) * (fw + gap);
            const int oy = gap + static_cast<int>(n / per_row) * (cell_h + gap);
            for (int y = 0; y < CAPTION_HEIGHT; y++)
                for (int x = 0; x < CAPTION; x++)
                    pixels[static_cast<size_t>(oy + y) * width + ox + x] = captions[n][y * CAPTION + x];
            for (int y = 0; y < fh; y++)
                for (int x = 0; x < fw; x++) {
                    uint32_t r = 0, g = 0, b = 0;
                    for (int k = 0; k < 4; k++) {
                        const gui_color c = at(frames[n], 2 * x + k % 2, 2 * y + k / 2);
                        r += (c >> 16) & 0xFF;
                        g += (c >> 8) & 0xFF;
                        b += c & 0xFF;
                    }
                    pixels[static_cast<size_t>(oy + CAPTION_HEIGHT + y) * width + ox + x] =
                        0xFF000000u | ((r / 4) << 16) | ((g / 4) << 8) | (b / 4);
                }
        }
        gui_layer layer{};
        layer.data = pixels.data();
        layer.width = static_cast<int16_t>(width);
        layer.height = static_cast<int16_t>(height);
        return gui_headless_write_png(&layer, path.c_str()) == 1;
    }

    static constexpr int CAPTION = GUI_HEADLESS_WIDTH / 2, CAPTION_HEIGHT = 30;
    static constexpr gui_color BACKDROP = 0xFF303030;
    gui_widget_obj *window = nullptr, *field = nullptr, *keyboard = nullptr;
};

TEST_F(keyboard_screens_test, letters_shift_caps_lock_numbers_symbols_and_the_typed_text) {
    std::vector<frame> frames;
    tap(static_cast<int16_t>(field->abs_x + 40), static_cast<int16_t>(field->abs_y + 25));
    ASSERT_FALSE(keyboard->flags & GUI_WF_HIDDEN);
    type("hello ");
    frames.push_back(capture());  // 1: letters

    later();
    tap_key("Shift");
    gui_widget_obj* q = key("Q");
    frames.push_back(capture());  // 2: one shifted letter
    type("World ");

    later();
    tap_key("Shift");
    advance(100);  // within the double-tap time
    pass();
    tap_key("Shift");
    type("OK");
    frames.push_back(capture());  // 3: caps lock, still upper case after two letters
    later();
    tap_key("Shift");
    type(" ");

    tap_key("123");
    type("2");
    frames.push_back(capture());  // 4: numbers
    tap_key("#+=");
    type("+");
    frames.push_back(capture());  // 5: symbols
    tap_key("123");
    type("2");
    tap_key("#+=");
    type("=");
    tap_key("123");
    type("4");
    tap_key("Hide");
    frames.push_back(capture());  // 6: the field with what was typed

    const std::string png = png_path("keyboard.png");
    if (!png.empty()) {
        const auto captions = render_captions({"Letters", "Shift: one capital", "Double tap on Shift: caps lock",
                                               "123: numbers", "#+=: symbols", "Hide: the typed text"});
        ASSERT_TRUE(write_composite(frames, captions, png));
    }

    EXPECT_STREQ(gui_widget_get_text(field), "hello World OK 2+2=4");
    // The keyboard covers the screen in frames 1 to 5, the desktop is back in the sixth.
    for (size_t n = 0; n < 5; n++) EXPECT_EQ(at(frames[n], 400, 100), KEYBOARD_BG) << n;
    EXPECT_EQ(at(frames[5], 400, 180), WINDOW_BG);
    EXPECT_EQ(at(frames[5], 400, 300), kind_test::DESKTOP);
    EXPECT_TRUE(keyboard->flags & GUI_WF_HIDDEN);
    // Shift relabels the letters, caps lock keeps them: the "q" key changes from frame 1 to 2 and
    // stays from 2 to 3; the pages differ from each other.
    ASSERT_NE(q, nullptr);
    EXPECT_FALSE(same_in(frames[0], frames[1], q));
    EXPECT_TRUE(same_in(frames[1], frames[2], q));
    EXPECT_FALSE(same_in(frames[2], frames[3], q));
    EXPECT_FALSE(same_in(frames[3], frames[4], q));
    EXPECT_TRUE(page_shown(GUI_KEYBOARD_PAGE_NUMBERS));  // the page shown last stays for next time
    // The field's text in the last frame: ink where the text is, none past its end.
    int ink = 0;
    for (int x = field->abs_x + 5; x < field->abs_x + 60; x++) ink += at(frames[5], x, field->abs_y + 25) != WHITE;
    EXPECT_GT(ink, 0);
    EXPECT_EQ(at(frames[5], field->abs_x + field->abs_width - 20, field->abs_y + 25), WHITE);
}

}  // namespace
