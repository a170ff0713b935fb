// The level objects a map places: boxes, bricks and coins. The items inside the boxes are
// not placed on their own: each item box makes its item from the prefab it names.
#include "game/objects/boxes.h"
#include "game/objects/brick.h"
#include "game/objects/coin.h"
#include "game/types/game_types.h"

namespace hop {

HOPSTONE_OBJECT_TYPES(objects) {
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

}  // namespace hop
