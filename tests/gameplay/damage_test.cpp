// What the hero does with what it touches: landings, head bumps, bounces, damage, death in
// a pit, the revive panel two seconds later, and the revival at the last checkpoint.
#include <cmath>
#include <optional>

#include "game/control/progress_keys.h"
#include "level_fixture.h"
#include "platform/engine/contact.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hop::testing {
namespace {

// Layer numbers; the hero's is one side of each pair that passesThrough looks up.
constexpr int kHero = 8, kEnemies = 9;

// Two ways of testing are used. touch() calls the hero's contact handler directly, for exact
// normals and immediate results, while extras places real bodies that reach the hero through the
// physics as frames run.
class DamageTest : public LevelFixture {
  protected:
    /// Tells the hero it touched an object of `tag` with the contact normal (0, ny).
    void touch(std::string_view tag, float ny, float nx = 0) {
        // The object gets no collider or body, so the physics never sees it and the handler has
        // only the tag and the normal to go by. The vertical part of the normal comes first in the
        // parameters because most tests need no other.
        GameObject& other = engine.createObject("Touched");
        other.setTag(std::string(tag));
        Collision c;
        c.gameObject = &other;
        c.contactCount = 1;
        c.contacts[0].normal = {nx, ny};
        hero->onContactBegin(c);
    }
    Vec2 velocity() const { return heroBody().velocity(); }
    Vec3 heroPosition() const { return hero->gameObject().transform().position(); }
    float alpha() const { return hero->gameObject().getComponent<SpriteRenderer>()->color().a; }
    bool passesThrough(int layer) {
        return Physics2D::getIgnoreLayerCollision(engine, kHero, layer);
    }
};

TEST_F(DamageTest, ContactRulesByTagAndNormal) {
    // Holds the two flags before the contact and everything expected after it. Rows where nothing
    // should happen repeat the starting flags as the expected ones.
    struct Case {
        const char* name;
        const char* tag;
        float ny;
        bool yerdeBefore, bumpBefore;
        float vy;  // vertical speed right after the contact (0 when untouched)
        bool dead, yerde, bump;
    };
    // The limits are strict: a normal of 0.6 lands and 0.5 does not, -0.95 bumps and -0.9 does
    // not, and a spring throws at 0.3 but not at 0.1. A bounce clears yerde, yet a spring hit
    // squarely at 1 also passes the landing limit and leaves it set. Grow items, saviours and
    // checkpoints change no flag even at 1, and a snake kills at 0.9, where an enemy would be
    // stomped.
    const Case cases[] = {
        {"landing on ground", "Untagged", 0.6f, false, true, 0, false, true, false},
        {"ground at exactly 0.5", "Untagged", 0.5f, false, true, 0, false, false, true},
        {"head bump", "Untagged", -0.95f, true, false, 0, false, true, true},
        {"ceiling at exactly -0.9", "Untagged", -0.9f, true, false, 0, false, true, false},
        {"grow item overhead", "buyutucu", -1, false, false, 0, false, false, false},
        {"landing on a grow item", "buyutucu", 1, false, true, 0, false, false, true},
        {"landing on a saviour item", "Kurtarici", 1, false, true, 0, false, false, true},
        {"spring", "Yay", 0.3f, true, false, 25, false, false, false},
        {"spring at exactly 0.1", "Yay", 0.1f, true, false, 0, false, true, false},
        {"spring landed on squarely", "Yay", 1, false, true, 25, false, true, false},
        {"stomping an enemy", "enemy", 0.3f, true, false, 10, false, false, false},
        {"enemy from the side", "enemy", 0.05f, true, false, 0, true, true, false},
        {"snake from above", "yilan", 0.9f, false, false, 0, true, false, false},
        {"resting shell from above", "SalyangozVurmadan", 0.9f, true, false, 10, false, false,
         false},
        {"resting shell from the side", "SalyangozVurmadan", 0, true, false, 0, false, true, false},
        {"moving shell from above", "SalyangozTop", 0.5f, true, false, 10, false, false, false},
        {"moving shell from the side", "SalyangozTop", 0, true, false, 0, true, true, false},
        {"pit", "bosluk", 1, false, false, 0, true, false, false},
        {"checkpoint touched as a solid", "CheckPoint", 1, false, true, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh level for each row, since a row that kills the hero would spoil the next.
        startLevel();
        settle();
        // With the speed at zero, a result of 25 or 10 can come only from the contact. No frame
        // runs between here and the checks, so gravity adds nothing.
        heroBody().setVelocity({0, 0});
        // Set after settle(), whose frames could otherwise change the flags.
        hero->yerde = c.yerdeBefore;
        hero->yukariVurdu = c.bumpBefore;
        touch(c.tag, c.ny);
        EXPECT_FLOAT_EQ(velocity().y, c.vy);
        EXPECT_EQ(hero->isDead, c.dead);
        EXPECT_EQ(hero->healthPoints, c.dead ? 0 : 1);
        EXPECT_EQ(heroAnimator().triggerSet("isDead"), c.dead);
        EXPECT_EQ(hero->yerde, c.yerde);
        EXPECT_EQ(hero->yukariVurdu, c.bump);
    }
}

// Riding means becoming a child of the platform, so the hero moves along with it. The object's
// name decides this: the platform has no special tag, and the crate with the same normal is not
// ridden.
TEST_F(DamageTest, TheHeroRidesAnObjectNamedPlatformWhileTouchingIt) {
    startLevel();
    settle();
    GameObject& platform = engine.createObject("Platform");
    platform.transform().setPosition({0, -1, 0});
    Collision c;
    c.gameObject = &platform;
    c.contactCount = 1;
    c.contacts[0].normal = {0, 1};
    hero->onContactBegin(c);
    EXPECT_EQ(hero->gameObject().parent(), &platform);
    EXPECT_TRUE(hero->yerde);
    // The end of the contact must undo the parenting, or the hero would go on moving with a
    // platform it has left.
    hero->onContactEnd(c);
    EXPECT_EQ(hero->gameObject().parent(), nullptr);

    GameObject& other = engine.createObject("Crate");
    c.gameObject = &other;
    hero->onContactBegin(c);
    EXPECT_EQ(hero->gameObject().parent(), nullptr);
}

TEST_F(DamageTest, SmallHeroHitFromTheSideDiesAndTheRevivePanelOpensTwoSecondsLater) {
    extras = [](Engine& e) {
        // The box moves left at 3 units a second. A frame lasts 0.01 seconds, so the limit of 300
        // frames lets it travel 9 units, enough to cover the distance from x = 4.
        buildBox(e, "Walker", "enemy", kEnemies, {4, 0.45f, 0}, {0.8f, 0.8f}, true, {-3, 0});
    };
    startLevel();
    ASSERT_LT(stepUntil([&] { return hero->isDead; }, 300), 300);
    // Taken in the frame of the death, as the start for the count of 200 below.
    const uint64_t died = engine.time().frameCount();
    EXPECT_EQ(hero->healthPoints, 0);
    EXPECT_TRUE(heroAnimator().triggerSet("isDead"));
    // A deadly hit sets only the death trigger; the hurt animation belongs to a hero that
    // survives.
    EXPECT_FALSE(heroAnimator().triggerSet("isHurting"));
    EXPECT_EQ(plays("hurt"), 1);
    EXPECT_FLOAT_EQ(hero->wantedVelocityX(), 0);
    EXPECT_TRUE(passesThrough(kEnemies));
    step();
    EXPECT_FALSE(shown("BuyutBtn"));  // the grow button goes with the hero

    ASSERT_LT(stepUntil([&] { return shown("KurtarPanel"); }, 400), 400);
    // In whole frames: a routine that waits one frame too long is a fault, not a rounding.
    EXPECT_EQ(engine.time().frameCount() - died, 200u);
    // The level stands still behind the panel, so reviving or retrying has to set the scale back
    // to 1.
    EXPECT_FLOAT_EQ(timeScale(), 0);
    EXPECT_FALSE(shown("Kontroller"));
    // No saviour is stored in this test, which is also why the count reads "0".
    EXPECT_FALSE(manager->ReviveBtn->interactable());
    EXPECT_FALSE(manager->FreeReviveBtn->interactable());
    EXPECT_EQ(manager->KurtariciText->text(), "0");
    // The dead hero's layer pairs come back, except 11 which waits for a revival.
    EXPECT_FALSE(passesThrough(kEnemies));
    EXPECT_FALSE(passesThrough(2));
    EXPECT_FALSE(passesThrough(12));
    EXPECT_TRUE(passesThrough(11));
}

// Covers the whole course of a hit that is survived: the shrink, the knock-back, and the time in
// which enemies pass through the hero.
TEST_F(DamageTest, BigHeroHitShrinksIsKnockedBackwardsAndPassesThroughForTwoSeconds) {
    struct Case {
        const char* name;
        float walk;  // input before the hit, to set the facing
        float enemyX, enemyVx;
        Vec2 knockBack;
    };
    // The push depends on the facing and not on the side of the hit. In the second row the enemy
    // comes from behind, and the hero is still thrown to the left, towards it.
    const Case cases[] = {
        {"facing right, hit from ahead", 0, 4, -3, {-5, 10}},
        {"facing right, hit from behind", 0, -4, 3, {-5, 10}},
        {"facing left, hit from ahead", -1, -4, 3, {5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        extras = [&c](Engine& e) {
            buildBox(e, "Walker", "enemy", kEnemies, {c.enemyX, 0.45f, 0}, {0.8f, 0.8f}, true,
                     {c.enemyVx, 0});
        };
        startLevel();
        // Growing raises the health to 2, so the hit costs one point and the size instead of the
        // life.
        manager->BuyutucuAldi();
        ASSERT_EQ(hero->healthPoints, 2);
        // Two frames of input are enough to turn the hero. The axis is then released so that the
        // hero is not walking when the box arrives.
        setAxis(c.walk);
        step(2);
        setAxis(0);
        ASSERT_LT(stepUntil([&] { return hero->isHurting; }, 300), 300);
        const uint64_t hit = engine.time().frameCount();

        EXPECT_FALSE(hero->isDead);
        EXPECT_EQ(hero->healthPoints, 1);
        const Vec3 scale = hero->gameObject().transform().localScale();
        // The sign of the horizontal scale carries the facing, so size and direction are checked
        // apart. A shrink that wrote a plain 0.3 would turn a hero that faces left.
        EXPECT_FLOAT_EQ(std::fabs(scale.x), 0.3f);
        EXPECT_EQ(scale.x > 0, c.walk == 0);  // facing kept through the shrink
        EXPECT_FLOAT_EQ(hero->speed(), 5);
        EXPECT_FALSE(manager->buyuk);
        EXPECT_FALSE(manager->AtesButton->gameObject().getComponent<Image>()->enabled());
        EXPECT_EQ(velocity().x, c.knockBack.x);
        EXPECT_EQ(velocity().y, c.knockBack.y);
        EXPECT_TRUE(heroAnimator().triggerSet("isHurting"));
        EXPECT_FLOAT_EQ(alpha(), 0.5f);
        EXPECT_TRUE(passesThrough(kEnemies));
        EXPECT_TRUE(passesThrough(11));
        EXPECT_TRUE(passesThrough(2));

        // Input still steers dirX, but the knock-back owns the body's velocity.
        setAxis(c.knockBack.x > 0 ? -1 : 1);
        step(4);
        // For a hero thrown left at -5 the input asks for +5, and the body still moves at -5.
        // Without this separation, walking would cancel the knock-back at once.
        EXPECT_FLOAT_EQ(hero->wantedVelocityX(), c.knockBack.x > 0 ? -5 : 5);
        EXPECT_EQ(velocity().x, c.knockBack.x);
        setAxis(0);

        stepUntil([&] { return !hero->isHurting; });
        // Both times count from the frame of the hit. Control returns after 50 frames, half a
        // second, while passing through enemies lasts 200 in all and not 50 plus 200.
        EXPECT_EQ(engine.time().frameCount() - hit, 50u) << "frames hurting";
        stepUntil([&] { return !passesThrough(kEnemies); });
        EXPECT_EQ(engine.time().frameCount() - hit, 200u) << "frames passing through";
        EXPECT_FLOAT_EQ(alpha(), 1);
        EXPECT_FALSE(passesThrough(11));
        EXPECT_FALSE(passesThrough(2));
        EXPECT_EQ(hero->healthPoints, 1);
    }
}

// The handler for triggers must apply the same rule as the one for solid contacts: a big hero
// shrinks and starts GetInvulnerable, a small one dies and starts AdamOldu.
TEST_F(DamageTest, ASnakeHurtsAlsoAsATrigger) {
    for (bool big : {true, false}) {
        SCOPED_TRACE(big ? "big" : "small");
        startLevel();
        settle();
        if (big) manager->BuyutucuAldi();
        GameObject& snake = engine.createObject("Snake");
        snake.setTag("yilan");
        BoxCollider2D& zone = snake.addComponent<BoxCollider2D>();
        zone.setTrigger(true);
        hero->onTriggerEntry(zone);
        EXPECT_EQ(hero->healthPoints, big ? 1 : 0);
        EXPECT_EQ(hero->isDead, !big);
        EXPECT_EQ(hero->isHurting, big);
        EXPECT_EQ(passesThrough(kEnemies), true);  // invulnerable, or dead
        EXPECT_EQ(hero->runningRoutines("GetInvulnerable"), big ? 1 : 0);
        EXPECT_EQ(hero->runningRoutines("AdamOldu"), big ? 0 : 1);
        EXPECT_FALSE(manager->buyuk);
        EXPECT_EQ(plays("hurt"), big ? 1 : 2);
    }
}

// An enemy would take the health from 2 to 1, but a pit takes it to 0 in one contact. The scale
// therefore stays at the big 0.4 and buyuk stays true.
TEST_F(DamageTest, APitKillsABigHeroAtOnceWithoutShrinking) {
    extras = [](Engine& e) { buildBox(e, "Pit", "bosluk", 0, {3, 0.5f, 0}, {1, 1}, true); };
    startLevel();
    settle();
    manager->BuyutucuAldi();
    setAxis(1);
    ASSERT_LT(stepUntil([&] { return hero->isDead; }, 300), 300);
    EXPECT_EQ(hero->healthPoints, 0);
    EXPECT_FLOAT_EQ(hero->gameObject().transform().localScale().x, 0.4f);
    EXPECT_TRUE(manager->buyuk);
    EXPECT_FALSE(manager->AtesButton->interactable());  // the death takes the permission
    EXPECT_TRUE(heroAnimator().triggerSet("isDead"));
    EXPECT_EQ(plays("hurt"), 1);
    // The axis is still held at 1 from the walk into the pit, so a wanted speed of zero shows that
    // the input is being ignored.
    step(10);
    EXPECT_FLOAT_EQ(hero->wantedVelocityX(), 0);  // input is ignored while dead
}

// Three contacts give three sounds but a single AdamOldu routine. A second one would run the steps
// after a death twice, the panel among them.
TEST_F(DamageTest, AHitWhileDeadOnlySoundsAndStartsNoSecondDeath) {
    startLevel();
    settle();
    touch("bosluk", 1);
    ASSERT_TRUE(hero->isDead);
    touch("enemy", 0);
    touch("yilan", 0);
    EXPECT_EQ(hero->healthPoints, 0);
    EXPECT_EQ(hero->runningRoutines("AdamOldu"), 1);
    EXPECT_EQ(hero->runningRoutines("Hurt"), 0);
    EXPECT_EQ(plays("hurt"), 3);
}

TEST_F(DamageTest, ReviveReturnsToTheLastCheckpointEnteredSmallAndInvulnerable) {
    store(keys::Saviours, 1);
    // The floor begins at -2, so walking left past the checkpoints drops the hero off its edge.
    floorLeft = -2;
    floorRight = 12;
    extras = [](Engine& e) {
        buildCheckpoint(e, "CheckPointA", {2, 1.5f, 0});
        buildCheckpoint(e, "CheckPointB", {5, 1.5f, 0});
        buildGround(e, "PitFloor", -8, -2.5f, -3).setTag("bosluk");
    };
    startLevel();
    settle();
    setAxis(1);  // through A and B ...
    stepUntil([&] { return heroPosition().x > 6; });
    // B at x = 5 is the last one entered on the way right.
    EXPECT_EQ(hero->revivalPoint(), &object("CheckPointB"));
    setAxis(-1);  // ... back through B and A, off the left edge into the pit
    ASSERT_LT(stepUntil([&] { return hero->isDead; }, 800), 800);
    setAxis(0);
    // The latest entry wins, not the farthest checkpoint: the way back passes B and then A, so the
    // hero returns to x = 2.
    EXPECT_EQ(hero->revivalPoint(), &object("CheckPointA"));
    ASSERT_LT(stepUntil([&] { return shown("KurtarPanel"); }, 400), 400);
    ASSERT_TRUE(manager->ReviveBtn->interactable());
    EXPECT_EQ(manager->KurtariciText->text(), "1");

    ASSERT_TRUE(click("ReviveBtn"));
    EXPECT_FALSE(hero->isDead);
    EXPECT_EQ(hero->healthPoints, 1);
    EXPECT_FLOAT_EQ(std::fabs(hero->gameObject().transform().localScale().x), 0.3f);
    // No frame has run since the click, so the hero and the camera must both be moved by the
    // revival itself.
    EXPECT_FLOAT_EQ(heroPosition().x, 2);
    EXPECT_FLOAT_EQ(heroPosition().y, 1.5f);
    EXPECT_FLOAT_EQ(scaffold.camera->transform().position().x, 2);
    EXPECT_TRUE(heroAnimator().triggerSet("isCanlan"));
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    EXPECT_TRUE(passesThrough(kEnemies));
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_FALSE(shown("KurtarPanel"));
    EXPECT_TRUE(shown("Kontroller"));
    // The item is spent in the running count, in its text and in the store; leaving out the last
    // would give it back on the next start.
    EXPECT_EQ(manager->caySayisi, 0);
    EXPECT_EQ(manager->CayText->text(), "0");
    EXPECT_EQ(stored(keys::Saviours), 0);
    EXPECT_EQ(plays("click"), 1);

    // The revival gives the same two seconds as a hit. Frame 199 is still inside them and frame
    // 201 is past them, so the end may fall a frame to either side of 200.
    step(199);
    EXPECT_TRUE(passesThrough(kEnemies));
    step(2);
    EXPECT_FALSE(passesThrough(kEnemies));
    // This pair stayed ignored when the panel opened and comes back only with the end of the
    // invulnerability.
    EXPECT_FALSE(passesThrough(11));
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_TRUE(shown("BuyutBtn"));
}

TEST_F(DamageTest, WithoutACheckpointTheHeroRevivesWhereItStarted) {
    store(keys::Saviours, 2);
    heroStart = {-1, 0.5f, 0};
    startLevel();
    settle();
    setAxis(1);
    // Moves the hero off its starting point, since a revival that left it in place would otherwise
    // pass.
    step(30);
    setAxis(0);
    touch("bosluk", 1);
    ASSERT_LT(stepUntil([&] { return shown("KurtarPanel"); }, 400), 400);
    ASSERT_TRUE(click("ReviveBtn"));
    EXPECT_FLOAT_EQ(heroPosition().x, -1);
    EXPECT_FLOAT_EQ(heroPosition().y, 0.5f);
    EXPECT_EQ(manager->caySayisi, 1);
}

// The rule is guarded twice, by the disabled button and by a check in DevamBtn. The sound count
// tells them apart: the dead button gives none, the direct call gives one and still revives
// nobody.
TEST_F(DamageTest, ReviveWithoutASaviourItemOnlyClicks) {
    startLevel();
    settle();
    touch("bosluk", 1);
    ASSERT_LT(stepUntil([&] { return shown("KurtarPanel"); }, 400), 400);
    click("ReviveBtn");  // not interactable: nothing happens
    EXPECT_TRUE(hero->isDead);
    EXPECT_EQ(plays("click"), 0);
    manager->DevamBtn();  // reached some other way, it checks the count itself
    EXPECT_TRUE(hero->isDead);
    EXPECT_TRUE(shown("KurtarPanel"));
    EXPECT_FLOAT_EQ(timeScale(), 0);
    EXPECT_EQ(plays("click"), 1);
}

TEST_F(DamageTest, ARetryAfterADeathLetsTheHeroTouchEverythingAgain) {
    startLevel();
    settle();
    touch("bosluk", 1);
    ASSERT_LT(stepUntil([&] { return shown("KurtarPanel"); }, 400), 400);
    // Confirms that a pair is still ignored before the retry, so the checks below show it being
    // cleared.
    ASSERT_TRUE(passesThrough(11));
    ASSERT_TRUE(click("HayirBtn"));
    ASSERT_TRUE(click("TekrarBtn"));
    step();
    EXPECT_FALSE(passesThrough(11));
    EXPECT_FALSE(passesThrough(kEnemies));
    EXPECT_FALSE(passesThrough(12));
    // Enemies go on passing through each other, so the retry must restore only the hero's pairs
    // and not clear them all.
    EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(engine, kEnemies, kEnemies));
    EXPECT_FALSE(hero->isDead);
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

}  // namespace
}  // namespace hop::testing
