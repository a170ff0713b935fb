/*
 * Runs the shop panel: buying items and characters, choosing a character and keeping buttons,
 * prices and counters in step. Coins are read and spent through the wallet, while ownership and
 * the chosen character go straight to the store. A purchase tests the balance, hands over the
 * goods, takes the coins and then redraws, since the button checks read the balance as it stands.
 */
#include "game/menus/shop.h"

#include <string>

#include "game/control/progress_keys.h"
#include "game/menus/settings_view.h"
#include "game/ui_kit/ui_style.h"
#include "game/ui_kit/wired_fields.h"
#include "platform/engine/game_object.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hop {

namespace {

void setPrice(Text* label, int price) {
    if (label) label->setText(std::to_string(price) + " Coins");
}

// Indexed by character number minus 2, like the two-entry arrays of the view.
constexpr std::string_view kOwnedKeys[] = {keys::SecondCharacterOwned, keys::ThirdCharacterOwned};

}  // namespace

void Shop::open() {
    show(view_.panel, true);
    show(view_.items, true);
    show(view_.chars, false);
    setPrice(view_.growItemPrice, prices_.growItem);
    setPrice(view_.saviourPrice, prices_.saviour);
    setPrice(view_.stonesPrice, prices_.stones);
    checkItemPrices();
    showCounters();
}

void Shop::close() {
    show(view_.panel, false);
}

bool Shop::isOpen() const {
    return view_.panel && view_.panel->activeInHierarchy();
}

// The panel's state decides first, as the tab contents keep their own active flags while the panel
// is hidden.
const char* Shop::tab() const {
    if (!isOpen()) return "";
    if (view_.chars && view_.chars->activeSelf()) return "chars";
    return "items";
}

void Shop::showItems() {
    wallet_.click();
    show(view_.items, true);
    show(view_.chars, false);
    checkItemPrices();
}

void Shop::showCharacters() {
    wallet_.click();
    show(view_.items, false);
    show(view_.chars, true);
    checkCharacters();
    showChosen();
}

// The buy buttons are disabled while the coins fall short; the purchases check again, so no
// other way in (a replay, a key) can take the balance below zero. The goods are saved before
// the coins are taken: a game killed between the two saves has given the item away rather
// than taken the coins for nothing.

void Shop::buyGrowItem() {
    // Exactly enough is enough: 50 coins buy an item priced 50 and leave 0.
    if (wallet_.coins() < prices_.growItem) return;
    wallet_.addGrowItem();
    wallet_.spend(prices_.growItem);
    afterPurchase();
}

void Shop::buySaviour() {
    if (wallet_.coins() < prices_.saviour) return;
    wallet_.addSaviour();
    wallet_.spend(prices_.saviour);
    afterPurchase();
}

void Shop::buyStones() {
    if (wallet_.coins() < prices_.stones) return;
    // The price covers the whole pack, so it is taken once for ten stones.
    wallet_.addStones(kStonePack);
    wallet_.spend(prices_.stones);
    afterPurchase();
}

// Runs after the coins are taken. The characters are checked too, because a cheaper purchase can
// leave too little for one of them.
void Shop::afterPurchase() {
    wallet_.click();
    showCounters();
    checkItemPrices();
    checkCharacters();
}

// Characters count from 1 here and from 0 in the store, so choosing 2 stores 1. The wallet is told
// last, when the new choice can already be read from the store.
void Shop::choose(int k) {
    if (k < 1 || k > 3) return;
    wallet_.click();
    store_.setInt(keys::SelectedCharacter, k - 1);
    showChosen();
    wallet_.characterChosen();
}

void Shop::buyCharacter(int k) {
    const int price = k == 2 ? prices_.character2 : prices_.character3;
    // The range test stands first so that kOwnedKeys is not indexed outside its two entries; the
    // price picked above for such a k goes unused. A character already owned is refused, so it is
    // not paid for twice.
    if (k < 2 || k > 3 || wallet_.coins() < price || store_.getInt(kOwnedKeys[k - 2]) != 0) return;
    wallet_.click();
    store_.setInt(kOwnedKeys[k - 2], 1);
    wallet_.spend(price);
    showCounters();
    checkCharacters();
    checkItemPrices();
    // Buying does not choose the character; the portraits still mark the stored choice.
    showChosen();
}

void Shop::checkItemPrices() {
    const int coins = wallet_.coins();
    setInteractable(view_.buyGrowItem, coins >= prices_.growItem);
    setInteractable(view_.buySaviour, coins >= prices_.saviour);
    setInteractable(view_.buyStones, coins >= prices_.stones);
}

void Shop::checkCharacters() {
    const int coins = wallet_.coins();
    const int price[] = {prices_.character2, prices_.character3};
    for (size_t i = 0; i < 2; ++i) {
        const bool owned = store_.getInt(kOwnedKeys[i]) != 0;
        show(view_.buyGroup[i], !owned);
        show(view_.chooseGroup[i], owned);
        if (!owned) setInteractable(view_.buyCharacter[i], coins >= price[i]);
    }
}

// The stored number is the portrait's index: a stored 2 lights the third portrait.
void Shop::showChosen() {
    const int chosen = store_.getInt(keys::SelectedCharacter);
    for (int i = 0; i < 3; ++i)
        if (Image* portrait = view_.portraits[static_cast<size_t>(i)])
            portrait->setColor(chosen == i ? ui_style::kOn : ui_style::kOff);
}

void Shop::showCounters() {
    // The values must follow the field order of CounterTexts: coins, grow items, saviours, stones.
    showStoredCounters(store_, {view_.coins, view_.growItems, view_.saviours, view_.stones});
}

int StoreWallet::coins() const {
    return store_.getInt(keys::Coins);
}

// Does not test the balance itself; the caller must have compared it with the price.
void StoreWallet::spend(int price) {
    store_.setInt(keys::Coins, store_.getInt(keys::Coins) - price);
}

void StoreWallet::addGrowItem() {
    store_.setInt(keys::GrowItems, store_.getInt(keys::GrowItems) + 1);
}

void StoreWallet::addSaviour() {
    store_.setInt(keys::Saviours, store_.getInt(keys::Saviours) + 1);
}

void StoreWallet::addStones(int count) {
    store_.setInt(keys::Stones, store_.getInt(keys::Stones) + count);
}

}  // namespace hop
