// The colours of the three belts under a pole: 15, 9 and 12.
#pragma once

#include <array>

#include "program.h"

namespace winding_scheme {

// Three one-line tests "if belt = k: draw_colour = colour k", each on its own line.
inline void choose_belt_colour(Program& p, Real belt, const std::array<std::int32_t, 3>& lines) {
    constexpr std::array<Real, 3> colours{15, 9, 12};
    for (std::size_t k = 0; k < colours.size(); ++k) {
        if (belt == static_cast<Real>(k + 1)) {
            p.check(lines[k]);
            p.v.draw_colour = colours[k];                                          p.check(lines[k]);
        }
    }
}

}  // namespace winding_scheme
