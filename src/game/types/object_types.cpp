/*
 * Keeps the object types by name for lookup. add() notes where a type was registered, then stores
 * it or records a line of refusal.
 */
#include "game/types/object_types.h"

#include "platform/engine/engine.h"

namespace hop {
namespace {

/// A registration's place as the repository names it: from "src/" on, else the whole path.
std::string placeOf(const char* path, int line) {
    std::string file = path;
    auto cut = file.rfind("/src/");
    if (cut != std::string::npos) file = file.substr(cut + 1);
    return file + ":" + std::to_string(line);
}

}  // namespace

ObjectTypes* ObjectTypes::of(const Engine& engine) {
    return engine.system<ObjectTypes>();
}

void ObjectTypes::add(ObjectType type, const char* file, int line) {
    if (type.origin.empty()) type.origin = placeOf(file, line);
    if (!type.fault.empty()) {
        problems_.push_back("object type '" + type.name + "' at " + type.origin + ": " +
                            type.fault);
        return;
    }
    auto it = types_.find(type.name);
    if (it != types_.end()) {
        problems_.push_back("object type '" + type.name + "' is registered twice: at " +
                            it->second.origin + " and at " + type.origin);
        return;
    }
    // The key is copied out first, because the same call moves `type`, its name included, into the
    // table.
    std::string name = type.name;
    types_.emplace(std::move(name), std::move(type));
}

const ObjectType* ObjectTypes::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

}  // namespace hop
