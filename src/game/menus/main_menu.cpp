/*
 * Drives the main menu from the progress store, which holds what has to outlive the screen; the
 * object itself keeps copies of the sound and music switches and of the entry count. The start
 * puts stored values in order, loads the switches, then sets buttons and music from them. Handlers
 * that change progress or settings write the store and then refresh the screen. The shop, settings
 * and daily reward panels lock three menu buttons while open, and the back key closes them through
 * the same handlers as their buttons.
 */
#include "game/menus/main_menu.h"

#include <string>

#include "game/control/progress_keys.h"
#include "game/menus/level_select.h"
#include "game/menus/music.h"
#include "game/menus/settings_view.h"
#include "game/services/store_page.h"
#include "game/ui_kit/focus_navigator.h"
#include "game/ui_kit/wired_fields.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/app_shell.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"

namespace hop {

namespace {

/// The entry on which the review request shows, when the player has not answered yet.
constexpr int kReviewEntry = 7;
/// After an answer the entry count restarts here: past the request for good once accepted,
/// ten entries short of it once declined.
constexpr int kReviewAccepted = 10;
// Declining stores 7 - 10 = -3; each start adds one, so the tenth start after it reaches 7 again.
constexpr int kReviewDeclined = kReviewEntry - 10;
constexpr int kReviewThanks = 200;

}  // namespace

void AnaSayfa::onStart() {
    click = gameObject().getComponent<AudioSource>();
    ProgressStore& store = services().store();
    if (store.getInt(keys::Coins) < 0) store.setInt(keys::Coins, 0);
    for (const std::string& line : keys::capItemCounters(store)) logLine(line);
    show(ReviewPanel, false);
    // The count is raised and saved before the test, so a stored 6 becomes 7 and shows the
    // request. The test is for equality: a player who leaves the request unanswered goes on to 8
    // and is past it.
    girisSayisi = store.getInt(keys::ReviewStartCount) + 1;
    store.setInt(keys::ReviewStartCount, girisSayisi);
    logLine(std::to_string(store.getInt(keys::ReviewStartCount)));
    if (girisSayisi == kReviewEntry && store.getInt(keys::ReviewAgreed) == 0)
        show(ReviewPanel, true);
    engine()->time().setTimeScale(1);
    JumpBtnKontrol();
    BolumKontrol();
    show(MarketPanel, false);
    show(AyarlarPanel, false);
    show(DailyRewardPanel, false);
    show(resetPanel, false);
    // Has to come before the three calls below, which read musicAcik and SoundAcik. Both start out
    // false, so without this the music would be paused and both buttons would show off.
    readSwitches(store);
    MusicFirstKontrol();
    MusicKontrolBtnRengi();
    SoundKontrolBtnRengi();
}

// One press closes one panel. The reset question is tested first because askReset leaves other
// panels as they are, so it can be up together with one of them. The other three go through their
// closing handlers, which also unlock the menu buttons.
void AnaSayfa::onFrame() {
    if (!backPressed(*engine())) return;
    auto shown = [](const GameObject* o) { return o && o->activeSelf(); };
    if (shown(resetPanel))
        cancelReset();
    else if (shown(MarketPanel))
        MarketKapat();
    else if (shown(AyarlarPanel))
        AyarlarKapat();
    else if (shown(DailyRewardPanel))
        DailyRewardPencereKapat();
}

void AnaSayfa::ReviewVer() {
    ProgressStore& store = services().store();
    // The thanks are saved first: a game killed before the answer is saved has paid them and
    // does not ask again (this entry's count is past the request already).
    store.setInt(keys::Coins, store.getInt(keys::Coins) + kReviewThanks);
    store.setInt(keys::ReviewStartCount, kReviewAccepted);
    store.setInt(keys::ReviewAgreed, 1);
    show(ReviewPanel, false);
    YaziGuncelle();
}

void AnaSayfa::ReviewVerme() {
    ProgressStore& store = services().store();
    store.setInt(keys::ReviewStartCount, kReviewDeclined);
    store.setInt(keys::ReviewAgreed, 0);
    show(ReviewPanel, false);
}

void AnaSayfa::RateUsButton() {
    openStorePage(*this);
}

void AnaSayfa::PlayBtn() {
    SesCal();
    engine()->loadScene(Bolumler::kSceneIndex);
}

void AnaSayfa::Cikis() {
    SesCal();
    services().shell().quit();
}

void AnaSayfa::AyarlarAc() {
    ButtonlarKapat();
    show(AyarlarPanel, true);
    SesCal();
}

void AnaSayfa::AyarlarKapat() {
    ButtonlarAc();
    show(AyarlarPanel, false);
    SesCal();
}

void AnaSayfa::DailyRewardPencereAc() {
    show(DailyRewardPanel, true);
    ButtonlarKapat();
}

void AnaSayfa::DailyRewardPencereKapat() {
    show(DailyRewardPanel, false);
    ButtonlarAc();
}

void AnaSayfa::Sifirla() {
    ProgressStore& store = services().store();
    // All eight values go to the store in one call. The highest level restarts at 1, the floor
    // BolumKontrol keeps, and character 0 is the first one, because the shop stores its choice
    // counted from 0.
    const ProgressStore::IntWrite writes[] = {
        {keys::Coins, 0},
        {keys::GrowItems, 0},
        {keys::Saviours, 0},
        {keys::Stones, 0},
        {keys::HighestLevel, 1},
        {keys::SelectedCharacter, 0},
        {keys::SecondCharacterOwned, 0},
        {keys::ThirdCharacterOwned, 0},
    };
    store.setInts(writes);
    YaziGuncelle();
}

void AnaSayfa::askReset() {
    show(resetPanel, true);
    SesCal();
}

void AnaSayfa::confirmReset() {
    Sifirla();
    show(resetPanel, false);
    SesCal();
}

void AnaSayfa::cancelReset() {
    show(resetPanel, false);
    SesCal();
}

// The setting flips even when there is no music player; only the playback part is skipped then.
// Track 0 is the menu tune, paused rather than stopped so that it keeps its place.
void AnaSayfa::MusicKontrol() {
    SesCal();
    Music* player = Music::Instance(*engine());
    AudioSource* menu = player ? player->track(0) : nullptr;
    if (flipSetting(services().store(), keys::MusicOff, musicAcik)) {
        if (menu) menu->play();
    } else if (menu) {
        menu->pause();
    }
    MusicKontrolBtnRengi();
}

void AnaSayfa::SoundKontrol() {
    flipSetting(services().store(), keys::SoundOff, SoundAcik);
    SoundKontrolBtnRengi();
    SesCal();  // heard only when sound has just come back on
}

// The jump mode has no copy in this class, so the pictures and caption are redrawn by reading back
// what was just stored.
void AnaSayfa::JumpBtnClick() {
    flipJumpMode(services().store());
    SesCal();
    JumpBtnKontrol();
}

void AnaSayfa::ButtonlarKapat() {
    for (Button* b : {MarketBtn, AyarlarBtn, CikisBtn}) setInteractable(b, false);
}

void AnaSayfa::ButtonlarAc() {
    for (Button* b : {MarketBtn, AyarlarBtn, CikisBtn}) setInteractable(b, true);
}

// Silent until onStart has found the audio source and read the switches.
void AnaSayfa::SesCal() {
    if (click && SoundAcik) click->play();
}

void AnaSayfa::BolumKontrol() {
    ProgressStore& store = services().store();
    if (store.getInt(keys::HighestLevel) <= 0) store.setInt(keys::HighestLevel, 1);
}

// Works before the shop has ever been opened, because shop() makes it on first use.
void AnaSayfa::YaziGuncelle() {
    shop().showCounters();
}

void AnaSayfa::JumpBtnKontrol() {
    showStoredJumpMode(services().store());
}

// Applies the stored switch without changing it, unlike MusicKontrol. The player must have awoken
// by now, since its track list is empty until then.
void AnaSayfa::MusicFirstKontrol() {
    Music* player = Music::Instance(*engine());
    AudioSource* menu = player ? player->track(0) : nullptr;
    if (!menu) return;
    if (musicAcik) {
        // Coming back from the level select, the menu tune carries on where it was.
        if (!menu->isPlaying()) menu->play();
    } else {
        menu->pause();
    }
}

}  // namespace hop
