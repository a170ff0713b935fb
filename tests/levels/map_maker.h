#pragma once
// Builds small Tiled maps in a temporary folder, so each test shows the one thing it is
// about: a map whose ground is drawn as text rows, objects with properties, and the
// little tileset they use.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace hop::testing {

/// Tile ids of the test tileset: 1 solid ground, 2 decoration (not solid).
inline constexpr int kGround = 1;
inline constexpr int kFlower = 2;

class MapMaker {
  public:
    MapMaker() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("hopstone_maps_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(dir_ / "tilesets");
        nlohmann::json tileset = {
            {"type", "tileset"},
            {"name", "test"},
            {"tilewidth", 64},
            {"tileheight", 64},
            {"tilecount", 2},
            {"columns", 2},
            {"image", "test.png"},
            {"imagewidth", 128},
            {"imageheight", 64},
            {"margin", 0},
            {"spacing", 0},
            {"tiles",
             {{{"id", 0},
               {"properties",
                {{{"name", "solid"}, {"type", "bool"}, {"value", true}},
                 {{"name", "name"}, {"type", "string"}, {"value", "ground"}}}}},
              {{"id", 1},
               {"properties",
                {{{"name", "solid"}, {"type", "bool"}, {"value", false}},
                 {{"name", "name"}, {"type", "string"}, {"value", "flower"}}}}}}}};
        std::ofstream(dir_ / "tilesets" / "test.tsj") << tileset.dump(2);
    }
    ~MapMaker() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    MapMaker(const MapMaker&) = delete;
    MapMaker& operator=(const MapMaker&) = delete;

    /// A map of `rows` ('#' ground, '*' flower, '.' empty) with one terrain layer and an
    /// empty object layer "objects".
    nlohmann::json map(const std::vector<std::string>& rows) const {
        int h = static_cast<int>(rows.size());
        int w = h ? static_cast<int>(rows[0].size()) : 0;
        std::vector<int> data;
        for (const std::string& r : rows)
            for (char c : r) data.push_back(c == '#' ? kGround : c == '*' ? kFlower : 0);
        return {{"type", "map"},
                {"version", "1.8"},
                {"tiledversion", "1.8.2"},
                {"orientation", "orthogonal"},
                {"renderorder", "right-down"},
                {"infinite", false},
                {"width", w},
                {"height", h},
                {"tilewidth", 64},
                {"tileheight", 64},
                {"nextlayerid", 3},
                {"nextobjectid", 100},
                {"tilesets", {{{"firstgid", 1}, {"source", "tilesets/test.tsj"}}}},
                {"layers",
                 {{{"id", 1},
                   {"name", "terrain"},
                   {"type", "tilelayer"},
                   {"width", w},
                   {"height", h},
                   {"x", 0},
                   {"y", 0},
                   {"opacity", 1},
                   {"visible", true},
                   {"data", data}},
                  {{"id", 2},
                   {"name", "objects"},
                   {"type", "objectgroup"},
                   {"draworder", "topdown"},
                   {"x", 0},
                   {"y", 0},
                   {"opacity", 1},
                   {"visible", true},
                   {"objects", nlohmann::json::array()}}}}};
    }

    /// A point object at map pixels (x, y) with properties {name, type, value}.
    static nlohmann::json object(int id, const std::string& type, double x, double y,
                                 nlohmann::json properties = nlohmann::json::array()) {
        nlohmann::json o = {{"id", id},        {"name", ""},   {"type", type}, {"x", x},
                            {"y", y},          {"width", 0},   {"height", 0},  {"rotation", 0},
                            {"visible", true}, {"point", true}};
        if (!properties.empty()) o["properties"] = std::move(properties);
        return o;
    }
    static nlohmann::json property(const std::string& name, const std::string& type,
                                   nlohmann::json value) {
        return {{"name", name}, {"type", type}, {"value", std::move(value)}};
    }
    static void add(nlohmann::json& map, nlohmann::json object) {
        map["layers"][1]["objects"].push_back(std::move(object));
    }

    /// Writes the map (or raw text) as `name` and returns its path.
    std::string write(const nlohmann::json& map, const std::string& name = "level.tmj") const {
        return writeText(map.dump(2), name);
    }
    std::string writeText(const std::string& text, const std::string& name = "level.tmj") const {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    const std::filesystem::path& folder() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace hop::testing
