#pragma once
// Named drawing layers, drawn in the order they are listed (sprites in a later layer cover
// those of an earlier one whatever their order numbers).
#include <string>
#include <string_view>
#include <vector>

namespace hop {

class SortingLayers {
  public:
    /// Position of a layer in the drawing order. The built-in layers are, back to front,
    /// "Background" (-2), "Far" (-1), "Default" (0), "Objects" (1), "Characters" (2),
    /// "Effects" (3), "Foreground" (4); an unknown name reads as "Default" (a sprite renderer
    /// given one says so in its game's log).
    static int id(std::string_view name);
    static const std::vector<std::string>& names();
};

}  // namespace hop
