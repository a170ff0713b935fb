// The sound device on SDL_mixer: effects decoded into memory once per file, music
// streamed from disk.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/engine/log.h"

namespace hop {
namespace {

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Every effect reaches the device 3 dB down, so that an effect at full volume over the
// loudest second of any music loop (the music player plays 6 dB under the effects) still
// stays under full scale: the mixer saturates each sum, and a clipped sum cannot be
// repaired later. tools/audio/measure.py checks the shipped files with the same gains.
constexpr float kEffectBus = 0.7f;

int effectVolume(float volume) {
    return mixerVolume(std::clamp(volume, 0.0f, 1.0f) * kEffectBus);
}

class MixerOutput : public AudioOutput {
  public:
    MixerOutput(int channels, Log& log)
        : log_(log), voiceOnChannel_(static_cast<size_t>(channels), kNoVoice) {}

    ~MixerOutput() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [path, music] : tracks_)
            if (music) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool audible() const override { return true; }

    Voice playEffect(const AudioClipInfo& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = loadChunk(clip.path);
        if (!chunk) return kNoVoice;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every channel busy: the sound started longest ago makes room.
            int oldest = 0;
            for (size_t c = 1; c < voiceOnChannel_.size(); ++c)
                if (voiceOnChannel_[c] < voiceOnChannel_[static_cast<size_t>(oldest)])
                    oldest = static_cast<int>(c);
            Mix_HaltChannel(oldest);
            channel = Mix_PlayChannel(oldest, chunk, loop ? -1 : 0);
            if (channel < 0) return kNoVoice;
        }
        if (static_cast<size_t>(channel) >= voiceOnChannel_.size()) return kNoVoice;
        Mix_Volume(channel, effectVolume(volume));
        const Voice voice = ++lastVoice_;
        voiceOnChannel_[static_cast<size_t>(channel)] = voice;
        return voice;
    }

    void stopEffect(Voice voice) override {
        if (int c = channelOf(voice); c >= 0) {
            Mix_HaltChannel(c);
            voiceOnChannel_[static_cast<size_t>(c)] = kNoVoice;
        }
    }
    void pauseEffect(Voice voice) override {
        if (int c = channelOf(voice); c >= 0) Mix_Pause(c);
    }
    void resumeEffect(Voice voice) override {
        if (int c = channelOf(voice); c >= 0) Mix_Resume(c);
    }
    void setEffectVolume(Voice voice, float volume) override {
        if (int c = channelOf(voice); c >= 0) Mix_Volume(c, effectVolume(volume));
    }

    bool playMusic(const AudioClipInfo& clip, bool loop, float volume) override {
        Mix_Music* music = loadMusic(clip.path);
        if (!music) return false;
        Mix_VolumeMusic(mixerVolume(volume));
        if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
            log_.line("Sound: cannot play " + clip.path + ": " + Mix_GetError());
            return false;
        }
        return true;
    }
    void stopMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

  private:
    Log& log_;
    /// The channel still playing `voice`, or -1 once it finished or lost its channel.
    int channelOf(Voice voice) const {
        if (voice == kNoVoice) return -1;
        for (size_t c = 0; c < voiceOnChannel_.size(); ++c)
            if (voiceOnChannel_[c] == voice)
                return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
        return -1;
    }

    Mix_Chunk* loadChunk(const std::string& path) {
        auto it = chunks_.find(path);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) log_.line("Sound: cannot load " + path + ": " + Mix_GetError());
        chunks_.emplace(path, chunk);  // a failure is remembered too: logged once
        return chunk;
    }

    Mix_Music* loadMusic(const std::string& path) {
        auto it = tracks_.find(path);
        if (it != tracks_.end()) return it->second;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (!music) log_.line("Sound: cannot open music " + path + ": " + Mix_GetError());
        tracks_.emplace(path, music);
        return music;
    }

    std::vector<Voice> voiceOnChannel_;
    Voice lastVoice_ = kNoVoice;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> tracks_;
};

}  // namespace

std::unique_ptr<AudioOutput> openMixerOutput(int channels, Log& log, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<AudioOutput> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no sound device");
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG failing shows on first use
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
        auto result = fail("the sound device cannot be opened");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    const int allocated = Mix_AllocateChannels(channels);
    return std::make_unique<MixerOutput>(allocated, log);
}

}  // namespace hop
