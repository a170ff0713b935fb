/*
 * Reads a named background's JSON list of pictures and turns each into a wide tiled strip that
 * scrolls at its own pace. readLayers does the reading and the checks: checkBackground runs it for
 * the message alone, and buildBackground runs it again for the list and adds nothing to the scene
 * on an error.
 */
#include "scenes/level_background.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

fs::path backgroundFolder() {
    return fs::path(assetDirectory()) / "backgrounds";
}

/// The layer list, or an error message.
std::string readLayers(const std::string& name, nlohmann::json& layers) {
    // A plain name: no folder of its own, so it cannot lead out of assets/backgrounds.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    if (!plain) return "background names are letters, digits, '_' and '-'";
    fs::path file = backgroundFolder() / (name + ".json");
    std::ifstream in(file);
    if (!in) return "no background '" + name + "' (assets/backgrounds/" + name + ".json)";
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
    // turns into a message.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return "assets/backgrounds/" + name + ".json is not valid JSON";
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array())
        return "assets/backgrounds/" + name + ".json has no list 'layers'";
    for (const auto& layer : doc["layers"])
        if (!layer.is_object() || !layer.contains("image") || !layer["image"].is_string() ||
            (layer.contains("parallax") && !layer["parallax"].is_number()))
            return "assets/backgrounds/" + name +
                   ".json: every layer needs an 'image' and a number 'parallax'";
    // Handed over after the last check, so a caller's list stays null on any error.
    layers = doc["layers"];
    return "";
}

}  // namespace

std::string checkBackground(const std::string& name) {
    nlohmann::json layers;
    return readLayers(name, layers);
}

void buildBackground(Engine& engine, const std::string& name, float viewHalfHeight, float viewY) {
    nlohmann::json layers;
    if (!readLayers(name, layers).empty()) return;
    GameObject& root = engine.createObject("Background");
    int order = 0;
    for (const auto& layer : layers) {
        std::string image = (backgroundFolder() / layer["image"].get<std::string>()).string();
        float follow = layer.value("parallax", 0.0f);
        // Scale the picture so that its height fills the view.
        Sprite probe = engine.services().assets().sprites.image(image, 100);
        if (!probe.valid()) continue;
        // The first load is there to learn the picture's height in pixels. A picture 1080 px tall
        // with viewHalfHeight 5 gives 1080 / 10 = 108 pixels per unit, so it stands 10 units tall.
        float ppu = probe.rect.h / (2 * viewHalfHeight);
        Sprite sprite = engine.services().assets().sprites.image(image, ppu, {0, 0.5f});
        float width = sprite.worldSize().x;
        GameObject& o = engine.createObject(name + "_" + std::to_string(order), &root);
        // The pivot is the middle of the left edge, so starting 1.5 widths to the left centres the
        // three-width strip on x = 0.
        o.transform().setPosition({-width * 1.5f, viewY, 0});
        auto& r = o.addComponent<SpriteRenderer>(sprite);
        r.setDrawMode(SpriteRenderer::DrawMode::Tiled);
        r.setSize({width * 3, 2 * viewHalfHeight});
        r.setSortingLayer("Background");
        // Counted up here, after the skip above, so a picture that does not load leaves no gap in
        // the order.
        r.setSortingOrder(order++);
        // The file gives the share of the ground's movement, the component takes the camera's:
        // parallax 0.1 becomes 0.9.
        o.addComponent<ParallaxLayer>(1 - follow, width);
    }
}

}  // namespace hop
