/*
 * Derives a layer's number from its place in one fixed list, so the order of that list is the
 * drawing order.
 */
#include "platform/render/sorting_layers.h"

namespace hop {
namespace {
constexpr int kFirstLayer = -2;  // "Default" sits at 0 so plain numbers keep working
}

const std::vector<std::string>& SortingLayers::names() {
    static const std::vector<std::string> layers = {"Background", "Far",     "Default",   "Objects",
                                                    "Characters", "Effects", "Foreground"};
    return layers;
}

int SortingLayers::id(std::string_view name) {
    const auto& layers = names();
    // "Effects" stands at index 5 and reads as -2 + 5 = 3. A name added in front of "Default"
    // would shift it from 0 unless kFirstLayer moves too.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return kFirstLayer + static_cast<int>(i);
    return 0;
}

}  // namespace hop
