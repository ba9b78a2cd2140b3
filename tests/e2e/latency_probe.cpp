// Touch-to-frame latency of a program under X: presses the left mouse button at one point of
// the screen (XTest) and measures the time until one watched screen pixel changes, then releases
// and waits for the pixel to come back. Used by measure_demo.sh; not a test.
//
//   latency_probe <press x> <press y> <watch x> <watch y> <presses>
//
// Prints one line per press ("press 3: 17.2 ms") and a summary line
// ("presses 20 median 16.9 ms worst 31.0 ms").
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

unsigned long pixel_at(Display* d, Window root, int x, int y) {
    XImage* img = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (img == nullptr) return ~0ul;
    const unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return p;
}

// Polls every 0.2 ms until the pixel's value differs from (or, with `equal`, equals) `value`;
// false after `limit`.
bool wait_pixel(Display* d, Window root, int x, int y, unsigned long value, bool equal,
                std::chrono::milliseconds limit) {
    const auto end = clock_type::now() + limit;
    while (clock_type::now() < end) {
        if ((pixel_at(d, root, x, y) == value) == equal) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        fprintf(stderr, "usage: %s <press x> <press y> <watch x> <watch y> <presses>\n", argv[0]);
        return 2;
    }
    const int px = atoi(argv[1]), py = atoi(argv[2]), wx = atoi(argv[3]), wy = atoi(argv[4]);
    const int presses = atoi(argv[5]);
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    XTestFakeMotionEvent(d, -1, px, py, CurrentTime);
    XSync(d, False);

    const unsigned long raised = pixel_at(d, root, wx, wy);
    std::vector<double> ms;
    for (int i = 0; i < presses; i++) {
        const auto t0 = clock_type::now();
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XFlush(d);
        if (!wait_pixel(d, root, wx, wy, raised, false, std::chrono::milliseconds(2000))) {
            fprintf(stderr, "press %d: the watched pixel did not change within 2 s\n", i + 1);
            return 1;
        }
        const double latency = std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
        ms.push_back(latency);
        printf("press %d: %.1f ms\n", i + 1, latency);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XFlush(d);
        if (!wait_pixel(d, root, wx, wy, raised, true, std::chrono::milliseconds(2000))) {
            fprintf(stderr, "press %d: the watched pixel did not come back within 2 s\n", i + 1);
            return 1;
        }
        // Past the double-click time, so every press is a fresh one.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    printf("presses %zu median %.1f ms worst %.1f ms\n", n, median, sorted.back());
    XCloseDisplay(d);
    return 0;
}
