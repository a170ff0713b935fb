// Ground made of tiles must become a few box colliders, covering exactly the solid tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/terrain_merge.h"

namespace hop {
namespace {

/// A grid drawn as text, '#' solid, rows from the top as in a map.
struct Grid {
    std::vector<std::string> rows;
    int columns() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
    bool solid(int c, int r) const { return rows[r][c] == '#'; }
};

std::vector<CellRect> merge(const Grid& g) {
    return mergeSolidCells(g.columns(), g.height(), [&](int c, int r) { return g.solid(c, r); });
}

/// Every solid cell is covered once, and nothing else is.
void expectExactCover(const Grid& g, const std::vector<CellRect>& rects) {
    std::vector<int> count(static_cast<size_t>(g.columns()) * g.height(), 0);
    for (const CellRect& r : rects)
        for (int y = r.row; y < r.row + r.height; ++y)
            for (int x = r.column; x < r.column + r.width; ++x) {
                ASSERT_TRUE(x >= 0 && x < g.columns() && y >= 0 && y < g.height());
                ++count[static_cast<size_t>(y) * g.columns() + x];
            }
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.columns(); ++x)
            EXPECT_EQ(count[static_cast<size_t>(y) * g.columns() + x], g.solid(x, y) ? 1 : 0)
                << "cell " << x << "," << y;
}

struct MergeCase {
    const char* name;
    Grid grid;
    size_t colliders;
};

class TerrainMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(TerrainMerge, CoversTheSolidTilesWithFewRectangles) {
    const MergeCase& c = GetParam();
    std::vector<CellRect> rects = merge(c.grid);
    expectExactCover(c.grid, rects);
    EXPECT_EQ(rects.size(), c.colliders);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TerrainMerge,
    ::testing::Values(
        MergeCase{"block10x3", {{"##########", "##########", "##########"}}, 1},
        MergeCase{"empty", {{"....", "...."}}, 0},
        MergeCase{"gapInGround", {{"####..####", "####..####"}}, 2},
        // A step up: the taller part is one box, the lower ground another.
        MergeCase{"step", {{"......####", "##########", "##########"}}, 2},
        // A floating platform above ground with a pit between.
        MergeCase{"platformOverGap", {{"...###....", "..........", "####...###", "####...###"}}, 3},
        // A continuous top row over ground of two depths stays one surface.
        MergeCase{"surfaceOverUnevenDepth", {{"##########", "##########", "#####....."}}, 2},
        MergeCase{"checkerboard", {{"#.#", ".#.", "#.#"}}, 5}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST(TerrainMergeSurface, AWalkableRowIsNeverSplitAcrossColliders) {
    // Deeper ground under the right half must not cut the grass line into two boxes: the
    // hero's box would catch on the seam.
    Grid g{{"............", "############", "############", "......######", "......######"}};
    std::vector<CellRect> rects = merge(g);
    int touchingTop = 0;
    for (const CellRect& r : rects)
        if (r.row == 1) {
            ++touchingTop;
            EXPECT_EQ(r.width, 12);
        }
    EXPECT_EQ(touchingTop, 1);
}

TEST(TerrainMergeSurface, LargeGroundStaysAHandfulOfColliders) {
    // A 200-column level: ground with gaps every 20 tiles and a few platforms.
    Grid g;
    g.rows.assign(12, std::string(200, '.'));
    for (int r = 8; r < 12; ++r)
        for (int c = 0; c < 200; ++c)
            if (c % 20 < 17) g.rows[r][c] = '#';
    for (int c = 30; c < 34; ++c) g.rows[5][c] = '#';
    std::vector<CellRect> rects = merge(g);
    expectExactCover(g, rects);
    EXPECT_EQ(rects.size(), 11u);
}

}  // namespace
}  // namespace hop
