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
    // All the room the log will use at once, instead of a dozen doublings while sounds play:
    // its pages are only touched as entries fill them.
    if (entries_.size() == entries_.capacity()) entries_.reserve(capacity_);
    entries_.push_back(std::move(entry));
    if (listeners_.empty()) return;
    // A listener may play a sound itself or add and remove listeners: walk the ones there
    // are now, held on a stack that a nested add() walks above, so that no walk copies the
    // list onto the heap.
    const AudioLogEntry added = entries_.back();
    const size_t from = walking_.size();
    for (auto& [id, listener] : listeners_) walking_.push_back(listener);
    const size_t to = walking_.size();
    for (size_t i = from; i < to; ++i) {
        const std::shared_ptr<const Listener> listener = walking_[i];
        (*listener)(added);
    }
    walking_.resize(from);
}

int AudioLog::plays(std::string_view clip, std::string_view object) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e.action == AudioAction::Play && e.clip == clip &&
               (object.empty() || e.object == object);
    }));
}

int AudioLog::addListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::make_shared<const Listener>(std::move(listener)));
    return nextId_++;
}

void AudioLog::removeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](auto& entry) { return entry.first == id; }),
                     listeners_.end());
}

}  // namespace hop
