// The connections of the phases U, V and W: each phase's set-up, then one
// group step per coil group, which places the group point in the point tables,
// draws the group's circle and connection (and for W the repeat at the left)
// and ends with the step's key read and wait.
#include <cmath>

#include "phase_setups.h"
#include "stages.h"

namespace winding_scheme {

namespace {

// Lines 289-310: the group's pole column, slot and cell, and its point.
void place_group_point(Program& p) {
    auto& v = p.v;
    // When t - 1 is a multiple of 4 (t = 5, 9, ...), the column steps back 2 before the +1 below,
    // a net step of -1, and the arrow turns round.
    v.group_offset = store(Ext(v.group_number) - 1);                                  p.check(289);
    v.arrow_sign = 1;                                                                  p.check(291);
    if (is_multiple_of(v.group_offset, 4)) {
        p.check(292);
        v.pole_index = store(Ext(v.pole_index) - 2);                                   p.check(292);
    }
    if (is_multiple_of(v.group_offset, 4)) {
        p.check(293);
        v.arrow_sign = -1;                                                             p.check(293);
    }
    // Traced from pole_index 0, t = 2 to 9 give columns 1, 2, 3, 2, 3, 4, 5, 4.
    v.pole_index = store(Ext(v.pole_index) + 1);                                       p.check(294);
    // Odd t raises the count before the row is chosen, so rows go in pairs: t = 2 on row 1, t = 3
    // and 4 on row m, t = 5 and 6 on row 1.
    if (!is_multiple_of(v.group_number, 2)) {
        p.check(296);
        v.odd_step_count = store(Ext(v.odd_step_count) + 1);                           p.check(296);
    }
    if (is_multiple_of(v.odd_step_count, 2)) {
        p.check(297);
        v.slot_row = 1;                                                                p.check(297);
    }
    if (!is_multiple_of(v.odd_step_count, 2)) {
        p.check(299);
        v.slot_row = v.slots_per_belt;                                                 p.check(299);
    }
    // This is tested before the phase row shift is added; with m = 1 the row is always 1, so no
    // quarter shift applies.
    if (v.slot_row == 1) {
        p.check(300);
        v.quarter_shift = 0;                                                           p.check(301);
    } else {
        v.quarter_shift = 1;                                                           p.check(303);
    }
    v.slot_row = store(Ext(std::floor(static_cast<double>(v.slot_row))) + v.phase_row_shift); p.check(306);
    // This is the centre of the pole column, moved by the phase column shift and the table offset;
    // a quarter_shift of 1 pulls it pole_width / 4 columns left.
    v.text_col = store(rounded_half(p, v.pole_width) +
                       Ext(v.pole_width) * (Ext(v.pole_index) - 1 + v.phase_col_shift) + v.top_col_offset -
                       Ext(v.quarter_shift) * v.pole_width / 4);                       p.check(307);
    v.text_row = store(rounded_half(p, v.slot_height) + Ext(v.slot_height) * v.slot_row +
                       v.top_row_offset);                                              p.check(308);
    store_connection_point(p, v.group_number, 309, 310);
}

}  // namespace

void run_phase_loop(Program& p) {
    auto& v = p.v;
    // The delay starts at 1 s here, whatever value it held before.
    v.step_delay = 1;                                                                  p.check(220);
    for (CountedLoop phases(v.phase_index, 1, 3); phases.next(); phases.advance()) {
        p.check(223);
        if (v.phase_index == 1) {
            p.check(224);
            set_up_phase_u(p);
            // Only phase U runs the coil zig-zag, right after its set-up.
            run_coil_zigzag(p);
        }
        if (v.phase_index == 2) {
            p.check(259);
            set_up_phase_v(p);
        }
        if (v.phase_index == 3) {
            p.check(272);
            set_up_phase_w(p);
        }
        // Reset for each phase: the columns restart from 0 and the first bump bulges the same way
        // in every phase.
        v.pole_index = 0;                                                              p.check(286);
        v.bump_sign = 1;                                                               p.check(287);
        // The end 2p' + 1 is evaluated once; t = 2 to 2p' + 1 gives 2p' group steps.
        for (CountedLoop groups(v.group_number, 2, Ext(v.pole_count) * 2 + 1); groups.next(); groups.advance()) {
            p.check(288);
            // The point is placed before the connections, which draw from point t - 1 to point t.
            place_group_point(p);
            run_group_connections(p);
            run_wrap_repeat(p);
            drawing_step(p, {377, 378, 379, 381});
        }
        // Cleared so that the next phase's rows again start on row 1.
        v.odd_step_count = 0;                                                          p.check(383);
    }
}

}  // namespace winding_scheme
