#pragma once
// The textured cells a sprite is drawn as (one for a plain sprite, a grid when tiled or
// 9-sliced), laid out in a y-up space, and their mapping to screen quads.
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/display.h"
#include "platform/render/sprite.h"

namespace hop {

struct SpriteCell {
    Vec2 min, max;      // bottom-left and top-right corners, y up
    Vec2 uvMin, uvMax;  // texture coordinates of the top-left and bottom-right corners
};

/// Texture coordinates of the sprite's rectangle (top-left, bottom-right), half a texel in.
void spriteUv(const Sprite& sprite, Vec2& uvMin, Vec2& uvMax);

/// The sprite at its own size, its pivot at the origin.
void simpleCells(const Sprite& sprite, std::vector<SpriteCell>& out);
/// `area` filled with copies of the sprite, each `tile` big, from the bottom-left corner;
/// the last row and column are cut to fit.
void tiledCells(const Sprite& sprite, const Rect& area, Vec2 tile, std::vector<SpriteCell>& out);
/// `area` as a 9-slice: corners keep their size (border pixels x `unitsPerPixel`), edges and
/// centre stretch. Borders shrink evenly when the area is smaller than both together.
void slicedCells(const Sprite& sprite, const Rect& area, float unitsPerPixel,
                 std::vector<SpriteCell>& out);

/// Maps cells to screen quads through `toScreen(Vec2) -> Vec2`.
template <class Map>
void cellsToQuads(const std::vector<SpriteCell>& cells, Map&& toScreen,
                  std::vector<QuadVertex>& out) {
    for (const SpriteCell& c : cells) {
        out.push_back({toScreen(Vec2{c.min.x, c.max.y}), {c.uvMin.x, c.uvMin.y}});
        out.push_back({toScreen(Vec2{c.max.x, c.max.y}), {c.uvMax.x, c.uvMin.y}});
        out.push_back({toScreen(Vec2{c.max.x, c.min.y}), {c.uvMax.x, c.uvMax.y}});
        out.push_back({toScreen(Vec2{c.min.x, c.min.y}), {c.uvMin.x, c.uvMax.y}});
    }
}

}  // namespace hop
