// Loaded into the game with LD_PRELOAD by scripts/measure, so that any build of the game, old
// or new, is counted the same way from outside:
//   - a logic frame is one read of the event queue to its end (the game drains the queue
//     once at the start of every logic frame),
//   - a draw is one SDL_RenderPresent,
//   - the first frame that shows anything but black is found by reading back each frame
//     before it is presented, until one is found.
// The counts live in a small file mapped into memory ($HOPSTONE_PROBE_FILE) that the script
// reads while the game runs. Times are nanoseconds since $HOPSTONE_PROBE_T0_NS, the wall
// clock (CLOCK_REALTIME) just before the game was started.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

struct Counts {
    uint64_t magic;  // "hopprobe"
    std::atomic<uint64_t> logicFrames;
    std::atomic<uint64_t> draws;
    std::atomic<int64_t> firstPresentNs;   // -1 until then
    std::atomic<int64_t> firstNonBlackNs;  // -1 until then
};

Counts* counts() {
    static Counts* mapped = [] {
        const char* path = std::getenv("HOPSTONE_PROBE_FILE");
        if (!path) return static_cast<Counts*>(nullptr);
        int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ftruncate(fd, sizeof(Counts)) != 0) return static_cast<Counts*>(nullptr);
        void* p = mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        if (p == MAP_FAILED) return static_cast<Counts*>(nullptr);
        auto* c = static_cast<Counts*>(p);
        c->firstPresentNs = -1;
        c->firstNonBlackNs = -1;
        c->magic = 0x626f7270706f68ULL;
        return c;
    }();
    return mapped;
}

int64_t sinceStart() {
    static const int64_t t0 = [] {
        const char* s = std::getenv("HOPSTONE_PROBE_T0_NS");
        return s ? std::strtoll(s, nullptr, 10) : 0LL;
    }();
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec - t0;
}

template <class Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

bool showsSomething(SDL_Renderer* renderer) {
    static auto readPixels = real<int (*)(SDL_Renderer*, const SDL_Rect*, Uint32, void*, int)>(
        "SDL_RenderReadPixels");
    static auto outputSize = real<int (*)(SDL_Renderer*, int*, int*)>("SDL_GetRendererOutputSize");
    int w = 0, h = 0;
    if (!readPixels || !outputSize || outputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return false;
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    if (readPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return false;
    for (Uint32 p : pixels)
        if ((p & 0x00FFFFFFu) != 0) return true;
    return false;
}

}  // namespace

extern "C" {

int SDL_PollEvent(SDL_Event* event) {
    static auto next = real<int (*)(SDL_Event*)>("SDL_PollEvent");
    int got = next(event);
    if (!got)
        if (Counts* c = counts()) c->logicFrames.fetch_add(1, std::memory_order_relaxed);
    return got;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto next = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    Counts* c = counts();
    bool nonBlack = c && c->firstNonBlackNs.load() < 0 && showsSomething(renderer);
    next(renderer);
    if (!c) return;
    int64_t at = sinceStart();
    if (c->firstPresentNs.load() < 0) c->firstPresentNs = at;
    if (nonBlack) c->firstNonBlackNs = at;
    c->draws.fetch_add(1, std::memory_order_relaxed);
}

}  // extern "C"
