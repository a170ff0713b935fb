#include "game/services/vibration_buttons.h"

#include "platform/services/services.h"
#include "platform/services/vibration.h"

namespace hop {

void Titret::TitretBtn() {
    startRoutine("Titre", Titre());
}

Routine Titret::Titre() {
    services().vibration().vibrate();
    logLine("titredi");
    co_await WaitSeconds(kWaitSeconds);
    bitir();
}

void Titret::bitir() {
    // Stops this very routine too; it ends at its next resumption, and nothing follows.
    stopRoutine("Titre");
    logLine("Durdu");
}

void Vibrator::Vibrate(Services& services, int64_t milliseconds) {
    services.vibration().vibrateFor(milliseconds);
}

void Vibrator::Cancel(Services& services) {
    services.vibration().cancel();
}

bool Vibrator::IsAndroid() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

}  // namespace hop
