// The object type table: each subsystem folder registers its own types, a name taken twice
// is refused naming both registrations.
#include <gtest/gtest.h>

#include <string>

#include "game/types/game_types.h"
#include "platform/engine/engine.h"

namespace hop {
namespace {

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
        EXPECT_EQ(type->origin.rfind(c.file, 0), 0u) << c.type << " came from " << type->origin;
    }
}

TEST(ObjectTypeTable, ASecondTypeOfOneNameIsRefusedNamingBothPlaces) {
    ObjectTypes types;
    types.add(plainObjectType("Crate", "crate"));
    int firstLine = __LINE__ - 1;
    types.add(plainObjectType("Crate", "barrel"));
    int secondLine = __LINE__ - 1;
    types.add(plainObjectType("Barrel", "barrel"));

    ASSERT_EQ(types.problems().size(), 1u);
    const std::string& problem = types.problems().front();
    EXPECT_NE(problem.find("object type 'Crate' is registered twice"), std::string::npos)
        << problem;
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
    EXPECT_EQ(ObjectTypes::of(first), nullptr);
    EXPECT_EQ(installObjectTypes(first), "");
    ObjectTypes* table = ObjectTypes::of(first);
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->find("karakter"), nullptr);
    // Installing again keeps the same table, so a test's extra types stay.
    table->add(plainObjectType("Marker", ""));
    EXPECT_EQ(installObjectTypes(first), "");
    EXPECT_EQ(ObjectTypes::of(first), table);
    EXPECT_NE(ObjectTypes::of(first)->find("Marker"), nullptr);
    // Another engine's table is another object.
    installObjectTypes(second);
    EXPECT_NE(ObjectTypes::of(second), table);
    EXPECT_EQ(ObjectTypes::of(second)->find("Marker"), nullptr);
    // A clash is what installing reports.
    ObjectTypes::of(second)->add(plainObjectType("karakter", ""));
    EXPECT_NE(installObjectTypes(second).find("'karakter' is registered twice"), std::string::npos);
}

}  // namespace
}  // namespace hop
