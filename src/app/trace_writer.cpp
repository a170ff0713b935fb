#include "app/trace_writer.h"

#include <nlohmann/json.hpp>

#include "game/control/level_manager.h"
#include "game/control/progress_keys.h"
#include "game/menus/level_select.h"
#include "game/menus/menu_shop.h"
#include "game/menus/music.h"
#include "game/menus/shop.h"
#include "game/object_names.h"
#include "game/player/character.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hop {

namespace {

/// Adds `value` under `key`, or under "key#2", "key#3", ... when siblings share a name.
void putUnique(nlohmann::json& into, const std::string& key, nlohmann::json value) {
    std::string k = key;
    for (int n = 2; into.contains(k); ++n) k = key + "#" + std::to_string(n);
    into[k] = std::move(value);
}

/// Every shown button's interactable flag and every shown label's caption, keyed by the
/// object's path of names from its scene root ("Canvas/HUD/CoinCounter/Count").
void collectUi(const GameObject& object, const std::string& path, nlohmann::json& buttons,
               nlohmann::json& texts) {
    if (!object.activeInHierarchy()) return;
    for (const Button* b : object.getComponents<Button>())
        if (b->enabled()) putUnique(buttons, path, b->interactable());
    for (const Text* t : object.getComponents<Text>())
        if (t->enabled()) putUnique(texts, path, t->text());
    for (const auto& child : object.children())
        collectUi(*child, path + "/" + child->name(), buttons, texts);
}

}  // namespace

TraceWriter::TraceWriter(const std::string& path) : out_(path, std::ios::out | std::ios::trunc) {}

TraceWriter::~TraceWriter() {
    if (engine_) engine_->services().log().setListener({});
    if (store_) store_->setWriteListener({});
}

void TraceWriter::attachStore(ProgressStore& store) {
    store_ = &store;
    store.setWriteListener(
        [this](std::string_view key, const ProgressStore::Value* value, bool saved) {
            nlohmann::json j = event("store");
            j["key"] = std::string(key);
            if (value == nullptr) {
                j["value"] = nullptr;
            } else if (const int* number = std::get_if<int>(value)) {
                j["value"] = *number;
            } else {
                j["value"] = std::get<std::string>(*value);
            }
            j["saved"] = saved;
            // Flushed at once: a reader of a killed run's trace trusts each store line it finds.
            out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        });
}

void TraceWriter::attach(Engine& engine) {
    engine_ = &engine;
    engine.addFrameListener([this](Engine& e) { frameLine(e); });
    engine.addDestroyListener(
        [this](GameObject& o) { eventLine("destroyed", "object", o.name()); });
    engine.addSceneLoadListener([this](int index) {
        nlohmann::json j = event("scene");
        j["index"] = index;
        out_ << j.dump() << '\n';
    });
    engine.services().log().setListener(
        [this](std::string_view line) { eventLine("log", "text", line); });
}

nlohmann::json TraceWriter::event(std::string_view kind) const {
    nlohmann::json j;
    j["frame"] = engine_ ? engine_->time().frameCount() : 0;
    j["event"] = std::string(kind);
    return j;
}

void TraceWriter::soundPlayed(std::string_view object, std::string_view clip) {
    nlohmann::json j = event("sound");
    j["object"] = std::string(object);
    j["clip"] = std::string(clip);
    out_ << j.dump() << '\n';
}

void TraceWriter::eventLine(std::string_view kind, std::string_view key, std::string_view value) {
    nlohmann::json j = event(kind);
    j[std::string(key)] = std::string(value);
    out_ << j.dump() << '\n';
}

void TraceWriter::frameLine(Engine& e) {
    nlohmann::json j;
    j["frame"] = e.time().frameCount();
    j["scene"] = e.sceneIndex();
    j["timeScale"] = e.time().timeScale();
    if (Camera* camera = Camera::main(e)) {
        const Vec3 c = camera->transform().position();
        j["camera"] = {c.x, c.y};
    }
    if (GameObject* heroObject = e.find(names::Hero)) {
        if (auto* hero = heroObject->getComponent<Character>()) {
            Vec3 p = heroObject->transform().position();
            auto* body = heroObject->getComponent<Rigidbody2D>();
            Vec2 v = body ? body->velocity() : Vec2{};
            j["x"] = p.x;
            j["y"] = p.y;
            j["vx"] = v.x;
            j["vy"] = v.y;
            j["healthPoints"] = hero->healthPoints;
            j["isDead"] = hero->isDead;
            j["yerde"] = hero->yerde;
            j["facingRight"] = hero->facesRight();
            const Vec3 scale = heroObject->transform().localScale();
            j["scale"] = {scale.x, scale.y};
        }
    }
    nlohmann::json panels = nlohmann::json::array();
    if (GameObject* canvas = e.find(names::Canvas)) {
        if (auto* oy = canvas->getComponent<OyunYoneticisi>()) {
            j["big"] = oy->buyuk;
            j["Coins"] = oy->Coins;
            j["tasSayisi"] = oy->tasSayisi;
            j["caySayisi"] = oy->caySayisi;
            j["BuyutucuSayisi"] = oy->BuyutucuSayisi;
            const std::pair<const char*, GameObject*> all[] = {
                {"FinishPanel", oy->FinishPanel},     {"KurtarPanel", oy->KurtarPanel},
                {"GameOverPanel", oy->GameOverPanel}, {"PausePanel", oy->PausePanel},
                {"MarketPanel", oy->MarketPanel},     {"AyarlarPanel", oy->AyarlarPanel},
            };
            for (auto& [name, panel] : all)
                if (panel && panel->activeInHierarchy()) panels.push_back(name);
            if (oy->Kontroller) j["controls"] = oy->Kontroller->activeInHierarchy();
        }
    }
    j["panels"] = std::move(panels);
    // The menus' and the level's shop, the chosen character and the music playing.
    const Shop* shop = nullptr;
    if (GameObject* canvas = e.find(names::Canvas)) {
        if (auto* oy = canvas->getComponent<OyunYoneticisi>()) shop = oy->shop();
        if (auto* menu = canvas->getComponent<MenuShop>()) shop = &menu->shop();
        if (auto* levels = canvas->getComponent<Bolumler>()) j["world"] = levels->ws;
    }
    j["shopTab"] = shop ? shop->tab() : "";
    j["character"] = e.services().store().getInt(keys::SelectedCharacter);
    int music = -1;
    if (const Music* player = Music::Instance(e))
        for (int i = 0; i < Music::kTrackCount; ++i)
            if (const AudioSource* t = player->track(i); t && t->isPlaying()) music = i;
    j["music"] = music;
    nlohmann::json buttons = nlohmann::json::object(), texts = nlohmann::json::object();
    for (const auto& root : e.roots()) collectUi(*root, root->name(), buttons, texts);
    j["buttons"] = std::move(buttons);
    j["texts"] = std::move(texts);
    // A caption is game text: a stray byte must not end the run.
    out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace hop
