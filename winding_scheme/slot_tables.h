// What the top-layer and bottom-layer slot-number tables share: the loops over
// pole columns and slots, the drawing step, the belt and colour of a slot, and
// the cell of its number. Each table keeps its own line numbers.
#pragma once

#include <cmath>

#include "belt_colours.h"
#include "number_text.h"
#include "program.h"
#include "screen.h"
#include "stages.h"
#include "text_output.h"

namespace winding_scheme {

struct TableLines {
    std::int32_t pole_loop, slot_reset, slot_loop;
    StepLines step;
    std::int32_t side_number, slot_in_pole, belt;
    std::array<std::int32_t, 3> colours;
    std::int32_t text_col, text_row, colour;
};

// floor((slot_in_pole + m - 1) / m): the sum in extended precision, the
// quotient rounded to double before floor.
inline Real belt_of_slot(const ProgramState& v) {
    const Ext quotient = (Ext(v.slot_in_pole) + v.slots_per_belt - 1) / v.slots_per_belt;
    return store(std::floor(static_cast<double>(quotient)));
}

inline Ext rounded_share(Program& p, Real size, int divisor) {
    return platform::round_to_int16(p.rt, static_cast<double>(Ext(size) / divisor));
}

// For every slot of every pole column: the drawing step, the next coil side,
// its belt and colour, and the cell of its number pole_width / width_divisor
// columns into the pole column (one slot_height per slot row and one more
// before the second and third belt); then the table's own statements.
template <typename ItemStatements>
void draw_slot_table(Program& p, const TableLines& lines, int width_divisor, ItemStatements item) {
    auto& v = p.v;
    for (CountedLoop poles(v.pole_index, 1, Ext(v.pole_count) + 1); poles.next(); poles.advance()) {
        p.check(lines.pole_loop);
        v.slot_in_pole = 0;                                                            p.check(lines.slot_reset);
        for (CountedLoop slots(v.slot_row, 1, v.slots_per_pole); slots.next(); slots.advance()) {
            p.check(lines.slot_loop);
            drawing_step(p, lines.step);
            v.side_number = store(Ext(v.side_number) + 1);                             p.check(lines.side_number);
            v.slot_in_pole = store(Ext(v.slot_in_pole) + 1);                           p.check(lines.slot_in_pole);
            v.belt_index = belt_of_slot(v);                                            p.check(lines.belt);
            choose_belt_colour(p, v.belt_index, lines.colours);
            v.text_col = store(rounded_share(p, v.pole_width, width_divisor) +
                               Ext(v.pole_width) * (Ext(v.pole_index) - 1) + v.top_col_offset); p.check(lines.text_col);
            v.text_row = store(rounded_share(p, v.slot_height, 2) + Ext(v.slot_height) * v.slot_row +
                               (Ext(v.belt_index) - 1) * v.slot_height + v.top_row_offset); p.check(lines.text_row);
            platform::set_color(p.rt, to_position(v.draw_colour), 0, 0, platform::given_first); p.check(lines.colour);
            item();
        }
    }
}

// The number, one blank after it, as one item followed by a line end.
inline void print_number_line(Program& p, Real number) {
    platform::print_item_line(p.rt, platform::number_item(number));
}

}  // namespace winding_scheme
