// The enemies as a map places them.
#include "game/enemies/fish.h"
#include "game/enemies/grasshopper.h"
#include "game/enemies/ranged_enemies.h"
#include "game/enemies/seagull.h"
#include "game/enemies/snail.h"
#include "game/enemies/snake.h"
#include "game/enemies/walkers.h"
#include "game/objects/snake_log.h"
#include "game/types/game_types.h"

namespace hop {

namespace {

// The family declares offset and projectile once for all four types; each member then adds its
// prefab and its two pacing markers, which are required.
void registerRangedEnemies(ObjectTypes& types) {
    const auto ranged = ObjectFamily<RangedEnemy>("ranged")
                            .field("offset", &RangedEnemy::offset)
                            .field("projectile", &RangedEnemy::projectile, kRequired);
    // Generic so that it accepts whatever builder member<...>() returns; it holds the marker names
    // that the two elves and the snowman share.
    const auto elfMarkers = [](auto member) {
        return member.field("ElfPoint", &RangedEnemy::ElfPoint, kRequired)
            .field("ElfPoint2", &RangedEnemy::ElfPoint2, kRequired);
    };
    types.add(elfMarkers(ranged.member<ElfOk>("ElfOk").prefab("elf_archer")).build());
    types.add(elfMarkers(ranged.member<ElfBuyu>("ElfBuyu").prefab("elf_mage")).build());
    // The monkey's maps use other property names for the same two RangedEnemy fields, so it cannot
    // go through elfMarkers. The strings are what a map is matched by, while the member pointers
    // decide where the value lands.
    types.add(ranged.member<Maymun>("Maymun")
                  .prefab("monkey")
                  .field("MaymunPoint", &RangedEnemy::ElfPoint, kRequired)
                  .field("MaymunPoint2", &RangedEnemy::ElfPoint2, kRequired)
                  .build());
    types.add(elfMarkers(ranged.member<SnowmanTopcu>("SnowmanTopcu").prefab("snowman")).build());
}

// These types have no family in common, so each binds members of its own class and a change to one
// leaves the others alone.
void registerJumpersAndFliers(ObjectTypes& types) {
    types.add(ObjectTypeBuilder<Cekirge>("Cekirge")
                  .prefab("grasshopper")
                  .field("groundDetection", &Cekirge::groundDetection)
                  .field("mesafe", &Cekirge::mesafe)
                  .field("devriye", &Cekirge::devriye)
                  .field("cokCollider", &Cekirge::cokCollider)
                  .field("yerde", &Cekirge::yerde)
                  .build());
    // No map properties: Balik sets its speed from kLeapSpeed on start, so a speed given by a map
    // would be overwritten anyway.
    types.add(ObjectTypeBuilder<Balik>("Balik").prefab("fish").build());
    types.add(ObjectTypeBuilder<Marti>("Marti")
                  .prefab("seagull")
                  .field("projectile", &Marti::projectile, kRequired)
                  .field("offset", &Marti::offset)
                  .field("cooldown", &Marti::cooldown)
                  .field("Sicabilir", &Marti::Sicabilir)
                  .build());
    // The one property is required, so a snake has to name its kutuk in the map.
    types.add(ObjectTypeBuilder<Yilan>("Yilan")
                  .prefab("snake")
                  .field("kutuk", &Yilan::kutuk, kRequired)
                  .build());
}

}  // namespace

// Both walker probes are required for every member of the family. A field added to the family
// reaches all five walkers, but not the snail or the types registered by the two helpers.
HOPSTONE_OBJECT_TYPES(enemies) {
    // The ground probes are "Marker" points (a bare point another object names).
    const auto walkers = ObjectFamily<Walker>("walker")
                             .field("speed", &Walker::speed)
                             .field("groundDetection", &Walker::groundDetection, kRequired)
                             .field("groundDetection2", &Walker::groundDetection2, kRequired)
                             .field("mesafe", &Walker::mesafe)
                             .field("devriye", &Walker::devriye);
    // cokCollider is a Walker field but is added member by member, because only three of the five
    // walkers offer it to a map.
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
    // The two zombies take just the family's fields, so a map cannot set cokCollider on them
    // through this table.
    types.add(walkers.member<ZombieKiz>("ZombieKiz").prefab("zombie_girl").build());
    types.add(walkers.member<ZombieAdam>("ZombieAdam").prefab("zombie_man").build());

    // The snail repeats the walkers' five property names but binds them to Salyangoz's own
    // members, so it stands outside the family. A change to the walkers' fields has to be made
    // here too if the snail is to follow. hitSpeed is its own addition.
    types.add(ObjectTypeBuilder<Salyangoz>("Salyangoz")
                  .prefab("snail")
                  .field("speed", &Salyangoz::speed)
                  .field("groundDetection", &Salyangoz::groundDetection, kRequired)
                  .field("groundDetection2", &Salyangoz::groundDetection2, kRequired)
                  .field("mesafe", &Salyangoz::mesafe)
                  .field("devriye", &Salyangoz::devriye)
                  .field("hitSpeed", &Salyangoz::hitSpeed)
                  .build());

    registerRangedEnemies(types);
    registerJumpersAndFliers(types);
}

}  // namespace hop
