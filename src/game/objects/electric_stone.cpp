/*
 * Runs a two-phase cycle in which the frame handler and two coroutines hand control back and forth
 * through flags. Each coroutine switches the collider and sprite, waits out its phase and raises
 * the flag of the other; the next onFrame sees that flag, starts the other coroutine and lowers
 * it.
 */
#include "game/objects/electric_stone.h"

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/object_names.h"
#include "game/objects/component_switch.h"
#include "game/objects/hero_checks.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

namespace hop {

namespace {
constexpr float kDefaultPhase = 2;  // seconds, for a phase the level left at 0
}  // namespace

void ElektrikTas::onStart() {
    krkt = engine()->find(names::Hero);
    oy = OyunYoneticisi::find(*engine(), "ElektrikTas");
    bekle = false;
    basla = true;
    // With elekVarSure at 3 and elekYokSure left at 0, the cycle is 3 s on and 2 s off.
    if (elekVarSure == 0) elekVarSure = kDefaultPhase;
    if (elekYokSure == 0) elekYokSure = kDefaultPhase;
}

void ElektrikTas::onFrame() {
    if (basla) {
        startRoutine("ElektrikBasla", ElektrikBasla());
        basla = false;
    }
    if (bekle) {
        startRoutine("ElektrikBekle", ElektrikBekle());
        bekle = false;
    }
    ses = heroInRange(gameObject(), krkt) && oy && oy->SoundAcik;
}

Routine ElektrikTas::ElektrikBasla() {
    auto* hum = gameObject().getComponent<AudioSource>();
    // The choice to hum is made once, as the phase begins: a hero who comes within range midway
    // hears nothing until a later on phase.
    if (ses) playIfSoundOn(oy, hum);
    setComponentEnabled<BoxCollider2D>(gameObject(), true);
    setComponentEnabled<SpriteRenderer>(gameObject(), true);
    co_await WaitSeconds(elekVarSure);
    // Stopping a source that is not playing changes nothing; skip it (and its log entry).
    if (hum && hum->isPlaying()) hum->stop();
    bekle = true;
}

Routine ElektrikTas::ElektrikBekle() {
    setComponentEnabled<BoxCollider2D>(gameObject(), false);
    setComponentEnabled<SpriteRenderer>(gameObject(), false);
    co_await WaitSeconds(elekYokSure);
    basla = true;
}

}  // namespace hop
