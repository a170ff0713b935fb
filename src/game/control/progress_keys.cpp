#include "game/control/progress_keys.h"

namespace hop::keys {

const KeyInfo* findKey(std::string_view name) {
    for (const KeyInfo& info : kAllKeys) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

}  // namespace hop::keys
