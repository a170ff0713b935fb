// Reading Tiled's JSON: what the level loader gets from a map, and the sentence a designer
// reads when a map cannot be used.
#include <gtest/gtest.h>

#include <string>

#include "levels/map_maker.h"
#include "scenes/tiled_map.h"

namespace hop {
namespace {

using nlohmann::json;
using testing::MapMaker;

// The map is written to disk and read back, so the reader's own path handling is exercised too. In
// the drawn rows '#' becomes tile 1, '*' becomes tile 2 and '.' becomes 0, an empty cell.
TEST(TiledMapRead, TilesPropertiesObjectsAndTheExternalTileset) {
    MapMaker maker;
    json m = maker.map({"..*.", "####"});
    m["properties"] = {MapMaker::property("muzikNo", "int", 5),
                       MapMaker::property("background", "string", "forest")};
    // This test adds no object 8, yet the read has to succeed: an object property comes back as
    // the bare id it names.
    MapMaker::add(
        m, MapMaker::object(7, "CheckPoint", 64, 64, {MapMaker::property("target", "object", 8)}));
    TiledMapResult r = readTiledMap(maker.write(m));
    ASSERT_TRUE(r.ok()) << r.error;
    const TiledMap& map = *r.map;
    EXPECT_EQ(map.fileName, "level.tmj");
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 2);
    ASSERT_EQ(map.tileLayers.size(), 1u);
    // Cells are addressed as column, then row from the top, so (2, 0) is the '*' in the first row
    // and (0, 1) the first '#' of the second.
    EXPECT_EQ(map.tileLayers[0].at(2, 0), 2u);
    EXPECT_EQ(map.tileLayers[0].at(0, 1), 1u);
    ASSERT_NE(map.tileInfo(1), nullptr);
    EXPECT_TRUE(map.tileInfo(1)->solid);
    EXPECT_EQ(map.tileInfo(2)->name, "flower");
    EXPECT_FALSE(map.tileInfo(2)->solid);
    // The image path comes back joined to the folder that holds the map, not relative as a map
    // file names its tilesets.
    EXPECT_EQ(map.tilesets[0].imagePath, (maker.folder() / "tilesets" / "test.png").string());
    EXPECT_EQ(map.properties.find("muzikNo")->number, 5);
    EXPECT_EQ(map.properties.find("background")->text, "forest");
    const MapObject* o = map.object(7);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->type, "CheckPoint");
    EXPECT_TRUE(o->point);
    EXPECT_EQ(o->properties.find("target")->objectId, 8);
    EXPECT_EQ(o->layer, "objects");
}

TEST(TiledMapRead, FlipBitsAreKeptButDoNotHideTheTile) {
    MapMaker maker;
    json m = maker.map({"##"});
    // Tiled keeps the flip flags in the top bits of the 32-bit id, so the value is too large for a
    // signed int and is stored as an unsigned 64-bit number. Index 1 is the second cell of the
    // only row.
    m["layers"][0]["data"][1] = static_cast<uint64_t>(TileGid::kFlipX) | 1u;
    TiledMapResult r = readTiledMap(maker.write(m));
    ASSERT_TRUE(r.ok()) << r.error;
    // The layer hands back the id with its flag still set, for whoever draws the tile, so tileInfo
    // has to mask the flag off before it looks up tile 1.
    uint32_t gid = r.map->tileLayers[0].at(1, 0);
    EXPECT_TRUE(gid & TileGid::kFlipX);
    ASSERT_NE(r.map->tileInfo(gid), nullptr);
    EXPECT_TRUE(r.map->tileInfo(gid)->solid);
}

TEST(TiledMapRead, UncompressedBase64LayersReadLikeCsv) {
    MapMaker maker;
    json m = maker.map({"#.", ".#"});
    // ids 1, 0, 0, 1 as little-endian 32-bit words.
    m["layers"][0]["encoding"] = "base64";
    // The text decodes to 16 bytes: four bytes for each of the 2 x 2 cells, row by row.
    m["layers"][0]["data"] = "AQAAAAAAAAAAAAAAAQAAAA==";
    TiledMapResult r = readTiledMap(maker.write(m));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.map->tileLayers[0].gids, (std::vector<uint32_t>{1, 0, 0, 1}));
}

TEST(TiledMapRead, GroupLayersAreFlattenedWithTheirPath) {
    MapMaker maker;
    json m = maker.map({"#"});
    // The inner braces make a one-element array holding a copy of the terrain layer, so the rename
    // below leaves the original layer as it was.
    json group = {{"id", 9}, {"name", "back"}, {"type", "group"}, {"layers", {m["layers"][0]}}};
    group["layers"][0]["name"] = "hills";
    m["layers"].push_back(group);
    TiledMapResult r = readTiledMap(maker.write(m));
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.map->tileLayers.size(), 2u);
    EXPECT_EQ(r.map->tileLayers[1].name, "back/hills");
    // The group was appended after the object layer. Order counts through tile and object layers
    // together, so its layer has to rank above the objects.
    EXPECT_GT(r.map->tileLayers[1].order, r.map->objectLayers[0].order);
}

// One fault: edit spoils a map that was valid until then, and message is the part of the error
// that must appear after the file name.
struct BrokenMap {
    const char* name;
    std::function<void(json&)> edit;
    const char* message;
};

class BrokenMaps : public ::testing::TestWithParam<BrokenMap> {};

TEST_P(BrokenMaps, AreRefusedWithOneSentenceNamingTheFile) {
    MapMaker maker;
    json m = maker.map({"..", "##"});
    GetParam().edit(m);
    TiledMapResult r = readTiledMap(maker.write(m, "level_09.tmj"));
    ASSERT_FALSE(r.ok());
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the error begins with the file name.
    EXPECT_EQ(r.error.rfind("level_09.tmj", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenMaps,
    ::testing::Values(
        BrokenMap{"isometric", [](json& m) { m["orientation"] = "isometric"; },
                  "levels are orthogonal"},
        BrokenMap{"infinite", [](json& m) { m["infinite"] = true; }, "untick 'Infinite'"},
        BrokenMap{"compressedLayer",
                  [](json& m) {
                      m["layers"][0]["encoding"] = "base64";
                      m["layers"][0]["compression"] = "zlib";
                      m["layers"][0]["data"] = "eJw=";
                  },
                  "layer 'terrain': tile data is compressed"},
        BrokenMap{"shortLayer",
                  [](json& m) {
                      // The map stays 2 x 2 while its layer shrinks to two ids, so the count no
                      // longer matches width times height.
                      m["layers"][0]["data"] = {1, 1};
                  },
                  "holds 2 tiles, but 2 x 2 needs 4"},
        BrokenMap{"unknownTile", [](json& m) { m["layers"][0]["data"][0] = 7; },
                  "uses tile id 7, which no tileset holds"},
        BrokenMap{"missingTileset",
                  [](json& m) { m["tilesets"][0]["source"] = "tilesets/none.tsj"; },
                  "tileset 'tilesets/none.tsj' cannot be read"},
        BrokenMap{"imageLayer",
                  [](json& m) {
                      m["layers"].push_back({{"name", "sky"}, {"type", "imagelayer"}});
                  },
                  "layer 'sky': image layers are not used"},
        BrokenMap{"duplicateObjectIds",
                  [](json& m) {
                      // The two objects differ in position, so the shared id alone has to cause
                      // the refusal.
                      MapMaker::add(m, MapMaker::object(3, "bitis", 0, 0));
                      MapMaker::add(m, MapMaker::object(3, "bitis", 64, 0));
                  },
                  "object id 3 is used twice"},
        BrokenMap{"propertyValueOfWrongType",
                  [](json& m) {
                      // The property declares itself an int but carries text. It has to be
                      // refused, not converted, and the message names the object by id with its
                      // type in brackets.
                      MapMaker::add(m, MapMaker::object(4, "x", 0, 0,
                                                        {MapMaker::property("n", "int", "ten")}));
                  },
                  "object 4 (x): property 'n' must be a whole number"},
        BrokenMap{"widthAsText", [](json& m) { m["width"] = "two"; },
                  "'width' must be a whole number"},
        BrokenMap{"objectTemplate",
                  [](json& m) {
                      // With an empty type the message has no bracketed part after the id, unlike
                      // "object 4 (x)" above.
                      json o = MapMaker::object(5, "", 0, 0);
                      o["template"] = "crate.tx";
                      MapMaker::add(m, o);
                  },
                  "object 5: object templates are not supported"}),
    [](const ::testing::TestParamInfo<BrokenMap>& info) { return std::string(info.param.name); });

TEST(TiledMapRead, BrokenJsonAndMissingFilesAreNamed) {
    MapMaker maker;
    TiledMapResult broken = readTiledMap(maker.writeText("{\"width\": 3,", "level_04.tmj"));
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error.rfind("level_04.tmj: not valid JSON", 0), 0u) << broken.error;

    // Nothing was written under this name, and the failure still comes back as an error in the
    // result, starting with the file name without its folder.
    TiledMapResult missing = readTiledMap((maker.folder() / "level_05.tmj").string());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error.rfind("level_05.tmj: the map file cannot be read", 0), 0u)
        << missing.error;
}

}  // namespace
}  // namespace hop
