// The display without a window: nothing drawn unless asked, screenshots, label textures.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/presentation.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "presentation/presentation_fixture.h"

namespace hop::testing {
namespace {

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
    Camera& cam = *render->mainCamera();
    cam.setBackgroundColor(Color::white());
    engine.createObject("shot").addComponent<SpriteRenderer>(shot);
    step();
    EXPECT_TRUE(sameColor(pixel(30, 20), kGreen));

    EXPECT_FALSE(display().screenshot((scratch / "no" / "such" / "dir.png").string()));
    EXPECT_NE(display().lastError().find("dir.png"), std::string::npos);
}

TEST_F(DisplayTest, InstallingForAScreenshotDrawsOffscreenAndWritesItAtTheEnd) {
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
    for (int x = 240; x < 300 && !dark; ++x)
        for (int y = 460; y < 500 && !dark; ++y)
            dark = pixel(x, y).r < 0.2f && pixel(x, y).b < 0.2f;
    EXPECT_TRUE(dark);
}

}  // namespace
}  // namespace hop::testing
