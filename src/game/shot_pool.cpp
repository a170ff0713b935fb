/*
 * Tracks a shot's flight with flags and recycles finished shots instead of making new ones. Ending
 * a kept shot only requests its hiding, which onBeforeCulling carries out later in the frame. A
 * take tries reuse first; when that finds nothing, copyOf makes an object and keep records it. A
 * reused shot comes back unlaunched, and until its thrower launches it, ending it has no effect.
 */
#include "game/shot_pool.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

namespace hop {

// --- PooledShot ------------------------------------------------------------------------------

void PooledShot::onStart() {
    if (!run_->inFlight) launch();
}

// Cancels an endIn made before it, so an override schedules its end after calling this one.
void PooledShot::launch() {
    stopRoutine("endLater");  // a new flight forgets the last one's end
    run_->inFlight = true;
    run_->hideThisFrame = false;
}

void PooledShot::end() {
    Run& run = *run_;
    if (!run.inFlight) return;
    run.inFlight = false;
    if (run.kept)
        run.hideThisFrame = true;
    else
        engine()->destroy(gameObject());
}

void PooledShot::endIn(float seconds) {
    startRoutine("endLater", endLater(seconds));
}

Routine PooledShot::endLater(float seconds) {
    co_await WaitSeconds(seconds);
    end();
}

void PooledShot::onBeforeCulling() {
    Run& run = *run_;
    if (!run.hideThisFrame) return;
    run.hideThisFrame = false;
    gameObject().setActive(false);
}

// --- ShotPool --------------------------------------------------------------------------------

PooledShot* ShotPool::reuse(Vec3 at) {
    Slot* chosen = nullptr;
    for (Slot& slot : *kept_) {
        GameObject* object = slot.object.get();
        if (!object || object->markedForDestroy()) continue;
        const PooledShot::Run& run = *slot.shot->run_;
        // A new copy waiting for its start has not been launched yet, but it is taken.
        const bool idle = slot.shot->started() && !run.inFlight && !run.hideThisFrame;
        if (!object->activeSelf() || idle) {
            chosen = &slot;
            break;
        }
        // At the cap the search goes on for an idle copy while remembering the lowest thrownAt:
        // with a cap of 3 and throws 7, 5 and 6 in the air, throw 5 is taken back.
        if (cap_ > 0 && kept_->size() >= cap_ && (!chosen || slot.thrownAt < chosen->thrownAt))
            chosen = &slot;
    }
    if (!chosen) return nullptr;
    GameObject& object = *chosen->object.get();
    PooledShot& shot = *chosen->shot;
    // A shot taken back may have ended this very frame; left set, the flag would hide the new
    // throw.
    shot.run_->hideThisFrame = false;
    shot.run_->inFlight = false;
    shot.stopAllRoutines();
    object.setActive(true);
    object.transform().setPosition(at);
    object.transform().setEulerAngles({0, 0, 0});
    if (auto* body = object.getComponent<Rigidbody2D>()) {
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
    chosen->thrownAt = ++*throws_;
    latest_->reset(&object);
    return &shot;
}

GameObject* ShotPool::copyOf(Engine& engine, const GameObject* templ, Vec3 at) {
    return templ ? &engine.instantiate(*templ, at) : nullptr;
}

void ShotPool::keep(PooledShot& shot) {
    // Copies the scene took away (a destroy, a scene load) are forgotten first.
    std::erase_if(*kept_, [](const Slot& s) { return !s.object.get(); });
    // From here end() hides the shot instead of destroying it, so the slot's pointer stays good
    // for later takes.
    shot.run_->kept = true;
    kept_->push_back({Ref<GameObject>(&shot.gameObject()), &shot, ++*throws_});
    latest_->reset(&shot.gameObject());
}

}  // namespace hop
