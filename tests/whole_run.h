// The whole routine from typed machine data to its end on a headless run:
// every dialog answered Yes, a key for each of the two final waits, and limits
// that turn a run that would not end into a stop request.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "headless_host.h"

namespace testing_support {

struct WholeRunInput {
    std::string slots, poles, pitch;  // typed after " Z=", " p'=" and " y1="
    // When set, the close button is pressed at this virtual time.
    std::int64_t close_at_ms = -1;
    // When set, Z, p' and y1 are stored as they are (any bit pattern) in place
    // of the input stage, and the texts are not typed.
    std::optional<std::array<float, 3>> values;
};

// One kind of error dialog and how often it was shown.
struct DialogTally {
    int number = 0;
    int line = 0;
    int count = 0;
};

enum class WholeRunEnd {
    finished,         // the end prompt was answered: program ended
    closed,           // parked at the close request
    limit,            // a limit of the host stopped it: it would not end by itself
    spinning,         // a loop without waits: stopped after a real-time limit
    process_exited,   // a fatal error ended the process
};

struct WholeRunOutcome {
    WholeRunEnd end = WholeRunEnd::limit;
    std::vector<DialogTally> dialogs;  // in the order first shown
    std::int64_t virtual_ms = 0;
};

struct WholeRunLimits {
    std::int64_t virtual_ms = 4LL * 3600 * 1000;  // a few thousand drawing steps of one second
    std::int64_t host_calls = 20'000'000;
    std::size_t dialogs = 100'000;
    // A loop that never waits never advances the virtual clock: past this much
    // real time a stop is requested from another thread, as the close button would.
    int real_ms = 10'000;
};

WholeRunOutcome run_whole_routine(const WholeRunInput& input, const WholeRunLimits& limits = {});

// "5@208x4 9@309x1", or "-" when no dialog was shown.
std::string dialog_summary(const WholeRunOutcome& outcome);
std::string dialog_summary(const std::vector<RecordedDialog>& dialogs);
const char* end_name(WholeRunEnd end);

}  // namespace testing_support
