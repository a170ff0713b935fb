// The contact side of the world: the filter, the one-way rule, the pair ledger and the
// delivery of contact and trigger callbacks after each step.
//
// Box2D raises begin and end per fixture contact and inside the step, where nothing may
// be changed. The ledger turns those into one event per collider pair, copies what the
// handlers need at that moment, and hands everything out after the step. Contacts that
// end outside a step (a collider rebuilt after a flip, a body type switch, a hidden
// body, a destroyed collider) go into limbo: if the pair touches again in the next step
// it simply goes on, otherwise it gets its end then.
#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/platform_effector.h"
#include "platform/physics/rigidbody.h"

namespace hop {
namespace {

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

/// How many time-of-impact events a contact has had in this step. Box2D keeps the count
/// to itself; a member pointer taken through a subclass reads it on any contact.
struct ImpactCount : b2Contact {
    static int32 of(const b2Contact* c) { return c->*(&ImpactCount::m_toiCount); }
};

}  // namespace

bool PhysicsWorld::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    Collider2D* a = colliderOf(fixtureA);
    Collider2D* b = colliderOf(fixtureB);
    if (!a || !b) return true;
    if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return false;
    int la = a->gameObject().layer(), lb = b->gameObject().layer();
    // An effector's collider mask overrides the layer pairs.
    auto maskOf = [](const Collider2D& c) -> const PlatformEffector2D* {
        if (!c.usedByEffector_) return nullptr;
        auto* e = c.gameObject().getComponent<PlatformEffector2D>();
        if (!e || !e->live_->world || !e->useColliderMask_ || !e->isActiveAndEnabled())
            return nullptr;
        return e;
    };
    bool decided = false, collide = true;
    if (const auto* e = maskOf(*a)) {
        collide = collide && ((e->colliderMask_ >> lb) & 1u);
        decided = true;
    }
    if (const auto* e = maskOf(*b)) {
        collide = collide && ((e->colliderMask_ >> la) & 1u);
        decided = true;
    }
    if (decided) return collide;
    return layers_.collide(la, lb);
}

PhysicsWorld::Event PhysicsWorld::endOf(const Pair& pair) {
    Event e;
    e.kind = EventKind::End;
    e.collider = {pair.a, pair.b};
    e.enabled = pair.oneWay != 1;
    return e;
}

void PhysicsWorld::snapshot(Event& e, b2Contact* contact, const Pair& pair) const {
    e.collider = {pair.a, pair.b};
    e.ghost = {};
    e.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    e.pointCount = 0;
    if (e.sensor) return;  // sensors have no manifold worth reading
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int count = std::clamp(contact->GetManifold()->pointCount, 0, 2);
    bool flipped = colliderOf(contact->GetFixtureA()) != pair.a;
    e.normal = flipped ? Vec2{-wm.normal.x, -wm.normal.y} : Vec2{wm.normal.x, wm.normal.y};
    for (int i = 0; i < count; ++i)
        e.points[static_cast<size_t>(i)] = {wm.points[i].x, wm.points[i].y};
    e.pointCount = static_cast<uint8_t>(count);
}

std::pair<PhysicsWorld::PairMap::iterator, bool> PhysicsWorld::pairFor(PairKey key) {
    auto found = pairs_.find(key);
    if (found != pairs_.end()) return {found, false};
    if (sparePairs_.empty()) growSparePairs();
    PairMap::node_type node = std::move(sparePairs_.back());
    sparePairs_.pop_back();
    node.key() = key;
    node.mapped() = Pair{};
    auto r = pairs_.insert(std::move(node));
    return {r.position, true};
}

void PhysicsWorld::growSparePairs() {
    // As many again as touch now (a vector's growth): a crowd finding new pairs all level
    // long then allocates a few times, not at every new highest count of pairs. A node
    // can only be made inside the map, so each is made under a key no real pair has (no
    // collider on one side) and taken out again.
    const size_t more = std::max<size_t>(pairs_.size(), 16);
    const size_t nodes = pairs_.size() + more;  // every one of them may touch at once
    pairs_.reserve(nodes);
    sparePairs_.reserve(nodes);
    for (size_t i = 0; i < more; ++i) {
        const auto mark = reinterpret_cast<const Collider2D*>(i + 1);  // NOLINT: never read
        sparePairs_.push_back(pairs_.extract(pairs_.try_emplace({nullptr, mark}).first));
    }
}

void PhysicsWorld::dropPair(PairMap::iterator it) {
    sparePairs_.push_back(pairs_.extract(it));
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    Collider2D* ca = colliderOf(contact->GetFixtureA());
    Collider2D* cb = colliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    auto [it, inserted] = pairFor(PairKey::of(ca, cb));
    Pair& p = it->second;
    if (inserted) {
        p.a = ca;
        p.b = cb;
    }
    if (++p.touching > 1) return;
    bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    if (p.limbo) {
        p.limbo = false;  // rebuilt and touching again: carries on without a new begin
        p.sensor = sensor;
        return;
    }
    p.beganStep = stepIndex_;
    p.sensor = sensor;
    p.oneWay = -1;
    Event e;
    e.kind = EventKind::Begin;
    snapshot(e, contact, p);
    p.beginEvent = static_cast<int>(events_.size());
    events_.push_back(e);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    Collider2D* ca = colliderOf(contact->GetFixtureA());
    Collider2D* cb = colliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    const PairKey key = PairKey::of(ca, cb);
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    Pair& p = it->second;
    if (--p.touching > 0) return;
    p.touching = 0;
    if (!inStep_) {
        if (!p.limbo) {
            p.limbo = true;
            limbo_.push_back(key);
        }
        return;
    }
    if (!p.sensor) events_.push_back(endOf(p));
    dropPair(it);
}

void PhysicsWorld::PostSolve(b2Contact*, const b2ContactImpulse*) {
    impactPass_ = true;
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
    oneWayRule(contact);
    // A body wedged between two static colliders (an enemy walked in between two logs)
    // starts every sweep touching one of them; Box2D then stops it there up to eight times
    // a step, each time solving its island again, for no movement. The first stop is
    // kept; later ones in the same step are left to the next step's ordinary solve. The
    // contact is switched on again after the step, so that its stay still reports it
    // solid.
    if (impactPass_ && contact->IsEnabled() && ImpactCount::of(contact) >= 1) {
        contact->SetEnabled(false);
        impactHeld_.push_back(contact);
    }
}

void PhysicsWorld::releaseImpactHeld() {
    for (b2Contact* contact : impactHeld_) contact->SetEnabled(true);
    impactHeld_.clear();
}

void PhysicsWorld::oneWayRule(b2Contact* contact) {
    Collider2D* ca = colliderOf(contact->GetFixtureA());
    Collider2D* cb = colliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    PlatformEffector2D* effector = nullptr;
    bool platformIsA = true;
    if (ca->usedByEffector_) effector = oneWayEffector(*ca);
    if (!effector && cb->usedByEffector_) {
        effector = oneWayEffector(*cb);
        platformIsA = false;
    }
    if (!effector) return;
    auto it = pairs_.find(PairKey::of(ca, cb));
    if (it == pairs_.end()) return;
    Pair& p = it->second;
    if (p.oneWay < 0) {
        // Decided once, on the contact's first solver step, and kept until the pair ends,
        // so a body half-way through does not snap up onto the surface.
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        Vec2 n = platformIsA ? Vec2{wm.normal.x, wm.normal.y} : Vec2{-wm.normal.x, -wm.normal.y};
        float off = effector->rotationalOffset_ * kDegToRad;
        Affine2 world = effector->transform().worldMatrix();
        Vec2 up = world.applyLinear({-std::sin(off), std::cos(off)});
        float upLen = up.length();
        up = upLen > 1e-12f ? up / upLen : Vec2{0, 1};
        float limit = std::cos(std::clamp(effector->surfaceArc_, 0.0f, 360.0f) * 0.5f * kDegToRad);
        p.oneWay = n.dot(up) < limit - 1e-4f ? 1 : 0;
        if (p.oneWay == 1 && p.beganStep == stepIndex_ && p.beginEvent >= 0 &&
            p.beginEvent < static_cast<int>(events_.size()))
            events_[static_cast<size_t>(p.beginEvent)].enabled = false;
    }
    if (p.oneWay == 1) contact->SetEnabled(false);
}

void PhysicsWorld::resolveLimbo() {
    for (const PairKey& key : limbo_) {
        if (!key.lo) continue;  // its collider was destroyed; handled then
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        if (!p.limbo) continue;  // touching again
        if (!p.sensor) events_.push_back(endOf(p));
        dropPair(it);
    }
    limbo_.clear();
}

GameObject* PhysicsWorld::makeGhost(const Collider2D& c) {
    // Stands in for the destroyed side so that an end handler can still read the other
    // object's name and tag.
    auto* rb = c.gameObject().getComponentInParent<Rigidbody2D>();
    const GameObject& source = rb ? rb->gameObject() : c.gameObject();
    std::unique_ptr<GameObject> ghost;
    if (spareGhosts_.empty()) {
        ghost = std::make_unique<GameObject>();
    } else {
        ghost = std::move(spareGhosts_.back());
        spareGhosts_.pop_back();
    }
    ghost->setName(source.name());
    ghost->setTag(source.tag());
    ghost->setLayer(source.layer());
    GameObject* out = ghost.get();
    ghosts_.push_back(std::move(ghost));
    return out;
}

void PhysicsWorld::forgetPairsOf(Collider2D& c) {
    // Its pairs are all in limbo now (its fixtures are gone): the survivors get their end
    // with the next step's events, in the order the pairs ended.
    for (PairKey& key : limbo_) {
        if (key.lo != &c && key.hi != &c) continue;
        auto it = pairs_.find(key);
        if (it != pairs_.end()) {
            Pair& p = it->second;
            if (p.limbo && !p.sensor) {
                Event e = endOf(p);
                size_t side = p.a == &c ? 0 : 1;
                e.collider[side] = nullptr;
                e.ghost[side] = makeGhost(c);
                orphans_.push_back(e);
            }
            dropPair(it);
        }
        key = {nullptr, nullptr};
    }
    for (Event& e : orphans_) {
        for (size_t side = 0; side < 2; ++side) {
            if (e.collider[side] != &c) continue;
            if (!e.collider[1 - side]) {
                e.collider = {};  // both sides gone: nobody to tell
            } else {
                e.collider[side] = nullptr;
                e.ghost[side] = makeGhost(c);
            }
        }
    }
    std::erase_if(pairs_, [&](const auto& kv) { return kv.second.a == &c || kv.second.b == &c; });
}

void PhysicsWorld::collectStays() {
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        Collider2D* ca = colliderOf(contact->GetFixtureA());
        Collider2D* cb = colliderOf(contact->GetFixtureB());
        if (!ca || !cb) continue;
        auto it = pairs_.find(PairKey::of(ca, cb));
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        if (p.beganStep == stepIndex_ || p.stayStep == stepIndex_) continue;
        p.stayStep = stepIndex_;
        if (p.sensor) continue;  // the game needs no trigger-stay
        Event e;
        e.kind = EventKind::Stay;
        snapshot(e, contact, p);
        e.enabled = contact->IsEnabled() && p.oneWay != 1;
        events_.push_back(e);
    }
}

void PhysicsWorld::dispatch() {
    const uint64_t epoch = epoch_;
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];  // a handler may load a scene, which clears the list
        deliver(e, 0);
        if (epoch != epoch_) return;
        deliver(e, 1);
        if (epoch != epoch_) return;
    }
}

void PhysicsWorld::deliver(const Event& e, int sideIndex) {
    const size_t side = static_cast<size_t>(sideIndex);
    Collider2D* self = e.collider[side];
    if (!self || self->live_->world != this) return;
    Collider2D* other = e.collider[1 - side];
    GameObject& selfObject = self->gameObject();
    Rigidbody2D* selfBody = self->attachedRigidbody();
    GameObject* bodyObject = selfBody ? &selfBody->gameObject() : nullptr;
    if (bodyObject == &selfObject) bodyObject = nullptr;
    const uint64_t epoch = epoch_;

    // Receivers: the collider's object, then its body's object when that is another one.
    // A scene load by one of them ends the delivery, even on an object kept across the load:
    // the colliders the event names may be gone.
    auto toReceivers = [&](auto&& fn) {
        auto untilLoad = [&](Behaviour& b) {
            if (epoch == epoch_) fn(b);
        };
        if (selfObject.activeInHierarchy()) Engine::forEachBehaviour(selfObject, untilLoad);
        if (epoch != epoch_) return;
        if (bodyObject && bodyObject->activeInHierarchy())
            Engine::forEachBehaviour(*bodyObject, untilLoad);
    };

    if (e.sensor) {
        if (e.kind != EventKind::Begin || !other) return;
        toReceivers([&](Behaviour& b) { b.onTriggerEntry(*other); });
        return;
    }

    Collision collision;
    collision.collider = other;
    collision.otherCollider = self;
    collision.rigidbody = other ? other->attachedRigidbody() : nullptr;
    if (other)
        collision.gameObject =
            collision.rigidbody ? &collision.rigidbody->gameObject() : &other->gameObject();
    else
        collision.gameObject = e.ghost[1 - side];
    collision.enabled = e.enabled;
    collision.contactCount = e.pointCount;
    // The stored normal points from side 0 to side 1; each receiver sees it pointing
    // from the other body towards itself.
    Vec2 n = side == 0 ? -e.normal : e.normal;
    for (size_t i = 0; i < e.pointCount; ++i) collision.contacts[i] = {e.points[i], n};

    switch (e.kind) {
        case EventKind::Begin:
            toReceivers([&](Behaviour& b) { b.onContactBegin(collision); });
            break;
        case EventKind::Stay:
            toReceivers([&](Behaviour& b) { b.onContactStay(collision); });
            break;
        case EventKind::End:
            toReceivers([&](Behaviour& b) { b.onContactEnd(collision); });
            break;
    }
}

}  // namespace hop
