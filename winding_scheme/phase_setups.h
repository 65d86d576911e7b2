// The set-ups of the three phases before their group loops: the terminal
// labels, the phase colour and the shifts of the phase's group points.
#pragma once

#include "program.h"

namespace winding_scheme {

// round_to_int16(x / 2): half a pole width or half a slot height.
Ext rounded_half(Program& p, Real x);

void set_up_phase_u(Program& p);  // lines 225-233: "U1"
void set_up_phase_v(Program& p);  // lines 260-270: "U2", "V1"
void set_up_phase_w(Program& p);  // lines 273-283: "V2", "W1"

}  // namespace winding_scheme
