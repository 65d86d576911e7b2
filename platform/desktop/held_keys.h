// Which keys are held down, so that the keyboard's automatic repeats of a key
// can be told from presses of it.
#pragma once

#include <bitset>

namespace platform::desktop {

class HeldKeys {
public:
    static constexpr int count = 512;

    // A press of the key (a number below count): true when it is held down
    // already, so that the press is a repeat.
    bool press(int key) {
        if (key < 0 || key >= count) return false;
        const bool held = held_.test(static_cast<std::size_t>(key));
        held_.set(static_cast<std::size_t>(key));
        return held;
    }
    void release(int key) {
        if (key >= 0 && key < count) held_.reset(static_cast<std::size_t>(key));
    }
    // The window lost the keyboard: releases are no longer heard.
    void release_all() { held_.reset(); }

private:
    std::bitset<count> held_;
};

}  // namespace platform::desktop
