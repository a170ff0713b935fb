/*
 * Turns a running game into a file of JSON lines: one for each frame the engine reports, and one
 * for each store write, destroyed object, scene load, log line or sound. The attach calls register
 * callbacks that build event lines in event_, while frameLine() builds in frame_, so an event
 * cannot disturb a half-built frame line. For a frame, collectUi() walks the live objects once and
 * gathers buttons, labels, hero and canvas; frameLine() then reads the game state from those and
 * has writeUi() write the two UI maps.
 */
#include "app/trace_writer.h"

#include <algorithm>
#include <set>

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

// Every line lists its keys in byte order, as readers of older traces saw them (the lines
// were once dumps of sorted JSON documents); tests/app/trace_writer_test.cpp holds each line
// to that.

namespace hop {

// Opening empties a file already at that path, which is why runGame calls outputClash() before it
// creates the writer.
TraceWriter::TraceWriter(const std::string& path) : out_(path, std::ios::out | std::ios::trunc) {}

// The log and store callbacks capture this, so they are cleared before the writer goes. The
// engine, its services and the store must therefore still exist at this point.
TraceWriter::~TraceWriter() {
    if (engine_) engine_->services().log().setListener({});
    if (store_) store_->setWriteListener({});
}

void TraceWriter::attachStore(ProgressStore& store) {
    store_ = &store;
    store.setWriteListener(
        [this](std::string_view key, const ProgressStore::Value* value, bool saved) {
            event_.begin();
            eventKeys("store");
            event_.key("key").value(key);
            event_.key("saved").value(saved);
            event_.key("value");
            // A null pointer is written as JSON null; otherwise the value holds either an int or a
            // string.
            if (value == nullptr)
                event_.null();
            else if (const int* number = std::get_if<int>(value))
                event_.value(*number);
            else
                event_.value(std::get<std::string>(*value));
            write(event_.finish());
            // Flushed at once: a reader of a killed run's trace trusts each store line it finds.
            out_.flush();
        });
}

// runGame calls this before it loads the first scene, so that scene's load is traced too.
void TraceWriter::attach(Engine& engine) {
    engine_ = &engine;
    engine.addFrameListener([this](Engine& e) { frameLine(e); });
    engine.addDestroyListener(
        [this](GameObject& o) { eventLine("destroyed", "object", o.name()); });
    engine.addSceneLoadListener([this](int index) {
        event_.begin();
        eventKeys("scene");
        event_.key("index").value(index);
        write(event_.finish());
    });
    engine.services().log().setListener(
        [this](std::string_view line) { eventLine("log", "text", line); });
}

// Expects begin() to have been called. A line's other keys go around this pair in byte order:
// those below "event" before the call, those above "frame" after it. The frame is 0 while no
// engine is attached, as when only attachStore() has been called.
void TraceWriter::eventKeys(std::string_view kind) {
    event_.key("event").value(kind);
    event_.key("frame").value(engine_ ? engine_->time().frameCount() : 0);
}

void TraceWriter::soundPlayed(std::string_view object, std::string_view clip) {
    event_.begin();
    // "clip" sorts before "event", so it is written ahead of the shared keys.
    event_.key("clip").value(clip);
    eventKeys("sound");
    event_.key("object").value(object);
    write(event_.finish());
}

void TraceWriter::eventLine(std::string_view kind, std::string_view key, std::string_view value) {
    event_.begin();
    eventKeys(kind);
    event_.key(key).value(value);
    write(event_.finish());
}

// --- Frame lines -----------------------------------------------------------------------------

TraceWriter::UiEntry& TraceWriter::UiEntries::add(std::span<const std::string* const> path) {
    // Slots beyond used are left from earlier frames and are taken again with their string
    // storage. Only the key is reset; the caller sets the field of its own kind. Entries in
    // buttons_ never get a caption and those in texts_ always do, which is what writeUi() tells
    // them apart by.
    if (used == entries.size()) entries.emplace_back();
    UiEntry& e = entries[used++];
    e.key.clear();
    for (size_t i = 0; i < path.size(); ++i) {
        if (i > 0) e.key += '/';
        e.key += *path[i];
    }
    return e;
}

/// Every shown button's interactable flag and every shown label's caption, keyed by the
/// object's path of names from its scene root ("Canvas/HUD/CoinCounter/Count"). The path is
/// spelled out only for the objects that have one of them: most of a level has neither. The
/// same walk finds the hero and the canvas as the engine's find would: the first live object
/// of the name, parents before children (nothing below a hidden object is live).
void TraceWriter::collectUi(const GameObject& object, size_t depth) {
    if (!object.activeInHierarchy()) return;
    if (!hero_ && object.name() == names::Hero) hero_ = &object;
    if (!canvas_ && object.name() == names::Canvas) canvas_ = &object;
    // path_ only grows, and its slots past depth may still hold names from another branch, so the
    // span stops at depth + 1. The slots before it were set by the calls for this object's
    // ancestors.
    if (path_.size() <= depth) path_.resize(depth + 1);
    path_[depth] = &object.name();
    const std::span<const std::string* const> path(path_.data(), depth + 1);
    // Both classes are final: a look-up compares type keys, no dynamic_cast per component.
    for (const auto& c : object.components()) {
        if (const auto* b = detail::componentAs<Button>(c.get())) {
            if (b->enabled()) buttons_.add(path).interactable = b->interactable();
        } else if (const auto* t = detail::componentAs<Text>(c.get())) {
            if (t->enabled()) texts_.add(path).caption = &t->text();
        }
    }
    // Comes after the last use of path: a deeper call may resize path_ and leave this level's span
    // dangling.
    for (const auto& child : object.children()) collectUi(*child, depth + 1);
}

void TraceWriter::writeUi(UiEntries& kind) {
    std::vector<size_t>& order = kind.order;
    order.resize(kind.used);
    for (size_t i = 0; i < kind.used; ++i) order[i] = i;
    // std::sort is not stable, so equal keys are ordered by index to keep the order they were met
    // in.
    auto byKey = [&](size_t a, size_t b) {
        return kind.entries[a].key < kind.entries[b].key ||
               (kind.entries[a].key == kind.entries[b].key && a < b);
    };
    std::sort(order.begin(), order.end(), byKey);
    const auto same = [&](size_t a, size_t b) {
        return kind.entries[a].key == kind.entries[b].key;
    };
    if (std::adjacent_find(order.begin(), order.end(), same) != order.end()) {
        // Siblings share a name: in the order met, a taken key becomes "key#2", "key#3", ...
        std::set<std::string> taken;
        // Three entries met as A, A and A#2 become A, A#2 and A#2#2: a made-up key can collide
        // with a real name, so each candidate is checked against all the keys given out so far.
        for (size_t i = 0; i < kind.used; ++i) {
            std::string& key = kind.entries[i].key;
            std::string unique = key;
            for (int n = 2; taken.contains(unique); ++n) unique = key + "#" + std::to_string(n);
            key = unique;
            taken.insert(key);
        }
        // A suffix can move a key: Button, Button, Button 1 turns into Button, Button 1, Button#2,
        // because a space sorts before '#'.
        std::sort(order.begin(), order.end(), byKey);
    }
    frame_.beginObject();
    for (size_t i : order) {
        const UiEntry& e = kind.entries[i];
        frame_.key(e.key);
        if (e.caption)
            frame_.value(*e.caption);
        else
            frame_.value(e.interactable);
    }
    frame_.endObject();
}

void TraceWriter::frameLine(Engine& e) {
    // Resetting used drops last frame's entries but keeps their storage. The two pointers must be
    // cleared as well, since collectUi() fills them only when null and the old objects may be
    // gone.
    buttons_.used = texts_.used = 0;
    hero_ = canvas_ = nullptr;
    for (const auto& root : e.roots()) collectUi(*root, 0);
    const Camera* camera = Camera::main(e);
    const GameObject* heroObject = hero_;
    const Character* hero = heroObject ? heroObject->getComponent<Character>() : nullptr;
    const GameObject* canvas = canvas_;
    OyunYoneticisi* oy = canvas ? canvas->getComponent<OyunYoneticisi>() : nullptr;
    // The menus' and the level's shop.
    const Shop* shop = oy ? oy->shop() : nullptr;
    // A MenuShop on the canvas takes precedence over the level's shop.
    if (auto* menu = canvas ? canvas->getComponent<MenuShop>() : nullptr) shop = &menu->shop();
    const Bolumler* levels = canvas ? canvas->getComponent<Bolumler>() : nullptr;
    // Stays -1 when no track plays; if several do, the highest index wins.
    int music = -1;
    if (const Music* player = Music::Instance(e))
        for (int i = 0; i < Music::kTrackCount; ++i)
            if (const AudioSource* t = player->track(i); t && t->isPlaying()) music = i;

    Vec3 position{}, scale{};
    Vec2 velocity{};
    if (hero) {
        position = heroObject->transform().position();
        scale = heroObject->transform().localScale();
        // A hero without a Rigidbody2D is traced with zero velocity.
        if (auto* body = heroObject->getComponent<Rigidbody2D>()) velocity = body->velocity();
    }

    JsonLine& j = frame_;
    j.begin();
    // The same conditions recur below because the keys of different sources interleave in byte
    // order, capitals before small letters. A new key belongs at its sorted place, not beside
    // related ones. Keys whose source is absent are left out instead of written as null.
    if (oy) {
        j.key("BuyutucuSayisi").value(oy->BuyutucuSayisi);
        j.key("Coins").value(oy->Coins);
        j.key("big").value(oy->buyuk);
    }
    j.key("buttons");
    writeUi(buttons_);
    if (camera) {
        const Vec3 c = camera->transform().position();
        j.key("camera").beginArray();
        j.value(c.x);
        j.value(c.y);
        j.endArray();
    }
    if (oy) j.key("caySayisi").value(oy->caySayisi);
    j.key("character").value(e.services().store().getInt(keys::SelectedCharacter));
    if (oy && oy->Kontroller) j.key("controls").value(oy->Kontroller->activeInHierarchy());
    if (hero) j.key("facingRight").value(hero->facesRight());
    j.key("frame").value(e.time().frameCount());
    if (hero) {
        j.key("healthPoints").value(hero->healthPoints);
        j.key("isDead").value(hero->isDead);
    }
    j.key("music").value(music);
    // Written even without a level manager, then as an empty array. Open panels appear in the
    // order of the table below, which is not sorted.
    j.key("panels").beginArray();
    if (oy) {
        const std::pair<const char*, GameObject*> all[] = {
            {"FinishPanel", oy->FinishPanel},     {"KurtarPanel", oy->KurtarPanel},
            {"GameOverPanel", oy->GameOverPanel}, {"PausePanel", oy->PausePanel},
            {"MarketPanel", oy->MarketPanel},     {"AyarlarPanel", oy->AyarlarPanel},
        };
        for (auto& [name, panel] : all)
            if (panel && panel->activeInHierarchy()) j.value(name);
    }
    j.endArray();
    if (hero) {
        j.key("scale").beginArray();
        j.value(scale.x);
        j.value(scale.y);
        j.endArray();
    }
    j.key("scene").value(e.sceneIndex());
    j.key("shopTab").value(shop ? shop->tab() : "");
    if (oy) j.key("tasSayisi").value(oy->tasSayisi);
    j.key("texts");
    writeUi(texts_);
    j.key("timeScale").value(e.time().timeScale());
    if (hero) {
        j.key("vx").value(velocity.x);
        j.key("vy").value(velocity.y);
    }
    if (levels) j.key("world").value(levels->ws);
    if (hero) {
        j.key("x").value(position.x);
        j.key("y").value(position.y);
        j.key("yerde").value(hero->yerde);
    }
    write(j.finish());
}

}  // namespace hop
