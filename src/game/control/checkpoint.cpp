/*
 * Answers the first contact with the hero by triggering the animator and playing the flag's sound,
 * then latches so that later contacts return early.
 */
#include "game/control/checkpoint.h"

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"

namespace hop {

namespace {
// The flag's animator trigger: it starts waving.
constexpr std::string_view kChecked = "Checked";
}  // namespace

void CheckPoint::onStart() {
    oy = OyunYoneticisi::find(*engine(), "CheckPoint");
}

void CheckPoint::onTriggerEntry(Collider2D& other) {
    if (!other.gameObject().compareTag(tags::Hero) || check) return;
    // A flag without an Animator skips the wave but still sounds and latches below.
    if (auto* animator = gameObject().getComponent<Animator>()) animator->setTrigger(kChecked);
    playIfSoundOn(oy, gameObject().getComponent<AudioSource>());
    check = true;
}

}  // namespace hop
