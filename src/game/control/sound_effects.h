#pragma once
// The one test every sound effect of a level passes: the player's sound setting, as the
// level manager holds it in SoundAcik.
#include <cstddef>

namespace hop {

class AudioSource;
class GameObject;
class OyunYoneticisi;

/// Plays `sound` when the level's sound effects are on. Without a level manager (a scene
/// that has none) or without a sound, nothing plays.
void playIfSoundOn(const OyunYoneticisi* manager, AudioSource* sound);

/// The object's `index`-th audio source in prefab order, or nullptr when it has fewer.
AudioSource* soundAt(GameObject& object, size_t index);

}  // namespace hop
