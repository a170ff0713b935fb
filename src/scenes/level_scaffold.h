#pragma once
// The fixed part of every level scene: the "Canvas" with the level manager, its sounds, the
// HUD, the play controls and the panels, and the "Main Camera" with its follower and screen
// fit. A level builder calls beginLevelScaffold, creates the map's objects, then hands the
// hero and the end marker to finishLevelScaffold:
//
//   LevelScaffold scaffold = beginLevelScaffold(engine, settings);
//   ... create the map's objects (the hero "karakter", the marker "bitis", ...) ...
//   finishLevelScaffold(scaffold, hero, bitis);
#include "game/control/level_settings.h"
#include "platform/engine/math.h"

namespace hop {

class CameraResolution;
class Engine;
class GameObject;
class JumpButton;
class Kamera;
class OyunYoneticisi;

/// The objects the scaffold made, for the second call and for tests.
struct LevelScaffold {
    Engine* engine = nullptr;
    GameObject* canvas = nullptr;
    OyunYoneticisi* manager = nullptr;
    GameObject* camera = nullptr;
    Kamera* follow = nullptr;
    CameraResolution* fit = nullptr;
    JumpButton* jumpButton = nullptr;
};

/// Creates the "Canvas" (level manager, three sounds, HUD, controls, panels) and the
/// "Main Camera" in the scene being built.
LevelScaffold beginLevelScaffold(Engine& engine, const LevelSettings& settings);

/// Points the camera at the hero's body and the level's end marker. A missing hero or marker
/// is named in the log; the level still loads.
void finishLevelScaffold(LevelScaffold& scaffold, GameObject* hero, GameObject* bitis);

}  // namespace hop
