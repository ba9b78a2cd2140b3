// The input queues and the ring buffer beneath them under arbitrary sequences of adds, reads,
// resets and size questions, checked against a model queue: records come out whole, in order and
// unchanged, a full queue drops the new record and keeps the old ones, the counts always match,
// and a ring buffer of any size (0 and 1 included, on memory of exactly that size or from the
// library heap) never touches a byte outside its memory.
#include <deque>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "gui.h"
#include "harness_sys.h"

namespace {

// Free library heap right after start-up. It is read once and compared after each ring buffer run,
// so a run that kept heap memory would also upset the inputs that follow in the same process.
uint32_t heap_at_start;

// Compares field by field, so padding bytes in the struct cannot cause a false mismatch.
bool same_touch(const gui_touch_data& a, const gui_touch_data& b) {
    return a.count == b.count && a.x[0] == b.x[0] && a.y[0] == b.y[0] && a.x[1] == b.x[1] && a.y[1] == b.y[1] &&
           a.status == b.status && a.time == b.time;
}

// The queues belong to the library and outlive one input, while the models in run_queues start
// empty. Records left behind would make the next input's first checks fail.
void drain_queues() {
    gui_touch_data t;
    gui_key_data k;
    while (gui_input_touch_read(&t)) {
    }
    while (gui_input_key_read(&k)) {
    }
}

// The touch and key queues of the library.
void run_queues(fuzz_bytes& in) {
    std::deque<gui_touch_data> touches;
    std::deque<gui_key_data> keys;
    // Input is tested only between steps, so the last step may run out halfway and fill its
    // remaining fields with zeros.
    for (int step = 0; step < 300 && !in.empty(); step++) {
        switch (in.pick(6)) {
            case 0: {
                gui_touch_data t{};
                t.count = in.u8();
                t.x[0] = in.i16(), t.y[0] = in.i16(), t.x[1] = in.i16(), t.y[1] = in.i16();
                t.status = in.u32();
                t.time = in.u32();  // overwritten by the add
                const uint8_t ok = gui_input_touch_add(&t);
                // Checked before looking at ok, so a record dropped by a full queue must be
                // stamped too.
                FUZZ_CHECK(t.time == gui_sys_time_ms(), "touch not time-stamped");
                FUZZ_CHECK(ok == (touches.size() < GUI_INPUT_TOUCH_QUEUE_RECORDS), "touch add gave %u with %zu queued",
                           ok, touches.size());
                // Pushed after the add, so the model holds the new time stamp and not the one read
                // from the input.
                if (ok) touches.push_back(t);
                break;
            }
            case 1: {
                gui_touch_data t{};
                const uint8_t ok = gui_input_touch_read(&t);
                // Both sides compare as integers, so the result must be exactly 0 or 1, not merely
                // nonzero.
                FUZZ_CHECK(ok == !touches.empty(), "touch read gave %u with %zu queued", ok, touches.size());
                if (ok) {
                    FUZZ_CHECK(same_touch(t, touches.front()), "touch record changed in the queue");
                    touches.pop_front();
                }
                break;
            }
            case 2: {
                gui_key_data k{};
                for (char& c : k.keys) c = static_cast<char>(in.u8());
                // Only the keys are compared with this copy; the add may change the time, and k
                // goes into the model with whatever time it then holds.
                const gui_key_data sent = k;
                const uint8_t ok = gui_input_key_add(&k);
                FUZZ_CHECK(memcmp(k.keys, sent.keys, sizeof k.keys) == 0, "key add changed the keys");
                FUZZ_CHECK(ok == (keys.size() < GUI_INPUT_KEY_QUEUE_RECORDS), "key add gave %u with %zu queued", ok,
                           keys.size());
                if (ok) keys.push_back(k);
                break;
            }
            case 3: {
                gui_key_data k{};
                const uint8_t ok = gui_input_key_read(&k);
                FUZZ_CHECK(ok == !keys.empty(), "key read gave %u with %zu queued", ok, keys.size());
                if (ok) {
                    FUZZ_CHECK(memcmp(k.keys, keys.front().keys, sizeof k.keys) == 0 && k.time == keys.front().time,
                               "key record changed in the queue");
                    keys.pop_front();
                }
                break;
            }
            case 4:
                // Moves the clock between adds, so records can carry different times and a swapped
                // one shows.
                harness_clock_advance(in.u16());
                break;
            default:
                FUZZ_CHECK(gui_input_touch_available() == !touches.empty(), "touch available disagrees");
                break;
        }
    }
    drain_queues();
}

// One ring buffer of a size the input chooses, against a model byte queue.
void run_ring(fuzz_bytes& in) {
    // A quarter of the selector values give 0 to 4095 bytes, the rest 0 to 23, where the ring
    // wraps after few steps.
    const uint32_t size = in.pick(4) == 0 ? in.u16() % 4096 : in.u8() % 24;
    const bool own = in.flag();
    // For size 0 this is still a non-null pointer, so the call stays distinct from the null that
    // selects the library heap.
    std::unique_ptr<uint8_t[]> memory(new uint8_t[size]);  // exactly size bytes: any overrun is reported
    gui_buffer buf{};
    const uint8_t failed = gui_buffer_init(&buf, size, own ? nullptr : memory.get());
    if (failed) {
        FUZZ_CHECK(own, "init on given memory failed");
        FUZZ_CHECK(buf.size == 0 && gui_buffer_get_free(&buf) == 0, "failed init left a usable buffer");
        return;
    }
    std::deque<uint8_t> model;
    // One byte of the ring stays unused: size 24 holds 23 bytes. Size 0 is handled apart because 0
    // - 1 would wrap to 4294967295.
    const uint32_t capacity = size > 0 ? size - 1 : 0;
    std::vector<uint8_t> scratch;
    // Runs on across writes and wraps at 256, so lost, repeated or reordered bytes show up when
    // read back.
    uint8_t next = 0;
    for (int step = 0; step < 200 && !in.empty(); step++) {
        switch (in.pick(5)) {
            case 0: {
                const uint32_t count = in.pick(8) == 0 ? in.u16() : in.u8() % 32;
                scratch.resize(count);
                for (uint8_t& b : scratch) b = next++;
                // A write may be partial: with size 10, 6 bytes held and count 5, only 9 - 6 = 3
                // go in.
                const uint32_t expected = std::min<uint32_t>(count, capacity - static_cast<uint32_t>(model.size()));
                const uint32_t wrote = gui_buffer_write(&buf, count ? scratch.data() : nullptr, count);
                FUZZ_CHECK(wrote == expected, "wrote %u of %u, expected %u", wrote, count, expected);
                model.insert(model.end(), scratch.begin(), scratch.begin() + wrote);
                break;
            }
            case 1: {
                const uint32_t count = in.pick(8) == 0 ? in.u16() : in.u8() % 32;
                // The extra byte is a sentinel just past the requested count; it must still be
                // 0xA5 after the read.
                scratch.assign(count + 1, 0xA5);
                const uint32_t expected = std::min<uint32_t>(count, static_cast<uint32_t>(model.size()));
                const uint32_t got = gui_buffer_read(&buf, count ? scratch.data() : nullptr, count);
                FUZZ_CHECK(got == expected, "read %u of %u, expected %u", got, count, expected);
                for (uint32_t i = 0; i < got; i++) {
                    FUZZ_CHECK(scratch[i] == model.front(), "byte %u read wrong", i);
                    model.pop_front();
                }
                FUZZ_CHECK(scratch[count] == 0xA5, "read wrote past the count");
                break;
            }
            case 2:
                gui_buffer_reset(&buf);
                model.clear();
                break;
            // Choices 3 and 4 change nothing, yet the counts below are still checked.
            default:
                break;
        }
        FUZZ_CHECK(gui_buffer_get_full(&buf) == model.size(), "full %u, model %zu", gui_buffer_get_full(&buf),
                   model.size());
        FUZZ_CHECK(gui_buffer_get_free(&buf) == capacity - model.size(), "free %u, model %zu",
                   gui_buffer_get_free(&buf), capacity - model.size());
    }
    // Must come before the heap comparison, since a buffer on library memory holds its block until
    // here.
    gui_buffer_free(&buf);
    FUZZ_CHECK(gui_buffer_get_free(&buf) == 0 && gui_buffer_get_full(&buf) == 0, "freed buffer still usable");
    FUZZ_CHECK(gui_mem_get_free() == heap_at_start, "ring buffer memory not given back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (gui_init() != 0) abort();
    // Taken after gui_init, so whatever start-up allocates is part of the baseline.
    heap_at_start = gui_mem_get_free();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_bytes in(data, size);
    // The lowest bit of the first byte picks the target. An empty input reads as zeros, giving a
    // ring of size 0 on the caller's memory.
    if (in.flag())
        run_queues(in);
    else
        run_ring(in);
    return 0;
}
