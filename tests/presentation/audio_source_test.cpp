// Audio sources in a headless scene: which source played what and when, how long a sound
// counts as playing, and the one music stream.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio_test_files.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "support/scene_fixture.h"

namespace hop {
namespace {

using Calls = std::vector<std::string>;

/// Accepts everything like a silent output and notes each call, clip by file name.
class NotingOutput : public AudioOutput {
  public:
    // The list is shared with the test, which reads it while the output itself belongs to the
    // audio system.
    explicit NotingOutput(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    bool audible() const override { return false; }
    Voice playEffect(const AudioClipInfo& clip, bool loop, float volume) override {
        // Voices count up from 1 for each output, and the number noted is the one returned, so
        // "#2" in an expected list is the second effect started on that output.
        note("play " + name(clip) + (loop ? " loop" : "") + " " + number(volume) + " #" +
             std::to_string(++voice_));
        return voice_;
    }
    void stopEffect(Voice v) override { note("stop #" + std::to_string(v)); }
    void pauseEffect(Voice v) override { note("pause #" + std::to_string(v)); }
    void resumeEffect(Voice v) override { note("resume #" + std::to_string(v)); }
    void setEffectVolume(Voice v, float volume) override {
        note("volume #" + std::to_string(v) + " " + number(volume));
    }
    // The starting volume is left out of the note, so expected music lines carry no number.
    // Reporting success makes the source treat the track as started.
    bool playMusic(const AudioClipInfo& clip, bool loop, float) override {
        note("music " + name(clip) + (loop ? " loop" : ""));
        return true;
    }
    void stopMusic() override { note("music stop"); }
    void pauseMusic() override { note("music pause"); }
    void resumeMusic() override { note("music resume"); }
    void setMusicVolume(float volume) override { note("music volume " + number(volume)); }

  private:
    // Dropping the folder keeps the expected lines independent of where the test folder lies.
    static std::string name(const AudioClipInfo& clip) {
        return std::filesystem::path(clip.path).filename().string();
    }
    static std::string number(float v) {
        std::ostringstream s;
        // A stream writes 1 as "1" and 0.5 as "0.5", where std::to_string would pad both to six
        // decimals.
        s << v;
        return s.str();
    }
    void note(std::string call) { calls_->push_back(std::move(call)); }
    std::shared_ptr<Calls> calls_;  // shared: sources fall silent as the engine goes
    Voice voice_ = 0;
};

class AudioSourceTest : public testing::SceneFixture {
  protected:
    audio_test::SoundFolder folder;
    // The inherited engine outlives this member, since base class parts are destroyed last. The
    // output's own share keeps the list alive for stops noted during that teardown.
    std::shared_ptr<Calls> noted = std::make_shared<Calls>();
    AudioSystem* audio = nullptr;

    const Calls& calls() const { return *noted; }

    void SetUp() override {
        SceneFixture::SetUp();
        // Short clip names such as "jump" now resolve to the files written below.
        engine.services().assets().clips.setRoot(folder.path());
        folder.write("sfx/jump.wav", audio_test::wavBytes({8000, 1, 16, 400}));    // 0.05 s
        folder.write("sfx/coin.wav", audio_test::wavBytes({8000, 1, 16, 360}));    // 0.045 s
        folder.write("sfx/tick.wav", audio_test::wavBytes({8000, 1, 16, 8}));      // 0.001 s
        folder.write("sfx/hurt.wav", audio_test::wavBytes({22050, 2, 16, 4410}));  // 0.2 s
        folder.write("music/menu.ogg", audio_test::oggVorbisBytes(44100, 44100 * 40));
        folder.write("music/forest.ogg", audio_test::oggVorbisBytes(44100, 44100 * 60));
        // The engine owns the system and the system owns the output; audio is a borrowed pointer
        // that lasts as long as the engine keeps the system.
        audio = &engine.addSystem(
            std::make_unique<AudioSystem>(engine, std::make_unique<NotingOutput>(noted)));
    }

    AudioSource& source(GameObject& o, const std::string& clip, bool music = false) {
        AudioSource& s = o.addComponent<AudioSource>(clip);
        // The flag decides the folder as well as the stream: "menu" is found as music/menu.ogg
        // only when marked as music.
        s.setMusic(music);
        return s;
    }
    /// A scene of one object holding one sound source.
    AudioSource* sceneWithSource(const std::string& object, const std::string& clip) {
        AudioSource* s = nullptr;
        // The build callback has run by the time build returns, so s is set. The pointer is good
        // only while this scene's object exists.
        build([&](Engine&) { s = &source(make(object), clip); });
        return s;
    }
    /// The log as "frame object clip action" lines.
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        for (const AudioLogEntry& e : audio->log().entries())
            out.push_back(std::to_string(e.frame) + " " + std::string(e.object) + " " +
                          std::string(e.clip) + " " + std::string(audioActionName(e.action)));
        return out;
    }
    /// For how many frames after the one it started in a source still counts as playing.
    int framesPlaying(AudioSource& s, int limit = 50) {
        int frames = 0;
        // It steps before it looks, so the starting frame is not counted, and the frame that finds
        // the sound over is used up as well: a result of 4 takes five steps. The limit ends the
        // walk for a looping sound.
        while (frames < limit) {
            step();
            if (!s.isPlaying()) break;
            ++frames;
        }
        return frames;
    }
};

TEST_F(AudioSourceTest, SeveralSourcesPlayAtOnceAndTheLogKeepsTheirOrder) {
    AudioSource *jump = nullptr, *hurt = nullptr, *coin = nullptr;
    build([&](Engine&) {
        GameObject& hero = make("karakter");
        jump = &source(hero, "jump");
        hurt = &source(hero, "hurt");
        coin = &source(make("CoinBox"), "sfx/coin.wav");
    });
    // The frame numbers in the log come from these steps: jump and coin start in frame 2, hurt in
    // frame 3, and coin is stopped in frame 4. Entries of the same frame stay in call order.
    step(2);
    jump->play();
    coin->play();
    step();
    hurt->play();
    EXPECT_TRUE(jump->isPlaying());
    EXPECT_TRUE(coin->isPlaying());
    EXPECT_TRUE(hurt->isPlaying());
    step();
    // The coin is 0.02 s into its 0.045 s here, so the stop meets a sound that is still playing
    // and is both logged and passed on.
    coin->stop();
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"2 karakter jump play", "2 CoinBox sfx/coin.wav play",
                                        "3 karakter hurt play", "4 CoinBox sfx/coin.wav stop"}));
    EXPECT_EQ(calls(),
              (Calls{"play jump.wav 1 #1", "play coin.wav 1 #2", "play hurt.wav 1 #3", "stop #2"}));
}

TEST_F(AudioSourceTest, ASoundPlaysUntilItsLengthHasPassedInRealFrameTime) {
    const struct {
        const char* clip;
        int frames;  // frames after the starting one that still play
    } cases[] = {
        {"jump", 4},   // 0.05 s: 0.04 s after four frames, over after five
        {"coin", 4},   // 0.045 s
        {"tick", 0},   // 0.001 s: only the frame it started in
        {"hurt", 19},  // 0.2 s
    };
    for (const auto& c : cases) {
        // Each round builds a new scene, so no source from the round before takes part. A frame
        // lasts 0.01 s: coin stands at 0.04 s after four frames and at 0.05 s, past its 0.045 s,
        // after five.
        AudioSource* s = sceneWithSource(c.clip, c.clip);
        s->play();
        EXPECT_TRUE(s->isPlaying()) << c.clip << " plays in the frame it starts";
        EXPECT_EQ(framesPlaying(*s), c.frames) << c.clip;
    }
}

TEST_F(AudioSourceTest, PausingTheGameDoesNotHoldSoundsBack) {
    AudioSource* s = sceneWithSource("Canvas", "jump");
    // Scaled game time stands still from here on. The count must match the four frames of an
    // unpaused game, so sources have to measure unscaled time.
    engine.time().setTimeScale(0);
    step();
    s->play();
    EXPECT_EQ(framesPlaying(*s), 4);
}

TEST_F(AudioSourceTest, AnEmptyClipNeverCountsAsPlaying) {
    // A length of 0 differs from a very short one: tick, at 0.001 s, still counts as playing in
    // its starting frame, while this clip does not even then.
    folder.write("sfx/empty.wav", audio_test::wavBytes({8000, 1, 16, 0}));
    AudioSource* s = sceneWithSource("o", "empty");
    s->play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopsPlayUntilStopped) {
    AudioSource* s = sceneWithSource("Saw", "tick");
    s->setLoop(true);
    s->play();
    // 500 frames are 5 s, thousands of rounds of a 0.001 s clip. The device still gets one play
    // call, because looping is left to it and not done by starting again.
    step(500);
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(calls(), (Calls{"play tick.wav loop 1 #1", "stop #1"}));
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndPlayResumesFromIt) {
    AudioSource* s = sceneWithSource("o", "jump");
    s->play();
    step(2);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    EXPECT_DOUBLE_EQ(s->playedSeconds(), 0.02);
    // 0.3 s pass here, far more than the clip's length, so a pause that let time run on would
    // leave nothing to resume.
    step(30);
    s->play();
    // With 0.03 s left the sound is over on the third step, which leaves two frames that count.
    // The resume goes to voice 1, not to a new one.
    EXPECT_EQ(framesPlaying(*s), 2) << "0.03 s of the clip were left";
    EXPECT_EQ(calls(), (Calls{"play jump.wav 1 #1", "pause #1", "resume #1"}));
}

TEST_F(AudioSourceTest, PlayOnAPlayingSourceStartsItOver) {
    AudioSource* s = sceneWithSource("o", "jump");
    s->play();
    step(3);
    s->play();
    EXPECT_EQ(framesPlaying(*s), 4);
    // The old voice is stopped before the new one starts, so a source does not overlap itself.
    EXPECT_EQ(calls(), (Calls{"play jump.wav 1 #1", "stop #1", "play jump.wav 1 #2"}));
}

TEST_F(AudioSourceTest, PausingASoundThatPlayedOutLeavesItStopped) {
    AudioSource* s = sceneWithSource("o", "tick");
    s->play();
    // The clip is over after the first of these frames, so the pause finds nothing to hold.
    step(2);
    s->pause();
    EXPECT_FALSE(s->isPaused());
    s->play();
    EXPECT_EQ(calls().back(), "play tick.wav 1 #2") << "starts again rather than resuming";
}

TEST_F(AudioSourceTest, OnlyOneMusicSourcePlaysAtATime) {
    AudioSource *menu = nullptr, *forest = nullptr;
    build([&](Engine&) {
        GameObject& player = make("Music");
        menu = &source(player, "menu", true);
        forest = &source(player, "forest", true);
    });
    menu->setLoop(true);
    forest->setLoop(true);
    menu->play();
    step();
    // The output gets no stop for the old track: starting new music replaces what is on the
    // stream. Only the ownership moves, which is why menu stops counting as playing.
    forest->play();
    EXPECT_FALSE(menu->isPlaying()) << "the new track took the stream";
    EXPECT_TRUE(forest->isPlaying());
    EXPECT_EQ(audio->musicOwner(), forest);
    menu->stop();  // a level stops the other tracks: the one playing must go on
    menu->pause();
    EXPECT_TRUE(forest->isPlaying());
    forest->pause();
    forest->play();
    forest->stop();
    // The stop and pause made on menu after it lost the stream are absent, since only the owner's
    // calls reach the output.
    EXPECT_EQ(calls(), (Calls{"music menu.ogg loop", "music forest.ogg loop", "music pause",
                              "music resume", "music stop"}));
    EXPECT_EQ(audio->musicOwner(), nullptr);
    ASSERT_FALSE(audio->log().entries().empty());
    EXPECT_TRUE(audio->log().entries().front().music);
}

TEST_F(AudioSourceTest, ADeviceOpenedLaterPlaysTheHeldMusicAndNeverTakesAnOldVoiceForItsOwn) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "music paused" : "music playing");
        // This also replaces the output left by the round before, so both rounds start silent.
        audio->attachOutput(std::make_unique<SilentOutput>());  // the game starts silent
        AudioSource *music = nullptr, *jump = nullptr, *coin = nullptr;
        build([&](Engine&) {
            music = &source(make("Music"), "menu", true);
            jump = &source(make("Hero"), "jump");
            coin = &source(make("Coin"), "coin");
        });
        music->setLoop(true);
        music->play();
        if (paused) music->pause();
        jump->play();
        step();
        auto later = std::make_shared<Calls>();
        audio->attachOutput(std::make_unique<NotingOutput>(later));
        // The new device has to get the held music at once, and a paused track is started and then
        // paused. The jump is not sent although it is still running: effects are not carried over.
        Calls expected = {"music menu.ogg loop"};
        if (paused) expected.push_back("music pause");
        EXPECT_EQ(*later, expected);
        coin->play();  // the device's first voice
        jump->stop();  // a voice of the silent start: must not stop the coin
        // The new output also numbers its voices from 1, so an old number passed on could hit the
        // coin. The jump's stop arrives with -1, which this output has not given out.
        EXPECT_EQ(later->back(), "stop #-1");
        EXPECT_TRUE(std::find(later->begin(), later->end(), "stop #1") == later->end());
        // Ends the round with no music held, so the next one begins from the same state.
        music->stop();
    }
}

TEST_F(AudioSourceTest, AMusicTrackThatDoesNotLoopEndsAfterItsLength) {
    AudioSource* menu = nullptr;
    build([&](Engine&) { menu = &source(make("Music"), "menu", true); });
    EXPECT_DOUBLE_EQ(menu->clipSeconds(), 40.0);
    menu->play();
    // 3999 frames of 0.01 s are 39.99 s. The next step reaches the full 40 s, and a sound that has
    // reached its length is over.
    step(3999);
    EXPECT_TRUE(menu->isPlaying());
    step();
    EXPECT_FALSE(menu->isPlaying());
}

TEST_F(AudioSourceTest, HidingStopsASourceAndPlayOnAwakePlaysWhenItComesIn) {
    GameObject* flag = nullptr;
    AudioSource* s = nullptr;
    build([&](Engine&) {
        flag = &make("CheckPoint");
        s = &source(*flag, "hurt");
        // Set while the scene is still being built, so the first play comes with the awakening, in
        // frame 0.
        s->setPlayOnAwake(true);
    });
    EXPECT_TRUE(s->isPlaying()) << "played on awake";
    step(2);
    // Only 0.02 s of the 0.2 s clip have passed, so it is the hiding that ends the sound.
    flag->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    step(2);
    flag->setActive(true);
    EXPECT_TRUE(s->isPlaying()) << "shown again";
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(calls(), (Calls{"play hurt.wav 1 #1", "stop #1", "play hurt.wav 1 #2", "stop #2"}));
    // Both plays are recorded, but the stops caused by hiding and disabling are not: they reach
    // the device without making a log entry.
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"0 CheckPoint hurt play", "4 CheckPoint hurt play"}));
}

TEST_F(AudioSourceTest, AHiddenOrDisabledSourceDoesNotPlayAndSaysSoOnce) {
    GameObject* o = nullptr;
    AudioSource* s = nullptr;
    build([&](Engine&) {
        o = &make("Finish");
        s = &source(*o, "jump");
    });
    o->setActive(false);
    s->play();
    s->play();
    EXPECT_FALSE(s->isPlaying());
    // A refused play leaves no trace in the audio log, unlike a missing clip, whose plays are
    // recorded. The text log gets the one warning.
    EXPECT_TRUE(audio->log().entries().empty());
    EXPECT_TRUE(calls().empty());
    int warnings = 0;
    for (const std::string& line : log().lines())
        if (line == "Sound: Finish is hidden or disabled and does not play jump") ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioSourceTest, AMissingClipIsLoggedOncePlaysSilentlyAndStaysInTheRecord) {
    // The name resolves to sfx/break.wav, which the fixture does not write.
    AudioSource* s = sceneWithSource("Brick", "break");
    s->play();
    s->play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(calls().empty()) << "nothing to hand to the device";
    // The record shows what the game asked for, so both attempts appear even though neither made a
    // sound.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"0 Brick break play", "0 Brick break play"}));
    const std::string expected =
        "Sound clip: " + folder.path() + "/sfx/break.wav: cannot open the sound file";
    // Counts this exact line, so other messages in the log do not disturb the result.
    int reports = 0;
    for (const std::string& line : log().lines())
        if (line == expected) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(AudioSourceTest, ListenersHearEveryEntryUntilRemoved) {
    AudioSource* s = sceneWithSource("o", "jump");
    std::vector<std::string> heard;
    int id = audio->log().addListener([&](const AudioLogEntry& e) {
        heard.push_back(std::string(audioActionName(e.action)) + " " + std::string(e.clip));
    });
    s->play();
    s->pause();
    s->stop();
    audio->log().removeListener(id);
    s->play();
    EXPECT_EQ(heard, (std::vector<std::string>{"play jump", "pause jump", "stop jump"}));
    // The play after the removal is still recorded: four entries against three heard.
    EXPECT_EQ(audio->log().entries().size(), 4u);
}

TEST_F(AudioSourceTest, ListenersMayPlayAddAndRemoveListenersWhileTheyHear) {
    AudioSource *jump = nullptr, *echo = nullptr;
    build([&](Engine&) {
        jump = &source(make("a"), "jump");
        echo = &source(make("b"), "tick");
    });
    // This local hides the fixture's log(), which is the text log and not the audio log.
    AudioLog& log = audio->log();
    std::vector<std::string> heard;
    auto note = [&](const std::string& who, const AudioLogEntry& e) {
        heard.push_back(who + " " + std::string(e.clip));
    };
    // Declared ahead of the lambda so that it can remove itself by an id that addListener returns
    // only afterwards. That works because the lambda first runs at the play below.
    int leaving = 0;
    bool left = false;
    // The first listener answers a jump with an echo, heard by all before the jump goes on.
    // The second leaves at the echo and brings in a third: it still hears the jump it was
    // walked for, and the third hears only what comes later.
    log.addListener([&](const AudioLogEntry& e) {
        note("first", e);
        // Only a jump is answered. Answering the tick too would make each echo start another
        // without end.
        if (e.clip == "jump") echo->play();
    });
    leaving = log.addListener([&](const AudioLogEntry& e) {
        note("leaving", e);
        // This listener is called for the tick and then again for the outer jump. Without the flag
        // the second call would remove it again and add another late listener.
        if (left) return;
        left = true;
        log.removeListener(leaving);
        log.addListener([&](const AudioLogEntry& later) { note("late", later); });
    });
    jump->play();
    // The echo's entry is delivered in full inside the first listener's call, so both ticks come
    // before "leaving jump". The late listener, added during the tick, hears neither entry of this
    // round.
    EXPECT_EQ(heard, (std::vector<std::string>{"first jump", "first tick", "leaving tick",
                                               "leaving jump"}));
    heard.clear();
    echo->play();
    EXPECT_EQ(heard, (std::vector<std::string>{"first tick", "late tick"}));
}

TEST_F(AudioSourceTest, ALongSessionKeepsTheLatestEntries) {
    AudioSource* s = sceneWithSource("o", "tick");
    audio->log().setCapacity(8);
    int heard = 0;
    audio->log().addListener([&](const AudioLogEntry&) { ++heard; });
    // One play in each of the frames 1 to 20; the clip is over by the next step, so every round is
    // a fresh start with a single entry.
    for (int i = 0; i < 20; ++i) {
        step();
        s->play();
    }
    EXPECT_EQ(heard, 20);
    ASSERT_LE(audio->log().entries().size(), 8u);
    EXPECT_EQ(audio->log().entries().back().frame, 20u);
    // The entries kept must be the newest ones without a gap. With 8 kept the oldest is from frame
    // 13, with 5 from frame 16; the log may hold fewer than its capacity.
    EXPECT_EQ(audio->log().entries().front().frame, 21u - audio->log().entries().size());
}

TEST_F(AudioSourceTest, VolumeReachesAPlayingSound) {
    AudioSource *fx = nullptr, *music = nullptr;
    build([&](Engine&) {
        fx = &source(make("a"), "hurt");
        music = &source(make("b"), "menu", true);
    });
    // Set before playing, the volume travels with the play call and needs no call of its own.
    fx->setVolume(0.5f);
    fx->play();
    // Volumes above 1 are cut to 1, and the voice already playing is told at once.
    fx->setVolume(2);
    music->play();
    music->setVolume(0.25f);
    EXPECT_EQ(fx->volume(), 1);
    EXPECT_EQ(calls(), (Calls{"play hurt.wav 0.5 #1", "volume #1 1", "music menu.ogg",
                              "music volume 0.25"}));
}

TEST_F(AudioSourceTest, CopiesTakeTheSettingsButNotThePlayback) {
    AudioSource* original = nullptr;
    build([&](Engine&) {
        original = &source(make("Coin"), "coin");
        original->setLoop(true);
        original->setVolume(0.3f);
        // A copy that played on awake could start by itself, and the check that it is silent would
        // say nothing about copied playback.
        original->setPlayOnAwake(false);
    });
    original->play();
    GameObject& copy = engine.instantiate(original->gameObject(), {});
    AudioSource* c = copy.getComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip(), "coin");
    EXPECT_TRUE(c->loop());
    EXPECT_FLOAT_EQ(c->volume(), 0.3f);
    // The copy is silent while the original plays on, so playback and its voice stay with one
    // source.
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(original->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedAndUnloadedSourcesFallSilentWhileKeptMusicPlaysOn) {
    AudioSource *fx = nullptr, *track = nullptr;
    // The builder runs on each load and points fx at the new Bullet's source. A pointer from the
    // load before must not be used after a reload.
    engine.registerScene(1, [&](Engine& e) { fx = &source(e.createObject("Bullet"), "hurt"); });
    build([&](Engine& e) {
        GameObject& player = e.createObject("Music");
        track = &source(player, "forest", true);
        track->setLoop(true);
        e.keepAcrossLoads(player);
    });
    engine.loadSceneNow(1);
    track->play();
    fx->play();
    engine.loadSceneNow(1);  // the level restarts
    EXPECT_TRUE(track->isPlaying());
    // The reload stops the bullet's voice because its object goes, while the kept track gets no
    // call at all and so plays on without a break.
    EXPECT_EQ(calls(), (Calls{"music forest.ogg loop", "play hurt.wav 1 #1", "stop #1"}));
    fx->play();
    engine.destroy(track->gameObject());
    step();
    EXPECT_EQ(calls().back(), "music stop");
    // A destroyed owner has to give up the stream, or the system would keep pointing at a source
    // that is gone.
    EXPECT_EQ(audio->musicOwner(), nullptr);
}

TEST_F(AudioSourceTest, EntriesKeepTheNamesTheyWereMadeWithAfterTheSourceChangesOrGoes) {
    // Names longer than a short string's buffer: the log must own them, not point at the source.
    const std::string object = "a-magic-ball-thrown-by-the-skeleton-king";
    // No such file is written; a play of a missing clip is recorded all the same, which is all
    // this test needs.
    const std::string clip = "sfx/a-clip-name-long-enough-for-the-heap/hurt";
    AudioSource* s = sceneWithSource(object, clip);
    s->play();
    s->gameObject().setName("renamed-to-something-else-entirely-and-long");
    s->setClip("sfx/another-clip-name-that-is-also-long/coin");
    s->play();
    s->gameObject().setName("x");
    s->setClip("y");
    engine.destroy(s->gameObject());
    step(2);
    // Each entry has the names of its own play, both in frame 0 as no step lies between them. The
    // later "x" and "y" must not show up.
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"0 " + object + " " + clip + " play",
                                        "0 renamed-to-something-else-entirely-and-long "
                                        "sfx/another-clip-name-that-is-also-long/coin play"}));
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemSourcesStillKeepTime) {
    Engine bare;
    // The length is read through the clips service and not the audio system, so this engine needs
    // the folder too.
    bare.services().assets().clips.setRoot(folder.path());
    AudioSource* s = nullptr;
    bare.buildScene([&](Engine& e) { s = &e.createObject("o").addComponent<AudioSource>("jump"); });
    s->play();
    // step() drives the fixture's engine, so this one is run by hand in the same 0.01 s frames:
    // 0.04 s after four, and the full 0.05 s after the fifth.
    for (int i = 0; i < 4; ++i) bare.runFrame(0.01f);
    EXPECT_TRUE(s->isPlaying());
    bare.runFrame(0.01f);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace hop
