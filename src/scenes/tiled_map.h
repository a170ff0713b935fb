#pragma once
// A Tiled 1.8 JSON map (.tmj) and its tilesets (.tsj), read into plain data. Nothing here
// touches the engine: the level loader turns this into scene objects.
//
// Supported: orthogonal, finite maps; tile layers stored as a JSON array (Tiled's default
// "CSV" layer format for JSON maps) or as uncompressed base64; object layers; group
// layers (flattened, their names joined with "/"); tilesets embedded or external, each cut
// from one image. Anything else is refused with a message that says what to change, and so
// is a map beyond the limits of platform/engine/input_limits.h (docs/level-format.md).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hop {

/// One custom property as Tiled writes it: {"name", "type", "value"}.
struct MapProperty {
    std::string name;
    /// Tiled's type name: "bool", "int", "float", "string", "color", "file" or "object".
    std::string type;
    bool boolean = false;
    double number = 0;  // int, float
    std::string text;   // string, color, file
    int objectId = 0;   // object (0 = none chosen)
};

/// Properties in file order with a lookup by name.
struct MapProperties {
    std::vector<MapProperty> list;
    const MapProperty* find(std::string_view name) const;
};

struct MapObject {
    int id = 0;
    std::string name;
    /// Tiled 1.8 calls it the object's "type" (later versions "class").
    std::string type;
    /// Map pixels, y growing down. For rectangles and points (x, y) is the top-left corner
    /// or the point; for tile objects it is the bottom-left corner.
    double x = 0, y = 0, width = 0, height = 0;
    /// Degrees, clockwise as Tiled shows it.
    double rotation = 0;
    bool point = false;
    bool visible = true;
    /// Tile objects: the global tile id with its flip bits; 0 for other objects.
    uint32_t gid = 0;
    /// Name of the object layer holding it.
    std::string layer;
    MapProperties properties;
};

struct TileLayer {
    std::string name;
    int width = 0, height = 0;
    /// Global tile ids row by row from the top, flip bits included; 0 = empty.
    std::vector<uint32_t> gids;
    bool visible = true;
    float opacity = 1;
    MapProperties properties;
    /// Position among all layers of the map, back to front (Tiled's drawing order).
    int order = 0;

    uint32_t at(int column, int row) const {
        return gids[static_cast<size_t>(row) * width + column];
    }
};

struct ObjectLayer {
    std::string name;
    std::vector<MapObject> objects;
    MapProperties properties;
    int order = 0;
};

struct TilesetTile {
    bool solid = false;
    std::string name;
};

struct Tileset {
    int firstGid = 1;
    std::string name;
    /// The file a map refers to (as written, relative to the map), empty when embedded.
    std::string source;
    /// The tileset image, resolved to a path usable from the working directory.
    std::string imagePath;
    int tileWidth = 0, tileHeight = 0;
    int columns = 0, tileCount = 0;
    int margin = 0, spacing = 0;
    int imageWidth = 0, imageHeight = 0;
    /// Tiles that carry properties, by local id.
    std::map<int, TilesetTile> tiles;

    bool contains(uint32_t gid) const {
        return gid >= static_cast<uint32_t>(firstGid) &&
               gid < static_cast<uint64_t>(firstGid) + static_cast<uint64_t>(tileCount);
    }
    /// Pixel rectangle of a local tile id inside the image (x, y from the top-left).
    void tileRect(int localId, int& x, int& y) const;
};

/// Tiled keeps the flip flags in the top bits of a global tile id.
namespace TileGid {
inline constexpr uint32_t kFlipX = 0x80000000u;
inline constexpr uint32_t kFlipY = 0x40000000u;
inline constexpr uint32_t kFlipDiagonal = 0x20000000u;
inline constexpr uint32_t kFlagMask = 0xF0000000u;
inline uint32_t id(uint32_t gid) {
    return gid & ~kFlagMask;
}
}  // namespace TileGid

struct TiledMap {
    /// The file name used in messages (e.g. "level_02.tmj") and the path it was read from.
    std::string fileName;
    std::string path;
    int width = 0, height = 0;          // in tiles
    int tileWidth = 0, tileHeight = 0;  // in pixels
    MapProperties properties;
    std::vector<Tileset> tilesets;
    std::vector<TileLayer> tileLayers;
    std::vector<ObjectLayer> objectLayers;

    /// The tileset holding a global tile id (flip bits ignored), or nullptr.
    const Tileset* tilesetFor(uint32_t gid) const;
    /// Properties of the tile behind a global id, or nullptr when it has none.
    const TilesetTile* tileInfo(uint32_t gid) const;
    /// Every object of every object layer, in file order.
    std::vector<const MapObject*> allObjects() const;
    const MapObject* object(int id) const;
};

/// Outcome of reading a map: the map, or one message naming the file and what is wrong.
struct TiledMapResult {
    std::optional<TiledMap> map;
    std::string error;
    bool ok() const { return map.has_value(); }
};

/// Reads a map file and the tilesets it refers to (paths relative to the map).
TiledMapResult readTiledMap(const std::string& path);
/// Parses map text as if it were the file `path` (tests build maps in memory; external
/// tilesets are still read relative to `path`).
TiledMapResult parseTiledMap(std::string_view jsonText, const std::string& path);

}  // namespace hop
