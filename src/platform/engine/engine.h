#pragma once
// The engine: owns the current scene's objects, runs the deterministic frame loop,
// schedules timed routines and loads scenes by build index.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics_system.h"
#include "platform/input/virtual_input.h"

namespace hop {

class Services;

/// Frame and game clocks. Game time is kept in integer microseconds so that routine
/// waits and physics steps never drift.
class Time {
  public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr int64_t kFixedStepMicros = 20000;

    /// Scaled duration of the current frame; inside a physics step, the fixed step.
    float deltaTime() const { return inPhysicsStep_ ? kFixedStep : frameDelta_; }
    float fixedDeltaTime() const { return kFixedStep; }
    /// Scaled game time in seconds at the current frame.
    double time() const { return static_cast<double>(gameMicros_) * 1e-6; }
    int64_t timeMicros() const { return gameMicros_; }
    float timeScale() const { return timeScale_; }
    /// Takes effect from the next frame. Negative values are treated as 0.
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    uint64_t frameCount() const { return frame_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

  private:
    friend class Engine;
    float frameDelta_ = 0;
    float timeScale_ = 1;
    int64_t gameMicros_ = 0;
    int64_t fixedMicros_ = 0;
    uint64_t frame_ = 0;
    int targetFrameRate_ = -1;
    bool inPhysicsStep_ = false;
};

class Engine {
  public:
    /// Builds the objects of one scene into the engine.
    using SceneBuilder = std::function<void(Engine&)>;

    /// An engine with its own local desktop services (tests, tools).
    Engine();
    /// An engine that reaches the application's services; they must outlive it.
    explicit Engine(Services& services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Objects -------------------------------------------------------------------
    /// A new live object, a root or a child of `parent`.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Copies a template (a prefab or any scene object) with all its children, components
    /// and public fields, at a world position and rotation; awakened before this returns.
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation = {},
                            GameObject* parent = nullptr);
    /// First active object with that name, searching the scene tree depth-first.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    /// Marks for destruction at the end of this frame, or `delaySeconds` of game time later.
    void destroy(GameObject& object, float delaySeconds = 0);
    void destroy(Component& component);
    /// Keeps a root object (and its children) when another scene loads.
    void keepAcrossLoads(GameObject& object);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // --- Scenes --------------------------------------------------------------------
    void registerScene(int buildIndex, SceneBuilder builder);
    bool hasScene(int buildIndex) const { return scenes_.count(buildIndex) != 0; }
    /// Called instead of a builder when a scene index has none.
    void setMissingSceneHandler(std::function<void(Engine&, int)> handler);
    /// Requests a load; it happens at the start of the next frame.
    void loadScene(int buildIndex);
    /// Loads at once (start-up and tests): tears down, builds, awakens.
    void loadSceneNow(int buildIndex);
    int sceneIndex() const { return sceneIndex_; }

    /// Whether the game has the player's attention: false while its window has lost the
    /// focus or is minimised, or the app is in the background. Behaviours poll it (a level
    /// pauses, the music waits).
    bool appFocused() const { return appFocused_; }
    void setAppFocused(bool focused) { appFocused_ = focused; }
    /// Runs `build` as if it were a scene: every awake runs after all objects exist.
    void buildScene(const SceneBuilder& build);

    // --- Time and input ----------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    VirtualInput& input() { return input_; }

    // --- Services ------------------------------------------------------------------------
    /// The store, device services and clients this engine's behaviours use.
    Services& services() const { return *services_; }

    // --- Subsystems ------------------------------------------------------------------
    PhysicsSystem& physics() { return *physics_; }
    /// Adds a subsystem; the engine owns it. Systems run in the order added.
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- The loop ----------------------------------------------------------------------
    /// Runs one logic frame of `realDt` seconds of unscaled time (0.01 in every mode).
    void runFrame(float realDt = 0.01f);
    /// Callbacks invoked at the end of each frame (trace writers, test probes).
    void addFrameListener(std::function<void(Engine&)> listener);
    /// Called for each object that goes because it was destroyed (not for scene unloads).
    void addDestroyListener(std::function<void(GameObject&)> listener);
    /// Called after a scene was built, with its build index.
    void addSceneLoadListener(std::function<void(int)> listener);

    // --- Routines (used by Behaviour) ---------------------------------------------------
    void startRoutine(Behaviour& owner, std::string name, Routine routine);
    void stopRoutines(const Behaviour& owner, std::string_view name);
    void stopAllRoutines(const Behaviour& owner);
    int countRoutines(const Behaviour& owner, std::string_view name) const;

    // --- Engine-internal hooks -------------------------------------------------------------
    void objectActiveChanged(GameObject& object);
    void componentAdded(GameObject& object, Component& component);
    void transformWritten(GameObject& object);

    /// Delivers contact hooks to the behaviours of `object` (used by physics). Stops when a
    /// handler makes the object go (an immediate scene load frees it).
    template <class Fn>
    static void forEachBehaviour(GameObject& object, Fn&& fn) {
        // By index: a handler may add components to this object, which grows the list. A copy
        // of the alive flag, not a reference into the object: it must outlive the object, and
        // copying it allocates nothing.
        const std::shared_ptr<bool> alive =  // NOLINT(performance-unnecessary-copy-initialization)
            object.aliveFlag();
        const auto& list = object.components();
        for (size_t i = 0; *alive && i < list.size(); ++i)
            if (auto* b = asBehaviour(list[i].get()); b && b->run_->registered) fn(*b);
    }

  private:
    friend class Transform;
    explicit Engine(std::unique_ptr<Services> own);
    struct RoutineEntry {
        Behaviour* owner;
        std::string name;
        Routine::Handle handle;
        bool running = false;
        bool cancelled = false;
        /// Ends it now, or after its current step when it is the one running.
        void stop();
        /// After a step ran: ends it when it returned or was stopped meanwhile.
        void stepped();
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        int64_t atMicros;
    };

    GameObject& adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    void awaken(GameObject& object);
    void awakenComponent(Component& component);
    void runPendingStarts();
    void resumeRoutines();
    void fireDelayedDestroys();
    void destroyMarked();
    /// Takes one component out of the running scene: no more subsystem, hooks or routines.
    void retire(Component& component);
    void teardown(GameObject& object);
    void cancelRoutinesOf(const GameObject& object);
    void unloadScene();
    std::unique_ptr<GameObject> copyTree(const GameObject& original, ReferenceMap& map);
    void forEachObject(const std::function<bool(GameObject&)>& fn) const;

    std::unique_ptr<Services> ownServices_;  // only when none was given
    Services* services_;
    Time time_;
    VirtualInput input_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Behaviour*> behaviours_;  // creation order
    std::vector<Behaviour*> pendingStarts_;
    std::vector<RoutineEntry> routines_;  // start order
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> markedObjects_;
    std::vector<Component*> markedComponents_;
    /// What destroyMarked() works through while new marks gather in the lists above; kept
    /// between frames so that an enemy's death allocates nothing.
    struct Destroying {
        std::vector<GameObject*> objects;
        std::vector<std::shared_ptr<bool>> flags;
        std::vector<Component*> components;
    };
    Destroying destroying_;
    std::vector<std::function<void(Engine&)>> frameListeners_;
    std::vector<std::function<void(GameObject&)>> destroyListeners_;
    std::vector<std::function<void(int)>> sceneLoadListeners_;
    std::map<int, SceneBuilder> scenes_;
    std::function<void(Engine&, int)> missingScene_;
    int sceneIndex_ = -1;
    bool appFocused_ = true;
    int pendingScene_ = -1;
    int building_ = 0;  // > 0 while a scene builder runs: awakes are deferred
    std::vector<GameObject*> builtObjects_;
    bool behavioursDirty_ = false;
};

}  // namespace hop
