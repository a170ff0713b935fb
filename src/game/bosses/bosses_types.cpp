// The kings, their arena boards and health bars, and what the kings throw, as a map places
// them.
#include "game/bosses/arena_board.h"
#include "game/bosses/king_health_bar.h"
#include "game/bosses/kings.h"
#include "game/bosses/troll_axe.h"
#include "game/types/game_types.h"

namespace hop {

namespace {

// The fields are bound to `BossKing` members once, and each member of the family adds just its map
// name and prefab. Both pacing markers and the projectile are marked required, while `speed` and
// `offset` are not.
void registerKings(ObjectTypes& types) {
    const auto kings = ObjectFamily<BossKing>("king")
                           .field("ElfPoint", &BossKing::ElfPoint, kRequired)
                           .field("ElfPoint2", &BossKing::ElfPoint2, kRequired)
                           .field("speed", &BossKing::speed)
                           .field("offset", &BossKing::offset)
                           .field("projectile", &BossKing::projectile, kRequired);
    // Type name and prefab name are separate keys and need not match: `BuyucuKing` is built from
    // "wizard_king".
    types.add(kings.member<SkeletonKing>("SkeletonKing").prefab("skeleton_king").build());
    types.add(kings.member<TrollKing>("TrollKing").prefab("troll_king").build());
    types.add(kings.member<YetiKing>("YetiKing").prefab("yeti_king").build());
    types.add(kings.member<BuyucuKing>("BuyucuKing").prefab("wizard_king").build());
    // The axe is no king, so it is built outside the family. Its `speed` field replaces the 7 set
    // by the constructor, and `flightSpeed()` returns it.
    types.add(ObjectTypeBuilder<TrollBalta>("TrollBalta")
                  .prefab("troll_axe")
                  .field("speed", &TrollBalta::speed)
                  .build());
}

// The optional fields have a fallback in `ArenaBoard`: without `kamera` it looks up the main
// camera, and without `beklemeSuresi` the wait is 0 seconds.
void registerBoards(ObjectTypes& types) {
    const auto boards = ObjectFamily<ArenaBoard>("arena board")
                            .field("bitisNoktasi", &ArenaBoard::bitisNoktasi, kRequired)
                            .field("bitisTabela", &ArenaBoard::bitisTabela, kRequired)
                            .field("boss", &ArenaBoard::boss)
                            .field("kamera", &ArenaBoard::kamera)
                            .field("beklemeSuresi", &ArenaBoard::beklemeSuresi);
    // The four boards share one prefab and differ in the king class they look up on `boss`. A
    // board paired with another class's king finds no behaviour there and starts no fight, so the
    // map must match them.
    types.add(boards.member<BossFightBoardSkeleton>("BossFightBoardSkeleton")
                  .prefab("arena_board")
                  .build());
    types.add(boards.member<BossFightEnd>("BossFightEnd").prefab("arena_board").build());
    types.add(boards.member<YetiKingBoard>("YetiKingBoard").prefab("arena_board").build());
    types.add(boards.member<BuyucuKingBoard>("BuyucuKingBoard").prefab("arena_board").build());
}

// No fields here: a bar reads the static health of its king class, so the type chosen in the map
// alone decides which king it follows.
void registerBars(ObjectTypes& types) {
    const auto bars = ObjectFamily<KingHealthBar>("king health bar");
    types.add(bars.member<SkeletonKingHealthBar>("SkeletonKingHealthBar")
                  .prefab("skeleton_king_bar")
                  .build());
    types.add(bars.member<TrollKingHealtBar>("TrollKingHealtBar").prefab("troll_king_bar").build());
    types.add(bars.member<YetiKingHealthBar>("YetiKingHealthBar").prefab("yeti_king_bar").build());
    types.add(
        bars.member<BuyucuKingHealthBar>("BuyucuKingHealthBar").prefab("wizard_king_bar").build());
    // The frames are registered as plain objects under names of their own, apart from the bars
    // that stretch.
    types.add(plainObjectType("SkeletonKingBarFrame", "skeleton_king_bar_frame"));
    types.add(plainObjectType("TrollKingBarFrame", "troll_king_bar_frame"));
    types.add(plainObjectType("YetiKingBarFrame", "yeti_king_bar_frame"));
    types.add(plainObjectType("BuyucuKingBarFrame", "wizard_king_bar_frame"));
}

}  // namespace

HOPSTONE_OBJECT_TYPES(bosses) {
    registerKings(types);
    registerBoards(types);
    registerBars(types);
}

}  // namespace hop
