#include "platform/audio/audio_clips.h"

#include "platform/engine/log.h"

namespace hop {

AudioClips& AudioClips::shared() {
    static AudioClips clips;
    return clips;
}

AudioClips::AudioClips() : root_(std::string(HOPSTONE_ASSET_DIR) + "/audio") {}

void AudioClips::setRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    root_ = std::move(root);
}

std::string AudioClips::resolve(std::string_view clip, bool music) const {
    if (clip.empty()) return {};
    if (clip.front() == '/') return std::string(clip);
    const bool hasFolder = clip.find('/') != std::string_view::npos;
    const bool hasExtension = clip.find('.') != std::string_view::npos;
    if (hasFolder || hasExtension) return root_ + "/" + std::string(clip);
    return root_ + (music ? "/music/" : "/sfx/") + std::string(clip) + (music ? ".ogg" : ".wav");
}

std::shared_ptr<const AudioClipInfo> AudioClips::info(const std::string& filePath) {
    auto it = infos_.find(filePath);
    if (it != infos_.end()) return it->second;
    auto info = std::make_shared<const AudioClipInfo>(readAudioClipInfo(filePath));
    if (!info->ok()) logLine("Sound clip: " + info->error);
    infos_.emplace(filePath, info);
    return info;
}

}  // namespace hop
