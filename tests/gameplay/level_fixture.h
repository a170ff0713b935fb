#pragma once
// A small level built in code: the real scaffold (Canvas, HUD, panels, camera), a floor, a
// hero made like the "karakter" prefab, and whatever the test adds. The level is a real
// scene, so retry and next-level buttons reload it through the engine.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/control/level_manager.h"
#include "game/player/character.h"
#include "scenes/level_scaffold.h"
#include "support/scene_fixture.h"

namespace hop {
class Animator;
class AnimatorController;
class AudioSource;
class AudioSystem;
class Rigidbody2D;
class UiSystem;
}  // namespace hop

namespace hop::testing {

/// A hero equivalent to the "karakter" prefab: a dynamic 1 kg body that does not turn, a
/// frictionless 0.9 x 0.9 box at scale 0.3, the probes "yerTespit" / "yerTespit2" just under its
/// feet, a sprite, an animator with every parameter the hero sets, the sounds "jump", "throw" and
/// "hurt", tag and name "karakter" on layer 8.
GameObject& buildHero(Engine& engine, Vec3 position);

/// The hero's controller: every parameter the hero sets, no transitions.
std::shared_ptr<const AnimatorController> heroController();

/// A static box; `top` is the y of its upper face.
GameObject& buildGround(Engine& engine, std::string name, float left, float right, float top,
                        float thickness = 1);

/// A box of `tag` on `layer`: kinematic (moving at `velocity`) or dynamic.
GameObject& buildBox(Engine& engine, std::string name, std::string tag, int layer, Vec3 position,
                     Vec2 size, bool kinematic, Vec2 velocity = {});

/// A checkpoint flag: trigger, tag "CheckPoint", an animator that goes "waiting" -> "checked"
/// on "Checked", the sound "checkpoint".
GameObject& buildCheckpoint(Engine& engine, std::string name, Vec3 position);

/// The finish zone: trigger, the sound "finish".
GameObject& buildFinish(Engine& engine, Vec3 position);

/// An animator controller with the given parameters ("name" a bool, "!name" a trigger) and
/// one empty state, parsed from JSON as the game's controllers are.
std::shared_ptr<const AnimatorController> testController(
    std::initializer_list<std::string_view> bools, std::initializer_list<std::string_view> triggers,
    std::string_view name = "test");

class LevelFixture : public SceneFixture {
  protected:
    static constexpr int kLevel = 7;

    void SetUp() override;

    /// Builds the level as scene `level` and runs its first frame (every start).
    void startLevel(int level = kLevel);

    /// Lets the hero drop onto the floor and come to rest.
    void settle() { step(40); }

    /// The music player as the main menu leaves it, kept across loads, with `clip` on each of
    /// its six looping tracks (kept in `tracks`).
    void addMusicPlayer(std::string clip);
    /// Which of `tracks` play, in track order.
    std::vector<bool> playing() const;
    std::vector<AudioSource*> tracks;

    bool click(std::string_view buttonName);
    bool pointerDown(std::string_view name);
    bool pointerUp(std::string_view name);
    /// Presses and releases a menu button of the virtual input (kSubmitButton, ...) over
    /// two frames, as a key or a controller button does.
    void press(std::string_view button);
    /// The button the keyboard and controller focus is on ("" for none).
    std::string focusedName() const;

    /// Plays recorded for a clip (on any object, or only on `object`).
    int plays(std::string_view clip, std::string_view object = {}) const;
    bool shown(std::string_view name) const;
    GameObject& object(std::string_view name) const;
    Rigidbody2D& heroBody() const;
    Animator& heroAnimator() const;
    float timeScale() { return engine.time().timeScale(); }
    int stored(std::string_view key) const;
    void store(std::string_view key, int value) const;

    // Level content, read by the scene builder (set before startLevel).
    LevelSettings settings;
    Vec3 heroStart{0, 0.5f, 0};
    float floorLeft = -10, floorRight = 40;
    float bitisX = 100;
    std::function<void(Engine&)> extras;

    // Filled in by every build of the scene (a retry rebuilds them).
    LevelScaffold scaffold;
    Character* hero = nullptr;
    OyunYoneticisi* manager = nullptr;

    UiSystem* ui = nullptr;
    AudioSystem* audio = nullptr;
};

}  // namespace hop::testing
