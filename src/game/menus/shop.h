#pragma once
// The shop and the wardrobe, told once for the three screens that have them (the main menu,
// the level select and every level). The items tab sells a pack of ten stones, one grow item
// and one saviour item; the characters tab buys the second and third hero once each and
// chooses any owned one. What differs between the screens, where the coins are kept and how
// a screen clicks, is its ShopWallet.
//
// No purchase can spend coins the player does not have: the buy buttons are checked against
// the balance whenever it changes and whenever a tab opens.
#include <array>
#include <functional>

namespace hop {

class Button;
class GameObject;
class Image;
class ProgressStore;
class Text;

/// Prices in coins, from the screen's settings (shopPricesOf): a level's map or a menu's
/// declared scene settings.
struct ShopPrices {
    int stones = 0;  // a pack of kStonePack
    int growItem = 0;
    int saviour = 0;
    int character2 = 0;
    int character3 = 0;
};

/// The parts of the shop panel a screen hands to its shop.
struct ShopView {
    GameObject* panel = nullptr;
    GameObject* items = nullptr;  // the items tab's content
    GameObject* chars = nullptr;  // the characters tab's content
    Text* coins = nullptr;
    Text* growItems = nullptr;
    Text* saviours = nullptr;
    Text* stones = nullptr;
    Button* buyGrowItem = nullptr;
    Button* buySaviour = nullptr;
    Button* buyStones = nullptr;
    /// The price captions of the three items (filled in when the shop opens), or null.
    Text* growItemPrice = nullptr;
    Text* saviourPrice = nullptr;
    Text* stonesPrice = nullptr;
    /// Characters 2 and 3: the buy group (shown while not owned) and the choose group.
    std::array<GameObject*, 2> buyGroup{};
    std::array<GameObject*, 2> chooseGroup{};
    std::array<Button*, 2> buyCharacter{};
    /// The three portraits: white when chosen, grey otherwise.
    std::array<Image*, 3> portraits{};
};

/// Where a screen keeps the coins and items, and its click.
class ShopWallet {
  public:
    virtual ~ShopWallet() = default;
    virtual int coins() const = 0;
    /// Takes `price` from the coins, shows and saves the new balance.
    virtual void spend(int price) = 0;
    virtual void addGrowItem() = 0;
    virtual void addSaviour() = 0;
    virtual void addStones(int count) = 0;
    virtual void click() = 0;
    /// After a character was chosen (a level dresses the hero at once).
    virtual void characterChosen() {}
};

class Shop {
  public:
    static constexpr int kStonePack = 10;

    Shop(const ShopView& view, const ShopPrices& prices, ShopWallet& wallet, ProgressStore& store)
        : view_(view), prices_(prices), wallet_(wallet), store_(store) {}

    const ShopView& view() const { return view_; }
    const ShopPrices& prices() const { return prices_; }

    /// Shows the panel on the items tab with every check made; no click (the screens click
    /// at different moments of their opening).
    void open();
    void close();
    bool isOpen() const;
    /// The tabs: click, show one, hide the other, check the prices.
    void showItems();
    void showCharacters();
    /// Which tab is shown: "items", "chars", or "" while the shop is closed.
    const char* tab() const;

    void buyGrowItem();
    void buySaviour();
    void buyStones();
    /// Character k of 1..3: chosen, and (2 and 3) bought once.
    void choose(int k);
    void buyCharacter(int k);

    /// Buy buttons interactable exactly when the coins cover the price.
    void checkItemPrices();
    /// Characters 2 and 3: the buy group while not owned (its button by the price), else
    /// the choose group.
    void checkCharacters();
    /// Portraits white for the chosen character, grey for the others.
    void showChosen();
    /// The four counters from the store.
    void showCounters();

  private:
    void afterPurchase();

    ShopView view_;
    ShopPrices prices_;
    ShopWallet& wallet_;
    ProgressStore& store_;
};

/// The menus' wallet: coins and items straight in the store.
class StoreWallet : public ShopWallet {
  public:
    StoreWallet(ProgressStore& store, std::function<void()> click)
        : store_(store), click_(std::move(click)) {}
    int coins() const override;
    void spend(int price) override;
    void addGrowItem() override;
    void addSaviour() override;
    void addStones(int count) override;
    void click() override {
        if (click_) click_();
    }

  private:
    ProgressStore& store_;
    std::function<void()> click_;
};

}  // namespace hop
