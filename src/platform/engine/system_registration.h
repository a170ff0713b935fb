#pragma once
// A component's entry in the list of the subsystem that runs it (sprites, animators,
// particles and cameras in the render system, canvases in the UI system): taken when the
// component comes alive, given back when it leaves the scene or is destroyed first.

namespace hop {

/// `System` provides `static System* of(Engine*)`, `add(Item*)` and `remove(Item*)`; only
/// join() needs it complete, so item headers can name the system by a forward declaration.
template <class System, class Item>
class SystemRegistration {
  public:
    SystemRegistration() = default;
    /// A copy (the entry of a cloned component) is in no list yet.
    SystemRegistration(const SystemRegistration&) {}
    SystemRegistration& operator=(const SystemRegistration&) = delete;
    ~SystemRegistration() { leave(); }

    /// Joins the system of the item's engine, when that engine has one.
    void join(Item& item) {
        item_ = &item;
        system_ = System::of(item.engine());
        if (!system_) return;
        system_->add(item_);
        remove_ = [](System* system, Item* gone) { system->remove(gone); };
    }
    void leave() {
        if (system_) remove_(system_, item_);
        system_ = nullptr;
    }
    /// The system joined, or nullptr.
    System* system() const { return system_; }

  private:
    System* system_ = nullptr;
    Item* item_ = nullptr;
    void (*remove_)(System*, Item*) = nullptr;
};

}  // namespace hop
