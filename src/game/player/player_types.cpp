// The hero as a map places it, and the ball it can kick.
#include "game/player/ball_kick.h"
#include "game/player/character.h"
#include "game/player/stone_thrower.h"
#include "game/types/game_types.h"
#include "game/types/type_names.h"
#include "platform/physics/rigidbody.h"

namespace hop {

HOPSTONE_OBJECT_TYPES(player) {
    // The hero carries the stone thrower; its prefab names the stone and the launch.
    const auto thrower = ObjectFamily<ShootKodu>("stone thrower")
                             .field("projectile", &ShootKodu::projectile)
                             .field("velocity", &ShootKodu::velocity)
                             .field("offset", &ShootKodu::offset);
    // The prefab carries the probes as children named "yerTespit" and "yerTespit2"; the hero
    // finds them itself, a map may point elsewhere.
    types.add(ObjectTypeBuilder<Character>(std::string(type_names::Hero))
                  .prefab("karakter")
                  .field("yerTespit", &Character::yerTespit)
                  .field("yerTespit2", &Character::yerTespit2)
                  .companion(thrower)
                  .build());
    types.add(ObjectTypeBuilder<VurScript>("VurScript")
                  .prefab("ball")
                  .field("top", &VurScript::top)
                  .field("karakter", &VurScript::karakter)
                  .field("speed", &VurScript::speed)
                  .build());
}

}  // namespace hop
