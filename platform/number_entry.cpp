#include "number_entry.h"

#include "number_entry_check.h"

namespace platform {

bool NumberEntry::append(char c) {
    if (is_full()) return false;
    text_.push_back(c);
    const EntryCheck check = check_number_entry(text_);
    if (!check.valid) {
        text_.pop_back();
        return false;
    }
    value_ = check.value;
    return true;
}

bool NumberEntry::erase_last() {
    if (text_.empty()) return false;
    text_.pop_back();
    // Every shorter entry passed the check when it was typed.
    value_ = check_number_entry(text_).value;
    return true;
}

}  // namespace platform
