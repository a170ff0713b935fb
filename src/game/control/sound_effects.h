#pragma once
// The one test every sound effect of a level passes: the player's sound setting, as the
// level manager holds it in SoundAcik.

namespace hop {

class AudioSource;
class OyunYoneticisi;

/// Plays `sound` when the level's sound effects are on. Without a level manager (a scene
/// that has none) or without a sound, nothing plays.
void playIfSoundOn(const OyunYoneticisi* manager, AudioSource* sound);

}  // namespace hop
