#pragma once
// Where sound goes: the SDL_mixer device, or nowhere (headless runs, no sound card).
// Sources keep their own playing state from the frame clock, so the game sees the same
// isPlaying() whether or not anything is heard; the output only makes the noise.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/clip_info.h"

namespace hop {

class Log;

class AudioOutput {
  public:
    /// One playing effect. Stale voices (finished, or their channel taken by a newer
    /// sound) are ignored by every call.
    using Voice = int64_t;
    static constexpr Voice kNoVoice = 0;

    virtual ~AudioOutput() = default;

    /// True when sound reaches a device.
    virtual bool audible() const = 0;

    /// Starts an effect from its beginning on a free mixer channel (the oldest sound gives
    /// up its channel when all are busy). kNoVoice when it cannot play.
    virtual Voice playEffect(const AudioClipInfo& clip, bool loop, float volume) = 0;
    virtual void stopEffect(Voice voice) = 0;
    virtual void pauseEffect(Voice voice) = 0;
    virtual void resumeEffect(Voice voice) = 0;
    virtual void setEffectVolume(Voice voice, float volume) = 0;

    /// The one music stream: starting a track ends the one before.
    virtual bool playMusic(const AudioClipInfo& clip, bool loop, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
};

/// Plays nothing, accepts everything.
class SilentOutput : public AudioOutput {
  public:
    bool audible() const override { return false; }
    /// Counted down: a device attached later counts up, so a voice from before can never be
    /// taken for one of its own.
    Voice playEffect(const AudioClipInfo&, bool, float) override { return --lastVoice_; }
    void stopEffect(Voice) override {}
    void pauseEffect(Voice) override {}
    void resumeEffect(Voice) override {}
    void setEffectVolume(Voice, float) override {}
    bool playMusic(const AudioClipInfo&, bool, float) override { return true; }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}

  private:
    Voice lastVoice_ = kNoVoice;
};

/// Opens the sound device through SDL_mixer with `channels` effect channels. nullptr,
/// with the reason in `error`, when there is no device or it cannot be opened.
std::unique_ptr<AudioOutput> openMixerOutput(int channels, Log& log, std::string* error);

}  // namespace hop
