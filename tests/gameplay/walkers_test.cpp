// The five walkers: the patrol (range, ledges, walls, creeping in the air), the hero's stomp
// at the exact threshold, the side rules of each member, stones and shells, pits, and the
// zombie man getting up faster.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "enemy_fixture.h"
#include "game/enemies/walkers.h"
#include "game/objects/brick.h"
#include "game/tags.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"

namespace hop::testing {
namespace {

constexpr float kFrame = 0.01f;

/// What a stone, a shell or a block knock does to each walker.
struct KnockOutcome {
    std::string_view kind;
    bool pushedUp;
    float removedAfter;  // seconds after the first knock; -1: gets up again
};
constexpr KnockOutcome kKnockOutcomes[] = {{"spider", true, 0.5f},
                                           {"hedgehog", true, 0.5f},
                                           {"elf", true, 0.3f},
                                           {"zombie girl", true, 0.3f},
                                           {"zombie man", false, -1}};

class WalkerTest : public EnemyFixture {
  protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        floorLeft = -30;
        floorRight = 40;
    }

    /// A walker of `kind` ("spider", "hedgehog", "elf", "zombie girl", "zombie man").
    Walker& placeWalker(Engine& e, std::string_view kind, Vec3 at) {
        if (kind == "spider") return place<Dusman>(e, "spider", at);
        if (kind == "hedgehog") return place<Kirpi>(e, "hedgehog", at);
        if (kind == "elf") return place<ElfKilic>(e, "elf_sword", at);
        if (kind == "zombie girl") return place<ZombieKiz>(e, "zombie_girl", at);
        return place<ZombieAdam>(e, "zombie man" == kind ? "zombie_man" : std::string(kind), at);
    }

    /// Starts a level with one walker of `kind` standing at `at`, at `speed`, and lets it
    /// settle on the floor.
    Walker& startWith(std::string_view kind, Vec3 at, float speed = 2, int settleFrames = 30) {
        Walker* made = nullptr;
        extras = [&, kind, at, speed](Engine& e) {
            made = &placeWalker(e, kind, at);
            made->speed = speed;
        };
        startLevel();
        walkerObject.reset(&made->gameObject());
        step(settleFrames);
        return *made;
    }

    Walker* walker() const { return walkerObject ? walkerObject->getComponent<Walker>() : nullptr; }
    GameObject& heroObject() const { return hero->gameObject(); }
    Rigidbody2D& bodyOf(const Walker& w) const {
        return *w.gameObject().getComponent<Rigidbody2D>();
    }
    float x(const Walker& w) const { return w.transform().position().x; }
    bool triggered(const Walker& w, std::string_view name) const {
        auto* a = w.gameObject().getComponent<Animator>();
        return a && a->triggerSet(name);
    }
    void stepSeconds(float s) { step(static_cast<int>(std::lround(s / kFrame))); }
    /// The walker is still there just before `seconds` and gone just after; a negative
    /// `seconds` means it never goes (the zombie man gets up again).
    void expectRemovedAfter(float seconds) {
        if (seconds < 0) {
            stepSeconds(3);
            EXPECT_TRUE(walkerObject);
            return;
        }
        stepSeconds(seconds - 0.05f);
        EXPECT_TRUE(walkerObject);
        stepSeconds(0.1f);
        EXPECT_FALSE(walkerObject);
    }

    Ref<GameObject> walkerObject;
};

// ---------------------------------------------------------------- the patrol

TEST_F(WalkerTest, StandsStillUntilTheHeroIsNearerThanTwentyUnits) {
    struct Case {
        float distance;
        bool walks;
    };
    for (const Case c :
         {Case{20, false}, Case{19.99f, true}, Case{-20, false}, Case{-19.99f, true}}) {
        SCOPED_TRACE(c.distance);
        // Walking left, the one at -19.99 leaves the range after a step or two and stops.
        Walker& w = startWith("elf", {c.distance, 0.05f, 0}, 2, 0);
        step(50);
        EXPECT_EQ(x(w) != c.distance, c.walks);
        // The velocity taken on the first frame in range is never taken out of range.
        if (!c.walks) {
            EXPECT_EQ(w.recordedVelocity().y, 0);
        }
    }
}

TEST_F(WalkerTest, WalksTheWayItFacesAtItsSpeed) {
    Walker& w = startWith("zombie girl", {5, 0.05f, 0}, 2);
    const float before = x(w);
    stepSeconds(1);
    EXPECT_NEAR(x(w) - before, -2, 0.05f);
    EXPECT_FALSE(w.movesRight());
}

TEST_F(WalkerTest, TurnsBackAtALedgeAndWalksTheOtherWay) {
    // The floor ends at x = 8: a left-facing walker placed facing right walks to the ledge.
    floorLeft = -10;
    floorRight = 8;
    Walker& w = startWith("elf", {6, 0.05f, 0}, 2);
    ASSERT_FALSE(w.movesRight());
    w.transform().setEulerAngles({0, -180, 0});
    // The placement turned it; its heading follows the first turn it makes itself.
    stepUntil([&] { return x(w) > 7.6f || w.movesRight(); }, 200);
    stepSeconds(2);
    // It never stepped off: both feet stayed over the floor and it is walking back left.
    EXPECT_LT(x(w), 8);
    EXPECT_GT(w.transform().position().y, -0.1f);
    const float back = x(w);
    step(20);
    EXPECT_LT(x(w), back);
}

TEST_F(WalkerTest, ALedgeAndAWallInOneFrameTurnItOnceNotTwice) {
    // The floor ends at x = 8 and a block hangs right over the ledge at the walker's height:
    // walking right, the walker meets the block and loses the floor under its leading probe in
    // the same frame. Turned away by the wall, its leading probe is back over the floor, so
    // the ledge rule must not turn it a second time into the block.
    floorRight = 8;
    extras = [&](Engine& e) {
        GameObject& block = buildGround(e, "Block", 7.95f, 9, 1.5f, 1.4f);
        (void)block;
        Walker& w = place<ElfKilic>(e, "elf_sword", {6.5f, 0.05f, 0});
        w.speed = 2;
        walkerObject.reset(&w.gameObject());
    };
    startLevel();
    Walker& w = *walker();
    w.transform().setEulerAngles({0, -180, 0});
    step(150);
    EXPECT_FALSE(w.movesRight());
    EXPECT_LT(x(w), 7.6f);
    EXPECT_GT(w.transform().position().y, -0.1f);
}

TEST_F(WalkerTest, InTheAirItCreepsAndTakesUpItsSpeedOnTheGround) {
    // Out of range it only falls; the hero comes near while it is still in the air.
    Walker& w = startWith("zombie girl", {30, 4, 0}, 2, 20);
    EXPECT_EQ(w.recordedVelocity().y, 0);
    heroObject().transform().setPosition({12, 0.05f, 0});
    step(2);
    EXPECT_FLOAT_EQ(w.speed, 0.01f);
    // The velocity was taken while falling: a later side push from the hero restores it.
    EXPECT_LT(w.recordedVelocity().y, 0);
    stepUntil([&] { return w.speed == 2; }, 300);
    EXPECT_FLOAT_EQ(w.speed, 2);
    EXPECT_LT(w.transform().position().y, 0.5f);
    w.onContactBegin(contactWith(heroObject(), {-1, 0}));
    EXPECT_FLOAT_EQ(bodyOf(w).velocity().y, w.recordedVelocity().y);
}

TEST_F(WalkerTest, ASpiderWithoutPatrolWalksOffTheLedgeIntoThePitAndIsGone) {
    floorRight = 8;
    extras = [&](Engine& e) {
        GameObject& pit = e.createObject("Pit");
        pit.setTag(std::string(tags::Pit));
        pit.transform().setPosition({10, -3, 0});
        pit.addComponent<BoxCollider2D>().setSize({4, 1});
        Walker& w = place<Dusman>(e, "spider", {6.5f, 0.05f, 0});
        w.speed = 2;
        w.devriye = false;
        walkerObject.reset(&w.gameObject());
    };
    startLevel();
    walker()->transform().setEulerAngles({0, -180, 0});
    const int frames = stepUntil([&] { return !walkerObject; }, 500);
    EXPECT_LT(frames, 500);
}

TEST_F(WalkerTest, OnlyTheSpiderAndTheHedgehogKeepThePatrolTheSceneSwitchedOff) {
    for (std::string_view kind : {"spider", "hedgehog", "elf", "zombie girl", "zombie man"}) {
        SCOPED_TRACE(kind);
        Walker* made = nullptr;
        extras = [&](Engine& e) {
            made = &placeWalker(e, kind, {6, 0.05f, 0});
            made->devriye = false;
        };
        startLevel();
        const bool keeps = kind == "spider" || kind == "hedgehog";
        EXPECT_EQ(made->devriye, !keeps);
    }
}

// ---------------------------------------------------------------- the hero's contacts

TEST_F(WalkerTest, TheHeroOnTopKillsOnlyBelowTheThreshold) {
    struct Member {
        std::string_view kind;
        float removedAfter;  // seconds after a stomp; 0 = not stompable, -1 = gets up again
    };
    const Member members[] = {
        {"spider", 2}, {"hedgehog", 0}, {"elf", 1}, {"zombie girl", 1}, {"zombie man", -1}};
    for (const Member& m : members) {
        for (float ny : {-0.95f, -0.9f}) {
            SCOPED_TRACE(std::string(m.kind) + " normal y " + std::to_string(ny));
            Walker& w = startWith(m.kind, {6, 0.05f, 0});
            w.onContactBegin(contactWith(heroObject(), {0, ny}));
            const bool stomped = ny < -0.9f && m.removedAfter != 0;
            EXPECT_EQ(bodyOf(w).isKinematic(), stomped);
            EXPECT_EQ(enabledBoxes(w.gameObject()) == 0, stomped);
            if (!stomped) {
                EXPECT_FALSE(w.dead());
                stepSeconds(2.5f);
                EXPECT_TRUE(walkerObject);
                continue;
            }
            EXPECT_TRUE(w.dead());
            EXPECT_EQ(w.speed, 0);
            EXPECT_TRUE(triggered(w, "isDead"));
            EXPECT_EQ(soundsOf(w.gameObject()), 1);
            expectRemovedAfter(m.removedAfter);
        }
    }
}

TEST_F(WalkerTest, AStompThatAlsoPushesTheSideResetsTheVelocityAndStillKills) {
    // One contact both from above and from the side: the side rule runs first, then the
    // stomp, so the walker ends still whatever the side rule set.
    for (std::string_view kind : {"spider", "elf", "zombie girl"}) {
        SCOPED_TRACE(kind);
        Walker& w = startWith(kind, {6, 0.05f, 0});
        w.onContactBegin(contactWith(heroObject(), {0.3f, -0.95f}));
        EXPECT_TRUE(w.dead());
        EXPECT_EQ(bodyOf(w).velocity(), Vec2(0, 0));
        EXPECT_EQ(triggered(w, "isAttack"), kind == "elf");
    }
}

TEST_F(WalkerTest, FacingAfterTheHeroTouchesItsSide) {
    struct Case {
        std::string_view kind;
        float nx;
        bool facesRight;
    };
    const Case cases[] = {
        // The elf and the zombies face the hero; at a corner the second test wins (right).
        {"elf", -1, true},
        {"elf", 1, false},
        {"elf", 0.5f, true},
        {"elf", -0.5f, true},
        {"zombie girl", 0.95f, false},
        {"zombie man", -0.95f, true},
        // The spider and the hedgehog take the hero's box as a wall and turn away from it.
        {"spider", -1, false},
        {"spider", 1, true},
        {"hedgehog", -1, false},
        {"hedgehog", 1, true},
        {"hedgehog", 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " nx " + std::to_string(c.nx));
        Walker& w = startWith(c.kind, {6, 0.05f, 0});
        w.onContactBegin(contactWith(heroObject(), {c.nx, 0}));
        EXPECT_EQ(w.movesRight(), c.facesRight);
        EXPECT_EQ(w.transform().worldMirrored(), c.facesRight);
        EXPECT_FALSE(w.dead());
        EXPECT_EQ(triggered(w, "isAttack"), c.kind == "elf");
    }
}

TEST_F(WalkerTest, WallsAreBoxesOnly) {
    struct Case {
        const char* name;
        bool box;
        float nx;
        bool facesRight;
    };
    const Case cases[] = {
        {"box on the left", true, 0.95f, true},
        {"box on the right", true, -0.95f, false},
        {"box at exactly 0.9", true, 0.9f, false},
        {"circle on the left", false, 0.95f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walker& w = startWith("elf", {6, 0.05f, 0});
        GameObject& wall = engine.createObject("Wall");
        Collider2D* shape = nullptr;
        if (c.box)
            shape = &wall.addComponent<BoxCollider2D>();
        else
            shape = &wall.addComponent<CircleCollider2D>();
        w.onContactBegin(contactWith(wall, {c.nx, 0}, shape));
        EXPECT_EQ(w.movesRight(), c.facesRight);
    }
}

// ---------------------------------------------------------------- stones, shells, pits

TEST_F(WalkerTest, AStoneOrAShellKnocksEachMemberOut) {
    for (const KnockOutcome& m : kKnockOutcomes) {
        for (std::string_view tag : {tags::Stone, tags::MovingShell}) {
            SCOPED_TRACE(std::string(m.kind) + " by " + std::string(tag));
            Walker& w = startWith(m.kind, {6, 0.05f, 0});
            w.cokCollider = true;
            BoxCollider2D& second = w.gameObject().addComponent<BoxCollider2D>();
            second.setSize({0.2f, 0.2f});
            second.setOffset({0, 2});
            GameObject& stone = toucher(tag);
            w.onContactBegin(contactWith(stone, {1, 0}));
            EXPECT_TRUE(w.dead());
            // Only the first box goes off, whatever cokCollider says.
            EXPECT_EQ(enabledBoxes(w.gameObject()), 1);
            EXPECT_EQ(w.transform().localScale().y < 0, m.kind == "hedgehog");
            step(2);
            EXPECT_EQ(bodyOf(w).velocity().y > 1, m.pushedUp);
            expectRemovedAfter(m.removedAfter);
        }
    }
}

TEST_F(WalkerTest, AStompedWalkerWithTwoCollidersLosesBoth) {
    Walker& w = startWith("spider", {6, 0.05f, 0});
    w.cokCollider = true;
    w.gameObject().addComponent<BoxCollider2D>().setOffset({0, 2});
    w.onContactBegin(contactWith(heroObject(), {0, -1}));
    EXPECT_EQ(enabledBoxes(w.gameObject()), 0);
}

TEST_F(WalkerTest, APitRemovesEvenAnEnemyThatIsDying) {
    Walker& w = startWith("zombie man", {6, 0.05f, 0});
    w.onContactBegin(contactWith(heroObject(), {0, -1}));
    w.onContactBegin(contactWith(toucher(tags::Pit), {0, 1}));
    step();
    EXPECT_FALSE(walkerObject);
}

// ---------------------------------------------------------------- the block underneath

TEST_F(WalkerTest, AWalkerOnABrickTheHeroStrikesFromBelowIsKnockedOff) {
    for (const KnockOutcome& m : kKnockOutcomes) {
        SCOPED_TRACE(m.kind);
        heroStart = {6, 0.05f, 0};
        Brick* brick = nullptr;
        extras = [&](Engine& e) {
            brick = &placeObject<Brick>(e, "brick", {6, 2.5f, 0});
            Walker& w = placeWalker(e, m.kind, {6, 3.05f, 0});
            w.speed = 0;
            walkerObject.reset(&w.gameObject());
        };
        startLevel();
        step(20);
        Walker& w = *walker();
        ASSERT_FALSE(w.dead());
        heroBody().setVelocity({0, 12});
        ASSERT_LT(stepUntil([&] { return w.dead(); }, 60), 60);
        EXPECT_TRUE(brick->carpti);
        EXPECT_FALSE(brick->kirdi);
        // A knock keeps the collider: the walker comes down on the block again.
        EXPECT_EQ(enabledBoxes(w.gameObject()), m.kind == "zombie man" ? 0 : 1);
        step(2);
        EXPECT_EQ(bodyOf(w).velocity().y > 1, m.pushedUp);
        expectRemovedAfter(m.removedAfter - 0.03f);
    }
}

TEST_F(WalkerTest, ABrickTheBigHeroBreaksWhilePressingItKnocksTwiceInOneStep) {
    // Broken (kirdi) and pressed (carpti) in the same step: the push of 50 and the push of
    // 200, two hit routines, and a hedgehog turned over twice, so upright again.
    for (std::string_view kind : {"hedgehog", "elf"}) {
        SCOPED_TRACE(kind);
        Brick* brick = nullptr;
        extras = [&](Engine& e) {
            brick = &placeObject<Brick>(e, "brick", {6, 2.5f, 0});
            Walker& w = placeWalker(e, kind, {6, 3.05f, 0});
            w.speed = 0;
            walkerObject.reset(&w.gameObject());
        };
        startLevel();
        step(20);
        Walker& w = *walker();
        // Both flags up at once, as while the brick is still solid after breaking.
        brick->kirdi = true;
        brick->carpti = true;
        ASSERT_LT(stepUntil([&] { return w.dead(); }, 4), 4);
        const std::string routine = kind == "hedgehog" ? "kirpiVuruldu" : "elfVuruldu";
        EXPECT_EQ(w.runningRoutines(routine), 2);
        EXPECT_GT(w.transform().localScale().y, 0);
        expectRemovedAfter(kind == "hedgehog" ? 0.47f : 0.27f);
    }
}

// ---------------------------------------------------------------- the zombie man

TEST_F(WalkerTest, TheZombieManGetsUpFasterEachTimeUntilFive) {
    struct Case {
        float sceneSpeed;
        std::array<float, 4> afterEachStomp;
    };
    const Case cases[] = {{2, {3, 4, 5, 5}}, {4.5f, {5.5f, 5.5f, 5.5f, 5.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sceneSpeed);
        Walker& w = startWith("zombie man", {6, 0.05f, 0}, c.sceneSpeed);
        for (float expected : c.afterEachStomp) {
            w.onContactBegin(contactWith(heroObject(), {0, -1}));
            stepSeconds(2.05f);
            EXPECT_TRUE(triggered(w, "isCanlan"));
            EXPECT_EQ(enabledBoxes(w.gameObject()), 0);
            stepSeconds(0.8f);
            EXPECT_EQ(enabledBoxes(w.gameObject()), 1);
            EXPECT_FALSE(bodyOf(w).isKinematic());
            EXPECT_FLOAT_EQ(w.speed, expected);
            // He gets up facing the hero, who stands at x = 0, left of him.
            EXPECT_FALSE(w.movesRight());
            step();
            EXPECT_EQ(w.gameObject().getComponent<Animator>()->getBool("isKos"), expected > 3);
        }
    }
}

TEST_F(WalkerTest, TheZombieManRunsOnlyAboveThreeEvenOutOfRange) {
    Walker& w = startWith("zombie man", {25, 0.05f, 0}, 3.5f);
    EXPECT_TRUE(w.gameObject().getComponent<Animator>()->getBool("isKos"));
    w.speed = 3;
    step();
    EXPECT_FALSE(w.gameObject().getComponent<Animator>()->getBool("isKos"));
}

}  // namespace
}  // namespace hop::testing
