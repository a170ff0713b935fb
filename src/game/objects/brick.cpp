#include "game/objects/brick.h"

#include <vector>

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"

namespace hop {

namespace {

// The bump a small hero gives the brick.
constexpr std::string_view kHit = "isHit";
// How long a broken brick stays solid.
constexpr float kSolidAfterBreak = 0.1f;

// The brick's sounds: breaking first, then the knock of a bump.
constexpr size_t kBreakSound = 0;
constexpr size_t kBumpSound = 1;

}  // namespace

void Brick::onStart() {
    carpti = false;
    oy = OyunYoneticisi::find(*engine(), gameObject().name());
    particle = gameObject().getComponentInChildren<ParticleSystem>();
    BrickAnim = gameObject().getComponent<Animator>();
    if (!brick) brick = gameObject().getComponent<SpriteRenderer>();
    if (brick) brick->setEnabled(true);
}

void Brick::onContactBegin(const Collision& collision) {
    // A broken brick is on its way out: a second strike in its last 0.1 s gives nothing.
    if (kirdi || !isStrikeFromBelow(collision)) return;
    const bool big = oy && oy->buyuk;
    if (big) {
        kirdi = true;
        if (brick) brick->setEnabled(false);
        Break();
        playIfSoundOn(oy, soundAt(gameObject(), kBreakSound));
    } else {
        if (BrickAnim) BrickAnim->setTrigger(kHit);
        // A bump the player can hear; the brick itself stays as it was.
        playIfSoundOn(oy, soundAt(gameObject(), kBumpSound));
    }
}

void Brick::Break() {
    startRoutine("collidersil", collidersil());
    if (particle) particle->play();
    startRoutine("BrickKaybet", BrickKaybet());
}

Routine Brick::collidersil() {
    co_await WaitSeconds(kSolidAfterBreak);
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->setEnabled(false);
    if (auto* capsule = gameObject().getComponent<CapsuleCollider2D>()) capsule->setEnabled(false);
}

Routine Brick::BrickKaybet() {
    co_await WaitSeconds(particle ? particle->startLifetimeMax() : 0.f);
    engine()->destroy(gameObject());
}

}  // namespace hop
