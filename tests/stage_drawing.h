// Draws the scheme stage by stage on a headless run, from machine data set
// directly, and reads back what the stages left: text cells, waits, dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "palette.h"
#include "stages.h"

namespace testing_support {

class StageDrawing {
public:
    StageDrawing(float slots, float poles, float pitch) {
        auto& v = run.program.v;
        winding_scheme::run_setup(run.program);
        v.slot_count = slots;
        v.pole_count = poles;
        v.coil_pitch = pitch;
        winding_scheme::run_derived_quantities(run.program);
        run.host.record_sleeps = true;
    }

    // Runs one stage and keeps the durations of its waits; false when the
    // program parked in it (a limit of the host, or No in a dialog).
    bool stage(void (*run_stage)(winding_scheme::Program&)) {
        run.host.sleeps.clear();
        bool finished = true;
        try {
            run_stage(run.program);
        } catch (const ProgramParked&) {
            finished = false;
        }
        waits_ms = waits_of(run.host.sleeps);
        return finished;
    }
    void tables() {
        stage(winding_scheme::run_top_layer_table);
        stage(winding_scheme::run_bottom_layer_table);
    }
    // Both tables, the symbol offsets and the belt symbols; the waits of all of them.
    std::vector<std::int64_t> through_belt_symbols() {
        std::vector<std::int64_t> all;
        for (auto s : {winding_scheme::run_top_layer_table, winding_scheme::run_bottom_layer_table,
                       winding_scheme::run_symbol_offsets, winding_scheme::run_belt_symbols}) {
            stage(s);
            all.insert(all.end(), waits_ms.begin(), waits_ms.end());
        }
        return all;
    }

    // The cells from (row, col) show text in colour on background 0. Pixels of
    // the prime stroke of a bottom-layer item printed from stroke_col (0: none)
    // are left out.
    bool item_is(int row, int col, std::string_view text, std::uint8_t colour, int stroke_col = 0) const {
        const int stroke_x = 8 * stroke_col + 2, stroke_y = 16 * row - 7;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int x0 = (col - 1 + static_cast<int>(i)) * 8, y0 = (row - 1) * 16;
            for (int r = 0; r < 16; ++r)
                for (int c = 0; c < 8; ++c) {
                    const int x = x0 + c, y = y0 + r;
                    if (stroke_col != 0 && x >= stroke_x + 12 && x <= stroke_x + 14 && y >= stroke_y - 5 &&
                        y <= stroke_y - 2)
                        continue;
                    const bool on = platform::font_8x16[static_cast<unsigned char>(text[i]) * 128 + r * 8 + c] != 0;
                    if (run.pixel(x, y) != (on ? colour : 0)) return false;
                }
        }
        return true;
    }

    // The line numbers of the error dialogs shown so far; every one must be error 5.
    std::vector<int> dialog_lines() const {
        std::vector<int> lines;
        for (const auto& d : run.host.error_dialogs) {
            const bool illegal = d.caption == "Unhandled Error #5" &&
                                 d.text.ends_with("\nIllegal function call\nContinue?");
            lines.push_back(illegal ? std::stoi(d.text.substr(5)) : -1);
        }
        return lines;
    }

    HeadlessRun run;
    std::vector<std::int64_t> waits_ms;

private:
    // A wait sleeps in 9 ms slices and ends with one shorter sleep (for the
    // waits of these tests: 1000 ms = 111 x 9 + 1, 500 ms = 55 x 9 + 5); the
    // key read's yields sleep 0 ms.
    static std::vector<std::int64_t> waits_of(const std::vector<int>& sleeps) {
        std::vector<std::int64_t> waits;
        std::int64_t sum = 0;
        for (int ms : sleeps) {
            if (ms == 0) continue;
            sum += ms;
            if (ms != 9) {
                waits.push_back(sum);
                sum = 0;
            }
        }
        return waits;
    }
};

// " n ": how the routine prints a whole number that is not negative.
inline std::string item_of(int n) { return std::string(" ").append(std::to_string(n)) + " "; }

}  // namespace testing_support
