/*
 * Keeps one music player alive between scenes and gives access to its tracks by number. Waking
 * decides which player is the live one and collects its tracks; screens then find it through
 * Instance and start or stop tracks on it.
 */
#include "game/menus/music.h"

#include "game/object_names.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace hop {

GameObject& Music::create(Engine& engine) {
    GameObject& object = engine.createObject(std::string(names::MusicPlayer));
    for (std::string_view clip : kTracks) {
        AudioSource& track = object.addComponent<AudioSource>(std::string(clip));
        track.setMusic(true);
        track.setLoop(true);
        track.setVolume(kVolume);
    }
    // Added after the sources, so they are all there when the behaviour awakes and collects them.
    object.addComponent<Music>();
    return object;
}

// Looks at root objects only, and passes over a copy that has not been made live.
Music* Music::Instance(const Engine& engine) {
    for (const auto& root : engine.roots())
        if (Music* music = root->getComponent<Music>(); music && music->live_) return music;
    return nullptr;
}

void Music::onAwake() {
    Engine& e = *engine();
    // A late copy leaves before live_ is set, so Instance cannot return it while it waits to be
    // destroyed.
    if (Music* other = Instance(e); other && other != this) {
        e.destroy(gameObject());
        return;
    }
    live_ = true;
    if (!gameObject().parent()) e.keepAcrossLoads(gameObject());
    SarkiKontrol();
}

void Music::SarkiKontrol() {
    audios = gameObject().getComponents<AudioSource>();
    AudioSource** named[] = {&musicAna,    &MusicCave,     &MusicDesert,
                             &MusicWinter, &MusicMezarlik, &MusicForest};
    // With four sources the last two names, MusicMezarlik and MusicForest, become null.
    for (size_t i = 0; i < std::size(named); ++i)
        *named[i] = i < audios.size() ? audios[i] : nullptr;
}

void Music::onFrame() {
    const bool away = !engine()->appFocused();
    if (away && pausedAway_ < 0) {
        for (int i = 0; i < kTrackCount; ++i)
            if (AudioSource* t = track(i); t && t->isPlaying()) {
                t->pause();
                pausedAway_ = i;
            }
    } else if (!away && pausedAway_ >= 0) {
        // A track stopped in the meantime is no longer paused, so it stays silent.
        if (AudioSource* t = track(pausedAway_); t && t->isPaused()) t->play();
        pausedAway_ = -1;
    }
}

AudioSource* Music::track(int number) const {
    if (number < 0 || number >= kTrackCount || number >= static_cast<int>(audios.size()))
        return nullptr;
    return audios[static_cast<size_t>(number)];
}

// A number outside 0..5 matches no track, so everything stops and nothing starts.
void Music::playOnly(int number) {
    for (int i = 0; i < kTrackCount; ++i)
        if (AudioSource* t = track(i); t && i != number) t->stop();
    if (AudioSource* t = track(number); t && !t->isPlaying()) t->play();
}

void Music::stopAll() {
    for (int i = 0; i < kTrackCount; ++i)
        if (AudioSource* t = track(i)) t->stop();
}

}  // namespace hop
