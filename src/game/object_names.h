#pragma once
// Names of the scene objects that gameplay behaviours look up when they start. A level's
// objects are found by these names, so the scene builders and the behaviours must agree on
// them to the letter.
#include <string_view>

namespace hop::names {

/// Carries the level manager (OyunYoneticisi), the HUD and the panels.
inline constexpr std::string_view Canvas = "Canvas";
/// The hero, which carries the Character behaviour (also its tag).
inline constexpr std::string_view Hero = "karakter";
/// The level camera, which carries the camera follower (Kamera).
inline constexpr std::string_view MainCamera = "Main Camera";
/// The music player the main menu leaves behind; its audio sources are the tracks.
inline constexpr std::string_view MusicPlayer = "MusicPlayer";
/// Moving platforms: the hero rides along while it stands on one.
inline constexpr std::string_view Platform = "Platform";

}  // namespace hop::names
