// The local device services a desktop game and its tests run with: what each answers, and
// that a game's services can be swapped one by one without ever going missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads_client.h"
#include "platform/services/app_shell.h"
#include "platform/services/in_app_review.h"
#include "platform/services/pending.h"
#include "platform/services/services.h"
#include "platform/services/vibration.h"
#include "platform/services/web_client.h"

namespace hop {
namespace {

// Completing with 3 and then 4 leaves 3, so a caller that has already read the result does not see
// it change.
TEST(PendingResult, TheFirstCompletionWins) {
    Pending<int> pending;
    EXPECT_FALSE(pending.done());
    pending.complete(3);
    pending.complete(4);  // a late answer racing the first
    ASSERT_TRUE(pending.done());
    EXPECT_EQ(pending.result(), 3);
}

// The first address is served without a status and is expected to answer 200, the default. A 404
// still counts as an answer; an address that was not served gives networkError with status 0, an
// empty body and an error that contains the address.
TEST(LocalWebClient, AnswersServedAddressesAndCallsEveryOtherANetworkError) {
    LocalWebClient web;
    web.serve("http://time.example/api/json/est/now", R"({"currentDateTime":"2024-05-01T10:00"})");
    web.serve("http://probe.example/", "gone", 404);
    const struct {
        const char* url;
        bool networkError;
        int status;
        const char* body;
    } cases[] = {
        {"http://time.example/api/json/est/now", false, 200,
         R"({"currentDateTime":"2024-05-01T10:00"})"},
        {"http://probe.example/", false, 404, "gone"},  // any HTTP answer means reachable
        {"http://elsewhere.example/", true, 0, ""},
    };
    for (const auto& c : cases) {
        auto reply = web.get(c.url);
        // The reply is complete as soon as get returns, so nothing has to be pumped or waited for
        // before reading it.
        ASSERT_TRUE(reply->done()) << c.url;
        EXPECT_EQ(reply->result().networkError, c.networkError) << c.url;
        EXPECT_EQ(reply->result().status, c.status) << c.url;
        EXPECT_EQ(reply->result().body, c.body) << c.url;
        if (c.networkError) {
            EXPECT_NE(reply->result().error.find(c.url), std::string::npos);
        }
    }
    // The failed request is recorded as well: three calls, three entries.
    EXPECT_EQ(web.requested().size(), 3u);
}

TEST(NoAdsClient, EveryAdFailsToLoadAtOnceAndNeverShows) {
    NoAdsClient ads;
    std::vector<std::string> events;
    // The message arrives as a view, so it is copied into a string that can outlive the callback.
    auto note = [&events](AdEvent e, std::string_view message) {
        events.push_back(std::string(adEventName(e)) + ": " + std::string(message));
    };
    std::unique_ptr<Ad> banner = ads.createBanner("1/banner");
    std::unique_ptr<Ad> interstitial = ads.createInterstitial("1/inter");
    Ad& rewarded = ads.rewardedVideo("1/rewarded");
    EXPECT_EQ(&ads.rewardedVideo("1/rewarded"), &rewarded) << "one shared rewarded video";
    // The caller owns the banner and the interstitial, while the rewarded video is a reference
    // from the client; raw pointers let one loop drive all three.
    for (Ad* ad : {banner.get(), interstitial.get(), &rewarded}) {
        ad->setListener(note);
        ad->load(AdRequest{});
        EXPECT_FALSE(ad->isLoaded());
        ad->show();  // harmless when nothing loaded
    }
    // One event per ad: load reports its failure before it returns, and show adds nothing.
    ASSERT_EQ(events.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with the prefix.
    for (const std::string& e : events) EXPECT_EQ(e.rfind("failed to load: ", 0), 0u) << e;
    // Events follow the loop order, which puts the rewarded video at index 2.
    EXPECT_NE(events[2].find("1/rewarded"), std::string::npos);
}

TEST(NoStoreReview, ARequestFailsSoNoFlowIsLaunched) {
    NoStoreReview review;
    auto request = review.requestReviewFlow();
    ASSERT_TRUE(request->done());
    EXPECT_FALSE(request->result().ok);
    EXPECT_FALSE(request->result().error.empty());
}

TEST(GameServices, ReplacingOneKeepsTheOthersAndNullKeepsTheOneInPlace) {
    Services services;
    AdsClient* ads = &services.ads();
    auto web = std::make_unique<LocalWebClient>();
    // The address is taken before the move, which leaves the unique_ptr empty.
    LocalWebClient* installed = web.get();
    services.install(std::move(web));
    EXPECT_EQ(&services.web(), installed);
    EXPECT_EQ(&services.ads(), ads);
    // The null pointer is typed, which tells install which service is meant.
    services.install(std::unique_ptr<WebClient>());
    EXPECT_EQ(&services.web(), installed);

    // The desktop shell keeps what the game asks of the device for the test to see.
    auto& shell = static_cast<DesktopShell&>(services.shell());
    EXPECT_TRUE(shell.openAddress("market://details?id=" + shell.packageIdentifier()));
    // An empty address is refused and not recorded, so the list below holds just the first one.
    EXPECT_FALSE(shell.openAddress(""));
    EXPECT_EQ(shell.openedAddresses(),
              std::vector<std::string>{"market://details?id=org.hopstone.game"});
    EXPECT_FALSE(shell.quitRequested());
    shell.quit();
    EXPECT_TRUE(shell.quitRequested());

    // The cast is unchecked and relies on a new Services starting with a CountingVibration;
    // installing another kind before this point would make it undefined behaviour.
    auto& buzz = static_cast<CountingVibration&>(services.vibration());
    buzz.vibrateFor(1);
    buzz.vibrate();
    // The two calls are counted apart: vibrateFor(1) gives one timed vibration of 1 ms, and
    // vibrate() raises only the default count.
    EXPECT_EQ(buzz.timedVibrations(), 1);
    EXPECT_EQ(buzz.lastMilliseconds(), 1);
    EXPECT_EQ(buzz.defaultVibrations(), 1);
}

}  // namespace
}  // namespace hop
