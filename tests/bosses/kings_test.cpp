// The four kings on their arenas (tests/maps/arena_*.tmj): what a stomp, a stone and the
// fifth stomp do to each, the bar that mirrors the class-wide health, the second of
// passing through after a hit and how it shares its layer pairs with the hero's own
// invulnerability, the board's pan, its delay and the finish sign's frame.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "enemies/enemy_gallery.h"
#include "game/bosses/arena_board.h"
#include "game/bosses/king_health_bar.h"
#include "game/bosses/kings.h"
#include "game/bosses/troll_axe.h"
#include "game/layer_pair_holds.h"
#include "game/physics_layers.h"
#include "game/tags.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody.h"

namespace hop::testing {
namespace {

// One row of the table that the tests loop over. The health is a function because each king class
// keeps its own class-wide amount: calling it reads the value at that moment, where a plain float
// would stay at whatever it was when the table was built.
struct Arena {
    const char* map;
    const char* king;
    std::function<float()> health;
    bool feelsStones;
};

// The order is part of the contract: several tests pick a king by index, so 0 must stay the
// skeleton, 1 the troll, 2 the yeti and 3 the wizard. The Case tables further down rely on it as
// well.
const Arena kArenas[] = {
    {"arena_skeleton.tmj", "SkeletonKing", [] { return SkeletonKing::healthAmount; }, false},
    {"arena_troll.tmj", "TrollKing", [] { return TrollKing::healthAmount; }, true},
    {"arena_yeti.tmj", "YetiKing", [] { return YetiKing::healthAmount; }, false},
    {"arena_wizard.tmj", "BuyucuKing", [] { return BuyucuKing::healthAmount; }, false},
};

// The contact normal handed to the king. Pointing down, it stands for something pressing from
// above.
constexpr Vec2 kStomp{0, -1};
// Long enough for a hit's check and its second of flinching to be over.
constexpr int kAfterHit = 120;

// Blows are injected as contacts by tag and normal, so a test controls when each one lands. The
// hero's collider stays off unless a test turns it back on, which keeps stray physical contacts
// out of the health sums.
class KingsTest : public EnemyGallery {
  protected:
    // Must run before king() or board() is used, and again for each arena, since the cached
    // pointers belong to the objects of the map just loaded. Tests also count on health being back
    // at 1 afterwards, although it outlives a single king.
    void enter(const Arena& a) {
        SCOPED_TRACE(a.map);
        load(a.map);
        king_ = &behaviourOf<BossKing>("Boss");
        board_ = &behaviourOf<ArenaBoard>("ArenaBoard");
        // Far from the king, out of its reach, so only the test's contacts touch it.
        ghostHero({-2, ground, 0});
        step();
    }
    BossKing& king() const { return *king_; }
    ArenaBoard& board() const { return *board_; }
    float barScale() const { return object("HealthBar").transform().localScale().x; }
    void stomp() { touch(king(), tags::Hero, kStomp); }
    void stone() { touch(king(), tags::Stone, {1, 0}); }
    // Calls the trigger handler directly, because ghostHero has disabled the collider that would
    // set it off. The walk-in test covers the real entry.
    void heroEnters() { board().onTriggerEntry(*hero->gameObject().getComponent<BoxCollider2D>()); }
    bool ignored(int a, int b) { return Physics2D::getIgnoreLayerCollision(engine, a, b); }
    float cameraX() const { return object("Main Camera").transform().position().x; }

    BossKing* king_ = nullptr;
    ArenaBoard* board_ = nullptr;
};

TEST_F(KingsTest, FiveStompsKillEveryKingAndFourDoNot) {
    for (const Arena& a : kArenas) {
        SCOPED_TRACE(a.king);
        enter(a);
        EXPECT_EQ(a.health(), 1.f);
        // Each stomp waits out the previous flinch, as a blow during it would not count. The
        // health goes 0.8, 0.6, 0.4, 0.2, compared with a tolerance for the float subtraction.
        for (int i = 1; i <= 4; ++i) {
            stomp();
            step(kAfterHit);
            EXPECT_NEAR(a.health(), 1 - 0.2f * static_cast<float>(i), 1e-5f);
            EXPECT_NEAR(barScale(), a.health(), 1e-6f);
            EXPECT_FALSE(king().dead()) << "after stomp " << i;
        }
        stomp();
        step(11);  // the 0.1 s check, then one more frame for the bar
        EXPECT_TRUE(king().dead());
        EXPECT_EQ(a.health(), 0.f) << "exactly 0, not the subtraction's trace";
        EXPECT_EQ(barScale(), 0.f);
        EXPECT_FALSE(king().gameObject().getComponent<BoxCollider2D>()->enabled());
        EXPECT_TRUE(exists("Boss"));
        // Together with the 11 frames above this makes 211 since the stomp: 0.1 s of check plus 2
        // s until removal, at 100 frames a second.
        step(200);
        EXPECT_FALSE(exists("Boss")) << "destroyed 2 s after its death";
    }
}

TEST_F(KingsTest, AStompBeforeTheFightCostsHealthButTheKingStaysStill) {
    for (const Arena& a : kArenas) {
        SCOPED_TRACE(a.king);
        enter(a);
        // Four units away is close enough to matter to a king in a fight, so standing still for
        // the next 3 s comes from the fight not having begun.
        moveHero({x("Boss") - 4, ground, 0});
        const float before = x("Boss");
        step(300);
        EXPECT_FALSE(king().basla);
        EXPECT_EQ(x("Boss"), before) << "a waiting king does not pace";
        EXPECT_EQ(king().quiver().thrown(), 0u);
        stomp();
        step(kAfterHit);
        EXPECT_NEAR(a.health(), 0.8f, 1e-6f);
    }
}

TEST_F(KingsTest, OnlyTheTrollKingFeelsStonesAndOnlyOnceTheFightIsOn) {
    for (const Arena& a : kArenas) {
        SCOPED_TRACE(a.king);
        enter(a);
        stone();
        step(kAfterHit);
        EXPECT_EQ(a.health(), 1.f) << "no stone counts before the fight";
        // A delay of 0 starts the fight without the board and its pan; two frames are enough for
        // the flag to be set.
        king().SavasaBasla(0);
        step(2);
        ASSERT_TRUE(king().basla);
        for (int i = 0; i < 3; ++i) {
            stone();
            step(kAfterHit);
        }
        stomp();
        step(kAfterHit);
        stomp();
        step(kAfterHit);
        // The troll king ends at 1 - 0.15 - 0.4 = 0.45, the others at 1 - 0.4 = 0.6, since their
        // three stones take nothing.
        const float expected = a.feelsStones ? 1 - 3 * 0.05f - 2 * 0.2f : 1 - 2 * 0.2f;
        EXPECT_NEAR(a.health(), expected, 1e-5f);
        EXPECT_NEAR(barScale(), expected, 1e-5f);
    }
}

TEST_F(KingsTest, HitsRightAfterTheLethalOneLeaveTheHealthAtZeroAndDieOnce) {
    for (const Arena& a : kArenas) {
        SCOPED_TRACE(a.king);
        enter(a);
        for (int i = 0; i < 4; ++i) {
            stomp();
            step(kAfterHit);
        }
        // The log already holds the four earlier hits, so the last blows are judged by the
        // difference.
        const int hitsBefore = plays("sfx/king_hit.wav");
        stomp();
        // The three stomps come at frames 0, 3 and 6, all before the first one's 0.1 s check is
        // over. The later two are therefore made while the king is not yet dead, which is when a
        // second death could slip in.
        step(3);
        stomp();
        step(3);
        stomp();
        EXPECT_GE(a.health(), 0.f);
        step(30);
        // Compared exactly: a health below zero would give the bar a negative scale and draw it
        // mirrored.
        EXPECT_EQ(a.health(), 0.f);
        EXPECT_EQ(barScale(), 0.f) << "never mirrored";
        EXPECT_EQ(plays("sfx/king_hit.wav") - hitsBefore, 1) << "one death, one sound";
    }
}

TEST_F(KingsTest, ATrollKingDiesToTwentyStonesOrFourStompsAndFourStones) {
    struct Case {
        int stomps, stones;
        bool dies;
    };
    // A stone costs 0.05 and a stomp 0.2. Twenty stones make 1, and so do 4 * 0.2 + 4 * 0.05; with
    // one stone fewer 0.05 is left. The pairs sit on both sides of the edge, where rounding over
    // many subtractions would show.
    for (const Case& c :
         {Case{0, 20, true}, Case{0, 19, false}, Case{4, 4, true}, Case{4, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.stomps) + " stomps, " + std::to_string(c.stones) + " stones");
        enter(kArenas[1]);
        // Without a running fight the stones would not count and the stone cases could not kill.
        king().SavasaBasla(0);
        step(2);
        for (int i = 0; i < c.stomps; ++i) {
            stomp();
            step(kAfterHit);
        }
        for (int i = 0; i < c.stones; ++i) {
            stone();
            step(kAfterHit);
        }
        EXPECT_EQ(king().dead(), c.dies);
    }
}

TEST_F(KingsTest, AHitLetsTheHeroThroughEveryEnemyForOneSecond) {
    enter(kArenas[1]);
    stomp();
    step(11);
    EXPECT_TRUE(king().isHurt());
    EXPECT_TRUE(ignored(layers::Hero, layers::Enemies));
    EXPECT_TRUE(ignored(layers::Hero, layers::IgnoreRaycast));
    EXPECT_TRUE(ignored(layers::Enemies, layers::Layer4));
    // The flinch begins about 10 frames after the stomp and lasts 100. Frame 11 is just inside it
    // and frame 112 just past its end.
    step(101);
    EXPECT_FALSE(king().isHurt());
    EXPECT_FALSE(ignored(layers::Hero, layers::Enemies));
    EXPECT_FALSE(ignored(layers::Hero, layers::IgnoreRaycast));
    EXPECT_FALSE(ignored(layers::Enemies, layers::Layer4));
}

TEST_F(KingsTest, AHeroLandingOnAFlinchingKingFallsThroughIt) {
    enter(kArenas[1]);
    // The king has to stay under the falling hero, otherwise the hero could miss it and the test
    // would pass without proving anything.
    king().speed = 0;
    stomp();
    step(11);
    ASSERT_TRUE(king().isHurt());
    // A real fall onto the king: a real hero, with its collider and gravity.
    hero->gameObject().getComponent<BoxCollider2D>()->setEnabled(true);
    heroBody().setGravityScale(1);
    putHero({x("Boss"), ground + 3.5f, 0});
    // This brings the count to 101 frames since the stomp, still short of the roughly 110 at which
    // the flinch ends, so the layers are still passing through when the hero arrives.
    step(90);  // the fall takes about 0.85 s; the king flinches 0.99 s more
    EXPECT_NEAR(TrollKing::healthAmount, 0.8f, 1e-6f) << "the fall was no stomp";
    EXPECT_LT(heroFeet().y, ground + 1) << "the hero fell through the king";
}

TEST_F(KingsTest, TheHerosInvulnerabilityAndAKingsFlinchEachKeepTheirPairsOff) {
    // The hero is hurt, and a king is stomped half a second later; the king's second ends
    // first, the hero's two seconds after its own start. And the other way round.
    enter(kArenas[1]);
    touch(*hero, tags::Enemy, {1, 0});  // touched from the side: hurt
    ASSERT_TRUE(ignored(layers::Hero, layers::Enemies));
    step(50);
    stomp();
    // In frames since the hero was hurt: the stomp comes at 50, the king's flinch runs from about
    // 60 to 160, and this stops at 161. The hero's own 200 are not over yet.
    step(11 + 100);
    EXPECT_FALSE(king().isHurt());
    EXPECT_TRUE(ignored(layers::Hero, layers::Enemies)) << "the hero still flashes";
    // The pair is counted, not merely switched: the king has let go of its hold and the hero's
    // remains. With a plain on/off flag the end of the flinch would have made the hero touchable
    // too early.
    EXPECT_EQ(layers::holdsOn(engine, layers::Hero, layers::Enemies), 1);
    step(50);
    EXPECT_FALSE(ignored(layers::Hero, layers::Enemies));
    EXPECT_EQ(layers::holdsOn(engine, layers::Hero, layers::Enemies), 0);
}

TEST_F(KingsTest, ALevelStartLetsGoOfPairsAFlinchStillHeld) {
    enter(kArenas[1]);
    stomp();
    // About 10 frames into the flinch, so the pairs are held when the level is left and the
    // routine that would release them never gets to finish.
    step(20);
    ASSERT_TRUE(ignored(layers::Enemies, layers::Layer4));
    load("ranged.tmj");  // leaving mid-flinch: the routine is gone with its king
    EXPECT_FALSE(ignored(layers::Hero, layers::Enemies));
    EXPECT_FALSE(ignored(layers::Hero, layers::IgnoreRaycast));
    EXPECT_FALSE(ignored(layers::Enemies, layers::Layer4));
    EXPECT_EQ(layers::holdsOn(engine, layers::Enemies, layers::Layer4), 0);
}

TEST_F(KingsTest, TheBoardStartsTheFightAfterItsDelayAndPansRightOnly) {
    for (const Arena& a : kArenas) {
        SCOPED_TRACE(a.king);
        enter(a);
        const float start = cameraX();
        const float end = x("PanEnd");
        // The pan only goes right, so a map with its end marker at or left of the camera would
        // make the rest of this test meaningless.
        ASSERT_LT(start, end);
        heroEnters();
        EXPECT_TRUE(board().panning());
        step(1);
        EXPECT_NEAR(cameraX(), start + 0.05f, 1e-4f) << "5 units per second";
        // With the frame before it this is 99, one short of the 1 s delay; the next two frames
        // cross it.
        step(98);
        EXPECT_FALSE(king().basla) << "1 s of delay";
        step(2);
        EXPECT_TRUE(king().basla);
        stepUntil([&] { return !board().panning(); }, 1000);
        EXPECT_GE(cameraX(), end);
        // One frame moves the camera 0.05, so it may pass the end by up to that much. The limit of
        // 0.06 leaves a little room for rounding.
        EXPECT_LT(cameraX(), end + 0.06f);
        // A second entry once the pan is done changes nothing.
        const float health = a.health();
        heroEnters();
        step(1);
        EXPECT_FALSE(board().panning()) << "ends on the same frame";
        EXPECT_GE(cameraX(), end);
        EXPECT_EQ(a.health(), health);
    }
}

TEST_F(KingsTest, ACameraAlreadyPastTheEndStaysWhereItIs) {
    enter(kArenas[0]);
    GameObject& camera = object("Main Camera");
    const Vec3 far{x("PanEnd") + 2, camera.transform().position().y, -10};
    camera.transform().setPosition(far);
    heroEnters();
    step(1);
    EXPECT_FALSE(board().panning());
    // Exact equality on purpose: the camera must be neither pulled back to the end nor pushed on
    // by a single frame's move.
    EXPECT_EQ(camera.transform().position().x, far.x);
}

TEST_F(KingsTest, TheFinishSignShowsOnTheFrameAfterTheKingsObjectIsGone) {
    for (const Arena& a : kArenas) {
        SCOPED_TRACE(a.king);
        enter(a);
        EXPECT_FALSE(object("FinishPoint").activeSelf());
        // The fifth round stops about 1.1 s after the death, while the object still has most of a
        // second to go. That is what lets king() be read below.
        for (int i = 0; i < 5; ++i) {
            stomp();
            step(kAfterHit);
        }
        ASSERT_TRUE(king().dead());
        EXPECT_FALSE(object("FinishPoint").activeSelf()) << "dead is not gone";
        // Stops on the very frame in which the object disappears, so the sign can be checked on
        // that frame and again on the next.
        stepUntil([&] { return !exists("Boss"); }, 300);
        EXPECT_FALSE(object("FinishPoint").activeSelf()) << "gone at the end of that frame";
        step(1);
        EXPECT_TRUE(object("FinishPoint").activeSelf());
        EXPECT_TRUE(board().signShown());
    }
}

TEST_F(KingsTest, AKingAlreadyGoneLeavesThePanAlone) {
    enter(kArenas[2]);
    engine.destroy(object("Boss"));
    // Lets the destruction take effect before the hero enters, so the board has to start its pan
    // with no king to wake.
    step(1);
    const float start = cameraX();
    heroEnters();
    step(10);
    EXPECT_GT(cameraX(), start);
    EXPECT_TRUE(object("FinishPoint").activeSelf());
}

/// The frames, counted from the fight's start, at which the king's throws left its hand.
std::vector<int> throwFrames(KingsTest& t, const BossKing& king, int frames,
                             const std::function<void(int)>& stepper) {
    std::vector<int> at;
    // Starts from the current count, so throws made before the call are not reported. The count is
    // compared after each single frame; two throws within one frame would be noted once.
    uint64_t seen = king.quiver().thrown();
    for (int f = 1; f <= frames; ++f) {
        stepper(1);
        if (king.quiver().thrown() != seen) {
            seen = king.quiver().thrown();
            at.push_back(f);
        }
    }
    (void)t;
    return at;
}

TEST_F(KingsTest, EachKingThrowsInItsOwnRhythm) {
    struct Case {
        int arena;
        std::vector<int> gaps;  // frames between throws
    };
    const Case cases[] = {
        {1, {231, 231}},                     // troll: 0.3 s wind-up, 2 s, a frame
        {2, {281, 281}},                     // yeti: 2.5 s
        {3, {61, 61, 61, 291, 61, 61, 61}},  // wizard: volleys of four, then a rest
        {0, {331, 331}},                     // skeleton, far: 3 s
    };
    for (const Case& c : cases) {
        const Arena& a = kArenas[c.arena];
        SCOPED_TRACE(a.king);
        enter(a);
        // A king that walked would change its distance to the hero, and for the skeleton king the
        // distance decides between swinging and throwing.
        king().speed = 0;
        king().ilkspeed = 0;  // the skeleton king walks again at this after each wind-up
        moveHero({x("Boss") - 8, ground + 4, 0});
        king().SavasaBasla(0);
        // The 40 spare frames cover the wind-up before the first throw and the small drift allowed
        // per gap. For the troll king this makes 40 + 462 = 502.
        const int total = 40 + std::accumulate(c.gaps.begin(), c.gaps.end(), 0);
        const std::vector<int> at = throwFrames(*this, king(), total, [this](int n) { step(n); });
        // N gaps need N + 1 throws. A mismatch has to stop the test here, because the loop below
        // indexes one past the gap.
        ASSERT_EQ(at.size(), c.gaps.size() + 1);
        for (size_t i = 0; i < c.gaps.size(); ++i)
            EXPECT_NEAR(at[i + 1] - at[i], c.gaps[i], 2) << "gap " << i;
    }
}

TEST_F(KingsTest, TheSkeletonKingSwingsUpCloseAndThrowsFromSixUnitsOn) {
    struct Case {
        float distance;
        bool throws;
    };
    // 6 itself already throws and 5.99 does not. The hero floats 4 units above the ground, where
    // 5.99 across is about 7.2 in a straight line, so only the horizontal distance can be what
    // counts.
    for (const Case& c : {Case{6, true}, Case{5.99f, false}, Case{3, false}}) {
        SCOPED_TRACE(c.distance);
        enter(kArenas[0]);
        king().speed = 0;
        king().ilkspeed = 0;
        moveHero({x("Boss") - c.distance, ground + 4, 0});
        king().SavasaBasla(0);
        step(100);
        EXPECT_EQ(king().quiver().thrown() > 0, c.throws);
        EXPECT_EQ(king().atagaBasladi, !c.throws) << "the close swing lasts 6 s";
    }
}

TEST_F(KingsTest, AWindUpThatEndsWhileHurtThrowsNothing) {
    for (int arena : {1, 2, 3}) {
        const Arena& a = kArenas[arena];
        SCOPED_TRACE(a.king);
        enter(a);
        king().speed = 0;
        moveHero({x("Boss") - 8, ground + 4, 0});
        // Set directly so that the wind-up and the stomp's check start together; the check is the
        // shorter one and the king is hurt before its arm comes round.
        king().basla = true;
        stomp();
        step(12);  // hurt from here for a second
        ASSERT_TRUE(king().isHurt());
        // 72 frames since the stomp: long enough for the wind-up to have ended, yet before the
        // flinch is over at about 110.
        step(60);
        EXPECT_EQ(king().quiver().thrown(), 0u);
        EXPECT_FALSE(king().Firlatabilir) << "straight to the cool-down";
    }
}

TEST_F(KingsTest, TheAxeFliesAtTheHerosPlaceAndStandsStillThrownFromIt) {
    struct Case {
        Vec2 from;
        Vec2 velocity;
    };
    enter(kArenas[1]);
    // The axe is aimed at this point. In the first case the way there is (-3, -4), 5 long, so its
    // direction is (-0.6, -0.8) and, at a speed of 7, its velocity (-4.2, -5.6). In the second
    // case the length is 0, and dividing by it would give NaN.
    const Vec3 h = heroFeet();
    for (const Case& c :
         {Case{{h.x + 3, h.y + 4}, {-0.6f * 7, -0.8f * 7}}, Case{{h.x, h.y}, {0, 0}}}) {
        GameObject& axe = engine.createObject("Axe");
        axe.transform().setPosition({c.from.x, c.from.y, h.z});
        auto& body = axe.addComponent<Rigidbody2D>();
        // With gravity on, the velocity read after the first frame would no longer be the bare
        // throwing velocity.
        body.setGravityScale(0);
        auto& balta = axe.addComponent<TrollBalta>();
        step(1);
        const Vec2 v = body.velocity();
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
        (void)balta;
        step(400);
        EXPECT_FALSE(exists("Axe")) << "gone after 4 s";
    }
}

TEST_F(KingsTest, TheHeroWalkingInStartsThePan) {
    // Uses load instead of enter, because the hero must keep its collider and weight to walk into
    // the trigger. king_ and board_ are not set here, hence the lookups by name.
    load(kArenas[1].map);
    setAxis(1);
    const int frames =
        stepUntil([&] { return behaviourOf<ArenaBoard>("ArenaBoard").panning(); }, 400);
    setAxis(0);
    EXPECT_LT(frames, 400);
    step(400);
    EXPECT_TRUE(behaviourOf<BossKing>("Boss").basla);
    EXPECT_GE(cameraX(), x("PanEnd"));
}

}  // namespace
}  // namespace hop::testing

namespace hop::testing {
namespace {

TEST_F(KingsTest, AFightSoundsTheStingEachWindUpAndThrowThenEveryBlowFlinchAndTheDeath) {
    struct Case {
        int arena;
        const char* thrown;  // the king's missile's own sound
    };
    const Case cases[] = {
        {0, "sfx/throw_bone.wav"},
        {1, "sfx/throw_axe.wav"},
        {2, "sfx/throw_boulder.wav"},
        {3, "sfx/throw_fire.wav"},
    };
    // Used by index below: 0 sting, 1 wind-up, 2 hit, 3 flinch, 4 death. Reordering it would
    // silently change what the counts mean.
    const std::vector<std::string> fight{"sfx/boss_sting.wav", "sfx/king_windup.wav",
                                         "sfx/king_hit.wav", "sfx/king_flinch.wav",
                                         "sfx/king_death.wav"};
    for (const Case& c : cases) {
        const Arena& a = kArenas[c.arena];
        SCOPED_TRACE(a.king);
        enter(a);
        king().speed = 0;
        king().ilkspeed = 0;
        // Far enough that the skeleton king throws instead of swinging.
        moveHero({x("Boss") - 8, ground + 4, 0});
        // Drops whatever sounded while the arena was loading and settling, so the first entries
        // belong to the fight.
        audio->log().clear();
        heroEnters();
        stepUntil([&] { return king().quiver().thrown() > 0; }, 600);
        ASSERT_EQ(king().quiver().thrown(), 1u);
        for (int i = 0; i < 5; ++i) {
            stomp();
            step(kAfterHit);
        }
        ASSERT_TRUE(king().dead());
        // Read now, about 1.1 s after the death, because the quiver goes away with the king.
        const size_t thrown = king().quiver().thrown();
        // The king's object goes 2 s after its death, so from here on only the audio log can
        // tell: a dead king's throw would add one more throw sound than it had thrown.
        step(300);

        std::vector<std::string> heard;
        for (const AudioLogEntry& e : audio->log().entries())
            if (e.action == AudioAction::Play &&
                (e.clip == c.thrown ||
                 std::find(fight.begin(), fight.end(), e.clip) != fight.end()))
                heard.emplace_back(e.clip);
        // Guards the iterator arithmetic below, which would run past the ends of a shorter list.
        ASSERT_GE(heard.size(), 3u);
        const std::vector<std::string> opening{fight[0], fight[1], c.thrown};
        EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 3), opening);
        const std::vector<std::string> ending{fight[2], fight[4]};
        // The last two sounds must be the lethal hit and the death, so any later throw, wind-up or
        // flinch breaks this.
        EXPECT_EQ(std::vector<std::string>(heard.end() - 2, heard.end()), ending);
        const auto count = [&](const std::string& clip) {
            return std::count(heard.begin(), heard.end(), clip);
        };
        EXPECT_EQ(count(fight[0]), 1);
        EXPECT_EQ(count(fight[2]), 5);
        EXPECT_EQ(count(fight[3]), 4) << "the lethal blow does not flinch";
        EXPECT_EQ(count(fight[4]), 1);
        EXPECT_EQ(count(c.thrown), static_cast<long>(thrown))
            << "one sound per projectile, and none from a dead king";
        // Not equal, because a wind-up that ends while the king is hurt has sounded but throws
        // nothing.
        EXPECT_GE(count(fight[1]), count(c.thrown)) << "every throw is wound up";
        // Each flinch follows its blow at once.
        for (size_t i = 0; i + 1 < heard.size(); ++i)
            if (heard[i + 1] == fight[3]) {
                EXPECT_EQ(heard[i], fight[2]) << "at " << i;
            }
        // A second walk in after the pan is no new fight.
        stepUntil([&] { return !board().panning(); }, 1000);
        heroEnters();
        step(1);
        EXPECT_EQ(plays(fight[0]), 1);
    }
}

TEST_F(KingsTest, WithTheSoundOffTheFightIsSilent) {
    const Arena& a = kArenas[1];
    enter(a);
    manager->SoundAcik = false;
    moveHero({x("Boss") - 8, ground + 4, 0});
    audio->log().clear();
    heroEnters();
    stepUntil([&] { return king().quiver().thrown() > 0; }, 600);
    // The throw and the lost health further down prove that the sounding events did happen;
    // without them a fight that never began would count as silent.
    ASSERT_EQ(king().quiver().thrown(), 1u);
    stomp();
    step(kAfterHit);
    ASSERT_NEAR(a.health(), 0.8f, 1e-6f);
    EXPECT_EQ(plays("sfx/boss_sting.wav") + plays("sfx/king_windup.wav") +
                  plays("sfx/throw_axe.wav") + plays("sfx/king_hit.wav") +
                  plays("sfx/king_flinch.wav"),
              0);
}

}  // namespace
}  // namespace hop::testing
