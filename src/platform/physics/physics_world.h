#pragma once
// The Box2D world behind one Engine. Internal to the physics layer: game code reaches it
// only through the components and Physics2D.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/physics_system.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics2d.h"

namespace hop {

class Engine;
class Component;
class GameObject;
class Collider2D;
class Rigidbody2D;
class PlatformEffector2D;
class HingeJoint2D;

class PhysicsWorld final : public PhysicsSystem,
                           private b2ContactListener,
                           private b2ContactFilter,
                           private b2DestructionListener {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the engine a live component belongs to, or nullptr.
    static PhysicsWorld* of(const Component& component);
    static PhysicsWorld& of(Engine& engine);

    // PhysicsSystem
    void step(float dt) override;
    void transformWritten(GameObject& object) override;
    void sceneUnloading() override;

    // Bodies
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void bodyActiveChanged(Rigidbody2D& body);
    void bodyTypeChanged(Rigidbody2D& body);
    void updateMass(Rigidbody2D& body);

    // Colliders
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void colliderActiveChanged(Collider2D& collider);
    void colliderShapeChanged(Collider2D& collider);
    void colliderFilterChanged(Collider2D& collider);
    Rect colliderBounds(const Collider2D& collider);

    // Joints
    void addJoint(HingeJoint2D& joint);
    void removeJoint(HingeJoint2D& joint);
    void jointChanged(HingeJoint2D& joint);

    // Effectors and layers
    void effectorChanged(PlatformEffector2D& effector);
    /// This engine's layer pairs and names (they survive scene loads).
    LayerMatrix& layers() { return layers_; }
    /// The pair (a, b) of the matrix changed: refilter the colliders on those layers.
    void layerPairChanged(int a, int b);

    RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);

    /// Brings deferred work (bodies after a scene load, colliders waiting for a body) up
    /// to date; queries and the step call it first.
    void flush();

    b2World& box2d() { return *world_; }
    uint64_t stepCount() const { return stepIndex_; }

  private:
    struct PairKey {
        const Collider2D* lo;
        const Collider2D* hi;
        bool operator==(const PairKey&) const = default;
        /// The same key whichever side Box2D names first.
        static PairKey of(const Collider2D* a, const Collider2D* b) {
            return std::less<>()(a, b) ? PairKey{a, b} : PairKey{b, a};
        }
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const {
            auto a = reinterpret_cast<uintptr_t>(k.lo), b = reinterpret_cast<uintptr_t>(k.hi);
            return static_cast<size_t>(a * 0x9E3779B97F4A7C15ull ^ (b + 0x7F4A7C15ull + (a << 6)));
        }
    };
    /// One touching pair of colliders, however many fixture contacts make it up.
    struct Pair {
        Collider2D* a = nullptr;  // sides as first seen; every event of the pair uses them
        Collider2D* b = nullptr;
        int touching = 0;
        uint64_t beganStep = 0;
        uint64_t stayStep = 0;
        int beginEvent = -1;  // index of this step's Begin event in events_
        int8_t oneWay = -1;   // -1 undecided, 0 solid, 1 passes through
        bool limbo = false;   // ended outside a step: exits unless it touches again
        bool sensor = false;
    };
    enum class EventKind : uint8_t { Begin, Stay, End };
    struct Event {
        EventKind kind = EventKind::Begin;
        bool sensor = false;
        bool enabled = true;
        uint8_t pointCount = 0;
        std::array<Collider2D*, 2> collider{};
        std::array<GameObject*, 2> ghost{};  // stands in for a destroyed side
        Vec2 normal{};                       // from side 0 towards side 1
        std::array<Vec2, 2> points{};
    };

    // b2ContactListener / b2ContactFilter
    void BeginContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    /// Lets a one-way platform's contact through when the body comes from its open side.
    void oneWayRule(b2Contact* contact);
    void releaseImpactHeld();
    // b2DestructionListener: Box2D drops joints with their bodies.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    void createJoint(HingeJoint2D& joint);
    void destroyJoint(HingeJoint2D& joint);

    template <class T>
    static void addToSlots(std::vector<T*>& list, T& item);
    template <class T>
    static void removeFromSlots(std::vector<T*>& list, T& item);

    void makeWorld();
    void createBody(Rigidbody2D& body);
    /// A body about to lose its b2Body keeps its motion for the next one it gets.
    void keepMotion(Rigidbody2D& body);
    void teleport(Rigidbody2D& body);
    void build(Collider2D& collider);
    void unbuild(Collider2D& collider);
    /// The collider keeps no fixtures and no body (they are gone or about to go).
    static void forgetFixtures(Collider2D& collider);
    void rebuild(Collider2D& collider);
    void queueRebuild(Collider2D& collider);
    void unqueueRebuild(Collider2D& collider);
    void colliderMoved(Collider2D& collider);
    /// Its pairs decide again, at their next contact, whether they pass one way.
    void redecideOneWay(const Collider2D& collider);
    void refilter(Collider2D& collider);
    void wakeNewPairs();
    /// Shape space of the collider -> frame of the body its fixtures sit on.
    Affine2 bakeFor(const Collider2D& collider, const GameObject* bodyObject) const;
    void adoptColliders(Rigidbody2D& body);
    void forgetPairsOf(Collider2D& collider);
    GameObject* makeGhost(const Collider2D& collider);
    PlatformEffector2D* oneWayEffector(const Collider2D& collider) const;

    /// The event a pair gets when it stops touching.
    static Event endOf(const Pair& pair);
    void snapshot(Event& e, b2Contact* contact, const Pair& pair) const;
    void resolveLimbo();
    void collectStays();
    void writeBack();
    void dispatch();
    void deliver(const Event& e, int side);
    void scanLayerChanges();

    Engine& engine_;
    LayerMatrix layers_;
    std::unique_ptr<b2World> world_;
    uint64_t epoch_ = 0;  // changes when the world is replaced
    uint64_t stepIndex_ = 0;
    bool inStep_ = false;
    /// Set by the step's first solved island: pre-solves after it belong to the
    /// time-of-impact pass.
    bool impactPass_ = false;
    std::vector<b2Contact*> impactHeld_;  // switched off in that pass, on again after it
    b2Body* anchor_ = nullptr;            // a static body for waking new pairs

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> rebuildQueue_;
    std::vector<Rigidbody2D*> recreateQueue_;
    std::vector<HingeJoint2D*> joints_;

    using PairMap = std::unordered_map<PairKey, Pair, PairKeyHash>;
    /// The ledger entry of a pair, made (from a kept node when there is one) if new.
    std::pair<PairMap::iterator, bool> pairFor(PairKey key);
    /// Drops a pair from the ledger, keeping its node for the next pair that begins: bodies
    /// touching and parting all level long then cost no allocation.
    void dropPair(PairMap::iterator it);
    void growSparePairs();

    PairMap pairs_;
    std::vector<PairMap::node_type> sparePairs_;
    std::vector<PairKey> limbo_;
    std::vector<Event> events_;
    std::vector<Event> orphans_;  // exits whose other side was destroyed
    std::vector<std::unique_ptr<GameObject>> ghosts_;
    std::vector<std::unique_ptr<GameObject>> deliveredGhosts_;
    std::vector<std::unique_ptr<GameObject>> spareGhosts_;  // delivered, kept for reuse
    std::vector<std::pair<int, Rigidbody2D*>> writeOrder_;
};

}  // namespace hop
