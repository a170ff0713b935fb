/*
 * Implements boxes the hero strikes from below: one gives a coin per strike, the others release a
 * single item. StrikeBox holds the shared part, the full and empty looks, the bump and the delayed
 * change to empty. An item box makes its item as it awakes, puts it to rest at start, and after
 * the strike raises it frame by frame until it becomes solid. Subclasses choose the item's
 * behaviour and may reveal a hidden box when it is struck.
 */
#include "game/objects/boxes.h"

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/objects/released_items.h"
#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/platform_effector.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hop {

namespace {

// Every box's controller bumps the box on this trigger.
constexpr std::string_view kBump = "getCoin";
constexpr std::string_view kEmptyLook = "bos";
constexpr float kEmptyDelay = 0.05f;

// The item inside starts just above the box's middle and rises 3 units a second until it
// stands 2.71 units up; its sprite shows 0.2 s after the strike.
constexpr Vec3 kItemStart{0, 0.1f, 0};
// The rise from 0.1 to 2.71 at 3 units a second takes about 0.87 s. When the sprite appears after
// 0.2 s, the item is already at about 0.7.
constexpr float kItemTop = 2.71f;
constexpr float kItemRise = 3;
constexpr float kItemShowDelay = 0.2f;

void show(SpriteRenderer* sprite, bool on) {
    if (sprite) sprite->setEnabled(on);
}

}  // namespace

// --- StrikeBox ---------------------------------------------------------------------------------

void StrikeBox::onAwake() {
    // Sprites that are already wired are kept; the lookup only fills gaps. A box without an empty
    // look leaves bos null, and looksEmpty then stays false.
    if (!dolu) dolu = gameObject().getComponent<SpriteRenderer>();
    if (!bos)
        if (GameObject* look = gameObject().findChild(kEmptyLook))
            bos = look->getComponent<SpriteRenderer>();
    show(bos, false);
}

void StrikeBox::remapReferences(const ReferenceMap& map) {
    dolu = map.remap(dolu);
    bos = map.remap(bos);
}

void StrikeBox::onStart() {
    gameObject().setTag(std::string(tags::Block));
    oy = OyunYoneticisi::find(*engine(), gameObject().name());
    CoinAnim = gameObject().getComponent<Animator>();
}

bool StrikeBox::looksEmpty() const {
    return bos && bos->enabled();
}

void StrikeBox::startEmptying() {
    startRoutine("BosKutu", BosKutu());
}

// A box without an animator simply does not bump; the rest of the strike goes on.
void StrikeBox::fireBump() {
    if (CoinAnim) CoinAnim->setTrigger(kBump);
}

// The box keeps its full look and Block tag for 0.05 s after the strike, then changes both
// together.
Routine StrikeBox::BosKutu() {
    co_await WaitSeconds(kEmptyDelay);
    show(dolu, false);
    show(bos, true);
    gameObject().setTag(std::string(tags::Untagged));
}

// --- CoinBox -----------------------------------------------------------------------------------

void CoinBox::onAwake() {
    StrikeBox::onAwake();
    coinsKalan = totalCoins;
    // A box set up with no coins turns empty without being struck.
    if (coinsKalan <= 0) startEmptying();
}

void CoinBox::onStart() {
    StrikeBox::onStart();
    CoinSes = gameObject().getComponent<AudioSource>();
}

void CoinBox::onContactBegin(const Collision& collision) {
    // The count is tested before paying, so a strike during the short delay before the box looks
    // empty gives nothing. With totalCoins 3, the third strike brings the count to 0 and starts
    // the emptying.
    if (coinsKalan > 0 && isStrikeFromBelow(collision)) {
        getCoin();
        if (coinsKalan <= 0) startEmptying();
    }
}

void CoinBox::getCoin() {
    playIfSoundOn(oy, CoinSes);
    --coinsKalan;
    if (oy) oy->AddCoin();
    fireBump();
}

// --- ItemBox -----------------------------------------------------------------------------------

void ItemBox::onAwake() {
    StrikeBox::onAwake();
    // An item already inside is kept, so awaking with one does not make a second.
    if (inside_ || !item.object) return;
    Vec3 at = gameObject().transform().position();
    // The item becomes a child of the box, so its later rise is measured from the box. For a box
    // at height 5 it is made at 5.1.
    inside_ =
        &engine()->instantiate(*item.object, {at.x, at.y + kItemStart.y, at.z}, {}, &gameObject());
    // An item that brings its own ReleasedItem keeps it; otherwise the subclass decides what the
    // item does.
    if (!inside_->getComponent<ReleasedItem>()) addItemBehaviour(*inside_);
}

void ItemBox::remapReferences(const ReferenceMap& map) {
    StrikeBox::remapReferences(map);
    inside_ = map.remap(inside_);
}

void ItemBox::onStart() {
    StrikeBox::onStart();
    vurdu = false;
    cikti = false;
    if (inside_) {
        // Until it has risen the item is kinematic, unseen and without a collider, so only onFrame
        // moves it and nothing can touch it through its box collider.
        if (auto* body = inside_->getComponent<Rigidbody2D>()) body->setKinematic(true);
        show(inside_->getComponent<SpriteRenderer>(), false);
        if (auto* collider = inside_->getComponent<BoxCollider2D>()) collider->setEnabled(false);
        inside_->transform().setLocalPosition(kItemStart);
    } else {
        logLine(gameObject().name() + ": no item inside the box");
    }
}

void ItemBox::onContactBegin(const Collision& collision) {
    // The first strike from below sets vurdu through getCoin, and later ones end here, so the item
    // is released once.
    if (vurdu || !isStrikeFromBelow(collision)) return;
    playIfSoundOn(oy, gameObject().getComponent<AudioSource>());
    // Comes before startEmptying, whose routine later hides the full look that a hidden box shows
    // here.
    revealHidden();
    getCoin();
    startRoutine("donerGoster", donerGoster());
    startEmptying();
}

void ItemBox::getCoin() {
    vurdu = true;
    fireBump();
}

Routine ItemBox::donerGoster() {
    co_await WaitSeconds(kItemShowDelay);
    if (inside_) show(inside_->getComponent<SpriteRenderer>(), true);
}

void ItemBox::onFrame() {
    // Works only between the strike and the arrival at the top; cikti ends it, leaving the item to
    // its own body and behaviour.
    if (!vurdu || cikti || !inside_) return;
    Transform& t = inside_->transform();
    Vec3 p = t.localPosition();
    // Test before the move: the item may overshoot by one frame's step, and it turns solid
    // in the frame after it reaches the top.
    if (p.y < kItemTop) {
        // With a 0.02 s frame the step is 0.06, so an item at 2.70 moves to 2.76 and the next
        // frame makes it solid.
        t.setLocalPosition({p.x, p.y + kItemRise * engine()->time().deltaTime(), 0});
        return;
    }
    // The collider comes back before the body stops being kinematic, so the item is solid by the
    // time physics moves it.
    if (auto* collider = inside_->getComponent<BoxCollider2D>()) collider->setEnabled(true);
    cikti = true;
    if (auto* body = inside_->getComponent<Rigidbody2D>()) body->setKinematic(false);
}

// --- The two item boxes --------------------------------------------------------------------------

ReleasedItem& BuyuKutu::addItemBehaviour(GameObject& item) const {
    return item.addComponent<Buyutucu>();
}

ReleasedItem& KurtarBox::addItemBehaviour(GameObject& item) const {
    return item.addComponent<Kurtarici>();
}

// Starts as an ordinary item box and then hides both looks and switches the capsule collider off,
// so the box stays unseen until revealHidden.
void KurtarBox::onStart() {
    bc = gameObject().getComponent<BoxCollider2D>();
    cc = gameObject().getComponent<CapsuleCollider2D>();
    pe = gameObject().getComponent<PlatformEffector2D>();
    ItemBox::onStart();
    if (cc) cc->setEnabled(false);
    show(bos, false);
    show(dolu, false);
}

void KurtarBox::revealHidden() {
    if (cc) cc->setEnabled(true);
    if (pe) {
        pe->setUseColliderMask(true);
        // All bits set puts every layer in the mask.
        pe->setColliderMask(~0u);
        pe->setEnabled(false);
    }
    // The full look appears only briefly: the emptying started by the same strike replaces it
    // after 0.05 s.
    show(dolu, true);
}

}  // namespace hop
