/*
 * Runs the state of a level scene: item counters, buttons, panels, time scale, music and shop. The
 * start reads the counters from the store into members; gameplay and button calls then change the
 * members, save them as a group through SayiGuncelle and refresh the labels. Opening a blocking
 * panel goes together with time scale 0 and hidden controls, and the time scale, pauseAcik,
 * gameOverAcik and the panels' own active state decide what the back key and closing the shop do.
 * The shop is built on first use and reaches the counters through a wallet that refers back to the
 * manager.
 */
#include "game/control/level_manager.h"

#include <string>
#include <vector>

#include "game/control/progress_keys.h"
#include "game/control/sound_effects.h"
#include "game/menus/music.h"
#include "game/menus/settings_view.h"
#include "game/menus/shop.h"
#include "game/object_names.h"
#include "game/physics_layers.h"
#include "game/player/character.h"
#include "game/services/store_page.h"
#include "game/services/vibration_buttons.h"
#include "game/ui_kit/focus_navigator.h"
#include "game/ui_kit/wired_fields.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/animator.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hop {

namespace {

// The level select's build index; levels are 1..50.
constexpr int kLevelSelectScene = 51;
constexpr float kCharacterLookDelay = 0.1f;
/// The vibration button's buzz: the shortest the device can be asked for.
constexpr int64_t kVibrationMilliseconds = 1;

/// Shows or hides the picture of a button, its face and the icon on it (the fire button
/// keeps its place when hidden).
void showImage(Button* button, bool on) {
    if (!button) return;
    std::vector<Image*> pictures;
    button->gameObject().getComponentsInChildren(pictures, true);
    // Only the Image components are switched, while the objects stay active. Whether the button
    // can be pressed is set separately with setInteractable.
    for (Image* image : pictures) image->setEnabled(on);
}

// Scale 0 freezes the level and 1 runs it. onFrame and back() read the same scale to tell whether
// play is running.
void setTime(Engine& engine, float scale) {
    engine.time().setTimeScale(scale);
}

}  // namespace

OyunYoneticisi* OyunYoneticisi::find(Engine& engine, std::string_view who) {
    GameObject* canvas = engine.find(names::Canvas);
    OyunYoneticisi* manager = canvas ? canvas->getComponent<OyunYoneticisi>() : nullptr;
    // One line covers both causes, no canvas at all and a canvas without the component. The caller
    // gets nullptr either way and has to cope with it.
    if (!manager)
        engine.services().log().line(
            std::string(who) + ": no level manager (OyunYoneticisi) on an object named \"Canvas\"");
    return manager;
}

// --- Start and frame ------------------------------------------------------------------------

void OyunYoneticisi::onStart() {
    reportMissingFields();
    ProgressStore& store = services().store();

    // The routine waits before it does anything, so krkt, which is set further down, is already
    // known when the look is applied.
    startRoutine("FirstKarakterKontrol", FirstKarakterKontrol());
    BolumKontrol();
    JumpBtnKontrol();
    // ileriBtn leaves the frozen finish panel without restoring the scale, so the next level has
    // to set it to 1 itself.
    setTime(*engine(), 1);

    // This has to come before the counters are read, so that the members start from the values it
    // leaves in the store.
    for (const std::string& line : keys::capItemCounters(store)) logLine(line);
    Coins = store.getInt(keys::Coins);
    BuyutucuSayisi = store.getInt(keys::GrowItems);
    caySayisi = store.getInt(keys::Saviours);
    tasSayisi = store.getInt(keys::Stones);

    // The sources are told apart only by their order on the object. With two of them, game over
    // and click work and PowerUp stays null.
    std::vector<AudioSource*> sources = gameObject().getComponents<AudioSource>();
    gameOver = sources.size() > 0 ? sources[0] : nullptr;
    ButtonClick = sources.size() > 1 ? sources[1] : nullptr;
    PowerUp = sources.size() > 2 ? sources[2] : nullptr;
    if (sources.size() < 3)
        logLine(
            "OyunYoneticisi: \"Canvas\" needs three audio sources (game over, click, "
            "power-up), found " +
            std::to_string(sources.size()));

    // The switches are read first because the music call below branches on musicAcik.
    readSwitches(store);
    MusicFirstKontrol();
    MusicKontrolBtnRengi();
    SoundKontrolBtnRengi();
    BuyutBtnKontrol();

    GameObject* hero = engine()->find(names::Hero);
    // krkt may stay null for the whole level, which is why the methods here that use the hero test
    // it first.
    krkt = hero ? hero->getComponent<Character>() : nullptr;
    if (!krkt) logLine("OyunYoneticisi: no hero (Character) on an object named \"karakter\"");

    show(FinishPanel, false);
    show(KurtarPanel, false);
    show(GameOverPanel, false);
    show(PausePanel, false);
    show(MarketPanel, false);
    show(AyarlarPanel, false);

    setLayerCollisionRules();

    // The level starts with the hero counted as small, so throwing is off even when stones are in
    // stock. AtesYetkisiAc makes the button usable and visible again.
    setInteractable(AtesButton, false);
    showImage(AtesButton, false);
    buyuk = false;
    AtesYetkisi = false;

    setText(CayText, std::to_string(caySayisi));
    setText(TasText, std::to_string(tasSayisi));
    setText(CoinText, std::to_string(Coins));
}

void OyunYoneticisi::onFrame() {
    // The two flags are equal exactly when the button is in the wrong state: shown for a dead hero
    // or hidden for a living one. Thus setActive is called only on a change.
    if (buyutucuBtn && krkt && buyutucuBtn->activeSelf() == krkt->isDead)
        buyutucuBtn->setActive(!krkt->isDead);
    // Away from the game (focus lost, minimised, in the background) a running level pauses
    // as its pause button would, so nobody dies while away.
    if (!engine()->appFocused() && !pauseAcik && engine()->time().timeScale() > 0) PauseBtn();
    if (backPressed(*engine())) back();
}

// The tests run from front to back: the shop or the settings may lie over the pause panel, so they
// close before play can resume. The revive, game-over and finish panels need no test of their own,
// because they stand at time scale 0 with pauseAcik false and no branch matches.
void OyunYoneticisi::back() {
    auto shown = [](const GameObject* o) { return o && o->activeSelf(); };
    if (shown(MarketPanel))
        MarkettenCik();
    else if (shown(AyarlarPanel))
        AyarlarKapat();
    else if (pauseAcik)
        ResumeBtn();
    else if (engine()->time().timeScale() > 0)
        PauseBtn();
}

// Gathers the names of unset fields into a single log line, for example "not set: CoinText,
// ReviveBtn". It only reports; the start carries on.
void OyunYoneticisi::reportMissingFields() const {
    struct Slot {
        const char* name;
        const void* value;
    };
    const Slot slots[] = {
        {"CoinText", CoinText},
        {"AtesButton", AtesButton},
        {"TasText", TasText},
        {"CayText", CayText},
        {"FinishPanel", FinishPanel},
        {"KurtarPanel", KurtarPanel},
        {"GameOverPanel", GameOverPanel},
        {"Kontroller", Kontroller},
        {"PausePanel", PausePanel},
        {"KurtariciText", KurtariciText},
        {"CompleteText", CompleteText},
        {"FailedText", FailedText},
        {"ReviveBtn", ReviveBtn},
        {"BuyutBtn", BuyutBtn},
        {"BuyutSayisiText", BuyutSayisiText},
        {"ustBtn", ustBtn},
        {"ustBasBtn", ustBasBtn},
        {"buyutucuBtn", buyutucuBtn},
    };
    std::string missing;
    for (const Slot& s : slots)
        if (!s.value) missing += std::string(missing.empty() ? "" : ", ") + s.name;
    if (!missing.empty())
        logLine("OyunYoneticisi on '" + gameObject().name() + "': not set: " + missing);
}

Routine OyunYoneticisi::FirstKarakterKontrol() {
    // The hero's own start has run by then, so its animator is known.
    co_await WaitSeconds(kCharacterLookDelay);
    karakterKontrol();
}

void OyunYoneticisi::karakterKontrol() {
    // The stored choice counts from 0, the karakter fields and the log from 1: a stored 1 picks
    // karakter2 and is logged as character 2.
    const int chosen = services().store().getInt(keys::SelectedCharacter);
    // A pointer to the member keeps two cases apart: a null look is an unknown choice, a null
    // *look is a known character whose controller was not set.
    const std::shared_ptr<const AnimatorController>* look = nullptr;
    if (chosen == 0)
        look = &karakter1;
    else if (chosen == 1)
        look = &karakter2;
    else if (chosen == 2)
        look = &karakter3;
    if (!look || !krkt || !krkt->anim) return;  // any other choice keeps the scene's look
    if (!*look) {
        logLine("OyunYoneticisi: no animator controller for character " +
                std::to_string(chosen + 1) + " (karakter" + std::to_string(chosen + 1) + ")");
        return;
    }
    krkt->anim->setController(*look);
}

// The stored level only ever rises here: entering level 7 with 5 stored writes 7, with 9 stored it
// leaves 9.
void OyunYoneticisi::BolumKontrol() {
    const int level = engine()->sceneIndex();
    if (services().store().getInt(keys::HighestLevel) < level)
        services().store().setInt(keys::HighestLevel, level);
}

void OyunYoneticisi::JumpBtnKontrol() {
    // One stored mode drives both buttons in opposite directions, so the two jump buttons are not
    // shown together.
    const bool holdMode = showStoredJumpMode(services().store());
    show(ustBasBtn, holdMode);
    show(ustBtn, !holdMode);
}

void OyunYoneticisi::MusicFirstKontrol() {
    if (!Music::Instance(*engine())) return;
    if (musicAcik) {
        MuzikSecici();
    } else {
        MuzikDurdur();
    }
}

// --- Settings -------------------------------------------------------------------------------

void OyunYoneticisi::MusicKontrol() {
    playIfSoundOn(this, ButtonClick);
    if (flipSetting(services().store(), keys::MusicOff, musicAcik))
        MuzikSecici();
    else
        MuzikDurdur();
    MusicKontrolBtnRengi();
}

void OyunYoneticisi::SoundKontrol() {
    // Switching off, the click is the last sound heard.
    if (SoundAcik) playIfSoundOn(this, ButtonClick);
    flipSetting(services().store(), keys::SoundOff, SoundAcik);
    SoundKontrolBtnRengi();
}

void OyunYoneticisi::JumpBtnClick() {
    flipJumpMode(services().store());
    playIfSoundOn(this, ButtonClick);
    JumpBtnKontrol();
}

// --- Shop -----------------------------------------------------------------------------------

/// The level's coins are the manager's, saved with the other three counters.
class OyunYoneticisi::Wallet : public ShopWallet {
  public:
    explicit Wallet(OyunYoneticisi& m) : m_(m) {}
    int coins() const override { return m_.Coins; }
    void spend(int price) override {
        // The caller must have checked the balance, as there is no test here. With 70 coins and a
        // price of 60, 10 are left, shown and saved.
        m_.Coins -= price;
        m_.UpdateCoinText();
        m_.SayiGuncelle();
    }
    // BuyutucuEkle saves the counters and refreshes the grow button itself, so no further
    // SayiGuncelle is needed, unlike in the neighbouring methods.
    void addGrowItem() override { m_.BuyutucuEkle(); }
    void addSaviour() override {
        ++m_.caySayisi;
        setText(m_.CayText, std::to_string(m_.caySayisi));
        m_.SayiGuncelle();
    }
    void addStones(int count) override {
        m_.tasSayisi += count;
        setText(m_.TasText, std::to_string(m_.tasSayisi));
        m_.TasKontrol();
        m_.SayiGuncelle();
    }
    void click() override { playIfSoundOn(&m_, m_.ButtonClick); }
    void characterChosen() override { m_.karakterKontrol(); }

  private:
    // Refers back to the manager that owns this wallet through wallet_, so the wallet must not
    // outlive it.
    OyunYoneticisi& m_;
};

Shop& OyunYoneticisi::market() {
    // Built on the first call, when the fields and prices have been filled in; later calls return
    // the same shop. The prices are read at that moment, so changing the price fields afterwards
    // does not reach a shop that already exists.
    if (!*shop_) {
        ShopView view;
        view.panel = MarketPanel;
        view.items = Items;
        view.chars = Chars;
        view.coins = CoinMarket;
        view.growItems = BuyutucuMarket;
        view.saviours = KurtariciMarket;
        view.stones = TasMarket;
        view.buyGrowItem = BuyutucuAlBtn;
        view.buySaviour = KurtariciAlBtn;
        view.buyStones = TasAlBtn;
        view.growItemPrice = BuyutucuAlText;
        view.saviourPrice = KurtariciAlText;
        view.stonesPrice = TasAlText;
        // In these pairs index 0 is character 2, since character 1 has nothing to buy; the
        // portraits start at character 1.
        view.buyGroup = {Char2al, Char3al};
        view.chooseGroup = {Char2Sec, Char3Sec};
        view.buyCharacter = {Char2alBtn, Char3alBtn};
        view.portraits = {Char1Resim, Char2Resim, Char3Resim};
        // The prices go in by position: stones, grow item, saviour, character 2, character 3. They
        // are plain ints, so a swapped pair would still compile. shopPricesOf uses the same order.
        const ShopPrices prices{TasFiyat, buyutucuFiyat, kurtariciFiyat, char2Fiyat, char3Fiyat};
        *wallet_ = std::make_unique<Wallet>(*this);
        *shop_ = std::make_unique<Shop>(view, prices, **wallet_, services().store());
    }
    return **shop_;
}

void OyunYoneticisi::MarketPanelAc() {
    setTime(*engine(), 0);
    show(Kontroller, false);
    market().open();
    playIfSoundOn(this, ButtonClick);
}

void OyunYoneticisi::MarkettenCik() {
    market().close();
    // Opened from the revive or finish panel, the shop hands back to that panel still
    // frozen, as it does to the pause and game-over panels.
    const bool panelBehind = pauseAcik || gameOverAcik ||
                             (KurtarPanel && KurtarPanel->activeSelf()) ||
                             (FinishPanel && FinishPanel->activeSelf());
    // With no panel behind it, the shop was opened over running play, so time and controls come
    // back together.
    if (!panelBehind) {
        setTime(*engine(), 1);
        show(Kontroller, true);
    }
    playIfSoundOn(this, ButtonClick);
}

void OyunYoneticisi::ItemsBtnAc() {
    market().showItems();
}
void OyunYoneticisi::CharsBtnAc() {
    market().showCharacters();
}
void OyunYoneticisi::TasAl() {
    market().buyStones();
}
void OyunYoneticisi::BuyutucuAl() {
    market().buyGrowItem();
}
void OyunYoneticisi::KurtariciAl() {
    // A successful purchase has raised caySayisi through the wallet by the time this returns. If
    // nothing was bought, the lines below just show the old count again.
    market().buySaviour();
    // The revive panel behind the shop may now be able to revive.
    setText(KurtariciText, std::to_string(caySayisi));
    setInteractable(ReviveBtn, caySayisi > 0);
}
// The shop is asked for characters counted from 1, whereas karakterKontrol reads a stored choice
// counted from 0.
void OyunYoneticisi::Char1Secim() {
    market().choose(1);
}
void OyunYoneticisi::Char2Secim() {
    market().choose(2);
}
void OyunYoneticisi::Char3Secim() {
    market().choose(3);
}
void OyunYoneticisi::Char2Alma() {
    market().buyCharacter(2);
}
void OyunYoneticisi::Char3Alma() {
    market().buyCharacter(3);
}

void OyunYoneticisi::AyarlarAc() {
    show(AyarlarPanel, true);
    playIfSoundOn(this, ButtonClick);
}

void OyunYoneticisi::AyarlarKapat() {
    show(AyarlarPanel, false);
    playIfSoundOn(this, ButtonClick);
}

void OyunYoneticisi::setLayerCollisionRules() {
    layers::applyLevelStartRules(*engine());
}

// --- Counters -----------------------------------------------------------------------------

void OyunYoneticisi::SayiGuncelle() {
    // All four at once, in this order, so that the store always agrees with the level.
    const ProgressStore::IntWrite writes[] = {
        {keys::Coins, Coins},
        {keys::GrowItems, BuyutucuSayisi},
        {keys::Saviours, caySayisi},
        {keys::Stones, tasSayisi},
    };
    services().store().setInts(writes);
}

void OyunYoneticisi::UpdateCoinText() {
    setText(CoinText, std::to_string(Coins));
}

void OyunYoneticisi::AddCoin() {
    ++Coins;
    SayiGuncelle();
    UpdateCoinText();
}

void OyunYoneticisi::TasEkle() {
    tasSayisi += 2;
    SayiGuncelle();
    setText(TasText, std::to_string(tasSayisi));
    // TasAzalt clears AtesYetkisi with the last stone, so the next pair picked up opens the fire
    // button again.
    if (!AtesYetkisi) AtesYetkisiAc();
}

void OyunYoneticisi::TasAzalt() {
    --tasSayisi;
    SayiGuncelle();
    setText(TasText, std::to_string(tasSayisi));
    // Throwing the only stone left saves 0 and then withdraws the permission, so the count does
    // not go on falling through the button.
    if (tasSayisi <= 0) {
        AtesYetkisi = false;
        setInteractable(AtesButton, false);
    }
}

void OyunYoneticisi::AtesYetkisiAc() {
    AtesYetkisi = true;
    setInteractable(AtesButton, true);
    showImage(AtesButton, true);
}

void OyunYoneticisi::AtesYetkisiKapa() {
    AtesYetkisi = false;
    setInteractable(AtesButton, false);
    showImage(AtesButton, false);
}

void OyunYoneticisi::TasKontrol() {
    // Stones bought while the hero is small raise the count only; the fire button stays closed.
    if (!buyuk) return;
    // The picture needs no change, because TasAzalt disables the button at zero without hiding it.
    AtesYetkisi = true;
    setInteractable(AtesButton, true);
}

void OyunYoneticisi::BuyutBtnKontrol() {
    setText(BuyutSayisiText, std::to_string(BuyutucuSayisi));
    // Buyult takes an item without testing the count, so this condition is what keeps the count
    // from going below 0 and a big hero from using another.
    setInteractable(BuyutBtn, !buyuk && BuyutucuSayisi > 0);
}

void OyunYoneticisi::BuyutucuEkle() {
    ++BuyutucuSayisi;
    SayiGuncelle();
    BuyutBtnKontrol();
}

void OyunYoneticisi::BuyutucuAzalt() {
    --BuyutucuSayisi;
    SayiGuncelle();
    BuyutBtnKontrol();
}

void OyunYoneticisi::buyudu() {
    // The flag has to change before the refresh, because BuyutBtnKontrol reads it.
    buyuk = true;
    BuyutBtnKontrol();
}

void OyunYoneticisi::kuculdu() {
    buyuk = false;
    BuyutBtnKontrol();
}

void OyunYoneticisi::BuyutucuAldi() {
    if (!krkt) return;
    krkt->buyukYap();
    krkt->healthPoints += 1;
}

// Using an item has the same effect on the hero as touching one, adds two stones with permission
// to throw, and then takes the item off the stock. From 3 items and no stones it leaves 2 items
// and 2 stones. Both counter steps save on their own.
void OyunYoneticisi::Buyult() {
    BuyutucuAldi();
    TasEkle();
    BuyutucuAzalt();
    playIfSoundOn(this, PowerUp);
}

void OyunYoneticisi::KurtariciEkle() {
    ++caySayisi;
    SayiGuncelle();
    // Two labels carry this count, the level's own and the one on the revive panel, so both are
    // refreshed.
    setText(CayText, std::to_string(caySayisi));
    setText(KurtariciText, std::to_string(caySayisi));
    setInteractable(ReviveBtn, true);
    playIfSoundOn(this, ButtonClick);
}

// --- Fall, revive, game over --------------------------------------------------------------

void OyunYoneticisi::AdamDustu() {
    setTime(*engine(), 0);
    // A rewarded video may have added one in the store meanwhile.
    caySayisi = services().store().getInt(keys::Saviours);
    show(KurtarPanel, true);
    show(Kontroller, false);
    // At zero the panel still opens with its revive button disabled. A saviour bought in the shop
    // or earned from a video enables it, and HayirBtn leads on to game over.
    setInteractable(ReviveBtn, caySayisi > 0);
    setText(KurtariciText, std::to_string(caySayisi));
}

void OyunYoneticisi::DevamBtn() {
    // With no saviour left only the click is heard and the panel stays. Otherwise the item is
    // spent and saved before time runs again: from 2 the store holds 1 when the hero revives.
    if (caySayisi > 0) {
        --caySayisi;
        SayiGuncelle();
        setText(CayText, std::to_string(caySayisi));
        setText(KurtariciText, std::to_string(caySayisi));
        show(KurtarPanel, false);
        setTime(*engine(), 1);
        if (krkt) {
            krkt->healthPoints += 1;
            krkt->Canlan();
        }
        show(Kontroller, true);
    }
    playIfSoundOn(this, ButtonClick);
}

void OyunYoneticisi::FreeRevive() {
    playIfSoundOn(this, ButtonClick);
}

void OyunYoneticisi::OdulAlindi() {
    ProgressStore& store = services().store();
    // Adds one to the store's own number instead of writing the member, and leaves the other three
    // counters alone. AdamDustu takes its count from the store at the next fall.
    store.setInt(keys::Saviours, store.getInt(keys::Saviours) + 1);
    ++caySayisi;
    setInteractable(ReviveBtn, true);
    setText(KurtariciText, std::to_string(caySayisi));
}

void OyunYoneticisi::RateUsButton() {
    openStorePage(*this);
}

void OyunYoneticisi::titret() {
    Vibrator::Vibrate(services(), kVibrationMilliseconds);
}

void OyunYoneticisi::HayirBtn() {
    // The time scale is not touched: AdamDustu set it to 0, and the level stays frozen behind the
    // game-over panel.
    show(KurtarPanel, false);
    GameOverPanelAc();
    playIfSoundOn(this, gameOver);
    MuzikDurdur();
}

void OyunYoneticisi::GameOverPanelAc() {
    show(GameOverPanel, true);
    show(Kontroller, false);
    setText(FailedText, "Level " + std::to_string(engine()->sceneIndex()) + " Failed!");
    // MarkettenCik reads this flag. Nothing here clears it, as TekrarBtn and BolumlerBtn leave the
    // panel by loading a scene.
    gameOverAcik = true;
}

void OyunYoneticisi::TekrarBtn() {
    engine()->loadScene(engine()->sceneIndex());
    setTime(*engine(), 1);
    show(Kontroller, true);
    playIfSoundOn(this, ButtonClick);
    // HayirBtn stopped the track on the way to game over, so a retry has to start it again; a
    // track still playing is left alone.
    MuzikBaslat();
}

// --- Finish and scene changes ---------------------------------------------------------------

void OyunYoneticisi::BolumTamamlandi() {
    MuzikDurdur();
    setTime(*engine(), 0);
    show(FinishPanel, true);
    show(Kontroller, false);
    const int level = engine()->sceneIndex();
    setText(CompleteText, "Level " + std::to_string(level) + " Completed!");
    // Finishing level 4 stores 5, while replaying it with 9 stored changes nothing.
    if (services().store().getInt(keys::HighestLevel) < level + 1)
        services().store().setInt(keys::HighestLevel, level + 1);
}

void OyunYoneticisi::ileriBtn() {
    // After level 50 the sum is 51, which is kLevelSelectScene, so the last level leads to the
    // level select.
    engine()->loadScene(engine()->sceneIndex() + 1);
}

void OyunYoneticisi::BolumlerBtn() {
    playIfSoundOn(this, ButtonClick);
    engine()->loadScene(kLevelSelectScene);
}

void OyunYoneticisi::PauseBtn() {
    // While the app stays in the background, this flag and the zero time scale keep onFrame from
    // pausing again on each frame.
    pauseAcik = true;
    setTime(*engine(), 0);
    show(Kontroller, false);
    show(PausePanel, true);
    playIfSoundOn(this, ButtonClick);
}

void OyunYoneticisi::ResumeBtn() {
    setTime(*engine(), 1);
    show(Kontroller, true);
    show(PausePanel, false);
    playIfSoundOn(this, ButtonClick);
    pauseAcik = false;
}

void OyunYoneticisi::SesCal() {
    playIfSoundOn(this, ButtonClick);
}

// --- Music ------------------------------------------------------------------------------------
// The persistent music player comes from the main menu; a level entered without it (tests,
// a level started directly) plays no music and carries on.

void OyunYoneticisi::MuzikSecici() {
    // A track already playing carries on: a retry does not start the level's tune over.
    if (Music* player = Music::Instance(*engine())) player->playOnly(muzikNo);
}

void OyunYoneticisi::MuzikDurdur() {
    // Stops only the track numbered muzikNo; a missing player or track is passed over.
    if (Music* player = Music::Instance(*engine()))
        if (AudioSource* track = player->track(muzikNo)) track->stop();
}

void OyunYoneticisi::MuzikBaslat() {
    // The stored key is an off switch, so any value but 0 means silence.
    if (services().store().getInt(keys::MusicOff) != 0) return;
    if (Music* player = Music::Instance(*engine()))
        if (AudioSource* track = player->track(muzikNo); track && !track->isPlaying())
            track->play();
}

}  // namespace hop
