// The emblem at the top left: three small figures of lines and circles drawn
// right after the header, before the first prompt.
#include "lines.h"
#include "stages.h"

namespace winding_scheme {

namespace {

// A solid line in the colour in force (only the first point is "given").
void plain_line(Program& p, Ext x1, Ext y1, Ext x2, Ext y2) {
    platform::draw_line_or_box(p.rt, store(x1), store(y1), store(x2), store(y2), 0, 0,
                               platform::line_given_first_point);
}

// A dotted line in colour 15.
void dotted_line(Program& p, Ext x1, Ext y1, Ext x2, Ext y2) {
    platform::draw_line_or_box(p.rt, store(x1), store(y1), store(x2), store(y2), 15, 0x8888,
                               platform::line_given_first_point | platform::line_given_colour |
                                   platform::line_given_style);
}

// A full circle in the colour in force, nothing but centre and radius given.
void plain_circle(Program& p, Ext x, Ext y, Ext r) {
    platform::draw_circle(p.rt, static_cast<double>(x), static_cast<double>(y), static_cast<double>(r), 0, 0);
}

}  // namespace

void run_emblem(Program& p) {
    ProgramState& v = p.v;
    // The coil outline.
    v.emblem_left = store(-10);                                                      p.check(23);
    plain_line(p, Ext(v.emblem_left) + 15, 15, Ext(v.emblem_left) + 15, 5);          p.check(24);
    plain_line(p, Ext(v.emblem_left) + 15, 5, Ext(v.emblem_left) + 20, 1);           p.check(25);
    plain_line(p, Ext(v.emblem_left) + 20, 1, Ext(v.emblem_left) + 25, 5);           p.check(26);
    plain_line(p, Ext(v.emblem_left) + 25, 5, Ext(v.emblem_left) + 25, 15);          p.check(27);
    plain_line(p, Ext(v.emblem_left) + 25, 15, Ext(v.emblem_left) + 21, 19);         p.check(28);
    plain_line(p, Ext(v.emblem_left) + 21, 19, Ext(v.emblem_left) + 18, 15);         p.check(29);
    plain_line(p, Ext(v.emblem_left) + 18, 15, Ext(v.emblem_left) + 18, 5);          p.check(30);
    plain_line(p, Ext(v.emblem_left) + 18, 5, Ext(v.emblem_left) + 23, 1);           p.check(31);
    // The open slot with its two coil sides.
    v.pole_index = store(20);                                                        p.check(34);
    plain_line(p, Ext(v.pole_index) + 1, 3, Ext(v.pole_index) + 3, 3);              p.check(35);
    plain_line(p, Ext(v.pole_index) + 3, 3, Ext(v.pole_index) + 3, 17);             p.check(36);
    plain_line(p, Ext(v.pole_index) + 3, 17, Ext(v.pole_index) + 11, 17);           p.check(37);
    plain_line(p, Ext(v.pole_index) + 11, 17, Ext(v.pole_index) + 11, 3);           p.check(38);
    plain_line(p, Ext(v.pole_index) + 11, 3, Ext(v.pole_index) + 13, 3);            p.check(39);
    plain_circle(p, Ext(v.pole_index) + 7, 13, 3);                                   p.check(40);
    plain_circle(p, Ext(v.pole_index) + 7, 7, 3);                                    p.check(41);
    // The arch beside two dotted verticals.
    v.pole_index = store(10);                                                        p.check(44);
    dotted_line(p, Ext(v.pole_index) + 30, 18, Ext(v.pole_index) + 30, 0);          p.check(45);
    dotted_line(p, Ext(v.pole_index) + 40, 18, Ext(v.pole_index) + 40, 0);          p.check(46);
    plain_line(p, Ext(v.pole_index) + 30, 15, Ext(v.pole_index) + 30, 5);           p.check(47);
    plain_line(p, Ext(v.pole_index) + 30, 5, Ext(v.pole_index) + 34, 1);            p.check(48);
    plain_line(p, Ext(v.pole_index) + 34, 1, Ext(v.pole_index) + 38, 5);            p.check(49);
    plain_line(p, Ext(v.pole_index) + 38, 5, Ext(v.pole_index) + 38, 15);           p.check(50);
}

}  // namespace winding_scheme
