/*
 * Installs the type table once per engine; a later call finds the existing table, registers
 * nothing again and still reports its first problem.
 */
#include "game/types/game_types.h"

#include <memory>

#include "platform/engine/engine.h"

namespace hop {

std::string installObjectTypes(Engine& engine) {
    ObjectTypes* types = ObjectTypes::of(engine);
    if (!types) {
        types = &engine.addSystem(std::make_unique<ObjectTypes>());
        registerAllObjectTypes(*types);
    }
    return types->problems().empty() ? "" : types->problems().front();
}

}  // namespace hop
