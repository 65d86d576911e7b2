// Runs the whole routine for every whole Z from 1 to 120 and p' from 1 to 12,
// with y1 of 1, about z/2 and z, and for a few extreme inputs, every dialog
// answered Yes; writes a report of the runs that showed dialogs, by their lines.
//   input_sweep [REPORT.md] [CSV]
// Exits with 1 when a run did not end as expected.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "whole_run.h"

using namespace testing_support;

namespace {

// One sweep run: its input, how it is expected to end (finished unless set otherwise, which every
// grid run relies on), whether it belongs to the grid or to the extreme inputs, and the outcome
// that run_all fills in.
struct Case {
    WholeRunInput input;
    WholeRunEnd expected = WholeRunEnd::finished;
    bool grid = true;  // one of the whole Z and p' of the grid
    WholeRunOutcome outcome;
};

// Formats with up to seven significant digits, so a pitch of 12/7 is written "1.714286", 1 is
// written "1" and 2.5 is written "2.5"; used for the y1 input text and the report's seconds.
std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

// An endless drawing is ended by the close button after this much virtual time.
constexpr std::int64_t close_after_ms = 3'600'000;

// Builds 1440 (Z, p') grid pairs, each with one to three y1 values, and then the extreme inputs in
// a fixed order.
std::vector<Case> all_cases() {
    std::vector<Case> cases;
    for (int slots = 1; slots <= 120; ++slots)
        for (int poles = 1; poles <= 12; ++poles) {
            // z here is slots per pole, a double; e.g. Z = 24, p' = 4 gives z = 6 and y1 values 1,
            // 3 and 6.
            const double z = static_cast<double>(slots) / poles;
            std::vector<double> pitches{1, std::round(z / 2), z};
            // std::unique only drops adjacent repeats, so the list is sorted first; e.g. Z = 1, p'
            // = 1 gives 1, round(0.5) = 1 and 1, which leaves the single y1 of 1.
            std::sort(pitches.begin(), pitches.end());
            pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());
            for (double pitch : pitches)
                cases.push_back({{std::to_string(slots), std::to_string(poles), number_text(pitch), -1, std::nullopt}, {}, true, {}});
        }
    // Only runs expected to end by the close button get close_after_ms as their fourth input
    // field; all others get -1. Extreme runs are marked non-grid, so they go to the extreme-input
    // table, not to the grid groups.
    const auto extreme = [&](std::string z, std::string p, std::string y1, WholeRunEnd expected) {
        const bool endless = expected == WholeRunEnd::closed;
        cases.push_back({{z, p, y1, endless ? close_after_ms : -1, std::nullopt}, expected, false, {}});
    };
    // p' = 0: z is infinite, the top-layer table never ends.
    extreme("24", "0", "5", WholeRunEnd::closed);
    extreme("0", "0", "0", WholeRunEnd::closed);  // z is not a number
    extreme("24", "-1", "5", WholeRunEnd::finished);
    extreme("-24", "4", "5", WholeRunEnd::finished);
    extreme("1E38", "4", "5", WholeRunEnd::closed);   // z beyond 2^24: the slot loop never ends
    // p' beyond 2^24: the pole loop of the top-layer table never ends; with
    // z below 1 it has no slot, so no wait either.
    extreme("1E38", "1E38", "1E38", WholeRunEnd::closed);
    extreme("24", "1E38", "5", WholeRunEnd::spinning);
    extreme("24", "4", "1E38", WholeRunEnd::finished);
    extreme("1E-45", "4", "5", WholeRunEnd::finished);
    extreme("24", "1E-45", "5", WholeRunEnd::closed);  // z is infinite
    extreme("24", "4", "1E-45", WholeRunEnd::finished);
    extreme("1E-45", "1E-45", "1E-45", WholeRunEnd::finished);
    extreme("-1E38", "4", "5", WholeRunEnd::finished);
    extreme("24", "-1E38", "5", WholeRunEnd::finished);
    extreme("24", "-4", "5", WholeRunEnd::finished);
    extreme("24", "0.5", "5", WholeRunEnd::finished);
    extreme("24", "50", "5", WholeRunEnd::finished);
    extreme("100", "50", "5", WholeRunEnd::finished);
    extreme("1E38", "1E-45", "5", WholeRunEnd::closed);
    return cases;
}

// Workers pull indices from one atomic counter. Each index goes to exactly one worker, so each
// case's outcome is written by one thread only. hardware_concurrency may return 0, so at least one
// worker runs.
void run_all(std::vector<Case>& cases) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned w = 0; w < count; ++w)
        workers.emplace_back([&] {
            // The post-increment takes the next free index; a worker stops once the index passes
            // the end.
            for (std::size_t i; (i = next++) < cases.size();) cases[i].outcome = run_whole_routine(cases[i].input);
        });
    for (auto& w : workers) w.join();
}

std::string label(const WholeRunInput& in) { return "Z=" + in.slots + " p'=" + in.poles + " y1=" + in.pitch; }

bool is_grid_case(const Case& c) { return c.grid; }

// The kinds of dialog a run showed, without their counts: "5@208 5@228".
std::string dialog_lines(const WholeRunOutcome& outcome) {
    // Kinds are sorted so that two runs with the same set of dialogs give the same text whatever
    // order their tallies came in. A run without dialogs gives "none", so such runs group
    // together.
    std::vector<std::string> kinds;
    for (const DialogTally& t : outcome.dialogs) kinds.push_back(std::to_string(t.number) + "@" + std::to_string(t.line));
    std::sort(kinds.begin(), kinds.end());
    std::string text;
    for (const auto& k : kinds) {
        if (!text.empty()) text += ' ';
        text += k;
    }
    return text.empty() ? "none" : text;
}

// "1-3, 7, 9-12"
std::string ranges(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1) ++j;
        if (!text.empty()) text += ", ";
        text += std::to_string(values[i]);
        if (j > i) {
            text += '-';
            text += std::to_string(values[j]);
        }
        i = j + 1;
    }
    return text;
}

// Grid runs are keyed by (p', Z), both parsed back from their std::to_string text. A pair whose y1
// runs all showed the same kinds is listed under those kinds by its Z; otherwise each of its runs
// is listed on its own under its own kinds.
void write_grid_groups(std::ofstream& out, const std::vector<Case>& cases) {
    // (Z, p') -> the dialog kinds of each of its y1 runs.
    std::map<std::pair<int, int>, std::vector<const Case*>> pairs;
    for (const Case& c : cases)
        if (is_grid_case(c)) pairs[{std::stoi(c.input.poles), std::stoi(c.input.slots)}].push_back(&c);
    // dialog kinds -> p' -> Z where every y1 gave them; runs where y1 mattered are listed one by one.
    std::map<std::string, std::map<int, std::vector<int>>> groups;
    std::map<std::string, std::vector<std::string>> single_runs;
    for (const auto& [key, runs] : pairs) {
        const std::string first = dialog_lines(runs.front()->outcome);
        // Compares every y1 run of the pair with the first run's kinds.
        const bool same = std::all_of(runs.begin(), runs.end(), [&](const Case* c) { return dialog_lines(c->outcome) == first; });
        if (same)
            groups[first][key.first].push_back(key.second);
        else
            for (const Case* c : runs) single_runs[dialog_lines(c->outcome)].push_back(label(c->input));
    }
    // Each kind that has grouped pairs gets one heading; the lone runs of the same kind are listed
    // under that heading too.
    for (const auto& [kinds, by_poles] : groups) {
        out << "### " << kinds << "\n\n";
        for (const auto& [poles, slots] : by_poles) out << "- p'=" << poles << ": Z " << ranges(slots) << "\n";
        for (const auto& run : single_runs[kinds]) out << "- " << run << "\n";
        out << "\n";
    }
    for (const auto& [kinds, runs] : single_runs)
        if (!groups.count(kinds)) {
            out << "### " << kinds << "\n\n";
            for (const auto& run : runs) out << "- " << run << "\n";
            out << "\n";
        }
}

void write_report(const std::vector<Case>& cases, const std::string& path, double seconds) {
    std::ofstream out(path);
    std::size_t with_dialogs = 0, unexpected = 0;
    // runs goes up by one for each tally of that kind, and dialogs adds the tally's count. Kinds
    // come out sorted as text.
    std::map<std::string, std::pair<int, long>> by_kind;  // "5@208" -> runs, dialogs
    for (const Case& c : cases) {
        if (c.outcome.end != c.expected) ++unexpected;
        if (!c.outcome.dialogs.empty()) ++with_dialogs;
        for (const DialogTally& t : c.outcome.dialogs) {
            auto& [runs, dialogs] = by_kind[std::to_string(t.number) + "@" + std::to_string(t.line)];
            ++runs;
            dialogs += t.count;
        }
    }
    out << "# Whole runs of the routine\n\n"
        << cases.size() << " runs of the routine to its end (every whole Z from 1 to 120 and p' from 1 to 12, "
        << "y1 of 1, z/2 rounded and z; and extreme inputs), every dialog answered Yes, in "
        << number_text(std::round(seconds)) << " s. " << with_dialogs << " runs showed dialogs; " << unexpected
        << " did not end as expected.\n\n"
        << "A dialog is written error@line.\n";
    // This section is written only when at least one run ended other than expected.
    if (unexpected) {
        out << "\n## Runs that did not end as expected\n\n";
        for (const Case& c : cases)
            if (c.outcome.end != c.expected)
                out << "- " << label(c.input) << ": " << end_name(c.outcome.end) << ", expected "
                    << end_name(c.expected) << "\n";
    }
    // The real-time limit shown is WholeRunLimits' default, converted from milliseconds to whole
    // seconds.
    out << "\n## Extreme inputs\n\nAn endless drawing is closed after an hour of virtual time; a loop "
        << "that never waits, after " << WholeRunLimits{}.real_ms / 1000 << " s of real time.\n\n"
        << "| input | end | virtual time | dialogs (error@line x count) |\n|---|---|---|---|\n";
    for (const Case& c : cases)
        if (!is_grid_case(c))
            out << "| " << label(c.input) << " | " << end_name(c.outcome.end) << " | "
                << number_text(static_cast<double>(c.outcome.virtual_ms) / 1000) << " s | " << dialog_summary(c.outcome)
                << " |\n";
    out << "\n## Dialogs by line\n\n| dialog | runs | dialogs shown |\n|---|---|---|\n";
    for (const auto& [kind, figures] : by_kind)
        out << "| " << kind << " | " << figures.first << " | " << figures.second << " |\n";
    out << "\n## Inputs of the grid by the dialogs they showed\n\n"
        << "Where all three y1 of a Z and p' showed the same kinds of dialog, the pair is listed by its Z; "
        << "the counts of each run are in the table the sweep writes beside this report.\n\n";
    write_grid_groups(out, cases);
}

// One row per case, grid and extreme alike. virtual_s is the millisecond count divided by 1000 in
// whole numbers, unlike the report's seven-digit seconds.
void write_csv(const std::vector<Case>& cases, const std::string& path) {
    std::ofstream out(path);
    out << "Z,p',y1,end,virtual_s,dialogs\n";
    for (const Case& c : cases)
        out << c.input.slots << "," << c.input.poles << "," << c.input.pitch << "," << end_name(c.outcome.end) << ","
            << c.outcome.virtual_ms / 1000 << "," << dialog_summary(c.outcome) << "\n";
}

}  // namespace

// Optional arguments give the report and CSV paths. Only run_all is timed, and the exit status is
// 1 when any run did not end as expected.
int main(int argc, char** argv) {
    const std::string report = argc > 1 ? argv[1] : "input-sweep.md";
    const std::string csv = argc > 2 ? argv[2] : "input-sweep.csv";
    std::vector<Case> cases = all_cases();
    const auto start = std::chrono::steady_clock::now();
    run_all(cases);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    write_report(cases, report, seconds);
    write_csv(cases, csv);
    const auto bad = std::count_if(cases.begin(), cases.end(), [](const Case& c) { return c.outcome.end != c.expected; });
    std::printf("%zu runs in %.1f s; %ld did not end as expected; report %s, table %s\n", cases.size(), seconds,
                static_cast<long>(bad), report.c_str(), csv.c_str());
    return bad == 0 ? 0 : 1;
}
