// The review request on the main menu (accept, decline and when it comes back), the rating
// link of the menu and the levels, the in-app review starters against the desktop's local
// flow (a ticket or an error), and the vibration buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/control/progress_keys.h"
#include "game/menus/main_menu.h"
#include "game/services/review_starters.h"
#include "game/services/vibration_buttons.h"
#include "menu_fixture.h"
#include "platform/engine/engine.h"
#include "platform/services/app_shell.h"
#include "platform/services/in_app_review.h"
#include "platform/services/services.h"
#include "platform/services/vibration.h"
#include "platform/store/progress_store.h"

namespace hop::testing {
namespace {

// Drives the main menu and a level by clicks and checks what the store, the log and the platform
// services recorded. The review cases write the counters first and then enter the menu, because
// entering the scene is what advances the count. The in-app review and vibration cases put their
// own service into the engine before the scene is entered, and keep a plain reference or pointer
// to read its tallies, since the engine owns it from then on. Waits are counted in steps of a
// hundredth of a second.
class ReviewTest : public MenuFixture {
  protected:
    AnaSayfa& screen() const { return *engine.find("Canvas")->getComponent<AnaSayfa>(); }
    // The cast is unchecked, so this holds only while the installed shell is the desktop one.
    const DesktopShell& shell() { return static_cast<DesktopShell&>(engine.services().shell()); }
};

TEST_F(ReviewTest, TheRequestComesOnTheSeventhEntryAndAnAnswerDecidesWhenAgain) {
    struct Case {
        const char* answer;  // "", "accept", "decline": the answer given at entry 7
        std::vector<int> entriesShowingIt;
        int coinsAfter;
    };
    const Case cases[] = {
        {"", {7}, 0},            // unanswered: the eighth entry does not ask again
        {"accept", {7}, 200},    // never again
        {"decline", {7, 17}, 0}  // ten entries later
    };
    for (const Case& c : cases) {
        // The store outlives a scene change, so each case clears all three values; inside the
        // entry loop nothing is cleared, as the count has to build up from 1 to 25.
        store(keys::ReviewStartCount, 0);
        store(keys::ReviewAgreed, 0);
        store(keys::Coins, 0);
        std::vector<int> showing;
        // Twenty-five entries reach past the declined request's return at 17, and are long enough
        // to show that the other two answers bring no second request.
        for (int entry = 1; entry <= 25; ++entry) {
            enter(AnaSayfa::kSceneIndex);
            if (!shown("ReviewPanel")) continue;
            showing.push_back(entry);
            EXPECT_TRUE(pressable("PlayBtn"));  // the menu stays usable under it
            EXPECT_TRUE(pressable("MarketBtn"));
            const std::string answer = c.answer;
            if (answer == "accept") {
                ASSERT_TRUE(click("ReviewVerBtn"));
            } else if (answer == "decline") {
                ASSERT_TRUE(click("ReviewVermeBtn"));
            }
            // Either answer closes the panel at once; with no answer it stays up until the scene
            // is entered again.
            EXPECT_EQ(shown("ReviewPanel"), answer.empty());
        }
        EXPECT_EQ(showing, c.entriesShowingIt) << c.answer;
        EXPECT_EQ(stored(keys::Coins), c.coinsAfter) << c.answer;
        EXPECT_EQ(stored(keys::ReviewAgreed), std::string(c.answer) == "accept" ? 1 : 0)
            << c.answer;
    }
}

TEST_F(ReviewTest, AcceptingAddsExactlyTwoHundredToTheBalance) {
    store(keys::Coins, 35);
    // Six entries are already counted, so the next one is the seventh and brings the request.
    store(keys::ReviewStartCount, 6);
    enter(AnaSayfa::kSceneIndex);
    ASSERT_TRUE(shown("ReviewPanel"));
    // No save holds the answer without the thanks: a kill between the saves costs nothing.
    ProgressStore& saved = engine.services().store();
    // The listener reads the store as it stands at each save. An answer shows as the agreed flag
    // at 1 or the count moved off 7; from that moment the coins must already read 35 + 200 = 235,
    // so the coins have to be written first.
    saved.setWriteListener([&](std::string_view key, const ProgressStore::Value*, bool) {
        const bool answered =
            saved.getInt(keys::ReviewAgreed) == 1 || saved.getInt(keys::ReviewStartCount) != 7;
        EXPECT_TRUE(!answered || saved.getInt(keys::Coins) == 235) << "after the save of " << key;
    });
    ASSERT_TRUE(click("ReviewVerBtn"));
    saved.setWriteListener({});
    EXPECT_EQ(stored(keys::Coins), 235);
    // Accepting moves the count from 7 to 10, past the value that shows the panel.
    EXPECT_EQ(stored(keys::ReviewStartCount), 10);
    EXPECT_FALSE(click("ReviewVerBtn"));  // hidden: a second thanks is impossible
    EXPECT_EQ(stored(keys::Coins), 235);
}

TEST_F(ReviewTest, BothRatingControlsOpenTheStorePage) {
    enter(AnaSayfa::kSceneIndex);
    ASSERT_TRUE(click("AyarlarBtn"));
    ASSERT_TRUE(click("RateUsBtn"));
    startLevel();
    ASSERT_TRUE(click("AyarlarBtn"));
    ASSERT_TRUE(click("RateUsBtn"));
    const std::string page = "market://details?id=org.hopstone.game";
    // The same shell serves both scenes, so its list holds the menu's click and then the level's.
    EXPECT_EQ(shell().openedAddresses(), (std::vector<std::string>{page, page}));
    EXPECT_EQ(log().count("Opening " + page), 2);
}

TEST_F(ReviewTest, TheInAppReviewRunsWithATicketAndStopsAtAnError) {
    // An empty error makes the local review succeed; any other text makes the request fail with
    // it.
    for (const std::string error : {"", "the store said no"}) {
        auto local = std::make_unique<LocalStoreReview>(0.3f, error);
        // Taken before the move: the local pointer is empty afterwards, while the object itself
        // stays where it is.
        LocalStoreReview& review = *local;
        engine.services().install(std::move(local));
        enter(AnaSayfa::kSceneIndex);
        auto& starter = *engine.find("DeviceServices")->getComponent<MyReviewManager>();
        EXPECT_EQ(starter.client(), nullptr);
        ASSERT_TRUE(click("AyarlarBtn"));
        ASSERT_TRUE(click("ReviewBtn"));
        EXPECT_EQ(starter.client(), &review);
        EXPECT_EQ(review.requests(), 1);
        // The answer takes 0.3 seconds: 20 steps are 0.2, too early, and 15 more make 0.35, just
        // past it.
        step(20);
        EXPECT_FALSE(starter.ticket()) << "no answer yet";
        step(15);
        if (error.empty()) {
            ASSERT_TRUE(starter.ticket());
            EXPECT_EQ(review.launched(), std::vector<std::string>{starter.ticket()->id});
            step(35);
            EXPECT_FALSE(starter.ticket()) << "cleared once the flow is over";
        } else {
            EXPECT_FALSE(starter.ticket());
            EXPECT_TRUE(review.launched().empty());
        }
        // Both ways out must end the routine; one left running would still be waiting after an
        // error.
        EXPECT_EQ(engine.countRoutines(starter, "StartTheReview"), 0);
    }
    // The level select's twin is the same starter under its own name.
    rManager twin;
    EXPECT_EQ(twin.ticket(), std::nullopt);
}

class VibrationTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        auto counting = std::make_unique<CountingVibration>();
        // Kept before ownership moves to the engine, so the tests can read the counts later.
        vibration = counting.get();
        engine.services().install(std::move(counting));
    }
    CountingVibration* vibration = nullptr;
};

TEST_F(VibrationTest, TwoPressesWithinASecondEndTogetherAtTheFirstOnesEnd) {
    enter(AnaSayfa::kSceneIndex);
    ASSERT_TRUE(click("AyarlarBtn"));
    // Clearing here lets the checks below compare the whole log, free of lines from opening the
    // menu.
    log().clear();
    ASSERT_TRUE(click("TitretBtn"));
    step(50);
    ASSERT_TRUE(click("TitretBtn"));
    EXPECT_EQ(vibration->defaultVibrations(), 2);
    EXPECT_EQ(log().lines(), (std::vector<std::string>{"titredi", "titredi"}));
    // 50 + 49 steps put the clock at 0.99 seconds after the first press, and two more carry it to
    // 1.01.
    step(49);
    EXPECT_EQ(log().count("Durdu"), 0);
    step(2);
    EXPECT_EQ(log().lines(), (std::vector<std::string>{"titredi", "titredi", "Durdu"}));
    // The second press's own second would end at step 150; running to 201 shows that it logs no
    // end of its own.
    step(100);
    EXPECT_EQ(log().count("Durdu"), 1);  // the second press's routine went with the first
}

// The level's button takes the timed call and the menu's the default one, so the default count
// must stay at zero.
TEST_F(VibrationTest, TheLevelsButtonAsksForOneMillisecond) {
    startLevel();
    ASSERT_TRUE(click("AyarlarBtn"));
    ASSERT_TRUE(click("TitretBtn"));
    EXPECT_EQ(vibration->timedVibrations(), 1);
    EXPECT_EQ(vibration->lastMilliseconds(), 1);
    EXPECT_EQ(vibration->defaultVibrations(), 0);
    Vibrator::Cancel(engine.services());
    EXPECT_EQ(vibration->cancels(), 1);
    EXPECT_FALSE(Vibrator::IsAndroid());
}

}  // namespace
}  // namespace hop::testing
