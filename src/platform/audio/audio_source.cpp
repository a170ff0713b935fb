#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hop {

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      playOnAwake_(other.playOnAwake_),
      music_(other.music_) {}

AudioSource::~AudioSource() {
    if (system_) system_->forget(*this);
}

AudioSystem* AudioSource::system() const {
    if (!system_) system_ = AudioSystem::of(engine());
    return system_;
}

const AudioClipInfo* AudioSource::clipInfo() const {
    if (!info_ && !clip_.empty())
        info_ = AudioClips::shared().info(AudioClips::shared().resolve(clip_, music_));
    return info_.get();
}

uint64_t AudioSource::frame() const {
    return engine() ? engine()->time().frameCount() : 0;
}

int64_t AudioSource::frameMicros() const {
    const AudioSystem* s = system();
    return s ? s->frameMicros() : 10000;
}

int64_t AudioSource::elapsedMicros() const {
    if (state_ == State::Stopped) return 0;
    if (state_ == State::Paused) return playedBefore_;
    return playedBefore_ + static_cast<int64_t>(frame() - startFrame_) * frameMicros();
}

double AudioSource::clipSeconds() const {
    const AudioClipInfo* info = clipInfo();
    return info ? static_cast<double>(info->durationMicros) * 1e-6 : 0.0;
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing) return false;
    if (loop_) return true;
    const AudioClipInfo* info = clipInfo();
    return info && elapsedMicros() < info->durationMicros;
}

double AudioSource::playedSeconds() const {
    if (state_ == State::Paused) return static_cast<double>(playedBefore_) * 1e-6;
    if (!isPlaying()) return 0;
    int64_t played = elapsedMicros();
    const AudioClipInfo* info = clipInfo();
    if (loop_ && info && info->durationMicros > 0) played %= info->durationMicros;
    return static_cast<double>(played) * 1e-6;
}

void AudioSource::record(AudioAction action) const {
    if (AudioSystem* s = system())
        s->log().add(AudioLogEntry{frame(), gameObject().name(), clip_, action, music_});
}

void AudioSource::setClip(std::string clip) {
    if (clip == clip_) return;
    if (state_ != State::Stopped) silence();
    clip_ = std::move(clip);
    info_.reset();
}

void AudioSource::setMusic(bool music) {
    if (music == music_) return;
    if (state_ != State::Stopped) silence();
    music_ = music;
    info_.reset();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem* s = system();
    if (!s || !isPlaying()) return;
    if (!music_)
        s->output().setEffectVolume(voice_, volume_);
    else if (s->musicOwner() == this)
        s->output().setMusicVolume(volume_);
}

void AudioSource::play() {
    if (!engine()) return;  // a template outside any scene
    if (!isActiveAndEnabled()) {
        if (!warnedInactive_) {
            warnedInactive_ = true;
            logLine("Sound: " + gameObject().name() + " is hidden or disabled and does not play " +
                    clip_);
        }
        return;
    }
    record(AudioAction::Play);
    AudioSystem* s = system();
    const uint64_t now = frame();
    if (state_ == State::Paused) {
        state_ = State::Playing;
        startFrame_ = now;
        if (s && music_ && s->musicOwner() == this)
            s->output().resumeMusic();
        else if (s && !music_)
            s->output().resumeEffect(voice_);
        return;
    }
    if (s && !music_ && voice_ != AudioOutput::kNoVoice) s->output().stopEffect(voice_);
    voice_ = AudioOutput::kNoVoice;
    state_ = State::Playing;
    startFrame_ = now;
    playedBefore_ = 0;
    if (!s) return;
    const AudioClipInfo* info = clipInfo();
    if (music_) {
        s->takeMusicStream(*this);
        if (info && info->ok())
            s->output().playMusic(*info, loop_, volume_);
        else
            s->output().stopMusic();
    } else if (info && info->ok()) {
        voice_ = s->output().playEffect(*info, loop_, volume_);
    }
}

void AudioSource::pause() {
    if (!engine()) return;
    record(AudioAction::Pause);
    if (!isPlaying()) {
        if (state_ == State::Playing) state_ = State::Stopped;  // it had played out
        return;
    }
    playedBefore_ = elapsedMicros();
    state_ = State::Paused;
    AudioSystem* s = system();
    if (!s) return;
    if (!music_)
        s->output().pauseEffect(voice_);
    else if (s->musicOwner() == this)
        s->output().pauseMusic();
}

void AudioSource::stop() {
    if (!engine()) return;
    record(AudioAction::Stop);
    silence();
}

void AudioSource::silence() {
    if (AudioSystem* s = system()) {
        if (music_)
            s->releaseMusicStream(*this);
        else if (voice_ != AudioOutput::kNoVoice)
            s->output().stopEffect(voice_);
    }
    voice_ = AudioOutput::kNoVoice;
    state_ = State::Stopped;
    playedBefore_ = 0;
}

void AudioSource::lostMusicStream() {
    state_ = State::Stopped;
    playedBefore_ = 0;
}

void AudioSource::onAttach() {
    system_ = AudioSystem::of(engine());
    wasActive_ = isActiveAndEnabled();
    if (playOnAwake_ && wasActive_) play();
}

void AudioSource::onDetach() {
    silence();
    if (system_) system_->forget(*this);
    system_ = nullptr;
}

void AudioSource::onActiveChanged(bool activeAndEnabled) {
    if (activeAndEnabled == wasActive_) return;
    wasActive_ = activeAndEnabled;
    if (!activeAndEnabled)
        silence();
    else if (playOnAwake_)
        play();
}

}  // namespace hop
