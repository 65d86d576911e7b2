#include "desktop_window.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/freeglut_ucall.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "key_feed.h"
#include "window_messages.h"

namespace platform::desktop {

namespace {

// The window thread's tick, when no wake-up connection could be opened: one
// 16 ms timer rather than 12 ms and a 4 ms pause, the same pace at half the
// wake-ups.
constexpr int tick_ms = 16;

DesktopWindow& self(void* data) { return *static_cast<DesktopWindow*>(data); }

Modifiers held_modifiers() {
    const int m = glutGetModifiers();
    return {(m & GLUT_ACTIVE_SHIFT) != 0, (m & GLUT_ACTIVE_CTRL) != 0, (m & GLUT_ACTIVE_ALT) != 0};
}

}  // namespace

void DesktopWindow::open(int& argc, char** argv) {
    program_name_ = argc > 0 ? argv[0] : "";
    glutInitErrorFuncUcall(
        [](const char* format, va_list arguments, void* data) { self(data).fatal_error(format, arguments); }, this);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(640, 400);
    std::string title = "Untitled";
    {
        std::lock_guard lock(rt_.window.title_mutex);
        host_.take_title_change();  // whatever comes after this is applied by the timer
        if (rt_.window.title_set) title = rt_.window.title;
    }
    glutCreateWindow(title.c_str());

    intercept_window_messages(rt_, [](void* data) { self(data).arm_tick(0); }, this);
    if (!host_.window_waker.start()) {
        std::fprintf(stderr, "%s: no second display connection; the window looks for work every %d ms\n",
                     program_name_.c_str(), tick_ms);
        ticking_ = true;
    }
    listener_.start([this] { host_.window_waker.wake(); });

    const GLenum glew = glewInit();
    if (glew != GLEW_OK)
        host_.dialogs.post(DialogKind::ok, "Alert", reinterpret_cast<const char*>(glewGetErrorString(glew)));
    else
        framebuffer_object_ = glewIsSupported("GL_EXT_framebuffer_object");

    glutDisplayFuncUcall([](void* data) { self(data).display(); }, this);
    arm_tick(0);  // what was asked for before the window existed
    glutKeyboardFuncUcall([](unsigned char c, int, int, void* data) { self(data).typed(c); }, this);
    glutSpecialFuncUcall([](int key, int, int, void* data) { self(data).special(key); }, this);
    glutMouseFuncUcall([](int button, int state, int x, int y, void* data) { self(data).mouse(button, state, x, y); },
                       this);
    glutReshapeFuncUcall([](int width, int height, void* data) { self(data).reshape(width, height); }, this);
}

void DesktopWindow::run() {
    host_.dialogs.set_event_pump([this] { pump_events(); });
    glutMainLoop();
    std::_Exit(0);  // the loop does not return: the window is never destroyed
}

void DesktopWindow::fatal_error(const char* format, va_list arguments) {
    std::fprintf(stderr, "freeglut (%s): ", program_name_.c_str());
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    host_.dialogs.close();
    std::_Exit(1);
}

void DesktopWindow::display() {
    if (paused() && !dialog_) return;  // the image stays as it is until the pause ends
    if (framebuffer_object_) glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    const bool new_frame = take_new_frame();
    const int scaling = rt_.window.scaling_mode.load(std::memory_order_relaxed);
    if ((new_frame || resized_) && mode_ == DisplayMode::window && !restoring_window_ && !frame_.empty()) {
        resized_ = false;
        if (auto size = sizing_.pass(client_, frame_.size(), scaling,
                                     rt_.window.resize_allowed.load(std::memory_order_relaxed))) {
            glutReshapeWindow(size->width, size->height);
            glutPostRedisplay();
        }
    }
    if (dialog_ && dialog_changed_) {
        const auto image = dialog_->render();
        if (auto failure = dialog_image_.upload(image.data(), dialog_->width(), dialog_->height()); !failure.empty())
            host_.dialogs.post(DialogKind::ok, "Alert", failure);
        dialog_changed_ = false;
    }

    glViewport(0, 0, client_.width, client_.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, client_.width, client_.height, 0, -1, 1);  // y downwards
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!frame_.empty()) frame_.draw(place_frame(client_, frame_.size(), scaling, mode_));
    if (dialog_) dialog_image_.draw(dialog_placement());
    glutSwapBuffers();
}

bool DesktopWindow::take_new_frame() {
    const Frame* frame = rt_.frames.take_newest();
    if (!frame) return false;
    if (auto failure = frame_.upload(frame->pixels.data(), frame->width, frame->height); !failure.empty()) {
        host_.dialogs.post(DialogKind::ok, "Alert", failure);
        return false;
    }
    return true;
}

void DesktopWindow::reshape(int width, int height) {
    client_ = {width, height};
    // The size the window had before full screen comes back: not a resize by the user.
    resized_ = !restoring_window_;
    restoring_window_ = false;
    glutPostRedisplay();
}

// What the other threads asked of the window: the title, the keys the
// listener heard, a box to show, a new frame to draw.
void DesktopWindow::tick() {
    tick_armed_ = false;
    host_.window_waker.served();  // what is asked from here on wakes the window again
    apply_title();
    while (auto press = listener_.next())
        if (!dialog_) key_press(*press);  // keys meant for an open box go nowhere
    if (!dialog_) show_next_dialog();
    if (!paused() && rt_.frames.newer_ready()) glutPostRedisplay();
    if (ticking_) arm_tick(tick_ms);
}

void DesktopWindow::arm_tick(int after_ms) {
    if (tick_armed_) return;
    tick_armed_ = true;
    glutTimerFuncUcall(after_ms, [](int, void* data) { self(data).tick(); }, 0, this);
}

// One pass of the event loop for a box asked for on the window thread itself,
// then, when no event is waiting, a sleep until one comes.
void DesktopWindow::pump_events() {
    glutMainLoopEvent();
    sleep_until_window_event(ticking_ ? tick_ms : -1);
}

void DesktopWindow::apply_title() {
    if (!host_.take_title_change()) return;
    std::lock_guard lock(rt_.window.title_mutex);
    if (rt_.window.title_set) glutSetWindowTitle(rt_.window.title.c_str());
}

void DesktopWindow::typed(unsigned char c) {
    if (dialog_) {
        answer_dialog(dialog_->character(c));
        return;
    }
    key_press(typed_key(c, held_modifiers()));
}

void DesktopWindow::special(int key) {
    if (dialog_) {
        if (key == GLUT_KEY_LEFT) dialog_->key(DialogKey::left);
        if (key == GLUT_KEY_RIGHT) dialog_->key(DialogKey::right);
        answer_dialog(std::nullopt);
        return;
    }
    if (auto press = special_key(key, held_modifiers())) key_press(*press);
}

void DesktopWindow::mouse(int button, int state, int x, int y) {
    if (!dialog_ || button != GLUT_LEFT_BUTTON) return;
    const Placement at = dialog_placement();
    answer_dialog(dialog_->mouse(state == GLUT_DOWN, x - at.left, y - at.top));
}

void DesktopWindow::key_press(const KeyPress& press) {
    switch (key_down_event(rt_, press)) {
        case KeyOutcome::pause_ended: glutPostRedisplay(); break;
        case KeyOutcome::display_mode_step: step_display_mode(); break;
        default: break;
    }
}

void DesktopWindow::step_display_mode() {
    const DisplayMode next = next_display_mode(mode_);
    if (!is_full_screen(mode_) && is_full_screen(next)) glutFullScreen();
    if (is_full_screen(mode_) && !is_full_screen(next)) {
        glutLeaveFullScreen();
        restoring_window_ = true;
    }
    mode_ = next;
    glutPostRedisplay();
}

void DesktopWindow::show_next_dialog() {
    dialog_request_ = host_.dialogs.next();
    if (!dialog_request_) return;
    dialog_.emplace(dialog_request_->kind, dialog_request_->caption, dialog_request_->text);
    dialog_changed_ = true;
    glutPostRedisplay();
}

// A box answered goes away and the next one waiting, if any, comes up;
// otherwise the box changed its look (focus) and is drawn again.
void DesktopWindow::answer_dialog(std::optional<DialogAnswer> answer) {
    if (answer) {
        host_.dialogs.answer(dialog_request_, *answer);
        dialog_.reset();
        dialog_request_.reset();
        show_next_dialog();
    } else {
        dialog_changed_ = true;
    }
    glutPostRedisplay();
}

Placement DesktopWindow::dialog_placement() const {
    const int left = std::max(0, (client_.width - dialog_->width()) / 2);
    const int top = std::max(0, (client_.height - dialog_->height()) / 2);
    return {left, top, dialog_->width(), dialog_->height(), false};
}

}  // namespace platform::desktop
