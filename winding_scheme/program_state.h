// The drawing routine's variables: 50 Reals, one text and two point tables,
// all zero (or empty) before the first statement.
#pragma once

#include <array>
#include <string>

namespace winding_scheme {

using Real = float;
using PointTable = std::array<Real, 101>;

struct ProgramState {
    PointTable point_x{};
    PointTable point_y{};
    Real emblem_left = 0;
    Real pole_index = 0;
    Real slot_count = 0;        // Z
    Real pole_count = 0;        // p'
    Real coil_pitch = 0;        // y1
    Real phase_count = 0;
    Real slots_per_pole = 0;    // z = Z / p'
    Real slots_per_belt = 0;    // m = z / 3
    Real pitch_shortening = 0;  // z - y1
    Real step_delay = 0;
    Real top_col_offset = 0;
    Real top_row_offset = 0;
    Real pole_width = 0;
    Real slot_height = 0;
    Real side_number = 0;
    Real slot_in_pole = 0;
    Real slot_row = 0;
    std::string key_text;
    Real belt_index = 0;
    Real draw_colour = 0;
    Real text_col = 0;
    Real text_row = 0;
    Real pixel_x = 0;
    Real pixel_y = 0;
    Real bottom_number = 0;
    Real symbol_col_offset = 0;
    Real symbol_row_offset = 0;
    Real phase_index = 0;
    Real phase_col_shift = 0;
    Real zigzag_sign = 0;
    Real coil_in_group = 0;
    Real point_count = 0;
    Real seg_x1 = 0, seg_y1 = 0, seg_x2 = 0, seg_y2 = 0;
    Real phase_row_shift = 0;
    Real bump_sign = 0;
    Real group_number = 0;
    Real group_offset = 0;
    Real arrow_sign = 0;
    Real odd_step_count = 0;
    Real quarter_shift = 0;
    Real mid_x = 0, mid_y = 0;
    Real arrow_length = 0;
    Real arrow_angle_a = 0, arrow_angle_b = 0;
    Real head_b_x = 0, head_b_y = 0;
    Real repeat_shift = 0;
};

}  // namespace winding_scheme
