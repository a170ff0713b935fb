#include "game/services/daily_reward.h"

#include <string_view>

#include "game/control/progress_keys.h"
#include "game/menus/main_menu.h"
#include "game/object_names.h"
#include "game/services/calendar_date.h"
#include "platform/engine/engine.h"
#include "platform/services/services.h"
#include "platform/services/web_client.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"

namespace hop {
namespace {

/// The world-time reply's field, a double quote, a colon and a double quote: what comes
/// after it begins with the date.
constexpr std::string_view kDateSeparator = "currentDateTime\":\"";
constexpr int kLastDay = 5;

}  // namespace

void DailyReward::onStart() {
    if (GameObject* canvas = engine()->find(names::Canvas)) an = canvas->getComponent<AnaSayfa>();
    ProgressStore& store = services().store();
    AcmaSayisi = store.getInt(keys::DailyStartCount) + 1;
    store.setInt(keys::DailyStartCount, AcmaSayisi);
    if (deleted) {
        store.deleteKey(keys::DailyLastDate);
        store.deleteKey(keys::DailyStartCount);
    }
    logLine("Açma Sayısı: " + std::to_string(AcmaSayisi));
    if (store.getInt(keys::DailyStartCount) > 1) startRoutine("CheckInternet", CheckInternet());
}

Routine DailyReward::CheckInternet() {
    // Held by this routine alone: when it ends, or the scene goes, the request goes with it.
    auto reply = services().web().get(url);
    while (!reply->done()) co_await NextFrame{};
    if (reply->result().networkError) co_return;
    logLine("Success Internet");
    startRoutine("CheckDate", CheckDate());
}

Routine DailyReward::CheckDate() {
    auto reply = services().web().get(urlDate);
    while (!reply->done()) co_await NextFrame{};
    if (reply->result().networkError) co_return;
    const std::string& body = reply->result().body;
    const size_t at = body.find(kDateSeparator);
    sDate = at == std::string::npos ? std::string() : body.substr(at + kDateSeparator.size(), 10);
    logLine(sDate);
    // Without a real date there is nothing to compare: offering day 1 and storing an empty
    // date would repeat on every entry. The next entry asks again.
    if (!readCalendarDate(sDate)) co_return;
    DailyCheck();
}

void DailyReward::DailyCheck() {
    ProgressStore& store = services().store();
    const auto today = readCalendarDate(sDate);
    if (!today) return;
    const auto last = readCalendarDate(store.getString(keys::DailyLastDate));
    if (!last) {
        // Never a window before (or a stored date that cannot be read, which counts the same).
        store.setInt(keys::DailyStreakDay, 1);
        logLine("First Game");
        logLine("First Reward");
        store.setString(keys::DailyLastDate, sDate);
    } else {
        const auto days = (*today - *last).count();
        if (days <= 0) return;
        if (days == 1) {
            const int day = store.getInt(keys::DailyStreakDay);
            store.setInt(keys::DailyStreakDay, day < kLastDay ? day + 1 : kLastDay);
            logLine("Other Days");
        } else {
            logLine("Yeniden");
            store.setInt(keys::DailyStreakDay, 1);
        }
        store.setString(keys::DailyLastDate, midnightDateTimeText(*today));
    }
    pencereAc();
    Reward();
}

void DailyReward::Reward() {
    const int day = services().store().getInt(keys::DailyStreakDay);
    logLine("Gün : " + std::to_string(day));
    for (int k = 1; k <= kDays; ++k) {
        if (Button* b = gunBtn[k - 1]) b->setInteractable(k == day);
        if (GameObject* cover = engeller[k - 1]) cover->setActive(k != day);
    }
}

void DailyReward::pencereAc() {
    if (an) an->DailyRewardPencereAc();
}

void DailyReward::pencereKapat() {
    if (an) an->DailyRewardPencereKapat();
}

void DailyReward::grant(std::string_view key, int amount) {
    ProgressStore& store = services().store();
    store.setInt(key, store.getInt(key) + amount);
}

void DailyReward::day1btn() {
    grant(keys::Coins, 20);
    pencereKapat();
}

void DailyReward::day2btn() {
    grant(keys::Coins, 50);
    pencereKapat();
}

void DailyReward::day3btn() {
    grant(keys::GrowItems, 1);
    grant(keys::Stones, 1);
    pencereKapat();
}

void DailyReward::day4btn() {
    grant(keys::Saviours, 1);
    pencereKapat();
}

void DailyReward::day5btn() {
    grant(keys::GrowItems, 1);
    grant(keys::Saviours, 1);
    pencereKapat();
}

}  // namespace hop
