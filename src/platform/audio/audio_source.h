#pragma once
// A sound on a scene object: one clip, played, paused and stopped by the game.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_log.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/component.h"
#include "platform/engine/reset_on_copy.h"

namespace hop {

class AudioSystem;
struct AudioClipInfo;

/// Plays its clip through the engine's AudioSystem. Several sources sound at once, each on
/// its own mixer channel; a source marked as music streams its track instead, and only one
/// music source plays at a time: starting one stops whichever music source played before.
///
/// Playing state follows the frame clock, not the device: play() makes isPlaying() true
/// until the clip's length has passed in real time (one logic frame is 0.01 s, whatever the
/// time scale; pausing the game does not pause sounds), or until stop(); looping sources
/// play until stopped. So a headless run, a run without a sound card and a run with sound
/// all see the same states.
///
/// play() on a paused source resumes it; on a playing one it starts over; a source whose
/// object is hidden or which is disabled does not play, and hiding or disabling a playing
/// source stops it. playOnAwake plays when the source comes into the scene and again
/// each time it is shown or enabled.
class AudioSource : public Cloneable<AudioSource, Component> {
  public:
    AudioSource() = default;
    /// A clip name or path: see AudioClips::resolve ("jump" for sfx/jump.wav).
    explicit AudioSource(std::string clip) : clip_(std::move(clip)) {}
    /// Copies carry the settings; a copy starts silent.
    AudioSource(const AudioSource&) = default;
    ~AudioSource() override;

    const std::string& clip() const { return clip_; }
    /// Changing the clip stops the source.
    void setClip(std::string clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    /// Clamped to [0, 1]; a playing sound changes at once.
    void setVolume(float volume);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    /// Music tracks stream from disk (bare names are music/<name>.ogg).
    bool music() const { return music_; }
    void setMusic(bool music);

    void play();
    void pause();
    void stop();
    bool isPlaying() const;
    /// Paused and not stopped since.
    bool isPaused() const { return live_->state == State::Paused; }
    /// Seconds of the clip played so far (0 when stopped).
    double playedSeconds() const;
    /// Length of the clip in seconds (0 when it cannot be read).
    double clipSeconds() const;

    void onAttach() override;
    void onDetach() override;
    void onActiveChanged(bool activeAndEnabled) override;

    /// The audio system took the music stream for another source.
    void lostMusicStream();
    /// Used by AudioSystem when a sound device arrives: the held stream sounds on it from the
    /// start of its track (paused if the source is paused).
    void replayMusicOnNewOutput();

  private:
    enum class State { Stopped, Playing, Paused };

    AudioSystem* system() const;
    const AudioClipInfo* clipInfo() const;
    uint64_t frame() const;
    int64_t frameMicros() const;
    int64_t elapsedMicros() const;
    void silence();  // ends the sound without a log entry
    void record(AudioAction action) const;

    std::string clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playOnAwake_ = false;
    bool music_ = false;

    struct Playback {
        State state = State::Stopped;
        uint64_t startFrame = 0;   // frame of the last start or resume
        int64_t playedBefore = 0;  // microseconds played before that
        AudioOutput::Voice voice = AudioOutput::kNoVoice;
        bool wasActive = false;
        bool warnedInactive = false;
    };
    struct Lookups {
        AudioSystem* system = nullptr;
        std::shared_ptr<const AudioClipInfo> info;  // read on first use of the clip
    };
    ResetOnCopy<Playback> live_;
    mutable ResetOnCopy<Lookups> found_;
};

}  // namespace hop
