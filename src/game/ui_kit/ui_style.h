#pragma once
// The one look of every screen: caption colours, button faces by purpose, the smallest touch
// target, and the anchors layouts use. Everything the kit builds takes its look from here, so
// a menu made next year matches the level's panels.
#include <string_view>

#include "platform/engine/math.h"

namespace hop::ui_style {

/// The smallest side of anything a thumb presses, in reference pixels of the 1080 x 1920
/// canvas (about 11 mm on a 6-inch phone).
inline constexpr float kMinTouch = 120;

// Anchors in fractions of the parent's rectangle.
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopCentre{0.5f, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottomCentre{0.5f, 0};
inline constexpr Vec2 kBottomRight{1, 0};

/// Captions: white glyphs on a dark violet rim, readable on any world's colours.
inline constexpr Color kCaption{1, 1, 1, 1};
inline constexpr Color kCaptionRim{0.16f, 0.11f, 0.24f, 1};
inline constexpr float kCaptionRimWidth = 4;
/// The veil behind a modal window.
inline constexpr Color kDim{0.05f, 0.04f, 0.10f, 0.62f};
/// A switch that is off, a portrait not chosen: the picture greyed.
inline constexpr Color kOn{1, 1, 1, 1};
inline constexpr Color kOff{0.5f, 0.5f, 0.5f, 1};
/// The ring around the button that keyboard or controller focus is on.
inline constexpr Color kFocus{1, 0.86f, 0.25f, 1};

// Caption sizes.
inline constexpr float kTitleSize = 84;
inline constexpr float kButtonTextSize = 64;
inline constexpr float kCounterTextSize = 60;

/// What a button does tells its colour: going on (green), a gift or an offer (yellow),
/// giving up or closing (red), moving between screens (blue), everything else (plain).
enum class Tone { Plain, Go, Offer, Stop, Move };

/// The face of a wide captioned button (9-sliced).
std::string_view wideFace(Tone tone);
/// The face of a round icon button (drawn at 144 x 156 in the art).
std::string_view roundFace(Tone tone);
/// Height over width of the round faces.
inline constexpr float kRoundAspect = 156.0f / 144.0f;

}  // namespace hop::ui_style
