#pragma once
// Timed routines: C++20 coroutines that wait in scaled game time.
//
//   Routine Hurt() { isHurting = true; co_await WaitSeconds(0.5f); isHurting = false; }
//   startRoutine("Hurt", Hurt());
//
// Starting a routine runs it at once up to its first wait. A seconds-wait resumes in the
// first frame whose game time has reached the target, never in the frame it was issued.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace hop {

class Time;

/// Storage for coroutine frames: a frame given back is kept for the next routine of about
/// its size, so behaviours that start a routine every few seconds (a cannon's reload, a
/// platform's stop) allocate nothing once the level runs. Main thread only, like routines.
namespace routine_frames {
void* take(std::size_t size);
void give(void* frame, std::size_t size) noexcept;
}  // namespace routine_frames

class Routine {
  public:
    struct promise_type {
        const Time* clock = nullptr;  // the clock of the engine running it, set when started
        int64_t wakeAtMicros = 0;     // game time at which a seconds-wait ends
        uint64_t issuedFrame = 0;     // frame in which the current wait began
        bool waitsForFrame = false;   // the current wait is a one-frame wait
        static void* operator new(std::size_t size) { return routine_frames::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_frames::give(frame, size);
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

/// Waits `seconds` of scaled game time (frozen while the time scale is 0).
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the next frame; keeps running at time scale 0.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace hop
