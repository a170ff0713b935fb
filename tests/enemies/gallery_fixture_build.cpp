// The enemy galleries load through the same fixture as the object galleries; its code is
// built into this test program too.
#include "objects/gallery_fixture.cpp"  // NOLINT(bugprone-suspicious-include)
