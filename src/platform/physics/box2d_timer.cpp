// Box2D times each step, and every island of it, with b2Timer for a profile that we never
// read. On Linux every reading is a gettimeofday: with sleeping off and a hundred awake
// bodies (a hundred islands, six readings each) that was a tenth of a busy frame. These
// definitions take the place of the library's own: the dynamic linker binds Box2D's calls to
// the program's definitions first, and a static Box2D finds them already defined and leaves
// its timer object out. The profile reads zero; nothing in the simulation depends on it.
#include "platform/physics/box2d_timer.h"

#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}  // NOLINT(cppcoreguidelines-pro-type-member-init): never read

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

namespace hop {

bool box2dTimersSilent() {
    return true;
}

}  // namespace hop
