#include "program_end.h"

#include "errors.h"

namespace platform {

void program_end(Runtime& rt) {
    rt.flags.program_ended.store(1, std::memory_order_release);
    park_program_thread(rt);
}

}  // namespace platform
