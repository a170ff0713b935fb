#pragma once
// Assets of one kind (sprite atlases, animator controllers, sound clips, textures) read
// once by name and shared by everything that uses them. A name is searched as
// <folder>/<name><extension> in the added folders (newest first), then in the kind's own
// places; a kind without places takes the name as the file's path. A miss is remembered
// too: a missing or broken asset is read and reported once, not once per use.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/log.h"

namespace hop {

template <class T>
class AssetRegistry {
  public:
    /// Reads the asset from one file. On a fault returns null with `error` saying why; it
    /// may also return an asset and set `error` (a sound clip that carries its own fault).
    using Reader = std::function<std::shared_ptr<T>(const std::string& path, std::string* error)>;
    /// The files a name stands for after the added folders, in search order.
    using Places = std::function<std::vector<std::string>(std::string_view name)>;

    /// `what` starts every line this registry writes to `log` ("Sprites", "Sound clip").
    AssetRegistry(Log& log, std::string what, std::string extension, Places places, Reader reader)
        : log_(log),
          what_(std::move(what)),
          extension_(std::move(extension)),
          places_(std::move(places)),
          reader_(std::move(reader)) {}

    /// The asset, read on first use; null when it is missing or broken.
    std::shared_ptr<T> get(std::string_view name) {
        if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
        std::shared_ptr<T> asset;
        std::string error;
        if (std::optional<std::string> path = locate(name, &error)) asset = reader_(*path, &error);
        if (!error.empty()) warnOnce(what_ + ": " + error);
        loaded_.emplace(std::string(name), asset);
        return asset;
    }

    /// Searched before the kind's places; the newest folder first.
    void addFolder(std::string folder) { folders_.insert(folders_.begin(), std::move(folder)); }
    /// Forgets every asset read and every message given, so changed files are read again;
    /// holders of an asset keep what they have.
    void forget() {
        loaded_.clear();
        warned_.clear();
    }
    /// forget(), and the added folders go too.
    void reset() {
        forget();
        folders_.clear();
    }

    /// Logs `line` the first time it comes.
    void warnOnce(const std::string& line) {
        if (warned_.insert(line).second) log_.line(line);
    }
    Log& log() const { return log_; }

    /// Calls `fn` with every asset read so far.
    template <class Fn>
    void forEach(Fn&& fn) const {
        for (auto& [name, asset] : loaded_)
            if (asset) fn(*asset);
    }

  private:
    std::optional<std::string> locate(std::string_view name, std::string* error) const {
        if (!places_ && folders_.empty()) return std::string(name);
        std::vector<std::string> candidates;
        for (auto& f : folders_)
            candidates.push_back(
                (std::filesystem::path(f) / (std::string(name) + extension_)).string());
        if (places_)
            for (auto& p : places_(name)) candidates.push_back(std::move(p));
        for (auto& c : candidates) {
            std::error_code ec;
            if (std::filesystem::exists(c, ec)) return c;
        }
        *error = "no file for \"" + std::string(name) + "\"";
        if (!candidates.empty()) *error += " at " + candidates.back();
        if (candidates.size() > 1)
            *error += " or the " + std::to_string(candidates.size() - 1) + " other places searched";
        return std::nullopt;
    }

    Log& log_;
    std::string what_;
    std::string extension_;
    Places places_;
    Reader reader_;
    std::vector<std::string> folders_;
    std::map<std::string, std::shared_ptr<T>, std::less<>> loaded_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace hop
