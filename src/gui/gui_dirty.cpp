// The dirty area and band mode's list of changed rectangles.
#include "gui_dirty.h"

#include "gui_core.h"

namespace {

inline constexpr uint32_t PLACE_STEPS_MAX = 4u * GUI_DIRTY_RECTS * GUI_DIRTY_RECTS;

bool held;  // a band is being drawn: the dirty area is the band

int32_t area(const gui_dirty_rect& r) { return int32_t{r.x2 - r.x1} * (r.y2 - r.y1); }

bool contains(const gui_dirty_rect& a, const gui_dirty_rect& b) {
    return a.x1 <= b.x1 && a.y1 <= b.y1 && a.x2 >= b.x2 && a.y2 >= b.y2;
}

bool intersects(const gui_dirty_rect& a, const gui_dirty_rect& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

gui_dirty_rect unite(const gui_dirty_rect& a, const gui_dirty_rect& b) {
    return {a.x1 < b.x1 ? a.x1 : b.x1, a.y1 < b.y1 ? a.y1 : b.y1, a.x2 > b.x2 ? a.x2 : b.x2,
            a.y2 > b.y2 ? a.y2 : b.y2};
}

// Rectangles still to be placed while one is added; a cut makes at most four.
struct todo_stack {
    gui_dirty_rect rect[GUI_DIRTY_RECTS];
    uint8_t count;
    bool push(gui_dirty_rect r) {
        if (r.x2 <= r.x1 || r.y2 <= r.y1) return true;
        if (count == GUI_DIRTY_RECTS) return false;
        rect[count++] = r;
        return true;
    }
};

// n minus e (which it overlaps): the rows above and below e across n, and beside e within its rows.
bool cut(todo_stack* todo, const gui_dirty_rect& n, const gui_dirty_rect& e) {
    const gui_dim y1 = n.y1 > e.y1 ? n.y1 : e.y1;
    const gui_dim y2 = n.y2 < e.y2 ? n.y2 : e.y2;
    return todo->push({n.x1, n.y1, n.x2, y1}) && todo->push({n.x1, y2, n.x2, n.y2}) &&
           todo->push({n.x1, y1, e.x1, y2}) && todo->push({e.x2, y1, n.x2, y2});
}

// Places n against the list: 1 when it was placed (appended, merged in, dropped or cut into todo),
// 0 when the list or the stack ran out of room.
bool place(gui_dirty_list* list, gui_dirty_rect n, todo_stack* todo) {
    for (uint8_t i = 0; i < list->count;) {
        const gui_dirty_rect e = list->rect[i];
        if (contains(e, n)) return true;
        const gui_dirty_rect u = unite(e, n);
        if (area(u) <= area(e) + area(n)) {
            list->rect[i] = list->rect[--list->count];  // e leaves; the union is placed instead
            n = u;
            i = 0;
            continue;
        }
        if (intersects(e, n)) return cut(todo, n, e);
        i++;
    }
    if (list->count == GUI_DIRTY_RECTS) return false;
    list->rect[list->count++] = n;
    return true;
}

void grow_box(gui_dim x1, gui_dim y1, gui_dim x2, gui_dim y2) {
    gui_core_obj& c = gui_core;
    if (x1 < c.dirty_x1) c.dirty_x1 = x1;
    if (y1 < c.dirty_y1) c.dirty_y1 = y1;
    if (x2 > c.dirty_x2) c.dirty_x2 = x2;
    if (y2 > c.dirty_y2) c.dirty_y2 = y2;
}

}  // namespace

void gui_dirty_list_add(gui_dirty_list* list, gui_dirty_rect r) {
    gui_dirty_rect box = r;  // the fallback: everything in the list and r
    for (uint8_t i = 0; i < list->count; i++) box = unite(box, list->rect[i]);
    todo_stack todo{};
    todo.push(r);
    // Each step merges (the list shrinks) or cuts into smaller parts; the bound only guarantees an end.
    for (uint32_t steps = 0; todo.count > 0; steps++) {
        if (steps == PLACE_STEPS_MAX || !place(list, todo.rect[--todo.count], &todo)) {
            list->count = 1;
            list->rect[0] = box;
            return;
        }
    }
}

void gui_dirty_add(gui_dim x1, gui_dim y1, gui_dim x2, gui_dim y2) {
    gui_core_obj& c = gui_core;
    if (!held) grow_box(x1, y1, x2, y2);
    if (c.lcd.mode != GUI_LCD_MODE_BANDS) return;
    const gui_dirty_rect r{x1 < 0 ? gui_dim{0} : x1, y1 < 0 ? gui_dim{0} : y1, x2 > c.lcd.width ? c.lcd.width : x2,
                           y2 > c.lcd.height ? c.lcd.height : y2};
    if (r.x2 > r.x1 && r.y2 > r.y1) gui_dirty_list_add(&c.dirty_rects, r);
}

void gui_dirty_hold(gui_dirty_rect band) {
    held = true;
    gui_core.dirty_x1 = band.x1;
    gui_core.dirty_y1 = band.y1;
    gui_core.dirty_x2 = band.x2;
    gui_core.dirty_y2 = band.y2;
}

void gui_dirty_release(void) {
    held = false;
    const gui_dirty_list& list = gui_core.dirty_rects;
    gui_core.dirty_x1 = gui_core.dirty_y1 = GUI_DIRTY_EMPTY_LOW;
    gui_core.dirty_x2 = gui_core.dirty_y2 = GUI_DIRTY_EMPTY_HIGH;
    for (uint8_t i = 0; i < list.count; i++) {
        const gui_dirty_rect& r = list.rect[i];
        grow_box(r.x1, r.y1, r.x2, r.y2);
    }
}
