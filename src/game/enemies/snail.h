#pragma once
// The snail `Salyangoz`: a walking snail ("enemy") that a stomp curls into a resting shell
// ("SalyangozVurmadan"), which a side touch kicks into a moving shell ("SalyangozTop") on the
// layer "Salyangoz" that sweeps every enemy it meets. The tag alone tells the hero and the
// other enemies which state it is in.
#include <vector>

#include "game/enemies/enemy.h"
#include "platform/engine/math.h"

namespace hop {

class Salyangoz : public Cloneable<Salyangoz, Enemy> {
  public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;
    void onContactStay(const Collision& collision) override;
    void remapReferences(const ReferenceMap& map) override;

    /// Units per second along the snail's own left: 0.001 once stomped, 8 once kicked, 0.01
    /// when the patrol probes both lose the ground.
    float speed = 1;
    /// Front and rear ground probes. A map names them; the snail takes them as children so
    /// they turn with it.
    Transform* groundDetection = nullptr;
    Transform* groundDetection2 = nullptr;
    /// Length of the probes' downward rays.
    float mesafe = 2;
    /// Turn back at ledges; cleared when the snail becomes a shell.
    bool devriye = false;
    /// The snail has become a shell.
    bool TopOldu = false;
    /// Kept for level data; nothing reads it.
    float hitSpeed = 4;

    // Read-only views for tests.
    bool headsRight() const { return sagGit; }
    bool headsLeft() const { return solGit; }

    static constexpr float kStompedSpeed = 0.001f;
    static constexpr float kKickSpeed = 8;
    static constexpr float kAirCreep = 0.01f;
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
    bool veloBelli = false;
    Vec2 velo{};
};

}  // namespace hop
