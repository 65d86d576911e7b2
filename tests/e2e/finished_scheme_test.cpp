// The finished scheme in a real window: the machine data typed with xdotool and
// the drawing sped up with "+", the window shows during the silent final wait,
// pixel for pixel, the screen of the same run on the headless harness; two keys
// then end the program with exit code 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <unordered_map>

#include "harness.h"
#include "x_session.h"

using namespace e2e;

namespace {

using Pixels = std::vector<std::uint32_t>;

// "+" keys that bring the step delay from 1 s below the shortest wait, 1 ms.
constexpr int keys_for_full_speed = 10;

struct MachineData {
    std::string slots, poles, pitch;
};

void PrintTo(const MachineData& d, std::ostream* out) { *out << "Z=" << d.slots << " p'=" << d.poles << " y1=" << d.pitch; }

std::string typed_machine_data(const MachineData& d) { return d.slots + "\r" + d.poles + "\r" + d.pitch + "\r"; }

std::uint64_t picture_hash(const Pixels& pixels) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint32_t p : pixels) h = (h ^ p) * 1099511628211ull;
    return h;
}

// The second batch of "+" keys, typed during a wait of the connections.
struct ConnectionKeys {
    int count = 0;
    std::int64_t at_ms = 0;  // virtual time in the harness
};

// What a headless run of the scheme showed.
struct HeadlessScheme {
    // While the connections wait 1 s a step: each screen shown during a wait,
    // with the last connection step that showed it, counted from 1.
    std::unordered_map<std::uint64_t, int> connection_step_of;
    int connection_steps = 0;
    std::int64_t connections_start_ms = -1;  // the first wait of the connections begins
    Pixels finished;                         // during the silent final wait
    Pixels prompt;                           // once the end prompt is shown
    bool ended = false;                      // by the second key
    std::size_t error_dialogs = 0;

    // The middle of connection step n's wait, while the delay is 1 s.
    std::int64_t connection_wait_ms(int n) const { return connections_start_ms + 500 + 1000LL * (n - 1); }
};

// Looks at the run at every virtual millisecond: the screens of the
// connection waits, then the end with its two keys (a space each).
class HeadlessWatch {
public:
    HeadlessWatch(testing_support::HeadlessRun& run, HeadlessScheme& seen) : run_(run), seen_(seen) {
        at(0, [this](platform::Runtime& rt) { look(rt); });
    }

private:
    void at(std::int64_t ms, std::function<void(platform::Runtime&)> act) {
        run_.host.actions.push_back({ms, std::move(act)});
    }

    void look(platform::Runtime& rt) {
        const std::int64_t now = run_.host.now_ms;
        const float phase = run_.program.v.phase_index;
        if (phase >= 1 && phase <= 3) {
            if (seen_.connections_start_ms < 0) seen_.connections_start_ms = now;
            while (now >= seen_.connection_wait_ms(seen_.connection_steps + 1))
                seen_.connection_step_of[picture_hash(rgb_pixels(rt.screen))] = ++seen_.connection_steps;
        }
        if (phase == 4) {
            // The phase loop is done: a little later the routine waits silently for a key.
            at(now + 100, [this](platform::Runtime& rt) {
                seen_.finished = rgb_pixels(rt.screen);
                run_.press(' ', run_.host.now_ms);
                run_.press(' ', run_.host.now_ms + 300);
            });
            at(now + 150, [this](platform::Runtime& rt) { seen_.prompt = rgb_pixels(rt.screen); });
            return;
        }
        at(now + 1, [this](platform::Runtime& rt) { look(rt); });
    }

    testing_support::HeadlessRun& run_;
    HeadlessScheme& seen_;
};

// The run on the harness with the keys typed in the same order as in the
// window: the machine data, the first "+" keys, and the second batch.
HeadlessScheme run_headless(const MachineData& data, ConnectionKeys more = {}) {
    testing_support::HeadlessRun run;
    run.type(typed_machine_data(data) + std::string(keys_for_full_speed, '+'));
    run.type(std::string(static_cast<std::size_t>(more.count), '+'), more.at_ms);
    HeadlessScheme seen;
    HeadlessWatch watch(run, seen);
    run.run();
    seen.ended = run.rt.flags.program_ended.load() != 0;
    seen.error_dialogs = run.host.error_dialogs.size();
    return seen;
}

class FinishedSchemeTest : public ::testing::TestWithParam<MachineData>, protected ProgramInWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(open(WINDING_SCHEME_PATH)) << (program ? program->err() : "Xvfb did not start");
    }

    // Keys sent at once, in order.
    bool keys(const std::vector<std::string>& names) { return key(names, 0); }
    bool pluses(int count) { return keys(std::vector<std::string>(static_cast<std::size_t>(count), "plus")); }

    // Takes screenshots until one is accepted; the last one taken.
    Pixels wait_for(const std::function<bool(const Pixels&)>& accepted, std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            Pixels shot = client->screenshot(window);
            if (accepted(shot) || std::chrono::steady_clock::now() >= until || !program->running()) return shot;
            std::this_thread::sleep_for(15ms);
        }
    }
    Pixels wait_for(const Pixels& expected, std::chrono::milliseconds timeout) {
        return wait_for([&](const Pixels& shot) { return shot == expected; }, timeout);
    }

};

TEST_P(FinishedSchemeTest, EqualsTheHeadlessScreenAndTwoKeysEndTheProgram) {
    const MachineData data = GetParam();
    const HeadlessScheme plain = run_headless(data);
    ASSERT_GT(plain.connection_steps, 0);

    // The "+" keys stay in the key ring behind the last Enter and speed up the tables.
    const std::string typed = typed_machine_data(data);
    ASSERT_TRUE(xdotool(server.display_name(), {"type", "--window", std::to_string(window), typed.substr(0, typed.size() - 1)}));
    std::vector<std::string> enter_and_pluses(keys_for_full_speed, "plus");
    enter_and_pluses.insert(enter_and_pluses.begin(), "Return");
    ASSERT_TRUE(keys(enter_and_pluses));

    // The connections start again at 1 s a step: more "+" keys once one of their
    // waits shows, never more than the steps left, so none is left for the final wait.
    int step = 0;
    wait_for(
        [&](const Pixels& shot) {
            const auto found = plain.connection_step_of.find(picture_hash(shot));
            if (found != plain.connection_step_of.end()) step = found->second;
            return step > 0;
        },
        60s);
    ASSERT_GT(step, 0) << "no wait of the connections seen";
    const ConnectionKeys more{std::min(keys_for_full_speed, plain.connection_steps - step), plain.connection_wait_ms(step)};
    if (more.count > 0) {
        ASSERT_TRUE(pluses(more.count));
    }

    const HeadlessScheme same = run_headless(data, more);
    ASSERT_TRUE(same.ended);
    EXPECT_EQ(same.error_dialogs, 0u);
    const Pixels finished = wait_for(same.finished, 60s);
    ASSERT_EQ(differing_pixels(finished, same.finished), 0u) << "pixels differ in the finished scheme";
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(differing_pixels(client->screenshot(window), same.finished), 0u) << "the silent wait did not hold";

    ASSERT_TRUE(keys({"space"}));
    const Pixels prompt = wait_for(same.prompt, 5s);
    EXPECT_EQ(differing_pixels(prompt, same.prompt), 0u) << "pixels differ with the end prompt";
    ASSERT_TRUE(keys({"space"}));
    EXPECT_EQ(program->wait_exit(5s), 0) << program->err();
}

// Between them m = Z / (3p') from 1 to 8 and p' from 1 to 9.
INSTANTIATE_TEST_SUITE_P(MachineData, FinishedSchemeTest,
                         ::testing::Values(MachineData{"24", "4", "5"}, MachineData{"15", "5", "2"},
                                           MachineData{"54", "6", "7"}, MachineData{"36", "3", "10"},
                                           MachineData{"105", "7", "12"}, MachineData{"18", "1", "5"},
                                           MachineData{"42", "2", "17"}, MachineData{"216", "9", "20"},
                                           MachineData{"24", "8", "2"}),
                         [](const auto& info) {
                             return "Z" + info.param.slots + "_p" + info.param.poles + "_y" + info.param.pitch;
                         });

}  // namespace
