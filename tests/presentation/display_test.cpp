// The display without a window: nothing drawn unless asked, screenshots, label textures.
#include <gtest/gtest.h>

#include <utility>

#include <filesystem>

#include "platform/render/fonts.h"
#include "platform/render/presentation.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "presentation/presentation_fixture.h"

namespace hop::testing {
namespace {

// Runs the display with no window and checks what it draws, what it writes to disk and how often
// labels are rendered again. Tests that need a picture call drawOffscreen before they make a
// camera or a label, step some frames, then read single pixels, a saved screenshot or the sizes of
// label textures. Without that call a headless run still steps and reports a screen size, but
// presents no frames.
class DisplayTest : public PresentationTest {};

TEST_F(DisplayTest, HeadlessRunsDrawNothingUntilAnOffscreenCanvasIsAsked) {
    ASSERT_TRUE(display().open(true));
    makeCamera();
    step(3);
    EXPECT_FALSE(display().drawing());
    EXPECT_EQ(display().presentedFrames(), 0);
    EXPECT_FALSE(display().screenshot((scratch / "none.png").string()));
    EXPECT_NE(display().lastError().find("no frame"), std::string::npos);
    EXPECT_EQ(Screen::width(&engine), 540);
    EXPECT_EQ(Screen::height(&engine), 960);
}

TEST_F(DisplayTest, ScreenshotHoldsTheLastFrameAtScreenSize) {
    drawOffscreen(60, 40);
    makeCamera().setBackgroundColor(kGreen);
    step(2);
    EXPECT_EQ(display().presentedFrames(), 2);
    std::string path = (scratch / "shot.png").string();
    ASSERT_TRUE(display().screenshot(path)) << display().lastError();
    auto png = assets().textures.load(path);
    EXPECT_EQ(png->width(), 60);
    EXPECT_EQ(png->height(), 40);
    // Read it back through the renderer: a sprite of the shot, drawn over a white camera.
    Sprite shot = assets().sprites.image(path, 20);
    ASSERT_TRUE(shot.valid());
    // The background turns from green to white so that green at the centre can come from the
    // sprite alone; with the old colour the check would pass even if the sprite were missing.
    Camera& cam = *render->mainCamera();
    cam.setBackgroundColor(Color::white());
    engine.createObject("shot").addComponent<SpriteRenderer>(shot);
    step();
    EXPECT_TRUE(sameColor(pixel(30, 20), kGreen));

    EXPECT_FALSE(display().screenshot((scratch / "no" / "such" / "dir.png").string()));
    EXPECT_NE(display().lastError().find("dir.png"), std::string::npos);
}

TEST_F(DisplayTest, InstallingForAScreenshotDrawsOffscreenAndWritesItAtTheEnd) {
    // A separate engine, because installPresentation adds the render and UI systems itself. One
    // frame has to run before finishPresentation, so that there is a picture to write.
    Engine game;
    PresentationOptions options;
    options.headless = true;
    options.width = 90;
    options.height = 160;
    options.screenshotPath = (scratch / "end.png").string();
    ASSERT_TRUE(installPresentation(game, options)) << presentationError(game);
    EXPECT_NE(game.system<RenderSystem>(), nullptr);
    EXPECT_NE(game.system<UiSystem>(), nullptr);
    game.buildScene([](Engine& e) { e.createObject("cam").addComponent<Camera>(); });
    game.runFrame(0.01f);
    ASSERT_TRUE(finishPresentation(game, options)) << presentationError(game);
    EXPECT_EQ(assets().textures.load(options.screenshotPath)->height(), 160);
}

TEST_F(DisplayTest, LabelsRenderOnceUntilTheirTextChanges) {
    drawOffscreen(540, 960);
    makeCamera();
    GameObject& canvas = makeCanvas().gameObject();
    GameObject& o = engine.createObject("Coins", &canvas);
    o.addComponent<UiRect>().place({0.5f, 0.5f}, {0, 0}, {600, 200});
    Text& t = o.addComponent<Text>("12");
    t.setColor(Color::black());
    step(5);
    EXPECT_EQ(t.renderCount(), 1);
    t.setText("12");  // counters set every frame keep their texture
    step();
    EXPECT_EQ(t.renderCount(), 1);
    t.setText("13");
    step(2);
    EXPECT_EQ(t.renderCount(), 2);
    // Something dark was drawn in the middle of the white-on-blue screen.
    bool dark = false;
    // The 60 by 40 block around the centre (270, 480) is searched until one dark pixel turns up.
    // Red and blue must both be low, which rules out the white text colour's absence as well as
    // the blue background.
    for (int x = 240; x < 300 && !dark; ++x)
        for (int y = 460; y < 500 && !dark; ++y)
            dark = pixel(x, y).r < 0.2f && pixel(x, y).b < 0.2f;
    EXPECT_TRUE(dark);
}

TEST_F(DisplayTest, LabelsOfOneSizeShareOneFontWhetherRimmedOrNot) {
    drawOffscreen(540, 960);
    Fonts& fonts = display().fonts();
    Text& plain = engine.createObject("Plain").addComponent<Text>("Coins 12");
    Text& rimmed = engine.createObject("Rimmed").addComponent<Text>("Coins 12");
    auto size = [](const std::shared_ptr<Texture>& t) {
        // A missing texture counts as 0 by 0, so it fails a comparison instead of crashing the
        // test.
        return t ? std::pair{t->width(), t->height()} : std::pair{0, 0};
    };
    const auto bare = size(plain.rendered(fonts, 40, 0, 0).glyphs);
    ASSERT_GT(bare.first, 0);
    // A rim of 4 adds 4 pixels on both sides, so the outline texture is 8 wider and 8 higher than
    // the glyphs.
    const Text::Rendered& rim = rimmed.rendered(fonts, 40, 0, 4);
    EXPECT_EQ(size(rim.glyphs), bare) << "the glyphs over a rim are drawn without one";
    EXPECT_EQ(size(rim.outline), std::pair(bare.first + 8, bare.second + 8));
    // Drawn again after the rimmed one, a plain label has no rim.
    plain.setText("Coins 13");
    plain.setText("Coins 12");
    EXPECT_EQ(size(plain.rendered(fonts, 40, 0, 0).glyphs), bare);
    EXPECT_EQ(fonts.opened(), 1u) << "one font file at one size";
    rimmed.rendered(fonts, 50, 0, 4);
    EXPECT_EQ(fonts.opened(), 2u);
}

TEST_F(DisplayTest, AWrappedLabelsRimHugsEveryLine) {
    drawOffscreen(540, 960);
    makeCamera().setBackgroundColor(Color::black());
    GameObject& canvas = makeCanvas().gameObject();
    GameObject& o = engine.createObject("Note", &canvas);
    o.addComponent<UiRect>().place({0.5f, 0.5f}, {0, 0}, {640, 900});
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* text;
        TextAlign align;
    } cases[] = {
        {"Coins, items, levels and characters start over.", TextAlign::MiddleCenter},
        {"Coins, items, levels and characters start over.", TextAlign::UpperLeft},
        {"Coins and items\nstart over, levels and characters too.", TextAlign::LowerRight},
    };
    for (const Case& c : cases) {
        // The first case adds the label and later ones reuse it, so the rim must also follow a
        // change of text and alignment on a live label. Both arms are void because a conditional
        // expression needs matching types.
        o.getComponent<Text>() ? void() : void(o.addComponent<Text>());
        Text& t = *o.getComponent<Text>();
        t.setText(c.text);
        t.setAlignment(c.align);
        t.setFontSize(70);
        t.setWrap(true);
        t.setColor(Color::white());
        t.setOutline(red, 10);  // 5 pixels on this screen
        step(2);
        // Every glyph pixel lies inside the rim: two pixels either way is not background.
        // The font's stroke leaves a few hairline gaps where a glyph's edge is soft (under
        // 1 %); a rim laid out apart from its lines leaves a good part of the glyphs bare.
        int glyphPixels = 0, bare = 0, rows = 0;
        // The scanned area ends well inside the 540 by 960 screen, so the probes two pixels
        // further out stay on it.
        for (int y = 280; y < 700; ++y) {
            bool inRow = false;
            for (int x = 100; x < 440; ++x) {
                Color p = pixel(x, y);
                // Near-white counts as glyph. The red rim has no green or blue, and blended edge
                // pixels fall below 0.9 and are skipped.
                if (p.r < 0.9f || p.g < 0.9f || p.b < 0.9f) continue;
                ++glyphPixels;
                inRow = true;
                for (auto [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
                    Color n = pixel(x + dx, y + dy);
                    // Black sums to 0 and the pure red rim to 1, so 0.3 separates them. One glyph
                    // pixel can add up to four hits here.
                    if (n.r + n.g + n.b < 0.3f) ++bare;
                }
            }
            rows += inRow;
        }
        EXPECT_GT(glyphPixels, 500) << c.text;
        // At the scale noted for the outline, size 70 is about 35 pixels, so more than 45 rows
        // takes a second line.
        EXPECT_GT(rows, 45) << c.text << ": more than one line drawn";
        // Less than 1 % in whole numbers: with 5000 glyph pixels, 49 bare hits pass and 50 fail.
        EXPECT_LT(bare * 100, glyphPixels) << c.text << ": glyph pixels beside bare background";
    }
}

}  // namespace
}  // namespace hop::testing
