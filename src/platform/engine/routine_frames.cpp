#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

#include "platform/engine/routine.h"

namespace hop::routine_frames {

namespace {

// Frames are kept by size class in steps of 64 bytes up to 2 KiB; a bigger frame comes
// from the heap every time.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};

/// The kept frames. Routines run on the main thread only; the lists are never freed (they
/// hold at most twice the most routines of their size that were ever waiting at one time).
std::array<FreeFrame*, kClasses>& lists() {
    static std::array<FreeFrame*, kClasses> kept{};
    return kept;
}

/// Frames of each size made so far.
std::array<std::size_t, kClasses>& made() {
    static std::array<std::size_t, kClasses> counts{};
    return counts;
}

std::size_t classOf(std::size_t size) {
    return (size + kStep - 1) / kStep;  // 1 .. for sizes above 0
}

}  // namespace

void* take(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator new(size);
    FreeFrame*& head = lists()[c];
    if (!head) {
        // As many again as there are (a vector's growth), so that a level whose routines
        // overlap a little more now and then stops allocating early instead of at every
        // new highest count.
        const std::size_t more = std::max<std::size_t>(made()[c], 1);
        for (std::size_t i = 0; i < more; ++i) {
            auto* f = static_cast<FreeFrame*>(::operator new(c* kStep));
            f->next = head;
            head = f;
        }
        made()[c] += more;
    }
    FreeFrame* frame = head;
    head = frame->next;
    return frame;
}

void give(void* frame, std::size_t size) noexcept {
    const std::size_t c = classOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FreeFrame* f = static_cast<FreeFrame*>(frame);
    f->next = lists()[c];
    lists()[c] = f;
}

}  // namespace hop::routine_frames
