/*
 * Moves an item that has left its box and turns the hero's touch into a reward. onStart looks up
 * the level manager and the parent box; onFrame walks only while that box reports cikti; one
 * contact may both collect the item and turn it round. Subclasses decide who may collect and which
 * manager calls follow.
 */
#include "game/objects/released_items.h"

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/objects/boxes.h"
#include "game/player/character.h"
#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"

namespace hop {

namespace {
constexpr float kWalkSpeed = 3;
}  // namespace

void ReleasedItem::onStart() {
    oy = OyunYoneticisi::find(*engine(), gameObject().name());
    GameObject* parent = gameObject().parent();
    box = parent ? parent->getComponent<ItemBox>() : nullptr;
    if (!box) logLine(gameObject().name() + ": not inside an item box, so it never comes out");
}

void ReleasedItem::onFrame() {
    if (box && box->cikti)
        gameObject().transform().translate({kWalkSpeed * engine()->time().deltaTime(), 0, 0});
}

void ReleasedItem::onContactBegin(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (other && other->compareTag(tags::Hero) && !collected_ && collectableBy(*other)) {
        // Set before the routine starts, so another contact during the removal delay cannot give
        // the reward twice.
        collected_ = true;
        playIfSoundOn(oy, gameObject().getComponent<AudioSource>());
        if (oy) give(*oy);
        startRoutine("BuyutucuAldi", BuyutucuAldi());
    }
    // Only the flat sides of boxes turn it: a floor's normal has x exactly 0, and capsules,
    // circles and polygons never turn it.
    if (collision.collider && collision.collider->kind() == ColliderKind::Box &&
        collision.normal().x != 0) {
        // onFrame always translates by +x, so the direction comes from this half turn about y; the
        // angles are chosen from the old movingRight, before it flips.
        gameObject().transform().setEulerAngles(movingRight ? Vec3{0, -180, 0} : Vec3{0, 0, 0});
        movingRight = !movingRight;
    }
}

Routine ReleasedItem::BuyutucuAldi() {
    return vanish();
}

bool Buyutucu::collectableBy(const GameObject& hero) const {
    // A hero object without a Character component still counts as alive.
    const Character* character = hero.getComponent<Character>();
    return !(character && character->isDead);
}

void Buyutucu::give(OyunYoneticisi& manager) const {
    if (manager.buyuk)
        manager.BuyutucuEkle();
    else
        manager.BuyutucuAldi();
    manager.TasEkle();
}

void Kurtarici::give(OyunYoneticisi& manager) const {
    manager.KurtariciEkle();
}

}  // namespace hop
