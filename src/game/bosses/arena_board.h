#pragma once
// A king's arena board: a trigger zone at the arena's entrance. The hero walking in starts
// the king's fight after `beklemeSuresi` and pans the camera right at 5 units per second up
// to `bitisNoktasi`; the level's finish sign stays hidden until the king's object is gone.
// One board written once; each king class has its board under its own name.
#include "game/bosses/kings.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reset_on_copy.h"

namespace hop {

class OyunYoneticisi;

class ArenaBoard : public Behaviour {
  public:
    static constexpr float kPanSpeed = 5;

    void onStart() override;
    void onFrame() override;
    void onTriggerEntry(Collider2D& other) override;

    /// The point whose x the pan ends at.
    GameObject* bitisNoktasi = nullptr;
    /// The finish sign: hidden on start, shown once the king is gone.
    GameObject* bitisTabela = nullptr;
    /// The king's object.
    GameObject* boss = nullptr;
    /// The camera the pan moves; the level's "Main Camera" when the map names none.
    GameObject* kamera = nullptr;
    /// Seconds between the hero's entry and the start of the fight.
    float beklemeSuresi = 0;

    bool signShown() const { return oldu; }
    bool panning() const { return geldi; }

  protected:
    /// The king behaviour this board addresses on `boss`, or nullptr.
    virtual BossKing* kingOn(GameObject& object) const = 0;

  private:
    OyunYoneticisi* oy = nullptr;
    bool oldu = false;
    bool stung_ = false;
    bool geldi = false;
    float speed = kPanSpeed;
    /// `boss` as a reference that reads null once the king's object is gone.
    ResetOnCopy<Ref<GameObject>> king_;
};

template <class Self, class King>
class KingBoard : public Cloneable<Self, ArenaBoard> {
  protected:
    BossKing* kingOn(GameObject& object) const override { return object.getComponent<King>(); }
};

class BossFightBoardSkeleton : public KingBoard<BossFightBoardSkeleton, SkeletonKing> {};
class BossFightEnd : public KingBoard<BossFightEnd, TrollKing> {};
class YetiKingBoard : public KingBoard<YetiKingBoard, YetiKing> {};
class BuyucuKingBoard : public KingBoard<BuyucuKingBoard, BuyucuKing> {};

}  // namespace hop
