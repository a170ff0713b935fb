#pragma once
// The assets one game has read: textures, sprite atlases, animator controllers and sound
// clips, each kind loaded once and shared (see AssetRegistry). Owned with the game's other
// services, so two games side by side neither share nor evict each other's assets.
#include "platform/audio/audio_clips.h"
#include "platform/render/animator_controller.h"
#include "platform/render/sprite.h"

#include <string>
#include <vector>

namespace hop {

class Assets {
  public:
    /// Missing and broken assets are reported to `log`.
    explicit Assets(Log& log) : textures(log), clips(log) {}
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    Textures textures;
    Sprites sprites{textures};
    AnimatorControllers controllers{sprites};
    AudioClips clips;
    /// Folders searched for prefabs before the game's own, newest last (tests; a designer's
    /// own folder).
    std::vector<std::string> prefabFolders;
};

}  // namespace hop
