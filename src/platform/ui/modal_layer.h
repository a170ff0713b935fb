#pragma once
// Marks the root of a window that covers what lies beneath it: the UI kit's modal windows
// and the full-screen ads. The keyboard and controller focus stays inside the topmost one
// (UiSystem::topModal), so no key presses a button behind it.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace hop {

class Button;

class ModalLayer final : public Cloneable<ModalLayer, Component> {
  public:
    /// The controls that close the window as its X does, in the order the back key tries
    /// them. A window that lists them answers the keys itself: the focus reaches only these
    /// (an ad's picture, which leaves the game, answers to a finger only), and the back key
    /// presses the first one shown. With none, the screen below handles the back key.
    std::vector<Ref<Button>> closers;

    bool answersKeys() const { return !closers.empty(); }

    void remapReferences(const ReferenceMap& map) override {
        for (Ref<Button>& closer : closers) closer.reset(map.remap(closer.get()));
    }
};

}  // namespace hop
