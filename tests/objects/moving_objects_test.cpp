// Moving platforms, saws and springs on the gallery map tests/maps/objects_moving.tmj: the
// shuttle turning only past its marker and standing still for its pause, the hero riding a
// platform, the spring answering only a square landing, and the maps a shuttle or cannon
// cannot work with.
#include <gtest/gtest.h>

#include <cmath>

#include "game/objects/shuttle.h"
#include "game/objects/spring.h"
#include "game/types/game_types.h"
#include "levels/map_maker.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "scenes/level_loader.h"
#include "support/gallery_fixture.h"

namespace hop::testing {
namespace {

class MovingObjects : public GalleryFixture {
  protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        loadFirstFrame("objects_moving.tmj");
    }
    /// The position along the shuttle's path.
    static float along(const Shuttle& s) {
        Vec3 p = s.transform().position();
        return s.yatay ? p.x : p.y;
    }
    static bool heading(const Shuttle& s) { return s.yatay ? s.headingRight() : s.headingUp(); }
};

struct ShuttleCase {
    const char* what;
    bool platform;  // a MovingPlatform, else a saw
    int index;      // left to right among its kind
    float turnAt;   // the marker it turns past first
    float cruise;   // units per second
    int pauseFrames;
};

TEST_F(MovingObjects, AShuttleTurnsOnlyPastItsMarkerThenPausesThenHeadsBack) {
    const ShuttleCase cases[] = {
        {"platform across, left stop x -6.5", true, 0, -6.5f, 2, 100},
        {"platform up and down, bottom stop y -2", true, 1, -2.0f, 2, 100},
        // A saw's pause is a thousandth of a second: the frame of the turn and the next.
        {"saw across at speed 3, left stop x -6.5", false, 0, -6.5f, 3, 1},
        {"saw up and down at speed 2, bottom stop y -1.5", false, 1, -1.5f, 2, 1},
    };
    for (const ShuttleCase& c : cases) {
        SCOPED_TRACE(c.what);
        loadFirstFrame("objects_moving.tmj");  // each from the map's start
        const auto platforms = all<MovingPlatform>();
        const auto saws = all<Testere>();
        ASSERT_EQ(platforms.size(), 2u);
        ASSERT_EQ(saws.size(), 2u);
        const Shuttle& s = c.platform ? static_cast<const Shuttle&>(*platforms[c.index])
                                      : static_cast<const Shuttle&>(*saws[c.index]);
        // Every shuttle sets out left or down.
        EXPECT_FALSE(heading(s));
        const float before = along(s);
        step(10);
        EXPECT_NEAR(before - along(s), c.cruise * 0.1f, 1e-3f);

        stepUntil([&] { return heading(s); });
        ASSERT_TRUE(heading(s));
        const float turnedAt = along(s);
        EXPECT_LT(turnedAt, c.turnAt);
        EXPECT_GT(turnedAt, c.turnAt - c.cruise * 0.01f - 1e-4f) << "at most one frame's step";
        int still = 0;
        while (std::fabs(along(s) - turnedAt) < 1e-6f && still < 500) {
            step();
            ++still;
        }
        // The frame of the turn, the pause, and the frame the routine gives the speed back.
        EXPECT_GE(still, c.pauseFrames);
        EXPECT_LE(still, c.pauseFrames + 2);
        const float moving = along(s);
        step(10);
        EXPECT_NEAR(along(s) - moving, c.cruise * 0.1f, 1e-3f) << "heads back at cruising speed";
    }
}

TEST_F(MovingObjects, ASawSpinsWithItsSpeedAndStandsStillWithoutOne) {
    Testere& saw = *all<Testere>()[0];
    float turnedFrom = saw.transform().eulerAngles().z;
    step();
    float turned = std::fmod(saw.transform().eulerAngles().z - turnedFrom + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 3 * 100 * 0.01f, 1e-3f) << "speed 3 turns 300 degrees a second";

    // A saw the level gives no speed neither moves nor spins.
    GameObject& idle = engine.createObject("IdleSaw");
    idle.transform().setPosition({10, 6, 0});
    auto& still = idle.addComponent<Testere>();
    still.yatay = true;
    still.Ydurak1 = &object("SawAcross_left");
    still.Ydurak2 = &object("SawAcross_right");
    step(50);
    EXPECT_FLOAT_EQ(idle.transform().position().x, 10);
    EXPECT_FLOAT_EQ(idle.transform().eulerAngles().z, 0);
}

TEST_F(MovingObjects, TheHeroRidesAPlatformAndLeavesItWhenItStepsOff) {
    MovingPlatform& platform = *all<MovingPlatform>()[0];
    const Vec3 p = platform.transform().position();
    putHero({p.x, p.y + 0.5f, 0});
    stepUntil([&] { return hero->transform().parent() == &platform.transform(); }, 60);
    ASSERT_EQ(hero->transform().parent(), &platform.transform());
    step(5);
    const float heroFrom = hero->transform().position().x;
    const float platformFrom = platform.transform().position().x;
    step(20);
    EXPECT_NEAR(hero->transform().position().x - heroFrom,
                platform.transform().position().x - platformFrom, 0.01f);
    EXPECT_LT(platform.transform().position().x, platformFrom) << "it was travelling";

    setAxis(1);
    stepUntil([&] { return hero->transform().parent() == nullptr; }, 200);
    setAxis(0);
    EXPECT_EQ(hero->transform().parent(), nullptr);
}

TEST_F(MovingObjects, TheSpringAnimatesAndSoundsOnlyForTheHeroComingDownSquarely) {
    struct Case {
        const char* what;
        bool hero;
        Vec2 normal;  // as the spring sees it
        bool answers;
    } cases[] = {
        {"straight down", true, {0, -1}, true},
        {"nearly straight", true, {0.3f, -0.95f}, true},
        {"slanted: the hero still bounces, the spring stays quiet", true, {0.6f, -0.8f}, false},
        {"exactly -0.9 is not enough", true, {0.43589f, -0.9f}, false},
        {"from the side", true, {1, 0}, false},
        {"something else dropping on it", false, {0, -1}, false},
    };
    YayScript& spring = behaviourOf<YayScript>("Spring");
    Animator* animator = spring.gameObject().getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        animator->resetTrigger("isBasti");
        const int before = plays("sfx/spring.wav");
        spring.onContactBegin(c.hero ? heroContact(c.normal)
                                     : contactWith(object("SawAcross"), c.normal));
        EXPECT_EQ(animator->triggerSet("isBasti"), c.answers);
        EXPECT_EQ(plays("sfx/spring.wav") - before, c.answers ? 1 : 0);
    }
}

TEST_F(MovingObjects, AHeroDroppedOnTheSpringIsLaunchedAndTheSpringSoundsOnce) {
    putHero({x("Spring"), y("Spring") + 2, 0});
    Rigidbody2D* body = hero->gameObject().getComponent<Rigidbody2D>();
    stepUntil([&] { return body->velocity().y > 20; }, 200);
    EXPECT_GT(body->velocity().y, 20) << "the hero's own rule launches it at 25";
    EXPECT_EQ(plays("sfx/spring.wav", "Spring"), 1);
}

/// Maps a level designer might get wrong: a shuttle without the stops of its direction,
/// a cannon without its bullet.
TEST(LevelObjectMaps, AnObjectMissingWhatItCannotWorkWithRefusesTheMap) {
    struct Case {
        const char* type;
        std::vector<std::pair<std::string, nlohmann::json>> properties;  // value: id or json
        const char* refusal;                                             // empty: accepted
    } cases[] = {
        {"MovingPlatform",
         {{"yatay", true}, {"Ydurak1", 10}},
         "object 3 (MovingPlatform): property 'Ydurak2' is required for a horizontal path"},
        {"MovingPlatform",
         {{"yatay", false}, {"Ydurak1", 10}, {"Ydurak2", 11}},
         "object 3 (MovingPlatform): property 'Ddurak1' is required for a vertical path"},
        {"Testere", {{"Ddurak1", 10}}, "property 'Ddurak2' is required for a vertical path"},
        {"MovingPlatform", {{"yatay", false}, {"Ddurak1", 10}, {"Ddurak2", 11}}, ""},
        {"Testere", {{"yatay", true}, {"Ydurak1", 10}, {"Ydurak2", 11}}, ""},
        {"Cannon", {}, "object 3 (Cannon): property 'projectile' is required"},
        {"Cannon", {{"projectile", "bullet"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + (c.refusal[0] ? c.refusal : "accepted"));
        nlohmann::json props = nlohmann::json::array();
        for (const auto& [name, value] : c.properties) {
            if (value.is_boolean())
                props.push_back(MapMaker::property(name, "bool", value));
            else if (value.is_string())
                props.push_back(MapMaker::property(name, "string", value));
            else
                props.push_back(MapMaker::property(name, "object", value));
        }
        expectMapOutcome(c.type, props, c.refusal);
    }
}

}  // namespace
}  // namespace hop::testing
