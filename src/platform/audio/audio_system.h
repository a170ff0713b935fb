#pragma once
// The engine's sound: the output device, the music stream and the record of what played.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_log.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/engine_system.h"

namespace hop {

class AudioSource;
class Engine;

class AudioSystem : public EngineSystem {
  public:
    /// Effects that can sound at the same time.
    static constexpr int kChannels = 32;

    /// `output` null means silent (headless).
    explicit AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output = nullptr);
    ~AudioSystem() override;

    /// The audio system of `engine`, or nullptr.
    static AudioSystem* of(const Engine* engine);

    Engine& engine() const { return engine_; }
    AudioOutput& output() { return *output_; }
    bool audible() const { return output_->audible(); }
    AudioLog& log() { return log_; }
    /// Starts sounding through `output` from now on (a device opened once the game shows
    /// its first frame). The music being held goes on from the start of its track; effects
    /// already under way are short and are let go. Null leaves things as they are.
    void attachOutput(std::unique_ptr<AudioOutput> output);

    /// Real time of one logic frame in microseconds (10000: logic frames run at 100 Hz of
    /// real time in every mode). Sounds play out against this clock.
    int64_t frameMicros() const { return frameMicros_; }
    void setFrameMicros(int64_t micros) { frameMicros_ = micros > 0 ? micros : 1; }

    /// The music source that holds the stream, or nullptr.
    AudioSource* musicOwner() const { return musicOwner_; }

    // Used by AudioSource.
    void takeMusicStream(AudioSource& source);
    void releaseMusicStream(const AudioSource& source);
    void forget(const AudioSource& source);

  private:
    Engine& engine_;
    std::unique_ptr<AudioOutput> output_;
    AudioLog log_;
    AudioSource* musicOwner_ = nullptr;
    int64_t frameMicros_ = 10000;
};

/// Adds the audio system. Headless: nothing is opened and nothing is heard, but every
/// play, pause and stop is in the log. Otherwise the sound device is opened; when that
/// fails the game runs silent and the reason is logged once.
AudioSystem& installAudio(Engine& engine, bool headless);
/// Opens the sound device for an audio system installed silent; false (the reason logged
/// once) when there is none.
bool openAudioDevice(AudioSystem& audio);

}  // namespace hop
