// The runtime's own message box: a caption bar, text lines and buttons, drawn
// into a 32-bit image that the window shows above the screen. Answered by a
// mouse click on a button or by keys; it has no close button.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host.h"

namespace platform {

enum class DialogKind {
    yes_no,  // a run-time error: Yes or No
    ok,      // a critical error or an alert: OK
};

struct DialogButton {
    std::string label;
    DialogAnswer answer;
    int left, top, width, height;  // in the box's own pixels
    bool contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

// Keys the box listens to besides characters.
enum class DialogKey { left, right };

class DialogBox {
public:
    DialogBox(DialogKind kind, std::string caption, const std::string& text);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<DialogButton>& buttons() const { return buttons_; }
    int focused() const { return focused_; }
    const std::string& caption() const { return caption_; }
    const std::vector<std::string>& lines() const { return lines_; }

    // The box's image, width() x height() BGRA pixels.
    std::vector<std::uint32_t> render() const;

    // A typed character: Y/N answer a Yes/No box, Enter and Space press the
    // focused button, Tab moves the focus; Escape and the rest do nothing.
    std::optional<DialogAnswer> character(unsigned char c);
    // Left and Right move the focus.
    void key(DialogKey k);
    // A mouse button pressed or released at box pixel (x, y); a release over
    // the button that the press went to answers the box.
    std::optional<DialogAnswer> mouse(bool pressed, int x, int y);


private:
    void move_focus(int step);
    int button_at(int x, int y) const;

    DialogKind kind_;
    std::string caption_;
    std::vector<std::string> lines_;
    std::vector<DialogButton> buttons_;
    int width_ = 0;
    int height_ = 0;
    int focused_ = 0;
    int pressed_ = -1;  // the button the mouse went down on
};

}  // namespace platform
