#pragma once
// How big the files the game is given may be. Every limit sits far above what a real level,
// prefab or replay needs, and far below what would take seconds or gigabytes to refuse:
// a file past one is refused with a message naming the limit. docs/level-format.md lists
// them for level makers.
#include <cstddef>
#include <cstdint>

namespace hop::limits {

// Level maps (the shipped levels are about 60 KB, 232 x 18 tiles, 24 objects).
inline constexpr std::size_t kMaxMapFileBytes = 8u << 20;
inline constexpr std::int64_t kMaxMapSide = 4096;             // tiles across or down
inline constexpr std::int64_t kMaxMapTiles = 262'144;         // width x height
inline constexpr int kMaxLayerDepth = 16;                     // groups inside groups
inline constexpr std::int64_t kMaxMapObjects = 5'000;         // map objects of all layers
inline constexpr std::int64_t kMaxDecorationTiles = 100'000;  // drawn tiles of all layers
inline constexpr std::int64_t kMaxTilesetTiles = 65'536;
inline constexpr std::int64_t kMaxOrigin = 100'000;  // originX, originY, in tiles

// Prefabs (the shipped ones are under 1 KB with one child).
inline constexpr std::size_t kMaxPrefabFileBytes = 1u << 20;
inline constexpr int kMaxPrefabDepth = 16;                // children inside children
inline constexpr std::int64_t kMaxPrefabObjects = 1'000;  // the root and all its children

// Replays (a level is played in a few thousand frames).
inline constexpr std::size_t kMaxReplayFileBytes = 16u << 20;
inline constexpr std::uint64_t kMaxReplayFrame = 360'000;  // one hour of logic frames

}  // namespace hop::limits
