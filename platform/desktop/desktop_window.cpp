#include "desktop_window.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/freeglut_ucall.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "errors.h"
#include "glut_keys.h"
#include "key_feed.h"
#include "out_of_memory.h"
#include "window_messages.h"

namespace platform::desktop {

namespace {

// The window thread's tick, when no wake-up connection could be opened: one
// 16 ms timer rather than 12 ms and a 4 ms pause, the same pace at half the
// wake-ups.
constexpr int tick_ms = 16;

// How long a change of full screen may take to bring the window its size.
constexpr int screen_change_ms = 250;

DesktopWindow& self(void* data) { return *static_cast<DesktopWindow*>(data); }

// The arrow keys as extended codes (scan code times 256).
constexpr int left_arrow = 0x4B00;
constexpr int right_arrow = 0x4D00;

}  // namespace

void DesktopWindow::open(int& argc, char** argv) {
    program_name_ = argc > 0 ? argv[0] : "";
    glutInitErrorFuncUcall(
        [](const char* format, va_list arguments, void* data) { self(data).fatal_error(format, arguments); }, this);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(640, 400);
    host_.take_title_change();  // whatever comes after this is applied by the tick
    const auto title = rt_.window.title();
    glutCreateWindow(title ? title->c_str() : "Untitled");
    intercept_window_messages(rt_, [](void* data) { self(data).arm_tick(0); }, this);

    const GLenum glew = glewInit();
    if (glew != GLEW_OK)
        host_.dialogs.post(DialogKind::ok, "Alert", reinterpret_cast<const char*>(glewGetErrorString(glew)));
    else
        framebuffer_object_ = glewIsSupported("GL_EXT_framebuffer_object");

    glutDisplayFuncUcall([](void* data) { self(data).display(); }, this);
    glutMouseFuncUcall([](int button, int state, int x, int y, void* data) { self(data).mouse(button, state, x, y); },
                       this);
    glutReshapeFuncUcall([](int width, int height, void* data) { self(data).reshape(width, height); }, this);
    // The window can show boxes from here on, even before its loop runs.
    host_.dialogs.set_event_pump([this] { pump_events(); });
    report_out_of_memory_in_boxes(rt_);

    if (!host_.window_waker.start()) {
        std::fprintf(stderr, "%s: no display connection for wake-ups; the window looks for work every %d ms\n",
                     program_name_.c_str(), tick_ms);
        ticking_ = true;
    }
    listen_to_keys();
    arm_tick(0);  // what was asked for before the window existed
}

void DesktopWindow::listen_to_keys() {
    const KeyListener::Start start = listener_.start([this] { host_.window_waker.wake(); });
    if (start == KeyListener::Start::listening) return;
    // The keys freeglut reports, without the runtime's own.
    hear_repeats_as_presses();
    glutKeyboardFuncUcall(
        [](unsigned char c, int, int, void* data) { self(data).handle_key(typed_key(c, modifiers_of_glut_press())); },
        this);
    glutSpecialFuncUcall([](int key, int, int, void* data) { self(data).special_key_down(key); }, this);
    glutSpecialUpFuncUcall([](int key, int, int, void* data) { self(data).held_specials_.release(key); }, this);
    if (start == KeyListener::Start::no_thread) {
        raise_error(rt_, error_out_of_memory);  // the fatal box: the process ends once it is answered
        return;
    }
    std::fprintf(stderr, "%s: no display connection for the keys; Pause, Break and Scroll Lock are not heard\n",
                 program_name_.c_str());
}

void DesktopWindow::run() {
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
    // While paused the image is frozen until the pause ends: no newer frame is
    // taken, but the frozen one is drawn again whenever the window needs it
    // (mapped again, exposed, resized).
    const bool frozen = paused() && !dialog_;
    if (framebuffer_object_) glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    const bool new_frame = !frozen && take_new_frame();
    const int scaling = rt_.window.scaling_mode.load(std::memory_order_relaxed);
    if ((new_frame || resized_) && mode_ == DisplayMode::window && !screen_changes_.changing() && !frame_.empty()) {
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
    // Entering or leaving full screen is not a resize by the user.
    const bool changing_screen = screen_changes_.reshaped(client_);
    resized_ = !changing_screen;
    if (changing_screen) follow_display_mode();  // the change may have arrived
    glutPostRedisplay();
}

// What the other threads asked of the window: the title, the keys the
// listener heard, a box to show, a new frame to draw.
void DesktopWindow::tick() {
    tick_armed_ = false;
    host_.window_waker.served();  // what is asked from here on wakes the window again
    apply_title();
    while (auto press = listener_.next()) handle_key(*press);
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
// then, when no event is waiting, a sleep until one comes. The box comes up
// whether or not a wake-up can arm the tick.
void DesktopWindow::pump_events() {
    if (!dialog_) show_next_dialog();
    glutMainLoopEvent();
    sleep_until_window_event(ticking_ ? tick_ms : -1);
}

void DesktopWindow::apply_title() {
    if (!host_.take_title_change()) return;
    if (const auto title = rt_.window.title()) glutSetWindowTitle(title->c_str());
}

void DesktopWindow::special_key_down(int glut_key) {
    const bool repeat = held_specials_.press(glut_key);
    const auto special = special_key_of_glut(glut_key);
    if (!special) return;
    KeyPress press = special_key(*special, modifiers_of_glut_press());
    press.repeat = repeat;
    handle_key(press);
}

void DesktopWindow::handle_key(const KeyPress& press) {
    if (dialog_)
        box_key(press);
    else
        key_press(press);
}

// An open box takes its own keys (the program gets none). Ctrl+Break still
// asks for the exit, served once the box is answered, and Alt+Enter still
// steps the display mode.
void DesktopWindow::box_key(const KeyPress& press) {
    if (ends_the_program(press)) {
        key_press(press);
    } else if (steps_the_display_mode(press)) {
        step_display_mode();
    } else if (press.kind == KeyKind::character) {
        answer_dialog(dialog_->character(static_cast<unsigned char>(press.code)));
    } else if (press.kind == KeyKind::extended && (press.code == left_arrow || press.code == right_arrow)) {
        dialog_->key(press.code == left_arrow ? DialogKey::left : DialogKey::right);
        answer_dialog(std::nullopt);
    }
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
    mode_ = next_display_mode(mode_);
    follow_display_mode();
    glutPostRedisplay();
}

// Asks freeglut for the next change of full screen the mode needs, once the
// one before has arrived (or has been given up on).
void DesktopWindow::follow_display_mode() {
    const bool full_screen = glutGet(GLUT_FULL_SCREEN) != 0;
    const Size screen{glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT)};
    switch (screen_changes_.next(mode_, full_screen, client_, screen)) {
        case FullScreenChanges::Ask::nothing: return;
        case FullScreenChanges::Ask::enter: glutFullScreen(); break;
        case FullScreenChanges::Ask::leave: glutLeaveFullScreen(); break;
    }
    glutTimerFuncUcall(
        screen_change_ms, [](int change, void* data) { self(data).screen_change_overdue(change); }, ++screen_change_,
        this);
}

void DesktopWindow::screen_change_overdue(int change) {
    if (change != screen_change_ || !screen_changes_.changing()) return;  // it arrived
    screen_changes_.give_up();
    follow_display_mode();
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
