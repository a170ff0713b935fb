#pragma once
// The layer-pair collision switches and layer names of one engine. They outlive scene
// loads (the engine's physics keeps them) and are the engine's own: two engines side by
// side switch their pairs apart.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hop {

class LayerMatrix {
  public:
    static constexpr int kLayers = 32;

    LayerMatrix();

    static bool valid(int layer) { return layer >= 0 && layer < kLayers; }

    /// Without range checks: layers are 0..31 by construction.
    bool collide(int a, int b) const { return ((ignored_[static_cast<size_t>(a)] >> b) & 1u) == 0; }
    /// Switches the pair; true when that changed anything.
    bool setIgnored(int a, int b, bool ignore);

    /// Layer index of a name, or -1 when no layer has it.
    int layerOf(std::string_view name) const;
    /// Empty when unnamed or out of range.
    std::string nameOf(int layer) const;
    void setName(int layer, std::string name) {
        names_[static_cast<size_t>(layer)] = std::move(name);
    }

  private:
    std::array<uint32_t, kLayers> ignored_{};  // bit b of [a] set: a and b do not touch
    std::array<std::string, kLayers> names_;
};

}  // namespace hop
