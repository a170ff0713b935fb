#pragma once
// The items that rise out of an item box (the box drives the rise): once out they walk
// sideways at 3 units a second, turn back at walls, fall under gravity and wait for the
// hero. One family: the grow item `Buyutucu` and the saviour item `Kurtarici` differ only
// in what the hero's touch gives.
#include "game/objects/pickup.h"

namespace hop {

class ItemBox;
class OyunYoneticisi;

class ReleasedItem : public Pickup {
  public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;

    bool walksRight() const { return movingRight; }

  protected:
    /// Whether the hero's touch collects the item now.
    virtual bool collectableBy(const GameObject& /*hero*/) const { return true; }
    /// The level manager's calls for a pickup.
    virtual void give(OyunYoneticisi& manager) const = 0;

  private:
    Routine BuyutucuAldi();

    /// The box the item came out of (its parent); `bk` or `kb` by the item's kind.
    ItemBox* box = nullptr;
    OyunYoneticisi* oy = nullptr;
    bool movingRight = true;
};

/// The grow item: a small hero grows, a big one stores a grow item; both gain two stones.
/// A dead hero (waiting for the revive panel) does not pick it up; it walks on.
class Buyutucu : public Cloneable<Buyutucu, ReleasedItem> {
  protected:
    bool collectableBy(const GameObject& hero) const override;
    void give(OyunYoneticisi& manager) const override;
};

/// The saviour item: one more revive.
class Kurtarici : public Cloneable<Kurtarici, ReleasedItem> {
  protected:
    void give(OyunYoneticisi& manager) const override;
};

}  // namespace hop
