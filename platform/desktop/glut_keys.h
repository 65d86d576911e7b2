// The keys freeglut reports, for when the key listener cannot run: its numbers
// of the keys without a character, and the modifiers of a press.
#pragma once

#include <optional>

#include "key_feed.h"

namespace platform::desktop {

// The runtime's key for freeglut's number of a key without a character;
// nothing for a key the runtime does not know.
std::optional<SpecialKey> special_key_of_glut(int key);

// The modifiers of a press from freeglut's (glutGetModifiers), which count
// Caps Lock as Shift, and the X server's modifier state at the time, which
// tells them apart: Shift counts only when a Shift key is held.
Modifiers modifiers_of_glut(int glut_modifiers, unsigned int x_state);
// The modifiers of the press freeglut reports now, in its keyboard callbacks.
Modifiers modifiers_of_glut_press();

// From now on freeglut hears a key held down repeat as presses alone, without
// a release before each (where the server can), so that its releases tell
// repeats from presses.
void hear_repeats_as_presses();

}  // namespace platform::desktop
