/*
 * Turns clip names into file paths under one root folder, and reads file details through a
 * registry whose loader hands back a bad file's fault along with its details.
 */
#include "platform/audio/audio_clips.h"

namespace hop {

AudioClips::AudioClips(Log& log)
    : root_(std::string(HOPSTONE_ASSET_DIR) + "/audio"),
      infos_(log, "Sound clip", "", nullptr, [](const std::string& path, std::string* error) {
          // A bad file still gives its details: no length, and the fault it has.
          auto info = std::make_shared<const AudioClipInfo>(readAudioClipInfo(path));
          *error = info->error;
          return info;
      }) {}

void AudioClips::setRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // Trailing slashes are gone by now because resolve adds its own.
    root_ = std::move(root);
}

std::string AudioClips::resolve(std::string_view clip, bool music) const {
    if (clip.empty()) return {};
    if (clip.front() == '/') return std::string(clip);
    const bool hasFolder = clip.find('/') != std::string_view::npos;
    // A dot anywhere counts as an extension, so "step.1" becomes root/step.1, with neither folder
    // nor ".wav" added.
    const bool hasExtension = clip.find('.') != std::string_view::npos;
    if (hasFolder || hasExtension) return root_ + "/" + std::string(clip);
    return root_ + (music ? "/music/" : "/sfx/") + std::string(clip) + (music ? ".ogg" : ".wav");
}

}  // namespace hop
