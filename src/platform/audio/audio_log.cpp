#include "platform/audio/audio_log.h"

#include <algorithm>

namespace hop {

std::string_view audioActionName(AudioAction action) {
    switch (action) {
        case AudioAction::Play:
            return "play";
        case AudioAction::Pause:
            return "pause";
        case AudioAction::Stop:
            return "stop";
    }
    return "play";
}

std::string_view AudioLog::intern(std::string_view name) {
    auto it = names_.find(name);
    if (it == names_.end()) it = names_.emplace(name).first;
    return *it;
}

void AudioLog::add(AudioLogEntry entry) {
    entry.object = intern(entry.object);
    entry.clip = intern(entry.clip);
    if (entries_.size() >= capacity_)
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<long>(entries_.size() / 2));
    entries_.push_back(std::move(entry));
    if (listeners_.empty()) return;
    // A listener may play a sound itself or add and remove listeners: walk copies.
    const AudioLogEntry added = entries_.back();
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(added);
}

int AudioLog::addListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void AudioLog::removeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](auto& entry) { return entry.first == id; }),
                     listeners_.end());
}

}  // namespace hop
