/*
 * Turns the JSON text of a Tiled map into a TiledMap, or into one error message. readTiledMap
 * loads the file and passes its text to parseTiledMap, which runs parseMap. That checks the map's
 * header, reads the tilesets, walks the layers, and last compares tile ids and object ids across
 * the finished map. Checks at any depth leave through fail, and parseTiledMap turns the exception
 * into the result's error. The lookups at the end work on the filled structures and strip the flip
 * flags from a gid before comparing it.
 */
#include "scenes/tiled_map.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "platform/engine/file_reading.h"
#include "platform/engine/input_limits.h"
#include "platform/render/sprite.h"

#include "scenes/json_errors.h"

namespace hop {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

/// Thrown inside this file only, caught by the two entry points, so that every check can
/// stop the read with one sentence.
struct MapError {
    // Reaches the caller unchanged as the result's error, so whoever throws must already have put
    // the file and the place into it.
    std::string message;
};

// Being noreturn, it can end a branch of a function that returns a value, as the catch block in
// parseJson does.
[[noreturn]] void fail(std::string message) {
    throw MapError{std::move(message)};
}

// Messages name a file without its folders: "levels/level_01.tmj" becomes "level_01.tmj".
std::string baseName(const std::string& path) {
    return fs::path(path).filename().string();
}

/// Whether path, with its links followed, lies inside folder.
bool liesInside(const fs::path& path, const fs::path& folder) {
    // weakly_canonical resolves the part of the path that exists and normalises the rest, so a
    // file that is missing can still be placed. A path that cannot be resolved counts as outside.
    std::error_code error;
    const fs::path real = fs::weakly_canonical(path, error);
    if (error) return false;
    const fs::path root = fs::weakly_canonical(folder, error);
    if (error) return false;
    // Compares whole path components, not characters: "/game/maps2/a.png" is not inside
    // "/game/maps", though its text begins the same way. Running out of components in the path
    // first also means outside.
    auto part = real.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++part) {
        if (r->empty()) continue;  // the trailing separator of a folder
        if (part == real.end() || *part != *r) return false;
    }
    return true;
}

/// A file a map refers to must be one of the game's or the map's own: inside the assets
/// folder or the map's folder, never a device or a file elsewhere on the machine.
void checkReference(const fs::path& path, const fs::path& mapFolder, const std::string& where) {
    if (!liesInside(path, mapFolder) && !liesInside(path, assetDirectory()))
        fail(where + " lies outside the assets folder and the map's folder");
    // A missing file passes this test, since exists is false for it, and is left for whoever opens
    // it to report. status follows links, so a link is judged by what it points to.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) fail(where + " is not a regular file");
}

// Syntax errors are caught here, while it is still known whether the text came from the map or
// from one of its tilesets; `where` carries that into the message.
json parseJson(std::string_view text, const std::string& where) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        fail(where + ": not valid JSON: " + parseErrorText(e));
    }
}

/// How far from the map's corner an object may lie, in pixels.
constexpr double kMaxCoordinate = 1e7;
/// The widest tile or tileset border a map may give, in pixels.
constexpr int kMaxTilePixels = 4096;

/// A JSON whole number (never a fraction: 3e9 is written as a float) from low to high.
bool wholeNumber(const json& v, std::int64_t low, std::int64_t high, std::int64_t& out) {
    // The unsigned case must come first, because is_number_integer is true for unsigned values
    // too. Comparing with `high` before the cast keeps 18446744073709551615 from turning into -1.
    // `high` must not be negative. On false, `out` may already hold the rejected value, so use it
    // only after true.
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(high)) return false;
        out = static_cast<std::int64_t>(u);
    } else if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
    } else {
        return false;
    }
    return out >= low && out <= high;
}

/// Field accessors that name the field when it is missing or of the wrong kind.
class Reader {
  public:
    // Keeps a reference to the JSON value but its own copy of `where`: the value must outlive the
    // reader.
    Reader(const json& j, std::string where) : j_(j), where_(std::move(where)) {}

    // A value that is not an object has no keys, so get reports the field as missing and the
    // optional accessors give their fallback. A key whose value is null does count as present, and
    // the type checks then refuse it.
    bool has(const char* key) const { return j_.is_object() && j_.contains(key); }
    const json& get(const char* key) const {
        if (!has(key)) fail(where_ + ": '" + key + "' is missing");
        return j_.at(key);
    }
    /// A whole number from low to high (by default any that fits an int).
    int integer(const char* key, std::int64_t low = std::numeric_limits<int>::min(),
                std::int64_t high = std::numeric_limits<int>::max()) const {
        const json& v = get(key);
        std::int64_t value = 0;
        if (!wholeNumber(v, low, high, value)) {
            fail(where_ + ": '" + key + "' must be a whole number from " + std::to_string(low) +
                 " to " + std::to_string(high));
        }
        // The cast keeps the value only while both bounds fit an int. Tile ids with flip flags
        // need all 32 bits, so they are read through wholeNumber directly instead.
        return static_cast<int>(value);
    }
    int integerOr(const char* key, int fallback, std::int64_t low, std::int64_t high) const {
        // The range applies to a value the file gives; the fallback is returned unchecked.
        return has(key) ? integer(key, low, high) : fallback;
    }
    /// A number within plus or minus `limit` (JSON has no infinity, but it has 1e300).
    double number(const char* key, double fallback, double limit = kMaxCoordinate) const {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_number()) fail(where_ + ": '" + key + "' must be a number");
        const double value = v.get<double>();
        // Written as a negated "within" so that a NaN, which compares false with everything, would
        // be refused as well. The limit itself is allowed: with the default, -10000000 passes and
        // 10000001 does not.
        if (!(std::fabs(value) <= limit)) {
            fail(where_ + ": '" + key + "' is " + v.dump() + ", beyond the " +
                 std::to_string(static_cast<std::int64_t>(limit)) + " a map may use");
        }
        return value;
    }
    std::string text(const char* key, std::string fallback = "") const {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_string()) fail(where_ + ": '" + key + "' must be text");
        return v.get<std::string>();
    }
    bool boolean(const char* key, bool fallback) const {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_boolean()) fail(where_ + ": '" + key + "' must be true or false");
        return v.get<bool>();
    }
    const std::string& where() const { return where_; }

  private:
    const json& j_;
    std::string where_;
};

// The declared type decides which one of boolean, number, text and objectId is filled; the others
// keep their defaults, so look at `type` before using a value. An owner without a 'properties' key
// gives an empty set, and a property without a type is read as a string.
MapProperties readProperties(const json& owner, const std::string& where) {
    MapProperties out;
    if (!owner.contains("properties")) return out;
    const json& list = owner.at("properties");
    if (!list.is_array()) fail(where + ": 'properties' must be a list");
    for (const json& p : list) {
        if (!p.is_object()) fail(where + ": every entry of 'properties' must be an object");
        Reader r(p, where);
        MapProperty prop;
        prop.name = r.text("name");
        if (prop.name.empty()) fail(where + ": a property has no name");
        std::string at = where + ": property '" + prop.name + "'";
        prop.type = r.text("type", "string");
        if (!p.contains("value")) fail(at + " has no value");
        const json& v = p.at("value");
        if (prop.type == "bool") {
            if (!v.is_boolean()) fail(at + " must be true or false");
            prop.boolean = v.get<bool>();
        } else if (prop.type == "int") {
            std::int64_t value = 0;
            if (!wholeNumber(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                             value)) {
                fail(at + " must be a whole number from " +
                     std::to_string(std::numeric_limits<int>::min()) + " to " +
                     std::to_string(std::numeric_limits<int>::max()));
            }
            // A double holds every 32-bit whole number exactly, so int and float properties can
            // share this member.
            prop.number = static_cast<double>(value);
        } else if (prop.type == "float") {
            if (!v.is_number()) fail(at + " must be a number");
            prop.number = v.get<double>();
            // Settings and fields take it as a float or an int.
            if (!(std::fabs(prop.number) <= kMaxCoordinate))
                fail(at + " is " + v.dump() + ", beyond the 10000000 a map may use");
        } else if (prop.type == "string" || prop.type == "color" || prop.type == "file") {
            if (!v.is_string()) fail(at + " must be text");
            prop.text = v.get<std::string>();
        } else if (prop.type == "object") {
            std::int64_t id = 0;
            if (!wholeNumber(v, 0, std::numeric_limits<int>::max(), id))
                fail(at + " must be an object id");
            prop.objectId = static_cast<int>(id);
        } else {
            fail(at + " has the type '" + prop.type +
                 "', which levels do not use (bool, int, float, string, color, file, object)");
        }
        // MapProperties::find returns the first match, so a second property of the same name would
        // be silently ignored; it is refused instead.
        for (const MapProperty& seen : out.list)
            if (seen.name == prop.name) fail(at + " is given twice");
        out.list.push_back(std::move(prop));
    }
    return out;
}

// Collects six bits per character and emits a byte as soon as eight are waiting. Character values
// 0 and 16 make twelve bits: the top eight give byte 1 and four stay for the next character. Older
// bits shifted out of the buffer have already been emitted.
std::vector<uint8_t> decodeBase64(const std::string& text, const std::string& where) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> out;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        // Padding and line breaks add no bits, and leftover bits at the end are dropped. A text
        // that stops early is therefore not noticed here but by the caller's checks on the number
        // of bytes and tiles.
        if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
        size_t v = alphabet.find(c);
        if (v == std::string::npos) fail(where + ": 'data' is not valid base64");
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

// Fills out.gids and relies on out.width and out.height being set and positive, since a negative
// size would wrap to a huge count. readLayers makes sure of it by comparing them with the map's
// size first.
void readTileData(const json& layer, TileLayer& out, const std::string& where) {
    Reader r(layer, where);
    std::string encoding = r.text("encoding", "csv");
    std::string compression = r.text("compression", "");
    const size_t count = static_cast<size_t>(out.width) * static_cast<size_t>(out.height);
    // Layers of an infinite map carry 'chunks' in place of 'data', so this comes before 'data' is
    // asked for; otherwise the designer would only read that 'data' is missing.
    if (layer.contains("chunks"))
        fail(where + ": the map is infinite; untick 'Infinite' in the map properties");
    // Compressed data is still valid base64, so without this check its bytes would be taken for
    // tile ids.
    if (!compression.empty())
        fail(where + ": tile data is compressed (" + compression +
             "); choose the tile layer format 'CSV' or 'Base64 (uncompressed)'");
    const json& data = r.get("data");
    if (encoding == "csv") {
        if (!data.is_array()) fail(where + ": 'data' must be a list of tile ids");
        out.gids.reserve(data.size());
        for (const json& g : data) {
            std::int64_t gid = 0;
            // The range is the full 32 bits because the flip flags sit in the top bits of a gid; a
            // flipped tile can exceed the largest int.
            if (!wholeNumber(g, 0, std::numeric_limits<std::uint32_t>::max(), gid))
                fail(where + ": 'data' must hold tile ids (whole numbers from 0 to 4294967295)");
            out.gids.push_back(static_cast<uint32_t>(gid));
        }
    } else if (encoding == "base64") {
        if (!data.is_string()) fail(where + ": base64 'data' must be text");
        std::vector<uint8_t> bytes = decodeBase64(data.get<std::string>(), where);
        if (bytes.size() % 4 != 0) fail(where + ": base64 'data' is cut short");
        // Each gid is four bytes, lowest first, joined by shifts so that the byte order of the
        // machine does not matter: bytes 1, 1, 0, 0 give 257.
        for (size_t i = 0; i + 3 < bytes.size(); i += 4)
            out.gids.push_back(static_cast<uint32_t>(bytes[i]) |
                               (static_cast<uint32_t>(bytes[i + 1]) << 8) |
                               (static_cast<uint32_t>(bytes[i + 2]) << 16) |
                               (static_cast<uint32_t>(bytes[i + 3]) << 24));
    } else {
        fail(where + ": unknown tile data encoding '" + encoding + "'");
    }
    // Both encodings end here, so a normal return means exactly width x height gids, one for each
    // cell.
    if (out.gids.size() != count)
        fail(where + ": holds " + std::to_string(out.gids.size()) + " tiles, but " +
             std::to_string(out.width) + " x " + std::to_string(out.height) + " needs " +
             std::to_string(count));
}

// Reads the id with a first reader that can only name the layer, then switches to one that names
// the object, so later messages lead straight to it. Whether the id is unique is settled in
// parseMap, once all layers are known.
MapObject readObject(const json& j, const std::string& layerName, const std::string& file) {
    if (!j.is_object()) fail(file + ": layer '" + layerName + "': every object must be an object");
    MapObject o;
    Reader head(j, file + ": layer '" + layerName + "'");
    o.id = head.integer("id");
    std::string where = file + ": object " + std::to_string(o.id);
    Reader r(j, where);
    o.name = r.text("name");
    // Tiled 1.8 writes "type"; later versions write "class". Accept either.
    o.type = r.has("type") ? r.text("type") : r.text("class");
    o.x = r.number("x", 0);
    o.y = r.number("y", 0);
    o.width = r.number("width", 0);
    o.height = r.number("height", 0);
    if (o.width < 0 || o.height < 0) fail(where + ": has a negative size");
    // Up to a thousand turns either way are accepted, and the angle is kept as written: 450 stays
    // 450 and is not reduced to 90.
    o.rotation = r.number("rotation", 0, 360 * 1000);
    o.point = r.boolean("point", false);
    o.visible = r.boolean("visible", true);
    if (r.has("gid")) {
        std::int64_t gid = 0;
        if (!wholeNumber(j.at("gid"), 0, std::numeric_limits<std::uint32_t>::max(), gid))
            fail(where + ": 'gid' must be a tile id (a whole number from 0 to 4294967295)");
        // Stored with its flip flags still in it; mask it with TileGid::id before comparing it
        // with tileset ids.
        o.gid = static_cast<uint32_t>(gid);
    }
    // A shape without a type passes, but only its position, size and other common fields are kept;
    // its points or text are not. With a type it would act as a plain rectangle, so that is
    // refused.
    if (r.has("polygon") || r.has("polyline") || r.has("text") || r.boolean("ellipse", false)) {
        if (!o.type.empty())
            fail(where + " (" + o.type + "): only rectangles, points and tiles can carry a type");
    }
    // An instance of a template leaves out the fields it takes from the template file, so reading
    // it as it stands would quietly fill them with defaults.
    if (r.has("template"))
        fail(where +
             ": object templates are not supported; detach the template (Replace with "
             "object) before saving");
    o.layer = layerName;
    o.properties = readProperties(j, where + (o.type.empty() ? "" : " (" + o.type + ")"));
    return o;
}

/// What the layers read so far hold, held to the limits of a map.
struct LayerCounts {
    // One sequence across tile and object layers, which end up in separate lists: a tile, an
    // object and a tile layer get 0, 1 and 2, so their stacking in the map can be rebuilt. A group
    // takes no number itself.
    int order = 0;
    std::int64_t objects = 0;
    // Cells that hold a tile, summed over the tile layers; empty cells are free.
    std::int64_t drawnTiles = 0;
};

// Flattens the layer tree: a group leaves no entry of its own, only its name in front of its
// children's, so "sky" in the group "back" becomes "back/sky". Layers are appended in file order.
// `counts` is shared by all the recursive calls, so the limits hold for the whole map and not for
// each group. `depth` is 0 for the top list.
void readLayers(const json& layers, TiledMap& map, const std::string& prefix, int depth,
                LayerCounts& counts) {
    if (!layers.is_array()) fail(map.fileName + ": 'layers' must be a list");
    if (depth > limits::kMaxLayerDepth) {
        fail(map.fileName + ": group layers nest more than " +
             std::to_string(limits::kMaxLayerDepth) + " deep");
    }
    for (const json& l : layers) {
        if (!l.is_object()) fail(map.fileName + ": every layer must be an object");
        Reader head(l, map.fileName + ": a layer");
        std::string name = prefix + head.text("name");
        std::string where = map.fileName + ": layer '" + name + "'";
        Reader r(l, where);
        std::string type = r.text("type");
        if (type == "tilelayer") {
            TileLayer t;
            t.name = name;
            t.width = r.integer("width");
            t.height = r.integer("height");
            t.visible = r.boolean("visible", true);
            t.opacity = static_cast<float>(r.number("opacity", 1));
            t.properties = readProperties(l, where);
            t.order = counts.order++;
            if (r.number("offsetx", 0) != 0 || r.number("offsety", 0) != 0)
                fail(where + ": has an offset; tile layers must line up with the grid");
            // Must come before the tile data is read: it ties the layer's size to the map's, which
            // parseMap has already bounded, and so the expected tile count too.
            if (t.width != map.width || t.height != map.height)
                fail(where + ": is " + std::to_string(t.width) + " x " + std::to_string(t.height) +
                     " tiles, the map " + std::to_string(map.width) + " x " +
                     std::to_string(map.height));
            readTileData(l, t, where);
            // The comparison adds 1 for a cell with a tile and 0 for an empty one. The flags are
            // masked off first, so flag bits alone do not count as a tile.
            for (uint32_t gid : t.gids) counts.drawnTiles += TileGid::id(gid) != 0;
            if (counts.drawnTiles > limits::kMaxDecorationTiles) {
                fail(where + ": the map's layers hold more than " +
                     std::to_string(limits::kMaxDecorationTiles) + " tiles");
            }
            map.tileLayers.push_back(std::move(t));
        } else if (type == "objectgroup") {
            ObjectLayer g;
            g.name = name;
            g.properties = readProperties(l, where);
            g.order = counts.order++;
            if (r.has("objects")) {
                const json& objects = l.at("objects");
                if (!objects.is_array()) fail(where + ": 'objects' must be a list");
                // Added up before any object is read, so a list that is too long is refused
                // without building its objects.
                counts.objects += static_cast<std::int64_t>(objects.size());
                if (counts.objects > limits::kMaxMapObjects) {
                    fail(where + ": the map holds more than " +
                         std::to_string(limits::kMaxMapObjects) + " objects");
                }
                for (const json& o : objects)
                    g.objects.push_back(readObject(o, name, map.fileName));
            }
            map.objectLayers.push_back(std::move(g));
        } else if (type == "group") {
            if (r.has("layers")) readLayers(l.at("layers"), map, name + "/", depth + 1, counts);
        } else if (type == "imagelayer") {
            fail(where +
                 ": image layers are not used; name a background with the map property "
                 "'background'");
        } else {
            fail(where + ": unknown layer type '" + type + "'");
        }
    }
}

// `folder` is where the tileset's own description lies, and its image is relative to that;
// `mapFolder` only serves the check on where files may lie. A map that names "tiles/ground.tsj"
// with the image "ground.png" thus gets tiles/ground.png beside the map.
void readTilesetBody(const json& j, Tileset& t, const fs::path& folder, const fs::path& mapFolder,
                     const std::string& where) {
    Reader r(j, where);
    t.name = r.text("name");
    t.tileWidth = r.integer("tilewidth", 1, kMaxTilePixels);
    t.tileHeight = r.integer("tileheight", 1, kMaxTilePixels);
    // Tested ahead of the range check below so that an empty tileset gets a plain message rather
    // than one about numbers.
    if (r.has("tilecount") && r.get("tilecount") == 0) fail(where + ": has no tiles");
    t.tileCount = r.integer("tilecount", 1, limits::kMaxTilesetTiles);
    // Zero is let through here because Tiled writes 0 columns for a collection of images, which
    // the test for 'image' explains better. What still has no columns after that is refused below,
    // since tileRect divides by this number. tileCount must be read first, as it is the upper
    // bound.
    t.columns = r.integer("columns", 0, t.tileCount);
    t.margin = r.integerOr("margin", 0, 0, kMaxTilePixels);
    t.spacing = r.integerOr("spacing", 0, 0, kMaxTilePixels);
    if (!r.has("image"))
        fail(where + ": tilesets must be cut from one image (collections of images are not used)");
    t.imagePath = (folder / r.text("image")).lexically_normal().string();
    checkReference(t.imagePath, mapFolder, where + ": image '" + r.text("image") + "'");
    t.imageWidth = r.integerOr("imagewidth", 0, 0, std::numeric_limits<int>::max());
    t.imageHeight = r.integerOr("imageheight", 0, 0, std::numeric_limits<int>::max());
    if (t.columns <= 0 || t.tileCount <= 0) fail(where + ": has no tiles");
    if (r.has("tiles")) {
        const json& tiles = j.at("tiles");
        if (!tiles.is_array()) fail(where + ": 'tiles' must be a list");
        for (const json& tile : tiles) {
            Reader tr(tile, where);
            // A local id, counted from 0 within the tileset; the map's gid for it is firstGid plus
            // this.
            int id = tr.integer("id", 0, t.tileCount - 1);
            std::string at = where + ": tile " + std::to_string(id);
            MapProperties props = readProperties(tile, at);
            TilesetTile info;
            if (const MapProperty* s = props.find("solid")) {
                if (s->type != "bool") fail(at + ": property 'solid' must be a bool");
                info.solid = s->boolean;
            }
            if (const MapProperty* n = props.find("name")) info.name = n->text;
            // Tiles without an entry in the file get none here either, and TiledMap::tileInfo
            // answers nullptr for them. If an id is listed twice, the later entry replaces the
            // earlier.
            t.tiles[id] = info;
        }
    }
}

Tileset readTileset(const json& ref, const fs::path& mapFolder, const std::string& file) {
    Reader r(ref, file + ": a tileset");
    Tileset t;
    // Ids live below the flip flags, and every tile of the set must have one.
    t.firstGid = r.integer("firstgid", 1, ~TileGid::kFlagMask - limits::kMaxTilesetTiles);
    // An external tileset keeps only 'firstgid' and 'source' in the map; the rest comes from its
    // own file, and its image path is relative to that file. An embedded one is read from the
    // map's entry itself, so the map's folder serves for both.
    if (r.has("source")) {
        t.source = r.text("source");
        fs::path path = (mapFolder / t.source).lexically_normal();
        std::string where = file + ": tileset " + quotedForMessage(t.source);
        // Checked before anything is read: a device named here would never end.
        if (path.extension() != ".tsj" && path.extension() != ".json")
            fail(where + " is not a JSON tileset; save it as .tsj");
        checkReference(path, mapFolder, where);
        std::string text, error;
        if (!readBoundedFile(path.string(), limits::kMaxMapFileBytes, "tileset", text, error))
            fail(where + " cannot be read: " + error);
        json j = parseJson(text, where);
        readTilesetBody(j, t, path.parent_path(), mapFolder, where);
    } else {
        readTilesetBody(ref, t, mapFolder, mapFolder, file + ": tileset '" + r.text("name") + "'");
    }
    return t;
}

// Throws on the first problem, so a returned map has passed every check below. `path` need not
// have been read from disk by this function: it supplies the name for messages and the folder that
// relative references start from.
TiledMap parseMap(std::string_view text, const std::string& path) {
    TiledMap map;
    map.fileName = baseName(path);
    map.path = path;
    const std::string& file = map.fileName;
    json j = parseJson(text, file);
    if (!j.is_object()) fail(file + ": not a Tiled map");
    Reader r(j, file);
    if (r.text("type", "map") != "map") fail(file + ": not a Tiled map");
    std::string orientation = r.text("orientation", "orthogonal");
    if (orientation != "orthogonal")
        fail(file + ": the map is " + orientation + "; levels are orthogonal");
    if (r.boolean("infinite", false))
        fail(file + ": the map is infinite; untick 'Infinite' in the map properties");
    if (r.get("width") == 0 || r.get("height") == 0) fail(file + ": the map has no tiles");
    map.width = r.integer("width", 1, limits::kMaxMapSide);
    map.height = r.integer("height", 1, limits::kMaxMapSide);
    map.tileWidth = r.integer("tilewidth", 1, kMaxTilePixels);
    map.tileHeight = r.integer("tileheight", 1, kMaxTilePixels);
    // The sides are capped one by one above and the area here, in 64 bits so that the product
    // cannot overflow an int. It happens before any layer is read, because the layers are held to
    // this size.
    if (static_cast<std::int64_t>(map.width) * map.height > limits::kMaxMapTiles) {
        fail(file + ": the map is " + std::to_string(map.width) + " x " +
             std::to_string(map.height) + " tiles, more than the " +
             std::to_string(limits::kMaxMapTiles) + " a level may have");
    }
    if (map.tileWidth != map.tileHeight)
        fail(file + ": tiles are " + std::to_string(map.tileWidth) + " x " +
             std::to_string(map.tileHeight) + " pixels; levels use square tiles");
    map.properties = readProperties(j, file + ": map");
    fs::path folder = fs::path(path).parent_path();
    if (r.has("tilesets")) {
        const json& sets = j.at("tilesets");
        if (!sets.is_array()) fail(file + ": 'tilesets' must be a list");
        for (const json& s : sets) map.tilesets.push_back(readTileset(s, folder, file));
    }
    // Together with the square-tile check above, this leaves one tile size for the whole map.
    for (const Tileset& t : map.tilesets)
        if (t.tileWidth != map.tileWidth || t.tileHeight != map.tileHeight)
            fail(file + ": tileset '" + t.name + "' has " + std::to_string(t.tileWidth) +
                 " px tiles, the map " + std::to_string(map.tileWidth) + " px");
    LayerCounts counts;
    readLayers(r.get("layers"), map, "", 0, counts);
    // Needs both the tilesets and the layers, so it runs after them. Id 0 is an empty cell. With
    // tilesets covering ids 1-4 and 101-110, a cell with 50 falls into the gap and is refused.
    for (const TileLayer& layer : map.tileLayers)
        for (uint32_t gid : layer.gids)
            if (TileGid::id(gid) != 0 && !map.tilesetFor(gid))
                fail(file + ": layer '" + layer.name + "' uses tile id " +
                     std::to_string(TileGid::id(gid)) + ", which no tileset holds");
    // Ids must be unique across all object layers, not just within one, because TiledMap::object
    // returns the first match. emplace reports false in `second` when the id is already there; the
    // stored bool itself is not used.
    std::map<int, bool> ids;
    for (const ObjectLayer& g : map.objectLayers)
        for (const MapObject& o : g.objects)
            if (!ids.emplace(o.id, true).second)
                fail(file + ": object id " + std::to_string(o.id) + " is used twice");
    return map;
}

}  // namespace

// The pointer leads into `list`, so it holds only until the list changes; nullptr means that no
// property has the name.
const MapProperty* MapProperties::find(std::string_view name) const {
    for (const MapProperty& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

// Gives the top-left pixel of a tile in the image, counting along rows. With margin 1, spacing 2,
// 16-pixel tiles and 8 columns, tile 10 is in column 2, row 1, so x = 1 + 2 * 18 = 37 and y = 1 +
// 18 = 19. `columns` must not be 0.
void Tileset::tileRect(int localId, int& x, int& y) const {
    int column = localId % columns;
    int row = localId / columns;
    x = margin + column * (tileWidth + spacing);
    y = margin + row * (tileHeight + spacing);
}

// Picks the tileset with the highest firstGid not above the id, whatever the order of the list.
// With sets starting at 1 and 101, id 120 belongs to the second; if that one is too short to hold
// it, the answer is nullptr rather than the first set. Id 0 lies below every firstGid that
// readTileset accepts, so an empty cell gives nullptr too.
const Tileset* TiledMap::tilesetFor(uint32_t gid) const {
    uint32_t id = TileGid::id(gid);
    const Tileset* best = nullptr;
    for (const Tileset& t : tilesets)
        if (id >= static_cast<uint32_t>(t.firstGid) && (!best || t.firstGid > best->firstGid))
            best = &t;
    return best && best->contains(id) ? best : nullptr;
}

// nullptr has two meanings here: no tileset holds the gid, or the tile has no entry of its own in
// its tileset.
const TilesetTile* TiledMap::tileInfo(uint32_t gid) const {
    const Tileset* t = tilesetFor(gid);
    if (!t) return nullptr;
    auto it = t->tiles.find(static_cast<int>(TileGid::id(gid)) - t->firstGid);
    return it == t->tiles.end() ? nullptr : &it->second;
}

// Objects come layer by layer, in file order within each. The pointers lead into objectLayers and
// stop being valid when the map is destroyed or its layers change.
std::vector<const MapObject*> TiledMap::allObjects() const {
    std::vector<const MapObject*> out;
    for (const ObjectLayer& g : objectLayers)
        for (const MapObject& o : g.objects) out.push_back(&o);
    return out;
}

const MapObject* TiledMap::object(int id) const {
    for (const ObjectLayer& g : objectLayers)
        for (const MapObject& o : g.objects)
            if (o.id == id) return &o;
    return nullptr;
}

// The map is assigned only if parseMap returns, so after an error result.map is still the default
// one. Tileset files the map refers to are read from disk even though the map itself comes as
// text.
TiledMapResult parseTiledMap(std::string_view jsonText, const std::string& path) {
    TiledMapResult result;
    try {
        result.map = parseMap(jsonText, path);
    } catch (const MapError& e) {
        result.error = e.message;
    } catch (const json::exception& e) {
        result.error = baseName(path) + ": " + e.what();
    }
    return result;
}

// A file that cannot be read, or is larger than the limit, ends here with an error and is never
// parsed.
TiledMapResult readTiledMap(const std::string& path) {
    std::string text, error;
    if (!readBoundedFile(path, limits::kMaxMapFileBytes, "map file", text, error)) {
        TiledMapResult result;
        result.error = baseName(path) + ": the map file cannot be read (" + error + ")";
        return result;
    }
    return parseTiledMap(text, path);
}

}  // namespace hop
