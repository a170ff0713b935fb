/*
 * Joins the store prefix and the application's package identifier into one address, hands it to
 * the shell and logs whether it opened; a refusal goes no further than that log line.
 */
#include "game/services/store_page.h"

#include "platform/engine/behaviour.h"
#include "platform/services/app_shell.h"
#include "platform/services/services.h"

namespace hop {

std::string storePageAddress(const Behaviour& asker) {
    return kStorePagePrefix + asker.services().shell().packageIdentifier();
}

void openStorePage(const Behaviour& asker) {
    const std::string address = storePageAddress(asker);
    const bool opened = asker.services().shell().openAddress(address);
    asker.logLine(opened ? "Opening " + address : "Nothing could open " + address);
}

}  // namespace hop
