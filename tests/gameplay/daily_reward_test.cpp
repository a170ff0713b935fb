// The daily reward against a world-time server on 127.0.0.1 that the test runs: the series
// across calendar days, the window and its buttons, and every bad reply leaving no window,
// no change and a menu that still answers.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "game/control/progress_keys.h"
#include "game/menus/main_menu.h"
#include "game/services/daily_reward.h"
#include "menu_fixture.h"
#include "platform/engine/engine.h"
#include "platform/services/curl_web_client.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "support/local_http_server.h"

namespace hop::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kProbe = "/probe";
// The menu asks the probe first and the time only after it, so a test that answers just one of the
// two paths still depends on the other.
constexpr const char* kTime = "/api/json/est/now";

// Puts the date in front of a fixed time and offset, so "2026-12-24" becomes
// "2026-12-24T09:41-05:00" and only the first ten characters vary between tests.
std::string timeReply(const std::string& date) {
    return R"({"$id":"1","currentDateTime":")" + date +
           R"(T09:41-05:00","dayOfTheWeek":"Thursday"})";
}

// Runs the real curl client inside the engine against a server owned by the fixture, so timeouts
// and size limits act as they do in play. Tests set the server's answers and the stored keys
// first, then enter the menu, then look at the window and the store.
class DailyRewardTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        ServiceSettings s;
        s.probeUrl = server.url(kProbe);
        s.timeUrl = server.url(kTime);
        // Short limits keep the failing cases quick. They also fix what counts as too late or too
        // big further down: a reply after 1500 ms misses the 600 ms total, and one of 20000
        // characters exceeds 8192 bytes.
        s.connectTimeoutMs = 300;
        s.totalTimeoutMs = 600;
        s.maxBodyBytes = 8192;
        engine.services().setSettings(s);
        auto web = std::make_unique<CurlWebClient>(
            WebLimits{s.connectTimeoutMs, s.totalTimeoutMs, s.maxBodyBytes});
        // The raw pointer has to be taken before the move, which hands ownership to the services
        // and leaves web empty.
        client = web.get();
        engine.services().install(std::move(web));
        // A good probe is the default, so most tests need to set only the time reply.
        server.answer(kProbe, 200, "<html>hello</html>");
    }

    /// Enters the menu and runs frames (10 ms of real time each) until the web requests are
    /// over; the menu's buttons must answer all along.
    void enterAndSettle() {
        // A failed ASSERT returns from this helper alone, and the calling test carries on. These
        // macros also need a function returning void, which is why the date and the window check
        // live in enterOn.
        enter(AnaSayfa::kSceneIndex);
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        // The body runs before the first check, because inFlight() may still be zero until a frame
        // has let the menu start its request. The five-second limit turns a hung request into a
        // failure instead of an endless loop.
        do {
            std::this_thread::sleep_for(5ms);
            step();
            ASSERT_TRUE(pressable("PlayBtn"));
        } while (client->inFlight() > 0 && std::chrono::steady_clock::now() < giveUp);
        // Two more frames let the menu act on the last reply before a test looks at the window.
        step(2);
        ASSERT_EQ(client->inFlight(), 0) << "a request outlived its routine";
    }

    /// Enters the menu with the service saying `date`; returns whether the window opened.
    bool enterOn(const std::string& date) {
        server.answer(kTime, 200, timeReply(date));
        enterAndSettle();
        return shown("DailyRewardPanel");
    }

    /// The day buttons that can be pressed now.
    std::string offered() const {
        // Collects digits, so "1" means day one alone and an empty string means no day. A button
        // under a visible cover is left out even when it could be pressed.
        std::string days;
        for (int k = 1; k <= 5; ++k)
            if (pressable("Day" + std::to_string(k) + "Btn") &&
                !shown("Day" + std::to_string(k) + "Cover"))
                days += std::to_string(k);
        return days;
    }

    std::string storedDate() const {
        return engine.services().store().getString(keys::DailyLastDate);
    }

    LocalHttpServer server;
    // Not owned; the engine's services hold the client.
    CurlWebClient* client = nullptr;
};

TEST_F(DailyRewardTest, TheFirstEntryAsksNothingAndTheSecondOffersDayOne) {
    enterAndSettle();
    EXPECT_EQ(stored(keys::DailyStartCount), 1);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(log().count("Açma Sayısı: 1"), 1);
    EXPECT_FALSE(shown("DailyRewardPanel"));

    log().clear();
    ASSERT_TRUE(enterOn("2026-12-24"));
    EXPECT_EQ(server.requests(), (std::vector<std::string>{kProbe, kTime}));
    EXPECT_EQ(offered(), "1");
    EXPECT_EQ(storedDate(), "2026-12-24");  // stored as the service gave it, before any claim
    EXPECT_EQ(stored(keys::DailyStreakDay), 1);
    // Compares the whole log, so an extra, missing or reordered line fails as well.
    const std::vector<std::string> expected{"2",          "Açma Sayısı: 2", "Success Internet",
                                            "2026-12-24", "First Game",     "First Reward",
                                            "Gün : 1"};
    EXPECT_EQ(log().lines(), expected);
    // The window locks the shop, settings and quit; play stays.
    EXPECT_FALSE(pressable("MarketBtn"));
    EXPECT_FALSE(pressable("AyarlarBtn"));
    EXPECT_FALSE(pressable("CikisBtn"));
    ASSERT_TRUE(click("Day1Btn"));
    EXPECT_EQ(stored(keys::Coins), 20);
    EXPECT_FALSE(shown("DailyRewardPanel"));
    EXPECT_TRUE(pressable("MarketBtn"));
}

TEST_F(DailyRewardTest, TheSeriesFollowsTheServicesCalendarDays) {
    struct Visit {
        const char* date;
        const char* offered;  // "" : no window
        const char* line;
    };
    // The rows build on one another, since each visit starts from the date and day the last one
    // stored. 2027 is no leap year, so February 28 and March 1 are neighbours and day 4 leads to
    // 5. From March 2 to March 4 a day is skipped, and the series starts again at 1.
    const Visit visits[] = {
        {"2027-02-25", "1", "First Reward"},
        {"2027-02-25", "", nullptr},  // same day
        {"2027-02-26", "2", "Other Days"},
        {"2027-02-27", "3", "Other Days"},
        {"2027-02-28", "4", "Other Days"},
        {"2027-03-01", "5", "Other Days"},  // across the month's end
        {"2027-03-02", "5", "Other Days"},  // day 5 again after day 5
        {"2027-03-01", "", nullptr},        // the service's date went backwards
        {"2027-03-04", "1", "Yeniden"},     // a day missed
        {"2027-03-05", "2", "Other Days"},
    };
    // Uses up the entry that sends no request; otherwise the first row would open no window.
    enterAndSettle();  // the first entry
    for (const Visit& v : visits) {
        // Taken before entering, because the menu writes the new date as soon as it opens the
        // window.
        const std::string before = storedDate();
        const int dayBefore = stored(keys::DailyStreakDay);
        log().clear();
        EXPECT_EQ(enterOn(v.date), *v.offered != '\0') << v.date;
        EXPECT_EQ(offered(), v.offered) << v.date;
        if (v.line) {
            EXPECT_EQ(log().count(v.line), 1) << v.date;
            EXPECT_EQ(storedDate().substr(0, 10), v.date);
            click("DailyRewardKapatBtn");  // closing forfeits the day; it does not come back
        } else {
            EXPECT_EQ(storedDate(), before) << v.date;
            EXPECT_EQ(stored(keys::DailyStreakDay), dayBefore) << v.date;
        }
    }
}

TEST_F(DailyRewardTest, EachDayGrantsItsRewardAndClosesTheWindow) {
    struct Case {
        int day;
        int coins, growItems, stones, saviours;
    };
    const Case cases[] = {
        {1, 20, 0, 0, 0}, {2, 50, 0, 0, 0}, {3, 0, 1, 1, 0}, {4, 0, 0, 0, 1}, {5, 0, 1, 0, 1}};
    for (const Case& c : cases) {
        store(keys::DailyStartCount, 5);
        // Day one is reached through a gap of months from a stored day of 7, so only a restart can
        // give it. The others follow from the day before: for day 3 the store holds 2 and
        // yesterday's date.
        store(keys::DailyStreakDay, c.day == 1 ? 7 : c.day - 1);
        engine.services().store().setString(keys::DailyLastDate,
                                            c.day == 1 ? "2026-01-01" : "2026-05-04");
        // Equal starting amounts show a reward that lands on the wrong item. Day 3 must leave 10
        // coins, 11 grow items, 11 stones and 10 saviours.
        for (auto key : {keys::Coins, keys::GrowItems, keys::Stones, keys::Saviours})
            store(key, 10);
        ASSERT_TRUE(enterOn("2026-05-05")) << c.day;
        ASSERT_EQ(offered(), std::to_string(c.day));
        ASSERT_TRUE(click("Day" + std::to_string(c.day) + "Btn"));
        EXPECT_EQ(stored(keys::Coins), 10 + c.coins) << c.day;
        EXPECT_EQ(stored(keys::GrowItems), 10 + c.growItems) << c.day;
        EXPECT_EQ(stored(keys::Stones), 10 + c.stones) << c.day;
        EXPECT_EQ(stored(keys::Saviours), 10 + c.saviours) << c.day;
        EXPECT_FALSE(shown("DailyRewardPanel"));
        EXPECT_TRUE(pressable("CikisBtn"));
    }
}

TEST_F(DailyRewardTest, ABadReplyOpensNoWindowAndChangesNothing) {
    struct Case {
        const char* what;
        const char* probePath;  // the probe's answer
        LocalHttpServer::Answer probe;
        LocalHttpServer::Answer time;
    };
    const LocalHttpServer::Answer fine{200, "ok"};
    // Several rows are nearly right on purpose. "yesterday!" has the ten characters of a date,
    // February 30 has its shape but does not exist, and the huge reply starts with a valid one.
    const Case cases[] = {
        {"probe never answers", kProbe, {200, "", 0ms, true}, {200, timeReply("2026-06-02")}},
        {"probe garbage", kProbe, {200, "", 0ms, false, true}, {200, timeReply("2026-06-02")}},
        {"time never answers", kProbe, fine, {200, "", 0ms, true}},
        {"time too late", kProbe, fine, {200, timeReply("2026-06-02"), 1500ms}},
        {"time garbage", kProbe, fine, {200, "", 0ms, false, true}},
        {"time huge", kProbe, fine, {200, timeReply("2026-06-02") + std::string(20000, ' ')}},
        {"field missing", kProbe, fine, {200, R"({"currentDate":"2026-06-02"})"}},
        {"too short", kProbe, fine, {200, R"({"currentDateTime":"2026-6-2"})"}},
        {"not a date", kProbe, fine, {200, R"({"currentDateTime":"2026-02-30T00:00"})"}},
        {"letters", kProbe, fine, {200, R"({"currentDateTime":"yesterday!"})"}},
        {"server error page", kProbe, fine, {503, "<h1>busy</h1>"}},
        {"empty", kProbe, fine, {200, ""}},
    };
    // Both starting states would open a window on a good reply for June 2: day one with no stored
    // date, day three after day 2 on June 1. A window that stays shut is therefore due to the bad
    // reply.
    for (const bool firstWindow : {true, false}) {
        for (const Case& c : cases) {
            store(keys::DailyStartCount, 3);
            store(keys::DailyStreakDay, firstWindow ? 0 : 2);
            engine.services().store().setString(keys::DailyLastDate,
                                                firstWindow ? "" : "2026-06-01");
            // Both answers are set again for every case, so nothing is left over from the one
            // before.
            server.answer(c.probePath, c.probe);
            server.answer(kTime, c.time);
            enterAndSettle();
            EXPECT_FALSE(shown("DailyRewardPanel")) << c.what;
            EXPECT_EQ(storedDate(), firstWindow ? "" : "2026-06-01") << c.what;
            EXPECT_EQ(stored(keys::DailyStreakDay), firstWindow ? 0 : 2) << c.what;
            EXPECT_TRUE(pressable("MarketBtn")) << c.what;
        }
    }
}

TEST_F(DailyRewardTest, AStoredDateThatCannotBeReadCountsAsNone) {
    store(keys::DailyStartCount, 4);
    store(keys::DailyStreakDay, 4);
    // Read as a day it would be the one before the visit, and the stored day 4 would lead to 5.
    // Offering day 1 shows that the text was not understood and the series began anew.
    engine.services().store().setString(keys::DailyLastDate, "24/12/2026");
    ASSERT_TRUE(enterOn("2026-12-25"));
    EXPECT_EQ(offered(), "1");
    EXPECT_EQ(storedDate(), "2026-12-25");
}

TEST_F(DailyRewardTest, LeavingTheMenuLetsTheRequestsGo) {
    store(keys::DailyStartCount, 3);
    // The probe never answers, so the request is still open when the menu is left.
    server.answer(kProbe, {200, "", 0ms, true});
    enter(AnaSayfa::kSceneIndex);
    // Waits until the server sees the connection, so that leaving the menu has to drop a request
    // that is really under way.
    const auto giveUp = std::chrono::steady_clock::now() + 2s;
    while (server.openConnections() == 0 && std::chrono::steady_clock::now() < giveUp) step();
    ASSERT_EQ(client->inFlight(), 1);
    ASSERT_TRUE(click("PlayBtn"));
    settleLoad();
    step();
    EXPECT_EQ(client->inFlight(), 0);
}

}  // namespace
}  // namespace hop::testing
