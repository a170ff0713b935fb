#include "game/ui_kit/ui_style.h"

namespace hop::ui_style {

namespace {

struct Faces {
    std::string_view wide;
    std::string_view round;
};

// In the order of Tone. The art has no blue round face: moving between screens looks plain
// when round.
constexpr Faces kFaces[] = {
    {"button_wide", "button_round"},                // Plain
    {"button_green", "button_round_green"},         // Go
    {"button_wide_yellow", "button_round_yellow"},  // Offer
    {"button_wide_red", "button_round_red"},        // Stop
    {"button_wide_blue", "button_round"},           // Move
};

}  // namespace

std::string_view wideFace(Tone tone) {
    return kFaces[static_cast<int>(tone)].wide;
}

std::string_view roundFace(Tone tone) {
    return kFaces[static_cast<int>(tone)].round;
}

}  // namespace hop::ui_style
