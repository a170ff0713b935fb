#pragma once
// The hero: runs and jumps from the virtual input, and decides from the tags and contact
// normals of what it touches whether it lands, bumps its head, bounces, gets hurt or dies.
// It shrinks and grows, dies, and comes back at the last checkpoint it entered.
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace hop {

class Animator;
class AudioSource;
class Kamera;
class OyunYoneticisi;
class Rigidbody2D;
class SpriteRenderer;

class Character : public Cloneable<Character, Behaviour> {
  public:
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(const Collision& collision) override;
    void onContactEnd(const Collision& collision) override;
    void onTriggerEntry(Collider2D& other) override;
    void remapReferences(const ReferenceMap& map) override;

    /// Become big: scale 0.4 (facing kept), speed 7, throwing permitted. The caller adds the
    /// extra health point.
    void buyukYap();
    /// Become small: scale 0.3 (facing kept), speed 5, throwing forbidden.
    void kucukYap();
    /// Back to life at the last checkpoint entered, small and invulnerable for 2 s. The level
    /// manager raises healthPoints by one first. With no checkpoint entered yet the hero goes
    /// back to where it stood when the level started.
    void Canlan();
    /// The stone thrower threw: the throw animation.
    void atesEtti();

  private:
    Rigidbody2D* rb = nullptr;

  public:
    Animator* anim = nullptr;

  private:
    OyunYoneticisi* oy = nullptr;
    float moveSpeed = 0;
    float dirX = 0;
    bool facingRight = true;

  public:
    /// A knock-back is in progress: the physics step leaves the velocity alone.
    bool isHurting = false;
    /// Dead, waiting for the revive panel or a revive.
    bool isDead = false;
    /// 1 when small, 2 when big.
    int healthPoints = 0;

  private:
    SpriteRenderer* rend = nullptr;
    Color c;
    Ref<GameObject> CheckPoint;
    Kamera* kmr = nullptr;

  public:
    /// Jump, throw and hurt sounds: the first three audio sources of the hero's object.
    AudioSource* zipla = nullptr;
    AudioSource* ates = nullptr;
    AudioSource* yaralanma = nullptr;
    /// The head hit something from below during the current jump.
    bool yukariVurdu = false;
    /// Standing on ground: a jump is allowed.
    bool yerde = false;
    /// The two ground-probe points at the hero's feet (children named "yerTespit" and
    /// "yerTespit2" when not set).
    Transform* yerTespit = nullptr;
    Transform* yerTespit2 = nullptr;

    // Read-only views of the run-time state, for the camera, the HUD and tests.
    float speed() const { return moveSpeed; }
    float wantedVelocityX() const { return dirX; }
    bool facesRight() const { return facingRight; }
    GameObject* revivalPoint() const { return CheckPoint.get(); }

  private:
    Routine Hurt();
    Routine GetInvulnerable();
    Routine AdamOldu();
    void Flip();
    /// The press-mode jump button is on screen. Keyboards, game controllers and replays feed
    /// the virtual "Jump" as that button does, and a push starts only while a finger could
    /// press it: not in hold mode, and not while the play controls are hidden (the pause and
    /// finish panels), where the jump key would otherwise sound and leave a push pending
    /// for the moment the game resumes. Without a level manager nothing hides it.
    bool pressJumpShown() const;
    /// A hit from an "enemy", "yilan" or moving shell (the damage path of a contact).
    void takeDamage();
    void startDying();
    bool probeHitsGround(const Transform* probe) const;
    void setBodyVelocity(Vec2 v);
    Vec2 bodyVelocity() const;

    Vec3 startPosition_{};
};

}  // namespace hop
