// The music player: one for the whole run, its tracks known from the moment it exists, and
// a switch of track that leaves a playing track alone.
#include <gtest/gtest.h>

#include <memory>

#include "game/menus/music.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/behaviour.h"
#include "support/scene_fixture.h"

namespace hop::testing {
namespace {

// Runs the music player in bare scenes without a level. The audio system is installed before any
// scene is built, and the tests count how often a clip was started.
class MusicPlayerTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        audio = &installAudio(engine, true);
    }
    int plays(std::string_view clip) const { return audio->log().plays(clip); }
    // Points at the system that installAudio returns by reference; the fixture does not delete it.
    AudioSystem* audio = nullptr;
};

/// A screen whose start plays the menu track, as the main menu's does.
class MenuStart : public Cloneable<MenuStart, Behaviour> {
  public:
    // Records whether the player and its first track were both there at this moment, and plays
    // only if they were, so a failure shows as found being false and not as a crash.
    void onStart() override {
        Music* player = Music::Instance(*engine());
        found = player && player->track(0) != nullptr;
        if (found) player->track(0)->play();
    }
    bool found = false;
};

TEST_F(MusicPlayerTest, AScreenMadeBeforeThePlayerFindsItsTracksAtItsStart) {
    MenuStart* screen = nullptr;
    // The order matters: the screen is created before the player, so its start succeeds only if
    // the tracks are known without waiting for the player's own start.
    engine.registerScene(0, [&](Engine& e) {
        screen = &e.createObject("Menu").addComponent<MenuStart>();
        Music::create(e);
    });
    engine.loadSceneNow(0);
    step();
    EXPECT_TRUE(screen->found);
    EXPECT_EQ(plays("menu"), 1);
}

TEST_F(MusicPlayerTest, EnteringTheMenuAgainKeepsTheFirstPlayerAndItsTune) {
    engine.registerScene(0, [](Engine& e) { Music::create(e); });
    engine.registerScene(1, [](Engine& e) { e.createObject("Level"); });
    engine.loadSceneNow(0);
    Music* first = Music::Instance(engine);
    ASSERT_NE(first, nullptr);
    first->playOnly(0);
    // Goes to a level, back to the menu, then into the menu again. Both menu loads call
    // Music::create once more, yet the first player must remain the instance.
    for (int scene : {1, 0, 0}) {
        engine.loadSceneNow(scene);
        step();
        EXPECT_EQ(Music::Instance(engine), first) << "scene " << scene;
    }
    int players = 0;
    for (const auto& root : engine.roots())
        if (root->getComponent<Music>()) ++players;
    EXPECT_EQ(players, 1);
    EXPECT_TRUE(first->musicAna->isPlaying());
    // Still 1 after three loads: the tune ran on and was not started again.
    EXPECT_EQ(plays("menu"), 1);
}

// The second playOnly(5) must not add a start, while playOnly(0) must silence track 5. Valid
// tracks are 0 to 5, so -1 and 6 give null.
TEST_F(MusicPlayerTest, PlayingOneTrackStopsTheOthersAndKeepsItselfGoing) {
    engine.buildScene([](Engine& e) { Music::create(e); });
    Music& player = *Music::Instance(engine);
    // An ASSERT, because the lines below index the sixth track.
    ASSERT_EQ(player.audios.size(), 6u);
    EXPECT_EQ(player.MusicForest, player.audios[5]);
    EXPECT_EQ(player.MusicForest->clip(), "forest");
    player.playOnly(5);
    player.playOnly(5);
    EXPECT_EQ(plays("forest"), 1);
    player.playOnly(0);
    EXPECT_FALSE(player.MusicForest->isPlaying());
    EXPECT_TRUE(player.musicAna->isPlaying());
    EXPECT_EQ(player.track(-1), nullptr);
    EXPECT_EQ(player.track(6), nullptr);
    // No track has number 9, so none is spared and all six end up stopped.
    player.playOnly(9);
    for (AudioSource* t : player.audios) EXPECT_FALSE(t->isPlaying());
}

}  // namespace
}  // namespace hop::testing
