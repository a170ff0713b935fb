#include "platform/services/app_shell.h"

namespace hop {

bool DesktopShell::openAddress(std::string_view address) {
    if (address.empty()) return false;
    opened_.emplace_back(address);
    return true;
}

}  // namespace hop
