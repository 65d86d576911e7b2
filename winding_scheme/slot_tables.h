// What the top-layer and bottom-layer slot-number tables share: the belt of a
// slot, the text row of a slot and the printing of a number.
#pragma once

#include <cmath>

#include "number_text.h"
#include "program.h"
#include "text_output.h"

namespace winding_scheme {

// floor((slot_in_pole + m - 1) / m): the sum in extended precision, the
// quotient rounded to double before floor.
inline Real belt_of_slot(const ProgramState& v) {
    const Ext quotient = (Ext(v.slot_in_pole) + v.slots_per_belt - 1) / v.slots_per_belt;
    return store(std::floor(static_cast<double>(quotient)));
}

// One slot_height per slot row, one more before the second and third belt.
inline Real slot_text_row(Program& p) {
    const auto& v = p.v;
    const Ext half = platform::round_to_int16(p.rt, static_cast<double>(Ext(v.slot_height) / 2));
    return store(half + Ext(v.slot_height) * v.slot_row + (Ext(v.belt_index) - 1) * v.slot_height +
                 v.top_row_offset);
}

// The first text column of a number: pole_width / width_divisor columns into its pole column.
inline Real slot_text_col(Program& p, int width_divisor) {
    const auto& v = p.v;
    const Ext into = platform::round_to_int16(p.rt, static_cast<double>(Ext(v.pole_width) / width_divisor));
    return store(into + Ext(v.pole_width) * (Ext(v.pole_index) - 1) + v.top_col_offset);
}

// The number, one blank after it, as one item followed by a line end.
inline void print_number_line(Program& p, Real number) {
    platform::print_item_line(p.rt, platform::number_item(number));
}

}  // namespace winding_scheme
