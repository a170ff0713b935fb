#pragma once
// Object type names that the map loader itself relies on: every level has exactly one of
// each. The subsystems register them under these names.
#include <string_view>

namespace hop::type_names {

/// The hero.
inline constexpr std::string_view Hero = "karakter";
/// Where the camera stops following.
inline constexpr std::string_view CameraEnd = "bitis";

}  // namespace hop::type_names
