// A clear the frame does not need (covered by a later clear, or by an opaque picture drawn
// first) is skipped; one that still shows anywhere must happen, or the last frame shows
// through.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/render/sprite_renderer.h"
#include "presentation_fixture.h"

using namespace hop;
using namespace hop::testing;

namespace {

struct ClearCase {
    const char* label;
    Vec2 size;    // of the opaque red wall in the later frames, in units (4 x 4 fills)
    float alpha;  // of the wall
    Rect camera;  // the camera's rect in the later frames
    int x, y;     // a pixel to look at
    Color expected;
};

void PrintTo(const ClearCase& c, std::ostream* os) {
    *os << c.label;
}

/// A 32 x 32 screen, camera size 2 on white: 4 x 4 units in view, 8 pixels to the unit.
/// The first frames show a wall of red tiles over the whole view; then the case changes it.
class ScreenClearTest : public PresentationTest, public ::testing::WithParamInterface<ClearCase> {
  protected:
    void SetUp() override {
        PresentationTest::SetUp();
        writeAtlas("plain", {{"red", kRed}});
        drawOffscreen(32, 32);
        camera = &makeCamera(2);
        camera->setBackgroundColor(Color::white());
        GameObject& o = engine.createObject("wall");
        wall = &o.addComponent<SpriteRenderer>(assets().sprites.get("plain", "red"));
        wall->setDrawMode(SpriteRenderer::DrawMode::Tiled);
        wall->setSize({4, 4});
    }
    Camera* camera = nullptr;
    SpriteRenderer* wall = nullptr;
};

TEST_P(ScreenClearTest, WhatTheWallDoesNotHideIsClearedEveryFrame) {
    const ClearCase& c = GetParam();
    step(2);
    ASSERT_TRUE(sameColor(pixel(31, 31), kRed)) << "the wall fills the view";
    wall->setSize(c.size);
    wall->setColor({1, 1, 1, c.alpha});
    camera->setRect(c.camera);
    step(3);  // a skipped clear would let the last frames show, or blend onto them again
    EXPECT_TRUE(sameColor(pixel(c.x, c.y), c.expected)) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Walls, ScreenClearTest,
    ::testing::Values(
        ClearCase{"covering_the_view", {4, 4}, 1, {0, 0, 1, 1}, 31, 31, kRed},
        ClearCase{"a_column_short", {3.5f, 4}, 1, {0, 0, 1, 1}, 31, 16, Color::white()},
        ClearCase{"a_row_short", {4, 3.5f}, 1, {0, 0, 1, 1}, 16, 0, Color::white()},
        ClearCase{"half_transparent", {4, 4}, 0.5f, {0, 0, 1, 1}, 16, 16, Color{1, 0.5f, 0.5f, 1}},
        ClearCase{"camera_on_the_right_half", {4, 4}, 1, {0.5f, 0, 0.5f, 1}, 4, 16, Color::black()},
        ClearCase{"camera_on_the_right_half_drawn", {4, 4}, 1, {0.5f, 0, 0.5f, 1}, 24, 16, kRed}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
