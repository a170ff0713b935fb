/*
 * Playing state is worked out from the frame count and the clip's length; the output is told of
 * changes but never asked. play, pause and stop log the call, move the source between Stopped,
 * Playing and Paused, and pass the change on when there is a system. An effect is addressed by the
 * voice the output returned. Music shares one stream, so setVolume, pause and a resuming play
 * touch it only while this source owns it.
 */
#include "platform/audio/audio_source.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"

#include <algorithm>

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hop {

AudioSource::~AudioSource() {
    // The stored pointer is read directly, because system() would look one up again. After
    // onDetach it is null, so forget is not repeated.
    if (found_->system) found_->system->forget(*this);
}

AudioSystem* AudioSource::system() const {
    if (!found_->system) found_->system = AudioSystem::of(engine());
    return found_->system;
}

// Null while the name is empty or there is no engine. A bad file gives details of zero length, so
// unless it loops it never counts as playing.
const AudioClipInfo* AudioSource::clipInfo() const {
    if (!found_->info && !clip_.empty())
        if (Engine* e = engine()) {  // a template's clip is read when a copy of it plays
            AudioClips& clips = e->services().assets().clips;
            found_->info = clips.info(clips.resolve(clip_, music_));
        }
    return found_->info.get();
}

uint64_t AudioSource::frame() const {
    return engine() ? engine()->time().frameCount() : 0;
}

int64_t AudioSource::frameMicros() const {
    const AudioSystem* s = system();
    return s ? s->frameMicros() : 10000;
}

// Not capped at the clip's length. At 10000 microseconds a frame, a sound resumed at frame 100
// with 500000 already played stands at 700000 in frame 120.
int64_t AudioSource::elapsedMicros() const {
    if (live_->state == State::Stopped) return 0;
    if (live_->state == State::Paused) return live_->playedBefore;
    return live_->playedBefore + static_cast<int64_t>(frame() - live_->startFrame) * frameMicros();
}

double AudioSource::clipSeconds() const {
    const AudioClipInfo* info = clipInfo();
    return info ? static_cast<double>(info->durationMicros) * 1e-6 : 0.0;
}

// The state stays Playing after a clip runs out; its end shows only in this comparison.
bool AudioSource::isPlaying() const {
    if (live_->state != State::Playing) return false;
    if (loop_) return true;
    const AudioClipInfo* info = clipInfo();
    return info && elapsedMicros() < info->durationMicros;
}

double AudioSource::playedSeconds() const {
    if (live_->state == State::Paused) return static_cast<double>(live_->playedBefore) * 1e-6;
    if (!isPlaying()) return 0;
    int64_t played = elapsedMicros();
    const AudioClipInfo* info = clipInfo();
    // A 2 second loop that has run for 5 seconds is 1 second in. The length check prevents a
    // division by zero.
    if (loop_ && info && info->durationMicros > 0) played %= info->durationMicros;
    return static_cast<double>(played) * 1e-6;
}

void AudioSource::record(AudioAction action) const {
    if (AudioSystem* s = system())
        s->log().add(AudioLogEntry{frame(), gameObject().name(), clip_, action, music_});
}

void AudioSource::setClip(std::string clip) {
    if (clip == clip_) return;
    if (live_->state != State::Stopped) silence();
    clip_ = std::move(clip);
    found_->info.reset();
}

void AudioSource::setMusic(bool music) {
    if (music == music_) return;
    // silence() picks the stream or the voice by music_, so it must run before the kind changes.
    if (live_->state != State::Stopped) silence();
    music_ = music;
    // The kind is part of a bare name's path, so the details may now belong to another file.
    found_->info.reset();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem* s = system();
    if (!s || !isPlaying()) return;
    if (!music_)
        s->output().setEffectVolume(live_->voice, volume_);
    else if (s->musicOwner() == this)
        s->output().setMusicVolume(volume_);
}

void AudioSource::play() {
    if (!engine()) return;  // a template outside any scene
    if (!isActiveAndEnabled()) {
        if (!live_->warnedInactive) {
            live_->warnedInactive = true;
            logLine("Sound: " + gameObject().name() + " is hidden or disabled and does not play " +
                    clip_);
        }
        return;
    }
    // Resuming is logged as a Play too, and so is a play whose file turns out bad.
    record(AudioAction::Play);
    AudioSystem* s = system();
    const uint64_t now = frame();
    if (live_->state == State::Paused) {
        live_->state = State::Playing;
        // playedBefore is kept, so counting goes on from where the pause left it.
        live_->startFrame = now;
        if (s && music_ && s->musicOwner() == this)
            s->output().resumeMusic();
        else if (s && !music_)
            s->output().resumeEffect(live_->voice);
        return;
    }
    // A source has one voice: playing again restarts the sound rather than layering a second.
    if (s && !music_ && live_->voice != AudioOutput::kNoVoice) s->output().stopEffect(live_->voice);
    live_->voice = AudioOutput::kNoVoice;
    live_->state = State::Playing;
    live_->startFrame = now;
    live_->playedBefore = 0;
    if (!s) return;
    const AudioClipInfo* info = clipInfo();
    if (music_) {
        // The stream changes hands even when the file is bad; stopMusic then ends the former
        // track.
        s->takeMusicStream(*this);
        if (info && info->ok())
            s->output().playMusic(*info, loop_, volume_);
        else
            s->output().stopMusic();
    } else if (info && info->ok()) {
        live_->voice = s->output().playEffect(*info, loop_, volume_);
    }
}

void AudioSource::pause() {
    if (!engine()) return;
    record(AudioAction::Pause);
    if (!isPlaying()) {
        if (live_->state == State::Playing) live_->state = State::Stopped;  // it had played out
        return;
    }
    // Read before the state changes, since a paused source just returns the old playedBefore.
    live_->playedBefore = elapsedMicros();
    live_->state = State::Paused;
    AudioSystem* s = system();
    if (!s) return;
    if (!music_)
        s->output().pauseEffect(live_->voice);
    else if (s->musicOwner() == this)
        s->output().pauseMusic();
}

void AudioSource::stop() {
    if (!engine()) return;
    record(AudioAction::Stop);
    silence();
}

// Logs nothing, so a clip change, hiding or detaching leaves no Stop entry.
void AudioSource::silence() {
    if (AudioSystem* s = system()) {
        if (music_)
            s->releaseMusicStream(*this);
        else if (live_->voice != AudioOutput::kNoVoice)
            s->output().stopEffect(live_->voice);
    }
    live_->voice = AudioOutput::kNoVoice;
    live_->state = State::Stopped;
    live_->playedBefore = 0;
}

void AudioSource::replayMusicOnNewOutput() {
    AudioSystem* s = system();
    const AudioClipInfo* info = clipInfo();
    if (!s || !info || !info->ok() || live_->state == State::Stopped) return;
    if (live_->state == State::Playing && !isPlaying()) return;  // played out
    s->output().playMusic(*info, loop_, volume_);
    // Starting and pausing at once gives the new output a track that a later play() can resume.
    if (live_->state == State::Paused) s->output().pauseMusic();
}

// The output is left alone, as the stream may already carry another source's track.
void AudioSource::lostMusicStream() {
    live_->state = State::Stopped;
    live_->playedBefore = 0;
}

void AudioSource::onAttach() {
    found_->system = AudioSystem::of(engine());
    // Noted before playing, so a following onActiveChanged with the same value does not start the
    // sound twice.
    live_->wasActive = isActiveAndEnabled();
    if (playOnAwake_ && live_->wasActive) play();
}

void AudioSource::onDetach() {
    // Silencing needs the system, so it comes before the pointer is cleared.
    silence();
    if (found_->system) found_->system->forget(*this);
    found_->system = nullptr;
}

// playOnAwake_ applies each time the source becomes active again, and the sound then starts from
// its beginning.
void AudioSource::onActiveChanged(bool activeAndEnabled) {
    if (activeAndEnabled == live_->wasActive) return;
    live_->wasActive = activeAndEnabled;
    if (!activeAndEnabled)
        silence();
    else if (playOnAwake_)
        play();
}

}  // namespace hop
