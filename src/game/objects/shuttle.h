#pragma once
// Objects that shuttle between two stop markers, horizontally or vertically: the moving
// platform the hero rides and the circular saw. Both turn only once they have passed a
// marker (by at most one frame's step), stand still for a pause, then head back; the saw
// also spins while it moves. What differs is data: the cruising speed, the pause and the
// spin rate.
#include "platform/engine/behaviour.h"

namespace hop {

class GameObject;

class Shuttle : public Cloneable<Shuttle, Behaviour> {
  public:
    /// True: moves horizontally between Ydurak1 (left end) and Ydurak2 (right end);
    /// false: vertically between Ddurak1 (top end) and Ddurak2 (bottom end).
    bool yatay = false;
    GameObject* Ydurak1 = nullptr;
    GameObject* Ydurak2 = nullptr;
    GameObject* Ddurak1 = nullptr;
    GameObject* Ddurak2 = nullptr;

    void onFrame() override;

    /// Whether the markers its path needs are set; empty when they are, else the missing
    /// field's name (a map that leaves one out is refused).
    const char* missingMarker() const;

    /// Heading right on a horizontal path / up on a vertical one.
    bool headingRight() const { return SagaGit; }
    bool headingUp() const { return YukariGit; }
    float currentSpeed() const { return speed; }

  protected:
    /// What one kind of shuttle is: how long it stands at each end and how many degrees it
    /// turns per unit of speed and second (0: it does not spin).
    struct Kind {
        float pauseSeconds = 1;
        float spinPerSpeed = 0;
    };
    Shuttle() = default;
    explicit Shuttle(Kind kind) : kind_(kind) {}

    /// Starts the stop at an end: no speed until the pause is over.
    void stopAtEnd();
    Routine Donus();

    bool SagaGit = false;
    bool YukariGit = false;
    float speed = 0;
    float ilkSpeed = 0;

  private:
    Kind kind_;
};

/// A platform that shuttles at 2 units per second and waits 1 s at each end. The hero rides
/// it when the object is named "Platform".
class MovingPlatform : public Cloneable<MovingPlatform, Shuttle> {
  public:
    MovingPlatform() : Cloneable(Kind{1.0f, 0.0f}) {}
    void onStart() override;
};

/// A circular saw on a shuttle path at its own speed, spinning speed x 100 degrees per
/// second; it turns at the ends without a noticeable pause. It hurts through the tag the
/// level gives it.
class Testere : public Cloneable<Testere, Shuttle> {
  public:
    Testere() : Cloneable(Kind{0.001f, 100.0f}) {}
    using Shuttle::speed;
    void onStart() override;
};

}  // namespace hop
