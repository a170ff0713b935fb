#pragma once
// Run-time state that a copied component must not inherit.

namespace hop {

/// Holds a component's live state (a body or joint handle, the system it joined, a
/// playing sound, a finger holding a button, a cache): a copy of the component, made when
/// a template or a live object is instantiated, starts with a fresh T (its default member
/// values). Components keep such state in one of these and use the default copy
/// constructor, so every setting is copied and none can be left out of a member list.
template <class T>
class ResetOnCopy {
  public:
    ResetOnCopy() = default;
    ResetOnCopy(const ResetOnCopy&) {}
    ResetOnCopy& operator=(const ResetOnCopy&) = delete;

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

  private:
    T value_{};
};

}  // namespace hop
