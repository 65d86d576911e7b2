/*
 * Lays out and draws the runtime's message box and turns keys and mouse events into an answer. The
 * constructor fixes the buttons, the box size and the button positions once, from the kind,
 * caption and text. render paints that fixed layout into a fresh pixel buffer through the local
 * Canvas. The input methods only move focused_ and pressed_, and render reads focused_ to draw the
 * focus ring.
 */
#include "dialog_box.h"

#include <algorithm>

#include "palette.h"

namespace platform {

namespace {

// The glyph size follows the way text indexes font_8x16: each character takes 8 x 16 entries, one
// per pixel.
constexpr int glyph_width = 8;
constexpr int glyph_height = 16;
constexpr int caption_height = 22;
constexpr int margin = 16;
constexpr int button_width = 80;
constexpr int button_height = 24;
constexpr int button_gap = 10;
constexpr int minimum_width = 240;

constexpr std::uint32_t frame_colour = 0xFF404040u;
constexpr std::uint32_t caption_colour = 0xFF000080u;
constexpr std::uint32_t caption_text_colour = 0xFFFFFFFFu;
constexpr std::uint32_t body_colour = 0xFFC0C0C0u;
constexpr std::uint32_t text_colour = 0xFF000000u;
constexpr std::uint32_t light_edge = 0xFFFFFFFFu;
constexpr std::uint32_t dark_edge = 0xFF808080u;

// Splits on each newline and keeps empty lines. An empty text gives one empty line, and "a\n"
// gives "a" plus an empty line; each line takes a glyph row in the layout.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// Counts 8 pixels per byte, so "Yes" is 24 wide.
int text_width(const std::string& s) { return static_cast<int>(s.size()) * glyph_width; }

class Canvas {
public:
    Canvas(int width, int height, std::uint32_t colour)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, colour) {}

    // Clips the rectangle to the canvas, so a shape partly or wholly outside it draws only what
    // lies inside, or nothing.
    void fill(int left, int top, int width, int height, std::uint32_t colour) {
        for (int y = std::max(top, 0); y < std::min(top + height, height_); ++y)
            for (int x = std::max(left, 0); x < std::min(left + width, width_); ++x)
                pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
    }
    void outline(int left, int top, int width, int height, std::uint32_t colour) {
        fill(left, top, width, 1, colour);
        fill(left, top + height - 1, width, 1, colour);
        fill(left, top, 1, height, colour);
        fill(left + width - 1, top, 1, height, colour);
    }
    void text(int left, int top, const std::string& s, std::uint32_t colour) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Each byte value owns 128 entries of font_8x16, row by row. A nonzero entry paints
            // that pixel in colour, and the rest leave the background.
            const std::size_t glyph = static_cast<unsigned char>(s[i]) * std::size_t{128};
            for (int row = 0; row < glyph_height; ++row)
                for (int col = 0; col < glyph_width; ++col)
                    if (font_8x16[glyph + row * glyph_width + col] != 0)
                        fill(left + static_cast<int>(i) * glyph_width + col, top + row, 1, 1, colour);
        }
    }
    // Moves the pixels out and leaves the canvas empty, so it is called once, last.
    std::vector<std::uint32_t> take() { return std::move(pixels_); }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace

DialogBox::DialogBox(DialogKind kind, std::string caption, const std::string& text)
    : kind_(kind), caption_(std::move(caption)), lines_(split_lines(text)) {
    if (kind_ == DialogKind::yes_no) {
        buttons_.push_back({"Yes", DialogAnswer::yes, 0, 0, button_width, button_height});
        buttons_.push_back({"No", DialogAnswer::no, 0, 0, button_width, button_height});
    } else {
        buttons_.push_back({"OK", DialogAnswer::yes, 0, 0, button_width, button_height});
    }
    // Example for Yes/No with short text: the buttons take 2 x 80 + 10 = 170 pixels, so the width
    // is max(170 + 32, 240) = 240 and the buttons start at (240 - 170) / 2 = 35 and 125. With one
    // text line their top is 22 + 16 + 16 + 16 = 70, and the height is 70 + 24 + 16 = 110.
    const int buttons_width =
        static_cast<int>(buttons_.size()) * button_width + (static_cast<int>(buttons_.size()) - 1) * button_gap;
    int widest = std::max(text_width(caption_), buttons_width);
    for (const auto& line : lines_) widest = std::max(widest, text_width(line));
    width_ = std::max(widest + 2 * margin, minimum_width);
    const int buttons_top = caption_height + margin + static_cast<int>(lines_.size()) * glyph_height + margin;
    height_ = buttons_top + button_height + margin;
    int left = (width_ - buttons_width) / 2;
    for (auto& button : buttons_) {
        button.left = left;
        button.top = buttons_top;
        left += button_width + button_gap;
    }
}

std::vector<std::uint32_t> DialogBox::render() const {
    Canvas canvas(width_, height_, body_colour);
    canvas.fill(0, 0, width_, caption_height, caption_colour);
    // The caption sits half a margin in and is centred in the 22-pixel bar at y = 3. The frame
    // outline is drawn after it so it stays on top.
    canvas.text(margin / 2, (caption_height - glyph_height) / 2, caption_, caption_text_colour);
    canvas.outline(0, 0, width_, height_, frame_colour);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        canvas.text(margin, caption_height + margin + static_cast<int>(i) * glyph_height, lines_[i], text_colour);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const DialogButton& b = buttons_[i];
        canvas.fill(b.left, b.top, b.width, 1, light_edge);
        canvas.fill(b.left, b.top, 1, b.height, light_edge);
        canvas.fill(b.left, b.top + b.height - 1, b.width, 1, dark_edge);
        canvas.fill(b.left + b.width - 1, b.top, 1, b.height, dark_edge);
        if (static_cast<int>(i) == focused_) canvas.outline(b.left - 2, b.top - 2, b.width + 4, b.height + 4, text_colour);
        canvas.text(b.left + (b.width - text_width(b.label)) / 2, b.top + (b.height - glyph_height) / 2, b.label,
                    text_colour);
    }
    return canvas.take();
}

void DialogBox::move_focus(int step) {
    const int n = static_cast<int>(buttons_.size());
    // Wraps both ways; the added n cancels C++'s negative remainder. With two buttons, focus 0 and
    // step -1 give ((-1 % 2) + 2) % 2 = 1.
    focused_ = ((focused_ + step) % n + n) % n;
}

std::optional<DialogAnswer> DialogBox::character(unsigned char c) {
    if (kind_ == DialogKind::yes_no && (c == 'y' || c == 'Y')) return DialogAnswer::yes;
    if (kind_ == DialogKind::yes_no && (c == 'n' || c == 'N')) return DialogAnswer::no;
    // Enter and Space give the focused button's answer. That is Yes on a Yes/No box unless the
    // focus moved, and always yes on an OK box.
    if (c == '\r' || c == ' ') return buttons_[focused_].answer;
    if (c == '\t') move_focus(1);
    return std::nullopt;
}

void DialogBox::key(DialogKey k) { move_focus(k == DialogKey::left ? -1 : 1); }

int DialogBox::button_at(int x, int y) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].contains(x, y)) return static_cast<int>(i);
    return -1;
}

std::optional<DialogAnswer> DialogBox::mouse(bool pressed, int x, int y) {
    const int at = button_at(x, y);
    // A press only records the button under it (or -1) and focuses it; the answer waits for the
    // release.
    if (pressed) {
        pressed_ = at;
        if (at >= 0) focused_ = at;
        return std::nullopt;
    }
    // The press is forgotten on every release. A release with no press before it, or over another
    // button, answers nothing.
    const int went_down_on = pressed_;
    pressed_ = -1;
    if (at >= 0 && at == went_down_on) return buttons_[at].answer;
    return std::nullopt;
}

}  // namespace platform
