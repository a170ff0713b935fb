#pragma once
// The music player: one object for the whole run that holds the six tracks and survives
// scene loads. The main menu's scene brings it; a copy brought by entering the main menu
// again removes itself when it awakes, so the first player keeps playing.
#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"

namespace hop {

class AudioSource;
class Engine;

class Music : public Cloneable<Music, Behaviour> {
  public:
    static constexpr int kTrackCount = 6;
    /// The clip of each track, by track number (`muzikNo`): menu, cave, desert, winter,
    /// cemetery, forest.
    static constexpr std::array<std::string_view, kTrackCount> kTracks{
        "menu", "cave", "desert", "winter", "cemetery", "forest"};
    /// Music sits about 6 dB under the effects (which the device plays at 0.7), so jumps
    /// and coins stay in front and no effect clips over the loudest bar of a loop.
    static constexpr float kVolume = 0.35f;

    /// Makes a player object (names::MusicPlayer) with its six looping tracks and this behaviour,
    /// in the scene being built.
    static GameObject& create(Engine& engine);
    /// The live player, or nullptr when none came into being yet.
    static Music* Instance(const Engine& engine);

    void onAwake() override;
    /// While the game is away (focus lost, in the background) the playing track pauses;
    /// it resumes where it was when the game comes back.
    void onFrame() override;

    /// Collects the tracks from the object's audio sources. Runs when the player comes into
    /// being, so a screen's start in the same scene finds them whatever the start order.
    void SarkiKontrol();

    /// Track `number`, or nullptr outside 0..5 or when the object has fewer sources.
    AudioSource* track(int number) const;
    /// Plays `number` and stops every other track; a track already playing carries on.
    void playOnly(int number);
    /// Stops every track.
    void stopAll();

    // Fields, in the order of the tracks.
    AudioSource* musicAna = nullptr;
    AudioSource* MusicCave = nullptr;
    AudioSource* MusicDesert = nullptr;
    AudioSource* MusicWinter = nullptr;
    AudioSource* MusicMezarlik = nullptr;
    AudioSource* MusicForest = nullptr;
    std::vector<AudioSource*> audios;

    /// Whether this is the live player (a late copy is not, and is going).
    bool live() const { return live_; }

  private:
    bool live_ = false;
    /// The track paused because the game went away, or -1.
    int pausedAway_ = -1;
};

}  // namespace hop
