#pragma once
// An engine with the render and UI systems (no window), a scratch folder for test atlases
// and helpers to build cameras, canvases and UI boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/image_file.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace hop::testing {

class PresentationTest : public ::testing::Test {
  protected:
    Engine engine;
    RenderSystem* render = nullptr;
    UiSystem* ui = nullptr;
    std::filesystem::path scratch;

    void SetUp() override {
        log().setEcho(false);
        log().clear();
        render = &engine.addSystem(std::make_unique<RenderSystem>(engine));
        ui = &engine.addSystem(std::make_unique<UiSystem>(engine, nullptr, render));
        UiSystem* u = ui;
        render->addOverlay([u](Camera& c, Display& d) { u->drawCanvases(c, d); });
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch =
            std::filesystem::temp_directory_path() /
            ("hopstone_presentation_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        assets().sprites.addFolder(scratch.string());
        assets().controllers.addFolder(scratch.string());
    }

    void TearDown() override {
        display().close();
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }

    /// The engine's own atlases, controllers and textures (fresh in every test).
    Assets& assets() { return engine.services().assets(); }
    /// The engine's own display (headless, not open until a test opens it).
    Display& display() { return engine.services().display(); }
    /// The engine's own log (quiet: lines are kept, not printed).
    Log& log() { return engine.services().log(); }

    void build(const std::function<void(Engine&)>& fn) { engine.buildScene(fn); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.runFrame(0.01f);
    }

    /// Log lines containing `text`.
    int logged(const std::string& text) { return log().count(text); }

    /// A camera tagged "MainCamera" at (0, 0, -10).
    Camera& makeCamera(float orthographicSize = 5, Rect rect = {0, 0, 1, 1}) {
        GameObject& o = engine.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({0, 0, -10});
        Camera& c = o.addComponent<Camera>();
        c.setOrthographicSize(orthographicSize);
        c.setRect(rect);
        return c;
    }

    Canvas& makeCanvas(const std::string& name = "Canvas") {
        return engine.createObject(name).addComponent<Canvas>();
    }

    /// A UI element with an Image, centred at `position` (canvas pixels from the centre).
    GameObject& box(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
        GameObject& o = engine.createObject(name, &parent);
        o.addComponent<UiRect>().place({0.5f, 0.5f}, position, size);
        o.addComponent<Image>();
        return o;
    }

    /// Writes `<name>.png` and `<name>.json` with one sprite per entry of `sprites`, each
    /// a w x h block of one colour laid side by side.
    struct TestSprite {
        std::string name;
        Color color;
    };
    void writeAtlas(const std::string& name, const std::vector<TestSprite>& sprites, int w = 8,
                    int h = 8, float ppu = 8) {
        int width = w * static_cast<int>(sprites.size());
        std::vector<Color> pixels(static_cast<size_t>(width * h));
        std::string entries;
        for (size_t i = 0; i < sprites.size(); ++i) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels[static_cast<size_t>(y * width) + i * w + x] = sprites[i].color;
            if (i) entries += ",";
            entries += "\"" + sprites[i].name + "\": {\"x\": " + std::to_string(i * w) +
                       ", \"y\": 0, \"w\": " + std::to_string(w) + ", \"h\": " + std::to_string(h) +
                       ", \"px\": 0.5, \"py\": 0.5}";
        }
        std::string error;
        ASSERT_TRUE(savePng((scratch / (name + ".png")).string(), width, h, pixels, &error))
            << error;
        writeFile(name + ".json", "{\"image\": \"" + name + ".png\", \"ppu\": " +
                                      std::to_string(ppu) + ", \"sprites\": {" + entries + "}}");
    }

    void writeFile(const std::string& file, const std::string& text) {
        std::FILE* f = std::fopen((scratch / file).string().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }

    /// Draws into an offscreen canvas of w x h pixels from now on.
    void drawOffscreen(int w, int h) {
        display().setVirtualScreenSize(w, h);
        ASSERT_TRUE(display().enableOffscreen()) << display().lastError();
    }
    Color pixel(int x, int y) { return display().readPixel(x, y); }
};

/// Colours compared to within one step of 8-bit rounding.
inline ::testing::AssertionResult sameColor(Color a, Color b, float tolerance = 0.02f) {
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
        std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") is not (" << b.r << ", "
           << b.g << ", " << b.b << ", " << b.a << ")";
}

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kGreen{0, 1, 0, 1};

}  // namespace hop::testing
