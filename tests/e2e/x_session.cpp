/*
 * Starts a private Xvfb server, runs the program as a forked child whose standard output and error
 * go to temporary files, and inspects its windows through an Xlib connection. XServer learns its
 * display number from Xvfb over a pipe. ProgramInWindow relies on that number: once the server is
 * ok, it connects an XClient, starts the program with DISPLAY set to the server, finds the
 * program's window, moves it to the origin and waits for its size. Child reaps its process by
 * polling and keeps the exit status, and xdotool runs as a Child too.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

// mkstemp creates the file and writes the unique name into path in place. The descriptor is closed
// at once because the child reopens the file by path.
std::string temp_file(const char* what) {
    std::string path = std::string("/tmp/e2e-") + what + "-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0) close(fd);
    return path;
}

// A file that cannot be opened yields an empty string.
std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The returned pointers point into strings, so strings must stay alive and unresized until execve
// has used them; the constructor keeps args and environment alive for this.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Ends the process and collects it.
void end_process(int pid) {
    // A pid of -1 means no child was started. kill(0) would signal the whole process group, so 0
    // is refused as well.
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    // Reaping the process leaves no zombie behind.
    waitpid(pid, nullptr, 0);
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::vector<std::string>& unset)
    : out_path_(temp_file("out")), err_path_(temp_file("err")) {
    // Our environment is copied without the names in unset and without any name that env
    // redefines, then env is appended. For example, with our DISPLAY=:0 and env {"DISPLAY=:5"},
    // only DISPLAY=:5 reaches the child.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // An entry without '=' gives npos, so the whole entry counts as the name.
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& u : unset) replaced |= name == u;
        for (const auto& v : env) replaced |= v.substr(0, v.find('=')) == name;
        if (!replaced) environment.push_back(entry);
    }
    for (const auto& v : env) environment.push_back(v);
    // pointers needs mutable strings, so the const argv is copied.
    std::vector<std::string> args = argv;
    auto arg_pointers = pointers(args);
    auto env_pointers = pointers(environment);
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(out_path_.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(err_path_.c_str(), O_WRONLY | O_TRUNC);
        dup2(out, 1);
        dup2(err, 2);
        // execve does no PATH search, so argv[0] must be a path such as "/usr/bin/xdotool".
        execve(arg_pointers[0], arg_pointers.data(), env_pointers.data());
        // If exec fails the child exits with 127, which wait_exit then reports. _exit keeps the
        // child from running the parent's exit handlers or flushing its copied stdio buffers.
        _exit(127);
    }
}

Child::~Child() {
    // Once status_ is set the pid has been reaped and may belong to another process, so it is only
    // killed while no status is known.
    if (!status_) end_process(pid_);
    unlink(out_path_.c_str());
    unlink(err_path_.c_str());
}

// Polls waitpid with WNOHANG every 5 ms. A normal exit gives its code, and a death by signal gives
// the negative signal number, so SIGKILL (9) gives -9. Once status_ is set it is returned without
// waiting again, because a reaped pid cannot be waited for twice.
std::optional<int> Child::wait_exit(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            break;
        }
        // The deadline is checked after the first waitpid, so a zero timeout still looks once;
        // running() depends on this.
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(5ms);
    }
    return status_;
}

bool Child::running() { return !wait_exit(0ms); }

void Child::kill() {
    if (status_) return;
    end_process(pid_);
    // Recorded the same way wait_exit would report it, which also stops the destructor from
    // killing the process again.
    status_ = -SIGKILL;
}

std::string Child::out() const { return read_file(out_path_); }
std::string Child::err() const { return read_file(err_path_); }

XServer::XServer() {
    int ends[2];
    // If the pipe fails, pid_ and number_ stay -1, so ok() is false and the destructor does
    // nothing.
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(ends[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(ends[1]);
        // With -displayfd, Xvfb picks a free display and writes its number and a newline to the
        // inherited write end of the pipe.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its write end so that read returns 0 if Xvfb exits without writing, which
    // ends the loop.
    close(ends[1]);
    std::string text;
    pollfd p{ends[0], POLLIN, 0};
    // Reads until a newline arrives. Each poll waits up to 10 s, and a timeout, an error or end of
    // file stops the loop.
    while (text.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
        char buffer[32];
        const ssize_t n = read(ends[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(ends[0]);
    // atoi reads the leading digits, so "3\n" gives 3 and display ":3". Without text, number_
    // stays -1.
    if (!text.empty()) number_ = std::atoi(text.c_str());
}

XServer::~XServer() { end_process(pid_); }

// display_ is null if the connection fails; wait_for_window checks for that, but the other methods
// use it as it is.
XClient::XClient(const std::string& display_name) : display_(XOpenDisplay(display_name.c_str())) {}

XClient::~XClient() {
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

// Every 20 ms, lists the root's children in XQueryTree's stacking order, bottom-most first, and
// returns the first one with a non-empty name. The do-while looks once even with a zero timeout.
unsigned long XClient::wait_for_window(std::chrono::milliseconds timeout) {
    auto* d = static_cast<Display*>(display_);
    if (!d) return 0;
    const auto until = std::chrono::steady_clock::now() + timeout;
    do {
        Window root_return, parent, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &root_return, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i)
                if (!title(children[i]).empty()) found = children[i];
            if (children) XFree(children);
        }
        if (found) return found;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < until);
    return 0;
}

// A window without WM_NAME gives an empty string, which is why wait_for_window passes over unnamed
// windows.
std::string XClient::title(unsigned long window) {
    auto* d = static_cast<Display*>(display_);
    char* name = nullptr;
    std::string text;
    if (XFetchName(d, window, &name) && name) {
        text = name;
        XFree(name);
    }
    return text;
}

namespace {
int ignore_errors(Display*, XErrorEvent*) { return 0; }
}  // namespace

bool XClient::exists(unsigned long window) { return geometry(window).has_value(); }

// XSync waits for the server's reply, so a BadWindow error for a window that is gone arrives while
// ignore_errors is still installed. XGetWindowAttributes then returns zero, and the result is
// nullopt. x and y are relative to the parent window.
std::optional<Geometry> XClient::geometry(unsigned long window) {
    auto* d = static_cast<Display*>(display_);
    auto previous = XSetErrorHandler(ignore_errors);
    XWindowAttributes a;
    const Status ok = XGetWindowAttributes(d, window, &a);
    XSync(d, False);
    XSetErrorHandler(previous);
    if (!ok) return std::nullopt;
    return Geometry{a.x, a.y, a.width, a.height};
}

// A window that is missing counts as not having the size yet.
bool XClient::wait_for_size(unsigned long window, int width, int height, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto g = geometry(window);
        if (g && g->width == width && g->height == height) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(20ms);
    }
}

bool XClient::wait_for_title(unsigned long window, const std::string& wanted, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (title(window) == wanted) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(20ms);
    }
}

void XClient::move(unsigned long window, int x, int y) {
    auto* d = static_cast<Display*>(display_);
    XMoveWindow(d, window, x, y);
    XSync(d, False);
}

// The image is read at the size geometry just reported, under the same silenced error handler. The
// top byte is masked off, so 0xFFAA5500 becomes 0xAA5500. Pixel (x, y) ends up at index y * width
// + x.
std::vector<std::uint32_t> XClient::screenshot(unsigned long window) {
    auto* d = static_cast<Display*>(display_);
    const auto g = geometry(window);
    if (!g) return {};
    auto previous = XSetErrorHandler(ignore_errors);
    XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(g->width), static_cast<unsigned>(g->height),
                              AllPlanes, ZPixmap);
    XSync(d, False);
    XSetErrorHandler(previous);
    if (!image) return {};
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(g->width) * g->height);
    for (int y = 0; y < g->height; ++y)
        for (int x = 0; x < g->width; ++x) pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    XDestroyImage(image);
    return pixels;
}

// Creates a borderless white window in root coordinates and raises it on top. It blocks the
// calling thread for the duration, and when the cover is destroyed the area under it is exposed
// again.
void XClient::cover(int x, int y, int width, int height, std::chrono::milliseconds duration) {
    auto* d = static_cast<Display*>(display_);
    const Window cover = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                                             static_cast<unsigned>(height), 0, 0, WhitePixel(d, DefaultScreen(d)));
    XMapRaised(d, cover);
    XSync(d, False);
    std::this_thread::sleep_for(duration);
    XDestroyWindow(d, cover);
    XSync(d, False);
}

// Builds the client message of the WM_DELETE_WINDOW protocol. With an empty event mask, XSendEvent
// delivers it to the client that created the window.
void XClient::send_close(unsigned long window) {
    auto* d = static_cast<Display*>(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &event);
    XSync(d, False);
}

// Each step needs the one before it: the server must be up before the client connects, and the
// window must be found before it can be moved and measured. path is passed as argv[0], so it must
// be a path.
bool ProgramInWindow::open(const std::string& path) {
    if (!server.ok()) return false;
    client.emplace(server.display_name());
    program.emplace(std::vector<std::string>{path}, std::vector<std::string>{"DISPLAY=" + server.display_name()});
    window = client->wait_for_window(15s);
    if (!window) return false;
    client->move(window, 0, 0);
    return client->wait_for_size(window, 640, 480, 5s);
}

bool ProgramInWindow::key(const std::vector<std::string>& keys, int delay_ms) {
    // For example, keys {"a", "Return"} run "xdotool key --window <id> --delay 12 a Return".
    std::vector<std::string> args{"key", "--window", std::to_string(window), "--delay", std::to_string(delay_ms)};
    args.insert(args.end(), keys.begin(), keys.end());
    return xdotool(server.display_name(), args);
}

// Uses the same row-major 0xRRGGBB layout as screenshot, so differing_pixels can compare the two
// directly.
std::vector<std::uint32_t> rgb_pixels(const platform::ScreenPage& page) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(page.width) * page.height);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) pixels.push_back(page.screen_palette[page.pixel(x, y)] & 0xFFFFFFu);
    return pixels;
}

std::size_t differing_pixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    // Sizes of 4 and 6 count as 6 differing pixels.
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

bool xdotool(const std::string& display_name, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    // True only when xdotool exits with code 0 within 10 s. A timeout gives nullopt, which is
    // unequal to 0, and the Child destructor then kills the process.
    Child tool(argv, {"DISPLAY=" + display_name});
    return tool.wait_exit(10s) == 0;
}

}  // namespace e2e
