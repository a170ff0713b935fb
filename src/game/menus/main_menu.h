#pragma once
// The main menu (scene 0), where every run starts: its start repairs the store, counts the
// entry and starts or pauses the menu music; it offers play, quit, the settings, the shop and
// the reset of all progress (behind a confirmation, since it wipes what the player earned).
#include "game/menus/menu_shop.h"
#include "game/menus/settings_view.h"

namespace hop {

class AudioSource;
class Button;
class GameObject;

class AnaSayfa : public Cloneable<AnaSayfa, MenuShop>, public SettingsSwitches {
  public:
    static constexpr int kSceneIndex = 0;

    void onStart() override;
    /// The back key closes the open panel (reset question, shop, settings).
    void onFrame() override;

    // --- Bound to the screen's controls -------------------------------------------------
    /// To the level select.
    void PlayBtn();
    /// Ends the game.
    void Cikis();
    void AyarlarAc();
    void AyarlarKapat();
    void DailyRewardPencereAc();
    void DailyRewardPencereKapat();
    /// Wipes the progress: coins and items 0, only level 1 open, character 1 and nothing
    /// bought. The settings, the entry count and the reward keys stay.
    void Sifirla();
    void MusicKontrol();
    void SoundKontrol();
    void JumpBtnClick();
    /// The review request: accepting thanks the player with 200 coins at once and never
    /// asks again; declining asks again ten entries later.
    void ReviewVer();
    void ReviewVerme();
    /// Opens the game's page in the app store.
    void RateUsButton();

    /// The reset asks first; only "yes" wipes.
    void askReset();
    void confirmReset();
    void cancelReset();

    // --- Fields, in the order the scene knows them (the settings switches are
    // SettingsSwitches') ----------------------------------------------------------------------
    GameObject* AyarlarPanel = nullptr;
    GameObject* MarketPanel = nullptr;
    GameObject* ReviewPanel = nullptr;
    GameObject* DailyRewardPanel = nullptr;
    Button* MarketBtn = nullptr;
    Button* AyarlarBtn = nullptr;
    Button* CikisBtn = nullptr;
    int girisSayisi = 0;
    /// The confirmation before the reset.
    GameObject* resetPanel = nullptr;

  private:
    void shopOpening() override { ButtonlarKapat(); }
    void shopClosed() override { ButtonlarAc(); }
    void menuClick() override { SesCal(); }
    void ButtonlarKapat();
    void ButtonlarAc();
    void SesCal();
    void BolumKontrol();
    void YaziGuncelle();
    void JumpBtnKontrol();
    void MusicFirstKontrol();

    AudioSource* click = nullptr;
};

}  // namespace hop
