// The jumpers and fliers on their gallery: the grasshopper hopping between two walls, the
// fish leaping from its pit, the seagull chasing and dropping, the snake in its log; how
// each one dies, and each one left alone while the hero is 20 units away.
#include <cmath>
#include <string>

#include "enemies/enemy_gallery.h"
#include "game/enemies/fish.h"
#include "game/enemies/grasshopper.h"
#include "game/enemies/missiles.h"
#include "game/enemies/seagull.h"
#include "game/enemies/snake.h"
#include "game/objects/snake_log.h"
#include "platform/render/animator.h"

namespace hop::testing {
namespace {

// Every name must exist in jumpers.tmj, because the tests look each one up to destroy it. The log
// is not listed, so it stays for the snake.
const char* const kCreatures[] = {"Grasshopper", "Fish", "Seagull", "Snake"};

class JumpersTest : public EnemyGallery {
  protected:
    // The base fixture has to be set up before a map can be loaded. Tests that loop over cases
    // load the map again themselves, since a creature may be dead or moved by then.
    void SetUp() override {
        EnemyGallery::SetUp();
        load("jumpers.tmj");
    }
    /// Removes every creature but `keep`; the hero is a ghost out of range until placed.
    template <class T>
    T& only(std::string_view keep) {
        for (const char* name : kCreatures)
            if (name != keep) engine.destroy(object(name));
        // At x = 80 the hero is out of the creatures' range, so the one that is kept stays idle
        // until the test moves the hero closer. The step after it lets the removals take effect.
        ghostHero({80, ground, 0});
        step();
        // What it started while the gallery settled is forgotten.
        T& kept = behaviourOf<T>(keep);
        // A wait begun while the map settled would otherwise end somewhere inside the test and
        // shift the frame counts.
        kept.stopAllRoutines();
        return kept;
    }
    Rigidbody2D& bodyOf(std::string_view name) { return *object(name).getComponent<Rigidbody2D>(); }
    float x(std::string_view name) { return object(name).transform().position().x; }
};

TEST_F(JumpersTest, TheGrasshopperHopsAgainAfterEveryLandingAndTurnsAtTheWalls) {
    Cekirge& g = only<Cekirge>("Grasshopper");
    moveHero({-5, ground, 0});
    int jumps = 0, turns = 0;
    bool airborne = false, heading = g.movesRight();
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 800; ++i) {
        step();
        // Counts the change from not rising to rising, so a hop of many frames is one jump. The
        // threshold of 1 keeps small jitters while resting from counting.
        const bool rising = bodyOf("Grasshopper").velocity().y > 1;
        if (rising && !airborne) ++jumps;
        airborne = rising;
        if (g.movesRight() != heading) ++turns;
        heading = g.movesRight();
        low = std::min(low, x("Grasshopper"));
        high = std::max(high, x("Grasshopper"));
    }
    EXPECT_GE(jumps, 5);
    EXPECT_GE(turns, 1);
    // It stays between its two walls (-5 to -4 and -1 to 0, four tiles high).
    EXPECT_GT(low, -4);
    EXPECT_LT(high, -1);
}

TEST_F(JumpersTest, OnlyALandingOnSomethingOtherThanTheHeroLetsTheGrasshopperJump) {
    struct Case {
        const char* tag;
        Vec2 normal;
        bool lands;
    };
    // The normal must point up by more than 0.5: a tilted 0.6 lands, exactly 0.5 does not, nor
    // does a wall. The hero's tag is refused even with a perfect normal.
    for (const Case& c : {Case{"Untagged", {0, 1}, true}, Case{"Tugla", {0.3f, 0.6f}, true},
                          Case{"karakter", {0, 1}, false}, Case{"Untagged", {0, 0.5f}, false},
                          Case{"Untagged", {1, 0}, false}}) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.normal.y));
        load("jumpers.tmj");
        Cekirge& g = only<Cekirge>("Grasshopper");
        step(100);  // landed and resting (the hero is away)
        // It is already resting on the ground and the flag is set from that, so it is cleared to
        // make the injected contact the only thing that can set it again.
        g.yerde = false;
        touch(g, c.tag, c.normal);
        EXPECT_EQ(g.yerde, c.lands);
    }
}

TEST_F(JumpersTest, DeathsEndEachCreatureAfterItsWait) {
    struct Case {
        const char* creature;
        const char* tag;
        float seconds;
    };
    const Case cases[] = {
        {"Grasshopper", "karakter", 0.2f}, {"Grasshopper", "ates", 0.5f},
        {"Fish", "karakter", 1},           {"Fish", "SalyangozTop", 1},
        {"Seagull", "karakter", 0.3f},     {"Seagull", "ates", 0.3f},
        {"Snake", "ates", 0.5f},           {"Snake", "SalyangozTop", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.creature) + " by " + c.tag);
        load("jumpers.tmj");
        for (const char* name : kCreatures)
            if (name != std::string_view(c.creature)) engine.destroy(object(name));
        ghostHero({x(c.creature) - 5, ground, 0});
        step();
        auto* creature = object(c.creature).getComponent<Behaviour>();
        // Picks the creature's script by its base type, so that one loop serves all four classes.
        // If an object had several behaviours, the last would be used.
        for (auto& comp : object(c.creature).components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) creature = b;
        touch(*creature, c.tag, {0, -1});
        EXPECT_FALSE(object(c.creature).getComponent<BoxCollider2D>()->enabled());
        // Rounded rather than cut off, as a product a hair below a whole number would lose a
        // frame. For 0.2 s this gives 20: the creature must exist after 19 frames and be gone
        // after 21.
        const int frames = static_cast<int>(std::lround(c.seconds * 100));
        step(frames - 1);
        EXPECT_TRUE(exists(c.creature));
        step(2);
        EXPECT_FALSE(exists(c.creature));
    }
}

TEST_F(JumpersTest, ADeadFishTurnsBellyUpAndFallsThroughTheFloor) {
    Balik& fish = only<Balik>("Fish");
    // Both values are taken before the touch, because the flip happens within the contact call
    // itself, before any frame has passed.
    const float sy = fish.transform().localScale().y;
    const float y = fish.transform().position().y;
    touch(fish, "karakter", {0, -1});
    EXPECT_TRUE(fish.dead());
    EXPECT_FLOAT_EQ(fish.transform().localScale().y, -sy);
    // A dead fish is removed after 1 s, so 80 frames leave it time to fall while it can still be
    // read.
    step(80);
    EXPECT_LT(fish.transform().position().y, y - 1);
}

TEST_F(JumpersTest, TheFishRestsASecondClimbsSteadilyForAboutASecondThenArcs) {
    Balik& fish = only<Balik>("Fish");
    step(300);
    ASSERT_TRUE(fish.mayLeap()) << "it rests in its pit";
    moveHero({x("Fish") - 5, ground, 0});
    const int rest = stepUntil([&] { return bodyOf("Fish").velocity().y > 0; }, 300);
    // One second of rest and the frame on which the leap starts.
    EXPECT_NEAR(rest, 101, 3);
    int climbing = 0;
    // While it climbs, its speed is held at kLeapSpeed; the first deviation marks the moment
    // gravity takes over. The cap of 300 keeps a fish that never slows down from hanging the test.
    while (std::fabs(bodyOf("Fish").velocity().y - Balik::kLeapSpeed) < 1e-3f && climbing < 300) {
        step();
        ++climbing;
    }
    EXPECT_NEAR(climbing, 100, 4);
    // Then a free arc: slowing down, falling back into its pit.
    step(10);
    EXPECT_LT(bodyOf("Fish").velocity().y, Balik::kLeapSpeed);
    EXPECT_TRUE(stepUntil([&] { return fish.mayLeap(); }, 500) < 500);
}

TEST_F(JumpersTest, CreaturesTwentyUnitsFromTheHeroDoNothing) {
    load("jumpers.tmj");
    for (const char* name : kCreatures)
        if (std::string_view(name) != "Fish" && std::string_view(name) != "Seagull")
            engine.destroy(object(name));
    const float fishX = x("Fish"), gullX = x("Seagull");
    // Exactly 20 is already out of range, and 19.99 below is within it, so the comparison is
    // strict.
    ghostHero({fishX + 20, ground, 0});
    step(300);
    EXPECT_TRUE(behaviourOf<Balik>("Fish").mayLeap()) << "never leapt";
    EXPECT_LE(bodyOf("Fish").velocity().y, 0);
    EXPECT_NEAR(x("Seagull"), gullX, 1e-4) << "it is further away still";
    // At 19.99 units the fish leaps.
    moveHero({fishX + 19.99f, ground, 0});
    EXPECT_LT(stepUntil([&] { return !behaviourOf<Balik>("Fish").mayLeap(); }, 200), 200);
}

TEST_F(JumpersTest, TheSeagullDropsOnlyNearerThanThreeUnitsAndTurnsOnlyFurther) {
    struct Case {
        float distance;
        bool drops, turns;
    };
    for (const Case& c :
         {Case{3, false, false}, Case{3.01f, false, true}, Case{2.99f, true, false}}) {
        SCOPED_TRACE(c.distance);
        load("jumpers.tmj");
        Marti& gull = only<Marti>("Seagull");
        // Facing left (unturned), with the hero on its right.
        const Vec3 at{6, 2, 0};
        // The hero is put at the same height, so the distance is purely horizontal and exactly the
        // one in the case.
        gull.transform().setPosition(at);
        gull.transform().setEulerAngles({0, 0, 0});
        moveHero({at.x + c.distance, at.y, 0});
        // It may have dropped something while the gallery settled, so only the difference counts.
        const uint64_t before = gull.quiver().thrown();
        step();
        EXPECT_EQ(gull.quiver().thrown() - before, c.drops ? 1u : 0u);
        EXPECT_EQ(gull.transform().worldMirrored(), c.turns);
        EXPECT_EQ(gull.movesRight(), c.turns);
    }
}

TEST_F(JumpersTest, TheSeagullSlowsDownAsItClosesInAndDropsOncePerCooldown) {
    struct Case {
        float distance, speed;
    };
    for (const Case& c : {Case{10, 6}, Case{2.5f, 4}, Case{1.5f, 3}, Case{0.5f, 5}}) {
        SCOPED_TRACE(c.distance);
        load("jumpers.tmj");
        Marti& gull = only<Marti>("Seagull");
        gull.transform().setPosition({6, 2, 0});
        // 5 is none of the speeds that the other distances set (6, 4 and 3), so finding it again
        // at half a unit shows that it was left alone.
        gull.speed = 5;
        moveHero({6 - c.distance, 2, 0});
        step();
        EXPECT_FLOAT_EQ(gull.speed, c.speed) << "within a unit it keeps its speed";
    }
    // Hovering over the hero (the hero keeps under it), one drop per second, falling at 5.
    load("jumpers.tmj");
    Marti& gull = only<Marti>("Seagull");
    gull.transform().setPosition({6, 2, 0});
    const uint64_t before = gull.quiver().thrown();
    // Drops come 101 frames apart, at 0, 101 and 202; the fourth would fall on 303, just after the
    // loop.
    for (int i = 0; i < 301; ++i) {
        moveHero({gull.transform().position().x - 0.5f, 0, 0});
        step();
        if (gull.quiver().thrown() > before && i == 0) {
            Missile* drop = gull.quiver().latest();
            ASSERT_NE(drop, nullptr);
            // The tolerance leaves room for gravity having acted on the drop during its first
            // frame.
            EXPECT_NEAR(drop->gameObject().getComponent<Rigidbody2D>()->velocity().y, -5, 0.3f);
        }
    }
    EXPECT_EQ(gull.quiver().thrown() - before, 3u) << "at 0, 1.01 and 2.02 s";
}

TEST_F(JumpersTest, TheSnakeStaysDownWhileTheHeroStandsOnItsLog) {
    Yilan& snake = only<Yilan>("Snake");
    YilanliKutuk& log = behaviourOf<YilanliKutuk>("Log");
    // Wait for it to come down.
    ASSERT_LT(stepUntil([&] { return snake.height() < Yilan::kBottom; }, 1000), 1000);
    // The hero stands on the log for 4 s: the snake stays down all along.
    const Vec3 logTop = object("Log").transform().position() + Vec3{0, 0.95f, 0};
    // Undoes what ghostHero switched off, since the log can only notice a hero that really rests
    // on it.
    hero->gameObject().getComponent<BoxCollider2D>()->setEnabled(true);
    heroBody().setGravityScale(4);
    moveHero({logTop.x + 0.8f, logTop.y + 0.05f, 0});
    // Twice the 2 s that the snake normally waits at the bottom, so the hero must be what keeps it
    // down.
    for (int i = 0; i < 400; ++i) {
        step();
        ASSERT_FALSE(snake.rising()) << "frame " << i;
    }
    ASSERT_TRUE(log.uzerinde);
    // It steps off: the snake rises on the first frame after.
    moveHero({logTop.x - 4, ground, 0});
    const int frames = stepUntil([&] { return snake.rising(); }, 20);
    EXPECT_LE(frames, 3);
    EXPECT_FALSE(log.uzerinde);
}

TEST_F(JumpersTest, TheSnakeRisesHoldsSinksAndHoldsOnACycle) {
    Yilan& snake = only<Yilan>("Snake");
    // From the bottom: about 1.7 s up, 2 s at the top, 1.7 s down.
    ASSERT_LT(stepUntil([&] { return snake.height() < Yilan::kBottom; }, 1000), 1000);
    // Starts at the moment the snake reaches the bottom, so this measures the whole hold there.
    const int held = stepUntil([&] { return snake.rising(); }, 400);
    EXPECT_NEAR(held, 200, 3);
    const int up = stepUntil([&] { return !snake.rising(); }, 400);
    EXPECT_NEAR(up, 167, 3);
    const int top = stepUntil([&] { return snake.sinking(); }, 400);
    EXPECT_NEAR(top, 200, 3);
    // Read on the first sinking frame, when the snake has barely left the top; the tolerance
    // covers that frame's movement.
    EXPECT_NEAR(object("Snake").transform().position().y - object("Log").transform().position().y,
                -0.35f + Yilan::kTop * Yilan::kUnit, 0.05f);
}

TEST_F(JumpersTest, ABiteLeavesTheSnakeHarmlessForTwoSecondsAndAliveAfterAStomp) {
    Yilan& snake = only<Yilan>("Snake");
    touch(snake, "karakter", {0, -1});
    auto* box = object("Snake").getComponent<BoxCollider2D>();
    EXPECT_FALSE(box->enabled());
    // Brackets the 2 s: still off after 199 frames, on again after 201.
    step(199);
    EXPECT_FALSE(box->enabled());
    step(2);
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(exists("Snake"));
}

}  // namespace
}  // namespace hop::testing
