/*
 * Records each non-empty address, then passes it to SDL only if told to at construction.
 */
#include "platform/services/app_shell.h"

#include <SDL.h>

namespace hop {

bool DesktopShell::openAddress(std::string_view address) {
    if (address.empty()) return false;
    opened_.emplace_back(address);
    if (!openOnDesktop_) return true;
    return SDL_OpenURL(opened_.back().c_str()) == 0;
}

}  // namespace hop
