// The walkers and the snail on their galleries, with the real prefabs, the real level loader
// and the hero's own contact rules: patrols that keep to their terraces, a real stomp and its
// bounce, a shell kicked into a row of spiders, and maps that leave a probe out.
#include <cmath>
#include <string>
#include <string_view>

#include "game/enemies/snail.h"
#include "game/enemies/walkers.h"
#include "game/tags.h"
#include "game/types/game_types.h"
#include "levels/map_maker.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/services.h"
#include "scenes/level_loader.h"
#include "support/gallery_fixture.h"

namespace hop::testing {
namespace {

class WalkerGallery : public GalleryFixture {
  protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        load("enemies_walkers.tmj");
    }
};

TEST_F(WalkerGallery, EachWalkerPatrolsItsTerraceBetweenTheLedgeAndTheWall) {
    struct Start {
        const char* name;
        float x, y;
    };
    std::vector<Start> starts;
    for (const char* name : {"Spider", "Hedgehog", "Elf", "ZombieGirl", "ZombieMan"})
        starts.push_back({name, x(name), y(name)});
    // Ten seconds: every walker crosses its two-unit terrace several times.
    std::vector<bool> sawRight(starts.size(), false), sawLeft(starts.size(), false);
    for (int frame = 0; frame < 1000; ++frame) {
        step();
        for (size_t i = 0; i < starts.size(); ++i) {
            const Walker& w = behaviourOf<Walker>(starts[i].name);
            (w.movesRight() ? sawRight : sawLeft)[i] = true;
        }
    }
    for (size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE(starts[i].name);
        EXPECT_NEAR(y(starts[i].name), starts[i].y, 0.1f);
        EXPECT_NEAR(x(starts[i].name), starts[i].x, 1.5f);
        EXPECT_TRUE(sawRight[i] && sawLeft[i]);
    }
}

TEST_F(WalkerGallery, AHeroDroppingOnTheSpiderKillsItAndBouncesOff) {
    Walker& spider = behaviourOf<Walker>("Spider");
    Ref<GameObject> spiderObject(&spider.gameObject());
    putHero({x("Spider"), y("Spider") + 2, 0});
    float bounce = 0;
    stepUntil(
        [&] {
            bounce = std::max(bounce, heroBody().velocity().y);
            return spider.dead();
        },
        100);
    ASSERT_TRUE(spider.dead());
    step();
    bounce = std::max(bounce, heroBody().velocity().y);
    EXPECT_GT(bounce, 8);
    EXPECT_EQ(hero->healthPoints, 1);
    EXPECT_EQ(plays("sfx/enemy_death.wav", "Spider"), 1);
    step(210);
    EXPECT_FALSE(spiderObject);
}

TEST_F(WalkerGallery, AHeroLandingOnTheHedgehogBouncesOffAndLeavesItAlive) {
    // It cannot be stomped, but the hero's own rule still bounces a hero coming down on an
    // "enemy": no damage, and the hedgehog walks on.
    Walker& hedgehog = behaviourOf<Walker>("Hedgehog");
    putHero({x("Hedgehog"), y("Hedgehog") + 2, 0});
    step(60);
    EXPECT_FALSE(hedgehog.dead());
    EXPECT_EQ(hero->healthPoints, 1);
}

class SnailGallery : public GalleryFixture {
  protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        load("enemies_snail.tmj");
    }
};

TEST_F(SnailGallery, AStompedShellKickedIntoARowOfSpidersSweepsThemAll) {
    Salyangoz& snail = behaviourOf<Salyangoz>("Snail");
    putHero({x("Snail"), ground + 1.5f, 0});
    stepUntil([&] { return snail.TopOldu; }, 100);
    ASSERT_TRUE(snail.TopOldu);
    EXPECT_EQ(hero->healthPoints, 1);
    // Walk into its left side: the kick sends it right, at the spiders.
    putHero({x("Snail") - 1.2f, ground, 0});
    setAxis(1);
    stepUntil([&] { return snail.headsRight(); }, 100);
    setAxis(0);
    ASSERT_TRUE(snail.headsRight());
    std::vector<Walker*> spiders = all<Walker>();
    ASSERT_EQ(spiders.size(), 3u);
    stepUntil(
        [&] {
            for (Walker* s : spiders)
                if (!s->dead()) return false;
            return true;
        },
        200);
    for (Walker* s : spiders) EXPECT_TRUE(s->dead());
    EXPECT_EQ(snail.gameObject().tag(), tags::MovingShell);
    // Then it meets the wall and comes back.
    stepUntil([&] { return snail.headsLeft(); }, 200);
    EXPECT_TRUE(snail.headsLeft());
}

/// A walker or a snail whose map leaves out a probe is refused, naming it.
TEST(EnemyMaps, AWalkerOrSnailWithoutBothProbesRefusesTheMap) {
    struct Case {
        const char* type;
        bool front, back;
        const char* refusal;  // empty: accepted
    } cases[] = {
        {"Dusman", true, false, "object 3 (Dusman): property 'groundDetection2' is required"},
        {"ZombieAdam", false, true,
         "object 3 (ZombieAdam): property 'groundDetection' is required"},
        {"Salyangoz", false, false, "object 3 (Salyangoz): property 'groundDetection' is required"},
        {"ElfKilic", true, true, ""},
        {"Salyangoz", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + (c.refusal[0] ? c.refusal : "accepted"));
        nlohmann::json props = nlohmann::json::array();
        if (c.front) props.push_back(MapMaker::property("groundDetection", "object", 10));
        if (c.back) props.push_back(MapMaker::property("groundDetection2", "object", 11));
        expectMapOutcome(c.type, props, c.refusal);
    }
}

}  // namespace
}  // namespace hop::testing
