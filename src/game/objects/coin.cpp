#include "game/objects/coin.h"

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace hop {

void CoinTopla::onStart() {
    paraSes = gameObject().getComponent<AudioSource>();
    oy = OyunYoneticisi::find(*engine(), gameObject().name());
}

void CoinTopla::onTriggerEntry(Collider2D& other) {
    // Entries queued in the same step as the first one find the coin already taken.
    if (collected_ || !other.gameObject().compareTag(tags::Hero)) return;
    collected_ = true;
    if (oy) oy->AddCoin();
    playIfSoundOn(oy, paraSes);
    startRoutine("ParaAldi", ParaAldi());
}

Routine CoinTopla::ParaAldi() {
    return vanish();
}

}  // namespace hop
