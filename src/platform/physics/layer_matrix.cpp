/*
 * Holds the layer names and a symmetric bit table of the layer pairs that do not touch.
 */
#include "platform/physics/layer_matrix.h"

namespace hop {

LayerMatrix::LayerMatrix() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    names_[8] = "Player";
    names_[9] = "Enemy";
}

bool LayerMatrix::setIgnored(int a, int b, bool ignore) {
    if (collide(a, b) != ignore) return false;
    if (ignore) {
        // collide(a, b) reads row a alone, so both rows must change: ignoring 8 and 9 sets bit 9
        // of row 8 and bit 8 of row 9.
        ignored_[static_cast<size_t>(a)] |= 1u << b;
        ignored_[static_cast<size_t>(b)] |= 1u << a;
    } else {
        ignored_[static_cast<size_t>(a)] &= ~(1u << b);
        ignored_[static_cast<size_t>(b)] &= ~(1u << a);
    }
    return true;
}

int LayerMatrix::layerOf(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayers; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMatrix::nameOf(int layer) const {
    return valid(layer) ? names_[static_cast<size_t>(layer)] : std::string();
}

}  // namespace hop
