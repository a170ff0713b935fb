#include "platform/render/sprite_cells.h"

#include <algorithm>
#include <cmath>

namespace hop {

void spriteUv(const Sprite& sprite, Vec2& uvMin, Vec2& uvMax) {
    float tw = sprite.texture ? static_cast<float>(sprite.texture->width()) : 0;
    float th = sprite.texture ? static_cast<float>(sprite.texture->height()) : 0;
    if (tw <= 0 || th <= 0) {
        uvMin = {0, 0};
        uvMax = {1, 1};
        return;
    }
    // Half a texel in from the edge: filtering would otherwise pull in the neighbouring
    // picture of the sheet and draw a faint line along the sprite's border.
    uvMin = {(sprite.rect.x + 0.5f) / tw, (sprite.rect.y + 0.5f) / th};
    uvMax = {(sprite.rect.x + sprite.rect.w - 0.5f) / tw,
             (sprite.rect.y + sprite.rect.h - 0.5f) / th};
}

void simpleCells(const Sprite& sprite, std::vector<SpriteCell>& out) {
    Vec2 size = sprite.worldSize();
    Vec2 min{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};
    SpriteCell c;
    c.min = min;
    c.max = min + size;
    spriteUv(sprite, c.uvMin, c.uvMax);
    out.push_back(c);
}

void tiledCells(const Sprite& sprite, const Rect& area, Vec2 tile, std::vector<SpriteCell>& out) {
    if (tile.x <= 0 || tile.y <= 0 || area.w <= 0 || area.h <= 0) return;
    Vec2 uvMin, uvMax;
    spriteUv(sprite, uvMin, uvMax);
    // Guard against absurd counts from a tiny tile size.
    int nx = std::min(4096, static_cast<int>(std::ceil(area.w / tile.x - 1e-4f)));
    int ny = std::min(4096, static_cast<int>(std::ceil(area.h / tile.y - 1e-4f)));
    const float right = area.x + area.w, top = area.y + area.h;
    for (int j = 0; j < ny; ++j) {
        // Joints computed the same way from both sides, so neighbours share exact edges.
        float y0 = area.y + j * tile.y;
        float y1 = std::min(top, area.y + (j + 1) * tile.y);
        float fy = (y1 - y0) / tile.y;  // a cut top row shows the tile's lower part
        for (int i = 0; i < nx; ++i) {
            float x0 = area.x + i * tile.x;
            float x1 = std::min(right, area.x + (i + 1) * tile.x);
            float fx = (x1 - x0) / tile.x;
            SpriteCell c;
            c.min = {x0, y0};
            c.max = {x1, y1};
            c.uvMin = {uvMin.x, uvMax.y - (uvMax.y - uvMin.y) * fy};
            c.uvMax = {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMax.y};
            out.push_back(c);
        }
    }
}

void slicedCells(const Sprite& sprite, const Rect& area, float unitsPerPixel,
                 std::vector<SpriteCell>& out) {
    if (area.w <= 0 || area.h <= 0) return;
    Vec2 uvMin, uvMax;
    spriteUv(sprite, uvMin, uvMax);
    float l = sprite.border[0] * unitsPerPixel, t = sprite.border[1] * unitsPerPixel;
    float r = sprite.border[2] * unitsPerPixel, b = sprite.border[3] * unitsPerPixel;
    if (l + r > area.w && l + r > 0) {
        float k = area.w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > area.h && t + b > 0) {
        float k = area.h / (t + b);
        t *= k;
        b *= k;
    }
    float tw = sprite.texture ? std::max(1, sprite.texture->width()) : 1;
    float th = sprite.texture ? std::max(1, sprite.texture->height()) : 1;
    const float xs[4] = {area.x, area.x + l, area.x + area.w - r, area.x + area.w};
    const float ys[4] = {area.y, area.y + b, area.y + area.h - t, area.y + area.h};  // up
    const float us[4] = {uvMin.x, uvMin.x + sprite.border[0] / tw, uvMax.x - sprite.border[2] / tw,
                         uvMax.x};
    // Texture rows run downwards: the bottom edge of the area is the sprite's last row.
    const float vs[4] = {uvMax.y, uvMax.y - sprite.border[3] / th, uvMin.y + sprite.border[1] / th,
                         uvMin.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            SpriteCell c;
            c.min = {xs[i], ys[j]};
            c.max = {xs[i + 1], ys[j + 1]};
            c.uvMin = {us[i], vs[j + 1]};
            c.uvMax = {us[i + 1], vs[j]};
            out.push_back(c);
        }
}

}  // namespace hop
