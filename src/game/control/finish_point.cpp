/*
 * Passes the hero's entry into the finish on to the level manager, which it looks up once at
 * start.
 */
#include "game/control/finish_point.h"

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace hop {

void BitisNoktasi::onStart() {
    oy = OyunYoneticisi::find(*engine(), "BitisNoktasi");
}

void BitisNoktasi::onTriggerEntry(Collider2D& other) {
    // Without a manager there is no level to complete, so the sound is skipped too.
    if (!other.gameObject().compareTag(tags::Hero) || !oy) return;
    oy->BolumTamamlandi();
    playIfSoundOn(oy, gameObject().getComponent<AudioSource>());
}

}  // namespace hop
