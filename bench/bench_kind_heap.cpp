// Heap taken by the kinds that allocate per item, measured against the allocator's free count:
//
//   BM_listview_heap   a list view of 32 rows x 3 columns, every cell holding "Row 12 col 3"
//   BM_graph_heap      a graph with one YT data object of 200 values attached
//
// Counters: heap_bytes = free bytes before creation - free bytes after filling (records, rows,
// cells, strings, links and data, each with its allocator header), and heap_back = 1 when the
// removal and one pass return the free count to where it started.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "gui.h"
#include "harness_sys.h"

namespace {

void start_once() {
    static const bool started = [] {
        gui_init();
        gui_process();
        return true;
    }();
    (void)started;
}

// build() creates and fills the widget; release() frees what the application owns beside it.
template <typename Build, typename Release>
void measure(benchmark::State& state, Build build, Release release) {
    start_once();
    uint32_t used = 0;
    bool back = true;
    for (auto _ : state) {
        const uint32_t before = gui_mem_get_free();
        gui_widget_obj* w = build();
        used = before - gui_mem_get_free();
        gui_widget_remove(&w);
        gui_process();
        release();
        back = back && gui_mem_get_free() == before;
    }
    state.counters["heap_bytes"] = used;
    state.counters["heap_back"] = back ? 1 : 0;
}

void BM_listview_heap(benchmark::State& state) {
    measure(state, [] {
        gui_widget_obj* lv = gui_listview_create(0, 10, 10, 400, 300, nullptr, nullptr, 0);
        for (int c = 0; c < 3; c++) gui_listview_add_column(lv, c == 0 ? "Name" : c == 1 ? "Mail" : "Phone", 120);
        char text[32];
        for (int r = 0; r < 32; r++) {
            gui_listview_row* row = gui_listview_add_row(lv);
            for (uint16_t c = 0; c < 3; c++) {
                std::snprintf(text, sizeof text, "Row %d col %u", r, static_cast<unsigned>(c + 1));
                gui_listview_set_item_string(lv, row, c, text);
            }
        }
        return lv;
    }, [] {});
}
BENCHMARK(BM_listview_heap)->Iterations(3);

void BM_graph_heap(benchmark::State& state) {
    gui_graph_data* data = nullptr;
    measure(state, [&data] {
        gui_widget_obj* g = gui_graph_create(0, 10, 10, 400, 300, nullptr, nullptr, 0);
        data = gui_graph_data_create(1, GUI_GRAPH_TYPE_YT, 200);
        for (int i = 0; i < 200; i++) gui_graph_data_add_value(data, 0, static_cast<int16_t>(i % 50));
        gui_graph_attach_data(g, data);
        return g;
    }, [&data] { gui_graph_data_free(&data); });  // the application owns the data object
}
BENCHMARK(BM_graph_heap)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
