#pragma once
// The two ways a button makes the phone vibrate: `Titret`, the handheld default buzz
// followed by a second's wait, and the `Vibrator` bridge to the system vibrator for a given
// number of milliseconds (the level manager's button asks for 1 ms).
#include <cstdint>

#include "platform/engine/behaviour.h"

namespace hop {

class Services;

class Titret : public Cloneable<Titret, Behaviour> {
  public:
    static constexpr float kWaitSeconds = 1.0f;

    /// Button handler: begins the routine `Titre`. A second press while one runs starts a
    /// second routine; the first one's end stops both.
    void TitretBtn();

  private:
    Routine Titre();
    void bitir();
};

/// The bridge to the device's vibrator. A phone's build asks the system vibrator service;
/// a desktop's asks the controllers (see Services::vibration()). Failing to reach the
/// device affects nothing else.
class Vibrator {
  public:
    Vibrator() = delete;
    static void Vibrate(Services& services, int64_t milliseconds);
    static void Cancel(Services& services);
    /// Whether this build talks to an Android vibrator service.
    static bool IsAndroid();
};

}  // namespace hop
