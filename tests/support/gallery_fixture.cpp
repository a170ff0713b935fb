/*
 * Sets up an engine for tests that play gallery maps, and checks on its own whether a map with one
 * given object loads or is refused. SetUp adds the render, UI and audio systems and the object
 * types. A load must come next, because it fills in the hero and manager pointers that the helpers
 * use, and only load also measures the ground height that placeHero needs. Some helpers run engine
 * frames, while touch hands a made-up contact straight to a behaviour.
 */
#include "support/gallery_fixture.h"

#include <filesystem>
#include <stdexcept>

#include "game/types/game_types.h"
#include "levels/map_maker.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_system.h"
#include "platform/services/services.h"
#include "platform/ui/ui_system.h"
#include "scenes/level_loader.h"

namespace hop::testing {

void GalleryFixture::SetUp() {
    SceneFixture::SetUp();
    // The UI system takes a pointer to the render system, so rendering has to be added first.
    RenderSystem& render = engine.addSystem(std::make_unique<RenderSystem>(engine, nullptr));
    ui = &engine.addSystem(std::make_unique<UiSystem>(engine, nullptr, &render));
    audio = &installAudio(engine, true);
    ASSERT_EQ(installObjectTypes(engine), "");
}

// An empty refusal means that the map must load; otherwise the load must fail with an error
// containing that text. The object stands at x 320, between two Markers at 192 and 448 that its
// properties can refer to.
void expectMapOutcome(const std::string& type, const nlohmann::json& properties,
                      const std::string& refusal) {
    MapMaker maker;
    nlohmann::json map = maker.map({"..........", "..........", "##########"});
    MapMaker::add(map, MapMaker::object(1, "karakter", 1.5 * 64, 128));
    MapMaker::add(map, MapMaker::object(2, "bitis", 8 * 64, 64));
    MapMaker::add(map, MapMaker::object(10, "Marker", 3 * 64, 64));
    MapMaker::add(map, MapMaker::object(11, "Marker", 7 * 64, 64));
    MapMaker::add(map, MapMaker::object(3, type, 5 * 64, 64, properties));
    Engine engine;
    engine.services().log().setEcho(false);
    ASSERT_EQ(installObjectTypes(engine), "");
    LevelLoadResult r = loadLevelFile(engine, maker.write(map, "level_09.tmj"), 9);
    if (refusal.empty()) {
        EXPECT_TRUE(r.ok) << r.error;
    } else {
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(refusal), std::string::npos) << r.error;
    }
}

void GalleryFixture::load(const std::string& file) {
    loadFirstFrame(file);
    // Let the hero land; its feet tell where the gallery's ground is.
    step(60);
    ground = heroFeet().y;
}

void GalleryFixture::loadFirstFrame(const std::string& file) {
    std::string path =
        (std::filesystem::path(HOPSTONE_SOURCE_DIR) / "tests" / "maps" / file).string();
    LevelLoadResult r = loadLevelFile(engine, path, 7);
    ASSERT_TRUE(r.ok) << r.error;
    step();
    GameObject* canvas = engine.find("Canvas");
    ASSERT_NE(canvas, nullptr);
    manager = canvas->getComponent<OyunYoneticisi>();
    hero = object("karakter").getComponent<Character>();
    ASSERT_NE(hero, nullptr);
}

// Each root is checked before its descendants, and the first match wins. A missing name throws, so
// callers can use the reference without a null check.
GameObject& GalleryFixture::object(std::string_view name) const {
    for (auto& root : engine.roots()) {
        if (root->name() == name) return *root;
        if (GameObject* found = root->findChild(name)) return *found;
    }
    throw std::runtime_error("no object " + std::string(name));
}

bool GalleryFixture::exists(std::string_view name) const {
    for (auto& root : engine.roots())
        if (root->name() == name || root->findChild(name)) return true;
    return false;
}

void GalleryFixture::placeHero(float x) {
    hero->gameObject().transform().setPosition({x, ground, 0});
    // Clearing the velocity keeps an earlier jump or fall from carrying the hero off the new spot
    // during the six frames that follow.
    heroBody().setVelocity({0, 0});
    step(6);
}

void GalleryFixture::jump(int frames, int settle) {
    setJump(true);
    step(frames);
    setJump(false);
    // These frames let the hero leave the ground, so that the wait for landing does not end on the
    // contact from before the jump.
    step(10);
    stepUntil([&] { return hero->yerde; }, settle);
}

void GalleryFixture::growHero() {
    manager->BuyutucuAldi();
    manager->TasEkle();
    step(2);
}

Rigidbody2D& GalleryFixture::heroBody() const {
    return *hero->gameObject().getComponent<Rigidbody2D>();
}

void GalleryFixture::touch(Behaviour& receiver, std::string_view tag, Vec2 n, bool stay) {
    GameObject& other = engine.createObject("Toucher");
    other.setTag(std::string(tag));
    Collision c;
    c.gameObject = &other;
    c.contactCount = 1;
    c.contacts[0].normal = n;
    if (stay)
        receiver.onContactStay(c);
    else
        receiver.onContactBegin(c);
    // The collision points at this object, so it may go only after the callback has returned.
    engine.destroy(other);
}

bool GalleryFixture::click(std::string_view button) {
    return ui->clickByName(button);
}

int GalleryFixture::plays(std::string_view clip, std::string_view source) const {
    return audio->log().plays(clip, source);
}

// Unlike placeHero, this takes any position and runs no frames. The hero is detached first, so a
// former parent no longer moves it.
void GalleryFixture::putHero(Vec3 position) {
    hero->transform().setParent(nullptr);
    hero->transform().setPosition(position);
    heroBody().setVelocity({0, 0});
}

Collision GalleryFixture::heroContact(Vec2 normal) const {
    return contactWith(hero->gameObject(), normal);
}

// Only builds the contact; the caller passes it on. The contact point is the object's own position
// without z, and the collision keeps a pointer to the object, which must outlive it.
Collision GalleryFixture::contactWith(GameObject& other, Vec2 normal) {
    Collision c;
    c.gameObject = &other;
    c.rigidbody = other.getComponent<Rigidbody2D>();
    c.contactCount = 1;
    c.contacts[0].normal = normal;
    const Vec3 p = other.transform().position();
    c.contacts[0].point = {p.x, p.y};
    return c;
}

}  // namespace hop::testing
