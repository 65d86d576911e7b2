// Runs group steps of one phase by hand: the group points are set directly,
// arrow_sign is set as the phase loop sets it, and the screen is compared with
// a reference screen on which the expected circles and segments were drawn
// with the runtime's own operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lines.h"
#include "stage_drawing.h"

namespace testing_support {

struct PixelPoint {
    float x, y;
};

class ConnectionSteps {
public:
    ConnectionSteps(float slots, float poles, float pitch, int phase)
        : drawing(slots, poles, pitch), reference(slots, poles, pitch) {
        auto& v = drawing.run.program.v;
        v.phase_index = static_cast<float>(phase);
        v.draw_colour = static_cast<float>(colour());
        v.bump_sign = 1;
    }

    winding_scheme::ProgramState& v() { return drawing.run.program.v; }
    int colour() const {
        static constexpr int phase_colours[] = {0, 15, 12, 9};
        return phase_colours[static_cast<int>(drawing.run.program.v.phase_index)];
    }

    void set_point(int t, PixelPoint point) {
        v().point_x[t] = point.x;
        v().point_y[t] = point.y;
    }
    // Group step t of one stage: arrow_sign -1 when t - 1 is a multiple of 4.
    void step(int t, void (*stage)(winding_scheme::Program&)) {
        v().group_number = static_cast<float>(t);
        v().arrow_sign = (t - 1) % 4 == 0 ? -1.0f : 1.0f;
        drawing.stage(stage);
    }

    // What the reference screen should show, in the phase colour.
    void expect_circle(PixelPoint centre, double radius) {
        platform::draw_circle(reference.run.rt, centre.x, centre.y, radius, colour(), platform::circle_given_colour);
    }
    void expect_segment(PixelPoint from, PixelPoint to, std::int32_t style = 0xFFFF) {
        platform::draw_line_or_box(reference.run.rt, from.x, from.y, to.x, to.y, colour(), style,
                                   platform::line_given_first_point | platform::line_given_colour |
                                       platform::line_given_style);
    }
    void expect_bump(PixelPoint from, PixelPoint apex, PixelPoint to) {
        expect_segment(from, apex, 0xFF00);
        expect_circle(apex, 2);
        expect_segment(apex, to);
    }
    void expect_arrow(PixelPoint from, PixelPoint to, PixelPoint head_a, PixelPoint head_b) {
        expect_segment(from, to);
        expect_segment(head_a, to);
        expect_segment(head_b, to);
    }

    // "" when both screens are equal, else the first pixel that differs.
    std::string screen_difference() const {
        for (int y = 0; y < platform::graphics_height; ++y)
            for (int x = 0; x < platform::graphics_width; ++x) {
                const int got = drawing.run.pixel(x, y), want = reference.run.pixel(x, y);
                if (got != want)
                    return std::string("(").append(std::to_string(x)) + ", " + std::to_string(y) + ") is " + std::to_string(got) +
                           ", expected " + std::to_string(want);
            }
        return "";
    }
    // The line numbers of the error dialogs, -1 for one that is not error 9.
    std::vector<int> subscript_error_lines() const {
        std::vector<int> lines;
        for (const auto& d : drawing.run.host.error_dialogs) {
            const bool subscript = d.caption == "Unhandled Error #9" &&
                                   d.text.ends_with("\nSubscript out of range\nContinue?");
            lines.push_back(subscript ? std::stoi(d.text.substr(5)) : -1);
        }
        return lines;
    }

    StageDrawing drawing;
    StageDrawing reference;
};

// The twelve pixels of a radius-2 circle around (x, y) are all in the colour.
inline bool apex_circle_at(const StageDrawing& d, int x, int y, int colour) {
    static constexpr int ring[][2] = {{2, 0}, {2, -1}, {1, -2}, {0, -2}};
    for (const auto& r : ring)
        for (int sx : {-1, 1})
            for (int sy : {-1, 1})
                if (d.run.pixel(x + sx * r[0], y + sy * r[1]) != colour) return false;
    return true;
}

}  // namespace testing_support
