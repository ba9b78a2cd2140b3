// The scenario of scenario.h: OS-layer checks, then the demonstration page by page.
#include "gui_core.h"
#include "scenario.h"

#include <cstdio>
#include <cstring>

#include "demo.h"
#include "gui.h"

namespace {

// Fixed clock steps make timers and animations fall due in the same pass on every board, so the
// printed frame hashes can be compared between runs.
constexpr uint32_t PASS_MS = 10;     // scripted time per pass
constexpr int PASSES_PER_PAGE = 12;  // enough for the pages' animations to move

int failures;
scenario_board run_board;                   // the board of the run
void (*board_show)(const gui_layer* layer);  // the board's own show, called first
uint32_t frames_shown;                      // flips (bands) handed to the board
uint32_t frames_printed;

// A failed check is printed and counted but does not stop the run, so callers that go on to use a
// handle or widget must test it for null themselves.
void check(const char* name, bool ok) {
    printf("check %s %s\n", name, ok ? "ok" : "FAILED");
    if (!ok) failures++;
}

// ---- The OS layer on one thread ----------------------------------------------------------------------
// Run before gui_init: everything made here is deleted again, so the pools are whole for the library.

void check_clock(void) {
    gui_sys_init();
    check("clock starts at 0", gui_sys_time_ms() == 0);
    gui_baremetal_clock_advance(5);
    gui_baremetal_clock_tick();
    check("clock counts advance and tick", gui_sys_time_ms() == 6);
    const uint32_t before = gui_sys_time_ms();
    // The clock stands at 6 here, so the step is 0xFFFFFFF8 and late becomes 0xFFFFFFFE. Five more
    // milliseconds wrap it to 3, and the unsigned difference 3 - 0xFFFFFFFE is still 5.
    gui_baremetal_clock_advance(0xFFFFFFFFu - before - 1);  // 2 ms before the wrap
    const uint32_t late = gui_sys_time_ms();
    gui_baremetal_clock_advance(5);
    check("clock wraps at 2^32, differences stay right", gui_sys_time_ms() == 3 && gui_sys_time_ms() - late == 5);
}

void check_mbox(void) {
    gui_sys_mbox box = nullptr;
    check("mbox of 32 is made", gui_sys_mbox_create(&box, 32) && gui_sys_mbox_is_valid(&box));
    if (box == nullptr) return;
    gui_sys_mbox other = nullptr;
    // The box of 32 is still held, so even a request for a single slot has to fail. The pool is
    // usable again once box is deleted below.
    check("mbox pool refuses one more, handle null", !gui_sys_mbox_create(&other, 1) && other == nullptr);

    // Messages are told apart by address; the ints themselves are not read. There are 33, so that
    // one is left to offer to a full box.
    static int items[33];
    bool all = true;
    for (int i = 0; i < 32; i++) all = all && gui_sys_mbox_put_now(&box, &items[i]) == 1;
    check("mbox takes 32 messages", all);
    check("mbox refuses the 33rd", gui_sys_mbox_put_now(&box, &items[32]) == 0);
    // With one thread nobody could empty the box during a wait, so a blocking put has to come back
    // instead of hanging the run.
    check("mbox put on a full box returns the time-out at once",
          gui_sys_mbox_put(&box, &items[32]) == GUI_SYS_WAIT_TIMEOUT);

    void* msg = nullptr;
    // The return value of a blocking get is the time waited: 0, since a message is already there.
    // The other 31 are taken with get_now, which returns 1 for a message, so both ways of reading
    // are held to the same order.
    bool in_order = gui_sys_mbox_get(&box, &msg, 20) == 0 && msg == &items[0];
    for (int i = 1; i < 32; i++) in_order = in_order && gui_sys_mbox_get_now(&box, &msg) == 1 && msg == &items[i];
    check("mbox gives the messages back in order", in_order);

    const uint32_t t0 = gui_sys_time_ms();
    check("mbox get on an empty box times out", gui_sys_mbox_get(&box, &msg, 20) == GUI_SYS_WAIT_TIMEOUT);
    // A time-out of 0 means no limit. On one thread no message could arrive during the wait, so
    // the port has to report a time-out here rather than block.
    check("mbox get without limit on an empty box returns", gui_sys_mbox_get(&box, &msg, 0) == GUI_SYS_WAIT_TIMEOUT);
    check("mbox get_now on an empty box refuses", gui_sys_mbox_get_now(&box, &msg) == 0);
    check("mbox waits with the scripted clock advance nothing", gui_sys_time_ms() == t0);

    // Around the end of the slots: in and out wrap.
    bool wraps = true;
    // The box is empty at the start and holds at most two messages at a time, yet 80 pass through
    // in 40 rounds. That takes the positions past the end of a 32-message box more than once.
    for (int round = 0; round < 40; round++) {
        wraps = wraps && gui_sys_mbox_put_now(&box, &items[round % 33]) == 1 &&
                gui_sys_mbox_put_now(&box, &items[(round + 1) % 33]) == 1 && gui_sys_mbox_get_now(&box, &msg) == 1 &&
                msg == &items[round % 33] && gui_sys_mbox_get_now(&box, &msg) == 1 && msg == &items[(round + 1) % 33];
    }
    check("mbox indices wrap around the slots", wraps);

    check("mbox delete clears the handle", gui_sys_mbox_delete(&box) == 1 && box == nullptr);
    // The box was deleted just before, so the pool is free and this refusal comes from the size of
    // 33, not from a box still in use.
    check("mbox larger than the port's capacity is refused", !gui_sys_mbox_create(&box, 33) && box == nullptr);
}

void check_sem(void) {
    gui_sys_sem s = nullptr;
    check("sem made at 0", gui_sys_sem_create(&s, 0) && gui_sys_sem_is_valid(&s));
    if (s == nullptr) return;
    check("sem wait at 0 times out", gui_sys_sem_wait(&s, 5) == GUI_SYS_WAIT_TIMEOUT);
    check("sem wait without limit at 0 returns", gui_sys_sem_wait(&s, 0) == GUI_SYS_WAIT_TIMEOUT);
    // The semaphore is binary: a second release before any wait adds nothing, so the first wait
    // succeeds and the second times out.
    gui_sys_sem_release(&s);
    gui_sys_sem_release(&s);
    check("sem released twice gives one wait",
          gui_sys_sem_wait(&s, 5) == 1 && gui_sys_sem_wait(&s, 5) == GUI_SYS_WAIT_TIMEOUT);
    gui_sys_sem signalled = nullptr;
    // Made with the non-zero count 7, it lets the first wait through, whereas the one made at 0
    // above returned a time-out for the same call.
    check("sem made at 1 is signalled", gui_sys_sem_create(&signalled, 7) && gui_sys_sem_wait(&signalled, 0) == 1);

    gui_sys_sem more[GUI_BAREMETAL_SEMS] = {};
    uint32_t made = 0;
    while (made < GUI_BAREMETAL_SEMS && gui_sys_sem_create(&more[made], 0)) made++;
    // s and signalled already occupy two places, hence the - 2. The count is compared first, so
    // more[made] is read only when made is a valid index; that entry belongs to the create that
    // failed.
    check("sem pool runs out with the handle null", made == GUI_BAREMETAL_SEMS - 2 && more[made] == nullptr);
    for (uint32_t i = 0; i < made; i++) gui_sys_sem_delete(&more[i]);
    gui_sys_sem_delete(&signalled);
    check("sem delete clears the handle", gui_sys_sem_delete(&s) && s == nullptr);
    check("gui_delay returns without a thread to wait for", gui_delay(3) == 1);
}

void check_mutex(void) {
    gui_sys_mutex m = nullptr;
    check("mutex made", gui_sys_mutex_create(&m) && gui_sys_mutex_is_valid(&m));
    if (m == nullptr) return;
    // Two takes and one release leave the mutex held once. The refused delete on the next check
    // relies on that remaining take, and the check after it gives it back.
    check("mutex is recursive", gui_sys_mutex_lock(&m) && gui_sys_mutex_lock(&m) && gui_sys_mutex_unlock(&m));
    check("mutex held is not deleted", !gui_sys_mutex_delete(&m) && m != nullptr);
    check("mutex release without a take is refused", gui_sys_mutex_unlock(&m) && !gui_sys_mutex_unlock(&m));
    check("mutex delete clears the handle", gui_sys_mutex_delete(&m) && m == nullptr);

    // The layer is initialised again before its core lock is tried. Two takes are matched by two
    // releases, so the third release below has nothing to give back.
    gui_sys_init();
    check("core lock nests",
          gui_sys_core_lock() && gui_sys_core_lock() && gui_sys_core_unlock() && gui_sys_core_unlock());
    check("core unlock without a take is refused", gui_sys_core_unlock() == 0);
}

void check_threads_and_display(const gui_baremetal_display& good) {
    // Starts as a non-null dummy address, so the check can see that a refused creation clears the
    // handle. Nothing here dereferences it.
    gui_sys_thread t = reinterpret_cast<gui_sys_thread>(&failures);
    check("thread creation is refused", !gui_sys_thread_create(&t, "x", nullptr, nullptr, 1024, 0) && t == nullptr);
    check("thread termination is refused", gui_sys_thread_terminate(nullptr) == 0);

    // A copy is damaged and the caller's record stays intact for run_demo. It is restored from
    // good before the next field is broken, so each refusal has a single cause.
    gui_baremetal_display bad = good;
    check("display without record refused", gui_baremetal_display_set(nullptr) == 0);
    bad.layer_count = 3;
    check("display of three layers refused", gui_baremetal_display_set(&bad) == 0);
    bad = good;
    // The offset is added to the integer address because adding 2 to the pointer would move it by
    // 8 bytes and keep it aligned to a word.
    bad.frames[1] = reinterpret_cast<uint32_t*>(reinterpret_cast<uintptr_t>(good.frames[1]) + 2);
    check("display with a misaligned frame refused", gui_baremetal_display_set(&bad) == 0);
    bad = good;
    bad.width = 0;
    check("display of no width refused", gui_baremetal_display_set(&bad) == 0);
}

// ---- The demonstration -------------------------------------------------------------------------------

void on_show(const gui_layer* layer) {
    if (board_show != nullptr) board_show(layer);
    frames_shown++;
}

// What the display shows: the board's picture, or the shown full-frame layer.
uint32_t frame_hash(void) {
    if (run_board.picture_hash != nullptr) return run_board.picture_hash();
    const gui_layer* layer = gui_core.lcd.active_layer;
    const uint32_t* p = static_cast<const uint32_t*>(layer->data);
    const uint32_t n = static_cast<uint32_t>(layer->width) * static_cast<uint32_t>(layer->height);
    uint32_t h = 2166136261u;  // FNV-1a over the pixel words
    for (uint32_t i = 0; i < n; i++) h = (h ^ p[i]) * 16777619u;
    return h;
}

// One pass after PASS_MS of scripted time; a frame it shows is printed with what is on screen.
void pass(const char* what) {
    gui_baremetal_clock_advance(PASS_MS);
    const uint32_t before = frames_shown;
    gui_process();
    if (frames_shown != before) {
        printf("frame %lu %s %08lx\n", static_cast<unsigned long>(frames_printed++), what,
               static_cast<unsigned long>(frame_hash()));
    }
}

// Runs the given passes, then goes on while a redraw or removal is pending. The limit of 50 extra
// passes keeps a page that animates without end from holding up the run: with 12 passes asked for,
// it stops after 62 at most, or 620 ms of scripted time.
void settle(const char* what, int passes) {
    for (int i = 0; i < passes; i++) pass(what);
    for (int i = 0; i < 50 && (gui_core.flags & (GUI_CORE_FLAG_REDRAW | GUI_CORE_FLAG_REMOVE)); i++) pass(what);
}

void heap(const char* stage) {
    printf("heap %s free %lu min %lu\n", stage, static_cast<unsigned long>(gui_mem_get_free()),
           static_cast<unsigned long>(gui_mem_get_min_free()));
}

// The whole screen redrawn in one pass, twice; the second is timed when the board can count
// (with the time of the board's show apart, when it counts that). It then follows a full redraw
// for every page alike, whatever the page's last frame had changed.
void full_redraw(const char* what) {
    const scenario_board& board = run_board;
    for (int round = 0; round < 2; round++) {
        gui_widget_invalidate(gui_desktop_get());
        const uint32_t before = frames_shown;
        const uint64_t s0 = board.show_cycles != nullptr ? board.show_cycles() : 0;
        const uint64_t c0 = board.cycles != nullptr ? board.cycles() : 0;
        gui_process();  // no time passes: timers stay, only the redraw runs
        const uint64_t c1 = board.cycles != nullptr ? board.cycles() : 0;
        const uint64_t s1 = board.show_cycles != nullptr ? board.show_cycles() : 0;
        if (frames_shown != before) {
            printf("frame %lu %s-redraw %08lx\n", static_cast<unsigned long>(frames_printed++), what,
                   static_cast<unsigned long>(frame_hash()));
        }
        if (round == 1 && board.cycles != nullptr) {
            const uint64_t n = (c1 - c0) * board.instructions_per_cycle;
            if (board.show_cycles == nullptr) {
                printf("measure redraw %s instructions %lu\n", what, static_cast<unsigned long>(n));
            } else {
                printf("measure redraw %s instructions %lu show %lu\n", what, static_cast<unsigned long>(n),
                       static_cast<unsigned long>((s1 - s0) * board.instructions_per_cycle));
            }
        }
    }
}

// Only queues the sample; the next gui_process acts on it. A count of 0 is a release, with status
// 0.
void touch(uint8_t count, int16_t x, int16_t y) {
    gui_touch_data ts{};
    ts.count = count;
    ts.x[0] = x;
    ts.y[0] = y;
    ts.status = count ? 1 : 0;
    gui_input_touch_add(&ts);
}

// A removed window can stay among the desktop's children until a later pass, so one marked for
// removal is skipped. Otherwise a page just closed would still count as open.
gui_widget_obj* open_window(int row) {
    for (auto* w : gui_list_items<gui_widget_obj>(&gui_desktop_get()->children)) {
        if (w->id == demo_menu[row].window_id && !(w->flags & GUI_WF_REMOVE_PENDING)) return w;
    }
    return nullptr;
}

// The search starts afresh from the desktop for each row, so no list is being walked while a
// window is removed. Callers run settle afterwards, since the removal is completed by a pass.
void close_pages(void) {
    gui_core_lock(1);
    for (int row = 0; row < DEMO_MENU_ROWS; row++) {
        if (gui_widget_obj* w = open_window(row)) gui_widget_remove(&w);
    }
    gui_core_unlock(1);
}

// A tap in the middle of a widget, a pass after the press and after the release.
void tap(gui_widget_obj* w, const char* what) {
    // The centre is computed from the absolute position at the time of the call, so the widget has
    // to be laid out already; a caller settles the screen first. Press and release go into
    // separate passes, 10 ms apart.
    const int16_t x = static_cast<int16_t>(w->abs_x + w->abs_width / 2);
    const int16_t y = static_cast<int16_t>(w->abs_y + w->abs_height / 2);
    touch(1, x, y);
    pass(what);
    touch(0, x, y);
    pass(what);
}

// The key of the keyboard's letters page with that label.
gui_widget_obj* keyboard_key(const char* label) {
    gui_widget_obj* letters = gui_widget_find_by_id(GUI_KEYBOARD_PAGE_LETTERS);
    if (letters == nullptr) return nullptr;
    for (auto* k : gui_list_items<gui_widget_obj>(&letters->children)) {
        const char* t = gui_widget_get_text(k);
        if (t != nullptr && strcmp(t, label) == 0) return k;
    }
    return nullptr;
}

// Solid 8 x 8 pictures in the three drawable pixel sizes, and what the display stores for them.
constexpr int IMG = 8;
struct image_set {
    uint8_t rgb565[IMG * IMG * 2], bgr[IMG * IMG * 3], bgra[IMG * IMG * 4];
};
// Evaluated at compile time, so the pictures are constant data. Multi-byte pixels are stored low
// byte first: 0x00, 0xF8 is the 16-bit value 0xF800, full red without green or blue.
constexpr image_set make_images() {
    image_set s{};
    for (int i = 0; i < IMG * IMG; i++) {
        s.rgb565[2 * i] = 0x00, s.rgb565[2 * i + 1] = 0xF8;                     // red
        s.bgr[3 * i] = 0x56, s.bgr[3 * i + 1] = 0x34, s.bgr[3 * i + 2] = 0x12;  // 0x123456
        s.bgra[4 * i] = 0x33, s.bgra[4 * i + 1] = 0x22, s.bgra[4 * i + 2] = 0x11, s.bgra[4 * i + 3] = 0xFF;
    }
    return s;
}
constexpr image_set image_data = make_images();
const gui_image images[3] = {
    {IMG, IMG, 16, image_data.rgb565}, {IMG, IMG, 24, image_data.bgr}, {IMG, IMG, 32, image_data.bgra}};
// In the order of images: the 16- and 24-bit pictures carry no alpha and are expected as opaque,
// hence the 0xFF on top.
constexpr gui_color image_shown[3] = {0xFFFF0000u, 0xFF123456u, 0xFF112233u};

int32_t dismissed_status = GUI_DIALOG_STATUS_NONE;

uint8_t dialog_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    // The status is noted on the way; the command still goes to the type handler like any other,
    // so the dialog keeps its normal behaviour.
    if (cmd == GUI_CMD_DIALOG_DISMISSED && param != nullptr) dismissed_status = param->status;
    return gui_widget_call_type_handler(h, cmd, param, result);
}

gui_color shown_pixel(gui_dim x, gui_dim y) {
    if (run_board.picture_pixel != nullptr) return run_board.picture_pixel(x, y);
    const gui_layer* l = gui_core.lcd.active_layer;
    return static_cast<const uint32_t*>(l->data)[static_cast<int32_t>(y) * l->width + x];
}

// A dialog window over everything with one image of each pixel size, then half transparent, then
// dismissed with a status. It takes the middle of the screen: 400 x 200 at (200, 120) on 800 x 480.
void run_dialog(void) {
    constexpr gui_id DIALOG_ID = 0x20001;
    const gui_dim w = gui_lcd_get_width(), h = gui_lcd_get_height();
    const gui_dim dialog_w = w / 2, dialog_h = static_cast<gui_dim>(h * 5 / 12);
    gui_core_lock(1);
    gui_widget_obj* dialog =
        gui_dialog_create(DIALOG_ID, w / 4, h / 4, dialog_w, dialog_h, gui_window_create, dialog_callback, 0);
    gui_widget_obj* shown[3] = {};
    if (dialog != nullptr) {
        gui_widget_set_text(dialog, "Images");
        for (int i = 0; i < 3; i++) {
            shown[i] = gui_image_create(0, 20.0f + 40.0f * static_cast<float>(i), 20, IMG, IMG, dialog, nullptr, 0);
            if (shown[i] != nullptr) gui_image_set_source(shown[i], &images[i]);
        }
    }
    gui_core_unlock(1);
    check("dialog with images made",
          dialog != nullptr && shown[0] != nullptr && shown[1] != nullptr && shown[2] != nullptr);
    if (dialog == nullptr) return;
    settle("dialog", 2);
    full_redraw("dialog");
    bool drawn = true;
    for (int i = 0; i < 3; i++) {
        drawn = drawn && shown[i] != nullptr &&
                shown_pixel(static_cast<gui_dim>(shown[i]->abs_x + IMG / 2),
                            static_cast<gui_dim>(shown[i]->abs_y + IMG / 2)) ==
                    (run_board.picture_color != nullptr ? run_board.picture_color(image_shown[i]) : image_shown[i]);
    }
    check("images of 16, 24 and 32 bits drawn by the port", drawn);

    // See-through: the dialog is drawn into a temporary layer from the heap and blended over the
    // page. In band mode the layer is a strip of the dialog's part of a band, a quarter of the
    // band buffer's pixels.
    const uint32_t band_rows = run_board.display->band_rows;
    const uint32_t strip_rows = band_rows * static_cast<uint32_t>(w) / 4u / static_cast<uint32_t>(dialog_w);
    const uint32_t layer_rows = band_rows != 0 && strip_rows < uint32_t(dialog_h) ? strip_rows : uint32_t(dialog_h);
    const uint32_t free_before = gui_mem_get_free();
    gui_core_lock(1);
    gui_widget_set_alpha(dialog, 160);
    gui_core_unlock(1);
    settle("dialog-alpha", 1);
    full_redraw("dialog-alpha");
    check("blended dialog drew from a temporary layer and gave it back",
          uint64_t{gui_mem_get_min_free()} + uint32_t(dialog_w) * layer_rows * 4u < free_before &&
              gui_mem_get_free() == free_before);

    gui_core_lock(1);
    gui_dialog_dismiss(dialog, 7);
    gui_core_unlock(1);
    settle("dialog-dismissed", 2);
    check("dialog dismissed with its status and gone",
          dismissed_status == 7 && gui_widget_find_by_id(DIALOG_ID) == nullptr);
}

void run_demo(void) {
    board_show = run_board.display->show;
    run_board.display->show = on_show;
    check("display accepted", gui_baremetal_display_set(run_board.display) == 1);
    check("gui_init without a thread", gui_init() == 0 && gui_core.thread == nullptr && gui_core.initialized);
    heap("start");
    check("shell built", demo_build_shell() == 1);
    settle("shell", 2);
    heap("shell");

    // Each page on its own beside the menu: opened, run, redrawn whole, closed again.
    for (int row = 0; row < DEMO_MENU_ROWS; row++) {
        char what[40];  // "page-2-Edit-text": one word, as the lines are split at spaces
        snprintf(what, sizeof what, "page-%d-%s", row, demo_menu[row].title);
        for (char* c = what; *c != '\0'; c++) *c = *c == ' ' ? '-' : *c;
        check(demo_menu[row].title, demo_open_page(&demo_menu[row].page, 1) == 1 && open_window(row) != nullptr);
        settle(what, PASSES_PER_PAGE);
        full_redraw(what);
        heap(what);
        close_pages();
        settle(what, 1);
    }
    heap("pages-closed");

    // Input through the queues: a tap on the edit-text menu button opens that page again on top,
    // a tap in its first field brings up the keyboard, and a key reaches the field.
    constexpr int EDIT_ROW = 2;
    gui_widget_obj* menu_button = nullptr;
    for (auto* w : gui_list_items<gui_widget_obj>(&gui_desktop_get()->children)) {
        if (gui_widget_obj* b = gui_widget_find_child_by_id(demo_menu[EDIT_ROW].button_id, w, 0)) menu_button = b;
    }
    check("menu button found", menu_button != nullptr);
    if (menu_button != nullptr) {
        tap(menu_button, "tap-menu");
        settle("tap-menu", 2);
    }
    gui_widget_obj* edit_page = open_window(EDIT_ROW);
    gui_widget_obj* field = nullptr;  // the page's first child: the one-line field
    if (edit_page != nullptr) {
        for (auto* w : gui_list_items<gui_widget_obj>(&edit_page->children)) {
            field = w;
            break;
        }
    }
    check("edit field found", field != nullptr);
    if (field != nullptr) {
        tap(field, "tap-field");
        settle("keyboard", 2);
        full_redraw("keyboard");
        gui_widget_obj* q = keyboard_key("q");
        check("keyboard shows its letters",
              q != nullptr && !gui_widget_is_hidden(gui_widget_find_by_id(GUI_KEYBOARD_ID)));
        if (q != nullptr) tap(q, "key-q");
        settle("key-q", 1);
        const char* text = gui_widget_get_text(field);
        check("a key reached the field", text != nullptr && strcmp(text, "q") == 0);
        if (gui_widget_obj* hide = keyboard_key("Hide")) tap(hide, "key-hide");
        settle("keyboard-hidden", 1);
        check("keyboard hidden again", gui_widget_is_hidden(gui_widget_find_by_id(GUI_KEYBOARD_ID)));
    }
    heap("input");

    run_dialog();
    heap("dialog");

    // Every page closed again: what stays is the shell and the graph page's series.
    close_pages();
    settle("closed", 2);
    heap("closed");
    printf("frames %lu\n", static_cast<unsigned long>(frames_printed));
}

}  // namespace

// The OS-layer checks come first because they need untouched pools and give back what they take;
// run_demo then starts the library on them. The board is copied, but its display is kept as a
// pointer. Returns 0 when no check failed, otherwise 1, for use as an exit status.
int scenario_run(const scenario_board& board) {
    failures = 0;
    run_board = board;
    check_clock();
    check_mbox();
    check_sem();
    check_mutex();
    check_threads_and_display(*board.display);
    run_demo();
    printf("result %s\n", failures == 0 ? "pass" : "FAIL");
    return failures == 0 ? 0 : 1;
}

int scenario_run_demo(const scenario_board& board) {
    failures = 0;
    run_board = board;
    run_demo();
    printf("result %s\n", failures == 0 ? "pass" : "FAIL");
    return failures == 0 ? 0 : 1;
}
