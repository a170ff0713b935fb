#pragma once
// The gameplay objects a level map may place, registered in the object type table that the
// map loader reads.

namespace hop {

/// Adds the level-control and hero types: "CheckPoint", "BitisNoktasi", "karakter", the pit
/// "bosluk" and the camera's end marker "bitis". Safe to call more than once.
void registerGameTypes();

}  // namespace hop
