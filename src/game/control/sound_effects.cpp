/*
 * Gates sound effects on the player's setting and picks an object's audio source by position; a
 * missing source comes back as null, which the gate accepts silently.
 */
#include "game/control/sound_effects.h"

#include <vector>

#include "game/control/level_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"

namespace hop {

void playIfSoundOn(const OyunYoneticisi* manager, AudioSource* sound) {
    if (sound && manager && manager->SoundAcik) sound->play();
}

AudioSource* soundAt(GameObject& object, size_t index) {
    std::vector<AudioSource*> sounds = object.getComponents<AudioSource>();
    // With two sources, index 1 gives the second and index 2 gives nullptr.
    return index < sounds.size() ? sounds[index] : nullptr;
}

}  // namespace hop
