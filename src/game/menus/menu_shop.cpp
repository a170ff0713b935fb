/*
 * Ties a menu's shop buttons to one Shop, made on first use together with its wallet. Opening and
 * closing wrap the shop's own calls in the screen's hooks, while the other buttons pass straight
 * on.
 */
#include "game/menus/menu_shop.h"

#include "platform/services/services.h"

namespace hop {

Shop& MenuShop::shop() {
    if (!*shop_) {
        *wallet_ = std::make_unique<StoreWallet>(services().store(), [this] { menuClick(); });
        *shop_ = std::make_unique<Shop>(shopView, shopPrices, **wallet_, services().store());
    }
    return **shop_;
}

void MenuShop::MarketAc() {
    shopOpening();
    shop().open();
    menuClick();
}

void MenuShop::MarketKapat() {
    shop().close();
    shopClosed();
    menuClick();
}

void MenuShop::ItemsBtnAc() {
    shop().showItems();
}
void MenuShop::CharsBtnAc() {
    shop().showCharacters();
}
void MenuShop::buyutucuAl() {
    shop().buyGrowItem();
}
void MenuShop::kurtariciAl() {
    shop().buySaviour();
}
void MenuShop::tasAl() {
    shop().buyStones();
}
void MenuShop::Char1Secim() {
    shop().choose(1);
}
void MenuShop::Char2Secim() {
    shop().choose(2);
}
void MenuShop::Char3Secim() {
    shop().choose(3);
}
void MenuShop::Char2Alma() {
    shop().buyCharacter(2);
}
void MenuShop::Char3Alma() {
    shop().buyCharacter(3);
}
void MenuShop::FiyatKontrol() {
    shop().checkItemPrices();
}

}  // namespace hop
