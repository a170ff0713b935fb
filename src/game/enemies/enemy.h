#pragma once
// The rules every enemy shares, written once: the 20-unit activation range, the hero and the
// level manager found on start, the tags an enemy reacts to and the directions that count,
// the blocks under it that knock it out when struck, the death look and the destroy that
// follows it. Each enemy family derives from `Enemy`, keeps its own order of checks and
// routine names, and calls these pieces where its rules name them.
//
// A family's contact handler usually reads:
//
//   void Spider::onContactBegin(const Collision& c) {
//       if (touchesPit(c)) removeNow();
//       if (heroFromSide(c)) ...;
//       if (stompedBy(c)) { switchOffBoxColliders(1); becomeStill(); startRoutine(...); sound(); }
//       if (hitByStoneOrShell(c)) { switchOffBoxColliders(1); knockUp(kKnockForce); ... }
//   }
//   void Spider::onContactStay(const Collision& c) {
//       forEachBlockKnock(c, [&](Vec2 force) { knockUp(force); startRoutine(...); });
//   }
#include <string_view>

#include "game/enemies/block_strikes.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace hop {

class Animator;
class AudioSource;
class OyunYoneticisi;
class Rigidbody2D;

class Enemy : public Behaviour {
  public:
    /// Enemies act only while the hero is nearer than this horizontally (exactly this far
    /// counts as out of range).
    static constexpr float kActivationRange = 20;
    /// The boss kings' range.
    static constexpr float kKingRange = 15;
    /// The hero is on top when the normal the enemy sees has y below this.
    static constexpr float kStompNormalY = -0.9f;
    /// A wall or a side push has |normal x| above this.
    static constexpr float kSideNormalX = 0.9f;
    /// Upward push of a stone, a shell or a struck block.
    static constexpr Vec2 kKnockForce{0, 200};
    /// Upward push of a brick the big hero breaks.
    static constexpr Vec2 kBrokenBrickForce{0, 50};

    /// The hero's body, found on the object named "karakter" on start (any scene value is
    /// overwritten).
    Rigidbody2D* krkt = nullptr;

    /// Finds the hero, the level manager and the enemy's own body, animator and first audio
    /// source, and switches off collisions between layers 9 and 10. Families that add steps
    /// call this first.
    void onStart() override;

  protected:
    /// The level manager (object "Canvas"), or nullptr in a scene without one.
    OyunYoneticisi* oy = nullptr;
    /// The enemy's own rigid body, animator and first audio source (its death sound).
    Rigidbody2D* body() const { return body_; }
    Animator* animator() const { return animator_; }
    AudioSource* voice() const { return voice_; }

    /// The range this enemy acts in; kings set kKingRange before start.
    float activationRange = kActivationRange;
    /// Whether the hero is nearer than `activationRange` horizontally. False without a hero.
    bool heroInRange() const;
    /// The hero body's x, or the enemy's own x without a hero.
    float heroX() const;

    /// Whether a ray straight down from `probe`, `length` long, hits any collider on a layer
    /// ray casts see. False without a probe.
    bool groundUnder(const Transform* probe, float length) const;
    /// Makes a probe point the map placed a child of the enemy (keeping where it is), so
    /// that it turns with the enemy. A probe already on the enemy stays where it is.
    void carryProbe(Transform* probe);

    // Pacing between two markers, facing the hero (the ranged enemies and the kings).
    /// Faces right (rotation (0, -180, 0)) or left (0, 0, 0); the transform is written only
    /// on a real turn, since every transform write moves the body anew.
    void faceSide(bool right);
    /// One frame's step between the markers `left` and `right`: left of `left` the enemy
    /// heads for +x, right of `right` for -x, in between it keeps its world direction.
    /// `movingRight` is in the enemy's own (turned) frame, so it flips with the facing,
    /// after the move of the same frame; `yon` is the facing it was last corrected for.
    void paceBetween(const GameObject* left, const GameObject* right, bool facingRight, bool& yon,
                     bool& movingRight, float speed);
    /// Clears `ready`, waits `seconds`, sets it again: a cool-down.
    Routine coolDown(bool& ready, float seconds);

    // What a contact is, read from the other object's tag and the normal the enemy sees.
    static bool touchesPit(const Collision& c);
    static bool touchesHero(const Collision& c);
    /// The hero, with any sideways part in the normal at all (x not 0).
    static bool heroFromSide(const Collision& c);
    /// The hero came down on top: normal y strictly below -0.9.
    static bool stompedBy(const Collision& c);
    /// A thrown stone ("ates") or a moving shell ("SalyangozTop").
    static bool hitByStoneOrShell(const Collision& c);
    /// The other collider is exactly a box (not a capsule or circle).
    static bool touchesBox(const Collision& c);
    /// The other object is a block tagged "Tugla".
    static bool touchesBlock(const Collision& c);

    /// Runs `knock` once for every passing check of a struck block the enemy touches, in
    /// the contract's order: a broken brick (kBrokenBrickForce), then a struck brick, coin
    /// box, grow box and saviour box (kKnockForce each). Nothing for anything but a block.
    template <class F>
    void forEachBlockKnock(const Collision& c, F&& knock) const {
        if (!touchesBlock(c)) return;
        const BlockStrikes s = readBlockStrikes(*c.gameObject);
        if (s.brokenBrick) knock(kBrokenBrickForce);
        for (int i = 0; i < s.struck; ++i) knock(kKnockForce);
    }

    // The death look and the removal.
    /// Switches off the first `count` box colliders of the enemy's object, in component order.
    void switchOffBoxColliders(int count);
    void switchOnFirstBoxCollider();
    /// Kinematic and still: a stomped enemy stays where it was crushed.
    void becomeStill();
    void setVelocity(Vec2 v);
    Vec2 velocity() const;
    /// Keeps the velocity of the enemy's first frame in range in `velo`; later calls keep it.
    void keepFirstVelocity();
    /// Hands back the velocity kept in `velo`, so that a hero pushing at the enemy's side
    /// does not shove it along.
    void restoreVelocity() { setVelocity(velo); }
    /// `velo` holds the kept velocity.
    bool veloBelli = false;
    Vec2 velo{};
    /// Adds an upward push (it acts on the next physics step).
    void knockUp(Vec2 force);
    /// Fires the shared "isDead" trigger when the enemy has an animator.
    void showDeath();
    /// Plays `source` (the death sound by default) when the level's sounds are on.
    void sound(AudioSource* source) const;
    void sound() const { sound(voice_); }
    /// Destroys the enemy's object at the end of this frame (a pit).
    void removeNow();
    /// Waits `seconds` of game time, then destroys the enemy's object.
    Routine removeAfter(float seconds);
    /// Sets `dead`, shows the death look and destroys the enemy `seconds` later: a stomp's
    /// end.
    Routine dieAfter(bool& dead, float seconds);
    /// Sets `dead`, stops the enemy, shows the death look (unless `look` is false) and
    /// destroys it `seconds` later: the end after a stone, a shell or a struck block.
    Routine knockOutAfter(bool& dead, float seconds, bool look);

  private:
    Rigidbody2D* body_ = nullptr;
    Animator* animator_ = nullptr;
    AudioSource* voice_ = nullptr;
};

}  // namespace hop
