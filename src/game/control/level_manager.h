#pragma once
// The level manager: the one behaviour of a level scene that owns the item counters (and
// saves them after every change), the fire and grow buttons, the panels (pause, revive,
// game over, finish) and the time scale. It sits on the object named "Canvas"; every
// gameplay object finds it there when it starts.
#include <memory>
#include <string_view>

#include "game/menus/settings_view.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/reset_on_copy.h"

namespace hop {

class AnimatorController;
class AudioSource;
class Button;
class Character;
class Engine;
class GameObject;
class Image;
class Shop;
class ShopWallet;
class Text;

class OyunYoneticisi : public Cloneable<OyunYoneticisi, Behaviour>, public SettingsSwitches {
  public:
    /// The level manager on the object named "Canvas", or nullptr; `who` names the asker in
    /// the log line written when there is none.
    static OyunYoneticisi* find(Engine& engine, std::string_view who);

    void onStart() override;
    void onFrame() override;

    // --- Called by gameplay objects -------------------------------------------------------
    /// One more coin.
    void AddCoin();
    /// Two more stones; throwing becomes permitted.
    void TasEkle();
    /// One stone fewer; at none left the fire button stops being usable (it stays shown).
    void TasAzalt();
    void AtesYetkisiAc();
    void AtesYetkisiKapa();
    /// After stones were bought: a big hero may throw again.
    void TasKontrol();
    /// A grow item touched by a small hero: the hero grows and gains a health point.
    void BuyutucuAldi();
    /// One more stored grow item.
    void BuyutucuEkle();
    void BuyutucuAzalt();
    void buyudu();
    void kuculdu();
    /// One more saviour item.
    void KurtariciEkle();
    /// The hero has fallen: time stops and the revive panel opens.
    void AdamDustu();
    /// The hero reached the finish: time stops, the finish panel opens, the next level unlocks.
    void BolumTamamlandi();

    // --- Bound to UI buttons ---------------------------------------------------------------
    /// Revive by spending a saviour item.
    void DevamBtn();
    /// "No" on the revive panel: game over.
    void HayirBtn();
    /// The free-revive offer (the video itself belongs to the ads).
    void FreeRevive();
    /// A rewarded video was watched to the end: one more saviour item, in the store too.
    void OdulAlindi();
    /// Opens the game's page in the app store.
    void RateUsButton();
    /// The vibration button: the device vibrates for 1 ms.
    void titret();
    /// Play the level again.
    void TekrarBtn();
    void ileriBtn();
    /// To the level select.
    void BolumlerBtn();
    void PauseBtn();
    void ResumeBtn();
    /// Use a stored grow item.
    void Buyult();
    /// The click sound for buttons that do nothing else here.
    void SesCal();
    /// The settings panel's switches: music, sound effects, hold or press jumping. Each
    /// writes its setting to the store at once.
    void MusicKontrol();
    void SoundKontrol();
    void JumpBtnClick();
    /// Opens and closes the settings panel; the game carries on underneath.
    void AyarlarAc();
    void AyarlarKapat();
    /// The shop: opening freezes the level and hides the controls; closing resumes play
    /// only when no other panel (pause, revive, game over, finish) waits behind it.
    /// The back key (Escape, Android's back): closes the shop or the settings, resumes from
    /// the pause panel, pauses a running level; the revive, game-over and finish panels
    /// wait for a choice.
    void back();
    void MarketPanelAc();
    void MarkettenCik();
    void ItemsBtnAc();
    void CharsBtnAc();
    void TasAl();
    void BuyutucuAl();
    void KurtariciAl();
    void Char1Secim();
    void Char2Secim();
    void Char3Secim();
    void Char2Alma();
    void Char3Alma();
    /// The shop while this level runs (null before the start).
    Shop* shop() const { return shop_->get(); }

    // --- Fields, in the order the level data knows them (the settings switches are
    // SettingsSwitches') ----------------------------------------------------------------------
    int Coins = 0;
    Text* CoinText = nullptr;
    bool buyuk = false;
    bool AtesYetkisi = false;
    Button* AtesButton = nullptr;
    int tasSayisi = 0;
    Text* TasText = nullptr;
    int caySayisi = 0;
    Text* CayText = nullptr;
    GameObject* FinishPanel = nullptr;
    GameObject* KurtarPanel = nullptr;
    GameObject* GameOverPanel = nullptr;
    GameObject* Kontroller = nullptr;
    GameObject* PausePanel = nullptr;
    GameObject* MarketPanel = nullptr;
    GameObject* AyarlarPanel = nullptr;
    Text* KurtariciText = nullptr;
    Text* CompleteText = nullptr;
    Text* FailedText = nullptr;
    Button* ReviveBtn = nullptr;
    Button* FreeReviveBtn = nullptr;

  private:
    Character* krkt = nullptr;

  public:
    int kurtariciFiyat = 0;
    int buyutucuFiyat = 0;
    int TasFiyat = 0;
    Button* BuyutucuAlBtn = nullptr;
    Button* TasAlBtn = nullptr;
    Button* KurtariciAlBtn = nullptr;
    Button* BuyutBtn = nullptr;
    Text* BuyutucuAlText = nullptr;
    Text* KurtariciAlText = nullptr;
    Text* TasAlText = nullptr;
    Text* BuyutSayisiText = nullptr;
    int BuyutucuSayisi = 0;

  private:
    AudioSource* gameOver = nullptr;
    AudioSource* ButtonClick = nullptr;
    AudioSource* PowerUp = nullptr;

  public:
    Text* CoinMarket = nullptr;
    Text* BuyutucuMarket = nullptr;
    Text* KurtariciMarket = nullptr;
    Text* TasMarket = nullptr;
    GameObject* ustBtn = nullptr;
    GameObject* ustBasBtn = nullptr;
    GameObject* buyutucuBtn = nullptr;
    std::shared_ptr<const AnimatorController> karakter1;
    std::shared_ptr<const AnimatorController> karakter2;
    std::shared_ptr<const AnimatorController> karakter3;
    GameObject* Items = nullptr;
    GameObject* Chars = nullptr;
    GameObject* Char2al = nullptr;
    GameObject* Char3al = nullptr;
    GameObject* Char2Sec = nullptr;
    GameObject* Char3Sec = nullptr;
    Button* Char1Sec = nullptr;
    Button* Char2SecBtn = nullptr;
    Button* Char3SecBtn = nullptr;
    Button* Char2alBtn = nullptr;
    Button* Char3alBtn = nullptr;
    int char2Fiyat = 0;
    int char3Fiyat = 0;
    Image* Char1Resim = nullptr;
    Image* Char2Resim = nullptr;
    Image* Char3Resim = nullptr;
    int muzikNo = 0;

  private:
    bool pauseAcik = false;
    bool gameOverAcik = false;

  public:
    // Read-only views of the run-time state (HUD checks and tests).
    bool paused() const { return pauseAcik; }
    bool gameOverShown() const { return gameOverAcik; }
    Character* hero() const { return krkt; }

  private:
    Routine FirstKarakterKontrol();
    void karakterKontrol();
    void BolumKontrol();
    void JumpBtnKontrol();
    void MusicFirstKontrol();
    void BuyutBtnKontrol();
    void setLayerCollisionRules();
    void SayiGuncelle();
    void UpdateCoinText();
    void GameOverPanelAc();
    void MuzikSecici();
    void MuzikDurdur();
    void MuzikBaslat();
    void reportMissingFields() const;
    Shop& market();

    class Wallet;
    friend class Wallet;
    ResetOnCopy<std::unique_ptr<ShopWallet>> wallet_;
    ResetOnCopy<std::unique_ptr<Shop>> shop_;
};

}  // namespace hop
