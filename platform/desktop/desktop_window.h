// The program's window on the window thread: freeglut's callbacks, the newest
// frame drawn as one texture, the window's size and display mode, the message
// boxes drawn above the screen, and the keyboard.
#pragma once

#include <cstdarg>
#include <memory>
#include <optional>
#include <string>

#include "desktop_host.h"
#include "dialog_box.h"
#include "full_screen_changes.h"
#include "gl_texture.h"
#include "held_keys.h"
#include "key_events.h"
#include "key_listener.h"
#include "runtime.h"
#include "window_sizing.h"

namespace platform::desktop {

class DesktopWindow {
public:
    DesktopWindow(Runtime& rt, DesktopHost& host) : rt_(rt), host_(host) {}

    // Opens the window (freeglut takes its own options from the command line),
    // initialises GLEW and registers the callbacks. freeglut's fatal errors end
    // the process with exit code 1 after its message.
    void open(int& argc, char** argv);
    // freeglut's event loop; never returns.
    [[noreturn]] void run();

private:
    void listen_to_keys();
    void display();
    void reshape(int width, int height);
    void tick();
    void arm_tick(int after_ms);
    void pump_events();
    void special_key_down(int glut_key);
    void handle_key(const KeyPress& press);
    void box_key(const KeyPress& press);
    void mouse(int button, int state, int x, int y);

    void fatal_error(const char* format, va_list arguments);
    void key_press(const KeyPress& press);
    void step_display_mode();
    void follow_display_mode();
    void screen_change_overdue(int change);
    void show_next_dialog();
    void answer_dialog(std::optional<DialogAnswer> answer);
    bool take_new_frame();
    Placement dialog_placement() const;
    bool paused() const { return rt_.flags.paused.load(std::memory_order_acquire) != 0; }
    void apply_title();

    Runtime& rt_;
    DesktopHost& host_;
    std::string program_name_;
    bool framebuffer_object_ = false;
    Size client_{640, 400};
    bool resized_ = false;
    WindowSizing sizing_;
    DisplayMode mode_ = DisplayMode::window;
    FullScreenChanges screen_changes_;
    int screen_change_ = 0;  // the number of the last change asked for
    GlTexture frame_;
    GlTexture dialog_image_;
    std::shared_ptr<DialogRequest> dialog_request_;
    std::optional<DialogBox> dialog_;
    bool dialog_changed_ = false;
    KeyListener listener_;
    HeldKeys held_specials_;  // by freeglut's number, while freeglut reports the keys
    bool tick_armed_ = false;
    // No wake-up connection: the tick runs every 16 ms instead of when asked for.
    bool ticking_ = false;
};

}  // namespace platform::desktop
