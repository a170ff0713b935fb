#include "game/game_types.h"

#include "game/control/checkpoint.h"
#include "game/control/finish_point.h"
#include "game/player/character.h"
#include "scenes/object_types.h"

namespace hop {

namespace {

/// A type made from a prefab alone, or a bare marker when `prefab` is empty.
ObjectType plainType(std::string name, std::string prefab) {
    ObjectType type;
    type.name = std::move(name);
    type.prefab = std::move(prefab);
    return type;
}

}  // namespace

void registerGameTypes() {
    ObjectTypes& types = ObjectTypes::instance();
    types.add(ObjectTypeBuilder<CheckPoint>("CheckPoint").prefab("checkpoint").build());
    types.add(ObjectTypeBuilder<BitisNoktasi>("BitisNoktasi").prefab("finish").build());
    // The prefab carries the probes as children named "yerTespit" and "yerTespit2"; the hero
    // finds them itself, a map may point elsewhere.
    types.add(ObjectTypeBuilder<Character>("karakter")
                  .prefab("karakter")
                  .field("yerTespit", &Character::yerTespit)
                  .field("yerTespit2", &Character::yerTespit2)
                  .build());
    types.add(plainType("bosluk", "pit"));
    // Where the camera stops following: only its position matters.
    types.add(plainType("bitis", ""));
}

}  // namespace hop
