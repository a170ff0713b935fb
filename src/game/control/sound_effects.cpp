#include "game/control/sound_effects.h"

#include "game/control/level_manager.h"
#include "platform/audio/audio_source.h"

namespace hop {

void playIfSoundOn(const OyunYoneticisi* manager, AudioSource* sound) {
    if (sound && manager && manager->SoundAcik) sound->play();
}

}  // namespace hop
