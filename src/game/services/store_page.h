#pragma once
// The game's page in the device's app store, which both rating controls open.
#include <string>

namespace hop {

class Behaviour;

inline constexpr const char* kStorePagePrefix = "market://details?id=";

/// "market://details?id=" and the application's package identifier.
std::string storePageAddress(const Behaviour& asker);

/// Hands the store page to the device, saying so in the log (and that nothing took it, on a
/// desktop without a store).
void openStorePage(const Behaviour& asker);

}  // namespace hop
