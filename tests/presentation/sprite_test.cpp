// Atlases, and what sprites put on the screen: mirroring, sorting, tiling, colour, parallax.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/particles.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/presentation_fixture.h"

namespace hop::testing {
namespace {

// Writes small PNG and JSON files into the scratch folder, loads them as atlases and compares what
// comes back with what was written. The drawing tests put renderers on a 32 x 32 screen, change
// one property, run a frame with step() and read single pixels. A change shows up in the picture
// after the next step, so the order is change, step, look. The files stay on disk, and two tests
// overwrite a picture in mid-run to find out when it is read again. Parallax is tested as plain
// arithmetic, without an engine.
class AtlasTest : public PresentationTest {};

TEST_F(AtlasTest, ReadsRectanglesPivotsAndBorders) {
    std::vector<Color> pixels(32 * 16, kRed);
    ASSERT_TRUE(savePng((scratch / "sheet.png").string(), 32, 16, pixels));
    // The panel covers the whole sheet and so overlaps both walk frames; rectangles may share
    // pixels. walk_1 leaves out px and py on purpose, so that its pivot has to come from the
    // default.
    writeFile("sheet.json", R"({"image": "sheet.png", "ppu": 64, "sprites": {
        "walk_0": {"x": 0, "y": 0, "w": 16, "h": 16, "px": 0.5, "py": 0.06},
        "walk_1": {"x": 16, "y": 0, "w": 16, "h": 8},
        "panel": {"x": 0, "y": 0, "w": 32, "h": 16, "border": [4, 3, 2, 1]}}})");
    auto atlas = assets().sprites.atlas("sheet");
    ASSERT_NE(atlas, nullptr) << ::testing::PrintToString(log().lines());
    const Sprite* walk = atlas->find("walk_0");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->rect, (PixelRect{0, 0, 16, 16}));
    EXPECT_FLOAT_EQ(walk->pivot.y, 0.06f);
    EXPECT_FLOAT_EQ(walk->pixelsPerUnit, 64);
    // 16 pixels at 64 pixels per unit make 16 / 64 = 0.25 units.
    EXPECT_FLOAT_EQ(walk->worldSize().x, 0.25f);
    EXPECT_FLOAT_EQ(atlas->find("walk_1")->pivot.x, 0.5f) << "the pivot defaults to the centre";
    const Sprite* panel = atlas->find("panel");
    EXPECT_TRUE(panel->sliced());
    EXPECT_EQ(std::vector<int>(panel->border, panel->border + 4), (std::vector<int>{4, 3, 2, 1}));
    // The sequence is picked by name prefix: walk_0 and walk_1 match, panel does not.
    EXPECT_EQ(atlas->sequence("walk_").size(), 2u);

    Sprite a = assets().sprites.get("sheet", "walk_0"), b = assets().sprites.get("sheet", "walk_1");
    EXPECT_EQ(a.texture, b.texture) << "one texture for the whole sheet";
    EXPECT_EQ(assets().sprites.atlas("sheet"), atlas) << "loaded once";
}

// Asks twice for one missing sprite, then for two different sprites of one missing sheet. Both
// pairs leave a single log entry, so a missing sheet is reported per sheet and not per sprite
// asked of it.
TEST_F(AtlasTest, AMissingSpriteDrawsNothingAndIsReportedOnce) {
    writeAtlas("sheet", {{"a", kRed}});
    EXPECT_FALSE(assets().sprites.get("sheet", "hero7_idle_0").valid());
    EXPECT_FALSE(assets().sprites.get("sheet", "hero7_idle_0").valid());
    EXPECT_EQ(logged("hero7_idle_0"), 1);
    EXPECT_FALSE(assets().sprites.get("nosuchsheet", "a").valid());
    EXPECT_FALSE(assets().sprites.get("nosuchsheet", "b").valid());
    EXPECT_EQ(logged("nosuchsheet"), 1);

    drawOffscreen(16, 16);
    makeCamera(1);
    engine.createObject("ghost").addComponent<SpriteRenderer>(
        assets().sprites.get("sheet", "hero7_idle_0"));
    step();  // nothing to draw, nothing to crash
    EXPECT_EQ(render->drawnSprites(), 0);
}

// One faulty atlas: the whole text of the JSON file, and a piece of text the error must contain
// besides the file's path. The label becomes the test's name.
struct BrokenAtlas {
    const char* label;
    const char* json;
    const char* mentions;
};

class BrokenAtlasTest : public PresentationTest,
                        public ::testing::WithParamInterface<BrokenAtlas> {};

// Calls loadFile directly, since that hands back the error text. A good 16 x 16 sheet.png is
// written for all cases, so a refusal comes from the JSON and not from a picture that happens to
// be absent; the case that wants a missing picture names gone.png instead.
TEST_P(BrokenAtlasTest, IsRefusedWithAMessageNamingFileAndFault) {
    std::vector<Color> pixels(16 * 16, kBlue);
    ASSERT_TRUE(savePng((scratch / "sheet.png").string(), 16, 16, pixels));
    writeFile("bad.json", GetParam().json);
    std::string error;
    std::string path = (scratch / "bad.json").string();
    EXPECT_EQ(SpriteAtlas::loadFile(path, assets().textures, &error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// Each row breaks one thing. In "outside" the rectangle starts at 8 and is 16 wide, so it ends at
// 24 on a 16-pixel sheet. "short_border" gives two of the four margins. For a fault inside a
// sprite's size the message has to quote the sprite's name, hence the escaped quotes around s.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAtlasTest,
    ::testing::Values(
        BrokenAtlas{"truncated", R"({"image": "sheet.png", "sprites": {)", "not valid JSON"},
        BrokenAtlas{"no_image", R"({"sprites": {}})", "\"image\""},
        BrokenAtlas{"missing_png", R"({"image": "gone.png", "sprites": {}})", "gone.png"},
        BrokenAtlas{
            "outside",
            R"({"image": "sheet.png", "sprites": {"big": {"x": 8, "y": 0, "w": 16, "h": 16}}})",
            "outside"},
        BrokenAtlas{
            "text_size",
            R"({"image": "sheet.png", "sprites": {"s": {"x": 0, "y": 0, "w": "ten", "h": 4}}})",
            "\"s\""},
        BrokenAtlas{
            "short_border",
            R"({"image": "sheet.png", "sprites": {"s": {"x": 0, "y": 0, "w": 4, "h": 4, "border": [1, 2]}}})",
            "border"},
        BrokenAtlas{"zero_ppu", R"({"image": "sheet.png", "ppu": 0, "sprites": {}})", "ppu"},
        BrokenAtlas{"scale_above_one", R"({"image": "sheet.png", "scale": 2, "sprites": {}})",
                    "scale"},
        BrokenAtlas{"scale_not_a_number",
                    R"({"image": "sheet.png", "scale": "half", "sprites": {}})", "scale"}),
    [](const auto& info) { return std::string(info.param.label); });

/// A 32 x 32 screen, camera size 2: one world unit is 8 pixels, the origin at (16, 16).
class DrawTest : public PresentationTest {
  protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // A 2 x 1 unit sprite: left half red, right half blue, pivot in the middle.
        std::vector<Color> pixels(16 * 8);
        // At 8 pixels per unit on a screen of 8 pixels per unit, a picture pixel is one screen
        // pixel. Placed at the origin the sprite covers columns 8 to 24 and rows 12 to 20, with
        // the colours meeting at column 16.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                pixels[static_cast<size_t>(y * 16 + x)] = x < 8 ? kRed : kBlue;
        ASSERT_TRUE(savePng((scratch / "halves.png").string(), 16, 8, pixels));
        writeFile("halves.json", R"({"image": "halves.png", "ppu": 8, "sprites": {
            "halves": {"x": 0, "y": 0, "w": 16, "h": 8, "px": 0.5, "py": 0.5}}})");
        writeAtlas("plain", {{"red", kRed}, {"blue", kBlue}, {"green", kGreen}});
        drawOffscreen(32, 32);
        camera = &makeCamera(2);
        camera->setBackgroundColor(Color::white());
    }
    // Makes an object named after its sprite at depth 0. Without a position it lands on the
    // origin, so two such sprites overlap, which the sorting test relies on. The engine keeps the
    // object; the reference is good until that object or its renderer is destroyed.
    SpriteRenderer& sprite(const std::string& atlas, const std::string& name, Vec2 at = {}) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition({at.x, at.y, 0});
        return o.addComponent<SpriteRenderer>(assets().sprites.get(atlas, name));
    }
    // Points at the current scene's camera; a test that loads another scene has to set it again.
    Camera* camera = nullptr;
};

// One way of mirroring, and the colour then expected in the left half; the right half must show
// the other colour.
struct MirrorCase {
    const char* label;
    float scaleX;
    bool halfTurnY;
    bool flipX;
    Color left;
};

class MirrorTest : public DrawTest, public ::testing::WithParamInterface<MirrorCase> {};

// Column 10 lies in the left half (8 to 16) and column 22 in the right one (16 to 24). Looking at
// both tells a mirrored sprite from one that merely moved or lost a half.
TEST_P(MirrorTest, LeftHalfShowsTheExpectedColour) {
    const MirrorCase& c = GetParam();
    SpriteRenderer& r = sprite("halves", "halves");
    r.transform().setLocalScale({c.scaleX, 1, 1});
    // Half a turn about y negates x, so it must look like a negative x scale; together with one,
    // -1 times -1 gives the plain picture back.
    if (c.halfTurnY) r.transform().setEulerAngles({0, 180, 0});
    r.setFlipX(c.flipX);
    step();
    EXPECT_TRUE(sameColor(pixel(10, 16), c.left)) << c.label;
    EXPECT_TRUE(sameColor(pixel(22, 16), c.left == kRed ? kBlue : kRed)) << c.label;
    EXPECT_TRUE(sameColor(pixel(16, 4), Color::white())) << "nothing above the sprite";
}

INSTANTIATE_TEST_SUITE_P(Mirrors, MirrorTest,
                         ::testing::Values(MirrorCase{"plain", 1, false, false, kRed},
                                           MirrorCase{"negative_x_scale", -1, false, false, kBlue},
                                           MirrorCase{"half_turn_about_y", 1, true, false, kBlue},
                                           MirrorCase{"both_mirrors_cancel", -1, true, false, kRed},
                                           MirrorCase{"flip_x", 1, false, true, kBlue}),
                         [](const auto& info) { return std::string(info.param.label); });

// Both sprites cover the centre pixel, and the three rules are tried from the weakest position of
// the next one: order decides while layers are equal, then a layer overrules red's order of 1, and
// depth gets its say once layer and order are both level again.
TEST_F(DrawTest, SortingLayerThenOrderThenDepthDecideWhatIsOnTop) {
    SpriteRenderer& red = sprite("plain", "red");
    SpriteRenderer& blue = sprite("plain", "blue");
    red.setSortingOrder(1);
    step();
    EXPECT_TRUE(sameColor(pixel(16, 16), kRed)) << "higher order on top";

    blue.setSortingLayer("Foreground");
    step();
    EXPECT_TRUE(sameColor(pixel(16, 16), kBlue)) << "a later layer beats any order";

    // The layer can be set by id as well as by name; 0 is the id of "Default", as checked below.
    blue.setSortingLayer(0);
    red.setSortingOrder(0);
    red.transform().setPosition({0, 0, 1});  // farther from the camera
    step();
    EXPECT_TRUE(sameColor(pixel(16, 16), kBlue)) << "same layer and order: the nearer one";
    EXPECT_EQ(SortingLayers::id("Background"), -2);
    EXPECT_EQ(SortingLayers::id("Default"), 0);
}

TEST_F(DrawTest, HiddenDisabledAndTransparentSpritesLeaveTheBackground) {
    SpriteRenderer& red = sprite("plain", "red");
    red.setEnabled(false);
    step();
    EXPECT_TRUE(sameColor(pixel(16, 16), Color::white()));
    // The renderer is switched on again before its object is switched off, so that one cause at a
    // time hides the sprite.
    red.setEnabled(true);
    red.gameObject().setActive(false);
    step();
    EXPECT_TRUE(sameColor(pixel(16, 16), Color::white()));
    red.gameObject().setActive(true);
    red.setColor({1, 1, 1, 0.5f});  // the hero's blink while invulnerable
    step();
    // Half red over white: red stays 1, green and blue become 0.5 x 0 + 0.5 x 1 = 0.5. The wider
    // tolerance leaves room for rounding in the blend.
    EXPECT_TRUE(sameColor(pixel(16, 16), {1, 0.5f, 0.5f, 1}, 0.03f));
}

TEST_F(DrawTest, OnlyLiveSpritesDrawAndADestroyedOneStops) {
    // Built directly and not through the engine, so its renderer belongs to no scene until
    // instantiate copies it.
    GameObject prefab("prefab");
    prefab.addComponent<SpriteRenderer>(assets().sprites.get("plain", "red"));
    SpriteRenderer& left = sprite("plain", "red", {-1, 0});
    step();
    EXPECT_EQ(render->drawnSprites(), 1) << "a template is in no scene";
    GameObject& copy = engine.instantiate(prefab, {1, 0, 0});
    step();
    EXPECT_EQ(render->drawnSprites(), 2);
    EXPECT_TRUE(sameColor(pixel(24, 16), kRed)) << "the copy, one unit right";

    engine.destroy(left.gameObject());
    step();
    EXPECT_EQ(render->drawnSprites(), 1);
    EXPECT_TRUE(sameColor(pixel(8, 16), Color::white()));
    // Destroys the renderer alone; the object it sat on is left, yet nothing may be drawn for it.
    engine.destroy(*copy.getComponent<SpriteRenderer>());
    step();
    EXPECT_EQ(render->drawnSprites(), 0);
    EXPECT_TRUE(sameColor(pixel(24, 16), Color::white()));
}

TEST_F(DrawTest, TiledSpritesRepeatAcrossTheirSize) {
    SpriteRenderer& r = sprite("halves", "halves");
    r.setDrawMode(SpriteRenderer::DrawMode::Tiled);
    r.setSize({3, 1});  // one copy and a half, from the pivot's share of the area
    step();
    // Pivot (0.5, 0.5) of a 3 x 1 area: it covers x = -1.5 .. 1.5, pixels 4 .. 28.
    std::vector<Color> expected = {kRed, kBlue, kRed};
    // The area holds three halves of 8 pixels: red 4 to 12, blue 12 to 20, red 20 to 28. Columns
    // 8, 16 and 24 are their middles.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sameColor(pixel(8 * i + 8, 16), expected[static_cast<size_t>(i)]))
            << "half " << i;
    EXPECT_TRUE(sameColor(pixel(2, 16), Color::white()));
    EXPECT_TRUE(sameColor(pixel(30, 16), Color::white())) << "the cut copy ends with the area";
}

TEST_F(DrawTest, CameraPositionAndViewportPlaceThePicture) {
    sprite("plain", "green", {3, 0});
    camera->transform().setPosition({3, 0, -10});
    step();
    EXPECT_TRUE(sameColor(pixel(16, 16), kGreen)) << "the camera looks at x = 3";
    camera->setRect({0.5f, 0, 0.5f, 1});  // right half of the screen only
    step();
    EXPECT_TRUE(sameColor(pixel(4, 16), Color::black())) << "outside every viewport";
    EXPECT_TRUE(sameColor(pixel(24, 16), kGreen)) << "centred in its viewport";
    // The viewport spans columns 16 to 32, so its centre is column 24 and must map to the camera's
    // x of 3, and back again.
    Vec2 world = camera->screenToWorld({24, 16});
    EXPECT_NEAR(world.x, 3, 0.01);
    EXPECT_NEAR(camera->worldToScreen(world).x, 24, 0.01);
}

TEST_F(DrawTest, APictureKeepsNoDecodedCopyAndANewRendererReadsItsFileAgain) {
    sprite("halves", "halves");
    step();
    ASSERT_TRUE(sameColor(pixel(8, 16), kRed));
    std::vector<Color> green(16 * 8, kGreen);
    // Replaces the file behind the loaded picture. Red afterwards means the upload is still in
    // use, green means the file was read again.
    ASSERT_TRUE(savePng((scratch / "halves.png").string(), 16, 8, green));
    step();
    EXPECT_TRUE(sameColor(pixel(8, 16), kRed)) << "uploaded once, not read every frame";
    drawOffscreen(32, 32);  // a new renderer: the old upload is void
    step();
    EXPECT_TRUE(sameColor(pixel(8, 16), kGreen)) << "read from the file, not from a kept copy";
    EXPECT_TRUE(sameColor(pixel(20, 16), kGreen));
}

TEST_F(DrawTest, ASceneLoadLetsTheLastScenesPicturesGoAndReadsItsOwnAfresh) {
    sprite("halves", "halves");
    step();
    ASSERT_TRUE(sameColor(pixel(8, 16), kRed));
    std::vector<Color> green(16 * 8, kGreen);
    ASSERT_TRUE(savePng((scratch / "halves.png").string(), 16, 8, green));
    // The loader has to make its own camera, as the old one goes with its scene. The renderer is
    // not replaced in this test, so green can come only from the scene load.
    engine.registerScene(7, [this](Engine&) {
        camera = &makeCamera(2);
        camera->setBackgroundColor(Color::white());
        sprite("halves", "halves");
    });
    engine.loadSceneNow(7);
    step();
    EXPECT_TRUE(sameColor(pixel(8, 16), kGreen)) << "the last scene's upload was let go";
}

TEST(ParallaxLayer, FollowsTheCameraByItsFactorAndWrapsByWholeRepeats) {
    ParallaxLayer still(0), sky(1), hills(0.5f);
    EXPECT_FLOAT_EQ(still.offsetFor(10), 0);
    EXPECT_FLOAT_EQ(sky.offsetFor(10), 10);
    EXPECT_FLOAT_EQ(hills.offsetFor(10), 5);
    ParallaxLayer wrapping(0.5f, 8);
    for (float x : {0.0f, 3.0f, 17.0f, 100.0f, -40.0f}) {
        // For the camera at 17 the plain offset is 8.5 and the layer would be seen at 8.5, beyond
        // half a repeat. Adding one repeat of 8 gives an offset of 16.5, seen at 0.5. At -40 the
        // result falls right on the limit of 4, which is why a small tolerance is added.
        float seen = x - wrapping.offsetFor(x);  // where the camera is, in the layer
        EXPECT_LE(std::abs(seen), 4.0f + 1e-3f) << "camera at " << x;
        // What wrapping added to the plain offset; remainder() measures the distance to the
        // nearest multiple of 8, so 8 or 48 gives 0.
        float shift = wrapping.offsetFor(x) - 0.5f * x;
        EXPECT_NEAR(std::remainder(shift, 8.0f), 0, 1e-3) << "only whole repeats are added";
    }
}

}  // namespace
}  // namespace hop::testing
