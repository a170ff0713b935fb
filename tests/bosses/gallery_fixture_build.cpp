// The arenas load through the object galleries' fixture; its code is built into this test
// program too.
#include "objects/gallery_fixture.cpp"  // NOLINT(bugprone-suspicious-include)
