// The program's figures, each next to a bare freeglut window (bare_window.cpp)
// measured in the same run, every process in an Xvfb of its own:
// - start-up: from the exec to the first 640 x 480 frame shown (the window
//   mapped and reshaped to 640 x 480 after its first frame), median of 7, for
//   the program and the bare window, which starts the same way;
// - at rest: the whole process's share of one core and each thread's
//   wake-ups a second, over REST_SECONDS, in every state in which the program
//   waits for the user (the Z prompt, a long drawing wait, Pause, an error box,
//   the silent final key wait, the end prompt), and for the bare window;
// - the largest resident memory over a whole drawing of Z = 48, p' = 4,
//   y1 = 10 with "+" keys, and the bare window's after it was shown;
// - the smallest address-space limit, in 100 MB steps, under which each
//   starts and draws its first picture.
//   figures PROGRAM BARE_WINDOW [REST_SECONDS [address-space]]   (address-space: only that figure)
#include <X11/Xlib.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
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

// Processor time of a thread in ns, and how often it was put on a processor.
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

double total_ns(const std::map<int, ThreadTime>& times) {
    double sum = 0;
    for (const auto& [tid, t] : times) sum += t.ns;
    return sum;
}

// The main thread is the window thread. The program names its other threads;
// where a build of it does not, its first three are the program, timer and
// supervisor threads, made in this order before any other.
std::map<int, std::string> thread_names(int pid, const std::map<int, ThreadTime>& times) {
    const std::string task = "/proc/" + std::to_string(pid) + "/task/";
    std::map<int, std::string> names;
    bool named = false;
    for (const auto& [tid, t] : times) {
        names[tid] = tid == pid ? "window" : read_first_line(task + std::to_string(tid) + "/comm");
        named = named || names[tid] == "program";
    }
    const std::string process = names.size() > 1 ? read_first_line("/proc/" + std::to_string(pid) + "/comm") : "";
    static const char* const unnamed_order[] = {"program", "timer", "supervisor"};
    int unnamed = 0;
    for (auto& [tid, name] : names)
        if (!named && tid != pid && name == process && process == "winding-scheme" && unnamed < 3)
            name = unnamed_order[unnamed++];
    return names;
}

long resident_peak_kb(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

std::string format(const char* pattern, double a, double b = 0, double c = 0) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

struct Row {
    std::string what, program, bare, how;
};
std::vector<Row> table;

// The whole process's share of one core over the span, and the wake-ups a
// second of every thread that woke (always the window, program and
// supervisor threads where there are such).
struct Rest {
    std::string share, wake_ups;
};

Rest measure_rest(int pid, double span_s) {
    const auto before = thread_times(pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(span_s));
    const auto after = thread_times(pid);
    const double elapsed_s = seconds_since(start);
    const auto names = thread_names(pid, after);
    std::string wake_ups;
    for (const auto& [tid, t] : after) {
        const auto b = before.find(tid);
        const double runs = t.runs - (b == before.end() ? 0 : b->second.runs);
        const std::string& name = names.at(tid);
        const bool always = (name == "window" || name == "program" || name == "supervisor") &&
                            (b != before.end() || runs > 0);
        if (runs == 0 && !always) continue;
        wake_ups += (wake_ups.empty() ? "" : ", ") + name + format(" %.1f", runs / elapsed_s);
    }
    return {format("%.2f %%", 100 * (total_ns(after) - total_ns(before)) / (elapsed_s * 1e9)), wake_ups};
}

// The text row holds something (a pixel not black) in the cells from column
// first to column last of the window's picture.
bool cells_drawn(const std::vector<std::uint32_t>& shot, int row, int first, int last) {
    for (int y = (row - 1) * 16; y < row * 16; ++y)
        for (int x = (first - 1) * 8; x < last * 8; ++x)
            if (shot[static_cast<std::size_t>(y) * 640 + x] != 0) return true;
    return false;
}

// The exec of a program and the moment its top-level window is mapped at
// 640 x 480, seen through the X server's notifications on the root window.
double start_up_seconds(const std::string& program) {
    XServer server;
    Display* display = XOpenDisplay(server.display_name().c_str());
    if (!display) return -1;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const auto started = Clock::now();
    Child child({program}, {"DISPLAY=" + server.display_name()});
    std::map<Window, std::pair<int, int>> sizes;
    std::map<Window, bool> mapped;
    double seconds = -1;
    while (seconds < 0 && seconds_since(started) < 15) {
        if (XPending(display) == 0) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 100);
            continue;
        }
        XEvent e;
        XNextEvent(display, &e);
        Window w = None;
        if (e.type == CreateNotify) sizes[w = e.xcreatewindow.window] = {e.xcreatewindow.width, e.xcreatewindow.height};
        if (e.type == ConfigureNotify) sizes[w = e.xconfigure.window] = {e.xconfigure.width, e.xconfigure.height};
        if (e.type == MapNotify) mapped[w = e.xmap.window] = true;
        if (w != None && mapped[w] && sizes[w] == std::pair{640, 480}) seconds = seconds_since(started);
    }
    XCloseDisplay(display);
    return seconds;
}

void start_up_figures(const std::string& program, const std::string& bare) {
    constexpr int runs = 7;
    std::vector<double> program_s, bare_s;
    for (int i = 0; i < runs; ++i) {  // side by side, so that both meet the same machine
        program_s.push_back(start_up_seconds(program));
        bare_s.push_back(start_up_seconds(bare));
    }
    const auto summary = [](std::vector<double> s) {
        std::sort(s.begin(), s.end());
        return format("%.0f ms (%.0f to %.0f)", 1000 * s[s.size() / 2], 1000 * s.front(), 1000 * s.back());
    };
    table.push_back({"start: exec to the first 640 x 480 frame shown", summary(program_s), summary(bare_s),
                     "median (range) of 7; both created at 640 x 400 and reshaped after the first frame"});
}

using Picture = std::function<bool(const std::vector<std::uint32_t>&)>;

// The program in a window on an X server of its own.
class Session {
public:
    explicit Session(const std::string& program) : Session({program}, 15) {}
    // Runs argv; its window is looked for until the limit or until the process ends.
    Session(const std::vector<std::string>& argv, double window_limit_s)
        : client(server.display_name()),
          child(argv, {"DISPLAY=" + server.display_name()}),
          window(first_window(window_limit_s)) {
        // Wholly on the screen, so that its picture can be read.
        if (window) client.move(window, 0, 0);
    }

    bool up() { return window && client.wait_for_size(window, 640, 480, std::chrono::seconds(15)); }
    bool keys(const std::vector<std::string>& names) {
        std::vector<std::string> args{"key", "--window", std::to_string(window)};
        args.insert(args.end(), names.begin(), names.end());
        return xdotool(server.display_name(), args);
    }
    // Looks at the window's picture every 20 ms until done holds; false after
    // the limit or once the process has ended.
    bool wait_for_picture(const Picture& done, double limit_s) {
        const auto start = Clock::now();
        while (seconds_since(start) < limit_s && child.running()) {
            const auto shot = client.screenshot(window);
            if (shot.size() == 640u * 480u && done(shot)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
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
    static void stop(pid_t keys) {
        kill(keys, SIGKILL);
        waitpid(keys, nullptr, 0);
    }
    int pid() const { return child.pid(); }

    XServer server;
    XClient client;
    Child child;
    unsigned long window;

private:
    unsigned long first_window(double limit_s) {
        const auto start = Clock::now();
        unsigned long found = 0;
        while (!found && child.running() && seconds_since(start) < limit_s)
            found = client.wait_for_window(std::chrono::milliseconds(100));
        return found;
    }
};

bool hint_erased(const std::vector<std::uint32_t>& shot) { return !cells_drawn(shot, 2, 8, 73); }
bool box_shown(const std::vector<std::uint32_t>& shot) { return shot[240 * 640 + 320] == 0xC0C0C0u; }

struct RestingState {
    const char* what;
    // Brings the program there from its first prompt; false when it did not get there.
    std::function<bool(Session&)> reach;
};

const RestingState resting_states[] = {
    {"at rest: the Z prompt", [](Session&) { return true; }},
    {"at rest: a long drawing wait",
     [](Session& s) {
         // Five "-": the first steps wait 2, 4, 8 and 16 s, then one wait of 32 s.
         s.keys({"4", "8", "Return", "4", "Return", "1", "0", "Return", "minus", "minus", "minus", "minus", "minus"});
         std::this_thread::sleep_for(std::chrono::milliseconds(31'000));
         return true;
     }},
    {"at rest: held by Pause",
     [](Session& s) {
         s.keys({"4", "8", "Return", "4", "Return", "1", "0", "Return"});
         std::this_thread::sleep_for(std::chrono::milliseconds(1500));
         return s.keys({"Pause"});
     }},
    {"at rest: an error box open",
     [](Session& s) {
         // m = 9: the belt symbols are placed off the grid (error 5, line 208).
         s.keys({"2", "7", "Return", "1", "Return", "1", "Return"});
         const pid_t plus = s.start_plus_keys();
         const bool shown = s.wait_for_picture(box_shown, 60);
         Session::stop(plus);
         return shown;
     }},
    {"at rest: the silent final key wait",
     [](Session& s) {
         // 25 drawing steps: the first 15 read a "+" each, and no key is left over.
         s.keys({"3", "Return", "1", "Return", "1", "Return"});
         s.keys(std::vector<std::string>(15, "plus"));
         return s.wait_for_picture(hint_erased, 60);
     }},
    {"at rest: the end prompt",
     [](Session& s) {
         s.keys({"3", "Return", "1", "Return", "1", "Return"});
         s.keys(std::vector<std::string>(15, "plus"));
         if (!s.wait_for_picture(hint_erased, 60)) return false;
         s.keys({"space"});
         return s.wait_for_picture([](const auto& shot) { return cells_drawn(shot, 30, 1, 25); }, 5);
     }},
};

void resting_figures(const std::string& program, const std::string& bare, double rest_s) {
    Rest bare_rest;
    {
        Session s(bare);
        if (s.up()) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            bare_rest = measure_rest(s.pid(), rest_s);
        }
    }
    for (const RestingState& state : resting_states) {
        Session s(program);
        Rest rest{"-", "did not get there"};
        if (s.up() && state.reach(s)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            rest = measure_rest(s.pid(), rest_s);
        }
        table.push_back({state.what, rest.share, bare_rest.share,
                         format("over %.0f s; wake-ups a second: ", rest_s) + rest.wake_ups + " (bare window: " +
                             bare_rest.wake_ups + ")"});
    }
}

void memory_figures(const std::string& program, const std::string& bare) {
    long bare_kb = -1;
    {
        Session s(bare);
        if (s.up()) {
            s.client.cover(100, 100, 300, 200, std::chrono::milliseconds(200));  // an expose or two
            std::this_thread::sleep_for(std::chrono::seconds(1));
            bare_kb = resident_peak_kb(s.pid());
        }
    }
    Session s(program);
    if (!s.up()) return;
    s.keys({"4", "8", "Return", "4", "Return", "1", "0", "Return"});
    const double cpu_start = total_ns(thread_times(s.pid()));
    const auto drawing_start = Clock::now();
    const pid_t plus = s.start_plus_keys();
    long program_kb = 0;
    s.wait_for_picture(
        [&](const auto& shot) {
            program_kb = std::max(program_kb, resident_peak_kb(s.pid()));
            return hint_erased(shot);
        },
        300);
    const double drawing_s = seconds_since(drawing_start);
    const double cpu_s = (total_ns(thread_times(s.pid())) - cpu_start) / 1e9;
    Session::stop(plus);
    program_kb = std::max(program_kb, resident_peak_kb(s.pid()));
    table.push_back({"largest resident memory (VmHWM)", format("%.1f MB", program_kb / 1024.0),
                     format("%.1f MB", bare_kb / 1024.0),
                     "the program: over a whole drawing of Z=48 p'=4 y1=10 with \"+\" keys; the bare window: "
                     "shown and exposed"});
    table.push_back({"that drawing: time and processor time", format("%.2f s, %.2f s", drawing_s, cpu_s), "-",
                     "from the Enter after y1 to the speed hint erased, seen every 20 ms; a \"+\" every ~5 ms"});
}

bool start_up_screen_drawn(const std::vector<std::uint32_t>& shot) { return cells_drawn(shot, 1, 1, 80); }
bool bare_image_shown(const std::vector<std::uint32_t>& shot) { return shot[240 * 640 + 320] == 0x0000AAu; }

// Under an address-space limit of mib MiB, the process's window comes up at
// 640 x 480 within 10 s and shows its picture while the process still runs.
bool starts_under(const std::string& program, long mib, const Picture& drawn) {
    constexpr double limit_s = 10;
    const auto start = Clock::now();
    Session s({"/usr/bin/prlimit", "--as=" + std::to_string(mib * 1024 * 1024), "--", program}, limit_s);
    return s.window && s.wait_for_picture(drawn, limit_s - seconds_since(start)) && s.child.running();
}

// The smallest limit, in 100 MB steps, from which every step up to 3000 MB
// starts. Below it a start now and then succeeds by luck, so the steps are
// tried from the top down to the first that does not start.
std::string smallest_address_space(const std::string& program, const Picture& drawn) {
    long smallest = 0;
    for (long mib = 3000; mib >= 100 && starts_under(program, mib, drawn); mib -= 100) smallest = mib;
    return smallest ? format("%.0f MB", smallest) : "none up to 3000 MB";
}

void address_space_figure(const std::string& program, const std::string& bare) {
    table.push_back({"smallest address-space limit that starts and draws",
                     smallest_address_space(program, start_up_screen_drawn),
                     smallest_address_space(bare, bare_image_shown),
                     "prlimit --as=N MiB in steps of 100 MiB; the smallest N from which every step up to 3000 "
                     "starts (below it one may start by luck): the window at 640 x 480 within 10 s showing its "
                     "first picture (the program: text row 1; the bare window: its image), the process still "
                     "running"});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: figures PROGRAM BARE_WINDOW [REST_SECONDS [address-space]]\n");
        return 2;
    }
    // A window can go with its process at any moment (under a small address-space
    // limit it often does); a request on it then fails, which ends nothing here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const std::string program = argv[1], bare = argv[2];
    const double rest_s = argc > 3 ? std::atof(argv[3]) : 20;
    if (argc <= 4 || std::string(argv[4]) != "address-space") {
        start_up_figures(program, bare);
        resting_figures(program, bare, rest_s);
        memory_figures(program, bare);
    }
    address_space_figure(program, bare);
    std::printf("| figure | program | bare freeglut window | how |\n|---|---|---|---|\n");
    for (const Row& r : table)
        std::printf("| %s | %s | %s | %s |\n", r.what.c_str(), r.program.c_str(), r.bare.c_str(), r.how.c_str());
}
