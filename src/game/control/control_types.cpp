// The level-control objects a map places: checkpoints, the finish, the pits and the
// camera's end marker.
#include "game/control/checkpoint.h"
#include "game/control/finish_point.h"
#include "game/types/game_types.h"
#include "game/types/type_names.h"

namespace hop {

HOPSTONE_OBJECT_TYPES(control) {
    types.add(ObjectTypeBuilder<CheckPoint>("CheckPoint").prefab("checkpoint").build());
    types.add(ObjectTypeBuilder<BitisNoktasi>("BitisNoktasi").prefab("finish").build());
    types.add(plainObjectType("bosluk", "pit"));
    // Where the camera stops following: only its position matters.
    types.add(plainObjectType(std::string(type_names::CameraEnd), ""));
}

}  // namespace hop
