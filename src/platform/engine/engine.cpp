/*
 * Runs a game made of object trees: it creates and copies them, wakes and starts their components,
 * steps their routines and destroys them. runFrame drives this in a fixed order, from the clocks
 * through scene load, starts, physics, hooks and routines to destruction and rendering. The trees
 * under roots_ own the objects, while the work lists hold bare pointers into them, so destroy only
 * marks and destroyMarked later retires and frees. The frame walks behaviours_ by index, because
 * hooks may append to it or blank entries. While building_ is above zero, waking waits until the
 * outermost builder has returned.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/services/services.h"

namespace hop {
namespace {

// Rounds instead of truncating: 0.01f is slightly below 0.01, so its product is about 9999.9998,
// which must become 10000 and not 9999.
int64_t secondsToMicros(double s) {
    return static_cast<int64_t>(std::llround(s * 1e6));
}

}  // namespace

// --- Routine waits -------------------------------------------------------------------
// A routine reads the clock of the engine that started it, so engines side by side keep
// their own time.

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitsForFrame = false;
    // The wake time is fixed when the wait begins. A wait of 0.05 s issued at 1000000 wakes in the
    // first frame whose game time is at least 1050000. Because this is scaled time, the wait
    // stands still while the time scale is 0.
    p.wakeAtMicros = (p.clock ? p.clock->timeMicros() : 0) + secondsToMicros(seconds);
    p.issuedFrame = p.clock ? p.clock->frameCount() : 0;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitsForFrame = true;
    // resumeRoutines skips a routine whose issuedFrame is the current frame, so this wait lasts
    // until a later frame even when it is issued before the routines' turn.
    p.issuedFrame = p.clock ? p.clock->frameCount() : 0;
}

// --- Construction ----------------------------------------------------------------------

Engine::Engine() : Engine(std::make_unique<Services>()) {}

// The delegated constructor uses the services while the parameter still owns them; ownership moves
// to the member afterwards. ownServices_ is declared first, so it is destroyed after the other
// members.
Engine::Engine(std::unique_ptr<Services> own) : Engine(*own) {
    ownServices_ = std::move(own);
}

Engine::Engine(Services& services) : services_(&services) {
    physics_ = createPhysicsSystem(*this);
    behaviours_.reserve(1024);
    routines_.reserve(256);
    markedObjects_.reserve(64);
    markedComponents_.reserve(64);
    destroying_.objects.reserve(64);
    destroying_.flags.reserve(64);
    destroying_.components.reserve(64);
}

Engine::~Engine() {
    // Coroutine frames go first, while the objects they may refer to still exist. The list is then
    // emptied, so that the stopAllRoutines calls made by teardown find no handle that was already
    // destroyed.
    for (auto& entry : routines_)
        if (entry.handle) entry.handle.destroy();
    routines_.clear();
    for (auto& s : systems_) s->sceneUnloading();
    physics_->sceneUnloading();
    // Components get onDetach here while the physics and the other systems are still alive, which
    // is why systems_ is cleared only after the roots.
    for (auto& root : roots_) teardown(*root);
    roots_.clear();
    systems_.clear();
}

// --- Objects ---------------------------------------------------------------------------

GameObject& Engine::adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject& ref = *object;
    // Nothing in the tree has been awakened yet, so it joins without activation hooks.
    auto join = [this](auto& self, GameObject& o, bool parentActive) -> void {
        o.engine_ = this;
        o.activeInHierarchy_ = parentActive && o.activeSelf_;
        for (auto& c : o.children_) self(self, *c, o.activeInHierarchy_);
    };
    // The flags are set for the whole tree before it is linked in. An object counts as active only
    // if its own flag and those of all its ancestors are on.
    join(join, ref, parent ? parent->activeInHierarchy() : true);
    ref.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        roots_.push_back(std::move(object));
    return ref;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    GameObject& object = adopt(std::make_unique<GameObject>(std::move(name)), parent);
    // A new object has no components to wake, so it is marked as awakened at once and
    // componentAdded then wakes each component as it arrives. During a build the mark stays off,
    // and awaken does the work later.
    if (!building_ && object.activeInHierarchy()) object.awakened_ = true;
    return object;
}

// Copies the settings of an object and, recursively, of its children, and records each original
// with its copy in `map`. The result has no parent or engine until adopt joins it to the scene.
// Transform fields are written directly, so no transformWritten notice goes out for them.
std::unique_ptr<GameObject> Engine::copyTree(const GameObject& original, ReferenceMap& map) {
    auto copy = std::make_unique<GameObject>(original.name_);
    map.add(&original, copy.get());
    // The transform is registered separately from its object, as a component may hold a reference
    // to either one.
    map.add(&original.transform_, &copy->transform_);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.localPosition_ = original.transform_.localPosition_;
    copy->transform_.localScale_ = original.transform_.localScale_;
    copy->transform_.localZ_ = original.transform_.localZ_;
    copy->transform_.mirrored_ = original.transform_.mirrored_;
    for (auto& c : original.components_) {
        std::unique_ptr<Component> cc = c->clone();
        cc->live_->owner = copy.get();
        map.add(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (auto& child : original.children_) {
        auto cc = copyTree(*child, map);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

GameObject& Engine::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                GameObject* parent) {
    ReferenceMap map;
    std::unique_ptr<GameObject> tree = copyTree(original, map);
    // Needs a pass of its own after copyTree: a component may refer to an object further down the
    // tree, whose copy does not exist until the whole tree was copied.
    std::function<void(GameObject&)> remap = [&](GameObject& o) {
        for (auto& c : o.components_) c->remapReferences(map);
        for (auto& child : o.children_) remap(*child);
    };
    remap(*tree);
    GameObject& object = adopt(std::move(tree), parent);
    // Decode the rotation: the game only builds z turns, optionally after a y half turn.
    bool mirrored = std::fabs(rotation.y) > std::fabs(rotation.w) + 1e-6f ||
                    std::fabs(rotation.x) > std::fabs(rotation.z) + 1e-6f;
    // With a half turn about y, the z angle sits in x and y instead of z and w. A plain 90 degree
    // turn has z = w = 0.707 and gives 2 * 45 = 90; the mirrored one has x = y = 0.707 and gives
    // the same 90. The x test above catches a mirrored 180 degree turn, where y and w are both 0.
    float z = mirrored ? 2.0f * std::atan2(rotation.x, rotation.y) * kRadToDeg
                       : 2.0f * std::atan2(rotation.z, rotation.w) * kRadToDeg;
    Transform& t = object.transform();
    t.mirrored_ = false;
    t.localZ_ = 0;
    t.setEulerAngles({0, mirrored ? 180.0f : 0.0f, z});
    t.setPosition(position);
    // Waking comes last, so that onAwake already sees the final parent, position and rotation and
    // the remapped references. Inside a builder it is left to buildScene.
    if (!building_) awaken(object);
    return object;
}

void Engine::forEachObject(const std::function<bool(GameObject&)>& fn) const {
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        if (fn(o)) return true;
        for (auto& c : o.children_)
            if (walk(*c)) return true;
        return false;
    };
    for (auto& r : roots_)
        if (walk(*r)) return;
}

namespace {

/// The first live object in depth-first order, parents before children, that `matches`.
/// A plain walk rather than forEachObject's: the game and the trace look up the hero and
/// the canvas this way in every frame.
template <class Match>
GameObject* firstActive(const std::vector<std::unique_ptr<GameObject>>& objects,
                        const Match& matches) {
    for (const auto& o : objects) {
        if (o->activeInHierarchy() && matches(*o)) return o.get();
        if (GameObject* found = firstActive(o->children(), matches)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* Engine::find(std::string_view name) const {
    // Parents are tested before their children, and a whole subtree before the next root: a match
    // under the first root wins over a second root that matches itself.
    return firstActive(roots_, [name](const GameObject& o) { return o.name() == name; });
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    return firstActive(roots_, [tag](const GameObject& o) { return o.tag() == tag; });
}

void Engine::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0) {
        // Only the due time is noted here. fireDelayedDestroys marks the object once game time
        // reaches it, so a pause through the time scale also holds back the destruction.
        delayedDestroys_.push_back(
            {Ref<GameObject>(&object), time_.gameMicros_ + secondsToMicros(delaySeconds)});
        return;
    }
    // The flag keeps an object from entering the list twice when several callers destroy it in one
    // frame.
    if (object.markedForDestroy_) return;
    object.markedForDestroy_ = true;
    markedObjects_.push_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.live_->markedForDestroy) return;
    component.live_->markedForDestroy = true;
    markedComponents_.push_back(&component);
}

void Engine::keepAcrossLoads(GameObject& object) {
    // The mark goes on the root because unloadScene looks at roots only. Passing a child therefore
    // keeps its whole tree.
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    root->keptAcrossLoads_ = true;
}

// --- Awake, start and teardown -----------------------------------------------------------

void Engine::componentAdded(GameObject& object, Component& component) {
    // In these cases the component is woken later: by awaken at the end of the build, or when the
    // object first becomes active.
    if (building_ || !object.awakened_ || !object.activeInHierarchy()) return;
    awakenComponent(component);
}

void Engine::awakenComponent(Component& component) {
    if (component.live_->attached) return;
    // Set before any hook runs. Calls that reach the component again, such as the loop in awaken
    // after an onAwake added it, then return at the guard above.
    component.live_->attached = true;
    // Subsystems learn of the component before onAwake, so the behaviour's own code runs with its
    // registration done. onStart follows later, from runPendingStarts.
    component.onAttach();
    if (auto* b = asBehaviour(&component)) {
        b->run_->registered = true;
        behaviours_.push_back(b);
        pendingStarts_.push_back(b);
        b->onAwake();
    }
}

void Engine::awaken(GameObject& object) {
    if (!object.activeInHierarchy()) return;  // woken when first shown
    // Set before the loop, so that a component added by an onAwake is woken at once through
    // componentAdded.
    object.awakened_ = true;
    // Index loop: an awake may add components or children to this very object.
    for (size_t i = 0; i < object.components_.size(); ++i) awakenComponent(*object.components_[i]);
    for (size_t i = 0; i < object.children_.size(); ++i) awaken(*object.children_[i]);
}

// Handles this one object and does not go down to its children. Going inactive ends its routines
// for good: they are destroyed, not paused, and showing the object again does not bring them back.
void Engine::objectActiveChanged(GameObject& object) {
    if (!object.activeInHierarchy()) {
        cancelRoutinesOf(object);
    } else if (!building_ && !object.awakened_) {
        object.awakened_ = true;
        for (size_t i = 0; i < object.components_.size(); ++i)
            awakenComponent(*object.components_[i]);
    }
    // Runs after the first waking, so components attached just above get the notice as well.
    for (auto& c : object.components_)
        if (c->live_->attached) c->onActiveChanged(c->isActiveAndEnabled());
}

void Engine::runPendingStarts() {
    if (pendingStarts_.empty()) return;
    // A start may create objects whose behaviours join the list; take them in turn.
    size_t i = 0;
    while (i < pendingStarts_.size()) {
        Behaviour* b = pendingStarts_[i];
        // An entry is blank once its behaviour was retired. Erasing moves the next entry to index
        // i, so i must not advance here.
        if (!b || !b->run_->registered || b->run_->started) {
            pendingStarts_.erase(pendingStarts_.begin() + static_cast<long>(i));
            continue;
        }
        if (!b->isActiveAndEnabled()) {
            ++i;  // starts when first shown and enabled
            continue;
        }
        // Marked and taken off the list before the call, so that a nested run of this function
        // cannot start the behaviour twice.
        b->run_->started = true;
        pendingStarts_.erase(pendingStarts_.begin() + static_cast<long>(i));
        b->onStart();
    }
}

void Engine::cancelRoutinesOf(const GameObject& object) {
    for (auto& c : object.components_)
        if (auto* b = asBehaviour(c.get())) stopAllRoutines(*b);
}

// Undoes awakenComponent but frees nothing; the caller drops the owning pointer afterwards. The
// subsystem hears onDetach first, while the component still counts as attached.
void Engine::retire(Component& component) {
    if (component.live_->attached) {
        component.onDetach();
        component.live_->attached = false;
    }
    auto* b = asBehaviour(&component);
    if (!b) return;
    stopAllRoutines(*b);
    if (!b->run_->registered) return;
    b->run_->registered = false;
    // Blanked, not erased: the frame may be walking these lists by index right now.
    std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), b, static_cast<Behaviour*>(nullptr));
    behavioursDirty_ = true;
}

// Retires children before their parent and then clears the shared alive flag. Whoever holds a copy
// of that flag can tell that the object is gone even after its memory is freed.
void Engine::teardown(GameObject& object) {
    for (auto& child : object.children_) teardown(*child);
    for (auto& c : object.components_) retire(*c);
    *object.alive_ = false;
}

void Engine::destroyMarked() {
    // Taken out of the member while in use, so that a destroy that runs this again from a
    // handler works on its own lists.
    Destroying work = std::move(destroying_);
    auto& [objects, flags, components] = work;
    // Hooks and listeners called below may mark more objects or components. The loop repeats until
    // both lists are empty, so those go in this same frame.
    while (!markedObjects_.empty() || !markedComponents_.empty()) {
        components.clear();
        components.swap(markedComponents_);
        for (Component* c : components) {
            GameObject* owner = c->live_->owner;
            if (!owner || !*owner->alive_) continue;
            retire(*c);
            auto& list = owner->components_;
            // The list owns the component, so this erase frees it; `c` must not be used
            // afterwards.
            list.erase(
                std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                list.end());
        }
        // Collect alive flags first: tearing down a parent frees its marked children.
        objects.clear();
        flags.clear();
        objects.swap(markedObjects_);
        for (GameObject* o : objects) flags.push_back(o->alive_);
        for (size_t i = 0; i < objects.size(); ++i) {
            if (!*flags[i]) continue;
            GameObject* o = objects[i];
            // Listeners run before teardown and see the object with its components still attached.
            // teardown itself calls no listener for the children it takes along.
            for (auto& l : destroyListeners_) l(*o);
            teardown(*o);
            if (GameObject* p = o->parent_) {
                p->detachChild(o);
            } else {
                auto it = std::find_if(roots_.begin(), roots_.end(),
                                       [&](auto& r) { return r.get() == o; });
                if (it != roots_.end()) roots_.erase(it);
            }
        }
    }
    objects.clear();
    flags.clear();
    components.clear();
    // Handing the cleared lists back keeps their capacity for the next call.
    destroying_ = std::move(work);
    if (behavioursDirty_) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr),
                          behaviours_.end());
        behavioursDirty_ = false;
    }
}

// --- Routines ----------------------------------------------------------------------------

void Engine::startRoutine(Behaviour& owner, std::string name, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    // The clock must be set before the first resume, since a wait reached in that step reads it to
    // work out its wake time.
    h.promise().clock = &time_;
    size_t index = routines_.size();
    routines_.push_back({&owner, std::move(name), h, true, false});
    h.resume();
    routines_[index].stepped();  // by index: the vector may have grown meanwhile
}

void Engine::RoutineEntry::stop() {
    if (running) {
        // A coroutine must not be destroyed while it is executing, for example when a routine
        // stops itself. stepped() sees this flag once the step has returned.
        cancelled = true;  // it finishes its current step, then ends
        return;
    }
    handle.destroy();
    handle = {};
}

void Engine::RoutineEntry::stepped() {
    running = false;
    if (!handle.done() && !cancelled) return;
    handle.destroy();
    // An empty handle marks the entry as finished. The entry stays in place until resumeRoutines
    // removes it, so indices held by callers further up remain valid.
    handle = {};
}

void Engine::stopRoutines(const Behaviour& owner, std::string_view name) {
    for (auto& e : routines_)
        if (e.handle && e.owner == &owner && e.name == name) e.stop();
}

void Engine::stopAllRoutines(const Behaviour& owner) {
    for (auto& e : routines_)
        if (e.handle && e.owner == &owner) e.stop();
}

// A routine that was stopped during its own step no longer counts, though its entry lives until
// the step ends.
int Engine::countRoutines(const Behaviour& owner, std::string_view name) const {
    int n = 0;
    for (auto& e : routines_)
        if (e.handle && !e.cancelled && e.owner == &owner && e.name == name) ++n;
    return n;
}

void Engine::resumeRoutines() {
    const uint64_t frame = time_.frame_;
    const size_t count = routines_.size();  // routines started meanwhile wait for later frames
    for (size_t i = 0; i < count; ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h || routines_[i].cancelled) continue;
        auto& p = h.promise();
        // A routine that began its wait earlier in this frame, say from onFrame, sits out this
        // pass. Even a wait of 0 seconds thus resumes in the next frame at the earliest.
        if (p.issuedFrame == frame) continue;
        if (!p.waitsForFrame && time_.gameMicros_ < p.wakeAtMicros) continue;
        routines_[i].running = true;
        h.resume();
        routines_[i].stepped();
    }
    // Entries are removed only after the loop, as removing them earlier would shift the indices it
    // uses.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& e) { return !e.handle; }),
                    routines_.end());
}

void Engine::fireDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    for (auto& d : delayedDestroys_) {
        if (d.atMicros > time_.gameMicros_) continue;
        // Without a delay, destroy only adds a mark and leaves delayedDestroys_ alone, so calling
        // it inside this loop is allowed. Clearing the reference then flags the entry for removal
        // below.
        if (GameObject* o = d.object.get()) destroy(*o);
        d.object.reset(nullptr);
    }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.object; }),
                           delayedDestroys_.end());
}

// --- Scenes ------------------------------------------------------------------------------

void Engine::registerScene(int buildIndex, SceneBuilder builder) {
    scenes_[buildIndex] = std::move(builder);
}

void Engine::setMissingSceneHandler(std::function<void(Engine&, int)> handler) {
    missingScene_ = std::move(handler);
}

void Engine::loadScene(int buildIndex) {
    // Holds a single request: a second call before the next frame replaces the first. A negative
    // index means that nothing is pending.
    pendingScene_ = buildIndex;
}

void Engine::unloadScene() {
    physics_->sceneUnloading();
    for (auto& s : systems_) s->sceneUnloading();
    std::vector<std::unique_ptr<GameObject>> kept;
    for (auto& root : roots_) {
        if (root->keptAcrossLoads_) {
            kept.push_back(std::move(root));
        } else {
            teardown(*root);
        }
    }
    // The objects are freed only after every root that is not kept was torn down, so a component's
    // onDetach runs before any of them is released.
    roots_.clear();
    roots_ = std::move(kept);
    markedObjects_.clear();
    markedComponents_.clear();
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr),
                      behaviours_.end());
    pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), nullptr),
                         pendingStarts_.end());
}

void Engine::buildScene(const SceneBuilder& build) {
    // A counter rather than a flag, so that builders can nest. Only the outermost one wakes the
    // objects, by index because an onAwake may add roots. Kept roots are visited too, but their
    // attached components are passed over.
    ++building_;
    build(*this);
    --building_;
    if (building_ == 0)
        for (size_t i = 0; i < roots_.size(); ++i) awaken(*roots_[i]);
}

void Engine::loadSceneNow(int buildIndex) {
    unloadScene();
    // Set before the build, so that builders and onAwake hooks already read the new index.
    sceneIndex_ = buildIndex;
    auto it = scenes_.find(buildIndex);
    if (it != scenes_.end()) {
        buildScene(it->second);
    } else if (missingScene_) {
        buildScene([&](Engine& e) { missingScene_(e, buildIndex); });
    } else {
        services_->log().line("Scene " + std::to_string(buildIndex) + " is not built yet");
    }
    // Listeners are called even when no builder was found. The new objects are awake by now, but
    // their onStart normally waits for the next runPendingStarts.
    for (auto& l : sceneLoadListeners_) l(buildIndex);
}

// --- The frame -----------------------------------------------------------------------------

void Engine::addFrameListener(std::function<void(Engine&)> listener) {
    frameListeners_.push_back(std::move(listener));
}

void Engine::addDestroyListener(std::function<void(GameObject&)> listener) {
    destroyListeners_.push_back(std::move(listener));
}

void Engine::addSceneLoadListener(std::function<void(int)> listener) {
    sceneLoadListeners_.push_back(std::move(listener));
}

void Engine::transformWritten(GameObject& object) {
    if (physics_) physics_->transformWritten(object);
}

void Engine::runFrame(float realDt) {
    const float scale = time_.timeScale_;  // a change made during this frame waits for the next
    // Limits the catch-up after a long stall: a frame of 2 s counts as 333333 microseconds at
    // scale 1, which is at most 17 physics steps.
    const double clamped = std::min(static_cast<double>(realDt), 1.0 / 3.0);
    const int64_t dtMicros = secondsToMicros(clamped * scale);
    ++time_.frame_;
    // Taken from the rounded microseconds, so that the frame delta agrees with the step of the
    // game clock.
    time_.frameDelta_ = static_cast<float>(static_cast<double>(dtMicros) * 1e-6);
    time_.gameMicros_ += dtMicros;

    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        // Cleared before loading, so that a loadScene call made by the new scene's onAwake
        // survives and is served in the next frame.
        pendingScene_ = -1;
        loadSceneNow(index);
    }
    runPendingStarts();
    // Web transfers, ad loads and the review flow move on here, on the main thread; their
    // completions and events are seen by this frame's hooks and routines.
    services().poll(static_cast<float>(clamped));
    for (auto& s : systems_) s->pollInput();
    input_.beginFrame();

    // The physics clock catches up with game time in steps of 20000, and the remainder carries
    // over. Frames of 10000 microseconds give one step in every second frame; at time scale 0
    // there are none, while onFrame still runs.
    while (time_.fixedMicros_ + Time::kFixedStepMicros <= time_.gameMicros_) {
        time_.fixedMicros_ += Time::kFixedStepMicros;
        // Repeated for each step, so that a behaviour created during the previous step gets
        // onStart before its first onPhysicsStep.
        runPendingStarts();
        time_.inPhysicsStep_ = true;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->run_->started && b->isActiveAndEnabled()) b->onPhysicsStep();
        }
        // inPhysicsStep_ is still set here, so code called from within the step also reads the
        // fixed step from deltaTime().
        physics_->step(Time::kFixedStep);
        time_.inPhysicsStep_ = false;
    }

    runPendingStarts();
    for (auto& s : systems_) s->dispatchUi();
    input_.joinUiPhase();  // a touch on an on-screen control counts in this frame's hooks
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->run_->started && b->isActiveAndEnabled()) b->onFrame();
    }
    resumeRoutines();
    fireDelayedDestroys();
    for (auto& s : systems_) s->animate(time_.frameDelta_);
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->run_->started && b->isActiveAndEnabled()) b->onBeforeCulling();
    }
    // Comes after the last walk over behaviours_ and before rendering, so objects destroyed in
    // this frame are neither drawn nor seen by the frame listeners.
    destroyMarked();
    for (auto& s : systems_) s->render();
    for (auto& l : frameListeners_) l(*this);
}

}  // namespace hop
