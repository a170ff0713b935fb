/*
 * Holds one sound output and a pointer to the source that has the music stream. The output exists
 * from construction on, silent until attachOutput replaces it, so callers need no null check. The
 * owner pointer does not keep its source alive, so a source must be forgotten before it is
 * destroyed.
 */
#include "platform/audio/audio_system.h"
#include "platform/services/services.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hop {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output)
    : engine_(engine), output_(output ? std::move(output) : std::make_unique<SilentOutput>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::of(const Engine* engine) {
    return engine ? engine->system<AudioSystem>() : nullptr;
}

void AudioSystem::attachOutput(std::unique_ptr<AudioOutput> output) {
    if (!output) return;
    output_ = std::move(output);
    // Runs after the swap, so the replay goes to the new output.
    if (musicOwner_) musicOwner_->replayMusicOnNewOutput();
}

void AudioSystem::takeMusicStream(AudioSource& source) {
    // The old holder is told while it is still the recorded owner.
    if (musicOwner_ && musicOwner_ != &source) musicOwner_->lostMusicStream();
    musicOwner_ = &source;
}

void AudioSystem::releaseMusicStream(const AudioSource& source) {
    // A source that has since lost the stream must not stop its successor's music.
    if (musicOwner_ != &source) return;
    musicOwner_ = nullptr;
    output_->stopMusic();
}

void AudioSystem::forget(const AudioSource& source) {
    if (musicOwner_ == &source) {
        musicOwner_ = nullptr;
        output_->stopMusic();
    }
}

AudioSystem& installAudio(Engine& engine, bool headless) {
    AudioSystem& audio = engine.addSystem(std::make_unique<AudioSystem>(engine));
    if (!headless) openAudioDevice(audio);
    return audio;
}

bool openAudioDevice(AudioSystem& audio) {
    std::string error;
    Log& log = audio.engine().services().log();
    std::unique_ptr<AudioOutput> output = openMixerOutput(AudioSystem::kChannels, log, &error);
    if (!output) {
        log.line("Sound is off for this run: " + error);
        return false;
    }
    audio.attachOutput(std::move(output));
    return true;
}

}  // namespace hop
