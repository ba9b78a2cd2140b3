// No argument makes a primitive write outside its drawing layer. A temporary layer with offsets
// sits between guard bands; every driver call is checked against the layer's bounds; clips lie
// at, inside, across and far beyond the layer's edges; coordinates and sizes go to the 16-bit
// limits. Run under AddressSanitizer as well.
#include <functional>
#include <string>

#include "bounds_checking_driver.h"
#include "draw_fixture.h"
#include "gui_core.h"

namespace {

constexpr int W = 64, H = 48, OX = 300, OY = 200, GUARD = 512;

class draw_safety_test : public draw_test {
protected:
    // Replaces the base set-up instead of extending it, because the 32-bit image option must be
    // set after the settings are reset and before install_driver() uses them. The drawing layer is
    // redirected last, to the guarded one, while `layer` still names the one the install returned.
    void SetUp() override {
        ASSERT_EQ(gui_sys_init(), 1);
        gui_headless_reset_settings();
        gui_headless.optional = GUI_HEADLESS_OPT_IMAGE32;
        install_driver();
        bounds_checking_driver_install();
        gui_core.lcd.drawing_layer = &band.layer;
    }

    void reset_layer() { band.reset(draw_bg); }

    // Guard bands untouched, and changed pixels only where the clip and the layer meet.
    void expect_within(const gui_display& clip) {
        // A fatal assertion leaves only this helper, so the caller goes on with its next group.
        // changed() scans just the layer's own pixels; writes beside it are left to the guard
        // check. With an inverted clip no pixel can pass, so a single changed one fails.
        ASSERT_EQ(band.guard_damage(), "");
        for (const auto& p : changed())
            ASSERT_TRUE(p.first >= clip.x1 && p.first < clip.x2 && p.second >= clip.y1 && p.second < clip.y2)
                << "pixel " << p.first << "," << p.second << " outside the clip";
        EXPECT_EQ(bounds_checking_violations(), 0);
    }

    guarded_layer band{W, H, OX, OY, GUARD};
};

// One list serves both axes, so it holds the edges of each: 299, 300, 363 and 364 for x, 200, 247
// and 248 for y.
const gui_dim coords[] = {-32768, -32767, -20000, -1, 0, OX - 1, OX, OX + 5, OX + W - 1, OX + W,
                          OY, OY + H - 1, OY + H, 1000, 32766, 32767};
const gui_dim few_coords[] = {-32768, -1, OX, OY + H - 1, 32767};
// Zero and negative sizes are included; 32767 at coordinate 32767 ends at 65534, past what 16
// signed bits hold.
const gui_dim sizes[] = {-32768, -1, 0, 1, 2, 7, 64, 1000, 32767};
const gui_dim few_sizes[] = {-1, 1, 7, 64, 32767};
const gui_dim radii[] = {-5, 0, 1, 3, 100, 32767};

// Order matters: fill_screen_covers_exactly_the_layer picks entries 1 and 4 by index.
const gui_display clips[] = {
    {OX, OY, OX + W, OY + H},                 // exactly the layer
    {OX + 5, OY + 5, OX + 20, OY + 30},       // inside it
    {OX + W - 1, OY + H - 1, OX + W, OY + H}, // its last pixel
    {OX - 50, OY - 50, OX + W + 50, OY + H + 50},  // beyond every edge
    {-32768, -32768, 32767, 32767},           // the whole coordinate range
    {OX + 20, OY + 20, OX + 10, OY + 10},     // inverted
    {0, 0, 100, 100},                         // away from the layer
};

// Starts at a fixed value and is not reset between clips, so each clip continues the sequence, yet
// a repeated run draws the same shapes.
uint32_t lcg_state = 99;
gui_dim pick_coord() {
    lcg_state = lcg_state * 1103515245u + 12345u;
    // The low bits of such a generator repeat quickly, so they are shifted out. From 99 the first
    // state is 1873839200; shifted that is 7319684, modulo 16 entries 4, so the first pick is
    // coords[4] = 0.
    return coords[(lcg_state >> 8) % (sizeof coords / sizeof coords[0])];
}

struct group {
    const char* name;
    std::function<void(const gui_display*)> draw;
};

std::vector<group> groups() {
    // Static, because the image lambda runs after groups() has returned and points into these.
    // 32767 entries serve both the one-row and the one-column image, 70 * 50 the block.
    static std::vector<uint32_t> wide(32767, 0xFF00FF00), small(70 * 50, 0xFF00FF00);
    return {
        {"pixel", [](const gui_display* d) {
             for (gui_dim x : coords)
                 for (gui_dim y : coords) {
                     // Each primitive that takes a colour here has its own, so the value of a
                     // stray pixel tells which call drew it.
                     gui_draw_pixel(d, x, y, 0xFF000001);
                     (void)gui_draw_get_pixel(d, x, y);
                 }
         }},
        {"runs", [](const gui_display* d) {
             for (gui_dim x : coords)
                 for (gui_dim y : coords)
                     for (gui_dim n : sizes) {
                         gui_draw_hline(d, x, y, n, 0xFF000002);
                         gui_draw_vline(d, x, y, n, 0xFF000003);
                     }
         }},
        {"rectangles", [](const gui_display* d) {
             for (gui_dim x : coords)
                 for (gui_dim y : coords)
                     for (gui_dim w : sizes)
                         for (gui_dim h : sizes) {
                             gui_draw_fill_rect(d, x, y, w, h, 0xFF000004);
                             gui_draw_rect(d, x, y, w, h, 0xFF000005);
                             gui_draw_rect_3d(d, x, y, w, h, GUI_DRAW_3D_PRESSED);
                         }
         }},
        {"lines", [](const gui_display* d) {
             for (gui_dim x1 : coords)
                 for (gui_dim y1 : coords)
                     for (gui_dim x2 : coords)
                         for (gui_dim y2 : coords) gui_draw_line(d, x1, y1, x2, y2, 0xFF000006);
         }},
        {"triangles and polygons", [](const gui_display* d) {
             // All combinations of six coordinates would be 16^6, over 16 million, so 40 picks
             // stand in for them.
             for (int i = 0; i < 40; i++) {
                 const gui_dim x1 = pick_coord(), y1 = pick_coord(), x2 = pick_coord(), y2 = pick_coord();
                 const gui_dim x3 = pick_coord(), y3 = pick_coord();
                 gui_draw_triangle(d, x1, y1, x2, y2, x3, y3, 0xFF000007);
                 gui_draw_fill_triangle(d, x1, y1, x2, y2, x3, y3, 0xFF000008);
                 // The fixed fourth corner lies inside the layer, so edges run into it even when
                 // the picked points are far away.
                 const gui_draw_point pts[] = {{x1, y1}, {x2, y2}, {x3, y3}, {OX + 3, OY + 3}};
                 gui_draw_poly(d, pts, 4, 0xFF000009);
             }
         }},
        {"circles", [](const gui_display* d) {
             for (gui_dim x : few_coords)
                 for (gui_dim y : few_coords)
                     for (gui_dim r : radii) {
                         gui_draw_circle(d, x, y, r, 0xFF00000A);
                         gui_draw_fill_circle(d, x, y, r, 0xFF00000B);
                         gui_draw_circle_corner(d, x, y, r, 0x0F, 0xFF00000C);
                         gui_draw_fill_circle_corner(d, x, y, r, 0x05, 0xFF00000D);
                     }
         }},
        {"rounded rectangles", [](const gui_display* d) {
             for (gui_dim x : few_coords)
                 for (gui_dim y : few_coords)
                     for (gui_dim w : few_sizes)
                         for (gui_dim h : few_sizes)
                             for (gui_dim r : {gui_dim{-5}, gui_dim{0}, gui_dim{3}, gui_dim{32767}}) {
                                 gui_draw_rounded_rect(d, x, y, w, h, r, 0xFF00000E);
                                 gui_draw_fill_rounded_rect(d, x, y, w, h, r, 0xFF00000F);
                             }
         }},
        {"images", [](const gui_display* d) {
             // 70 x 50 is larger than the 64 x 48 layer: at (299, 200) it covers the layer whole
             // and has to be cut. The images are all 32-bit, matching the one image option SetUp()
             // turns on.
             const gui_image images[] = {{1, 1, 32, small.data()}, {70, 50, 32, small.data()},
                                         {32767, 1, 32, wide.data()}, {1, 32767, 32, wide.data()}};
             for (gui_dim x : coords)
                 for (gui_dim y : coords)
                     for (const auto& im : images) gui_draw_image(d, x, y, &im);
         }},
        {"scroll bars", [](const gui_display* d) {
             for (gui_dim x : few_coords)
                 for (gui_dim y : few_coords)
                     for (gui_dim w : few_sizes)
                         for (gui_dim h : few_sizes)
                             for (uint32_t top : {0u, 5u, 4000000000u}) {
                                 // A top of 4000000000 is far beyond the 100 entries. The second
                                 // draw makes the total and visible counts that large too, so
                                 // multiplying them by even 2 passes 32 bits.
                                 gui_draw_scrollbar_desc sb{x, y, w, h, 0, 100, 10, top};
                                 gui_draw_scrollbar(d, &sb);
                                 sb.entries_total = 4000000000u;
                                 sb.entries_visible = 3999999999u;
                                 gui_draw_scrollbar(d, &sb);
                             }
         }},
    };
}

}  // namespace

TEST_F(draw_safety_test, no_primitive_writes_outside_the_clip_or_the_layer) {
    for (const auto& clip : clips) {
        for (const auto& g : groups()) {
            SCOPED_TRACE(std::string(g.name) + ", clip " + std::to_string(clip.x1) + "," + std::to_string(clip.y1) +
                         " .. " + std::to_string(clip.x2) + "," + std::to_string(clip.y2));
            reset_layer();
            g.draw(&clip);
            expect_within(clip);
        }
    }
}

TEST_F(draw_safety_test, fill_screen_covers_exactly_the_layer) {
    reset_layer();
    // clips[1] is smaller than the layer, yet all 64 * 48 = 3072 pixels are expected: the clip
    // does not limit this call.
    gui_draw_fill_screen(&clips[1], 0xFF0000FF);
    EXPECT_EQ(changed().size(), static_cast<size_t>(W * H));
    // clips[4] admits every pixel of the layer, which leaves the guard bands and the driver's
    // bounds as the real checks.
    expect_within(clips[4]);
}
