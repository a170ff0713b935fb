#include "game/player/character.h"

#include <string>

#include "game/control/level_manager.h"
#include "game/player/camera_follow.h"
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

// Physics layers by number: the hero, the enemies, and the layers only the collision rules
// name (what lies on them is level data).
constexpr int kHeroLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kLayer2 = 2;
constexpr int kLayer11 = 11;
constexpr int kLayer12 = 12;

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

bool isOneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags)
        if (tag == t) return true;
    return false;
}

void ignore(int a, int b, bool on) {
    Physics2D::ignoreLayerCollision(a, b, on);
}

}  // namespace

void Character::remapReferences(const ReferenceMap& map) {
    yerTespit = map.remap(yerTespit);
    yerTespit2 = map.remap(yerTespit2);
}

void Character::onStart() {
    ignore(kHeroLayer, kEnemyLayer, false);
    ignore(kHeroLayer, kLayer11, false);

    std::vector<AudioSource*> sources = gameObject().getComponents<AudioSource>();
    zipla = sources.size() > 0 ? sources[0] : nullptr;
    ates = sources.size() > 1 ? sources[1] : nullptr;
    yaralanma = sources.size() > 2 ? sources[2] : nullptr;
    if (sources.size() < 3)
        logLine("Character: the hero needs three audio sources (jump, throw, hurt), found " +
                std::to_string(sources.size()));

    if (GameObject* camera = engine()->find("Main Camera")) kmr = camera->getComponent<Kamera>();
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
        if (GameObject* probe = gameObject().findChild("yerTespit"))
            yerTespit = &probe->transform();
    if (!yerTespit2)
        if (GameObject* probe = gameObject().findChild("yerTespit2"))
            yerTespit2 = &probe->transform();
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
    if (!probeHitsGround(yerTespit) && !probeHitsGround(yerTespit2)) yerde = false;

    VirtualInput& input = engine()->input();
    if (!isDead) dirX = input.axis("Horizontal") * moveSpeed;

    if (input.buttonDown("Jump") && !isDead && yerde) {
        if (rb) rb->addForce(kJumpForce);
        playIfSoundOn(zipla);
        yerde = false;
    }

    if (!anim) return;
    const float vy = bodyVelocity().y;
    anim->setBool("isRunning", dirX != 0 && vy > -kAirSpeed && vy < kAirSpeed);
    if (vy == 0) {
        anim->setBool("isJumping", false);
        anim->setBool("isFalling", false);
    }
    if (vy > kAirSpeed) anim->setBool("isJumping", true);
    if (vy < -kAirSpeed) {
        anim->setBool("isJumping", false);
        anim->setBool("isFalling", true);
    }
}

void Character::onPhysicsStep() {
    if (!isHurting) setBodyVelocity({dirX, bodyVelocity().y});
    if ((!facingRight && dirX > 0) || (facingRight && dirX < 0)) Flip();
}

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
    const float ny = collision.normal().y;

    if (other.name() == "Platform") transform().setParent(&other.transform());
    if (tag == "Yay" && ny > 0.1f) {
        setBodyVelocity({bodyVelocity().x, kSpringSpeed});
        yerde = false;
    }
    if (ny < -0.9f && !isOneOf(tag, {"buyutucu", "Kurtarici"})) yukariVurdu = true;
    if (ny > 0.5f && !isOneOf(tag, {"buyutucu", "Kurtarici", "enemy", "SalyangozTop",
                                    "SalyangozVurmadan", "yilan", "bosluk", "CheckPoint"})) {
        yukariVurdu = false;
        yerde = true;
    }
    if (isOneOf(tag, {"enemy", "SalyangozTop", "SalyangozVurmadan"}) && ny > 0.1f) {
        // The stomped object sees to its own defeat.
        setBodyVelocity({bodyVelocity().x, kStompSpeed});
        yerde = false;
        return;
    }
    if (isOneOf(tag, {"enemy", "yilan", "SalyangozTop"})) takeDamage();
    if (tag == "bosluk" && !isDead) {
        dirX = 0;
        healthPoints = 0;
        isDead = true;
        if (anim) anim->setTrigger("isDead");
        startRoutine("AdamOldu", AdamOldu());
        playIfSoundOn(yaralanma);
    }
}

void Character::onContactEnd(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->name() == "Platform")
        transform().setParent(nullptr);
}

void Character::onTriggerEntry(Collider2D& other) {
    GameObject& object = other.gameObject();
    if (object.compareTag("CheckPoint")) CheckPoint.reset(&object);
    if (object.compareTag("yilan")) takeDamage();
}

void Character::takeDamage() {
    const bool wasDead = isDead;
    if (oy && oy->buyuk) kucukYap();
    if (!isDead) --healthPoints;
    playIfSoundOn(yaralanma);
    if (healthPoints >= 1) {
        if (anim) anim->setTrigger("isHurting");
        startRoutine("Hurt", Hurt());
    }
    if (healthPoints <= 0 && !wasDead) {
        isDead = true;
        dirX = 0;
        if (anim) anim->setTrigger("isDead");
        startRoutine("AdamOldu", AdamOldu());
    }
    if (healthPoints >= 1) startRoutine("GetInvulnerable", GetInvulnerable());
}

void Character::kucukYap() {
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
    setBodyVelocity(facingRight ? Vec2{-kKnockBack.x, kKnockBack.y} : kKnockBack);
    co_await WaitSeconds(kHurtSeconds);
    isHurting = false;
}

Routine Character::GetInvulnerable() {
    ignore(kHeroLayer, kEnemyLayer, true);
    ignore(kHeroLayer, kLayer11, true);
    ignore(kHeroLayer, kLayer2, true);
    if (rend) rend->setColor({c.r, c.g, c.b, 0.5f});
    co_await WaitSeconds(kInvulnerableSeconds);
    ignore(kHeroLayer, kEnemyLayer, false);
    ignore(kHeroLayer, kLayer11, false);
    ignore(kHeroLayer, kLayer2, false);
    if (rend) rend->setColor({c.r, c.g, c.b, 1});
}

Routine Character::AdamOldu() {
    if (oy) oy->AtesYetkisiKapa();
    ignore(kHeroLayer, kEnemyLayer, true);
    ignore(kHeroLayer, kLayer11, true);
    ignore(kHeroLayer, kLayer12, true);
    ignore(kHeroLayer, kLayer2, true);
    co_await WaitSeconds(kDeathSeconds);
    // Layer 11 stays ignored until the revival's invulnerability ends or a level starts.
    ignore(kHeroLayer, kEnemyLayer, false);
    ignore(kHeroLayer, kLayer2, false);
    ignore(kHeroLayer, kLayer12, false);
    if (oy) oy->AdamDustu();
}

void Character::Canlan() {
    kucukYap();
    startRoutine("GetInvulnerable", GetInvulnerable());
    const Vec3 target = CheckPoint ? CheckPoint->transform().position() : startPosition_;
    transform().setPosition(target);
    if (kmr) kmr->kameraTasi(target.x);
    isDead = false;
    if (anim) anim->setTrigger("isCanlan");
}

void Character::atesEtti() {
    if (anim) anim->setTrigger("isAtes");
}

void Character::setBodyVelocity(Vec2 v) {
    if (rb) rb->setVelocity(v);
}

Vec2 Character::bodyVelocity() const {
    return rb ? rb->velocity() : Vec2{};
}

void Character::playIfSoundOn(AudioSource* source) const {
    if (source && oy && oy->SoundAcik) source->play();
}

}  // namespace hop
