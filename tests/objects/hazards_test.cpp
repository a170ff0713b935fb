// The hazards on the gallery map tests/maps/objects_hazards.tmj: the spiked stone's turns,
// its halt under the hero and its snap, the electric stone's phases and its hum only within
// range, the falling log's fall and return, the axe that never runs down, both maces, and
// the snake's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/objects/electric_stone.h"
#include "game/objects/falling_log.h"
#include "game/objects/hanging_axe.h"
#include "game/objects/maces.h"
#include "game/objects/snake_log.h"
#include "game/objects/spiked_stone.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "support/gallery_fixture.h"

namespace hop::testing {
namespace {

// Checks each hazard in two ways: by stepping the gallery frame by frame under real physics, and
// by calling a hazard's contact hooks directly with a made-up contact, so that the normal can be
// chosen exactly. The fixture loads the map before every test and has already run one frame, so
// frame counts in the tests begin one frame after the hazards do. A frame is a hundredth of a
// second, which makes 200 steps two seconds. Tests that need an untouched hazard for each case
// load the map again inside their loop.
class Hazards : public GalleryFixture {
  protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        loadFirstFrame("objects_hazards.tmj");
    }
    float angle(std::string_view name) const { return object(name).transform().eulerAngles().z; }
    // A stone counts as on when its collider and its renderer are both enabled. With just one of
    // them enabled it reads as off.
    static bool live(GameObject& stone) {
        return stone.getComponent<BoxCollider2D>()->enabled() &&
               stone.getComponent<SpriteRenderer>()->enabled();
    }
};

TEST_F(Hazards, TheSpikedStoneEasesIntoAQuarterTurnEveryTwoSeconds) {
    DikenliTas& stone = behaviourOf<DikenliTas>("SpikedStone");
    // The first turn began in the first frame; each frame makes a tenth of what is left.
    EXPECT_NEAR(angle("SpikedStone"), 9, 0.5f);
    // By now 100 frames have eased the turn. Each leaves nine tenths of the rest, so about 0.002
    // of the 90 degrees remains, well inside the tolerance.
    step(99);
    EXPECT_NEAR(angle("SpikedStone"), 90, 0.5f);
    // turned() gives the angle the stone is heading for, not the one it has reached. That is why
    // it jumps to 180 below as soon as the second turn begins, while angle() needs another hundred
    // frames to get there.
    EXPECT_FLOAT_EQ(stone.turned(), 90);
    step(100);
    EXPECT_FLOAT_EQ(stone.turned(), 90) << "2 s have not passed since the first turn";
    step(2);
    EXPECT_FLOAT_EQ(stone.turned(), 180) << "the second turn began 2 s (and a frame) later";
    step(100);
    EXPECT_NEAR(angle("SpikedStone"), 180, 0.5f);
}

TEST_F(Hazards, TheHeroHoldsTheSpikedStoneAndItTurnsAFifthOfASecondAfterItLetsGo) {
    DikenliTas& stone = behaviourOf<DikenliTas>("SpikedStone");
    // After 31 frames about 3.4 degrees of the turn are left, so the stone stands near 86.6. That
    // matters because a touch within one degree of a right angle would set it square; from about
    // 43 frames on, this test would meet that snap instead of a halt.
    step(30);                                   // mid-turn
    stone.onContactBegin(heroContact({1, 0}));  // from the side
    EXPECT_TRUE(stone.heroTouching());
    const float held = angle("SpikedStone");
    // Three seconds is longer than the 2 s between turns, so this also shows that no new turn
    // begins while the hero touches the stone.
    step(300);
    EXPECT_FLOAT_EQ(angle("SpikedStone"), held) << "a turn in progress halts where it is";
    EXPECT_FLOAT_EQ(stone.turned(), 90);

    stone.onContactEnd(heroContact({1, 0}));
    const int frames = stepUntil([&] { return angle("SpikedStone") != held; }, 300);
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 22) << "0.2 s, not the 2 s between turns";
    // The new turn starts near 86.6 but adds its quarter to the old target, 90 + 90 = 180, so the
    // halted turn leaves no lasting tilt.
    EXPECT_FLOAT_EQ(stone.turned(), 180) << "aims past the target of the halted turn";
    step(150);
    EXPECT_NEAR(angle("SpikedStone"), 180, 0.5f);
}

TEST_F(Hazards, TheHerosTouchSetsASpikedStoneWithinOneDegreeOfARightAngleSquare) {
    struct Case {
        float from, to;
    } cases[] = {
        {89.5f, 90},   {90.9f, 90},   {0.6f, 0}, {359.3f, 0},    {179.01f, 180},
        {180.8f, 180}, {270.4f, 270}, {45, 45},  {88.9f, 88.9f}, {181.2f, 181.2f},
    };
    DikenliTas& stone = behaviourOf<DikenliTas>("SpikedStone");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        stone.transform().setEulerAngles({0, 0, c.from});
        // No frame runs between setting the angle and reading it, so the change comes from the
        // touch alone. 90.9 is 0.9 off and becomes 90, while 88.9 is 1.1 off and stays. 359.3 must
        // read as 0 afterwards, not 360.
        stone.onContactBegin(heroContact({0, -1}));
        EXPECT_NEAR(angle("SpikedStone"), c.to, 1e-3f);
        // Ends the touch so that the next case begins with a stone nobody holds.
        stone.onContactEnd(heroContact({0, -1}));
    }
}

TEST_F(Hazards, ElectricStonesSwitchOnAndOffForTheirPhasesPlusAFrameEach) {
    struct Case {
        const char* stone;
        int onFrames, offFrames;
    } cases[] = {
        {"ElectricNear", 200, 200},  // left at 0: two seconds each
        {"ElectricFar", 100, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stone);
        loadFirstFrame("objects_hazards.tmj");
        GameObject& stone = object(c.stone);
        ASSERT_TRUE(live(stone)) << "on from the first frame";
        std::vector<int> changes;  // frames at which the stone switched
        bool was = true;
        for (int f = 1; f <= 1200; ++f) {
            step();
            if (live(stone) != was) {
                was = !was;
                changes.push_back(f);
            }
        }
        ASSERT_GE(changes.size(), 3u);
        // The first change is counted from the load, the later ones from the change before. For
        // ElectricFar, changes at 100, 401 and 502 would give 100 on, 301 off and 101 on, the
        // extra frame showing in the last two.
        const int on = changes[0], off = changes[1] - changes[0], onAgain = changes[2] - changes[1];
        EXPECT_NEAR(on, c.onFrames, 2);
        EXPECT_NEAR(off, c.offFrames + 1, 1);
        EXPECT_NEAR(onAgain, c.onFrames + 1, 1);
    }
}

TEST_F(Hazards, AnElectricStoneHumsFromItsSecondPhaseOnAndOnlyWithinTwentyUnits) {
    // The first phase begins before any frame saw the hero: silent. ElectricNear is 10.5
    // units from the hero's start, ElectricFar 43.5.
    step(300);
    EXPECT_EQ(plays("sfx/electric_hum.wav", "ElectricNear"), 0);
    step(150);  // the second on phase began after 4 s
    EXPECT_EQ(plays("sfx/electric_hum.wav", "ElectricNear"), 1);
    // ElectricFar is in its second on phase too by now, after roughly 100 frames on and 301 off,
    // so distance is what keeps it silent.
    EXPECT_EQ(plays("sfx/electric_hum.wav", "ElectricFar"), 0);

    struct Case {
        const char* what;
        float heroX;  // ElectricFar stands at x 44
        bool soundOn;
        bool sounds;
    } cases[] = {
        {"exactly 20 units away", 24, true, false},
        {"19.9 units away", 24.1f, true, true},
        {"in range with the sounds off", 40, false, false},
    };
    ElektrikTas& far = behaviourOf<ElektrikTas>("ElectricFar");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->SoundAcik = c.soundOn;
        putHero({c.heroX, -3, 0});
        // One frame lets the stone take in the hero's new place. The test then asks willSound()
        // instead of counting plays, so it need not wait for an on phase to begin. The limit
        // itself is out of range: 44 - 24 = 20 is silent, 44 - 24.1 = 19.9 is not.
        step();
        EXPECT_EQ(far.willSound(), c.sounds);
    }
}

TEST_F(Hazards, AFallingLogDropsAfterTheHeroLandsVanishesAndComesBack) {
    GameObject& log = object("FallingLog");
    DusenOdun& falling = behaviourOf<DusenOdun>("FallingLog");
    Rigidbody2D* body = log.getComponent<Rigidbody2D>();
    ASSERT_TRUE(body->isKinematic());
    const Vec2 start = falling.startPosition();
    putHero({start.x, start.y + 1.5f, 0});
    // Waits for the landing itself, so the delays below are counted from the frame in which the
    // routine is first seen running.
    stepUntil([&] { return falling.runningRoutines("adamCarpti") > 0; }, 200);
    ASSERT_EQ(falling.runningRoutines("adamCarpti"), 1);
    step(11);
    EXPECT_FALSE(body->isKinematic()) << "gives way 0.1 s after the landing";
    EXPECT_FLOAT_EQ(body->gravityScale(), 3);
    step(30);
    EXPECT_FALSE(log.getComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(log.getComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_LT(log.transform().position().y, start.y) << "it fell";
    // Two seconds and a frame after the log was seen hidden, it must be back, upright and exactly
    // at its start.
    step(201);
    EXPECT_TRUE(log.getComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(log.getComponent<BoxCollider2D>()->enabled());
    EXPECT_FLOAT_EQ(log.transform().position().x, start.x);
    EXPECT_FLOAT_EQ(log.transform().position().y, start.y);
    EXPECT_FLOAT_EQ(log.transform().eulerAngles().z, 0);
}

TEST_F(Hazards, OnlyALandingOnTopStartsTheLogAndEveryLandingStartsItsOwnFall) {
    DusenOdun& falling = behaviourOf<DusenOdun>("FallingLog");
    struct Case {
        const char* what;
        Vec2 normal;  // as the log sees it
        int starts;
    } cases[] = {
        {"walked onto from the side", {1, 0}, 0},
        {"a slanted landing, y exactly -0.9", {0.43589f, -0.9f}, 0},
        {"landed squarely", {0, -1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears any fall begun by the case before, so the count below belongs to this contact
        // alone.
        falling.stopAllRoutines();
        falling.onContactBegin(heroContact(c.normal));
        EXPECT_EQ(falling.runningRoutines("adamCarpti"), c.starts);
    }
    // A second landing within 0.1 s: two sequences, and the log still ends at its start.
    step(5);
    // The squarely landed case left its routine running, and after 5 frames it is still inside its
    // 0.1 s delay. The second landing adds a routine and does not replace the first.
    falling.onContactBegin(heroContact({0, -1}));
    EXPECT_EQ(falling.runningRoutines("adamCarpti"), 2);
    // The test above sees a whole fall finished within 242 frames of the landing, so 300 leaves
    // room for both sequences to end.
    step(300);
    EXPECT_FLOAT_EQ(x("FallingLog"), falling.startPosition().x);
    EXPECT_FLOAT_EQ(y("FallingLog"), falling.startPosition().y);
    EXPECT_TRUE(object("FallingLog").getComponent<BoxCollider2D>()->enabled());
}

TEST_F(Hazards, TheAxeNeverRunsDownAndTheHeroPushesItOneWay) {
    SarkanBalta& axe = behaviourOf<SarkanBalta>("Axe");
    Rigidbody2D* body = object("Axe").getComponent<Rigidbody2D>();
    step(3000);  // half a minute of swinging
    float widest = 0, fastestAtBottom = 0;
    for (int f = 0; f < 400; ++f) {
        step();
        const float z = object("Axe").transform().rotation().z;
        widest = std::max(widest, std::fabs(z));
        // Speed is sampled only near the bottom of the swing, where it peaks; at either end it
        // drops to zero.
        if (std::fabs(z) < 0.05f)
            fastestAtBottom = std::max(fastestAtBottom, std::fabs(body->angularVelocity()));
    }
    EXPECT_GT(widest, 0.1f) << "still swinging beyond the push zones";
    EXPECT_GE(fastestAtBottom, axe.velocityThreshold - 1);

    // One swing runs against the push and one with it. Both must end at the same positive
    // velocity, so the push replaces the old speed and neither adds to it nor keeps its direction.
    for (float swing : {-90.0f, 30.0f}) {
        body->setAngularVelocity(swing);
        axe.onContactBegin(heroContact({-1, 0}));
        EXPECT_FLOAT_EQ(body->angularVelocity(), axe.velocityThreshold) << swing;
    }
}

TEST_F(Hazards, TheMaceSpinsAtItsRate) {
    const float from = angle("Mace");
    step(50);
    // 50 frames are half a second, hence half the speed. The difference is plain, without folding
    // at a full turn as the saw's test does.
    EXPECT_NEAR(angle("Mace") - from, behaviourOf<Gurz>("Mace").speed * 0.5f, 0.01f);
}

TEST_F(Hazards, TheBouncingMaceReachesTheSameHeightOnEveryBounceAndIgnoresHeroAndStone) {
    GameObject& mace = object("BouncingMace");
    Rigidbody2D* body = mace.getComponent<Rigidbody2D>();
    std::vector<float> peaks;
    float last = mace.transform().position().y, lastV = body->velocity().y;
    for (int f = 0; f < 1500 && peaks.size() < 4; ++f) {
        step();
        const float v = body->velocity().y;
        // A peak is the frame in which the upward velocity first reaches zero or turns downward.
        if (lastV > 0 && v <= 0) peaks.push_back(mace.transform().position().y);
        last = mace.transform().position().y;
        lastV = v;
    }
    (void)last;
    ASSERT_GE(peaks.size(), 3u);
    EXPECT_NEAR(peaks[1], peaks[2], 0.05f);

    SekenGurz& seken = behaviourOf<SekenGurz>("BouncingMace");
    GameObject stone("stone");
    stone.setTag("ates");
    // A known downward speed makes a relaunch visible. The three contacts below share one normal
    // and no frame runs between them, so gravity cannot alter the value and only the other object
    // decides the outcome.
    body->setVelocity({0, -4});
    seken.onContactBegin(heroContact({0, 1}));
    seken.onContactBegin(contactWith(stone, {0, 1}));
    EXPECT_FLOAT_EQ(body->velocity().y, -4) << "neither the hero nor a stone relaunches it";
    seken.onContactBegin(contactWith(object("SnakeLog"), {0, 1}));
    EXPECT_FLOAT_EQ(body->velocity().y, 15);
}

TEST_F(Hazards, TheSnakesLogKnowsWhenTheHeroStandsOnIt) {
    YilanliKutuk& log = behaviourOf<YilanliKutuk>("SnakeLog");
    log.onContactStay(heroContact({1, 0}));
    EXPECT_FALSE(log.uzerinde) << "against its side";
    // From here the flag has to follow real contacts: it rises when the hero lands, and falls
    // within 20 frames once the hero is moved 5 units aside.
    putHero({x("SnakeLog"), y("SnakeLog") + 1.5f, 0});
    stepUntil([&] { return log.uzerinde; }, 100);
    EXPECT_TRUE(log.uzerinde);
    putHero({x("SnakeLog") + 5, -3, 0});
    stepUntil([&] { return !log.uzerinde; }, 20);
    EXPECT_FALSE(log.uzerinde);
}

}  // namespace
}  // namespace hop::testing
