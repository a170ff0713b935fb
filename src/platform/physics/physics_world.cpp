/*
 * Keeps a Box2D world in line with the engine's components and runs it. Bodies, colliders and
 * joints register here and get their Box2D objects at once where possible; what has to wait is
 * made by flush(), bodies before colliders before joints. step() flushes, picks up layer changes,
 * runs Box2D, writes the body poses back to the transforms and then dispatches the collected
 * events. Box2D objects point at their components through user data and each component's live_
 * points back, so both directions have to be kept in step.
 */
#include "platform/physics/physics_world.h"
#include "platform/services/services.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/box2d_timer.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/platform_effector.h"
#include "platform/physics/rigidbody.h"

namespace hop {
namespace {

constexpr float kGravity = -9.81f;
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
/// Half sizes below this make Box2D weld polygon corners together; shapes are kept at
/// least this big.
constexpr float kMinHalfExtent = 0.005f;
/// Rays of "infinite" length stop here; Box2D needs a finite end point.
constexpr float kLongestRay = 1.0e6f;

// Relies on build() storing the collider's address in the user data of each fixture it makes.
Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}
bool isFinite(const WorldPose& p) {
    return isFinite(p.position) && std::isfinite(p.angle) && std::isfinite(p.scaleX) &&
           std::isfinite(p.scaleY);
}

/// Inverse of the rigid part (rotation and translation) of a pose.
Affine2 inverseFrame(const WorldPose& p) {
    // With the body at (2, 0) turned by 90 degrees, c is 0 and s is 1, so the translation becomes
    // (0, 2) and the world point (2, 3) maps to (3, 0): three units along the body's own x axis.
    float c = std::cos(p.angle), s = std::sin(p.angle);
    // R^T and -R^T t
    return {c,
            s,
            -s,
            c,
            -(c * p.position.x + s * p.position.y),
            -(-s * p.position.x + c * p.position.y)};
}

bool nearlyEqual(const Affine2& x, const Affine2& y) {
    constexpr float kLinear = 1e-4f;
    auto close = [](float a, float b, float tol) { return std::fabs(a - b) <= tol; };
    // Float error grows with the distance from the origin, so the translation's tolerance grows
    // too: 0.0001 at the origin, 0.01 at x = 99. Without that, colliders with a large offset from
    // their body could be rebuilt over rounding noise.
    float tolT = kLinear * (1.0f + std::fabs(x.tx) + std::fabs(x.ty));
    return close(x.a, y.a, kLinear) && close(x.b, y.b, kLinear) && close(x.c, y.c, kLinear) &&
           close(x.d, y.d, kLinear) && close(x.tx, y.tx, tolT) && close(x.ty, y.ty, tolT);
}

Vec2 column0(const Affine2& m) {
    return {m.a, m.c};
}
Vec2 column1(const Affine2& m) {
    return {m.b, m.d};
}

// A zero scale leaves a column without direction; the fallback keeps the division from producing
// NaN corners.
Vec2 normalizedOr(Vec2 v, Vec2 fallback) {
    float len = v.length();
    return len > 1e-12f ? v / len : fallback;
}

/// The first Rigidbody2D up the chain that the collider should sit on; `ready` is false
/// while that body exists but has not come alive yet (it adopts the collider when it does).
struct NearestBody {
    // A null body with `ready` true means that the collider is static and gets a b2Body of its
    // own.
    Rigidbody2D* body = nullptr;
    bool ready = true;
};

}  // namespace

// --- Construction and lookup ---------------------------------------------------------

std::unique_ptr<PhysicsSystem> createPhysicsSystem(Engine& engine) {
    return std::make_unique<PhysicsWorld>(engine);
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    makeWorld();
    bodies_.reserve(256);
    colliders_.reserve(1024);
    events_.reserve(1024);
    writeOrder_.reserve(256);
    limbo_.reserve(64);
    impactHeld_.reserve(64);
    pairs_.reserve(1024);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world; any that outlive it forget it.
    for (Rigidbody2D* rb : bodies_) {
        rb->live_->world = nullptr;
        rb->live_->body = nullptr;
        rb->live_->index = -1;
    }
    for (Collider2D* c : colliders_) {
        forgetFixtures(*c);
        c->live_->world = nullptr;
        c->live_->index = -1;
    }
    for (HingeJoint2D* j : joints_) {
        j->live_->world = nullptr;
        j->live_->joint = nullptr;
    }
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    world_->SetDestructionListener(nullptr);
}

// Null for a component that has no engine; callers test for it before they register.
PhysicsWorld* PhysicsWorld::of(const Component& component) {
    Engine* e = component.engine();
    return e ? &of(*e) : nullptr;
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    // Every Engine makes its physics through createPhysicsSystem above.
    return static_cast<PhysicsWorld&>(engine.physics());
}

void PhysicsWorld::makeWorld() {
    if (world_) {
        world_->SetContactListener(nullptr);
        world_->SetContactFilter(nullptr);
        world_->SetDestructionListener(nullptr);
    }
    world_ = std::make_unique<b2World>(b2Vec2(0, kGravity));
    static_cast<void>(box2dTimersSilent());
    // Sleeping bodies get no stay callbacks and drop forces; the game expects neither.
    world_->SetAllowSleeping(false);
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    world_->SetDestructionListener(this);
    // A default definition gives a static body at the origin. It carries no fixtures and serves as
    // the fixed end of hinges pinned to the world and as the body that wakeNewPairs() touches.
    b2BodyDef def;
    anchor_ = world_->CreateBody(&def);
}

void PhysicsWorld::sceneUnloading() {
    ++epoch_;
    // The old world goes in one piece; components that survive the load (objects kept
    // across loads) are rebuilt in the fresh one at the next flush.
    for (Rigidbody2D* rb : bodies_) {
        // Must come before the body pointer is dropped: it saves the velocities in the component,
        // and createBody() gives them to the new body.
        keepMotion(*rb);
        rb->live_->body = nullptr;
        recreateQueue_.push_back(rb);
    }
    for (Collider2D* c : colliders_) {
        forgetFixtures(*c);
        queueRebuild(*c);
    }
    // The b2Joints go with the old world, so only the pointers are cleared. A null joint is what
    // makes flush() create it again.
    for (HingeJoint2D* j : joints_) j->live_->joint = nullptr;
    pairs_.clear();
    limbo_.clear();
    events_.clear();
    orphans_.clear();
    ghosts_.clear();
    makeWorld();
}

// Brings queued work up to date. The order matters: build() puts a collider back in the queue
// while its nearest body has no b2Body, and createJoint() gives up until the bodies it connects
// exist.
void PhysicsWorld::flush() {
    if (!recreateQueue_.empty()) {
        std::vector<Rigidbody2D*> queue;
        queue.swap(recreateQueue_);
        // A body can be queued twice, for instance by two scene unloads with no flush between
        // them. The test for an existing b2Body makes the second entry do nothing.
        for (Rigidbody2D* rb : queue)
            if (rb->live_->world == this && !rb->live_->body) createBody(*rb);
    }
    if (!rebuildQueue_.empty()) {
        // build() may queue a collider again for a body that is not alive yet. Walking a
        // swapped-out list keeps those additions from invalidating the loop and leaves them for
        // the next flush.
        std::vector<Collider2D*> queue;
        queue.swap(rebuildQueue_);
        // All flags are cleared before the first build because queueRebuild() ignores a collider
        // whose flag is still set; one that has to wait again would then be lost from the queue.
        for (Collider2D* c : queue) c->live_->rebuildQueued = false;
        for (Collider2D* c : queue)
            if (c->live_->world == this && !c->live_->body && !c->live_->rebuildQueued) build(*c);
    }
    // Joints wait for their bodies (and come back after a body of theirs was rebuilt).
    for (size_t i = 0; i < joints_.size(); ++i)
        if (!joints_[i]->live_->joint && joints_[i]->isActiveAndEnabled()) createJoint(*joints_[i]);
}

// --- Slot lists ------------------------------------------------------------------------
// Bodies and colliders know their place in the world's lists, so leaving costs no search.

template <class T>
void PhysicsWorld::addToSlots(std::vector<T*>& list, T& item) {
    item.live_->index = static_cast<int>(list.size());
    list.push_back(&item);
}

// The last item fills the gap, so removal takes constant time but does not keep the order: taking
// B out of [A, B, C] moves C to slot 1 and leaves [A, C]. An item that is not in its slot is left
// out of the list work.
template <class T>
void PhysicsWorld::removeFromSlots(std::vector<T*>& list, T& item) {
    const auto slot = static_cast<size_t>(item.live_->index);
    if (item.live_->index >= 0 && slot < list.size() && list[slot] == &item) {
        T* last = list.back();
        list[slot] = last;
        last->live_->index = item.live_->index;
        list.pop_back();
    }
    // Has to follow the swap: an item that was last in the list has just been given its own slot
    // number again.
    item.live_->index = -1;
}

// --- Bodies ----------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    flush();
    rb.live_->world = this;
    addToSlots(bodies_, rb);
    // The b2Body must exist before adoptColliders() runs, because build() only queues a collider
    // whose nearest body has none.
    createBody(rb);
    adoptColliders(rb);
}

void PhysicsWorld::createBody(Rigidbody2D& rb) {
    WorldPose pose = rb.transform().worldPose();
    if (!isFinite(pose)) {
        engine_.services().log().line(
            "Rigidbody2D on " + rb.gameObject().name() +
            ": its transform is not a finite number; the body starts at the origin");
        pose = WorldPose{};
    }
    b2BodyDef def;
    def.type = rb.type_ == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = toB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = toB2(rb.velocity_);
    // The component counts in degrees and Box2D in radians: 180 degrees per second becomes about
    // 3.14.
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.linearDamping = rb.linearDrag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.allowSleep = false;
    def.enabled = rb.isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.live_->body = world_->CreateBody(&def);
    // From now on the body holds the motion (and a copy of this live component starts at rest).
    rb.velocity_ = {};
    rb.angularVelocity_ = 0;
    // The new body has no fixtures yet, so this gives it the mass for a body without shapes. Each
    // build() onto it works the mass out again.
    updateMass(rb);
    // A stored force is handed over once and then cleared, so a later recreation does not apply it
    // again. A kinematic body discards it.
    if (rb.pendingForce_ != Vec2{}) {
        if (def.type == b2_dynamicBody)
            rb.live_->body->ApplyForceToCenter(toB2(rb.pendingForce_), true);
        rb.pendingForce_ = {};
    }
}

void PhysicsWorld::keepMotion(Rigidbody2D& rb) {
    rb.velocity_ = rb.velocity();
    rb.angularVelocity_ = rb.angularVelocity();
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    if (rb.live_->body) {
        // Its colliders lose their fixtures with it (contacts go into limbo) and find
        // their next body, or become static, at the next flush.
        for (b2Fixture* f = rb.live_->body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = colliderOf(f);
            // A capsule can have three fixtures on this body, so its collider may come up three
            // times. The first visit clears live_->body, and the later ones stop here.
            if (!c || !c->live_->body) continue;
            forgetFixtures(*c);
            queueRebuild(*c);
        }
        // Has to run before DestroyBody(), while the motion can still be read from the body.
        keepMotion(rb);
        world_->DestroyBody(rb.live_->body);
        rb.live_->body = nullptr;
    }
    // The component may be about to die; a pointer left in the queue would be followed by the next
    // flush().
    recreateQueue_.erase(std::remove(recreateQueue_.begin(), recreateQueue_.end(), &rb),
                         recreateQueue_.end());
    removeFromSlots(bodies_, rb);
    rb.live_->world = nullptr;
}

void PhysicsWorld::bodyActiveChanged(Rigidbody2D& rb) {
    if (!rb.live_->body) return;
    bool on = rb.isActiveAndEnabled();
    if (on == rb.live_->body->IsEnabled()) return;
    // Switching off ends its contacts at once; they go into limbo and exit after the next
    // step unless the body is back by then.
    rb.live_->body->SetEnabled(on);
    // writeBack() skips disabled bodies, so on return the transform is the authority and the
    // b2Body is moved to it.
    if (on) teleport(rb);
}

void PhysicsWorld::bodyTypeChanged(Rigidbody2D& rb) {
    if (!rb.live_->body) return;
    b2BodyType want = rb.type_ == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
    if (rb.live_->body->GetType() == want) return;
    // SetType ends the body's contacts on the spot (limbo) and touches its proxies; the
    // anchor move makes the next step find them again before it collides.
    rb.live_->body->SetType(want);
    updateMass(rb);
    wakeNewPairs();
}

// Makes Box2D arrive at the component's mass whatever shapes the body has. With mass 2 and
// fixtures of area 1 and 3 the density is 2 / 4 = 0.5, which gives them 0.5 and 1.5. It has to run
// again whenever fixtures come or go. Only dynamic bodies have a mass to set.
void PhysicsWorld::updateMass(Rigidbody2D& rb) {
    b2Body* body = rb.live_->body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Spread the body's mass over its fixtures by area so that Box2D's own mass
    // computation lands on the chosen mass with a matching inertia.
    float area = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        // At density 1 the computed mass equals the shape's area.
        f->GetShape()->ComputeMass(&md, 1.0f);
        area += md.mass;
    }
    if (area > 1e-9f) {
        float density = rb.mass_ / area;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(density);
        // SetDensity() alone leaves the body's mass as it was; Box2D applies new densities only
        // when the mass data is reset.
        body->ResetMassData();
    } else {
        // No shape: Box2D would give the body no mass and it would ignore gravity.
        b2MassData md;
        md.mass = rb.mass_;
        md.center.SetZero();
        md.I = rb.mass_ / 6.0f;  // a unit square's
        body->SetMassData(&md);
    }
}

void PhysicsWorld::teleport(Rigidbody2D& rb) {
    WorldPose pose = rb.transform().worldPose();
    if (!isFinite(pose)) {
        engine_.services().log().line(
            "Rigidbody2D on " + rb.gameObject().name() +
            ": its transform is not a finite number; the body stays where it was");
        return;
    }
    // Only the pose is replaced; the body keeps its velocity.
    rb.live_->body->SetTransform(toB2(pose.position), pose.angle);
}

void PhysicsWorld::adoptColliders(Rigidbody2D& rb) {
    // Colliders below the new body (down to the next body) move onto it.
    auto walk = [&](auto& self, GameObject& o) -> void {
        for (size_t i = 0; i < o.components().size(); ++i) {
            auto* c = dynamic_cast<Collider2D*>(o.components()[i].get());
            if (!c || c->live_->world != this) continue;
            // It already sits on this body, and rebuilding it would end its contacts for nothing.
            if (c->live_->rigidbody == &rb && c->live_->body) continue;
            if (c->gameObject().getComponentInParent<Rigidbody2D>() != &rb) continue;
            rebuild(*c);
        }
        for (size_t i = 0; i < o.children().size(); ++i) {
            GameObject& child = *o.children()[i];
            if (child.getComponent<Rigidbody2D>()) continue;  // has a body of its own
            self(self, child);
        }
    };
    walk(walk, rb.gameObject());
}

// --- Colliders -------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider2D& c) {
    flush();
    c.live_->world = this;
    addToSlots(colliders_, c);
    build(c);
}

// The order counts. Leaving the queue comes first so that no flush builds the collider again, and
// forgetPairsOf() follows unbuild() because destroying the fixtures can still record ended
// contacts that name this collider.
void PhysicsWorld::removeCollider(Collider2D& c) {
    unqueueRebuild(c);
    unbuild(c);
    forgetPairsOf(c);
    removeFromSlots(colliders_, c);
    c.live_->world = nullptr;
}

void PhysicsWorld::queueRebuild(Collider2D& c) {
    if (c.live_->rebuildQueued) return;
    c.live_->rebuildQueued = true;
    rebuildQueue_.push_back(&c);
}

void PhysicsWorld::unqueueRebuild(Collider2D& c) {
    if (!c.live_->rebuildQueued) return;
    c.live_->rebuildQueued = false;
    rebuildQueue_.erase(std::remove(rebuildQueue_.begin(), rebuildQueue_.end(), &c),
                        rebuildQueue_.end());
}

// Takes shape coordinates to body coordinates. Only the body's rotation and translation are
// undone, since a b2Body has no scale; scale and mirroring stay in the matrix. With the body at
// (5, 0) and the collider's object at (6, 0) with scale 2, an offset of (0.5, 0) lands at (2, 0)
// in body space.
Affine2 PhysicsWorld::bakeFor(const Collider2D& c, const GameObject* bodyObject) const {
    WorldPose frame = bodyObject->transform().worldPose();
    return inverseFrame(frame) * c.gameObject().transform().worldMatrix();
}

// Creates the fixtures on the nearest body up the parent chain, or on a static body of the
// collider's own when there is none. The collider must hold no fixtures at this point, as the
// live_ fields are overwritten; rebuild() runs unbuild() first for that reason.
void PhysicsWorld::build(Collider2D& c) {
    NearestBody nearest;
    for (GameObject* o = &c.gameObject(); o && !nearest.body; o = o->parent()) {
        for (auto& comp : o->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (!rb) continue;
            if (rb->live_->world == this) {
                nearest = {rb, rb->live_->body != nullptr};  // no b2Body yet right after a load
                break;
            }
            // A Rigidbody2D that is present but not attached yet will own this collider soon, so
            // the collider waits for it instead of becoming static for a moment. One marked for
            // destruction is passed over, and the search goes on upwards.
            if (!rb->attached() && !rb->markedForDestroy()) {
                nearest = {rb, false};
                break;
            }
        }
    }
    if (!nearest.ready) {
        queueRebuild(c);  // the body adopts it when it comes alive
        return;
    }

    GameObject& obj = c.gameObject();
    const GameObject* bodyObject = nearest.body ? &nearest.body->gameObject() : &obj;
    b2Body* body = nullptr;
    if (nearest.body) {
        body = nearest.body->live_->body;
    } else {
        WorldPose pose = obj.transform().worldPose();
        if (!isFinite(pose)) {
            engine_.services().log().line(
                "Collider on " + obj.name() +
                ": its transform is not a finite number; the collider starts at the origin");
            pose = WorldPose{};
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(pose.position);
        def.angle = pose.angle;
        body = world_->CreateBody(&def);
    }
    c.live_->rigidbody = nearest.body;
    c.live_->body = body;
    // Remembered so that scanLayerChanges() can notice when the object's layer differs from the
    // one its fixtures were filtered with.
    c.live_->layer = obj.layer();
    c.live_->baked = bakeFor(c, bodyObject);
    const Affine2& m = c.live_->baked;

    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = 0;
    // A starting value: on a dynamic body updateMass() replaces it at the end of this method.
    def.density = 1;
    def.isSensor = c.trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // The live_ array has three slots and nothing below checks the count. The capsule needs the
    // most, one rectangle and two circles; any new shape must fit in three or enlarge the array.
    c.live_->fixtureCount = 0;
    auto addPolygon = [&](const std::array<Vec2, 4>& corners) {
        b2Vec2 pts[4];
        for (int i = 0; i < 4; ++i) pts[i] = toB2(corners[static_cast<size_t>(i)]);
        b2PolygonShape shape;
        // Set() builds the convex hull itself, so the corners may arrive in clockwise order, as
        // they do under a mirrored scale.
        shape.Set(pts, 4);
        // CreateFixture() clones the shape, so this pointer to a local only has to last for the
        // call.
        def.shape = &shape;
        c.live_->fixtures[static_cast<size_t>(c.live_->fixtureCount++)] = body->CreateFixture(&def);
    };
    auto addCircle = [&](Vec2 centre, float radius) {
        b2CircleShape shape;
        shape.m_p = toB2(centre);
        shape.m_radius = std::max(radius, kMinHalfExtent);
        def.shape = &shape;
        c.live_->fixtures[static_cast<size_t>(c.live_->fixtureCount++)] = body->CreateFixture(&def);
    };
    /// A rectangle with centre, unit axis and half sizes, kept above Box2D's welding size.
    auto addRect = [&](Vec2 centre, Vec2 axis, float halfAlong, float halfAcross) {
        halfAlong = std::max(halfAlong, kMinHalfExtent);
        halfAcross = std::max(halfAcross, kMinHalfExtent);
        Vec2 across{-axis.y, axis.x};
        Vec2 a = axis * halfAlong, b = across * halfAcross;
        addPolygon({centre - a - b, centre + a - b, centre + a + b, centre - a + b});
    };

    Vec2 centre = m.apply(c.offset_);
    Vec2 col0 = column0(m), col1 = column1(m);
    float len0 = col0.length(), len1 = col1.length();
    Vec2 axisX = normalizedOr(col0, {1, 0});
    // When the second column has no length, the perpendicular of axisX stands in, which keeps the
    // two axes independent.
    Vec2 axisY = normalizedOr(col1, Vec2{-axisX.y, axisX.x});

    switch (c.kind()) {
        case ColliderKind::Box: {
            Vec2 size = static_cast<BoxCollider2D&>(c).size();
            float e0 = len0 * std::fabs(size.x), e1 = len1 * std::fabs(size.y);
            // Area divided by the longer edge is the height of the parallelogram, which shows up
            // skewed boxes that are nearly flat though both edges are long. Columns (1, 0) and (1,
            // 0.001) with size 1 x 1 give edges of about 1 but a height of 0.001, below the limit
            // of 0.01, so the rectangle is used. An unskewed 2 x 1 box gives 2 / 2 = 1 and keeps
            // its exact corners.
            float area = std::fabs(m.determinant() * size.x * size.y);
            float thinnest = area / std::max({e0, e1, 1e-12f});
            if (e0 >= 2 * kMinHalfExtent && e1 >= 2 * kMinHalfExtent &&
                thinnest >= 2 * kMinHalfExtent) {
                float hx = size.x / 2, hy = size.y / 2;
                Vec2 o = c.offset_;
                addPolygon({m.apply(o + Vec2{-hx, -hy}), m.apply(o + Vec2{hx, -hy}),
                            m.apply(o + Vec2{hx, hy}), m.apply(o + Vec2{-hx, hy})});
            } else {
                // Drops the skew and keeps the edge lengths, each raised to the smallest size
                // Box2D can take.
                addRect(centre, axisX, e0 / 2, e1 / 2);
            }
            break;
        }
        case ColliderKind::Circle: {
            float r = static_cast<CircleCollider2D&>(c).radius();
            addCircle(centre, std::fabs(r) * std::max(len0, len1));
            break;
        }
        case ColliderKind::Capsule: {
            auto& capsule = static_cast<CapsuleCollider2D&>(c);
            Vec2 size = capsule.size();
            float w = std::fabs(size.x) * len0, h = std::fabs(size.y) * len1;
            bool vertical = capsule.direction() == CapsuleDirection::Vertical;
            Vec2 axis = vertical ? axisY : axisX;
            float length = vertical ? h : w, thickness = vertical ? w : h;
            // For the default 0.5 x 1 vertical capsule at scale 1, length is 1 and thickness 0.5,
            // so radius is 0.25 and half is 1 / 2 - 0.25 = 0.25. The circles sit 0.25 above and
            // below the centre and reach 0.5, which is the full height.
            float radius = std::max(thickness / 2, kMinHalfExtent);
            if (length <= thickness) {
                addCircle(centre, radius);
                break;
            }
            float half = length / 2 - radius;
            // The box's skin (Box2D's polygon radius) would stick out of the round ends.
            float halfAcross = radius - b2_polygonRadius;
            // A rectangle below the minimum would be enlarged by addRect() and stick out of the
            // round ends, so for a very short or very thin capsule the two circles stand alone.
            if (half >= kMinHalfExtent && halfAcross >= kMinHalfExtent)
                addRect(centre, axis, half, halfAcross);
            addCircle(centre - axis * half, radius);
            addCircle(centre + axis * half, radius);
            break;
        }
    }
    // The new fixtures change the area over which the body's mass is spread.
    if (nearest.body) updateMass(*nearest.body);
}

void PhysicsWorld::unbuild(Collider2D& c) {
    if (!c.live_->body) return;
    // Outside a step, the contacts this ends go into limbo (see EndContact).
    Rigidbody2D* rb = c.live_->rigidbody;
    // A rigidbody may carry other colliders, so only this collider's fixtures go. A static
    // collider owns its whole body, and destroying that takes the fixtures along.
    if (rb) {
        for (int i = 0; i < c.live_->fixtureCount; ++i)
            c.live_->body->DestroyFixture(c.live_->fixtures[static_cast<size_t>(i)]);
    } else {
        world_->DestroyBody(c.live_->body);  // its own static body
    }
    // Clears live_->rigidbody too, which is why rb was read beforehand; the mass update below
    // still needs it.
    forgetFixtures(c);
    if (rb && rb->live_->body) updateMass(*rb);
}

void PhysicsWorld::forgetFixtures(Collider2D& c) {
    c.live_->body = nullptr;
    c.live_->rigidbody = nullptr;
    c.live_->fixtures = {};
    c.live_->fixtureCount = 0;
}

void PhysicsWorld::rebuild(Collider2D& c) {
    // Taken off the queue first, because build() may have to queue it again and that entry must
    // survive.
    unqueueRebuild(c);
    unbuild(c);
    build(c);
}

void PhysicsWorld::colliderActiveChanged(Collider2D& c) {
    if (!c.live_->body) return;
    // The filter rejects inactive colliders; Box2D ends their contacts in the next step's
    // collide phase, so the exit arrives with that step's events.
    refilter(c);
    wakeNewPairs();
}

void PhysicsWorld::colliderShapeChanged(Collider2D& c) {
    if (c.live_->world != this) return;
    if (!c.live_->body && !c.live_->rebuildQueued) return;
    rebuild(c);
}

void PhysicsWorld::colliderFilterChanged(Collider2D& c) {
    if (!c.live_->body) return;
    redecideOneWay(c);
    refilter(c);
    wakeNewPairs();
}

void PhysicsWorld::redecideOneWay(const Collider2D& c) {
    for (auto& entry : pairs_) {
        Pair& pair = entry.second;
        if (pair.a == &c || pair.b == &c) pair.oneWay = -1;
    }
}

void PhysicsWorld::refilter(Collider2D& c) {
    // Recording the layer here keeps scanLayerChanges() from filtering the same change a second
    // time.
    c.live_->layer = c.gameObject().layer();
    for (int i = 0; i < c.live_->fixtureCount; ++i)
        c.live_->fixtures[static_cast<size_t>(i)]->Refilter();
}

void PhysicsWorld::wakeNewPairs() {
    // Refilter and SetType only touch proxies; Box2D then pairs them at the end of the
    // next step, one step late. Any SetTransform raises the world's new-contacts flag, so
    // the next step pairs them first and collides them in the same step.
    anchor_->SetTransform(b2Vec2_zero, 0);
}

Rect PhysicsWorld::colliderBounds(const Collider2D& c) {
    // A collider still waiting for its rebuild gets its fixtures now, so the answer reflects the
    // current state and not the fallback below.
    flush();
    if (!c.live_->body || c.live_->fixtureCount == 0) {
        Vec3 p = c.gameObject().transform().position();
        return {p.x, p.y, 0, 0};
    }
    // From the shapes at the body's pose (the broad-phase boxes span the last step's
    // motion), without the polygon skin Box2D keeps around boxes.
    const b2Transform& xf = c.live_->body->GetTransform();
    b2AABB box;
    // An inside-out box, so the first point included sets both corners. A circle of radius 0.5 at
    // (2, 1) then gives (1.5, 0.5) to (2.5, 1.5).
    box.lowerBound.Set(INFINITY, INFINITY);
    box.upperBound.Set(-INFINITY, -INFINITY);
    auto include = [&](b2Vec2 p, float r) {
        box.lowerBound = b2Min(box.lowerBound, p - b2Vec2(r, r));
        box.upperBound = b2Max(box.upperBound, p + b2Vec2(r, r));
    };
    for (int i = 0; i < c.live_->fixtureCount; ++i) {
        const b2Shape* shape = c.live_->fixtures[static_cast<size_t>(i)]->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            auto* circle = static_cast<const b2CircleShape*>(shape);
            include(b2Mul(xf, circle->m_p), circle->m_radius);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            auto* polygon = static_cast<const b2PolygonShape*>(shape);
            for (int v = 0; v < polygon->m_count; ++v)
                include(b2Mul(xf, polygon->m_vertices[v]), 0);
        }
    }
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

// --- Joints ----------------------------------------------------------------------------

void PhysicsWorld::addJoint(HingeJoint2D& j) {
    j.live_->world = this;
    joints_.push_back(&j);
    // If a body is missing this creates nothing, and each later flush() tries again.
    if (j.isActiveAndEnabled()) createJoint(j);
}

void PhysicsWorld::removeJoint(HingeJoint2D& j) {
    destroyJoint(j);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
    j.live_->world = nullptr;
}

// The joint is made anew because createJoint() reads the settings only once, while filling in the
// definition.
void PhysicsWorld::jointChanged(HingeJoint2D& j) {
    destroyJoint(j);
    if (j.isActiveAndEnabled()) createJoint(j);
}

void PhysicsWorld::destroyJoint(HingeJoint2D& j) {
    if (!j.live_->joint) return;
    world_->DestroyJoint(j.live_->joint);
    // Box2D calls SayGoodbye() only for joints that fall with a body, not for an explicit
    // DestroyJoint(), so the pointer has to be cleared by hand.
    j.live_->joint = nullptr;
}

// Called when destroying a body takes its joints along. Clearing the pointer keeps destroyJoint()
// from freeing the joint twice and lets flush() make it again once the body is back.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer))
        j->live_->joint = nullptr;
}

void PhysicsWorld::createJoint(HingeJoint2D& j) {
    Rigidbody2D* own = nullptr;
    for (auto& comp : j.gameObject().components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->live_->world == this)
            own = rb;
    if (!own) {
        // flush() retries a joint that could not be made, so without this flag the same message
        // would be logged over and over.
        if (!j.live_->complained)
            engine_.services().log().line(
                "HingeJoint2D on " + j.gameObject().name() +
                ": needs a Rigidbody2D on the same object; nothing is pinned");
        j.live_->complained = true;
        return;
    }
    Rigidbody2D* other = j.connectedBody();
    if (!own->live_->body || (other && (other->live_->world != this || !other->live_->body)))
        return;  // later
    if (other == own) {
        if (!j.live_->complained)
            engine_.services().log().line("HingeJoint2D on " + j.gameObject().name() +
                                          ": connected to its own body; nothing is pinned");
        j.live_->complained = true;
        return;
    }
    Vec2 pivot = j.transform().worldMatrix().apply(j.anchor_);
    // Worked out again at each creation until setConnectedAnchor() is called. With the pivot at
    // (3, 2) in the world and an unscaled, unturned connected body at (1, 2), the stored anchor is
    // (2, 0); without a connected body it is (3, 2) itself.
    if (j.autoConnectedAnchor_)
        j.connectedAnchor_ =
            other ? other->transform().worldMatrix().inverse().apply(pivot) : pivot;
    Vec2 connected =
        other ? other->transform().worldMatrix().apply(j.connectedAnchor_) : j.connectedAnchor_;
    if (!isFinite(pivot) || !isFinite(connected)) return;
    b2RevoluteJointDef def;
    def.bodyA = own->live_->body;
    def.bodyB = other ? other->live_->body : anchor_;  // the anchor body never leaves the origin
    // The component's anchors lie in scaled object space while Box2D wants unscaled body space, so
    // both points go through world coordinates first.
    def.localAnchorA = def.bodyA->GetLocalPoint(toB2(pivot));
    def.localAnchorB = def.bodyB->GetLocalPoint(toB2(connected));
    def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
    def.collideConnected = j.enableCollision_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.live_->joint = world_->CreateJoint(&def);
}

// --- Transforms --------------------------------------------------------------------------

void PhysicsWorld::transformWritten(GameObject& object) {
    if (bodies_.empty() && colliders_.empty()) return;
    auto walk = [&](auto& self, GameObject& o) -> void {
        const auto& components = o.components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* comp = components[i].get();
            // The role tag tells which static_cast is valid, sparing a dynamic_cast for every
            // component in the subtree.
            if (comp->physicsRole() == Component::PhysicsRole::Body) {
                auto* rb = static_cast<Rigidbody2D*>(comp);
                if (rb->live_->world == this && rb->live_->body) teleport(*rb);
            } else if (comp->physicsRole() == Component::PhysicsRole::Collider) {
                auto* c = static_cast<Collider2D*>(comp);
                if (c->live_->world == this) colliderMoved(*c);
            }
        }
        for (size_t i = 0; i < o.children().size(); ++i) self(self, *o.children()[i]);
    };
    walk(walk, object);
}

// Rebuilds only when the shape has changed relative to its body. If a body and its child both move
// by (3, 0), the baked matrix comes out the same and the fixtures, with their contacts, are kept.
void PhysicsWorld::colliderMoved(Collider2D& c) {
    if (!c.live_->body) return;
    GameObject& obj = c.gameObject();
    const GameObject* bodyObject = &obj;
    if (c.live_->rigidbody) {
        bodyObject = &c.live_->rigidbody->gameObject();
        // Re-parented away from its body: find the new one.
        bool below = false;
        // Walks up from the collider's object to see whether its body's object is still itself or
        // an ancestor.
        for (const GameObject* o = &obj; o; o = o->parent())
            if (o == bodyObject) below = true;
        if (!below) {
            rebuild(c);
            return;
        }
    } else {
        WorldPose pose = obj.transform().worldPose();
        if (!isFinite(pose)) {
            engine_.services().log().line(
                "Collider on " + obj.name() +
                ": its transform is not a finite number; the collider stays where it was");
            return;
        }
        c.live_->body->SetTransform(toB2(pose.position), pose.angle);
    }
    // Scale, mirroring or the pose relative to the body changed: the shapes carry them.
    if (!nearlyEqual(bakeFor(c, bodyObject), c.live_->baked)) rebuild(c);
}

// --- Effectors and layers --------------------------------------------------------------------

PlatformEffector2D* PhysicsWorld::oneWayEffector(const Collider2D& c) const {
    auto* e = c.gameObject().getComponent<PlatformEffector2D>();
    if (!e || !e->live_->world || !e->useOneWay_ || !e->isActiveAndEnabled()) return nullptr;
    return e;
}

void PhysicsWorld::effectorChanged(PlatformEffector2D& effector) {
    bool any = false;
    for (auto& comp : effector.gameObject().components()) {
        auto* c = dynamic_cast<Collider2D*>(comp.get());
        // Only colliders on the effector's own object that opted in are affected. One without
        // fixtures has no contacts to decide again.
        if (!c || c->live_->world != this || !c->usedByEffector_ || !c->live_->body) continue;
        redecideOneWay(*c);
        refilter(*c);
        any = true;
    }
    if (any) wakeNewPairs();
}

void PhysicsWorld::layerPairChanged(int a, int b) {
    bool any = false;
    for (Collider2D* c : colliders_) {
        if (!c->live_->body) continue;
        // Reads the object's present layer, not the recorded one, so an object that changed layer
        // since the last step is judged by where it is now.
        int layer = c->gameObject().layer();
        if (layer != a && layer != b) continue;
        refilter(*c);
        any = true;
    }
    if (any) wakeNewPairs();
}

void PhysicsWorld::scanLayerChanges() {
    // Objects change layer without telling physics (a kicked shell does); their existing
    // contacts must follow the pair rules of the new layer.
    bool any = false;
    for (Collider2D* c : colliders_) {
        if (c->live_->body && c->live_->layer != c->gameObject().layer()) {
            refilter(*c);
            any = true;
        }
    }
    if (any) wakeNewPairs();
}

// --- Queries ---------------------------------------------------------------------------

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
    // Makes queued colliders visible to the query, for example right after a scene load.
    flush();
    RaycastHit hit;
    float len = direction.length();
    // Written as a negated comparison so that a NaN length is refused too. The caller gets an
    // empty hit.
    if (!(len > 1e-12f) || !std::isfinite(len) || !isFinite(origin)) return hit;
    Vec2 dir = direction / len;
    // A NaN distance becomes 0, which leaves only the test for a collider around the origin. An
    // infinite one is cut to kLongestRay, and hit.fraction then refers to that shorter length.
    if (std::isnan(distance)) distance = 0;
    distance = std::min(distance, kLongestRay);

    auto accepts = [mask](const Collider2D* c) {
        return c && c->isActiveAndEnabled() && ((mask >> c->gameObject().layer()) & 1u) != 0;
    };

    // Box2D's ray casts miss shapes that contain the start point; those count as a hit
    // at the start.
    struct Inside final : b2QueryCallback {
        b2Vec2 point;
        decltype(accepts)* accept;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            // Returning true goes on with the query and false ends it. The first accepted collider
            // that contains the point wins, so with overlapping ones the choice follows Box2D's
            // query order.
            if (!(*accept)(c) || !f->TestPoint(point)) return true;
            found = c;
            return false;
        }
    } inside;
    inside.point = toB2(origin);
    inside.accept = &accepts;
    b2AABB box;
    // The query compares broad-phase boxes, which are larger than the shapes, so a tiny box around
    // the point is enough to find candidates and TestPoint() decides.
    box.lowerBound = inside.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = inside.point + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&inside, box);
    if (inside.found) {
        hit.collider = inside.found;
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    // Comes after the containment test so that a ray without length still reports a collider
    // around its origin. Box2D's ray cast needs two distinct end points.
    if (!(distance > 0)) return hit;

    struct Closest final : b2RayCastCallback {
        decltype(accepts)* accept;
        Collider2D* found = nullptr;
        // Above any real fraction, which lies between 0 and 1, so the first accepted hit is always
        // taken.
        float best = 2;
        b2Vec2 point{}, normal{};
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n,
                            float fraction) override {
            Collider2D* c = colliderOf(f);
            // -1 tells Box2D to skip this fixture and carry on with the full ray. Returning the
            // fraction, as below, shortens the ray to this hit so that farther fixtures drop out.
            if (!(*accept)(c)) return -1;
            if (fraction < best) {
                best = fraction;
                found = c;
                point = p;
                normal = n;
            }
            return fraction;
        }
    } closest;
    closest.accept = &accepts;
    world_->RayCast(&closest, toB2(origin), toB2(origin + dir * distance));
    if (closest.found) {
        hit.collider = closest.found;
        hit.point = fromB2(closest.point);
        hit.normal = fromB2(closest.normal);
        hit.fraction = closest.best;
        // A cast of 10 units that hits at fraction 0.25 gives a distance of 2.5.
        hit.distance = closest.best * distance;
    }
    return hit;
}

// --- The step --------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    flush();
    scanLayerChanges();
    ++stepIndex_;
    events_.clear();
    // Lets the contact callbacks tell contacts ended by the step itself from those ended by a
    // change between steps, which go into limbo.
    inStep_ = true;
    impactPass_ = false;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    inStep_ = false;
    releaseImpactHeld();
    resolveLimbo();
    for (const Event& e : orphans_) events_.push_back(e);
    orphans_.clear();
    // After the swap, whatever is added to ghosts_ while dispatch() runs stays out of the list
    // that is emptied below and waits for the next step.
    deliveredGhosts_.swap(ghosts_);
    collectStays();
    // Comes before dispatch() so that handlers see the transforms where this step left them.
    writeBack();
    dispatch();
    // Gone for the handlers, kept for the next deaths.
    for (auto& ghost : deliveredGhosts_) {
        ghost->dropRefs();
        spareGhosts_.push_back(std::move(ghost));
    }
    deliveredGhosts_.clear();
}

void PhysicsWorld::writeBack() {
    writeOrder_.clear();
    bool nested = false;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        // A disabled body does not take part in the step, so its transform is left to whoever
        // writes it.
        if (!rb->live_->body || !rb->live_->body->IsEnabled()) continue;
        int depth = 0;
        for (const GameObject* o = rb->gameObject().parent(); o; o = o->parent()) ++depth;
        if (depth > 0) nested = true;
        writeOrder_.push_back({depth, rb});
    }
    // A parent's pose must be final before a child's world pose is turned into local.
    if (nested) {
        // Depth counts the parents: a body on a root object has 0, one on a grandchild 2, so the
        // root is written first. The slot index breaks ties because std::sort does not keep equal
        // items in order. With no nested body the list is already in slot order and needs no sort.
        std::sort(writeOrder_.begin(), writeOrder_.end(), [](const auto& x, const auto& y) {
            if (x.first != y.first) return x.first < y.first;
            return x.second->live_->index < y.second->live_->index;
        });
    }
    for (auto& [depth, rb] : writeOrder_) {
        const b2Transform& xf = rb->live_->body->GetTransform();
        rb->transform().setWorldPoseFromPhysics(fromB2(xf.p), xf.q.GetAngle());
    }
}

}  // namespace hop
