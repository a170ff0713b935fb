// The CPU renderer draws a picture that keeps its size from frame to frame from a copy scaled
// ahead, and blends only the parts of that copy that hold something. The picture on the
// screen must be the one the first frame drew the plain way.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "presentation_fixture.h"

using namespace hop;
using namespace hop::testing;

namespace {

struct CopyCase {
    const char* label;
    Vec2 position;
    Vec2 scale;
    bool flipX, flipY;
    Color tint;
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.label;
}

/// A case, drawn with nearest sampling (headless) or filtered (as a window draws).
using CopyParam = std::tuple<CopyCase, bool>;

/// A 32 x 32 screen on white, one world unit 8 pixels; a 16 x 8 picture whose every column
/// and row differs, its top rows fully transparent and the next one half so.
class ScaledCopyTest : public PresentationTest, public ::testing::WithParamInterface<CopyParam> {
  protected:
    void SetUp() override {
        PresentationTest::SetUp();
        std::vector<Color> pixels(16 * 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                float alpha = y < 3 ? 0.0f : y == 3 ? 0.5f : 1.0f;
                pixels[static_cast<size_t>(y * 16 + x)] = {x / 15.0f, y / 7.0f, 0.5f, alpha};
            }
        ASSERT_TRUE(savePng((scratch / "ramp.png").string(), 16, 8, pixels));
        writeFile("ramp.json", R"({"image": "ramp.png", "ppu": 8, "sprites": {
            "ramp": {"x": 0, "y": 0, "w": 16, "h": 8, "px": 0.5, "py": 0.5}}})");
        drawOffscreen(32, 32);
        display().setSmoothScaling(std::get<1>(GetParam()));
        makeCamera(2).setBackgroundColor(Color::white());
    }

    SpriteRenderer& ramp(const CopyCase& c) {
        GameObject& o = engine.createObject("ramp");
        o.transform().setPosition({c.position.x, c.position.y, 0});
        o.transform().setLocalScale({c.scale.x, c.scale.y, 1});
        auto& r = o.addComponent<SpriteRenderer>(assets().sprites.get("ramp", "ramp"));
        r.setFlipX(c.flipX);
        r.setFlipY(c.flipY);
        r.setColor(c.tint);
        return r;
    }

    std::vector<Color> screen() {
        std::vector<Color> out;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) out.push_back(pixel(x, y));
        return out;
    }

    static void expectSame(const std::vector<Color>& want, const std::vector<Color>& got,
                           const std::string& what) {
        int wrong = 0;
        for (size_t i = 0; i < want.size() && wrong < 5; ++i)
            if (!sameColor(got[i], want[i])) {
                ADD_FAILURE() << what << ": pixel (" << i % 32 << ", " << i / 32 << ") "
                              << sameColor(got[i], want[i]).message();
                ++wrong;
            }
    }
};

TEST_P(ScaledCopyTest, LaterFramesDrawThePictureOfTheFirst) {
    const CopyCase& c = std::get<0>(GetParam());
    ramp(c);
    step();  // drawn the plain way: no size has been seen before
    std::vector<Color> first = screen();
    ASSERT_TRUE(sameColor(pixel(0, 0), Color::white())) << "the corner stays background";
    step(3);  // the copy is made and drawn from
    expectSame(first, screen(), c.label);
}

TEST_P(ScaledCopyTest, ANewRendererDrawsWithoutTheOldCopies) {
    const CopyCase& c = std::get<0>(GetParam());
    ramp(c);
    step(3);
    std::vector<Color> before = screen();
    drawOffscreen(32, 32);  // replaces the renderer: copies made for the old one are void
    display().setSmoothScaling(std::get<1>(GetParam()));
    step();
    expectSame(before, screen(), std::string(c.label) + ", first frame on the new renderer");
    step(2);
    expectSame(before, screen(), std::string(c.label) + ", copies made again");
}

INSTANTIATE_TEST_SUITE_P(
    Draws, ScaledCopyTest,
    ::testing::Combine(
        ::testing::Values(
            CopyCase{"enlarged", {0, 0}, {1.5f, 1.75f}, false, false, Color::white()},
            CopyCase{"shrunk", {0, 0}, {0.75f, 0.6f}, false, false, Color::white()},
            CopyCase{"mirrored_sideways", {0, 0}, {1.5f, 1.5f}, true, false, Color::white()},
            CopyCase{"upside_down", {0, 0}, {1.5f, 1.5f}, false, true, Color::white()},
            CopyCase{"tinted_and_faded",
                     {0, 0},
                     {1.5f, 1.5f},
                     false,
                     false,
                     Color{1, 0.5f, 0.25f, 0.6f}},
            CopyCase{"cut_by_the_screen_edge",
                     {-1.5f, 1.25f},
                     {1.75f, 1.5f},
                     true,
                     false,
                     Color::white()}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).label) +
               (std::get<1>(info.param) ? "_smooth" : "_nearest");
    });

}  // namespace
