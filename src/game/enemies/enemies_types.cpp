// The enemies as a map places them.
#include "game/enemies/snail.h"
#include "game/enemies/walkers.h"
#include "game/types/game_types.h"

namespace hop {

HOPSTONE_OBJECT_TYPES(enemies) {
    // The ground probes are "Marker" points (a bare point another object names).
    const auto walkers = ObjectFamily<Walker>("walker")
                             .field("speed", &Walker::speed)
                             .field("groundDetection", &Walker::groundDetection, kRequired)
                             .field("groundDetection2", &Walker::groundDetection2, kRequired)
                             .field("mesafe", &Walker::mesafe)
                             .field("devriye", &Walker::devriye);
    types.add(walkers.member<Dusman>("Dusman")
                  .prefab("spider")
                  .field("cokCollider", &Walker::cokCollider)
                  .build());
    types.add(walkers.member<Kirpi>("Kirpi")
                  .prefab("hedgehog")
                  .field("cokCollider", &Walker::cokCollider)
                  .build());
    types.add(walkers.member<ElfKilic>("ElfKilic")
                  .prefab("elf_sword")
                  .field("cokCollider", &Walker::cokCollider)
                  .build());
    types.add(walkers.member<ZombieKiz>("ZombieKiz").prefab("zombie_girl").build());
    types.add(walkers.member<ZombieAdam>("ZombieAdam").prefab("zombie_man").build());

    types.add(ObjectTypeBuilder<Salyangoz>("Salyangoz")
                  .prefab("snail")
                  .field("speed", &Salyangoz::speed)
                  .field("groundDetection", &Salyangoz::groundDetection, kRequired)
                  .field("groundDetection2", &Salyangoz::groundDetection2, kRequired)
                  .field("mesafe", &Salyangoz::mesafe)
                  .field("devriye", &Salyangoz::devriye)
                  .field("hitSpeed", &Salyangoz::hitSpeed)
                  .build());
}

}  // namespace hop
