#pragma once
// The shop as the two menus (main menu and level select) have it: coins and items straight
// in the store, and the operations their shop buttons are bound to. A menu derives from it
// and says what else opening and closing the shop does on its screen, and how it clicks.
#include <memory>

#include "game/menus/shop.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/reset_on_copy.h"

namespace hop {

class MenuShop : public Behaviour {
  public:
    MenuShop() = default;
    MenuShop(const MenuShop& other) = default;

    // --- Bound to the shop's controls -----------------------------------------------------
    void MarketAc();
    void MarketKapat();
    void ItemsBtnAc();
    void CharsBtnAc();
    void buyutucuAl();
    void kurtariciAl();
    void tasAl();
    void Char1Secim();
    void Char2Secim();
    void Char3Secim();
    void Char2Alma();
    void Char3Alma();
    /// The item price check.
    void FiyatKontrol();

    /// The shop panel's parts and this screen's prices (set by the scene).
    ShopView shopView;
    ShopPrices shopPrices;

    /// The shop of this screen (made on first use).
    Shop& shop();

  protected:
    /// What else the screen does as the shop opens (before it shows) and after it closes.
    virtual void shopOpening() = 0;
    virtual void shopClosed() = 0;
    /// The screen's click sound.
    virtual void menuClick() = 0;

  private:
    ResetOnCopy<std::unique_ptr<StoreWallet>> wallet_;
    ResetOnCopy<std::unique_ptr<Shop>> shop_;
};

}  // namespace hop
