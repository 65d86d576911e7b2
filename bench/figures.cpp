// The program's figures in a window on an Xvfb of its own: the time from the
// start to the first 640 x 480 frame; the processor time at rest (the numeric
// input, a long wait, the silent final key wait, the end prompt) as a share of
// one core, with the share of each thread; the time and processor time of one
// whole drawing of Z = 48, p' = 4, y1 = 10 with "+" keys bringing the step
// delay toward 0; the largest resident memory. Prints them as a table.
//   figures PROGRAM [REST_SECONDS]
#include <dirent.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "x_session.h"

using namespace e2e;
using Clock = std::chrono::steady_clock;

namespace {

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::string read_first_line(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Processor time of every thread of a process, in ns, and how often it ran, by thread id.
struct ThreadTime {
    double ns = 0;
    double runs = 0;
};

std::map<int, ThreadTime> thread_times(int pid) {
    std::map<int, ThreadTime> times;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::istringstream line(read_first_line(dir + "/" + e->d_name + "/schedstat"));
            ThreadTime t;
            double waited = 0;
            if (line >> t.ns >> waited >> t.runs) times[std::atoi(e->d_name)] = t;
        }
        closedir(d);
    }
    return times;
}

double total(const std::map<int, ThreadTime>& times) {
    double sum = 0;
    for (const auto& [tid, t] : times) sum += t.ns;
    return sum;
}

std::string thread_name(int pid, int tid) {
    return read_first_line("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/comm");
}

long resident_peak_kb(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

struct Row {
    std::string what, figure, note;
};
std::vector<Row> table;

// The share of one core that the process used over the span, and each thread's share.
double rest_share(int pid, double span_s, const std::string& what) {
    const auto before = thread_times(pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(span_s));
    const auto after = thread_times(pid);
    const double elapsed_ns = seconds_since(start) * 1e9;
    // The start-up makes the program, timer and supervisor threads first, in
    // this order, before the window and its library's threads.
    static const char* const first_threads[] = {"window", "program", "timer", "supervisor"};
    std::string threads;
    int order = 0;
    for (const auto& [tid, t] : after) {
        const auto b = before.find(tid);
        const ThreadTime start = b == before.end() ? ThreadTime{} : b->second;
        const double share = 100 * (t.ns - start.ns) / elapsed_ns;
        const double runs_per_s = (t.runs - start.runs) / (elapsed_ns / 1e9);
        const std::string name = order < 4 ? first_threads[order] : thread_name(pid, tid);
        ++order;
        if (share < 0.005) continue;
        char part[128];
        std::snprintf(part, sizeof part, "%s%s %.2f%% (%.0f runs/s)", threads.empty() ? "" : ", ", name.c_str(),
                      share, runs_per_s);
        threads += part;
    }
    const double share = 100 * (total(after) - total(before)) / elapsed_ns;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.2f %% of one core", share);
    table.push_back({what, figure, "over " + std::to_string(static_cast<int>(span_s)) + " s; threads: " + threads});
    return share;
}

// The text rows of the window's picture hold something (a pixel not black) in
// the cells from column first to column last.
bool cells_drawn(const std::vector<std::uint32_t>& shot, int row, int first, int last) {
    for (int y = (row - 1) * 16; y < row * 16; ++y)
        for (int x = (first - 1) * 8; x < last * 8; ++x)
            if (shot[static_cast<std::size_t>(y) * 640 + x] != 0) return true;
    return false;
}

class Session {
public:
    explicit Session(const std::string& program)
        : client(server.display_name()),
          started(Clock::now()),
          child({program}, {"DISPLAY=" + server.display_name()}),
          window(client.wait_for_window(std::chrono::seconds(15))) {
        // Wholly on the screen, so that its picture can be read.
        if (window) client.move(window, 0, 0);
    }

    // Seconds from the start to the window's 640 x 480 size, looked at every 2 ms.
    double first_full_frame() {
        while (seconds_since(started) < 15) {
            const auto g = client.geometry(window);
            if (g && g->width == 640 && g->height == 480) return seconds_since(started);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return -1;
    }
    bool keys(const std::vector<std::string>& names) {
        std::vector<std::string> args{"key", "--window", std::to_string(window)};
        args.insert(args.end(), names.begin(), names.end());
        return xdotool(server.display_name(), args);
    }
    // A process that presses "+" every few milliseconds until it is stopped.
    pid_t start_plus_keys() {
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", server.display_name().c_str(), 1);
            const std::string id = std::to_string(window);
            execlp("xdotool", "xdotool", "key", "--window", id.c_str(), "--delay", "5", "--repeat", "100000",
                   "--repeat-delay", "5", "plus", static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    XServer server;
    XClient client;
    Clock::time_point started;
    Child child;
    unsigned long window;
};

void start_up_figures(const std::string& program) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        Session s(program);
        if (s.window) times.push_back(s.first_full_frame());
    }
    std::sort(times.begin(), times.end());
    if (times.empty()) return;
    char figure[64], note[160];
    std::snprintf(figure, sizeof figure, "%.0f ms (median)", 1000 * times[times.size() / 2]);
    std::snprintf(note, sizeof note,
                  "%zu starts, %.0f to %.0f ms; includes the wait of up to 1 s for the wall-clock second to change",
                  times.size(), 1000 * times.front(), 1000 * times.back());
    table.push_back({"start to the first 640 x 480 frame", figure, note});
}

// Waits until the end of the drawing erases the speed hint on row 2; the seconds it took.
double wait_for_drawing_end(Session& s, Clock::time_point since, long& resident_kb) {
    for (bool hint = true; hint && seconds_since(since) < 300;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto shot = s.client.screenshot(s.window);
        hint = shot.size() != 640u * 480u || cells_drawn(shot, 2, 8, 73);
        resident_kb = std::max(resident_kb, resident_peak_kb(s.child.pid()));
    }
    return seconds_since(since);
}

void drawing_figures(const std::string& program, double rest_s) {
    Session s(program);
    if (!s.window || s.first_full_frame() < 0) {
        table.push_back({"drawing", "-", "no window"});
        return;
    }
    const int pid = s.child.pid();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    rest_share(pid, rest_s, "at rest: numeric input waiting for a key");

    s.keys({"4", "8", "Return", "4", "Return", "1", "0", "Return"});
    const double cpu_start = total(thread_times(pid));
    const auto drawing_start = Clock::now();
    const pid_t plus = s.start_plus_keys();
    long resident_kb = 0;
    const double drawing_s = wait_for_drawing_end(s, drawing_start, resident_kb);
    const double cpu_s = (total(thread_times(pid)) - cpu_start) / 1e9;
    kill(plus, SIGKILL);
    waitpid(plus, nullptr, 0);
    char figure[64], note[160];
    std::snprintf(figure, sizeof figure, "%.2f s", drawing_s);
    table.push_back({"drawing Z=48 p'=4 y1=10, \"+\" keys", figure,
                     "from the Enter after y1 to the speed hint erased, seen every 20 ms; a \"+\" every ~5 ms; "
                     "includes the halving of the 1 s step delay at the start and again before the phase "
                     "connections (each step still sleeps 1 ms until the delay is 0)"});
    std::snprintf(figure, sizeof figure, "%.2f s", cpu_s);
    std::snprintf(note, sizeof note, "all threads, %.0f %% of one core during the drawing", 100 * cpu_s / drawing_s);
    table.push_back({"processor time of that drawing", figure, note});
    std::snprintf(figure, sizeof figure, "%.1f MB", resident_kb / 1024.0);
    table.push_back({"largest resident memory (VmHWM)", figure, "up to the end of that drawing"});
}

// Z = 3, p' = 1, y1 = 1: a short drawing to reach the two final waits.
void final_wait_figures(const std::string& program, double rest_s) {
    Session s(program);
    if (!s.window || s.first_full_frame() < 0) return;
    const int pid = s.child.pid();
    s.keys({"3", "Return", "1", "Return", "1", "Return"});
    s.keys(std::vector<std::string>(15, "plus"));
    long resident_kb = 0;
    wait_for_drawing_end(s, Clock::now(), resident_kb);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    rest_share(pid, rest_s, "at rest: silent final key wait");
    s.keys({"space"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    rest_share(pid, rest_s, "at rest: end prompt waiting for a key");
    s.keys({"space"});
    const auto code = s.child.wait_exit(std::chrono::seconds(5));
    table.push_back({"exit code after the end prompt", code ? std::to_string(*code) : "none", ""});
}

void long_wait_figures(const std::string& program, double rest_s) {
    Session s(program);
    if (!s.window || s.first_full_frame() < 0) return;
    // Four "-": the first steps wait 2, 4 and 8 s, then one wait of 16 s, which
    // begins 14 or 15 s after the Enter.
    s.keys({"4", "8", "Return", "4", "Return", "1", "0", "Return", "minus", "minus", "minus", "minus"});
    std::this_thread::sleep_for(std::chrono::milliseconds(16500));
    rest_share(s.child.pid(), std::min(rest_s, 13.0), "at rest: a 16 s wait of a drawing step");
}

// What a wake-up costs on this machine: a thread that only sleeps 16 ms at a
// time, like the supervisor's passes and the window's redraw timer.
void reference_figure(double rest_s) {
    std::atomic<bool> done{false};
    std::atomic<double> used_ns{0};
    std::thread sleeper([&] {
        timespec start{}, end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(16));
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        used_ns = (end.tv_sec - start.tv_sec) * 1e9 + static_cast<double>(end.tv_nsec - start.tv_nsec);
    });
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(rest_s));
    done = true;
    sleeper.join();
    char figure[64], note[128];
    const double span = seconds_since(start);
    std::snprintf(figure, sizeof figure, "%.2f %% of one core", 100 * used_ns / (span * 1e9));
    std::snprintf(note, sizeof note, "%.0f us a wake-up, over %.0f s: the floor of every thread woken that often",
                  used_ns / 1e3 / (span / 0.016), span);
    table.push_back({"reference: a bare thread sleeping 16 ms at a time", figure, note});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: figures PROGRAM [REST_SECONDS]\n");
        return 2;
    }
    const std::string program = argv[1];
    const double rest_s = argc > 2 ? std::atof(argv[2]) : 10;
    start_up_figures(program);
    drawing_figures(program, rest_s);
    final_wait_figures(program, rest_s);
    long_wait_figures(program, rest_s);
    reference_figure(rest_s);
    std::printf("| figure | value | how |\n|---|---|---|\n");
    for (const Row& r : table) std::printf("| %s | %s | %s |\n", r.what.c_str(), r.figure.c_str(), r.note.c_str());
}
