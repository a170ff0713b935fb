/*
 * Combines what several sources say about named axes and buttons into one state per name.
 * setAxis() and setButton() store a source's value and merge all sources into a wanted state.
 * Readers see a separate published state, which changes only when beginFrame() or joinUiPhase()
 * takes the wanted one over. Flags on each button remember changes in between, so a tap that
 * begins and ends between two frames still shows.
 */
#include "platform/input/virtual_input.h"

#include <algorithm>

namespace hop {

VirtualInput::VirtualInput() {
    // Takes id 0. Ids are indexes into sources_, so entries must not be removed or reordered once
    // ids are handed out.
    sources_.push_back(Source{"direct", SourceKind::Other, {}, {}});
}

const VirtualInput::Axis* VirtualInput::findAxis(std::string_view name) const {
    for (const Axis& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

const VirtualInput::Button* VirtualInput::findButton(std::string_view name) const {
    for (const Button& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

VirtualInput::Axis& VirtualInput::axisEntry(std::string_view name) {
    for (Axis& a : axes_)
        if (a.name == name) return a;
    // Writing a name for the first time creates its entry. The find functions return null instead,
    // so reading a name that was not set gives 0 or false and adds nothing.
    axes_.push_back(Axis{std::string(name)});
    return axes_.back();
}

VirtualInput::Button& VirtualInput::buttonEntry(std::string_view name) {
    for (Button& b : buttons_)
        if (b.name == name) return b;
    buttons_.push_back(Button{std::string(name)});
    return buttons_.back();
}

VirtualInput::Source* VirtualInput::source(SourceId id) {
    if (id < 0 || static_cast<size_t>(id) >= sources_.size()) return nullptr;
    return &sources_[static_cast<size_t>(id)];
}

float VirtualInput::axis(std::string_view name) const {
    const Axis* a = findAxis(name);
    return a ? a->value : 0;
}

bool VirtualInput::button(std::string_view name) const {
    const Button* b = findButton(name);
    return b && b->held;
}

bool VirtualInput::buttonDown(std::string_view name) const {
    const Button* b = findButton(name);
    return b && b->down;
}

bool VirtualInput::buttonUp(std::string_view name) const {
    const Button* b = findButton(name);
    return b && b->up;
}

VirtualInput::SourceId VirtualInput::addSource(std::string_view label, SourceKind kind) {
    sources_.push_back(Source{std::string(label), kind, {}, {}});
    return static_cast<SourceId>(sources_.size() - 1);
}

bool VirtualInput::counts(SourceId id) const {
    // Muting only leaves device sources out of the merge. Their stored values are still updated,
    // so a key held when the mute ends counts again at once. The id must be valid here, as it is
    // not checked.
    return !devicesMuted_ || sources_[static_cast<size_t>(id)].kind != SourceKind::Device;
}

void VirtualInput::mergeAxis(Axis& a) {
    float sum = 0;
    for (size_t id = 0; id < sources_.size(); ++id) {
        if (!counts(static_cast<SourceId>(id))) continue;
        for (auto& [name, value] : sources_[id].axes)
            if (name == a.name) sum += value;
    }
    // Opposite directions cancel and equal ones do not add up: 1 and -1 give 0, 1 and 1 give 1.
    a.wanted = std::clamp(sum, -1.0f, 1.0f);
}

void VirtualInput::mergeButton(Button& b) {
    bool any = false;
    for (size_t id = 0; id < sources_.size() && !any; ++id) {
        if (!counts(static_cast<SourceId>(id))) continue;
        for (auto& [name, held] : sources_[id].buttons)
            if (name == b.name && held) any = true;
    }
    // Remember a change even when it is undone again before the frame begins.
    if (any != b.wanted) (any ? b.roseSinceBegin : b.fellSinceBegin) = true;
    b.wanted = any;
    // These two collect the states wanted since the last publication, for beginFrame(). The rose
    // and fell flags above are for joinUiPhase(), which clears them even where it leaves these
    // alone.
    if (any)
        b.wantedTrue = true;
    else
        b.wantedFalse = true;
}

void VirtualInput::setAxis(SourceId id, std::string_view name, float value) {
    Source* s = source(id);
    if (!s) return;
    // Limited per source before the sum, so a 5 against another source's -1 gives 0 and not full
    // speed.
    value = std::clamp(value, -1.0f, 1.0f);
    auto it =
        std::find_if(s->axes.begin(), s->axes.end(), [&](auto& e) { return e.first == name; });
    if (it == s->axes.end())
        s->axes.emplace_back(std::string(name), value);
    else
        it->second = value;
    mergeAxis(axisEntry(name));
}

void VirtualInput::setButton(SourceId id, std::string_view name, bool held) {
    Source* s = source(id);
    if (!s) return;
    auto it = std::find_if(s->buttons.begin(), s->buttons.end(),
                           [&](auto& e) { return e.first == name; });
    if (it == s->buttons.end())
        s->buttons.emplace_back(std::string(name), held);
    else
        it->second = held;
    mergeButton(buttonEntry(name));
}

void VirtualInput::clearSource(SourceId id) {
    Source* s = source(id);
    if (!s) return;
    for (auto& [name, value] : s->axes) value = 0;
    for (auto& [name, held] : s->buttons) held = false;
    // Merged again from all sources, so a button that another source still holds stays held.
    for (Axis& a : axes_) mergeAxis(a);
    for (Button& b : buttons_) mergeButton(b);
}

void VirtualInput::muteDevices(bool muted) {
    devicesMuted_ = muted;
    for (Axis& a : axes_) mergeAxis(a);
    for (Button& b : buttons_) mergeButton(b);
}

void VirtualInput::beginFrame() {
    for (Axis& a : axes_) a.value = a.wanted;
    for (Button& b : buttons_) {
        const bool was = b.held;
        // A tap between two frames leaves held and wanted both false but wantedTrue set. The
        // second branch then shows held and down for one frame, and the next call finds wanted
        // false and gives up.
        if (b.wanted != was) {
            b.held = b.wanted;
        } else if (was ? b.wantedFalse : b.wantedTrue) {
            // Went the other way and came back since the last frame: show the brief state
            // for this one frame; the next beginFrame returns to the wanted state.
            b.held = !was;
        }
        b.down = b.held && !was;
        b.up = !b.held && was;
        // Restarts the memory from the present state; a leftover wantedTrue would show the same
        // tap again later.
        b.wantedTrue = b.wanted;
        b.wantedFalse = !b.wanted;
        b.roseSinceBegin = b.fellSinceBegin = false;
    }
}

// Publishes changes made since beginFrame() within the same frame. It only adds to down and up, so
// the edges beginFrame() gave stay visible.
void VirtualInput::joinUiPhase() {
    for (Axis& a : axes_) a.value = a.wanted;
    for (Button& b : buttons_) {
        const bool rose = b.roseSinceBegin, fell = b.fellSinceBegin;
        b.roseSinceBegin = b.fellSinceBegin = false;
        if (!b.held && rose) {
            // Pressed during the phase, and perhaps already let go: held for the rest of the
            // frame; the next beginFrame sees the wanted state and gives the release.
            b.held = true;
            b.down = true;
        } else if (b.held && fell && !b.wanted && !b.down) {
            // Only for a press from an earlier frame. If down is set in this frame, the release
            // waits for beginFrame(), so the press is seen as held first.
            b.held = false;
            b.up = true;
        } else {
            continue;  // unchanged, or a blip that the next beginFrame shows on its own
        }
        // Without this, a press that stays held would keep the wantedFalse from before it, and the
        // next beginFrame() would show a release that did not happen.
        b.wantedTrue = b.wanted;
        b.wantedFalse = !b.wanted;
    }
}

}  // namespace hop
