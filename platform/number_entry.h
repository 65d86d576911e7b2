// The text typed into the numeric input so far: always a valid entry, never
// longer than 255 characters, with the value it stands for.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class NumberEntry {
public:
    static constexpr std::size_t most_characters = 255;

    bool is_full() const { return text_.size() >= most_characters; }
    // Appends the character when the entry stays valid; false when it is refused or the entry is full.
    bool append(char c);
    // Deletes the last character; false on an empty entry.
    bool erase_last();

    const std::string& text() const { return text_; }
    float value() const { return value_; }

private:
    std::string text_;
    float value_ = 0;
};

}  // namespace platform
