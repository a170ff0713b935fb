// Maps made to break the game: each is refused with a sentence naming the file and what is
// wrong, quickly and without large memory, and every limit lets the largest map it allows
// through.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "levels/map_maker.h"
#include "platform/engine/input_limits.h"
#include "scenes/tiled_map.h"

namespace hop {
namespace {

using nlohmann::json;
using testing::kFlower;
using testing::MapMaker;

/// A map of width x height empty tiles, with `drawn` of them showing the flower.
json emptyMap(const MapMaker& maker, std::int64_t width, std::int64_t height,
              std::int64_t drawn = 0) {
    // Starting from the maker's one-tile map keeps everything but the size as the maker wrote it.
    // The size then has to be written twice, on the map and on its tile layer, together with a
    // data array of matching length.
    json m = maker.map({"."});
    m["width"] = width;
    m["height"] = height;
    json data = json::array();
    // The drawn tiles fill the front of the array and the rest get 0, the empty tile. With 400 x
    // 251 and 100001 drawn there are 100400 cells, of which the last 399 stay empty. `drawn` has
    // to fit in width x height, or fewer tiles are drawn than asked for.
    for (std::int64_t i = 0; i < width * height; ++i) data.push_back(i < drawn ? kFlower : 0);
    m["layers"][0]["width"] = width;
    m["layers"][0]["height"] = height;
    m["layers"][0]["data"] = std::move(data);
    return m;
}

/// `depth` group layers, one inside the other, around the map's object layer.
void nestObjectLayer(json& m, int depth) {
    // The layer is copied out first because the loop wraps the copy and the result then takes its
    // place at index 1. The wrapping goes from the inside out: g0 holds the object layer and
    // g(depth - 1) ends up outermost. A depth of 0 leaves the map as it was.
    json inner = m["layers"][1];
    for (int i = 0; i < depth; ++i)
        inner = {{"name", "g" + std::to_string(i)}, {"type", "group"}, {"layers", {inner}}};
    m["layers"][1] = std::move(inner);
}

/// `count` decoration objects (tile objects without a type).
void addTileObjects(json& m, std::int64_t count) {
    // The object layer is found by its position, index 1, so objects have to be added before
    // nestObjectLayer puts a group there.
    json& objects = m["layers"][1]["objects"];
    for (std::int64_t i = 0; i < count; ++i) {
        // Ids start at 1 and rise by one, so the added objects never share an id among themselves.
        json o = MapMaker::object(static_cast<int>(i + 1), "", 0, 0);
        o["gid"] = kFlower;
        objects.push_back(std::move(o));
    }
}

// One row of the table below. `edit` damages a sound map in place, or replaces it entirely, and
// may also create files in the maker's folder for the map to refer to.
struct Hostile {
    const char* name;
    std::function<void(json&, const MapMaker&)> edit;
    const char* message;  // part of the refusal
};

class HostileMaps : public ::testing::TestWithParam<Hostile> {};

// Runs one row: build a small good map, damage it, write it to disk and read it back as the game
// would. Going through a real file means that parsing is tested along with the checks on the
// values.
TEST_P(HostileMaps, AreRefusedNamingTheFileAndTheFault) {
    MapMaker maker;
    json m = maker.map({"..", "##"});
    // The edit runs before the map is written, so any link or pipe it makes is already in place
    // when the reader follows the map's tileset path.
    GetParam().edit(m, maker);
    TiledMapResult r = readTiledMap(maker.write(m, "level_09.tmj"));
    ASSERT_FALSE(r.ok());
    // rfind with position 0 can match only at the very start, so this asks that the message begins
    // with the file name; the next check accepts its text anywhere.
    EXPECT_EQ(r.error.rfind("level_09.tmj: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

// The gid is taken as json rather than as an integer so that a row can pass a float. The id 7 is
// what the expected messages repeat as "object 7".
json objectWithGid(json gid) {
    json o = MapMaker::object(7, "", 0, 0);
    o["gid"] = std::move(gid);
    return o;
}

// Several rows sit just past a limit: 17 groups against 16, 5001 objects against 5000, and 513 x
// 512 = 262656 tiles against 262144. The drawn tiles row uses 400 x 251 = 100400 cells, well under
// the tile limit, so that only the count of drawn tiles can refuse it. The row names become test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, HostileMaps,
    ::testing::Values(
        Hostile{"hugeSquare",
                [](json& m, const MapMaker&) { m["width"] = m["height"] = 2147483647; },
                "'width' must be a whole number from 1 to 4096"},
        Hostile{"widthBeyondAnInt", [](json& m, const MapMaker&) { m["width"] = 1e300; },
                "'width' must be a whole number from 1 to 4096"},
        Hostile{"tooManyTiles",
                [](json& m, const MapMaker& maker) { m = emptyMap(maker, 513, 512); },
                "513 x 512 tiles, more than the 262144 a level may have"},
        Hostile{"nestedTooDeep", [](json& m, const MapMaker&) { nestObjectLayer(m, 17); },
                "group layers nest more than 16 deep"},
        Hostile{"tooManyObjects", [](json& m, const MapMaker&) { addTileObjects(m, 5001); },
                "holds more than 5000 objects"},
        Hostile{"tooManyDrawnTiles",
                [](json& m, const MapMaker& maker) { m = emptyMap(maker, 400, 251, 100001); },
                "hold more than 100000 tiles"},
        Hostile{"intBeyondAnInt",
                [](json& m, const MapMaker&) {
                    // This value is above the largest signed 64-bit integer, 9223372036854775807,
                    // but fits an unsigned one. A reader that fetched it as signed would see a
                    // negative number.
                    m["properties"] = {
                        MapMaker::property("muzikNo", "int", 10000000000000000000ull)};
                },
                "property 'muzikNo' must be a whole number from -2147483648 to 2147483647"},
        Hostile{"intAsAHugeFloat",
                [](json& m, const MapMaker&) {
                    // 3e9 has no fraction, so a test for wholeness alone would let it through; it
                    // has to be held against the int range as well.
                    m["properties"] = {MapMaker::property("originX", "int", 3e9)};
                },
                "property 'originX' must be a whole number"},
        Hostile{"floatBeyondAnInt",
                [](json& m, const MapMaker&) {
                    // 1e300 is an ordinary finite double but far past the largest float, about
                    // 3.4e38, so the range has to be checked before any narrowing.
                    m["properties"] = {MapMaker::property("cameraSize", "float", 1e300)};
                },
                "property 'cameraSize' is 1e+300, beyond the 10000000 a map may use"},
        Hostile{"gidAsAHugeFloat",
                [](json& m, const MapMaker&) { MapMaker::add(m, objectWithGid(1e300)); },
                "object 7: 'gid' must be a tile id"},
        Hostile{"gidBeyondSixtyFourBits",
                [](json& m, const MapMaker&) {
                    // nlohmann reads an integer past 64 bits as a float.
                    MapMaker::add(m, objectWithGid(json::parse("100000000000000000000")));
                },
                "object 7: 'gid' must be a tile id"},
        Hostile{"negativeTile", [](json& m, const MapMaker&) { m["layers"][0]["data"][0] = -1; },
                "'data' must hold tile ids"},
        Hostile{"objectFarAway",
                [](json& m, const MapMaker&) {
                    MapMaker::add(m, MapMaker::object(8, "bitis", 1e300, 0));
                },
                "object 8: 'x' is 1e+300, beyond the 10000000 a map may use"},
        Hostile{"tilesetOfAllTiles",
                [](json& m, const MapMaker&) {
                    // The tileset is written inside the map instead of through "source", so the
                    // count is judged without opening a tileset file. The outer braces make the
                    // list, with this one tileset in it.
                    m["tilesets"] = {{{"firstgid", 1},
                                      {"name", "all"},
                                      {"tilewidth", 64},
                                      {"tileheight", 64},
                                      {"tilecount", 2147483647},
                                      {"columns", 1},
                                      {"image", "tilesets/test.png"}}};
                },
                "'tilecount' must be a whole number from 1 to 65536"},
        Hostile{"tilesetThatIsADevice",
                [](json& m, const MapMaker&) { m["tilesets"][0]["source"] = "/dev/zero"; },
                "tileset '/dev/zero' is not a JSON tileset"},
        Hostile{"tilesetOutsideTheFolders",
                [](json& m, const MapMaker& maker) {
                    // The link has a harmless name inside the map's own folder, so only following
                    // it shows that it leads elsewhere. The message still gives the path as the
                    // map wrote it.
                    std::filesystem::create_symlink("/dev/zero",
                                                    maker.folder() / "tilesets" / "zero.tsj");
                    m["tilesets"][0]["source"] = "tilesets/zero.tsj";
                },
                "tileset 'tilesets/zero.tsj' lies outside the assets folder and the map's folder"},
        Hostile{"tilesetUpAndAway",
                [](json& m, const MapMaker&) {
                    // Surplus ".." steps stop at the root, so the path climbs out of the folder
                    // however deep the maker placed it.
                    m["tilesets"][0]["source"] = "../../../../../../../../etc/passwd.tsj";
                },
                "lies outside the assets folder and the map's folder"},
        Hostile{"tilesetThatIsAPipe",
                [](json& m, const MapMaker& maker) {
                    // Opening a pipe that has no writer normally blocks, so a reader that did not
                    // look at the file type first would hang here. A failed ASSERT_EQ leaves only
                    // this lambda, not the test.
                    ASSERT_EQ(mkfifo((maker.folder() / "tilesets" / "pipe.tsj").c_str(), 0600), 0);
                    m["tilesets"][0]["source"] = "tilesets/pipe.tsj";
                },
                "tileset 'tilesets/pipe.tsj' is not a regular file"}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

// Deeper than any recursion could follow: refused at the limit, not by a stack overflow.
TEST(HostileMapFiles, GroupsNestedAHundredThousandDeepAreRefused) {
    // The text is put together by hand because building and dumping a json value this deep would
    // itself recurse once per level.
    MapMaker maker;
    std::string nested;
    for (int i = 0; i < 100000; ++i) nested += R"({"name":"g","type":"group","layers":[)";
    for (int i = 0; i < 100000; ++i) nested += "]}";
    std::string text = maker.map({"##"}).dump();
    const std::string key = "\"layers\":[";
    // The groups go in as the first layer, and the added comma relies on the map having a layer
    // after them. The key matches because dump() without an indent writes no spaces.
    text.insert(text.find(key) + key.size(), nested + ",");
    TiledMapResult r = readTiledMap(maker.writeText(text, "level_09.tmj"));
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("group layers nest more than 16 deep"), std::string::npos) << r.error;
}

TEST(HostileMapFiles, AMapThatIsNotARegularFileIsRefusedUnread) {
    MapMaker maker;
    const std::string pipe = (maker.folder() / "level_09.tmj").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A pipe, a folder and an endless device: opening the first could block and reading the last
    // would never finish, so the refusal has to come from the file type.
    for (const std::string& path : {pipe, maker.folder().string(), std::string("/dev/zero")}) {
        TiledMapResult r = readTiledMap(path);
        ASSERT_FALSE(r.ok()) << path;
        EXPECT_NE(r.error.find("is not a regular file"), std::string::npos) << r.error;
    }
}

// The largest map each limit allows is read: the limits refuse only what is past them.
TEST(HostileMapFiles, MapsAtEveryLimitAreRead) {
    MapMaker maker;
    struct Edge {
        const char* name;
        std::function<json()> make;
    };
    // Each map is made by a lambda only when its turn comes, so the big ones are not all in memory
    // together. 512 x 512 is exactly 262144 tiles, and with sides of up to 4096, 4096 x 64 gives
    // the same number. 400 x 250 gives 100000 cells, the number of drawn tiles the refusal above
    // names.
    const Edge edges[] = {
        {"most tiles", [&] { return emptyMap(maker, 512, 512); }},
        {"widest", [&] { return emptyMap(maker, limits::kMaxMapSide, 64); }},
        {"most drawn tiles",
         [&] { return emptyMap(maker, 400, 250, limits::kMaxDecorationTiles); }},
        {"deepest groups",
         [&] {
             json m = maker.map({"##"});
             nestObjectLayer(m, limits::kMaxLayerDepth);
             return m;
         }},
        {"most objects",
         [&] {
             json m = maker.map({"##"});
             addTileObjects(m, limits::kMaxMapObjects);
             return m;
         }},
        {"biggest tileset",
         [&] {
             json m = maker.map({"##"});
             // At 256 columns, 65536 tiles make a square of 256 rows.
             m["tilesets"] = {{{"firstgid", 1},
                               {"name", "all"},
                               {"tilewidth", 64},
                               {"tileheight", 64},
                               {"tilecount", limits::kMaxTilesetTiles},
                               {"columns", 256},
                               {"image", "tilesets/test.png"}}};
             return m;
         }},
    };
    for (const Edge& edge : edges) {
        TiledMapResult r = readTiledMap(maker.write(edge.make(), "level_09.tmj"));
        // EXPECT rather than ASSERT, so one limit that is set too tight does not hide the others.
        EXPECT_TRUE(r.ok()) << edge.name << ": " << r.error;
    }
}

}  // namespace
}  // namespace hop
