#include "key_events.h"

namespace platform {

KeyOutcome key_down_event(Runtime&, const KeyPress&) { return KeyOutcome::none; }

}  // namespace platform
