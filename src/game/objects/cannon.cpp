#include "game/objects/cannon.h"

#include <cmath>

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/object_names.h"
#include "game/objects/component_switch.h"
#include "game/objects/hero_checks.h"
#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"

namespace hop {

namespace {
constexpr float kReload = 4;  // seconds between shots
// Trigger of the cannon's animator: the firing animation.
constexpr std::string_view kFire = "CannonAtes";

constexpr float kLifetime = 10;    // seconds a bullet flies at most
constexpr float kAfterCamera = 1;  // seconds a bullet lasts once it met the camera's object
constexpr float kDyingFor = 0.2f;  // seconds a shot-down bullet falls before it is gone
constexpr float kSquarely = 0.9f;  // normal y beyond which a contact is from above / below
}  // namespace

// --- Cannon ----------------------------------------------------------------------------------

void Cannon::onStart() {
    AtesEdebilir = true;
    krkt = engine()->find(names::Hero);
}

void Cannon::onFrame() {
    if (heroInRange(gameObject(), krkt) && AtesEdebilir) Ates();
}

void Cannon::Ates() {
    if (auto* animator = gameObject().getComponent<Animator>()) animator->setTrigger(kFire);
    const Vec3 p = transform().position();
    const float sx = transform().localScale().x;
    // The muzzle mirrors with the cannon; its height only grows with the cannon's size (a
    // mirrored cannon keeps its muzzle above its carriage).
    const Vec3 muzzle{p.x + offset.x * sx, p.y + offset.y * std::fabs(sx), 0};
    if (!projectile.object) {
        logLine("Cannon '" + gameObject().name() + "': no projectile to fire");
    } else if (Bullet* bullet = shots_.take<Bullet>(*engine(), projectile.object.get(), muzzle)) {
        const float v = krkt && krkt->transform().position().x < p.x ? -(speed * sx) : speed * sx;
        if (auto* body = bullet->gameObject().getComponent<Rigidbody2D>())
            body->setVelocity({v, 0});
        // A new bullet launches at its start, once it has read its template's facing.
        if (bullet->started()) bullet->launch();
    }
    startRoutine("Bekle", Bekle());
}

Routine Cannon::Bekle() {
    AtesEdebilir = false;
    co_await WaitSeconds(kReload);
    AtesEdebilir = true;
}

// --- Bullet ----------------------------------------------------------------------------------

void Bullet::onStart() {
    templateScaleX_ = transform().localScale().x;
    PooledShot::onStart();
}

void Bullet::launch() {
    PooledShot::launch();
    dying_ = false;
    setComponentEnabled<BoxCollider2D>(gameObject(), true);
    auto* body = gameObject().getComponent<Rigidbody2D>();
    if (body) body->setGravityScale(0);
    if (!oy) oy = OyunYoneticisi::find(*engine(), "Bullet");
    // The template faces left; a bullet flying right turns round.
    Vec3 s = transform().localScale();
    s.x = body && body->velocity().x > 0 ? -templateScaleX_ : templateScaleX_;
    transform().setLocalScale(s);
    endIn(kLifetime);
}

void Bullet::onContactBegin(const Collision& collision) {
    if (!collision.gameObject) return;
    const GameObject& other = *collision.gameObject;
    const Vec2 n = collision.normal();
    if (other.compareTag(tags::MainCamera)) endIn(kAfterCamera);
    const bool hero = other.compareTag(tags::Hero);
    // Met from the side (any sideways component at all) or dropped onto the hero: gone.
    if (hero && (n.x != 0 || n.y > kSquarely)) end();
    const bool shotDown = other.compareTag(tags::Stone) || other.compareTag(tags::MovingShell);
    if ((hero && n.y < -kSquarely) || shotDown) {
        startRoutine("BulletDead", BulletDead());
        playIfSoundOn(oy, gameObject().getComponent<AudioSource>());
    }
}

Routine Bullet::BulletDead() {
    dying_ = true;
    setComponentEnabled<BoxCollider2D>(gameObject(), false);
    if (auto* body = gameObject().getComponent<Rigidbody2D>()) {
        body->setGravityScale(1);
        body->setVelocity({0, 0});
    }
    co_await WaitSeconds(kDyingFor);
    end();
}

}  // namespace hop
