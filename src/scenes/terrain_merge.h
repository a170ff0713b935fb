#pragma once
// Turns the solid cells of a tile grid into a few rectangles, so a level's ground is a
// handful of box colliders rather than one per tile.
#include <functional>
#include <vector>

namespace hop {

/// A block of cells: column and row of its top-left cell (rows counted from the top, as
/// in the map) and its size in cells.
struct CellRect {
    int column = 0, row = 0, width = 0, height = 0;
    bool operator==(const CellRect&) const = default;
};

/// Greedy merge: scanning rows from the top, each uncovered solid cell starts a rectangle
/// that grows right as far as the row stays solid, then down while every cell of the next
/// row below its span is solid and uncovered. Rows are grown first so that a walkable
/// surface of one height becomes one collider without seams for the hero to catch on.
/// Every solid cell ends up in exactly one rectangle.
std::vector<CellRect> mergeSolidCells(int columns, int rows,
                                      const std::function<bool(int column, int row)>& solid);

}  // namespace hop
