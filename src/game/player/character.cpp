/*
 * Drives the hero from input, contacts and timed routines. Each frame turns the horizontal axis
 * into a wanted speed and starts press-mode jumps; the physics step then copies that speed to the
 * body unless a knock-back is running. Contacts set the landing and head-bump flags, which the
 * hold-mode jump button also reads, while the ground probes can only clear the landing flag.
 * Damage leads either to a knock-back with a spell of invulnerability or to the death routine,
 * which waits and then tells the level manager; Canlan later puts the hero back in play.
 */
#include "game/player/character.h"

#include <array>
#include <string>
#include <string_view>

#include "game/animation_parameters.h"
#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/layer_pair_holds.h"
#include "game/object_names.h"
#include "game/physics_layers.h"
#include "game/player/camera_follow.h"
#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hop {

namespace {

// The hero's own animator parameters (the shared ones are in animation_parameters.h).
constexpr std::string_view kRunning = "isRunning";
constexpr std::string_view kJumping = "isJumping";
constexpr std::string_view kFalling = "isFalling";
constexpr std::string_view kHurting = "isHurting";
constexpr std::string_view kThrowing = "isAtes";

// The ground probes, children of the hero at its feet.
constexpr std::string_view kProbe = "yerTespit";
constexpr std::string_view kProbe2 = "yerTespit2";

// Groups of tags the contact rules test together.
constexpr std::array<std::string_view, 2> kItems{tags::GrowItem, tags::Saviour};
// Touching one of these from above never counts as standing, so none of them gives back the right
// to jump.
constexpr std::array<std::string_view, 8> kNoLanding{
    tags::GrowItem,     tags::Saviour, tags::Enemy, tags::MovingShell,
    tags::RestingShell, tags::Snake,   tags::Pit,   tags::CheckPoint};
constexpr std::array<std::string_view, 3> kStompable{tags::Enemy, tags::MovingShell,
                                                     tags::RestingShell};
constexpr std::array<std::string_view, 3> kHurtful{tags::Enemy, tags::Snake, tags::MovingShell};

constexpr float kSmallScale = 0.3f;
constexpr float kBigScale = 0.4f;
constexpr float kSmallSpeed = 5;
constexpr float kBigSpeed = 7;
constexpr float kProbeLength = 0.5f;
// A press-mode jump: one plain force, 20 units/s of lift on the 1 kg hero.
constexpr Vec2 kJumpForce{0, 1000};
// Vertical speeds below this size count as neither rising nor falling for the animator.
constexpr float kAirSpeed = 2.5f;
constexpr float kSpringSpeed = 25;
constexpr float kStompSpeed = 10;
constexpr Vec2 kKnockBack{5, 10};
constexpr float kHurtSeconds = 0.5f;
constexpr float kInvulnerableSeconds = 2;
constexpr float kDeathSeconds = 2;

constexpr std::array<layers::Pair, 3> kInvulnerablePairs{{
    {layers::Hero, layers::Enemies},
    {layers::Hero, layers::Layer11},
    {layers::Hero, layers::IgnoreRaycast},
}};
constexpr std::array<layers::Pair, 3> kDeathPairs{{
    {layers::Hero, layers::Enemies},
    {layers::Hero, layers::Layer12},
    {layers::Hero, layers::IgnoreRaycast},
}};

void ignore(Engine& engine, int a, int b, bool on) {
    Physics2D::ignoreLayerCollision(engine, a, b, on);
}

}  // namespace

void Character::remapReferences(const ReferenceMap& map) {
    yerTespit = map.remap(yerTespit);
    yerTespit2 = map.remap(yerTespit2);
}

void Character::onStart() {
    // A death leaves layer 11 ignored through a plain switch rather than a hold, so a fresh start
    // has to turn its collisions back on.
    ignore(*engine(), layers::Hero, layers::Enemies, false);
    ignore(*engine(), layers::Hero, layers::Layer11, false);

    // The sounds are told apart only by the order of the components on the object, so reordering
    // those swaps the sounds. A missing one stays null.
    std::vector<AudioSource*> sources = gameObject().getComponents<AudioSource>();
    zipla = sources.size() > 0 ? sources[0] : nullptr;
    ates = sources.size() > 1 ? sources[1] : nullptr;
    yaralanma = sources.size() > 2 ? sources[2] : nullptr;
    if (sources.size() < 3)
        logLine("Character: the hero needs three audio sources (jump, throw, hurt), found " +
                std::to_string(sources.size()));

    if (GameObject* camera = engine()->find(names::MainCamera))
        kmr = camera->getComponent<Kamera>();
    if (!kmr) logLine("Character: no camera follower (Kamera) on an object named \"Main Camera\"");
    oy = OyunYoneticisi::find(*engine(), "Character");

    rend = gameObject().getComponent<SpriteRenderer>();
    if (rend) c = rend->color();
    healthPoints = 1;
    rb = gameObject().getComponent<Rigidbody2D>();
    if (!rb) logLine("Character: the hero '" + gameObject().name() + "' has no Rigidbody2D");
    anim = gameObject().getComponent<Animator>();
    moveSpeed = kSmallSpeed;

    if (!yerTespit)
        if (GameObject* probe = gameObject().findChild(kProbe)) yerTespit = &probe->transform();
    if (!yerTespit2)
        if (GameObject* probe = gameObject().findChild(kProbe2)) yerTespit2 = &probe->transform();
    if (!yerTespit || !yerTespit2)
        logLine("Character: the hero lacks its ground probes \"yerTespit\" and \"yerTespit2\"");
    startPosition_ = transform().position();
}

bool Character::probeHitsGround(const Transform* probe) const {
    if (!probe) return false;
    return static_cast<bool>(
        Physics2D::raycast(*engine(), probe->position().xy(), {0, -1}, kProbeLength));
}

void Character::onFrame() {
    // The flag falls only when both probes miss, so a hero with one foot over an edge can still
    // jump. A probe that hits never sets the flag; that takes a landing contact.
    if (!probeHitsGround(yerTespit) && !probeHitsGround(yerTespit2)) yerde = false;

    VirtualInput& input = engine()->input();
    // A dead hero keeps the 0 that dying put into dirX, so a held key can't move it.
    if (!isDead) dirX = input.axis(kHorizontalAxis) * moveSpeed;

    if (input.buttonDown(kJumpButton) && !isDead && yerde && pressJumpShown()) {
        if (rb) rb->addForce(kJumpForce);
        playIfSoundOn(oy, zipla);
        // Cleared at once rather than left to the probes, which may still reach the ground in the
        // first frames of the jump.
        yerde = false;
    }

    if (!anim) return;
    const float vy = bodyVelocity().y;
    anim->setBool(kRunning, dirX != 0 && vy > -kAirSpeed && vy < kAirSpeed);
    // Between 0 and 2.5 in either direction neither flag changes: near the top of a jump, with vy
    // at 1, isJumping stays as it was. A speed of exactly 0 clears both.
    if (vy == 0) {
        anim->setBool(kJumping, false);
        anim->setBool(kFalling, false);
    }
    if (vy > kAirSpeed) anim->setBool(kJumping, true);
    if (vy < -kAirSpeed) {
        anim->setBool(kJumping, false);
        anim->setBool(kFalling, true);
    }
}

void Character::onPhysicsStep() {
    // Only x is replaced; y keeps what gravity, jumps and springs gave it. During a knock-back the
    // write is skipped, or the sideways push would be lost at the next step.
    if (!isHurting) setBodyVelocity({dirX, bodyVelocity().y});
    if ((!facingRight && dirX > 0) || (facingRight && dirX < 0)) Flip();
}

bool Character::pressJumpShown() const {
    return !oy || !oy->ustBtn || oy->ustBtn->activeInHierarchy();
}

// Facing lives in two places that must change together: the flag, which the knock-back reads, and
// the sign of the x scale, which resizing preserves and the stone thrower uses for direction.
void Character::Flip() {
    facingRight = !facingRight;
    Vec3 s = transform().localScale();
    s.x = -s.x;
    transform().setLocalScale(s);
}

void Character::onContactBegin(const Collision& collision) {
    if (!collision.gameObject) return;
    GameObject& other = *collision.gameObject;
    const std::string& tag = other.tag();
    // Positive when the hero is on top of what it touched, negative when it hit it from below.
    // Above 0.5 the surface leans less than 60 degrees from level; above 0.1 even a steep touch
    // counts.
    const float ny = collision.normal().y;

    if (other.name() == names::Platform) transform().setParent(&other.transform());
    if (tag == tags::Spring && ny > 0.1f) {
        setBodyVelocity({bodyVelocity().x, kSpringSpeed});
        yerde = false;
    }
    // JumpButton ends a held rise when it sees this flag, so items are left out: collecting one
    // overhead doesn't cut the jump. The next landing clears it.
    if (ny < -0.9f && !tags::isOneOf(tag, kItems)) yukariVurdu = true;
    if (ny > 0.5f && !tags::isOneOf(tag, kNoLanding)) {
        yukariVurdu = false;
        yerde = true;
    }
    // Has to come before the hurt test: enemies and moving shells are in both groups, and the
    // return spares a hero landing on them. With a normal y of 0.05 the same enemy hurts. Snakes
    // aren't in this group, so they hurt from every side.
    if (tags::isOneOf(tag, kStompable) && ny > 0.1f) {
        // The stomped object sees to its own defeat.
        setBodyVelocity({bodyVelocity().x, kStompSpeed});
        yerde = false;
        return;
    }
    if (tags::isOneOf(tag, kHurtful)) takeDamage();
    // A pit kills whatever health is left, so it bypasses takeDamage. The isDead test keeps a
    // second contact from starting the death again.
    if (tag == tags::Pit && !isDead) {
        dirX = 0;
        healthPoints = 0;
        isDead = true;
        if (anim) anim->setTrigger(anim::Dead);
        startRoutine("AdamOldu", AdamOldu());
        playIfSoundOn(oy, yaralanma);
    }
}

void Character::onContactEnd(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->name() == names::Platform)
        transform().setParent(nullptr);
}

void Character::onTriggerEntry(Collider2D& other) {
    GameObject& object = other.gameObject();
    // The last checkpoint touched wins, even one entered before.
    if (object.compareTag(tags::CheckPoint)) CheckPoint.reset(&object);
    if (object.compareTag(tags::Snake)) takeDamage();
}

// A big hero with 2 points shrinks, drops to 1, is knocked back and becomes invulnerable; a small
// one with 1 drops to 0 and dies. A hit on a hero already dead costs no health and starts no
// second death, though the sound still plays.
void Character::takeDamage() {
    const bool wasDead = isDead;
    if (oy && oy->buyuk) kucukYap();
    if (!isDead) --healthPoints;
    playIfSoundOn(oy, yaralanma);
    if (healthPoints >= 1) {
        if (anim) anim->setTrigger(kHurting);
        startRoutine("Hurt", Hurt());
    }
    if (healthPoints <= 0 && !wasDead) {
        isDead = true;
        dirX = 0;
        if (anim) anim->setTrigger(anim::Dead);
        startRoutine("AdamOldu", AdamOldu());
    }
    if (healthPoints >= 1) startRoutine("GetInvulnerable", GetInvulnerable());
}

void Character::kucukYap() {
    // Read before the scale is overwritten, since its sign carries the facing: a hero at x scale
    // -0.4 goes to -0.3 and still looks left.
    const float sign = transform().localScale().x < 0 ? -1.0f : 1.0f;
    transform().setLocalScale({kSmallScale * sign, kSmallScale, kSmallScale});
    if (oy) oy->kuculdu();
    moveSpeed = kSmallSpeed;
    if (oy) oy->AtesYetkisiKapa();
}

void Character::buyukYap() {
    const float sign = transform().localScale().x < 0 ? -1.0f : 1.0f;
    transform().setLocalScale({kBigScale * sign, kBigScale, kBigScale});
    if (oy) oy->buyudu();
    moveSpeed = kBigSpeed;
    if (oy) oy->AtesYetkisiAc();
}

Routine Character::Hurt() {
    isHurting = true;
    setBodyVelocity({0, 0});
    // The push follows the facing, not the side the hit came from: facing right gives (-5, 10).
    setBodyVelocity(facingRight ? Vec2{-kKnockBack.x, kKnockBack.y} : kKnockBack);
    co_await WaitSeconds(kHurtSeconds);
    isHurting = false;
}

Routine Character::GetInvulnerable() {
    // Held, not merely switched: a king's flinch that ends first must not let the enemies
    // touch a hero still flashing.
    layers::hold(*engine(), kInvulnerablePairs);
    if (rend) rend->setColor({c.r, c.g, c.b, 0.5f});
    co_await WaitSeconds(kInvulnerableSeconds);
    layers::release(*engine(), kInvulnerablePairs);
    // Only red, green and blue come from the colour saved at the start; alpha returns to 1
    // whatever it was then.
    if (rend) rend->setColor({c.r, c.g, c.b, 1});
}

Routine Character::AdamOldu() {
    if (oy) oy->AtesYetkisiKapa();
    layers::hold(*engine(), kDeathPairs);
    ignore(*engine(), layers::Hero, layers::Layer11, true);
    co_await WaitSeconds(kDeathSeconds);
    // Layer 11 stays ignored until the revival's invulnerability ends or a level starts.
    layers::release(*engine(), kDeathPairs);
    // The level manager hears of the death only here, after the two-second wait.
    if (oy) oy->AdamDustu();
}

// Leaves healthPoints alone, so the caller must raise it first. Clearing isDead is what hands the
// controls back.
void Character::Canlan() {
    kucukYap();
    startRoutine("GetInvulnerable", GetInvulnerable());
    const Vec3 target = CheckPoint ? CheckPoint->transform().position() : startPosition_;
    transform().setPosition(target);
    if (kmr) kmr->kameraTasi(target.x);
    isDead = false;
    if (anim) anim->setTrigger(anim::Revive);
}

void Character::atesEtti() {
    if (anim) anim->setTrigger(kThrowing);
}

void Character::setBodyVelocity(Vec2 v) {
    if (rb) rb->setVelocity(v);
}

Vec2 Character::bodyVelocity() const {
    // Without a body the speed reads as zero, which the animator code takes as neither rising nor
    // falling.
    return rb ? rb->velocity() : Vec2{};
}

}  // namespace hop
