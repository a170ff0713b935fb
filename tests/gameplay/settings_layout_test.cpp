// The settings panel as a player sees it on the main menu and in a level: every caption stays
// clear of every button it does not belong to, and the row of device buttons sits centred
// on the panel whichever of them a screen offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/menus/main_menu.h"
#include "menu_fixture.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace hop::testing {
namespace {

/// A caption's box may run wider than its words, so what counts is where the words sit.
bool covers(const Rect& button, const Rect& caption) {
    return button.contains({caption.x + caption.w / 2, caption.y + caption.h / 2});
}

bool inside(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

struct Placed {
    GameObject* object;
    Rect rect;
};

void collect(GameObject& object, std::vector<Placed>& texts, std::vector<Placed>& buttons) {
    if (!object.activeInHierarchy()) return;
    Rect rect;
    if (canvasRectOf(object, rect)) {
        if (auto* text = object.getComponent<Text>(); text && !text->text().empty())
            texts.push_back({&object, rect});
        if (object.getComponent<Button>()) buttons.push_back({&object, rect});
    }
    for (const auto& child : object.children()) collect(*child, texts, buttons);
}

/// The parameter says whether the panel is a level's (true) or the main menu's.
class SettingsLayoutTest : public MenuFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingsLayoutTest, CaptionsStayClearOfOtherButtonsAndTheDeviceRowIsCentred) {
    if (GetParam())
        startLevel();
    else
        enter(AnaSayfa::kSceneIndex);
    ASSERT_TRUE(click("AyarlarBtn"));
    step();
    ASSERT_TRUE(shown("AyarlarPanel"));

    GameObject& panel = object("AyarlarPanel");
    std::vector<Placed> texts, buttons;
    collect(panel, texts, buttons);
    ASSERT_FALSE(texts.empty());
    for (const Placed& t : texts) {
        for (const Placed& b : buttons) {
            if (inside(*t.object, *b.object)) continue;
            EXPECT_FALSE(covers(b.rect, t.rect))
                << "caption " << t.object->name() << " lies under button " << b.object->name();
        }
    }

    Rect board;
    ASSERT_TRUE(canvasRectOf(*object("AyarlarKapatBtn").parent(), board));
    float left = 1e9f, right = -1e9f;
    int devices = 0;
    for (const char* name : {"TitretBtn", "RateUsBtn", "ReviewBtn"}) {
        GameObject* o = engine.find(name);
        Rect r;
        if (!o || !o->activeInHierarchy() || !canvasRectOf(*o, r)) continue;
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.w);
        ++devices;
    }
    if (devices > 0) {
        EXPECT_NEAR((left + right) / 2, board.x + board.w / 2, 1.0f)
            << devices << " device buttons";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsLayoutTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "level" : "main_menu");
                         });

}  // namespace
}  // namespace hop::testing
