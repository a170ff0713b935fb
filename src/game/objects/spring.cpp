/*
 * Answers the hero's landing with the pressed animation and a sound, and applies no force itself.
 * onStart caches the audio source and level manager that are handed to playIfSoundOn at each
 * landing.
 */
#include "game/objects/spring.h"

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/objects/hero_checks.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/render/animator.h"

namespace hop {

namespace {
// Trigger of the spring's animator: it is pressed down.
constexpr std::string_view kPressed = "isBasti";
}  // namespace

void YayScript::onStart() {
    YaySes = gameObject().getComponent<AudioSource>();
    oy = OyunYoneticisi::find(*engine(), "YayScript");
}

void YayScript::onContactBegin(const Collision& collision) {
    if (!heroLandedOnTop(collision)) return;
    // A spring without an animator still sounds.
    if (auto* animator = gameObject().getComponent<Animator>()) animator->setTrigger(kPressed);
    playIfSoundOn(oy, YaySes);
}

}  // namespace hop
