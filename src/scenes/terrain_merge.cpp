/*
 * Covers the solid cells of a grid with rectangles in one pass over the rows, asking the caller's
 * predicate about each candidate cell and keeping a mask of cells already taken.
 */
#include "scenes/terrain_merge.h"

namespace hop {

std::vector<CellRect> mergeSolidCells(int columns, int rows,
                                      const std::function<bool(int column, int row)>& solid) {
    std::vector<CellRect> out;
    if (columns <= 0 || rows <= 0) return out;
    std::vector<char> covered(static_cast<size_t>(columns) * rows, 0);
    auto free = [&](int c, int r) {
        return !covered[static_cast<size_t>(r) * columns + c] && solid(c, r);
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!free(c, r)) continue;
            int w = 1;
            while (c + w < columns && free(c + w, r)) ++w;
            int h = 1;
            // The width stays fixed while growing down: with columns 0-2 solid in row 0 and 0-1 in
            // row 1, this gives {0,0,3,1}, then {0,1,2,1}.
            for (;; ++h) {
                if (r + h >= rows) break;
                bool full = true;
                for (int x = c; x < c + w && full; ++x) full = free(x, r + h);
                if (!full) break;
            }
            for (int y = r; y < r + h; ++y)
                for (int x = c; x < c + w; ++x) covered[static_cast<size_t>(y) * columns + x] = 1;
            out.push_back({c, r, w, h});
        }
    }
    return out;
}

}  // namespace hop
