// The hero as a map places it.
#include "game/player/character.h"
#include "game/types/game_types.h"
#include "game/types/type_names.h"

namespace hop {

HOPSTONE_OBJECT_TYPES(player) {
    // The prefab carries the probes as children named "yerTespit" and "yerTespit2"; the hero
    // finds them itself, a map may point elsewhere.
    types.add(ObjectTypeBuilder<Character>(std::string(type_names::Hero))
                  .prefab("karakter")
                  .field("yerTespit", &Character::yerTespit)
                  .field("yerTespit2", &Character::yerTespit2)
                  .build());
}

}  // namespace hop
