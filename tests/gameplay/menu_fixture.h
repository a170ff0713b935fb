#pragma once
// The menu scenes as the game registers them, beside the small level of LevelFixture: the
// main menu is scene 0, the level select scene 51, and every other level number loads an
// empty scene.
#include <string_view>

#include "level_fixture.h"

namespace hop::testing {

class MenuFixture : public LevelFixture {
  protected:
    void SetUp() override;

    /// Loads scene `index` now and runs its first frame.
    void enter(int index);
    /// Runs one frame, in which a requested scene load happens.
    void settleLoad() { step(); }
    /// Whether the button `name` takes clicks now.
    bool pressable(std::string_view name) const;
};

}  // namespace hop::testing
