#pragma once
// The snail `Salyangoz`: a walking snail ("enemy") that a stomp curls into a resting shell
// ("SalyangozVurmadan"), which a side touch kicks into a moving shell ("SalyangozTop") on the
// layer "Salyangoz" that sweeps every enemy it meets. The tag alone tells the hero and the
// other enemies which state it is in. Its `speed` (1 unit/s at first) drops to 0.001 once
// stomped and rises to 8 once kicked; its probes are 2 units long and `devriye` is off unless
// the map sets it, and cleared when the snail becomes a shell.
#include <vector>

#include "game/enemies/ledge_patroller.h"
#include "platform/engine/math.h"

namespace hop {

class Salyangoz : public Cloneable<Salyangoz, LedgePatroller> {
  public:
    Salyangoz() : Cloneable(1, 2, false) {}

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;
    void onContactStay(const Collision& collision) override;

    /// The snail has become a shell.
    bool TopOldu = false;
    /// Kept for level data; nothing reads it.
    float hitSpeed = 4;

    // Read-only views for tests.
    bool headsRight() const { return sagGit; }
    bool headsLeft() const { return solGit; }

    static constexpr float kStompedSpeed = 0.001f;
    static constexpr float kKickSpeed = 8;
    /// A kick needs the hero farther than this from the shell horizontally.
    static constexpr float kKickDistance = 0.3f;

  private:
    void kickTowards(bool right);

    Routine TopOlsun();
    Routine TagDegistir();
    Routine Vuruldu();
    Routine SalyangozVuruldu();

    bool sagGit = false;
    bool solGit = false;
    AudioSource* enemy = nullptr;
    AudioSource* topSes = nullptr;
    std::vector<AudioSource*> sesler;
};

}  // namespace hop
