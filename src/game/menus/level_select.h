#pragma once
// The level select (scene 51): the worlds one page at a time, a button per level that can be
// pressed up to the highest unlocked level ("bolum"), the counters, the way back to the main
// menu and the menu music.
#include <vector>

#include "game/menus/menu_shop.h"

namespace hop {

class AudioSource;
class Button;
class GameObject;
class PagedWindow;
class Text;

class Bolumler : public Cloneable<Bolumler, MenuShop> {
  public:
    static constexpr int kSceneIndex = 51;
    static constexpr int kMainMenuScene = 0;

    void onStart() override;
    /// The back key closes the shop, or goes back to the main menu.
    void onFrame() override;

    // --- Bound to the screen's controls -------------------------------------------------
    /// Loads level `bolum_no` (its build index); no click sound.
    void bolum_ac(int bolum_no);
    /// Turn to the next or previous world; nothing happens at the last or first one.
    void nextBtn();
    void backBtn();
    /// Back to the main menu.
    void AnasayfaAc();
    /// Every level button pressable exactly when its number is at most "bolum", and looking
    /// locked, open or next to play.
    void kilit_sistemi();

    // --- Fields, in the order the scene knows them ----------------------------------------
    GameObject* MarketPanel = nullptr;
    /// Holds the world panels; hidden while the shop is open.
    GameObject* BolumPencere = nullptr;
    Button* MarketBtn = nullptr;
    Button* AnasayfaBtn = nullptr;
    Text* CoinText = nullptr;
    Text* BuyutucuText = nullptr;
    Text* KurtariciText = nullptr;
    Text* TasText = nullptr;
    /// One panel per world, the first world first.
    std::vector<GameObject*> Worlds;
    /// Index in Worlds of the panel shown.
    int ws = 0;
    /// Every level button; each button's object is named by its level number.
    std::vector<Button*> Bolum;
    /// Turns the pages of BolumPencere; its pages are Worlds.
    PagedWindow* pager = nullptr;

  private:
    void shopOpening() override;
    void shopClosed() override;
    void menuClick() override { sesCal(); }
    void sesCal();
    void YaziGuncelle();
    void MuzikSecici();
    /// After a page turn: the index and the click.
    void sayfaDegisti();

    AudioSource* click = nullptr;
};

}  // namespace hop
