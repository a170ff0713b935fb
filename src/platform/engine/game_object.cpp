/*
 * Implements the scene tree: components reach their owner and engine through a shared live record,
 * transforms turn local values into world ones, and objects own their children and components.
 * World values are recomputed by walking up the parents on request, with nothing cached. Rotation
 * is kept as a mirror flag plus a z angle, so reads and writes of world rotation must agree on one
 * composition rule. Setters report to the engine when there is one; templates have none and change
 * silently. Active state flows the other way, from parent down to children.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/services.h"

namespace hop {
namespace {

// The sign and whole turns drop out, so -180 and 540 both count; the tolerance absorbs float error
// in computed angles.
bool isHalfTurn(float degrees) {
    float d = std::fmod(std::fabs(degrees), 360.0f);
    return std::fabs(d - 180.0f) < 0.01f;
}

// Wraps into [0, 360): -90 gives 270. Values within 0.0005 of a full turn become 0, so a tiny
// negative angle does not read as almost 360.
float normalizeDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;
    return d;
}

}  // namespace

// --- Component --------------------------------------------------------------------

Transform& Component::transform() const {
    // Needs an owner: unlike engine(), this does not check for null.
    return live_->owner->transform();
}
void Component::logLine(std::string_view text) const {
    if (Engine* e = engine())
        e->services().log().line(text);
    else
        Log::withoutGame(text);
}

std::string Component::ownerName() const {
    return attached() ? gameObject().name() : std::string("(template)");
}

Engine* Component::engine() const {
    return live_->owner ? live_->owner->engine() : nullptr;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Passes the combined state, so enabling a component on an inactive object still reports
    // false.
    if (live_->attached) onActiveChanged(isActiveAndEnabled());
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && live_->owner && live_->owner->activeInHierarchy();
}

// --- Transform --------------------------------------------------------------------

Transform* Transform::parent() const {
    return owner_->parent() ? &owner_->parent()->transform() : nullptr;
}

// Does nothing for a template, which has no engine to tell.
void Transform::written() {
    if (Engine* e = owner_->engine()) e->transformWritten(*owner_);
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    written();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    written();
}

Vec3 Transform::localEulerAngles() const {
    return {0, mirrored_ ? 180.0f : 0.0f, normalizeDegrees(localZ_)};
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
    // Half turns about both x and y cancel as mirrors and leave a z half turn: (180, 180, 0)
    // stores no mirror and z = 180. Other x and y angles are ignored.
    mirrored_ = isHalfTurn(degrees.y) != isHalfTurn(degrees.x);
    // A half turn about x also mirrors, but vertically: seen in 2D it equals a y half turn
    // plus a z half turn.
    localZ_ = degrees.z + (isHalfTurn(degrees.x) ? 180.0f : 0.0f);
    written();
}

Quat Transform::localRotation() const {
    Quat z = Quat::aboutZ(localZ_);
    return mirrored_ ? Quat::halfTurnY() * z : z;
}

Affine2 Transform::localMatrix() const {
    float r = localZ_ * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    float sx = localScale_.x, sy = localScale_.y;
    Affine2 m{c * sx, -s * sy, s * sx, c * sy, localPosition_.x, localPosition_.y};
    // Negating the x row applies the mirror after turn and scale, matching localRotation(); the
    // translation stays as it is.
    if (mirrored_) {
        m.a = -m.a;
        m.b = -m.b;
    }
    return m;
}

Affine2 Transform::worldMatrix() const {
    Affine2 local = localMatrix();
    if (const Transform* p = parent()) return p->worldMatrix() * local;
    return local;
}

Vec3 Transform::position() const {
    Affine2 w = worldMatrix();
    float z = localPosition_.z;
    // Depth simply adds up the tree, untouched by scale or rotation; setPosition() subtracts the
    // parent's sum to match.
    for (const Transform* p = parent(); p; p = p->parent()) z += p->localPosition_.z;
    return {w.tx, w.ty, z};
}

void Transform::setPosition(Vec3 p) {
    if (const Transform* parentT = parent()) {
        Vec2 local = parentT->worldMatrix().inverse().apply(p.xy());
        localPosition_ = {local.x, local.y, p.z - parentT->position().z};
    } else {
        localPosition_ = p;
    }
    written();
}

// Composes from the root down. With a parent at z = 30 and a mirrored child at z = 10, the result
// is mirrored with z = -30 + 10 = -20.
void Transform::worldRotation(bool& mirrored, float& z) const {
    bool pm = false;
    float pz = 0;
    if (const Transform* p = parent()) p->worldRotation(pm, pz);
    // Rz(a) * Mirror == Mirror * Rz(-a): a mirrored child sees its parent's turn reversed.
    z = (mirrored_ ? -pz : pz) + localZ_;
    mirrored = pm != mirrored_;
}

bool Transform::worldMirrored() const {
    bool m;
    float z;
    worldRotation(m, z);
    return m;
}

Vec3 Transform::eulerAngles() const {
    bool m;
    float z;
    worldRotation(m, z);
    return {0, m ? 180.0f : 0.0f, normalizeDegrees(z)};
}

Quat Transform::rotation() const {
    bool m;
    float z;
    worldRotation(m, z);
    Quat q = Quat::aboutZ(z);
    return m ? Quat::halfTurnY() * q : q;
}

void Transform::setEulerAngles(Vec3 degrees) {
    bool wantMirror = isHalfTurn(degrees.y) != isHalfTurn(degrees.x);
    float wantZ = degrees.z + (isHalfTurn(degrees.x) ? 180.0f : 0.0f);
    bool pm = false;
    float pz = 0;
    if (const Transform* p = parent()) p->worldRotation(pm, pz);
    // Solves worldRotation() for the local values. Under an unmirrored parent at 30, asking for
    // (0, 180, 0) stores mirrored and z = 30, which composes back to -30 + 30 = 0.
    mirrored_ = wantMirror != pm;
    localZ_ = wantZ - (mirrored_ ? -pz : pz);
    written();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

Vec2 Transform::transformDirection(Vec2 v) const {
    bool m;
    float z;
    worldRotation(m, z);
    float r = z * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    Vec2 out{c * v.x - s * v.y, s * v.x + c * v.y};
    // The flip follows the turn, the same order as in localMatrix().
    if (m) out.x = -out.x;
    return out;
}

void Transform::translate(Vec3 v, Space space) {
    Vec3 p = position();
    if (space == Space::Self) {
        Vec2 d = transformDirection(v.xy());
        setPosition({p.x + d.x, p.y + d.y, p.z + v.z});
    } else {
        setPosition(p + v);
    }
}

void Transform::rotateZ(float degrees) {
    // The stored angle may grow past 360; the Euler getters wrap it when read.
    localZ_ += degrees;
    written();
}

WorldPose Transform::worldPose() const {
    Affine2 w = worldMatrix();
    WorldPose pose;
    pose.position = {w.tx, w.ty};
    // The y column of R(angle) * diag(scaleX, scaleY) is scaleY * (-sin, cos), so it yields angle
    // and a non-negative scaleY. The determinant then gives scaleX its sign: a mirrored object
    // scaled (2, 3) at z = 0 has determinant -6, hence scaleX = -2.
    float sy = std::hypot(w.b, w.d);
    if (sy > 1e-9f) {
        pose.angle = std::atan2(-w.b, w.d);
        pose.scaleY = sy;
        pose.scaleX = w.determinant() / sy;
    } else {
        // With the y axis collapsed, only the x column can still tell the angle.
        pose.angle = std::atan2(w.c, w.a);
        pose.scaleX = std::hypot(w.a, w.c);
        pose.scaleY = 0;
    }
    return pose;
}

void Transform::setWorldPoseFromPhysics(Vec2 position, float angleRadians) {
    if (const Transform* parentT = parent()) {
        Vec2 local = parentT->worldMatrix().inverse().apply(position);
        localPosition_.x = local.x;
        localPosition_.y = local.y;
    } else {
        localPosition_.x = position.x;
        localPosition_.y = position.y;
    }
    bool m;
    float z;
    worldRotation(m, z);
    // The body's angle is the on-screen angle; a mirrored object's z turns the other way.
    float wantZ = (m ? -angleRadians : angleRadians) * kRadToDeg;
    // Takes the shortest way round, so the stored angle never jumps by a full turn: from z = 350
    // to a wanted -8, delta is 2. Tiny differences are skipped so that conversion rounding does
    // not creep into the angle.
    float delta = std::remainder(wantZ - z, 360.0f);
    if (std::fabs(delta) > 1e-4f) localZ_ += delta;
}

void Transform::setParent(Transform* newParent) {
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == owner_->parent()) return;
    for (GameObject* a = np; a; a = a->parent())
        if (a == owner_) return;  // would make a cycle

    // World values must be read before the move, since they walk the old parent chain.
    Vec3 worldPos = position();
    bool wm;
    float wz;
    worldRotation(wm, wz);
    Vec3 worldScale = lossyScale();

    GameObject* oldParent = owner_->parent();
    // Holds ownership between the two lists; without it, removal from the old one would destroy
    // the object.
    std::unique_ptr<GameObject> self;
    Engine* engine = owner_->engine();
    if (!np && !engine) return;  // a template child has no scene root to go to
    if (oldParent) {
        self = oldParent->detachChild(owner_);
    } else if (engine) {
        auto& roots = engine->roots_;
        auto it =
            std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == owner_; });
        if (it == roots.end()) return;
        self = std::move(*it);
        roots.erase(it);
    } else {
        return;  // a template root is owned by its creator and cannot move
    }
    owner_->parent_ = np;
    if (np)
        np->children_.push_back(std::move(self));
    else
        engine->roots_.push_back(std::move(self));

    Vec3 ps = np ? np->transform().lossyScale() : Vec3{1, 1, 1};
    // Under a parent scale of 0 no local scale can restore the world scale, so the world value is
    // stored undivided.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                   safeDiv(worldScale.z, ps.z)};
    bool pm = false;
    float pz = 0;
    if (np) np->transform().worldRotation(pm, pz);
    mirrored_ = wm != pm;
    localZ_ = wz - (mirrored_ ? -pz : pz);
    // Comes after the new parent is linked, because it converts through that parent's matrix; it
    // also sends the one change notice for the whole move.
    setPosition(worldPos);
    owner_->refreshActiveInHierarchy(np ? np->activeInHierarchy() : true);
}

// --- GameObject -------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// Refs share ownership of the flag, so they can still read it after the object is gone.
GameObject::~GameObject() {
    *alive_ = false;
}

void GameObject::dropRefs() {
    // A count of 1 means no Ref shares the flag. Otherwise the old flag goes false for existing
    // holders, and a fresh one serves Refs taken later.
    if (alive_.use_count() == 1) return;
    *alive_ = false;
    alive_ = std::make_shared<bool>(true);
}

void GameObject::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy() : true);
}

// The new state is stored before the engine hears of it, and a parent is reported before its
// children. A child switched off itself stays inactive when its parent is shown, so no change is
// reported for it.
void GameObject::refreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed && engine_) engine_->objectActiveChanged(*this);
    for (auto& child : children_) child->refreshActiveInHierarchy(now);
}

GameObject& GameObject::createChild(std::string name) {
    if (engine_) return engine_->createObject(std::move(name), this);
    auto child = std::make_unique<GameObject>(std::move(name));
    child->parent_ = this;
    GameObject& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

// A match deep inside the first child wins over a direct second child of the same name.
GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (GameObject* g = child->findChild(name)) return g;
    }
    return nullptr;
}

void GameObject::addComponentPtr(std::unique_ptr<Component> component) {
    // The owner is set before the engine is told, so the component can already reach its object
    // and engine then.
    component->live_->owner = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (engine_) engine_->componentAdded(*this, ref);
}

// Hands ownership to the caller, and dropping the result destroys the object. Returns null if it
// is not a direct child.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

}  // namespace hop
