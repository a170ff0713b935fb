/*
 * Looks keys up in the fixed table and lowers oversized item counters in the store, returning each
 * change as text for the caller to log.
 */
#include "game/control/progress_keys.h"

#include "platform/store/progress_store.h"

namespace hop::keys {

const KeyInfo* findKey(std::string_view name) {
    for (const KeyInfo& info : kAllKeys) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

std::vector<std::string> capItemCounters(ProgressStore& store) {
    std::vector<std::string> changed;
    for (std::string_view key : kItemCounters) {
        const int value = store.getInt(key);
        // A counter at exactly 999,999,999 is left alone, and so is a negative one; 1,000,000,000
        // is written back as 999,999,999 and reported.
        if (value <= kMaxItemCount) continue;
        store.setInt(key, kMaxItemCount);
        changed.push_back("\"" + std::string(key) + "\" held " + std::to_string(value) +
                          ", more than a counter may; it now holds " +
                          std::to_string(kMaxItemCount));
    }
    return changed;
}

}  // namespace hop::keys
