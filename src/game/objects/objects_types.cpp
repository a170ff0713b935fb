// The level objects a map places: boxes, bricks and coins, moving platforms, springs and
// saws, the hazards and cannons. The items inside the boxes are not placed on their own:
// each item box makes its item from the prefab it names.
#include <string>

#include "game/objects/boxes.h"
#include "game/objects/brick.h"
#include "game/objects/cannon.h"
#include "game/objects/coin.h"
#include "game/objects/electric_stone.h"
#include "game/objects/falling_log.h"
#include "game/objects/hanging_axe.h"
#include "game/objects/maces.h"
#include "game/objects/shuttle.h"
#include "game/objects/snake_log.h"
#include "game/objects/spiked_stone.h"
#include "game/objects/spring.h"
#include "game/types/game_types.h"

namespace hop {

namespace {

/// A shuttle cannot move without the two markers of its direction of travel.
std::string shuttleMarkers(const Shuttle& s) {
    const char* missing = s.missingMarker();
    if (!missing) return "";
    return "property '" + std::string(missing) + "' is required for a " +
           (s.yatay ? "horizontal" : "vertical") + " path";
}

void registerBlocks(ObjectTypes& types) {
    types.add(ObjectTypeBuilder<CoinBox>("CoinBox")
                  .prefab("coin_box")
                  .field("totalCoins", &CoinBox::totalCoins)
                  .build());
    // A box with nothing inside would be struck for nothing: the map must say what it holds.
    const auto itemBoxes =
        ObjectFamily<ItemBox>("item box").field("item", &ItemBox::item, kRequired);
    types.add(itemBoxes.member<BuyuKutu>("BuyuKutu").prefab("grow_box").build());
    types.add(itemBoxes.member<KurtarBox>("KurtarBox").prefab("hidden_box").build());
    types.add(ObjectTypeBuilder<Brick>("Brick").prefab("brick").build());
    types.add(ObjectTypeBuilder<CoinTopla>("CoinTopla").prefab("coin").build());
}

void registerShuttles(ObjectTypes& types) {
    const auto shuttles = ObjectFamily<Shuttle>("shuttle")
                              .field("yatay", &Shuttle::yatay)
                              .field("Ydurak1", &Shuttle::Ydurak1)
                              .field("Ydurak2", &Shuttle::Ydurak2)
                              .field("Ddurak1", &Shuttle::Ddurak1)
                              .field("Ddurak2", &Shuttle::Ddurak2);
    types.add(shuttles.member<MovingPlatform>("MovingPlatform")
                  .prefab("moving_platform")
                  .check(shuttleMarkers)
                  .build());
    types.add(shuttles.member<Testere>("Testere")
                  .prefab("saw")
                  .field("speed", &Testere::speed)
                  .check(shuttleMarkers)
                  .build());
}

void registerHazards(ObjectTypes& types) {
    types.add(ObjectTypeBuilder<DikenliTas>("DikenliTas")
                  .prefab("spiked_stone")
                  .field("speed", &DikenliTas::speed)
                  .build());
    types.add(ObjectTypeBuilder<ElektrikTas>("ElektrikTas")
                  .prefab("electric_stone")
                  .field("elekVarSure", &ElektrikTas::elekVarSure)
                  .field("elekYokSure", &ElektrikTas::elekYokSure)
                  .build());
    types.add(ObjectTypeBuilder<DusenOdun>("DusenOdun").prefab("falling_log").build());
    types.add(ObjectTypeBuilder<SarkanBalta>("SarkanBalta")
                  .prefab("hanging_axe")
                  .field("leftPushRange", &SarkanBalta::leftPushRange)
                  .field("rightPushRange", &SarkanBalta::rightPushRange)
                  .field("velocityThreshold", &SarkanBalta::velocityThreshold)
                  .build());
    types.add(ObjectTypeBuilder<Gurz>("Gurz").prefab("mace").field("speed", &Gurz::speed).build());
    types.add(ObjectTypeBuilder<SekenGurz>("SekenGurz").prefab("bouncing_mace").build());
    types.add(ObjectTypeBuilder<YilanliKutuk>("YilanliKutuk").prefab("snake_log").build());
}

}  // namespace

HOPSTONE_OBJECT_TYPES(objects) {
    registerBlocks(types);
    // A point that other objects' fields name: the stops of platforms and saws.
    types.add(plainObjectType("Marker", ""));
    registerShuttles(types);
    types.add(ObjectTypeBuilder<YayScript>("YayScript").prefab("spring").build());
    registerHazards(types);
    types.add(ObjectTypeBuilder<Cannon>("Cannon")
                  .prefab("cannon")
                  .field("offset", &Cannon::offset)
                  .field("projectile", &Cannon::projectile, kRequired)
                  .field("speed", &Cannon::speed)
                  .build());
}

}  // namespace hop
