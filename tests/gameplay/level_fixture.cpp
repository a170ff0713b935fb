/*
 * Builds the small playable level the gameplay tests run in: free functions make a hero, ground,
 * boxes, a checkpoint and a finish, and the fixture puts them into a real engine scene. SetUp adds
 * rendering, UI and audio to the base fixture's engine; a test then sets the level content members
 * and calls startLevel, which registers a scene builder and loads it. Each load runs that builder
 * again and refills `scaffold`, `manager` and `hero`, so pointers taken from an earlier load must
 * not be kept. The remaining methods drive input, or read back the UI, the audio log and the
 * store.
 */
#include "level_fixture.h"

#include <stdexcept>
#include <string>

#include "game/control/checkpoint.h"
#include "game/control/finish_point.h"
#include "game/menus/music.h"
#include "game/object_names.h"
#include "game/ui_kit/focus_navigator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace hop::testing {

// Writes the parameters into a JSON text and parses it. Names go in unescaped, so they must not
// hold quotes or backslashes.
std::shared_ptr<const AnimatorController> testController(
    std::initializer_list<std::string_view> bools, std::initializer_list<std::string_view> triggers,
    std::string_view name) {
    std::string json = "{\"parameters\": {";
    // Shared by both loops, so the comma is right across the boundary: bools {a} and triggers {b}
    // give "a", then a comma before "b", while empty lists give an empty object.
    bool first = true;
    for (std::string_view b : bools) {
        json += std::string(first ? "" : ",") + "\"" + std::string(b) +
                "\": {\"type\": \"bool\", \"default\": false}";
        first = false;
    }
    for (std::string_view t : triggers) {
        json +=
            std::string(first ? "" : ",") + "\"" + std::string(t) + "\": {\"type\": \"trigger\"}";
        first = false;
    }
    json += "}, \"default\": \"idle\", \"states\": [{\"name\": \"idle\"}]}";
    // Its states show no pictures, so the sprites it could look in stay empty.
    Log quiet;
    Assets noArt(quiet);
    std::string error;
    auto controller = AnimatorController::parse(json, std::string(name), noArt.sprites, &error);
    // This records a failure with the parser's message but does not stop the test, so a caller can
    // still receive a null controller.
    EXPECT_TRUE(controller) << error;
    return controller;
}

// Built on the first call and shared by every hero afterwards. Tests compare controllers by
// pointer, so handing out one object matters.
std::shared_ptr<const AnimatorController> heroController() {
    // No transitions: a trigger the hero sets stays set for the test to see.
    static const auto controller =
        testController({"isRunning", "isJumping", "isFalling"},
                       {"isHurting", "isDead", "isCanlan", "isAtes"}, "hero");
    return controller;
}

// The sizes are local and shrink with the scale of 0.3: the 3 x 3 box becomes 0.9 x 0.9, so a hero
// standing on a floor at y 0 has its centre near 0.45. The probes end up 0.48 below the centre,
// 0.03 under the box's bottom, and 0.36 to each side, inside its half width of 0.45. Changing the
// scale or the box means moving the probes too.
GameObject& buildHero(Engine& engine, Vec3 position) {
    GameObject& hero = engine.createObject("karakter");
    hero.setTag("karakter");
    hero.setLayer(8);
    hero.transform().setPosition(position);
    hero.transform().setLocalScale({0.3f, 0.3f, 0.3f});
    Rigidbody2D& body = hero.addComponent<Rigidbody2D>();
    body.setMass(1);
    body.setGravityScale(3);
    body.setFreezeRotation(true);
    auto& collider = hero.addComponent<BoxCollider2D>();
    collider.setSize({3, 3});
    collider.setFriction(0);
    hero.addComponent<SpriteRenderer>().setColor({1, 0.9f, 0.8f, 1});
    hero.addComponent<Animator>(heroController());
    hero.addComponent<AudioSource>("jump");
    hero.addComponent<AudioSource>("throw");
    hero.addComponent<AudioSource>("hurt");
    // Added after the body, collider, animator and sounds, but before the two probes, which do not
    // exist yet while this call runs.
    hero.addComponent<Character>();
    // Just under the box's bottom (local -1.5), a little in from its sides.
    engine.createObject("yerTespit", &hero).transform().setLocalPosition({-1.2f, -1.6f, 0});
    engine.createObject("yerTespit2", &hero).transform().setLocalPosition({1.2f, -1.6f, 0});
    return hero;
}

GameObject& buildGround(Engine& engine, std::string name, float left, float right, float top,
                        float thickness) {
    GameObject& ground = engine.createObject(std::move(name));
    // The position is the box's centre, so it sits half a thickness under `top`. The default
    // floor, -10 to 40 with top 0, is centred at (15, -0.5) and measures 50 x 1. Without a
    // rigidbody it stays put.
    ground.transform().setPosition({(left + right) / 2, top - thickness / 2, 0});
    ground.addComponent<BoxCollider2D>().setSize({right - left, thickness});
    return ground;
}

GameObject& buildBox(Engine& engine, std::string name, std::string tag, int layer, Vec3 position,
                     Vec2 size, bool kinematic, Vec2 velocity) {
    GameObject& box = engine.createObject(std::move(name));
    box.setTag(std::move(tag));
    box.setLayer(layer);
    box.transform().setPosition(position);
    Rigidbody2D& body = box.addComponent<Rigidbody2D>();
    body.setKinematic(kinematic);
    body.setFreezeRotation(true);
    // Set for both kinds of body, so a dynamic box given a velocity starts out with it as well.
    body.setVelocity(velocity);
    box.addComponent<BoxCollider2D>().setSize(size);
    return box;
}

GameObject& buildCheckpoint(Engine& engine, std::string name, Vec3 position) {
    GameObject& flag = engine.createObject(std::move(name));
    flag.setTag("CheckPoint");
    flag.transform().setPosition(position);
    BoxCollider2D& zone = flag.addComponent<BoxCollider2D>();
    // Centred on the flag's position: a flag placed at y 1.5 covers y 0 to 3, so a hero walking on
    // the floor passes through it.
    zone.setSize({0.5f, 3});
    zone.setTrigger(true);
    std::string error;
    // Unlike the hero's controller this one has a transition, so the trigger is consumed and the
    // change shows as the state "checked".
    auto controller = AnimatorController::parse(
        R"({"parameters": {"Checked": {"type": "trigger"}}, "default": "waiting",
            "states": [{"name": "waiting"}, {"name": "checked"}],
            "transitions": [{"from": "waiting", "to": "checked", "when": ["Checked"]}]})",
        "checkpoint", engine.services().assets().sprites, &error);
    EXPECT_TRUE(controller) << error;
    flag.addComponent<Animator>(controller);
    flag.addComponent<AudioSource>("checkpoint");
    flag.addComponent<CheckPoint>();
    return flag;
}

GameObject& buildFinish(Engine& engine, Vec3 position) {
    GameObject& finish = engine.createObject("Finish");
    finish.transform().setPosition(position);
    BoxCollider2D& zone = finish.addComponent<BoxCollider2D>();
    // Placed at (3, 2) it covers x 2.5 to 3.5 and y 0 to 4, floor included.
    zone.setSize({1, 4});
    zone.setTrigger(true);
    finish.addComponent<AudioSource>("finish");
    finish.addComponent<BitisNoktasi>();
    return finish;
}

// The base fixture goes first because the systems are added to its engine, and rendering comes
// before the UI, which is given a pointer to it.
void LevelFixture::SetUp() {
    SceneFixture::SetUp();
    // Animators advance and buttons click as in the game; nothing is drawn or heard.
    RenderSystem& render = engine.addSystem(std::make_unique<RenderSystem>(engine, nullptr));
    ui = &engine.addSystem(std::make_unique<UiSystem>(engine, nullptr, &render));
    audio = &installAudio(engine, true);
}

void LevelFixture::addMusicPlayer(std::string clip) {
    GameObject& player = engine.createObject(std::string(names::MusicPlayer));
    // The vector holds plain pointers to components the player object owns, so a second call
    // forgets the earlier player's tracks.
    tracks.clear();
    for (int i = 0; i < Music::kTrackCount; ++i) {
        AudioSource& track = player.addComponent<AudioSource>(clip);
        track.setLoop(true);
        tracks.push_back(&track);
    }
    player.addComponent<Music>();
}

std::vector<bool> LevelFixture::playing() const {
    std::vector<bool> out;
    for (AudioSource* t : tracks) out.push_back(t->isPlaying());
    return out;
}

void LevelFixture::startLevel(int level) {
    // The builder reads the members when the scene loads, not when it is registered, so a changed
    // setting also takes effect on a reload. It captures `this`, so it must not run after the
    // fixture is gone.
    engine.registerScene(level, [this](Engine& e) {
        scaffold = beginLevelScaffold(e, settings);
        manager = scaffold.manager;
        // The chosen character's look replaces the hero's controller after 0.1 s.
        manager->karakter1 = manager->karakter2 = manager->karakter3 = heroController();
        buildGround(e, "Ground", floorLeft, floorRight, 0);
        GameObject& h = buildHero(e, heroStart);
        hero = h.getComponent<Character>();
        GameObject& marker = e.createObject("bitis");
        marker.transform().setPosition({bitisX, 0, 0});
        // Runs when `manager`, `hero`, the floor and the marker already exist, and before the
        // scaffold is finished, so added objects are in the scene by then.
        if (extras) extras(e);
        finishLevelScaffold(scaffold, &h, &marker);
    });
    engine.loadSceneNow(level);
    step();
}

bool LevelFixture::click(std::string_view buttonName) {
    return ui->clickByName(buttonName);
}
bool LevelFixture::pointerDown(std::string_view name) {
    return ui->pointerDownByName(name);
}
bool LevelFixture::pointerUp(std::string_view name) {
    return ui->pointerUpByName(name);
}

int LevelFixture::plays(std::string_view clip, std::string_view object) const {
    return audio->log().plays(clip, object);
}

void LevelFixture::press(std::string_view button) {
    engine.input().setButton(button, true);
    step();
    // Released and stepped again so that a following press counts as a new one.
    engine.input().setButton(button, false);
    step();
}

std::string LevelFixture::focusedName() const {
    const GameObject* canvas = engine.find("Canvas");
    const FocusNavigator* navigator = canvas ? canvas->getComponent<FocusNavigator>() : nullptr;
    const Button* b = navigator ? navigator->focused() : nullptr;
    return b ? b->gameObject().name() : "";
}

bool LevelFixture::shown(std::string_view name) const {
    return engine.find(name) != nullptr;
}

GameObject& LevelFixture::object(std::string_view name) const {
    GameObject* found = nullptr;
    // Goes through the roots in order, trying a root's own name before its children, and stops at
    // the first match. It throws when nothing matches, so the returned reference is always to a
    // real object.
    for (auto& root : engine.roots()) {
        if (root->name() == name)
            found = root.get();
        else if (!found)
            found = root->findChild(name);
        if (found) break;
    }
    if (!found) throw std::runtime_error("no object named " + std::string(name));
    return *found;
}

// Needs a started level: `hero` is null until the builder has run.
Rigidbody2D& LevelFixture::heroBody() const {
    return *hero->gameObject().getComponent<Rigidbody2D>();
}
Animator& LevelFixture::heroAnimator() const {
    return *hero->gameObject().getComponent<Animator>();
}

int LevelFixture::stored(std::string_view key) const {
    return engine.services().store().getInt(key);
}
void LevelFixture::store(std::string_view key, int value) const {
    engine.services().store().setInt(key, value);
}

}  // namespace hop::testing
