#pragma once
// The boxes the hero strikes from below. One family: the coin box gives a coin per strike
// until its stock runs out; the item boxes give up, on the first strike, the item that
// waits hidden inside them and then rises out (the grow item from BuyuKutu, the saviour
// item from the hidden KurtarBox, which is invisible and one-way until struck). Every box
// turns into its empty look 0.05 s after its last gift and loses the tag "Tugla", so
// enemies standing on it stop reading it.
#include <string_view>

#include "game/objects/struck_block.h"
#include "game/types/field_value.h"

namespace hop {

class Animator;
class AudioSource;
class BoxCollider2D;
class CapsuleCollider2D;
class OyunYoneticisi;
class PlatformEffector2D;
class ReleasedItem;
class SpriteRenderer;

/// What the three boxes share: the full and empty looks, the bump animation, the turn to
/// empty (`BosKutu`).
class StrikeBox : public StruckBlock {
  public:
    void onAwake() override;
    void onStart() override;
    void remapReferences(const ReferenceMap& map) override;

    /// The full look: the box's own sprite unless the level names another.
    SpriteRenderer* dolu = nullptr;
    /// The empty look: the sprite of the child named "bos" unless the level names another.
    SpriteRenderer* bos = nullptr;

    /// Whether the empty look is showing.
    bool looksEmpty() const;

  protected:
    bool mayFlagStrike() const override { return !looksEmpty(); }
    /// Starts `BosKutu`: 0.05 s later the box looks empty and is untagged.
    void startEmptying();
    void fireBump();

    OyunYoneticisi* oy = nullptr;
    Animator* CoinAnim = nullptr;

  private:
    Routine BosKutu();
};

/// Gives one coin per strike from below while it has any left.
class CoinBox : public Cloneable<CoinBox, StrikeBox> {
  public:
    void onAwake() override;
    void onStart() override;
    void onContactBegin(const Collision& collision) override;

    /// Coins the box holds when the level starts.
    int totalCoins = 3;

    int coinsLeft() const { return coinsKalan; }

  private:
    void getCoin();
    int coinsKalan = 0;
    AudioSource* CoinSes = nullptr;
};

/// A box with an item inside: the first strike lets the item rise out. The item is made
/// from `item` as the box's child when the box comes into being.
class ItemBox : public StrikeBox {
  public:
    void onAwake() override;
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;
    void remapReferences(const ReferenceMap& map) override;

    /// What waits inside (a prefab); a box without one is refused by the level loader.
    PrefabRef item;
    /// The box has been struck.
    bool vurdu = false;
    /// The item has finished rising out of the box and is a pickup of its own now.
    bool cikti = false;

    /// The item object inside the box (the child made from `item`).
    GameObject* releasedItem() const { return inside_; }

  protected:
    /// The item's behaviour, added to the made child when its prefab does not carry it.
    virtual ReleasedItem& addItemBehaviour(GameObject& item) const = 0;
    /// What the hidden box adds to a strike before the item is given.
    virtual void revealHidden() {}

    GameObject* inside_ = nullptr;

  private:
    void getCoin();
    Routine donerGoster();
};

/// Holds the grow item (`Buyutucu`).
class BuyuKutu : public Cloneable<BuyuKutu, ItemBox> {
  public:
    /// The grow item inside (same object as releasedItem()).
    GameObject* doner() const { return inside_; }

  protected:
    ReleasedItem& addItemBehaviour(GameObject& item) const override;
};

/// The hidden box: invisible, its capsule collider off and its box collider governed by a
/// one-way effector (set up in its prefab) until the first strike makes it solid from every
/// side and shows it. Holds the saviour item (`Kurtarici`).
class KurtarBox : public Cloneable<KurtarBox, ItemBox> {
  public:
    /// The saviour item inside (same object as releasedItem()).
    GameObject* cay() const { return inside_; }

    void onStart() override;

  protected:
    ReleasedItem& addItemBehaviour(GameObject& item) const override;
    void revealHidden() override;

  private:
    BoxCollider2D* bc = nullptr;
    CapsuleCollider2D* cc = nullptr;
    PlatformEffector2D* pe = nullptr;
};

}  // namespace hop
