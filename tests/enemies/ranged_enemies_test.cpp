// The ranged enemies and their missiles on the ranged gallery: launch velocities by height
// (the archer's long throw at world y 0 exactly), each missile's lifetime, the pacing of
// throws (only the monkey rests), a missile that flies on after the hero has left the
// range, the magic ball thrown from the hero's own position, the deaths and their waits,
// and a map that leaves out a patrol marker or a missile.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "enemies/enemy_gallery.h"
#include "game/enemies/missiles.h"
#include "game/enemies/ranged_enemies.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "scenes/level_loader.h"

namespace hop::testing {
namespace {

const char* const kRanged[] = {"Archer", "Mage", "Monkey", "Snowman", "LedgeArcher"};

class RangedTest : public EnemyGallery {
  protected:
    void SetUp() override {
        EnemyGallery::SetUp();
        load("ranged.tmj");
    }
    /// Removes every ranged enemy but `keep`, and the missiles already thrown; the hero
    /// floats far out of range until the test places it.
    RangedEnemy& only(std::string_view keep) {
        for (const char* name : kRanged)
            if (name != keep) engine.destroy(object(name));
        for (auto& root : engine.roots())
            if (root->getComponent<Missile>()) engine.destroy(*root);
        ghostHero({80, ground, 0});
        step();
        // What it threw while the gallery settled is forgotten: it may throw at once.
        RangedEnemy& e = behaviourOf<RangedEnemy>(keep);
        e.stopAllRoutines();
        e.Firlatabilir = true;
        e.seri = 0;
        thrownBefore = e.quiver().thrown();
        return e;
    }
    uint64_t thrown(const RangedEnemy& e) const { return e.quiver().thrown() - thrownBefore; }
    uint64_t thrownBefore = 0;
    /// Puts the enemy at (x, y), floating (no gravity, no collider) and not walking, so
    /// nothing moves it.
    void hold(RangedEnemy& e, float x, float y) {
        e.speed = 0;
        auto* body = e.gameObject().getComponent<Rigidbody2D>();
        body->setGravityScale(0);
        body->setVelocity({0, 0});
        e.gameObject().getComponent<BoxCollider2D>()->setEnabled(false);
        e.transform().setPosition({x, y, 0});
    }
};

TEST_F(RangedTest, LaunchVelocitiesFollowTheThrowersHeightAndPointAtTheHero) {
    struct Case {
        const char* enemy;
        float y;
        LaunchRange range;
    };
    const Case cases[] = {
        {"Archer", 0.5f, {10, 20, 4, 5}}, {"Archer", 0, {25, 30, 4, 6}},
        {"Archer", -3, {25, 30, 4, 6}},   {"Monkey", 0.5f, {4, 7, 4, 9}},
        {"Monkey", 0, {4, 8, 4, 10}},
    };
    for (const Case& c : cases) {
        for (float side : {-1.f, 1.f}) {
            SCOPED_TRACE(std::string(c.enemy) + " at y " + std::to_string(c.y) + " hero side " +
                         std::to_string(side));
            load("ranged.tmj");
            RangedEnemy& e = only(c.enemy);
            hold(e, 0, c.y);
            moveHero({side * 5, ground, 0});
            step();  // turns to the hero
            for (int i = 0; i < 12; ++i) {
                e.Firlatabilir = true;
                e.seri = 0;
                e.Firlat();
                Missile* m = e.quiver().latest();
                ASSERT_NE(m, nullptr);
                const Vec2 v = m->gameObject().getComponent<Rigidbody2D>()->velocity();
                EXPECT_GE(std::fabs(v.x), c.range.minX);
                EXPECT_LE(std::fabs(v.x), c.range.maxX);
                EXPECT_GE(v.y, c.range.minY);
                EXPECT_LE(v.y, c.range.maxY);
                EXPECT_EQ(v.x > 0, side > 0) << "thrown away from the hero";
                // The spawn point is on the hero's side too.
                EXPECT_EQ(m->transform().position().x > 0, side > 0);
            }
        }
    }
}

TEST_F(RangedTest, EachMissileEndsAfterItsLifetimeWhereverItIs) {
    struct Case {
        const char* enemy;
        float lifetime;  // 0: none
    };
    for (const Case& c :
         {Case{"Archer", 0}, Case{"Mage", 4}, Case{"Monkey", 3}, Case{"Snowman", 3}}) {
        SCOPED_TRACE(c.enemy);
        load("ranged.tmj");
        RangedEnemy& e = only(c.enemy);
        hold(e, 0, 3);
        moveHero({-8, ground, 0});
        step();
        e.Firlat();
        Missile* m = e.quiver().latest();
        ASSERT_NE(m, nullptr);
        // Hung in the air out of everyone's way, so only the clock can end it.
        auto* body = m->gameObject().getComponent<Rigidbody2D>();
        body->setGravityScale(0);
        body->setVelocity({0, 0});
        m->transform().setPosition({0, 8, 0});
        const int life = c.lifetime > 0 ? static_cast<int>(std::lround(c.lifetime * 100)) : 1000;
        step(life - 2);
        EXPECT_TRUE(m->inFlight());
        EXPECT_TRUE(m->gameObject().activeSelf());
        step(4);
        EXPECT_EQ(m->inFlight(), c.lifetime == 0);
        EXPECT_EQ(m->gameObject().activeSelf(), c.lifetime == 0);
    }
}

TEST_F(RangedTest, ArchersMagesAndSnowmenThrowWithoutRestWhileTheMonkeyRestsAfterFour) {
    struct Case {
        const char* enemy;
        float reload;
        int throws;
    };
    // In 4.6 s: the archer throws every 1.21 s (its cool-down ends in the routines' phase,
    // the next throw comes in the following frame), the mage and snowman every 1.51 s; the
    // monkey four times 0.21 s apart, rests 2 s, then four more. Without its rest the
    // monkey would have thrown 22 times.
    for (const Case& c : {Case{"Archer", 1.2f, 4}, Case{"Mage", 1.5f, 4}, Case{"Snowman", 1.5f, 4},
                          Case{"Monkey", 0.2f, 8}}) {
        SCOPED_TRACE(c.enemy);
        load("ranged.tmj");
        RangedEnemy& e = only(c.enemy);
        hold(e, 0, -2);
        // Out of the hero's reach: the missiles fly over and past it.
        moveHero({-8, ground, 0});
        step(461);
        EXPECT_EQ(thrown(e), static_cast<uint64_t>(c.throws));
        EXPECT_LE(e.quiver().made(), MissileQuiver::kMaxKept);
    }
}

TEST_F(RangedTest, AMissileFliesOnAndExpiresAfterTheHeroLeavesTheRange) {
    RangedEnemy& mage = only("Mage");
    hold(mage, 0, -2);
    // Straight up into the open sky, where nothing can end its flight.
    moveHero({-0.5f, 40, 0});
    step();
    Missile* ball = mage.quiver().latest();
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(ball->inFlight());
    const size_t made = mage.quiver().made();
    const Vec2 v = ball->gameObject().getComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(std::hypot(v.x, v.y), 5, 1e-3);
    // The hero runs out of range: the mage stops throwing, the ball it threw flies on.
    moveHero({30, ground, 0});
    heroBody().setGravityScale(0);
    step(200);
    EXPECT_EQ(thrown(mage), 1u);
    EXPECT_TRUE(ball->inFlight());
    EXPECT_NEAR(ball->gameObject().getComponent<Rigidbody2D>()->velocity().y, v.y, 1e-3);
    step(201);
    EXPECT_FALSE(ball->inFlight());
    EXPECT_FALSE(ball->gameObject().activeSelf());
    // Back in range the mage throws again, with the copy it kept.
    moveHero({-0.5f, 40, 0});
    step();
    EXPECT_EQ(thrown(mage), 2u);
    EXPECT_EQ(mage.quiver().made(), made);
    EXPECT_TRUE(ball->inFlight());
}

TEST_F(RangedTest, AMagicBallThrownFromTheHerosPositionStaysStillAndStillExpires) {
    RangedEnemy& mage = only("Mage");
    hold(mage, 0, -2);
    moveHero({-12, ground, 0});
    step();
    auto* ball = dynamic_cast<MagicBall*>(mage.quiver().latest());
    ASSERT_NE(ball, nullptr);
    // Thrown again from exactly where the hero is.
    ball->gameObject().getComponent<CircleCollider2D>()->setEnabled(false);
    ball->transform().setPosition(hero->gameObject().transform().position());
    ball->launch();
    auto* body = ball->gameObject().getComponent<Rigidbody2D>();
    body->setGravityScale(0);
    EXPECT_EQ(ball->target.x, 0);
    EXPECT_EQ(ball->target.y, 0);
    EXPECT_FALSE(std::isnan(body->velocity().x) || std::isnan(body->velocity().y));
    const Vec3 at = ball->transform().position();
    step(398);
    EXPECT_TRUE(ball->inFlight());
    EXPECT_NEAR(ball->transform().position().x, at.x, 1e-4);
    EXPECT_NEAR(ball->transform().position().y, at.y, 1e-4);
    step(4);
    EXPECT_FALSE(ball->inFlight());
}

TEST_F(RangedTest, StompsAndHitsEndEachEnemyAfterItsWait) {
    struct Case {
        const char* enemy;
        const char* tag;
        Vec2 normal;
        float seconds;
        bool still;  // kinematic and not walking
    };
    const Case cases[] = {
        {"Archer", "karakter", {0, -1}, 1, true}, {"Monkey", "karakter", {0, -1}, 1, true},
        {"Archer", "ates", {1, 0}, 0.3f, false},  {"Mage", "SalyangozTop", {-1, 0}, 0.3f, false},
        {"Snowman", "ates", {0, 1}, 0.3f, false}, {"Monkey", "ates", {1, 0}, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enemy) + " by " + c.tag);
        load("ranged.tmj");
        RangedEnemy& e = only(c.enemy);
        moveHero({e.transform().position().x - 12, ground, 0});
        step(2);
        touch(e, c.tag, c.normal);
        EXPECT_TRUE(e.dead());
        EXPECT_FALSE(e.gameObject().getComponent<BoxCollider2D>()->enabled());
        EXPECT_EQ(e.gameObject().getComponent<Rigidbody2D>()->isKinematic(), c.still);
        EXPECT_EQ(e.speed, c.still ? 0 : RangedEnemy::kPatrolSpeed);
        const int frames = static_cast<int>(std::lround(c.seconds * 100));
        step(frames - 1);
        EXPECT_TRUE(exists(c.enemy));
        step(2);
        EXPECT_FALSE(exists(c.enemy));
    }
}

TEST_F(RangedTest, ADyingArcherTurnsToTheHeroAndADyingMonkeyDoesNot) {
    for (const char* name : {"Archer", "Monkey"}) {
        SCOPED_TRACE(name);
        load("ranged.tmj");
        RangedEnemy& e = only(name);
        const float x = e.transform().position().x;
        moveHero({x - 5, ground, 0});
        step(2);
        EXPECT_FALSE(e.SagaBakiyo);
        touch(e, "karakter", {0, -1});
        moveHero({x + 5, ground, 0});
        step(2);
        EXPECT_EQ(e.SagaBakiyo, std::string_view(name) == "Archer");
        EXPECT_EQ(e.transform().worldMirrored(), std::string_view(name) == "Archer");
    }
}

TEST_F(RangedTest, TheHeroWithinOneUnitLeavesTheFacingAsItWas) {
    RangedEnemy& e = only("Snowman");
    hold(e, 0, -2);
    moveHero({3, ground, 0});
    step();
    EXPECT_TRUE(e.SagaBakiyo);
    for (float hx : {0.99f, 0.f, -0.99f}) {
        moveHero({e.transform().position().x + hx, ground, 0});
        step();
        EXPECT_TRUE(e.SagaBakiyo) << hx;
    }
    moveHero({e.transform().position().x - 1.2f, ground, 0});
    step();
    EXPECT_FALSE(e.SagaBakiyo);
}

TEST_F(RangedTest, EnemiesTwentyUnitsFromTheHeroDoNothing) {
    RangedEnemy& e = only("Archer");
    const Vec3 at = e.transform().position();
    moveHero({at.x - 20, ground, 0});
    step(200);
    EXPECT_EQ(thrown(e), 0u);
    EXPECT_NEAR(e.transform().position().x, at.x, 1e-4);
    moveHero({at.x - 19.9f, ground, 0});
    step();
    EXPECT_EQ(thrown(e), 0u) << "throws only within 15 units";
    EXPECT_NE(e.transform().position().x, at.x) << "but walks";
}

TEST_F(RangedTest, PatrolStaysBetweenTheMarkers) {
    RangedEnemy& e = only("Mage");
    moveHero({-7, ground, 0});
    heroBody().setGravityScale(0);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 1500; ++i) {
        step();
        low = std::min(low, e.transform().position().x);
        high = std::max(high, e.transform().position().x);
    }
    EXPECT_GT(low, object("MageLeft").transform().position().x - 0.1f);
    EXPECT_LT(high, object("MageRight").transform().position().x + 0.1f);
    EXPECT_GT(high - low, 2.5f) << "it walks the whole way";
}

/// The gallery with one property of one object taken out, loaded from a scratch folder.
std::string loadWithout(Engine& engine, const std::string& objectName, const std::string& prop) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(HOPSTONE_SOURCE_DIR) / "tests" / "maps" / "ranged.tmj";
    nlohmann::json map = nlohmann::json::parse(std::ifstream(source));
    for (auto& ts : map["tilesets"])
        ts["source"] = (source.parent_path() / ts["source"].get<std::string>()).lexically_normal();
    for (auto& layer : map["layers"]) {
        if (!layer.contains("objects")) continue;
        for (auto& o : layer["objects"]) {
            if (o["name"] != objectName) continue;
            auto& props = o["properties"];
            for (auto it = props.begin(); it != props.end(); ++it)
                if ((*it)["name"] == prop) {
                    props.erase(it);
                    break;
                }
        }
    }
    const fs::path scratch = fs::temp_directory_path() / ("ranged_without_" + prop + ".tmj");
    std::ofstream(scratch) << map.dump();
    LevelLoadResult r = loadLevelFile(engine, scratch.string(), 7);
    fs::remove(scratch);
    return r.ok ? "" : r.error;
}

TEST_F(RangedTest, AMapWithoutAMarkerOrAMissileIsRefusedNamingBoth) {
    struct Case {
        const char* object;
        const char* property;
        const char* type;
    };
    for (const Case& c :
         {Case{"Archer", "ElfPoint", "ElfOk"}, Case{"Monkey", "MaymunPoint2", "Maymun"},
          Case{"Snowman", "projectile", "SnowmanTopcu"}}) {
        SCOPED_TRACE(c.property);
        const std::string error = loadWithout(engine, c.object, c.property);
        EXPECT_NE(error.find(c.type), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("'") + c.property + "'"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace hop::testing
