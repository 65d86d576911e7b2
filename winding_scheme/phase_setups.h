// The set-ups of the three phases before their group loops (the terminal
// labels, the phase colour and the shifts of the phase's group points), and
// what they share with the group steps and the zig-zag.
#pragma once

#include "program.h"

namespace winding_scheme {

// round_to_int16(x / 2): half a pole width or half a slot height.
Ext rounded_half(Program& p, Real x);

// The pixel point of the cell (text_col, text_row) into entry index of the
// point tables: x with the statement check of x_line, y with that of y_line.
void store_connection_point(Program& p, Real index, std::int32_t x_line, std::int32_t y_line);

void set_up_phase_u(Program& p);  // lines 225-233: "U1"
void set_up_phase_v(Program& p);  // lines 260-270: "U2", "V1"
void set_up_phase_w(Program& p);  // lines 273-283: "V2", "W1"

}  // namespace winding_scheme
