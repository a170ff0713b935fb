#pragma once
// Where sound clips live and what is known about them, read once per file.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/clip_info.h"
#include "platform/engine/asset_registry.h"

namespace hop {

/// A game's sound clips, shared by every source that plays them. The sound device keeps its
/// own decoded copies (see AudioOutput); this holds what a headless run needs too.
class AudioClips {
  public:
    /// Bad files are reported to `log`.
    explicit AudioClips(Log& log);

    /// Folder that relative clip names start from; by default the game's assets/audio.
    const std::string& root() const { return root_; }
    void setRoot(std::string root);

    /// The file a clip name stands for. An absolute path is taken as it is; a name with a
    /// folder or an extension ("sfx/coin.wav", "music/menu.ogg") is under the root; a bare
    /// name is an effect, sfx/<name>.wav, or for a music track music/<name>.ogg.
    std::string resolve(std::string_view clip, bool music) const;

    /// The file's details, read on first use. A bad file is logged once, naming the file
    /// and the fault, and comes back with its error set (zero length).
    std::shared_ptr<const AudioClipInfo> info(const std::string& filePath) {
        return infos_.get(filePath);
    }

    /// Forgets every file read so far (tests that rewrite a file under the same name);
    /// sources that already hold a clip keep what they read.
    void forget() { infos_.forget(); }

  private:
    std::string root_;
    AssetRegistry<const AudioClipInfo> infos_;
};

}  // namespace hop
