// The object type table: each subsystem folder registers its own types, a name taken twice
// is refused naming both registrations.
#include <gtest/gtest.h>

#include <string>

#include "game/types/game_types.h"
#include "platform/engine/engine.h"

namespace hop {
namespace {

// Fills a bare table without an engine and checks where each type was registered, so moving a
// registration to another file means changing this table too.
TEST(ObjectTypeTable, EachSubsystemRegistersItsOwnTypesFromItsOwnFile) {
    ObjectTypes types;
    registerAllObjectTypes(types);
    EXPECT_TRUE(types.problems().empty());
    struct Case {
        const char* type;
        const char* file;
    };
    for (const Case& c : {Case{"CheckPoint", "src/game/control/control_types.cpp:"},
                          Case{"bosluk", "src/game/control/control_types.cpp:"},
                          Case{"karakter", "src/game/player/player_types.cpp:"}}) {
        const ObjectType* type = types.find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        // rfind with position 0 matches only at the start of the string. The expected text ends in
        // a colon because the line number follows it, and that number is left free to change.
        EXPECT_EQ(type->origin.rfind(c.file, 0), 0u) << c.type << " came from " << type->origin;
    }
}

TEST(ObjectTypeTable, ASecondTypeOfOneNameIsRefusedNamingBothPlaces) {
    ObjectTypes types;
    types.add(plainObjectType("Crate", "crate"));
    // Takes the number of the line directly above, so the add call must stay on one line with
    // nothing put between the two. The same holds for secondLine.
    int firstLine = __LINE__ - 1;
    types.add(plainObjectType("Crate", "barrel"));
    int secondLine = __LINE__ - 1;
    types.add(plainObjectType("Barrel", "barrel"));

    ASSERT_EQ(types.problems().size(), 1u);
    const std::string& problem = types.problems().front();
    EXPECT_NE(problem.find("object type 'Crate' is registered twice"), std::string::npos)
        << problem;
    // The trailing " and at " fixes the order in the message: the first registration is named
    // before the second.
    EXPECT_NE(problem.find("object_types_test.cpp:" + std::to_string(firstLine) + " and at "),
              std::string::npos)
        << problem;
    EXPECT_NE(problem.find("object_types_test.cpp:" + std::to_string(secondLine)),
              std::string::npos)
        << problem;
    // The first registration stands; the clash does not stop the others.
    EXPECT_EQ(types.find("Crate")->prefab, "crate");
    EXPECT_NE(types.find("Barrel"), nullptr);
}

TEST(ObjectTypeTable, AnEngineGetsItsOwnTableOnceAndReportsAClash) {
    Engine first, second;
    // There is no table until installObjectTypes makes one, so callers must install before they
    // use the pointer.
    EXPECT_EQ(ObjectTypes::of(first), nullptr);
    // An empty string means success; any problem comes back as text.
    EXPECT_EQ(installObjectTypes(first), "");
    ObjectTypes* table = ObjectTypes::of(first);
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->find("karakter"), nullptr);
    // Installing again keeps the same table, so a test's extra types stay.
    table->add(plainObjectType("TestOnlyMarker", ""));
    EXPECT_EQ(installObjectTypes(first), "");
    EXPECT_EQ(ObjectTypes::of(first), table);
    EXPECT_NE(ObjectTypes::of(first)->find("TestOnlyMarker"), nullptr);
    // Another engine's table is another object.
    installObjectTypes(second);
    EXPECT_NE(ObjectTypes::of(second), table);
    // The marker was added to the first engine only, so finding it here would mean the tables
    // share their contents.
    EXPECT_EQ(ObjectTypes::of(second)->find("TestOnlyMarker"), nullptr);
    // A clash is what installing reports.
    ObjectTypes::of(second)->add(plainObjectType("karakter", ""));
    EXPECT_NE(installObjectTypes(second).find("'karakter' is registered twice"), std::string::npos);
}

TEST(FieldTexts, VectorsColoursAndObjectListsReadOnlyWhatTheySay) {
    struct VectorCase {
        const char* text;
        bool ok;
        Vec2 value;
    };
    // Exactly two finite numbers with a comma between them are accepted. Spaces around them and
    // exponents are fine: " -1.5 ,2e1 " reads as -1.5 and 20.
    for (const VectorCase& c :
         {VectorCase{"1, 2", true, {1, 2}}, VectorCase{" -1.5 ,2e1 ", true, {-1.5f, 20}},
          VectorCase{"1", false, {}}, VectorCase{"1, 2, 3", false, {}},
          VectorCase{"1 2", false, {}}, VectorCase{"nan, 1", false, {}},
          VectorCase{"1, inf", false, {}}, VectorCase{"", false, {}},
          VectorCase{"x, y", false, {}}}) {
        SCOPED_TRACE(c.text);
        Vec2 v{9, 9};
        EXPECT_EQ(parseVectorText(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
    struct IdsCase {
        const char* text;
        bool ok;
        std::vector<int> ids;
    };
    // Blank text is a valid empty list, but an empty place between or after commas is not. Ids
    // start at 1, and 99999999999 is refused because it does not fit an int.
    for (const IdsCase& c :
         {IdsCase{"", true, {}}, IdsCase{"  ", true, {}}, IdsCase{"3, 7,12", true, {3, 7, 12}},
          IdsCase{"0", false, {}}, IdsCase{"3,,4", false, {}}, IdsCase{"3,", false, {}},
          IdsCase{"-3", false, {}}, IdsCase{"hero", false, {}},
          IdsCase{"99999999999", false, {}}}) {
        SCOPED_TRACE(c.text);
        std::vector<int> ids;
        EXPECT_EQ(parseObjectIds(c.text, ids), c.ok);
        if (c.ok) {
            EXPECT_EQ(ids, c.ids);
        }
    }
    // In turn: five digits, no leading #, a letter that is not hexadecimal, and nine digits.
    for (const char* bad : {"#12345", "ff102030", "#ff10203g", "#ff1020300"}) {
        Color c;
        EXPECT_FALSE(parseColourText(bad, c)) << bad;
    }
    // What the editor is shown reads back as the same value.
    Color tint{1, 0.5f, 0, 0.25f}, back;
    ASSERT_TRUE(parseColourText(colourText(tint), back));
    // A channel is stored in 8 bits, so it may come back up to a step off: 0.5 is written as 80
    // and reads as 128/255, about 0.502.
    EXPECT_NEAR(back.g, 0.5f, 1 / 255.0f);
    EXPECT_NEAR(back.a, 0.25f, 1 / 255.0f);
    Vec2 patrol{-3, 0.125f}, read;
    ASSERT_TRUE(parseVectorText(vectorText(patrol), read));
    // Exact equality works here because -3 and 0.125 have exact binary values and short decimal
    // texts.
    EXPECT_EQ(read, patrol);
}

}  // namespace
}  // namespace hop
