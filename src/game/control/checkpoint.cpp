#include "game/control/checkpoint.h"

#include "game/control/level_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"

namespace hop {

void CheckPoint::onStart() {
    oy = OyunYoneticisi::find(*engine(), "CheckPoint");
}

void CheckPoint::onTriggerEntry(Collider2D& other) {
    if (!other.gameObject().compareTag("karakter") || check) return;
    if (auto* animator = gameObject().getComponent<Animator>()) animator->setTrigger("Checked");
    if (oy && oy->SoundAcik)
        if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();
    check = true;
}

}  // namespace hop
