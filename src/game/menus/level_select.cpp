/*
 * Sets up the level select from the stored progress and then reacts to its controls. onStart hooks
 * the page callback, then sets music, level buttons and counters before it shows the first world.
 * Page turns come back through sayfaDegisti, which copies the page index and plays the click. The
 * shop hooks hide and restore the screen around a visit, and the store is read again each time, so
 * no setting is cached here.
 */
#include "game/menus/level_select.h"

#include <charconv>
#include <string>

#include "game/control/progress_keys.h"
#include "game/menus/music.h"
#include "game/menus/settings_view.h"
#include "game/ui_kit/focus_navigator.h"
#include "game/ui_kit/paged_window.h"
#include "game/ui_kit/ui_kit.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hop {

namespace {

/// The level number a button's object is named by, or 0 when the name is not a number.
int levelNumber(const Button& button) {
    const std::string& name = button.gameObject().name();
    int n = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be digits: "12" gives 12, while "12a", an empty name or a number too
    // large for int gives 0.
    if (error != std::errc() || end != name.data() + name.size()) return 0;
    return n;
}

void setActive(GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->setActive(on);
}

}  // namespace

void Bolumler::onStart() {
    click = gameObject().getComponent<AudioSource>();
    if (pager) pager->setOnTurn([this] { sayfaDegisti(); });
    MuzikSecici();
    kilit_sistemi();
    YaziGuncelle();
    setActive(MarketPanel, false);
    ws = 0;
    if (pager) {
        pager->showPage(0);
    } else {
        // Without a pager the later worlds are hidden by hand; starting at 1 leaves the first as
        // the scene has it.
        for (size_t i = 1; i < Worlds.size(); ++i) setActive(Worlds[i], false);
    }
    Music* player = Music::Instance(*engine());
    if (player && services().store().getInt(keys::MusicOff) != 0)
        if (AudioSource* menu = player->track(0)) menu->pause();
}

void Bolumler::onFrame() {
    if (!backPressed(*engine())) return;
    if (MarketPanel && MarketPanel->activeSelf())
        MarketKapat();
    else
        AnasayfaAc();
}

void Bolumler::bolum_ac(int bolum_no) {
    // The level number doubles as the scene index. Locked levels are held back by their buttons,
    // which kilit_sistemi makes unpressable, not by a test here.
    engine()->loadScene(bolum_no);
}

void Bolumler::nextBtn() {
    // No click here: the sound comes from sayfaDegisti when the page turns.
    if (pager) pager->next();
}

void Bolumler::backBtn() {
    if (pager) pager->back();
}

void Bolumler::sayfaDegisti() {
    ws = pager->page();
    sesCal();
}

void Bolumler::AnasayfaAc() {
    sesCal();
    engine()->loadScene(kMainMenuScene);
}

void Bolumler::kilit_sistemi() {
    const int bolum = services().store().getInt(keys::HighestLevel);
    for (Button* button : Bolum) {
        if (!button) continue;
        const int n = levelNumber(*button);
        if (n == 0) {
            logLine("Bolumler: level button '" + button->gameObject().name() +
                    "' is not named by its level number");
            // The button keeps the state the scene gave it.
            continue;
        }
        // With a stored level of 7, buttons 1 to 7 open, 8 stays locked, and only 7 shows "Next".
        const bool open = bolum >= n;
        button->setInteractable(open);
        GameObject& o = button->gameObject();
        if (Image* face = o.getComponent<Image>())
            face->setSprite(
                UiKit::sprite(*engine(), open ? "button_level" : "button_level_locked"));
        setActive(o.findChild("Label"), open);
        setActive(o.findChild("Lock"), !open);
        setActive(o.findChild("Next"), n == bolum);
    }
}

void Bolumler::shopOpening() {
    setActive(BolumPencere, false);
    // Whatever is switched off here must be switched on again in shopClosed, or it stays dead
    // after the shop closes.
    for (Button* b : {MarketBtn, AnasayfaBtn})
        if (b) b->setInteractable(false);
}

void Bolumler::shopClosed() {
    setActive(BolumPencere, true);
    for (Button* b : {MarketBtn, AnasayfaBtn})
        if (b) b->setInteractable(true);
    // What was bought shows on the screen's own counters too.
    YaziGuncelle();
}

void Bolumler::sesCal() {
    // The stored key means "off", so 0 lets the click play.
    if (click && services().store().getInt(keys::SoundOff) == 0) click->play();
}

void Bolumler::YaziGuncelle() {
    showStoredCounters(services().store(), {CoinText, BuyutucuText, KurtariciText, TasText});
}

void Bolumler::MuzikSecici() {
    Music* player = Music::Instance(*engine());
    if (!player) return;
    if (services().store().getInt(keys::MusicOff) == 0)
        player->playOnly(0);
    else
        player->stopAll();
}

}  // namespace hop
